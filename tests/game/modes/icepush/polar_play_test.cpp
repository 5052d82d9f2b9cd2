// Whole ice-push rounds on the test archive: each of levels 18 to 21, plain and in the crystal
// challenge, plays the same way twice from the same seed and prints no refusal and no "out of
// range" line for the mode's data; level 18's crystal challenge wobbles the floe and drops its
// effects, level 21's puts its people on foot.
#include <cstdint>
#include <string>

#include "game/core/maths.h"
#include "game/hero/herohooks.h"
#include "game/level_fixture.h"
#include "game/shell/pads.h"
#include "game/modes/icepush/polar.h"
#include "render/mapscene.h"

namespace polartest {

namespace {

uint32_t heroes_hash()
{
    uint32_t h = 2166136261u;
    for (int i = 0; i < 4; i++) {
        const HeroSlot &s = Heroes[i];
        const int32_t words[5] = {s.model_engine ? s.model_engine->position.x : 0,
                                  s.model_engine ? s.model_engine->position.z : 0, s.action, s.status,
                                  s.motion ? s.motion->x_velocity : 0};
        for (int32_t w : words)
            h = (h ^ (uint32_t)w) * 16777619u;
    }
    return h;
}

int32_t Steps;

// The computer heroes' pads: toward the middle, the attack pressed every 40 steps.
void to_the_middle(int32_t hero)
{
    const EngineRecord *e = Heroes[hero].model_engine;
    if (!e)
        return;
    Pads[hero].hero_held = 0x20;
    Pads[hero].stick_angle = get_angle(-e->position.x, -e->position.z) & 4095;
    Pads[hero].game_pressed = (Steps + 10 * hero) % 40 == 0 ? POLAR_ATTACK_BUTTON : 0;
}

} // namespace

struct PolarPlay : leveltest::ModeLevel {
    // Plays the level n steps, the computer heroes steered at the middle where they meet and
    // push each other; the log's lines in *log, whether the floe tilted in *wobble; the
    // answer a hash of the heroes' states every 50 steps.
    uint32_t play(int16_t level, uint16_t kind, int steps, std::string *log, int32_t *wobble)
    {
        testing::internal::CaptureStdout();
        const bool started = start(level, kind);
        GameInfoState.PauseBits &= ~0x4000000u;
        for (int h = 0; h < 4; h++)
            GameInfoState.CpuPlayers[h] = 1;
        HeroHooks.HeroBot = to_the_middle;
        uint32_t hash = 0;
        *wobble = 0;
        for (int n = 0; started && n < steps; n++) {
            Steps = n;
            play_step();
            *wobble |= MapSceneRot.x | MapSceneRot.z;
            if (n % 50 == 0)
                hash = hash * 31 + heroes_hash();
        }
        *log = testing::internal::GetCapturedStdout();
        EXPECT_TRUE(started) << "level " << level;
        return hash;
    }
};

TEST_F(PolarPlay, RoundsRepeatAndPrintNoRefusals)
{
    struct Case {
        int16_t level;
        uint16_t kind;
    } cases[] = {{18, 0}, {18, 0x80}, {19, 0}, {19, 0x80}, {20, 0}, {20, 0x80}, {21, 0}, {21, 0x80}};
    for (const Case &c : cases) {
        SCOPED_TRACE("level " + std::to_string(c.level) + " kind " + std::to_string(c.kind));
        std::string log_a, log_b;
        int32_t wobble_a = 0, wobble_b = 0;
        SetRandomSeed(0x1234, 0x5678);
        const uint32_t a = play(c.level, c.kind, 400, &log_a, &wobble_a);
        TearDown();
        SetUp();
        SetRandomSeed(0x1234, 0x5678);
        const uint32_t b = play(c.level, c.kind, 400, &log_b, &wobble_b);
        EXPECT_EQ(a, b) << "the same round twice";
        EXPECT_EQ(log_a.find("out of range"), std::string::npos) << log_a;
        EXPECT_EQ(log_a.find("refus"), std::string::npos) << log_a;
        if (c.level == POLAR_LEVEL_TILT && c.kind == 0x80) {
            EXPECT_NE(wobble_a, 0) << "the crystal floe wobbles by itself";
        }
        if (c.level != POLAR_LEVEL_TILT) {
            EXPECT_EQ(wobble_a, 0) << "only the tilting levels tilt";
        }
        TearDown();
        SetUp();
    }
}

TEST_F(PolarPlay, Level21sCrystalChallengePutsThePeopleOnFoot)
{
    for (uint16_t kind : {(uint16_t)0, (uint16_t)0x80}) {
        ASSERT_TRUE(start(POLAR_LEVEL_MANIC, kind));
        humans();
        InitialisePOLAR();
        for (int h = 0; h < 4; h++)
            EXPECT_EQ(Heroes[h].action, kind ? POLAR_ACT_FOOT_IDLE : POLAR_ACT_IDLE) << "hero " << h;
        TearDown();
        SetUp();
    }
}

} // namespace polartest
