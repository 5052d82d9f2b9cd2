// The heroes' hook table and its defaults; the hero steps' stand-ins.
#include "game/hero/herohooks.h"

#include "game/core/ovlsection.h"
#include "game/hero/hero.h"
#include "game/shell/shell.h"

OVL_GAME HeroHooksRecord HeroHooks;

const uint16_t DefaultHeroModels[10] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 0};

void DefHeroBot(int32_t) {}
int32_t HeroNoKick(int32_t) { return 0; }
int32_t DefHero2ObjectCollision(int32_t, int32_t, int32_t, int32_t) { return 0; }
int32_t DefHeroGrabObject(int32_t, int32_t) { return 0; }
int32_t DefHeroKickCollision(int32_t) { return 0; }
void DefaultTouched(int32_t, int32_t) {}
int32_t DefKeepInBounds(EngineRecord *) { return 0; }

// The movement, facing, idle, touch, run-speed, jump, victory and winner defaults come with
// the hero code; until then their slots stay null.
void SetDefaultHeroHooks()
{
    standin_trace("SetDefaultHeroHooks");
    HeroHooks = HeroHooksRecord{};
    HeroHooks.HeroModels = DefaultHeroModels;
    HeroHooks.HeroBot = DefHeroBot;
    HeroHooks.TestActions = HeroNoKick;
    HeroHooks.TestMove = HeroNoKick;
    HeroHooks.Hero2ObjectCollision = DefHero2ObjectCollision;
    HeroHooks.HeroGrabObject = DefHeroGrabObject;
    HeroHooks.HeroKickCollision = DefHeroKickCollision;
    HeroHooks.HeroesTouched = DefaultTouched;
    HeroHooks.KeepInBounds = DefKeepInBounds;
    HeroesAllOut = 0;
}

// Stand-ins until the hero code lands.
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

void SetTweakAi()
{
    standin_trace("SetTweakAi");
}
