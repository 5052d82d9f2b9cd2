// Stand-ins for the hero modules that come next (the default movement, the common actions,
// the animation sequences, the computer players' skill) and for the extra heroes' and the
// panel's level-start calls. Each is the smallest body the hero code can run on: the
// movement and the actions do nothing, a sequence only records its number, and the tables
// hold their published values.
#include "game/hero/hero.h"
#include "game/hero/hero_calls.h"
#include "game/hero/herohooks.h"
#include "game/shell/shell.h"

// Stand-in: the extra heroes' models come with the hero packs.
void extra_heroes_start() {}
// Stand-in: the panel's pieces come with the panel.
void Setup_panel() {}

// Stand-ins: the default movement.
const int16_t DefaultRunSpeeds[30] = {0,  0,  0,  30, 45, 20, 30, 45, 20, 30, 45, 20, 30, 45, 20,
                                      40, 45, 20, 40, 45, 20, 40, 45, 20, 40, 45, 20, 0,  0,  0};
const uint16_t DefaultJumpEnts[36] = {108, 114, 8, 10, 108, 114, 8, 10, 108, 114, 8,  10, 108, 114, 8,  10, 108, 114,
                                      8,   10,  72, 114, 10, 6,  72, 114, 10, 6,  72, 114, 10, 6,   72,  114, 10, 6};
void DefPreMoveHero(int32_t) {}
void DefHeroFacing(int32_t) {}
void DefMoveHero(int32_t) {}

// Stand-ins: the common actions (each does nothing yet).
void DefHeroSetIdle(int32_t) {}
void DefHeroTouched(int32_t) {}
void SetHeroIdle(int32_t) {}
void HeroIdle(int32_t) {}
void SetHeroQuiet(int32_t) {}
void HeroQuiet(int32_t) {}
void SetHeroTaunt(int32_t) {}
void HeroTaunt(int32_t) {}
void SetHeroRun(int32_t) {}
void HeroRun(int32_t) {}
void SetHeroJump(int32_t) {}
void HeroJump(int32_t) {}
void SetHeroFall(int32_t) {}
void HeroFall(int32_t) {}
void SetHeroDrop(int32_t) {}
void HeroDrop(int32_t) {}
void SetHeroLand(int32_t) {}
void HeroLand(int32_t) {}
void SetHeroSpin(int32_t) {}
void HeroSpin(int32_t) {}
void SetHeroWhip(int32_t) {}
void HeroWhip(int32_t) {}
void SetHeroShoot(int32_t) {}
void HeroShoot(int32_t) {}
void SetHeroKick(int32_t) {}
void HeroKick(int32_t) {}

// Stand-ins: the animation sequences; a start records the sequence's number only.
const HeroVictorySeq DefaultVictorySeqs[4] = {{"WIN", 13}, {"WIN", 13}, {"WIN", 13}, {"WIN", 13}};
int32_t SetHeroSeq(int32_t hero, int32_t n)
{
    const uint16_t c = Heroes[hero].character;
    if (c >= 1 && c <= 8)
        Heroes[hero].sequence = (uint16_t)n;
    return 0;
}
int32_t ProcessHeroAnim(int32_t)
{
    return 0;
}

// Stand-ins: the computer players' skill tables and the level's skill tuning.
const int16_t DefaultAiSkills[10] = {24, 20, 16, 12, 16, 16, 16, 16, 16, 16};
const int16_t DefaultAiTeamSkills[6] = {8, 16, 24, 8, 16, 24};
const int16_t DefaultAiBotTweaks[10] = {8, 8, 8, 8, 16, 16, 16, 16, 16, 16};
const int16_t DefaultAiHumanTweaks[10] = {8, 8, 8, 8, 16, 16, 16, 16, 16, 16};
const int16_t DefaultAiHumanRoundTweaks[12] = {16, 24, 32, 16, 22, 28, 16, 20, 24, 16, 18, 20};
void SetTweakAi()
{
    standin_trace("SetTweakAi");
}
