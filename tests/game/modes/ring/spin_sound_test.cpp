// Every sound the ring mode plays has a tone once level 27 is loaded from the test archive,
// in both variants: the four bursts of each balloon colour, the arena's running sound, the
// special balloon's burst and its effects, the power-ups given, the heroes knocked down, the
// hazard box landing and the prize's pick-up (common) and each playing character's landing
// after a knock-down (its block of the table). The running sound starts with the round.
#include <vector>

#include "game/hero/hero.h"
#include "game/level_fixture.h"
#include "game/modes/ring/spin.h"
#include "sound/sound.h"

namespace {

struct SpinSounds : leveltest::ModeLevel, testing::WithParamInterface<uint16_t> {};

TEST_P(SpinSounds, EverySoundOfTheModeIsInALoadedBank)
{
    load(SPIN_LEVEL, GetParam());
    std::vector<int> sounds;
    for (int n = 1500; n <= 1523; n++) // bursts 1500..1515, the arena 1516, effects and power-ups
        sounds.push_back(n);
    for (int n : {1094, 1095, 1096, 1097, 1018, 1052})
        sounds.push_back(n);
    const int block[9] = {0, 0, 50, 100, 150, 300, 350, 250, 200};
    for (int h = 0; h < 4; h++) {
        const int c = Heroes[h].character;
        if (c >= 1 && c <= 8)
            sounds.push_back(block[c] + 17);
    }
    for (int n : sounds) {
        ASSERT_GE(n, 0);
        ASSERT_LT(n, SFX_SOUNDS);
        EXPECT_NE(SfxTable[n][1], 0xFF) << "sound " << n << " has no tone";
    }
}

TEST_P(SpinSounds, TheArenaSoundRunsFromTheRoundsStart)
{
    load(SPIN_LEVEL, GetParam());
    run(5);
    ASSERT_NE(SpinSfxEngine.sound_voice, nullptr) << "the arena's running sound is not playing";
    bool found = false;
    for (SfxInstance *s = SfxVoicePool.active_head; s; s = s->next)
        found |= s == SpinSfxEngine.sound_voice && s->sound == 1516;
    EXPECT_TRUE(found) << "the arena's voice is not sound 1516";
}

INSTANTIATE_TEST_SUITE_P(Variants, SpinSounds, testing::Values<uint16_t>(0x00, 0x80));

} // namespace
