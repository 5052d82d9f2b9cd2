// The mallet mode's set-up: its entries in the arena definitions (the pre-load record, the two
// level records, the trigger lookup, the pool sizes), the level hooks it installs and the
// first-init that points the hero hooks and the computer players' tuning at the mode's own.
#include "game/hero/heroact.h"
#include "game/hero/heroai.h"
#include "game/hero/herohooks.h"
#include "game/level/level.h"
#include "game/modes/mallet/bonk.h"
#include "game/modes/shared/challenge.h"
#include "game/shell/gameinfo.h"

#include "game/modes/mallet/mallet_premap.inc"

// Binds the mode to the engine through tables and function pointers and runs no game logic itself.
// BONKSetUp fills the level hooks, and through them InitialiseBONKFirst later fills the hero
// hooks, the action numbers and the computer players' tables. The constant records at the top are
// what BonkRegister hands over as the arena row.
static constexpr LevelRecordRow bonk_record(int32_t v)
{
    return {BonkMapEntries[v], BonkCameraMode, BonkAnims, BonkLevelDB};
}
// One row per variant, written out by hand, so a change of BonkVariantCount needs a matching
// change here.
static constexpr LevelRecordRow BonkWorldInfo[BonkVariantCount] = {bonk_record(0), bonk_record(1)};
static constexpr TriggerTypeTable BonkLUP = {BonkLUPtab, 4};

const PreLoadRecord BONK_PREMAP = {BonkPreLoadDB, BonkWorldInfo, &BonkLUP, BonkVariantCount};
const PrimCounts bonk_shell_info = {BonkPoolSizes[0], BonkPoolSizes[1], BonkPoolSizes[2]};

// Places 1 to 8 take model entries 0 to 7; places 0 and 9 hold 0.
const uint16_t BonkHeroModels[10] = {0,
                                     (uint16_t)BonkHeroModelEntries[0],
                                     (uint16_t)BonkHeroModelEntries[1],
                                     (uint16_t)BonkHeroModelEntries[2],
                                     (uint16_t)BonkHeroModelEntries[3],
                                     (uint16_t)BonkHeroModelEntries[4],
                                     (uint16_t)BonkHeroModelEntries[5],
                                     (uint16_t)BonkHeroModelEntries[6],
                                     (uint16_t)BonkHeroModelEntries[7],
                                     0};

const int16_t BonkAiSkill[10] = {25, 22, 19, 16, 12, 28, 24, 16, 16, 30};
// Used when teams are on; it differs from BonkAiSkill only at index 4, with 8 in place of 12.
const int16_t BonkAiSkillAlt[10] = {25, 22, 19, 16, 8, 28, 24, 16, 16, 30};
const int16_t BonkAiTeamSkill[6] = {22, 25, 30, 22, 25, 30};
const int16_t BonkAiHumanRoundTweak[12] = {20, 26, 32, 17, 23, 28, 14, 19, 24, 12, 16, 20};
// Holds the same values as the table for play without teams, so the choice between them changes
// nothing at present.
const int16_t BonkAiHumanRoundTweakAlt[12] = {20, 26, 32, 17, 23, 28, 14, 19, 24, 12, 16, 20};

void BONKSetUp()
{
    LevelSpecs.FirstInit = InitialiseBONKFirst;
    LevelSpecs.Init = InitialiseBONK;
    // Starting again runs the same full reset as the first start, so InitialiseBONK must not count
    // on fresh globals.
    LevelSpecs.ReInit = InitialiseBONK;
    LevelSpecs.Update = UpdateBONK;
    LevelSpecs.FirstTriggers = FirstTriggersBONK;
    // Cleared so that no pointer set earlier stays in these two hooks.
    LevelSpecs.Spare7 = nullptr;
    LevelSpecs.Spare8 = nullptr;
}

void InitialiseBONKFirst()
{
    const int32_t teams = GameInfoState.Teams != 0;
    HeroHooks.HeroModels = BonkHeroModels;
    HeroHooks.HeroFacing = BonkHeroFacing;
    HeroHooks.KeepInBounds = BONK_KeepInBounds;
    HeroHooks.PreMoveHero = BonkPreMoveHero;
    HeroHooks.PostMoveHero = BonkHeroPostMove;
    HeroHooks.HeroKickCollision = BonkHeroKickCollision;
    HeroHooks.TestActions = BonkHeroTestSwing;
    HeroHooks.TestKick = HeroNoKick;
    HeroHooks.TestJump = HeroNoJump;
    HeroHooks.ExtraEffects = BonkHero_ExtraEffects;
    HeroHooks.ChooseWinner = BonkChooseWinner;
    HeroHooks.HeroBot = Bonk_HeroBot;
    HeroActHit = BONK_ACT_HIT;
    HeroActWinner = BONK_ACT_WINNER;
    HeroActLoser = BONK_ACT_LOSER;
    // Lets a bursting stool strike heroes through a pointer. PlotBonkStool skips the blow while it
    // is null.
    BonkMalletBlow = BonkMalletHit;
    // Any nonzero Teams value selects the second set of tables.
    AiSkillTable = teams ? BonkAiSkillAlt : BonkAiSkill;
    AiHumanRoundTweakTable = teams ? BonkAiHumanRoundTweakAlt : BonkAiHumanRoundTweak;
    AiTeamSkillTable = BonkAiTeamSkill;
}

// Does nothing; it only fills the FirstTriggers hook.
void FirstTriggersBONK() {}
