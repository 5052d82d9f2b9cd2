// Whole rounds of level 20 on the test archive: its floe's trigger makes the melting mask, the
// mask finds the sixteen rim pieces (one per segment, by their direction), and as the round
// plays it melts the floe segment by segment, the same way on two runs from the same seed.
#include <cstdint>
#include <string>

#include "game/hero/herohooks.h"
#include "game/level_fixture.h"
#include "game/modes/icepush/polar.h"
#include "game/modes/icepush/polar_melt.h"
#include "game/objects/nas.h"
#include "sound/sound.h"

namespace polartest {

namespace {

struct MeltRun {
    uint32_t hash = 0;
    int32_t melted = 0;       // segments melted through at the end
    int32_t first_melt = -1;  // the step the first one was
    int32_t risers = 0;       // segments with a rim piece found by its direction
    int32_t pieces = 0;       // rim pieces found in map order
    bool mask = false;
    int32_t sounds = 0;
    std::string log;
};

} // namespace

struct PolarMeltPlay : leveltest::ModeLevel {
    MeltRun play(int steps)
    {
        MeltRun r;
        testing::internal::CaptureStdout();
        const bool started = start(POLAR_LEVEL_MELT, 0);
        // The mask's sounds are in the level's bank: its beam, catches, ring and melt.
        for (int32_t sound : {1100, 1102, 1104, 1105, 1106, 1161, 1162})
            r.sounds += PlaySfx(sound, nullptr, nullptr, 4096, 7680, 0) != nullptr;
        GameInfoState.PauseBits &= ~0x4000000u;
        humans(); // people who stand still: the round runs on while the mask melts the rim
        for (int n = 0; started && n < steps; n++) {
            play_step();
            int32_t melted = 0;
            if (PolarMeltSectors)
                for (int32_t s = 0; s < MELT_SEGMENTS; s++)
                    melted += PolarMeltSectors[s].form == MELT_THROUGH;
            if (melted && r.first_melt < 0)
                r.first_melt = n;
            if (melted > r.melted)
                r.melted = melted;
            if (n % 50 == 0)
                for (int h = 0; h < 4; h++)
                    if (const EngineRecord *e = Heroes[h].model_engine)
                        r.hash = (r.hash * 31 + (uint32_t)e->position.x) * 31 + (uint32_t)e->position.z + Heroes[h].action;
        }
        r.mask = polar_mask_record(PolarBeamOwner) != nullptr;
        for (int32_t k = 0; k < MELT_SEGMENTS; k++) {
            r.risers += PazoMaskRisers[k] != nullptr;
            r.pieces += PazoMaskObjects[k] != nullptr;
        }
        r.log = testing::internal::GetCapturedStdout();
        EXPECT_TRUE(started);
        PolarMeltSectors = nullptr;
        return r;
    }
};

TEST_F(PolarMeltPlay, TheMaskMeltsTheRimTheSameWayTwice)
{
    SetRandomSeed(0x1234, 0x5678);
    const MeltRun a = play(900);
    TearDown();
    SetUp();
    SetRandomSeed(0x1234, 0x5678);
    const MeltRun b = play(900);
    EXPECT_TRUE(a.mask) << "the floe's trigger makes the mask";
    EXPECT_EQ(a.sounds, 7);
    EXPECT_EQ(a.pieces, MELT_SEGMENTS) << "the floe's sixteen rim pieces";
    EXPECT_EQ(a.risers, MELT_SEGMENTS) << "each facing its own segment";
    // It pauses 91 frames and flies from the centre to a goal 2216 out at 32 a frame on each
    // axis (at least 48 frames) before it melts anything; catching a hero on the way holds it.
    EXPECT_GT(a.first_melt, 91 + 48);
    EXPECT_GE(a.melted, 3) << "segments melted through in 900 steps";
    EXPECT_EQ(a.hash, b.hash);
    EXPECT_EQ(a.melted, b.melted);
    EXPECT_EQ(a.first_melt, b.first_melt);
    EXPECT_EQ(a.log.find("out of range"), std::string::npos) << a.log;
    EXPECT_EQ(a.log.find("refus"), std::string::npos) << a.log;
}

} // namespace polartest
