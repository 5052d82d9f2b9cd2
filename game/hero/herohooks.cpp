// The heroes' hook table and its defaults, the action table and the switch between actions,
// the role action numbers and the hit tables.
//
// The hook table, the role numbers and the computer-player table pointers are reset for every
// level and replay, before the mode's FirstInit overrides them; they stay fixed while the
// level runs. The common rows 0..11 of the action table are fixed; each mode hands over its own
// block of rows at start-up (hero_register_actions), before the game's data is first copied. An action number is not checked against the table (the
// modes switch only to their own rows and the role numbers), but a row a mode has not filled
// in does nothing rather than jump through a null pointer.
#include "game/hero/herohooks.h"

#include "game/core/maths.h"
#include "game/core/ovlsection.h"
#include "game/hero/hero.h"
#include "game/hero/herowin.h"
#include "game/shell/shell.h"

OVL_GAME HeroHooksRecord HeroHooks;

OVL_GAME uint16_t HeroActLoser, HeroActHit, HeroActPickup, HeroActHold, HeroActCarry, HeroActThrow, HeroActDead,
    HeroActWinner;

OVL_GAME const int16_t *AiSkillTable, *AiTeamSkillTable, *AiBotTweakTable, *AiHumanTweakTable,
    *AiHumanRoundTweakTable;

OVL_GAME int32_t HeroOrders[16][4];

const uint16_t DefaultHeroModels[10] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 0};

OVL_GAME HeroAction HeroActionTable[HERO_ACTION_ROWS] = {
    {SetHeroIdle, HeroIdle},   {SetHeroQuiet, HeroQuiet}, {SetHeroTaunt, HeroTaunt}, {SetHeroRun, HeroRun},
    {SetHeroJump, HeroJump},   {SetHeroFall, HeroFall},   {SetHeroDrop, HeroDrop},   {SetHeroLand, HeroLand},
    {SetHeroSpin, HeroSpin},   {SetHeroWhip, HeroWhip},   {SetHeroShoot, HeroShoot}, {SetHeroKick, HeroKick},
};

int32_t hero_register_actions(int32_t first, const HeroAction *rows, int32_t count)
{
    if (!rows || count <= 0 || first < HERO_ACT_COMMON_ROWS || first > HERO_ACTION_ROWS - count)
        return 0;
    for (int32_t i = 0; i < count; i++)
        HeroActionTable[first + i] = rows[i];
    return count;
}

// Damage in 1/256 health points by hit class (rows) and help step (columns).
const uint16_t HitDamage[10][4] = {
    {0, 0, 0, 0},         {256, 256, 256, 256},     {512, 512, 512, 512},     {768, 512, 512, 256},
    {1024, 1024, 1024, 1024}, {1280, 1024, 768, 512}, {1536, 1536, 1536, 1536}, {1792, 1792, 1792, 1792},
    {2048, 1792, 1536, 1280}, {0, 0, 0, 0},
};

// The damage a computer hero of the adventure takes, by whole damage points (rows) and skill
// 24..32 (columns): row n starts at n * 256 and each column takes 64 off, never below 64.
const uint16_t HitFalloff[9][9] = {
    {0, 0, 0, 0, 0, 0, 0, 0, 0},
    {256, 256, 256, 256, 256, 256, 256, 256, 256},
    {512, 448, 384, 320, 256, 192, 128, 64, 64},
    {768, 704, 640, 576, 512, 448, 384, 320, 256},
    {1024, 960, 896, 832, 768, 704, 640, 576, 512},
    {1280, 1216, 1152, 1088, 1024, 960, 896, 832, 768},
    {1536, 1472, 1408, 1344, 1280, 1216, 1152, 1088, 1024},
    {1792, 1728, 1664, 1600, 1536, 1472, 1408, 1344, 1280},
    {2048, 1984, 1920, 1856, 1792, 1728, 1664, 1600, 1536},
};

#include "game/hero/herohitsfx.inc"
const int16_t HeroHitSfx[10][4] = {HERO_HIT_SFX_ROWS};
const int16_t PlayerHitSfx[5] = {1090, 1091, 1092, 1093, 0};

// Help index to HitDamage column.
const uint8_t HitScale[32] = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 1,
                              2, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3};

void DefHeroBot(int32_t) {}
int32_t HeroNoKick(int32_t) { return 0; }
int32_t DefHero2ObjectCollision(int32_t, int32_t, int32_t, int32_t) { return 0; }
int32_t DefHeroGrabObject(int32_t, int32_t) { return 0; }
int32_t DefHeroKickCollision(int32_t) { return 0; }
void DefaultTouched(int32_t, int32_t) {}
int32_t DefKeepInBounds(EngineRecord *) { return 0; }

void SetDefaultHeroHooks()
{
    call_trace("SetDefaultHeroHooks");
    HeroHooks = HeroHooksRecord{};
    HeroHooks.HeroModels = DefaultHeroModels;
    HeroHooks.RunSpeeds = DefaultRunSpeeds;
    HeroHooks.JumpEnts = DefaultJumpEnts;
    HeroHooks.VictorySeqs = DefaultVictorySeqs;
    HeroHooks.PreMoveHero = DefPreMoveHero;
    HeroHooks.MoveHero = DefMoveHero;
    HeroHooks.HeroFacing = DefHeroFacing;
    HeroHooks.HeroSetIdle = DefHeroSetIdle;
    HeroHooks.HeroTouched = DefHeroTouched;
    HeroHooks.HeroBot = DefHeroBot;
    HeroHooks.TestActions = HeroNoKick;
    HeroHooks.TestMove = HeroNoKick;
    HeroHooks.Hero2ObjectCollision = DefHero2ObjectCollision;
    HeroHooks.HeroGrabObject = DefHeroGrabObject;
    HeroHooks.HeroKickCollision = DefHeroKickCollision;
    HeroHooks.HeroesTouched = DefaultTouched;
    HeroHooks.ChooseWinner = DefChooseWinner;
    HeroHooks.KeepInBounds = DefKeepInBounds;

    AiSkillTable = DefaultAiSkills;
    AiTeamSkillTable = DefaultAiTeamSkills;
    AiBotTweakTable = DefaultAiBotTweaks;
    AiHumanTweakTable = DefaultAiHumanTweaks;
    AiHumanRoundTweakTable = DefaultAiHumanRoundTweaks;
    HeroesAllOut = 0;

    HeroActLoser = HERO_ACT_CRATE_LOSER;
    HeroActHit = HERO_ACT_CRATE_HIT;
    HeroActPickup = HERO_ACT_CRATE_PICKUP;
    HeroActHold = HERO_ACT_CRATE_HOLD;
    HeroActCarry = HERO_ACT_CRATE_CARRY;
    HeroActThrow = HERO_ACT_CRATE_THROW;
    HeroActDead = HERO_ACT_CRATE_DEAD;
    HeroActWinner = HERO_ACT_CRATE_WINNER;
}

void SetHeroAction(int32_t hero, int32_t action)
{
    HeroSlot &h = Heroes[hero];
    h.previous_action = h.action;
    h.action = (uint16_t)action;
    if (action >= 0 && action < HERO_ACTION_ROWS && HeroActionTable[action].enter)
        HeroActionTable[action].enter(hero);
}

void ClearHeroAnimSlots()
{
    for (auto &row : HeroOrders) {
        for (int32_t j = 0; j < 4; j++)
            row[j] = j;
        for (int32_t j = 0; j < 4; j++) {
            const int32_t k = Random(4);
            const int32_t t = row[j];
            row[j] = row[k];
            row[k] = t;
        }
    }
}
