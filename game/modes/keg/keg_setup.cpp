// The keg mode's set-up: its entries in the arena definitions (the pre-load record, the two
// level records, the trigger lookup, the pool sizes), the level hooks it installs, the
// first-init that points the hero hooks and the computer players' tuning at the mode's own,
// and the mode's fixed tables.
#include "game/hero/heroai.h"
#include "game/hero/herohooks.h"
#include "game/level/level.h"
#include "game/modes/keg/chase.h"
#include "game/modes/shared/challenge.h"
#include "game/shell/gameinfo.h"

#include "game/modes/keg/keg_premap.inc"

// Gathers the mode's constant data and connects the mode to the engine. The level records built
// here are reached through CHASE_PREMAP, which holds pointers to them and to the trigger table, so
// they need static storage. CHASESetUp fills the level hooks; the first-init hook among them,
// InitialiseCHASEFirst, then fills the hero hooks, action numbers and skill tables that the common
// hero code and chase_hit_hero work with.
static constexpr LevelRecordRow chase_record(int32_t v)
{
    return {ChaseMapEntries[v], ChaseCameraMode, ChaseAnims, ChaseLevelDB};
}
// One record is written out per variant. Raising ChaseVariantCount without adding a chase_record
// here would leave the extra rows zero.
static constexpr LevelRecordRow ChaseWorldInfo[ChaseVariantCount] = {chase_record(0), chase_record(1)};
static constexpr TriggerTypeTable ChaseLUP = {ChaseLUPtab, ChaseLUPCount};

const PreLoadRecord CHASE_PREMAP = {ChasePreLoadDB, ChaseWorldInfo, &ChaseLUP, ChaseVariantCount};
const PrimCounts chase_shell_info = {ChasePoolSizes[0], ChasePoolSizes[1], ChasePoolSizes[2]};

// The eight entries sit at places 1 to 8, between two zeros, whereas the shadow and coal offset
// tables below are indexed by character - 1.
const uint16_t ChaseHeroModels[10] = {0,
                                      (uint16_t)ChaseHeroModelEntries[0],
                                      (uint16_t)ChaseHeroModelEntries[1],
                                      (uint16_t)ChaseHeroModelEntries[2],
                                      (uint16_t)ChaseHeroModelEntries[3],
                                      (uint16_t)ChaseHeroModelEntries[4],
                                      (uint16_t)ChaseHeroModelEntries[5],
                                      (uint16_t)ChaseHeroModelEntries[6],
                                      (uint16_t)ChaseHeroModelEntries[7],
                                      0};

// The victory rows: the win animation by name hash, its sequence 106.
static const HeroVictorySeq ChaseVictorySeqs[4] = {
    {"WIN", 106}, {"WIN", 106}, {"WIN", 106}, {"WIN", 106}};

// The first three rows and the fourth start at 3 + 50 * row, but the last four start at 303, 353,
// 253 and 203, so a number cannot be worked out from the row.
const int16_t ChaseHitSfx[8][4] = {{3, 4, 5, 6},         {53, 54, 55, 56},   {103, 104, 105, 106},
                                   {153, 154, 155, 156}, {303, 304, 305, 306}, {353, 354, 355, 356},
                                   {253, 254, 255, 256}, {203, 204, 205, 206}};
const int16_t ChaseBarrelSfx[4] = {1861, 1860, 1859, 1858};
const int16_t ChaseFlameSfx[4] = {1857, 1856, 1855, 1854};
// Indexed by hero slot in CoalChainHit, so hero 2 plays 1874 for an ordinary barrel; the barrels
// worth 10 and 20 have sounds of their own.
const int16_t ChaseChainSfx[4] = {1872, 1873, 1874, 1875};
// The columns are distance, angle added to the hero's yaw, and height above the hero, as
// ChaseSpawnCoal reads them. Negative angles are fine because the sum is masked to 4095.
const int16_t ChaseSpawnOffsets[8][3] = {{130, -900, 220},  {100, -1200, 250}, {100, 1100, 200},
                                         {100, 1100, 200},  {130, -1500, 250}, {130, -1500, 300},
                                         {130, -1100, 300}, {130, -1100, 300}};
// The eight neighbours of a point at a spacing of 128, one coal cell, with the point itself left
// out.
const int16_t CircleFireOffsets[8][2] = {{-128, -128}, {-128, 0}, {-128, 128}, {0, -128},
                                         {0, 128},     {128, -128}, {128, 0},  {128, 128}};
// ChaseInitHero uses these frames just long enough to read the body box; the frames in the next
// table are the ones left on the sub-object.
const uint16_t ChaseHeroShadowModels[8] = {0x2002, 0x2003, 0x2001, 0x2003, 0x2001, 0x2002, 0x2001, 0x2002};
const uint16_t ChaseHeroShadowSizes[8] = {0x4000, 0x4000, 0x4000, 0x4200, 0x4000, 0x4200, 0x4080, 0x4200};

const int16_t ChaseAiSkill[10] = {21, 19, 17, 16, 22, 24, 21, 16, 16, 25};
// Differs from ChaseAiSkill in its first three numbers, each one higher, and is chosen for team
// play.
const int16_t ChaseAiSkillAlt[10] = {22, 20, 18, 16, 22, 24, 21, 16, 16, 25};
const int16_t ChaseAiTeamSkill[6] = {14, 19, 22, 14, 19, 22};
const int16_t ChaseAiBotTweak[10] = {16, 16, 16, 16, 16, 16, 16, 16, 16, 16};
const int16_t ChaseAiHumanTweak[10] = {32, 32, 32, 32, 32, 32, 32, 32, 32, 32};
const int16_t ChaseAiHumanRoundTweak[12] = {20, 26, 32, 17, 23, 28, 14, 19, 24, 12, 16, 20};

void CHASESetUp()
{
    LevelSpecs.FirstInit = InitialiseCHASEFirst;
    LevelSpecs.Init = InitialiseCHASE;
    // The same function as Init, so a restart goes through the full reset, while the hero hooks
    // from the first-init are left as they are.
    LevelSpecs.ReInit = InitialiseCHASE;
    LevelSpecs.Update = UpdateCHASE;
    LevelSpecs.Quit = ChaseStopHeroSfx;
    LevelSpecs.Triggers = ChaseTriggers;
    LevelSpecs.FirstTriggers = FirstTriggersCHASE;
    LevelSpecs.FinishRound = FinishChaseLevel;
    // Set to null so that no pointer from a mode set up earlier remains.
    LevelSpecs.Spare7 = nullptr;
    LevelSpecs.Spare8 = nullptr;
}

// HeroHooks.RunSpeeds is not set here but in InitialiseCHASE, together with the speeds themselves.
void InitialiseCHASEFirst()
{
    HeroHooks.HeroModels = ChaseHeroModels;
    HeroHooks.HeroBot = Chase_HeroBot;
    HeroHooks.InitHero = ChaseInitHero;
    HeroHooks.KeepInBounds = CHASE_KeepInBounds;
    HeroHooks.VictorySeqs = ChaseVictorySeqs;
    HeroHooks.PreMoveHero = ChasePreMoveHero;
    HeroHooks.MoveHero = ChaseMoveHero;
    HeroHooks.HeroKickCollision = ChaseHeroKickCollision;
    HeroHooks.TestJump = ChaseHeroTestJump;
    HeroHooks.TestKick = ChaseNoKick;
    HeroHooks.TestMove = ChaseHeroTestRun;
    HeroHooks.ExtraEffects = ChaseHero_ExtraEffects;
    HeroHooks.ChooseWinner = ChaseChooseWinner;
    ChaseAliveFlag = chase_alive;
    HeroActDead = CHASE_ACT_DEAD;
    HeroActWinner = CHASE_ACT_WINNER;
    HeroActLoser = CHASE_ACT_LOSE;
    // chase_hit_hero starts whatever action this variable names, so it must be set before the
    // first hit.
    HeroActHit = CHASE_ACT_HIT;
    AiBotTweakTable = ChaseAiBotTweak;
    AiHumanTweakTable = ChaseAiHumanTweak;
    AiHumanRoundTweakTable = ChaseAiHumanRoundTweak;
    // The team setting is read at this moment. InitialiseCHASE does not choose the table again, so
    // a change of teams takes effect here only when the first-init runs again.
    AiSkillTable = GameInfoState.Teams ? ChaseAiSkillAlt : ChaseAiSkill;
    AiTeamSkillTable = ChaseAiTeamSkill;
}

// The quit and trigger hooks have nothing to do in this mode; the empty functions give the level
// hooks something valid to call.
void ChaseStopHeroSfx() {}
void ChaseTriggers(Trigger *, int32_t) {}
void FirstTriggersCHASE() {}
