// The heroes' hook table and its defaults, the common rows of the action table and the
// switch between actions; the hero steps' stand-ins.
#include "game/hero/herohooks.h"

#include "game/core/ovlsection.h"
#include "game/hero/hero.h"
#include "game/shell/shell.h"

OVL_GAME HeroHooksRecord HeroHooks;

OVL_GAME uint16_t HeroActLoser, HeroActHit, HeroActPickup, HeroActHold, HeroActCarry, HeroActThrow, HeroActDead,
    HeroActWinner;

OVL_GAME const int16_t *AiSkillTable, *AiTeamSkillTable, *AiBotTweakTable, *AiHumanTweakTable,
    *AiHumanRoundTweakTable;

const uint16_t DefaultHeroModels[10] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 0};

OVL_GAME HeroAction HeroActionTable[HERO_ACTION_ROWS] = {
    {SetHeroIdle, HeroIdle},   {SetHeroQuiet, HeroQuiet}, {SetHeroTaunt, HeroTaunt}, {SetHeroRun, HeroRun},
    {SetHeroJump, HeroJump},   {SetHeroFall, HeroFall},   {SetHeroDrop, HeroDrop},   {SetHeroLand, HeroLand},
    {SetHeroSpin, HeroSpin},   {SetHeroWhip, HeroWhip},   {SetHeroShoot, HeroShoot}, {SetHeroKick, HeroKick},
};

void DefHeroBot(int32_t) {}
int32_t HeroNoKick(int32_t) { return 0; }
int32_t DefHero2ObjectCollision(int32_t, int32_t, int32_t, int32_t) { return 0; }
int32_t DefHeroGrabObject(int32_t, int32_t) { return 0; }
int32_t DefHeroKickCollision(int32_t) { return 0; }
void DefaultTouched(int32_t, int32_t) {}
int32_t DefKeepInBounds(EngineRecord *) { return 0; }

// The winner default comes with the hero step; until then its slot stays null.
void SetDefaultHeroHooks()
{
    standin_trace("SetDefaultHeroHooks");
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

// A row a mode has not filled in does nothing.
void SetHeroAction(int32_t hero, int32_t action)
{
    HeroSlot &h = Heroes[hero];
    h.previous_action = h.action;
    h.action = (uint16_t)action;
    if (action >= 0 && action < HERO_ACTION_ROWS && HeroActionTable[action].enter)
        HeroActionTable[action].enter(hero);
}

// Stand-ins until the hero step lands.
void InitialiseHeroes()
{
    standin_trace("InitialiseHeroes");
}

void ProcessHeroes()
{
    standin_trace("ProcessHeroes");
}

void ReleaseHeroAnims()
{
    standin_trace("ReleaseHeroAnims");
}
