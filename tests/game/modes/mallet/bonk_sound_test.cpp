// Every sound the mallet mode plays is mapped once level 29 is loaded from the test archive:
// the mode's own (the players' swing, backswing, score, whoosh and shockwave sounds, the
// stools', the specials' and the power-ups'), the common ones it uses (power-ups, a slow
// hero's step, a knocked hero) and each character's footfalls and hurt sounds.
#include <string>
#include <vector>

#include "bonk_fixture.h"
#include "game/hero/herohooks.h"
#include "game/shell/gameinfo.h"
#include "sound/sound.h"

namespace bonktest {

struct BonkSounds : BonkLevel, testing::WithParamInterface<uint16_t> {
    void SetUp() override { ModeLevel::SetUp(); }
};

TEST_P(BonkSounds, EverySoundOfTheModeIsInALoadedBank)
{
    load(BONK_LEVEL, GetParam());
    std::vector<int> sounds = {1834, 1835, 1837, 1838, 1320, 1052, 1054, 1094};
    for (const int16_t *t : {BonkShockwaveSfx, BonkBackswingSfx, BonkSwingSfx, BonkSwingHitSfx, BonkTargetSfx,
                             BonkStoolSfx, BonkObjectSfx})
        for (int i = 0; i < 4; i++)
            sounds.push_back(t[i]);
    // The footfalls and hurt sounds of the characters playing (their blocks of the table).
    const int block[9] = {0, 0, 50, 100, 150, 300, 350, 250, 200};
    for (int h = 0; h < 4; h++) {
        const int c = Heroes[h].character;
        if (c < 1 || c > 8)
            continue;
        sounds.push_back(block[c] + 10);
        sounds.push_back(block[c] + 11);
        for (int k = 0; k < 4; k++)
            sounds.push_back(HeroHitSfx[c][k]);
    }
    for (int n : sounds) {
        ASSERT_GE(n, 0);
        ASSERT_LT(n, SFX_SOUNDS);
        EXPECT_NE(SfxTable[n][1], 0xFF) << "sound " << n << " has no tone";
    }
}

INSTANTIATE_TEST_SUITE_P(Kinds, BonkSounds, testing::Values<uint16_t>(0x01, 0x80));

} // namespace bonktest
