// The race mode's set-up: its entries in the arena definitions (the pre-load record, the eight
// level records, the trigger lookup, the pool sizes), the level hooks it installs and the
// first-init that points the hero hooks and the computer players' tables at the mode's own.
#include "game/camera/camera.h"
#include "game/core/ovlsection.h"
#include "game/hero/herohooks.h"
#include "game/level/level.h"
#include "game/modes/race/race.h"
#include "game/level/effects.h"
#include "game/shell/gameinfo.h"

#include "game/modes/race/race_premap.inc"

// Supplies the constant tables of a race level and wires the mode into the engine. RACE_PREMAP
// binds one record per map variant to the trigger lookup, and RACESetUp only installs the level
// hooks. The choices that depend on the game are made when InitialiseRACEFirst runs as FirstInit:
// it reads the level number, GameKind and Teams, so these must be set by then, and picks the hero
// models, the winner rule, the computer players' tables and the projection accordingly.
static constexpr LevelRecordRow race_record(int32_t v)
{
    // Variants differ in map entry and animation set alone; the water ones take RaceAnimsB.
    return {RaceMapEntries[v], RaceCameraMode, race_water_variant(v) ? RaceAnimsB : RaceAnims, RaceLevelDB};
}
static constexpr LevelRecordRow RaceWorldInfo[RaceVariantCount] = {
    race_record(0), race_record(1), race_record(2), race_record(3),
    race_record(4), race_record(5), race_record(6), race_record(7),
};
static constexpr TriggerTypeTable RaceLUP = {RaceLUPtab, 9};

const PreLoadRecord RACE_PREMAP = {RacePreLoadDB, RaceWorldInfo, &RaceLUP, RaceVariantCount};
const PrimCounts race_shell_info = {RacePoolSizes[0], RacePoolSizes[1], RacePoolSizes[2]};

// Takes a number from 1 to 8 to entries 0 to 7 and gives 0 for anything else, so the tables below
// hold models at 1 to 8 and 0 at both ends.
static constexpr uint16_t models_of(const int16_t (&e)[8], int32_t c) { return c >= 1 && c <= 8 ? (uint16_t)e[c - 1] : 0; }
const uint16_t RaceHeroModels[10] = {0,
                                     models_of(RaceHeroModelEntries, 1), models_of(RaceHeroModelEntries, 2),
                                     models_of(RaceHeroModelEntries, 3), models_of(RaceHeroModelEntries, 4),
                                     models_of(RaceHeroModelEntries, 5), models_of(RaceHeroModelEntries, 6),
                                     models_of(RaceHeroModelEntries, 7), models_of(RaceHeroModelEntries, 8),
                                     0};
// Must keep the layout of RaceHeroModels, since InitialiseRACEFirst puts either one behind the
// same hook.
const uint16_t RaceHeroModelsWater[10] = {0,
                                          models_of(RaceSwimModelEntries, 1), models_of(RaceSwimModelEntries, 2),
                                          models_of(RaceSwimModelEntries, 3), models_of(RaceSwimModelEntries, 4),
                                          models_of(RaceSwimModelEntries, 5), models_of(RaceSwimModelEntries, 6),
                                          models_of(RaceSwimModelEntries, 7), models_of(RaceSwimModelEntries, 8),
                                          0};

// Eight rows of three, zero at run time (only RaceResetJumps fills them, and nothing calls it).
OVL_MODE(race) int16_t RaceJumpTable[24];

static const HeroVictorySeq RaceVictorySeqs[4] = {{"WIN", 76}, {"WIN", 85}, {"WIN", 13}, {"WIN", 13}};

namespace {

// The computer players' tables by track: DOT, TOXIC, SPLASH and VORNA'S DASH.
struct RaceAiTables {
    // skill serves games without teams and skill_alt those with; team is handed over in both
    // cases.
    int16_t skill[10], skill_alt[10], team[6];
};
const RaceAiTables RaceAi[4] = {
    {{4, 1, 1, 1, 10, 26, 20, 16, 16, 28}, {6, 3, 1, 1, 14, 28, 22, 5, 5, 30}, {1, 11, 22, 1, 11, 22}},
    {{16, 13, 10, 7, 10, 26, 20, 16, 16, 26}, {20, 17, 14, 11, 16, 29, 24, 32, 32, 32}, {1, 10, 20, 1, 10, 20}},
    {{20, 17, 14, 11, 19, 26, 24, 16, 16, 28}, {20, 17, 14, 11, 19, 27, 24, 32, 32, 29}, {1, 10, 20, 1, 10, 20}},
    {{20, 17, 14, 11, 18, 24, 22, 16, 16, 24}, {22, 19, 16, 13, 20, 24, 24, 32, 32, 26}, {1, 11, 22, 1, 11, 22}},
};
const int16_t RaceAiHumanRoundTweak[12] = {20, 26, 32, 17, 23, 28, 14, 19, 24, 12, 16, 20};
const int16_t RaceAiBotTweak[10] = {16, 16, 16, 16, 16, 16, 16, 16, 16, 2};
const int16_t RaceAiHumanTweak[10] = {32, 32, 32, 32, 32, 32, 32, 32, 32, 32};

// Gives the row of RaceAi for a level, so the two orders must agree. Levels other than the three
// named take row 0, which keeps the index within the table.
int32_t track_of(int32_t level)
{
    return level == RACE_LEVEL_TOXIC ? 1 : level == RACE_LEVEL_WATER ? 2 : level == RACE_LEVEL_LAVA ? 3 : 0;
}

constexpr uint16_t GAME_KIND_FRAME_POINTS = 0x800;
constexpr int32_t PROJECTION = 555, PROJECTION_WATER = 594;

} // namespace

// Makes the same choice as InitialiseRACEFirst, but with the caller naming the level and the
// teams; the table returned is constant and has ten entries.
const int16_t *race_skill_table(int32_t level, int32_t teams)
{
    const RaceAiTables &t = RaceAi[track_of(level)];
    return teams ? t.skill_alt : t.skill;
}

void RACESetUp()
{
    LevelSpecs.FirstInit = InitialiseRACEFirst;
    LevelSpecs.Init = InitialiseRACE;
    // The same function as Init: it resets the clock, the timers and the heroes, while the hooks
    // and tables set by FirstInit are left as they are.
    LevelSpecs.ReInit = InitialiseRACE;
    LevelSpecs.Update = UpdateRACE;
    LevelSpecs.FirstTriggers = FirstTriggersRACE;
    LevelSpecs.Spare7 = nullptr;
    LevelSpecs.Spare8 = nullptr;
}

void InitialiseRACEFirst()
{
    GameInfo &g = GameInfoState;
    const int32_t level = race_level();
    RaceOver = 0;
    HeroHooks.InitHero = RaceInitHero;
    HeroHooks.HeroModels = level == RACE_LEVEL_WATER ? RaceHeroModelsWater : RaceHeroModels;
    HeroHooks.RunSpeeds = RaceJumpTable;
    HeroHooks.VictorySeqs = RaceVictorySeqs;
    HeroHooks.InitShadow = ModelCreateShadow;
    HeroHooks.UpdateShadow = ModelUpdateShadow;
    HeroHooks.PreMoveHero = RacePreMoveHero;
    HeroHooks.MoveHero = RaceMoveHero;
    HeroHooks.HeroBot = Race_HeroBot;
    // count_crossing calls whichever rule sits here. A single bit of 0xE0 in GameKind is enough
    // for the one that bars computer players from winning.
    HeroHooks.ChooseWinner = (g.GameKind & 0xE0) ? RaceChooseWinnerTeam : RaceChooseWinner;
    const RaceAiTables &t = RaceAi[track_of(level)];
    AiSkillTable = g.Teams ? t.skill_alt : t.skill;
    AiBotTweakTable = RaceAiBotTweak;
    AiHumanTweakTable = RaceAiHumanTweak;
    AiHumanRoundTweakTable = RaceAiHumanRoundTweak;
    AiTeamSkillTable = t.team;
    // Adds its bit and leaves the others, which UpdateRACE and bumper_piece read later.
    g.GameKind |= GAME_KIND_FRAME_POINTS;
    MainCamera.projection = level == RACE_LEVEL_WATER ? PROJECTION_WATER : PROJECTION;
    RacePickups = nullptr;
    RaceEggCount = 0;
}

void FirstTriggersRACE() {}

// The mode's functions that none of its rules call.
void RaceInitStub() {}
void RaceRestartLevel() {}
int32_t RaceAlwaysZero() { return 0; }

void RaceResetJumps()
{
    // Row r takes entries 3r to 3r + 2, so row 7 ends at 23, the last of the 24.
    for (int32_t row = 0; row < 8; row++) {
        RaceJumpTable[3 * row] = (int16_t)RaceJumpVel;
        RaceJumpTable[3 * row + 1] = 40;
        RaceJumpTable[3 * row + 2] = 56;
    }
}
