// The tank mode's set-up: its entries in the arena definitions (the pre-load record, the nine
// level records, the trigger lookup, the pool sizes), the level hooks it installs, and the
// first-init that points the hero hooks and the computer players' tables at the arena's own.
#include "game/hero/heroai.h"
#include "game/hero/herohooks.h"
#include "game/level/level.h"
#include "game/modes/tank/tank.h"
#include "game/shell/gameinfo.h"

#include "game/modes/tank/tank_premap.inc"

// Variants 5 to 8 point at the first four databases again, so variant 5 can differ from variant 0
// only through its TankMapEntries value. The order has to match TankMapEntries, because
// tank_record indexes both with the same v.
static constexpr const int16_t *TankLevelDBs[TankVariantCount] = {
    TankLevelDB0, TankLevelDB1, TankLevelDB2, TankLevelDB3, TankLevelDB4,
    TankLevelDB0, TankLevelDB1, TankLevelDB2, TankLevelDB3};
static constexpr LevelRecordRow tank_record(int32_t v)
{
    return {TankMapEntries[v], TankCameraMode, TankAnims, TankLevelDBs[v]};
}
// Rows are picked by variant number. A larger TankVariantCount needs another tank_record call here
// and another pointer above, since the language fills missing array elements with empty values
// without complaint.
static constexpr LevelRecordRow TankWorldInfo[TankVariantCount] = {
    tank_record(0), tank_record(1), tank_record(2), tank_record(3), tank_record(4),
    tank_record(5), tank_record(6), tank_record(7), tank_record(8)};
static constexpr TriggerTypeTable TankLUP = {TankLUPtab, TankLUPCount};

const PreLoadRecord TANK_PREMAP = {TankPreLoadDB, TankWorldInfo, &TankLUP, TankVariantCount};
const PrimCounts tank_shell_info = {TankPoolSizes[0], TankPoolSizes[1], TankPoolSizes[2]};

// The model of hero entry n sits at index n + 1, so index 1 holds TankHeroModelEntries[0]; the
// first and last places stay 0.
const uint16_t TankHeroModels[10] = {0,
                                     (uint16_t)TankHeroModelEntries[0],
                                     (uint16_t)TankHeroModelEntries[1],
                                     (uint16_t)TankHeroModelEntries[2],
                                     (uint16_t)TankHeroModelEntries[3],
                                     (uint16_t)TankHeroModelEntries[4],
                                     (uint16_t)TankHeroModelEntries[5],
                                     (uint16_t)TankHeroModelEntries[6],
                                     (uint16_t)TankHeroModelEntries[7],
                                     0};

static const HeroVictorySeq TankVictorySeqs[4] = {{"WIN", 92}, {"WIN", 92}, {"WIN", 92}, {"WIN", 92}};

namespace {

// The computer players' tables by arena.
const int16_t TankSwampAiSkill[16] = {21, 18, 15, 12, 21, 24, 20, 16, 16, 24};
const int16_t TankSwampAiSkillAlt[10] = {21, 18, 15, 13, 21, 24, 24, 16, 16, 28};
const int16_t TankDesertAiSkill[16] = {18, 15, 12, 9, 21, 25, 26, 16, 16, 27};
const int16_t TankDesertAiSkillAlt[10] = {21, 18, 15, 13, 28, 30, 30, 16, 16, 32};
const int16_t TankJungleAiSkill[16] = {24, 21, 18, 15, 21, 22, 26, 16, 16, 22};
const int16_t TankJungleAiSkillAlt[10] = {26, 23, 20, 17, 28, 29, 28, 16, 16, 32};
const int16_t TankMetalAiSkill[16] = {22, 19, 16, 13, 26, 28, 30, 16, 16, 28};
const int16_t TankMetalAiSkillAlt[10] = {25, 22, 19, 16, 28, 30, 32, 16, 16, 32};

// The boss level's skill tables: the ten listed, then 16 for entries 10 to 73, then 0.
struct BossSkill {
    int16_t v[80];
    // Taking a reference to an array of exactly ten makes a list of any other length fail to
    // compile. v{} clears the whole table first, which is what leaves entries 74 to 79 at 0.
    constexpr BossSkill(const int16_t (&first)[10]) : v{}
    {
        for (int32_t i = 0; i < 10; i++)
            v[i] = first[i];
        for (int32_t i = 10; i < 74; i++)
            v[i] = 16;
    }
};
constexpr int16_t BossFirst[10] = {18, 15, 12, 9, 21, 21, 20, 16, 16, 32};
constexpr int16_t BossFirstAlt[10] = {21, 18, 15, 13, 28, 28, 28, 16, 16, 32};
constexpr BossSkill TankBossAiSkill(BossFirst), TankBossAiSkillAlt(BossFirstAlt);

const int16_t TankSwampAiTeamSkill[6] = {1, 16, 26, 1, 16, 26};
const int16_t TankDesertAiTeamSkill[6] = {16, 24, 32, 16, 24, 32};
const int16_t TankSwampAiHumanRoundTweak[12] = {20, 26, 32, 17, 23, 28, 14, 19, 24, 12, 16, 20};
const int16_t TankDesertAiHumanRoundTweak[12] = {14, 21, 28, 12, 19, 25, 10, 15, 21, 8, 13, 18};
const int16_t TankSwampAiBotTweak[10] = {16, 16, 16, 16, 16, 16, 16, 16, 16, 16};
const int16_t TankDesertAiBotTweak[10] = {16, 16, 16, 16, 16, 2, 16, 16, 16, 2};
const int16_t TankAiHumanTweak[10] = {32, 32, 32, 32, 32, 32, 32, 32, 32, 32};

// A set of borrowed pointers to tables that live as long as the program. Lengths are not carried
// along: skill has 16 entries and skill_alt 10, but both have 80 on the boss level.
struct AiTables {
    const int16_t *skill, *skill_alt, *team, *bot, *human, *round;
};

// Jungle and metal have skill tables of their own but share the desert's team and bot tables and
// the swamp's round table, so editing one of those changes several arenas. The desert is the
// default case, so a level number not listed here gets its tables.
AiTables ai_tables(int32_t level)
{
    switch (level) {
    case TANK_LEVEL_SWAMP:
        return {TankSwampAiSkill, TankSwampAiSkillAlt, TankSwampAiTeamSkill, TankSwampAiBotTweak, TankAiHumanTweak,
                TankSwampAiHumanRoundTweak};
    case TANK_LEVEL_JUNGLE:
        return {TankJungleAiSkill, TankJungleAiSkillAlt, TankDesertAiTeamSkill, TankDesertAiBotTweak,
                TankAiHumanTweak, TankSwampAiHumanRoundTweak};
    case TANK_LEVEL_METAL:
        return {TankMetalAiSkill, TankMetalAiSkillAlt, TankDesertAiTeamSkill, TankDesertAiBotTweak,
                TankAiHumanTweak, TankSwampAiHumanRoundTweak};
    case TANK_LEVEL_BOSS:
        return {TankBossAiSkill.v, TankBossAiSkillAlt.v, TankSwampAiTeamSkill, TankSwampAiBotTweak,
                TankAiHumanTweak, TankSwampAiHumanRoundTweak};
    default:
        return {TankDesertAiSkill, TankDesertAiSkillAlt, TankDesertAiTeamSkill, TankDesertAiBotTweak,
                TankAiHumanTweak, TankDesertAiHumanRoundTweak};
    }
}

} // namespace

// The boss level's brothers take the places of heroes 2 and 3 (and of hero 1 outside team
// games).
void tank_mark_brothers()
{
    // Each place is marked twice, in Heroes and in GameInfoState.LevelHeroes, and the two have to
    // agree.
    GameInfo &g = GameInfoState;
    Heroes[2].character = HERO_NOT_PLAYED_CHARACTER;
    Heroes[3].character = HERO_NOT_PLAYED_CHARACTER;
    // In a team game hero 1 keeps his place beside hero 0; otherwise only hero 0 is left unmarked.
    if (!g.Teams) {
        Heroes[1].character = HERO_NOT_PLAYED_CHARACTER;
        g.LevelHeroes[1] = HERO_NOT_PLAYED_CHARACTER;
    }
    g.LevelHeroes[2] = HERO_NOT_PLAYED_CHARACTER;
    g.LevelHeroes[3] = HERO_NOT_PLAYED_CHARACTER;
}

void TA_SetUp()
{
    LevelSpecs.FirstInit = TA_PreInitLevel;
    // Init and ReInit share one function, so TA_InitLevel must cope with being run again on a
    // level already played. Work that belongs to the first start goes in TA_PreInitLevel.
    LevelSpecs.Init = TA_InitLevel;
    LevelSpecs.ReInit = TA_InitLevel;
    LevelSpecs.Update = TA_UpdateLevel;
    LevelSpecs.Quit = TA_StopHeroSfx;
    LevelSpecs.FirstTriggers = TA_EarliestTriggers;
    LevelSpecs.Triggers = TA_Triggers;
    LevelSpecs.Spare7 = nullptr;
    LevelSpecs.Spare8 = nullptr;
    LevelSpecs.FinishRound = FinishTankLevel;
    TankBossStartStatus = 1;
}

// Both trigger hooks do nothing, but they give LevelSpecs real functions to point at instead of
// null.
void TA_EarliestTriggers() {}
void TA_Triggers(Trigger *, int32_t) {}

void TA_PreInitLevel()
{
    HeroHooks.HeroModels = TankHeroModels;
    HeroHooks.HeroBot = TA_HeroBot;
    HeroHooks.InitHero = TA_InitHero;
    HeroHooks.KeepInBounds = TA_KeepInBounds;
    HeroHooks.VictorySeqs = TankVictorySeqs;
    HeroHooks.InitShadow = TA_CreateShadow;
    HeroHooks.PreMoveHero = TA_PreMoveHero;
    HeroHooks.MoveHero = TA_MoveHero;

    // LevelNumber and Teams must be final by now, because the table pointers are chosen once here
    // and do not follow later changes.
    const AiTables t = ai_tables(GameInfoState.LevelNumber);
    // For the swamp, entry 3 is 12 from the plain table and 13 from the alternative one used in
    // team games.
    AiSkillTable = GameInfoState.Teams ? t.skill_alt : t.skill;
    AiTeamSkillTable = t.team;
    AiBotTweakTable = t.bot;
    AiHumanTweakTable = t.human;
    AiHumanRoundTweakTable = t.round;

    if (GameInfoState.LevelNumber == TANK_LEVEL_BOSS) {
        // Or-ing the bit in keeps the other GameKind bits and does no harm when repeated.
        GameInfoState.GameKind |= 0x0100;
        tank_mark_brothers();
    }
}
