// The ice-push mode's set-up: its entries in the arena definitions (the pre-load record, the
// ten level records, the trigger look-up, the pool sizes), the level hooks it installs, the
// first-init that points the hero hooks and the computer players' tables at the mode's own,
// and the mode's per-character tables.
#include "game/hero/heroact.h"
#include "game/hero/heroai.h"
#include "game/hero/herohooks.h"
#include "game/level/level.h"
#include "game/modes/icepush/polar.h"
#include "game/modes/icepush/polar_boss.h"
#include "game/level/effects.h"
#include "game/shell/gameinfo.h"

#include "game/modes/icepush/icepush_premap.inc"

namespace {

// Ties the mode to the engine in two stages. Constant tables describe the level variants, the
// characters and the computer players; POLARSetUp stores the level hooks, and InitialisePOLARFirst
// then chooses hero hooks, models and computer-player tables by level. That first-init has to run
// before InitialisePOLAR, which reads the second model set and, on the boss level, calls the boss
// hook installed there.
constexpr const int16_t *PolarLevelDBs[PolarVariantCount] = {PolarLevelDB0, PolarLevelDB1, PolarLevelDB2,
                                                             PolarLevelDB3, PolarLevelDB4, PolarLevelDB2,
                                                             PolarLevelDB1, PolarLevelDB3, PolarLevelDB2,
                                                             PolarLevelDB1};

// Builds one variant's row. Variants may share a database list and still differ in animations: 2,
// 5 and 8 all use PolarLevelDB2, but only 2 takes PolarAnimsB.
constexpr LevelRecordRow polar_record(int32_t v)
{
    return {PolarMapEntries[v], PolarCameraMode, v == 2 ? PolarAnimsB : (v == 3 || v == 7) ? PolarAnimsC : PolarAnims,
            PolarLevelDBs[v]};
}

// Rows stand in variant order, since polar_record indexes the map entries and database lists by
// the same number. Raising PolarVariantCount without adding a row here would leave a zeroed record
// at the end.
constexpr LevelRecordRow PolarWorldInfo[PolarVariantCount] = {
    polar_record(0), polar_record(1), polar_record(2), polar_record(3), polar_record(4),
    polar_record(5), polar_record(6), polar_record(7), polar_record(8), polar_record(9),
};
constexpr TriggerTypeTable PolarLUP = {PolarLUPtab, 8};

constexpr uint16_t model_table_entry(const int16_t *entries, int32_t c) { return c >= 1 && c <= 8 ? (uint16_t)entries[c - 1] : 0; }

// The level's computer-player tables.
struct PolarAiTables {
    // team_skill may be null, as it is on the boss level; level_tables fills the other five in
    // every case.
    const int16_t *skill, *skill_alt, *team_skill, *round_tweak, *bot_tweak, *human_tweak;
};

// The braces fill the fields by position, and all six have the same type, so two swapped tables
// would still compile. Levels without a case get the default set.
PolarAiTables level_tables(int32_t level)
{
    switch (level) {
    case POLAR_LEVEL_TILT:
        return {PolarDayAiSkill, PolarDayAiSkillAlt, PolarDayAiTeamSkill, PolarDayAiHumanRoundTweak,
                PolarDayAiBotTweak, PolarDayAiHumanTweak};
    case POLAR_LEVEL_MELT:
        return {PolarCutAiSkill, PolarCutAiSkillAlt, PolarCutAiTeamSkill, PolarCutAiHumanRoundTweak,
                PolarCutAiBotTweak, PolarCutAiHumanTweak};
    case POLAR_LEVEL_MANIC:
        return {PolarEndAiSkill, PolarEndAiSkillAlt, PolarEndAiTeamSkill, PolarEndAiHumanRoundTweak,
                PolarEndAiBotTweak, PolarEndAiHumanTweak};
    case POLAR_LEVEL_BOSS:
        return {PolarBossAiSkill, PolarBossAiSkillAlt, nullptr, PolarBossAiHumanRoundTweak, PolarBossAiBotTweak,
                PolarBossAiHumanTweak};
    default:
        return {PolarDefaultAiSkill, PolarDefaultAiSkillAlt, PolarDefaultAiTeamSkill, PolarDefaultAiHumanRoundTweak,
                PolarDefaultAiBotTweak, PolarDefaultAiHumanTweak};
    }
}

// start_hero marks a slot whose character has this value as gone and out.
void empty_hero(int32_t hero) { GameInfoState.LevelHeroes[hero] = HERO_NOT_PLAYED_CHARACTER; }

} // namespace

const PreLoadRecord POLAR_PREMAP = {PolarPreLoadDB, PolarWorldInfo, &PolarLUP, PolarVariantCount};
const PrimCounts polar_shell_info = {160, 260, 146};
// For the melt, manic, tilt and boss levels; POLAR_KIND registers the larger set above. The first
// and third counts are 40 lower here.
const PrimCounts polar_shell_info_b = {120, 260, 106};

#define POLAR_MODELS(entries)                                                                                    \
    {                                                                                                            \
        0, model_table_entry(entries, 1), model_table_entry(entries, 2), model_table_entry(entries, 3),          \
            model_table_entry(entries, 4), model_table_entry(entries, 5), model_table_entry(entries, 6),         \
            model_table_entry(entries, 7), model_table_entry(entries, 8), 0                                      \
    }
// Used on the manic level, where PolarHeroModelsB serves as the second set. The melt level uses
// the Cut table and the others use B.
const uint16_t PolarHeroModels[10] = POLAR_MODELS(PolarHeroModelEntries);
const uint16_t PolarHeroModelsB[10] = POLAR_MODELS(PolarHeroModelEntriesB);
const uint16_t PolarHeroModelsCut[10] = POLAR_MODELS(PolarHeroModelEntriesCut);
#undef POLAR_MODELS

const int16_t PolarCharacterMass[9] = {0, 256, 256, 256, 256, 384, 384, 384, 384};
// Three values per character, starting at 3 * character: character 4 starts at index 12 (55),
// character 5 at 15 (40). start_hero copies the first value into PolarHeroMass, and
// InitialisePOLAR also hands the whole table to HeroHooks.RunSpeeds, so an edit here reaches both.
const int16_t PolarHeroSfx[30] = {55, 40, 56, 55, 40, 56, 55, 40, 56, 55, 40, 56, 55, 32, 44,
                                  40, 32, 44, 40, 32, 44, 40, 32, 44, 40, 32, 44, 0,  0,  0};

// By character 1..8.
const int16_t PolarPushPower[9] = {128, 128, 128, 256, 256, 180, 180, 128, 128};
const int16_t PolarThrowPower[9] = {0, 90, 90, 130, 130, 105, 105, 75, 75};
const int16_t PolarLungeFrame[9] = {1, 1, 1, 10, 10, 6, 6, 1, 1};
const int16_t PolarFirstCall[9] = {0, 3, 53, 103, 153, 303, 353, 253, 203};
// Each character's number is 19 above its PolarFirstCall entry: character 5 has 303 there and 322
// here.
const int16_t PolarAttackCall[9] = {0, 22, 72, 122, 172, 322, 372, 272, 222};
const int16_t PolarFootAttackCall[9] = {0, 26, 76, 128, 176, 326, 376, 276, 226};
const uint16_t PolarSnowballFrame[9] = {0, 0x2004, 0x2006, 0x2007, 0x2005, 0x2009, 0x200A, 0x2008, 0x200B};

// The computer players' tables by level.
#define POLAR_HUMAN_TWEAK {16, 16, 16, 16, 32, 16, 32, 16, 16, 32, 16, 16, 16, 16, 16, 16}
#define POLAR_BOT_TWEAK {16, 16, 16, 16, 16, 16, 16, 16, 16, 2, 0, 0, 0, 0, 0, 0}
// Where an array is longer than its list, the rest is zero: ten values here leave six zeros, and
// the sixteen of POLAR_HUMAN_TWEAK leave thirty-two in a table of 48.
const int16_t PolarDefaultAiSkill[16] = {5, 2, 1, 1, 20, 28, 11, 16, 16, 28};
const int16_t PolarDefaultAiSkillAlt[10] = {7, 4, 1, 1, 24, 28, 18, 12, 12, 28};
const int16_t PolarDefaultAiTeamSkill[6] = {1, 8, 24, 1, 8, 24};
const int16_t PolarDefaultAiHumanRoundTweak[16] = {8, 16, 24, 7, 14, 21, 6, 12, 19, 5, 10, 16};
const int16_t PolarDefaultAiBotTweak[16] = POLAR_BOT_TWEAK;
const int16_t PolarDefaultAiHumanTweak[48] = POLAR_HUMAN_TWEAK;
const int16_t PolarDayAiSkill[16] = {19, 15, 11, 7, 26, 28, 28, 22, 22, 28};
const int16_t PolarDayAiSkillAlt[10] = {20, 16, 12, 8, 26, 28, 28, 21, 21, 28};
const int16_t PolarDayAiTeamSkill[6] = {4, 18, 28, 4, 18, 28};
const int16_t PolarDayAiHumanRoundTweak[16] = {14, 21, 28, 12, 19, 25, 10, 15, 21, 8, 13, 18};
const int16_t PolarDayAiBotTweak[16] = POLAR_BOT_TWEAK;
const int16_t PolarDayAiHumanTweak[48] = POLAR_HUMAN_TWEAK;
const int16_t PolarCutAiSkill[16] = {24, 21, 18, 15, 26, 28, 28, 24, 24, 28};
const int16_t PolarCutAiSkillAlt[10] = {25, 22, 19, 16, 26, 28, 28, 21, 21, 28};
const int16_t PolarCutAiTeamSkill[6] = {6, 18, 28, 6, 18, 28};
const int16_t PolarCutAiHumanRoundTweak[16] = {20, 26, 32, 17, 23, 28, 14, 19, 24, 12, 16, 20};
const int16_t PolarCutAiBotTweak[16] = POLAR_BOT_TWEAK;
const int16_t PolarCutAiHumanTweak[48] = POLAR_HUMAN_TWEAK;
const int16_t PolarEndAiSkill[16] = {24, 22, 20, 18, 32, 28, 28, 32, 32, 28};
const int16_t PolarEndAiSkillAlt[10] = {24, 22, 20, 18, 32, 28, 28, 16, 16, 28};
const int16_t PolarEndAiTeamSkill[6] = {6, 20, 32, 6, 20, 32};
const int16_t PolarEndAiHumanRoundTweak[16] = {20, 26, 32, 17, 23, 28, 14, 19, 24, 12, 16, 20};
// Written out because this level departs from the shared list: entries 4 and 6 are 2 instead of
// 16.
const int16_t PolarEndAiBotTweak[16] = {16, 16, 16, 16, 2, 16, 2, 16, 16, 2};
const int16_t PolarEndAiHumanTweak[48] = POLAR_HUMAN_TWEAK;
#undef POLAR_HUMAN_TWEAK
#undef POLAR_BOT_TWEAK

const int16_t PolarBossAiSkill[40] = {16, 16, 16, 16, 16, 16, 16, 16, 16, 16, 16, 16, 16, 16, 16, 16, 16, 16, 16, 16, 16, 16, 16, 16, 16, 16, 16, 16, 16, 16, 16, 16, 16, 16, 16, 16, 16, 16, 16, 16};
const int16_t PolarBossAiSkillAlt[45] = {16, 16, 16, 16, 16, 16, 16, 16, 16, 16, 16, 16, 16, 16, 16, 16, 16, 16, 16, 16, 16, 16, 16, 16, 16, 16, 16, 16, 16, 16, 16, 16, 16, 16, 16, 16, 16, 16, 16, 16, 16, 16, 16, 16, 16};
const int16_t PolarBossAiHumanRoundTweak[16] = {16, 24, 32, 16, 22, 28, 16, 20, 24, 16, 18, 20};
const int16_t PolarBossAiBotTweak[40] = {16, 16, 16, 16, 16, 16, 16, 16, 16, 16, 16, 16, 16, 16, 16, 16, 16, 16, 16, 16, 16, 16, 16, 16, 16, 16, 16, 16, 16, 16, 16, 16, 16, 16};
const int16_t PolarBossAiHumanTweak[16] = {32, 32, 32, 32, 32, 32, 32, 32, 32, 32, 32};

// ReInit is the same function as Init, so a restart rebuilds the round but does not pass through
// the first-init's choices again.
void POLARSetUp()
{
    LevelSpecs.FirstInit = InitialisePOLARFirst;
    LevelSpecs.Init = InitialisePOLAR;
    LevelSpecs.ReInit = InitialisePOLAR;
    LevelSpecs.Update = UpdatePOLAR;
    LevelSpecs.Triggers = POLARtriggers;
}

void POLARtriggers(Trigger *, int32_t) {}
void DoNowtHero(int32_t) {}
// Fills the KeepInBounds hook, so that hook moves no hero in this mode.
int32_t DoNowt(EngineRecord *) { return 0; }

// Sets general choices first and lets the level branches override them, so the order of the
// assignments matters.
void InitialisePOLARFirst()
{
    const int32_t level = polar_level();
    HeroHooks.HeroModelsAlt = nullptr;
    HeroHooks.HeroModels = PolarHeroModelsB;
    PolarBeamOwner = nullptr;
    PolarMeltSectors = nullptr;
    BombMaster = nullptr;
    // 2048 squared, for comparing with squared distances without a root.
    PolarArenaRadius2 = 0x400000;

    if (level == POLAR_LEVEL_MANIC) {
        HeroHooks.InitShadow = ModelCreateShadow;
        HeroHooks.UpdateShadow = ModelUpdateShadow;
        // Only this level sets a second model set; queue_hero_anims skips that part while the
        // pointer is null.
        HeroHooks.HeroModelsAlt = PolarHeroModelsB;
        HeroHooks.HeroModels = PolarHeroModels;
    } else {
        HeroHooks.InitShadow = PolarInitShadow;
        HeroHooks.UpdateShadow = PolarUpdateShadow;
        if (level == POLAR_LEVEL_MELT)
            HeroHooks.HeroModels = PolarHeroModelsCut;
    }

    HeroHooks.KeepInBounds = DoNowt;
    HeroHooks.InitHero = DoNowtHero;
    HeroHooks.PreMoveHero = PolarPreMoveHero;
    HeroHooks.MoveHero = PolarInitHeroEngine;
    HeroHooks.HeroBot = Polar_HeroBot;
    HeroHooks.TestActions = PolarTestAttack;
    HeroHooks.HeroFacing = PolarInitHeroAngle;
    HeroHooks.TestJump = HeroNoJump;
    HeroHooks.TestKick = HeroNoKick;
    HeroActWinner = POLAR_ACT_WINNER;
    // When called, it makes one randomly chosen hero still in play the winner and puts the others
    // out.
    LevelSpecs.FinishRound = PolarSpawnObjects;
    // UpdatePOLAR looks for a remaining person only while this is 0, and once it has set 1 it does
    // not clear it again.
    HeroesAllOut = 0;

    const int32_t teams = GameInfoState.Teams != 0;
    if (level == POLAR_LEVEL_SCRIPT) {
        GameInfoState.GameKind |= 0x100;
        for (int32_t h = 1; h < 4; h++)
            empty_hero(h);
        // Only hero 0 is left to play here, and the computer players' table pointers stay as they
        // were.
        return;
    }
    const PolarAiTables t = level_tables(level);
    AiBotTweakTable = t.bot_tweak;
    AiHumanTweakTable = t.human_tweak;
    AiHumanRoundTweakTable = t.round_tweak;
    AiSkillTable = teams ? t.skill_alt : t.skill;
    // A null team table leaves the previous pointer in place instead of clearing it.
    if (t.team_skill)
        AiTeamSkillTable = t.team_skill;
    if (level == POLAR_LEVEL_BOSS) {
        PolarHooks.boss_init = polar_boss_start;
        GameInfoState.GameKind |= 0x100;
        // Hero 1 stays for team play, so the boss is met by two heroes with teams on and by hero 0
        // alone otherwise.
        if (!teams)
            empty_hero(1);
        empty_hero(2);
        empty_hero(3);
    }
}
