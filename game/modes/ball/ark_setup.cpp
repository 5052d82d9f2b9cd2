// The ball mode's set-up: its entries in the arena definitions (the pre-load record, the level
// records by variant, the trigger lookup, the pool sizes), the level hooks it installs, the
// first-init that points the hero hooks, the bound tests and the computer players' tuning at
// the variant's own, and the mode's constant tables.
#include "game/core/ovlsection.h"
#include "game/hero/heroai.h"
#include "game/hero/herohooks.h"
#include "game/level/level.h"
#include "game/modes/ball/ark.h"
#include "game/shell/gameinfo.h"

#include "game/modes/ball/ball_premap.inc"

// Describes the ball mode to the engine and fits its hooks to the arena being loaded. ArkRegister
// hands over the pre-load record, the pool sizes and AR_SetUp, which fills LevelSpecs with the
// mode's level functions. AR_PreInitLevel, installed there as FirstInit, then points the hero
// hooks, bound tests, contour and computer players' tables at those of the level. AR_SetUp
// therefore has to come first, since it installs the flat contour that the sky level replaces. The
// constant tables between them are reached through pointers, so they must stay in static storage.
static constexpr LevelRecordRow ark_record(int32_t v)
{
    return {ArkMapEntries[v], ArkCameraMode, ArkAnims, ArkVariantLevel(v) == ARK_LEVEL_VOBBO ? ArkVobboFurther : nullptr};
}
// The rows are written out by hand and must keep step with ArkVariantCount: a row too many fails
// to compile, but a missing one is silently filled with zeros.
static constexpr LevelRecordRow ArkWorldInfo[ArkVariantCount] = {
    ark_record(0), ark_record(1), ark_record(2), ark_record(3),
    ark_record(4), ark_record(5), ark_record(6), ark_record(7),
};
static constexpr TriggerTypeTable ArkLUP = {ArkLUPtab, 4};

const PreLoadRecord ARKENOID_PREMAP = {ArkPreLoadDB, ArkWorldInfo, &ArkLUP, ArkVariantCount};
const PrimCounts arkenoid_shell_info = {ArkPoolSizes[0], ArkPoolSizes[1], ArkPoolSizes[2]};

// Entries 1 to 8 take ArkHeroModelEntries 0 to 7, so number 3 finds entry 2; both ends hold 0. The
// casts keep only 16 bits of an entry.
const uint16_t ArkHeroModels[10] = {0,
                                    (uint16_t)ArkHeroModelEntries[0],
                                    (uint16_t)ArkHeroModelEntries[1],
                                    (uint16_t)ArkHeroModelEntries[2],
                                    (uint16_t)ArkHeroModelEntries[3],
                                    (uint16_t)ArkHeroModelEntries[4],
                                    (uint16_t)ArkHeroModelEntries[5],
                                    (uint16_t)ArkHeroModelEntries[6],
                                    (uint16_t)ArkHeroModelEntries[7],
                                    0};
static const HeroVictorySeq ArkVictorySeqs[4] = {{"WIN", 31}, {"WIN", 31}, {"WIN", 31}, {"WIN", 31}};

// One start on each side of the square, 2176 from the centre, in the order -z, +z, +x, -x. The
// circles below follow the same order of sides.
const LongVector ArkHeroStarts[4] = {{0, 28, -2176}, {0, 28, 2176}, {2176, 28, 0}, {-2176, 28, 0}};
const ArkPost ArkBallsPosts[4] = {{2048, 2048, 512}, {2048, -2048, 512}, {-2048, 2048, 512}, {-2048, -2048, 512}};
const ArkPost ArkVobboPosts[4] = {{2128, 2128, 416}, {2128, -2128, 416}, {-2128, 2128, 416}, {-2128, -2128, 416}};
const ArkPost ArkSkyPosts[4] = {{1869, 1869, 464}, {1869, -1869, 464}, {-1869, 1869, 464}, {-1869, -1869, 464}};
// The corner order differs from the posts': entries 1 and 2 name the same corners in both, but 0
// and 3 are swapped, so one index can't serve for both tables.
const LongVector ArkBallsBumpers[4] = {{-2048, -32, -2048}, {2048, -32, -2048}, {-2048, -32, 2048}, {2048, -32, 2048}};
const LongVector ArkVobboBumpers[4] = {
    {-2304, -1280, -2304}, {2304, -1280, -2304}, {-2304, -1280, 2304}, {2304, -1280, 2304}};
const LongVector ArkSkyBumpers[4] = {{-2048, -2048, -2048}, {2048, -2048, -2048}, {-2048, -2048, 2048}, {2048, -2048, 2048}};
const ArkPost ArkBallsCircles[4] = {{0, -4096, 512}, {0, 4096, 512}, {4096, 0, 512}, {-4096, 0, 512}};
const ArkPost ArkSkyCircles[4] = {{0, -4096, 435}, {0, 4096, 435}, {4096, 0, 435}, {-4096, 0, 435}};

// The tables are handed on as bare pointers that carry no length. One cut short would still
// compile and be read past its end, so keep the sizes alike from arena to arena.
const int16_t ArkBallsAiSkill[10] = {9, 6, 3, 1, 8, 18, 16, 16, 16, 20};
const int16_t ArkBallsAiSkillAlt[10] = {9, 6, 3, 1, 14, 21, 18, 16, 16, 21};
const int16_t ArkBallsAiTeamSkill[6] = {2, 10, 18, 2, 10, 18};
const int16_t ArkBallsAiHumanRoundTweak[12] = {8, 16, 24, 7, 14, 21, 6, 12, 19, 5, 10, 16};
const int16_t ArkBeachAiSkill[10] = {13, 10, 7, 4, 9, 19, 16, 16, 16, 24};
const int16_t ArkBeachAiSkillAlt[10] = {16, 13, 10, 7, 17, 22, 16, 16, 16, 26};
const int16_t ArkBeachAiTeamSkill[6] = {2, 11, 19, 2, 11, 19};
const int16_t ArkBeachAiHumanRoundTweak[12] = {14, 21, 28, 12, 19, 25, 10, 15, 21, 8, 13, 18};
const int16_t ArkVobboAiSkill[10] = {16, 13, 10, 7, 14, 18, 20, 16, 16, 21};
const int16_t ArkVobboAiSkillAlt[10] = {16, 13, 10, 7, 14, 20, 20, 16, 16, 21};
const int16_t ArkVobboAiTeamSkill[6] = {2, 11, 18, 2, 11, 18};
const int16_t ArkVobboAiHumanRoundTweak[12] = {20, 26, 32, 17, 23, 28, 14, 19, 24, 12, 16, 20};
const int16_t ArkSkyAiSkill[10] = {18, 15, 12, 8, 19, 20, 18, 16, 16, 22};
const int16_t ArkSkyAiSkillAlt[10] = {20, 17, 14, 10, 21, 21, 18, 16, 16, 24};
const int16_t ArkSkyAiTeamSkill[6] = {6, 14, 20, 6, 14, 20};
const int16_t ArkSkyAiHumanRoundTweak[12] = {20, 22, 32, 18, 21, 28, 16, 20, 24, 12, 18, 20};
// The bot and human tweak tables of every variant: ten times 16.
const int16_t ArkAiSixteens[10] = {16, 16, 16, 16, 16, 16, 16, 16, 16, 16};

namespace {

// One arena's tuning; skill_alt takes the place of skill when the heroes play in teams.
struct ArkVariant {
    const int16_t *skill, *skill_alt, *team, *human_round;
};
// Indexed by level - ARK_LEVEL_BALLS, so the rows must stay in level order: level 16 reads row 2,
// the Vobbo tables.
const ArkVariant ArkAiByLevel[4] = {
    {ArkBallsAiSkill, ArkBallsAiSkillAlt, ArkBallsAiTeamSkill, ArkBallsAiHumanRoundTweak},
    {ArkBeachAiSkill, ArkBeachAiSkillAlt, ArkBeachAiTeamSkill, ArkBeachAiHumanRoundTweak},
    {ArkVobboAiSkill, ArkVobboAiSkillAlt, ArkVobboAiTeamSkill, ArkVobboAiHumanRoundTweak},
    {ArkSkyAiSkill, ArkSkyAiSkillAlt, ArkSkyAiTeamSkill, ArkSkyAiHumanRoundTweak},
};

} // namespace

// LevelSpecs is shared with the other modes, so the spare slots are cleared too; a pointer set by
// another mode would otherwise remain.
void AR_SetUp()
{
    LevelSpecs.FirstInit = AR_PreInitLevel;
    LevelSpecs.Init = AR_InitLevel;
    LevelSpecs.ReInit = AR_InitLevel;
    LevelSpecs.Update = AR_UpdateLevel;
    LevelSpecs.FirstTriggers = AR_EarliestTriggers;
    LevelSpecs.Triggers = AR_Triggers;
    LevelSpecs.Spare7 = nullptr;
    LevelSpecs.Spare8 = nullptr;
    LevelSpecs.GetContour = GetArkContour;
    LevelSpecs.FinishRound = FinishArkLevel;
}

// The mode has nothing to do for triggers; these empty functions give both slots something to
// call.
void AR_EarliestTriggers() {}
void AR_Triggers(Trigger *, int32_t) {}

void AR_PreInitLevel()
{
    HeroHooks.InitHero = AR_InitHero;
    HeroHooks.HeroModels = ArkHeroModels;
    HeroHooks.VictorySeqs = ArkVictorySeqs;
    HeroHooks.InitShadow = AR_InitShadow;
    HeroHooks.UpdateShadow = AR_UpdateShadow;
    HeroHooks.HeroBot = Ark_HeroBot;

    const int32_t teams = ark_teams();
    ArkSidePlayer0 = 0;
    // With teams heroes 1 and 2 change places: side 1 goes to hero 2 and side 2 to hero 1.
    // ark_side_of and ark_side_hero read these, so they are set before the round is built.
    ArkSidePlayer1 = teams ? 1 : 2;
    ArkSidePlayer2 = 3;
    ArkSidePlayer3 = teams ? 2 : 1;

    const int32_t level = ark_level();
    if (level == ARK_LEVEL_SKY) {
        // The sky arena's floor tilts, so movement, bounds and contour are switched as one set.
        // Mixing in a flat version would measure heights from World_floor_level alone and ignore
        // the tilt.
        HeroHooks.KeepInBounds = AR_PI_KeepInBounds;
        HeroHooks.PreMoveHero = AR_PI_PreMoveHero;
        HeroHooks.MoveHero = AR_PI_MoveHero;
        ArkBounceOnBounds = AR_PI_BounceOnBounds;
        ArkTestOutOfBounds = AR_PI_TestOutOfBounds;
        ArkTestLaunchBounds = AR_PI_TestLaunchBounds;
        LevelSpecs.GetContour = GetArkPIContour;
    } else {
        HeroHooks.KeepInBounds = AR_KeepInBounds;
        HeroHooks.PreMoveHero = AR_PreMoveHero;
        HeroHooks.MoveHero = AR_MoveHero;
        ArkBounceOnBounds = AR_BA_BounceOnBounds;
        // The Vobbo arena shares the flat set except for this test.
        ArkTestOutOfBounds = level == ARK_LEVEL_VOBBO ? AR_VB_TestOutOfBounds : AR_BA_TestOutOfBounds;
        ArkTestLaunchBounds = AR_BA_TestLaunchBounds;
        // Set on this path too, so the contour always matches the bound tests chosen with it.
        LevelSpecs.GetContour = GetArkContour;
    }

    // ark_level returns one of the mode's four levels even for a stray number, which keeps the
    // index within 0 to 3.
    const ArkVariant &t = ArkAiByLevel[level - ARK_LEVEL_BALLS];
    AiSkillTable = teams ? t.skill_alt : t.skill;
    AiTeamSkillTable = t.team;
    AiBotTweakTable = ArkAiSixteens;
    AiHumanTweakTable = ArkAiSixteens;
    AiHumanRoundTweakTable = t.human_round;
}
