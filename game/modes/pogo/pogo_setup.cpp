// The pogo mode's set-up: its entries in the arena definitions (the pre-load record, the eight
// level records, the trigger lookup, the pool sizes), the level hooks it installs, the tile
// drawing pool's process, and the first-init that points the hero hooks and the computer
// players' tuning at the mode's own.
#include "game/core/ovlsection.h"
#include "game/hero/heroact.h"
#include "game/hero/heroai.h"
#include "game/hero/herohooks.h"
#include "game/level/level.h"
#include "game/modes/pogo/pogo.h"
#include "game/objects/collide.h"
#include "game/shell/gameinfo.h"
#include "game/shell/process.h"
#include "render/layer/prims.h"

#include "game/modes/pogo/pogo_premap.inc"

// Describes the pogo mode in constant tables and hooks it in at two moments. POGOSetUp fills the
// shared LevelSpecs slots and hands over the process that owns the drawing pool;
// InitialisePOGOFirst, reached through one of those slots, fills HeroHooks and aims the computer
// players' table pointers at rows chosen by level and by teams. The tables are read later through
// those bare pointers, so their row and column order must stay as it is. The level records differ
// from each other only in their map entry.
static constexpr LevelRecordRow pogo_record(int32_t v) { return {PogoMapEntries[v], PogoCameraMode, PogoAnims, PogoLevelDB}; }
// Row v must stay variant v. The rows are written out by hand, so a larger PogoVariantCount would
// leave the added ones empty, and a smaller one would not compile.
static constexpr LevelRecordRow PogoWorldInfo[PogoVariantCount] = {pogo_record(0), pogo_record(1), pogo_record(2),
                                                                   pogo_record(3), pogo_record(4), pogo_record(5),
                                                                   pogo_record(6), pogo_record(7)};
static constexpr TriggerTypeTable PogoLUP = {PogoLUPtab, 4};

const PreLoadRecord POGO_PREMAP = {PogoPreLoadDB, PogoWorldInfo, &PogoLUP, PogoVariantCount};
const PrimCounts POGO_shell_info = {PogoPoolSizes[0], PogoPoolSizes[1], PogoPoolSizes[2]};

// Shifted by one: slot n holds PogoHeroModelEntries[n - 1], so slot 3 gives entry 2, while slots 0
// and 9 hold 0.
const uint16_t PogoHeroModels[10] = {0,
                                     (uint16_t)PogoHeroModelEntries[0],
                                     (uint16_t)PogoHeroModelEntries[1],
                                     (uint16_t)PogoHeroModelEntries[2],
                                     (uint16_t)PogoHeroModelEntries[3],
                                     (uint16_t)PogoHeroModelEntries[4],
                                     (uint16_t)PogoHeroModelEntries[5],
                                     (uint16_t)PogoHeroModelEntries[6],
                                     (uint16_t)PogoHeroModelEntries[7],
                                     0};

const int16_t PogoHookTableC[24] = {56, 56, 56, 56, 56, 56, 56, 56, 56, 56, 56, 56,
                                    56, 56, 56, 56, 56, 56, 56, 56, 56, 56, 56, 56};
const int16_t PogoAiBotTweak[10] = {16, 16, 16, 16, 16, 16, 16, 16, 16, 2};

// One row for each level, counted from POGO_FIRST_LEVEL. The first four columns reappear in the
// same row of PogoAiRound and the last six in PogoAiHuman, so a change here leaves those copies
// behind unless they are edited too.
const int16_t PogoAiSkill[4][10] = {{9, 6, 3, 1, 8, 26, 12, 16, 16, 28},
                                    {9, 6, 3, 1, 5, 32, 20, 16, 16, 32},
                                    {27, 24, 21, 18, 16, 28, 1, 16, 16, 32},
                                    {20, 17, 14, 11, 10, 28, 10, 16, 16, 32}};
const int16_t PogoAiSkillTeams[4][10] = {{5, 2, 1, 1, 8, 28, 10, 16, 16, 32},
                                         {13, 9, 5, 1, 9, 32, 24, 16, 16, 32},
                                         {28, 24, 20, 16, 20, 28, 1, 16, 16, 32},
                                         {23, 20, 17, 14, 10, 28, 10, 16, 16, 32}};
const int16_t PogoAiTeamSkill[4][6] = {{1, 12, 20, 1, 12, 20}, {1, 16, 24, 1, 16, 24}, {1, 16, 28, 1, 16, 28},
                                       {1, 16, 24, 1, 16, 24}};
const int16_t PogoAiQuality[4][6] = {{1, 12, 20, 1, 12, 20}, {1, 16, 24, 1, 16, 24}, {1, 16, 28, 1, 16, 28},
                                     {1, 16, 24, 1, 16, 24}};
// Columns 0 to 11 are the first four values of the PogoAiSkill row, three times each: 9, 6, 3, 1
// becomes 9, 9, 9, 6, 6, 6 and so on.
const int16_t PogoAiRound[4][16] = {{9, 9, 9, 6, 6, 6, 3, 3, 3, 1, 1, 1, 0, 0, 0, 0},
                                    {9, 9, 9, 6, 6, 6, 3, 3, 3, 1, 1, 1, 0, 0, 0, 0},
                                    {27, 27, 27, 24, 24, 24, 21, 21, 21, 18, 18, 18, 0, 0, 0, 0},
                                    {20, 20, 20, 17, 17, 17, 14, 14, 14, 11, 11, 11, 0, 0, 0, 0}};
// Twelve columns here against sixteen in PogoAiRound. Both are reached through the same pointer,
// which carries no width, so with teams a column past 11 would land in the next row.
const int16_t PogoAiRoundAlt[4][12] = {{5, 5, 5, 2, 2, 2, 1, 1, 1, 1, 1, 1},
                                       {13, 13, 13, 9, 9, 9, 5, 5, 5, 1, 1, 1},
                                       {28, 28, 28, 24, 24, 24, 20, 20, 20, 16, 16, 16},
                                       {23, 23, 23, 20, 20, 20, 17, 17, 17, 14, 14, 14}};
// The quality init writes entries 7 and 8 of these: they live in the overlay's data.
OVL_MODE(pogo) int16_t PogoAiHuman[4][10] = {{0, 0, 0, 0, 8, 26, 12, 16, 16, 28},
                                             {0, 0, 0, 0, 5, 32, 20, 16, 16, 32},
                                             {0, 0, 0, 0, 16, 28, 1, 16, 16, 32},
                                             {0, 0, 0, 0, 10, 28, 10, 16, 16, 32}};
OVL_MODE(pogo) int16_t PogoAiHumanAlt[4][10] = {{0, 0, 0, 0, 8, 28, 10, 16, 16, 32},
                                                {0, 0, 0, 0, 9, 32, 24, 16, 16, 32},
                                                {0, 0, 0, 0, 20, 28, 1, 16, 16, 32},
                                                {0, 0, 0, 0, 10, 28, 10, 16, 16, 32}};

namespace {

// The tile quads' pool of drawing primitives, held from set-up to the level's end.
constexpr int32_t POGO_TILE_PRIMS = 128;

void pogo_init() { primpool_init(POGO_TILE_PRIMS); }
void pogo_kill() { primpool_free(); }

} // namespace

OVL_MODE(pogo) Process PogoProcess = {pogo_init, nullptr, nullptr, pogo_kill, nullptr};

void POGOSetUp()
{
    LevelSpecs.FirstInit = InitialisePOGOFirst;
    LevelSpecs.Init = InitialisePOGO;
    // Init and ReInit share one function, so InitialisePOGO must cope with state left by an
    // earlier run.
    LevelSpecs.ReInit = InitialisePOGO;
    LevelSpecs.Update = UpdatePOGO;
    LevelSpecs.FirstTriggers = FirstTriggersPOGO;
    LevelSpecs.Spare7 = nullptr;
    LevelSpecs.Spare8 = nullptr;
    LevelSpecs.GetContour = GetPogoContour;
    process_control_init(&MenuProcessControl, &PogoProcess);
}

void InitialisePOGOFirst()
{
    HeroHooks.InitHero = POGO_InitHero;
    HeroHooks.TestJump = HeroNoJump;
    HeroHooks.HeroModels = PogoHeroModels;
    HeroHooks.RunSpeeds = PogoHookTableC;
    HeroHooks.PreMoveHero = PreMovePOGO;
    HeroHooks.PostMoveHero = PostMovePOGO;
    HeroHooks.ChooseWinner = PogoHeroChooseWinner;
    HeroHooks.ExtraEffects = PogoHero_ExtraEffects;
    HeroHooks.InitShadow = PogoCreateShadow;
    HeroHooks.HeroBot = PogoAI_Poll;
    const int32_t level = GameInfoState.LevelNumber;
    // The tables have four rows, so this guard keeps l within 0 to 3: with 10 as the first level,
    // 13 gives row 3. On other levels the hero hooks are already set, but the table pointers keep
    // their former values.
    if (level < POGO_FIRST_LEVEL || level > POGO_PADLOCK)
        return;
    const int32_t l = level - POGO_FIRST_LEVEL, teams = GameInfoState.Teams != 0;
    AiSkillTable = teams ? PogoAiSkillTeams[l] : PogoAiSkill[l];
    AiHumanRoundTweakTable = teams ? PogoAiRoundAlt[l] : PogoAiRound[l];
    AiHumanTweakTable = teams ? PogoAiHumanAlt[l] : PogoAiHuman[l];
    AiTeamSkillTable = PogoAiTeamSkill[l];
    AiBotTweakTable = PogoAiBotTweak;
}

void FirstTriggersPOGO() {}

// Height relative to the floor; x and z play no part, so the floor counts as flat. A y of 256 less
// than World_floor_level gives -256, and a null engine gives 0, as if on the floor.
int32_t GetPogoContour(EngineRecord *engine) { return engine ? engine->position.y - World_floor_level : 0; }
