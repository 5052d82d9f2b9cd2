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

// The special balloon's effects play their sounds at full volume and the recorded pitch, as
// every sound of the mode does: the burst's own (1517) and the effect's.
TEST_P(SpinSounds, TheSpecialBalloonsSoundsPlayAtTheRecordedPitch)
{
    load(SPIN_LEVEL, GetParam());
    struct Case {
        const char *name;
        int32_t effect, sound;
    } cases[] = {
        {"claim", SPIN_EFFECT_CLAIM, 1518},
        {"burst the others", SPIN_EFFECT_BURST, 1521},
        {"reverse", SPIN_EFFECT_REVERSE, 1520},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        sfx_all_off();
        SpinApplyEffect(c.effect, 0);
        int found = 0;
        for (SfxInstance *s = SfxVoicePool.active_head; s; s = s->next)
            if (s->sound == 1517 || s->sound == c.sound) {
                found |= s->sound == 1517 ? 1 : 2;
                EXPECT_EQ(s->volume, 4096) << "sound " << s->sound;
                EXPECT_EQ(s->pitch, 7680) << "sound " << s->sound;
            }
        EXPECT_EQ(found, 3) << "the burst's and the effect's sounds did not both start";
    }
}

INSTANTIATE_TEST_SUITE_P(Variants, SpinSounds, testing::Values<uint16_t>(0x00, 0x80));

} // namespace
