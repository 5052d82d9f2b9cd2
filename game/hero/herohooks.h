// The heroes' hook table, which the engine fills with its defaults before every level's
// first-init and each mode's first-init then overrides.
//
//   HeroHooks                  the 27 slots (functions and tables); a null function slot is
//                              skipped by its caller
//   DefaultHeroModels[10]      by character: entry n for characters 1..8, 0 for 0 and 9
//   SetDefaultHeroHooks ()     the defaults below, HeroesAllOut := 0
// Stand-ins until the hero code lands (each only reports its call, game/shell/shell.h):
//   InitialiseHeroes ()        the level's heroes from LevelHeroes
//   ProcessHeroes ()           the per-step hero step
//   ReleaseHeroAnims ()        the heroes' animation blocks at a level's end
//   SetTweakAi ()              the computer players' skill tuning of the level
//
// Until then the movement, action and winner defaults are null (nothing calls them yet);
// the defaults that do nothing or answer 0 are here already.
#pragma once
#include <cstdint>

struct EngineRecord;

typedef void (*HeroFn)(int32_t hero);
typedef int32_t (*HeroTestFn)(int32_t hero);

struct HeroHooksRecord {
    HeroFn InitHero;
    const uint16_t *HeroModels;      // by character 0..9: the asset entry of its model
    const uint16_t *HeroModelsAlt;   // a second model per character, null none
    const int16_t *RunSpeeds;        // three per character
    const uint16_t *JumpEnts;        // four per row: row 0 computer players, 1..8 characters
    const void *VictorySeqs;
    HeroFn InitShadow;
    HeroFn UpdateShadow;
    HeroFn PreMoveHero;
    HeroFn MoveHero;
    HeroFn PostMoveHero;
    HeroFn HeroFacing;
    HeroFn HeroSetIdle;
    HeroFn HeroTouched;
    HeroFn HeroBot;
    HeroTestFn TestActions;
    HeroTestFn TestMove;
    HeroTestFn TestJump;
    HeroTestFn TestKick;
    int32_t (*Hero2ObjectCollision)(int32_t hero, int32_t kind, int32_t bits, int32_t range);
    int32_t (*HeroGrabObject)(int32_t hero, int32_t range);
    HeroTestFn HeroKickCollision;
    HeroFn CarryCollision;
    HeroFn ExtraEffects;
    void (*HeroesTouched)(int32_t hero, int32_t other);
    void (*ChooseWinner)(int32_t last, int32_t flags);
    int32_t (*KeepInBounds)(EngineRecord *engine);
};

extern HeroHooksRecord HeroHooks;
extern const uint16_t DefaultHeroModels[10];

void SetDefaultHeroHooks();

void DefHeroBot(int32_t hero);
int32_t HeroNoKick(int32_t hero);
int32_t DefHero2ObjectCollision(int32_t hero, int32_t kind, int32_t bits, int32_t range);
int32_t DefHeroGrabObject(int32_t hero, int32_t range);
int32_t DefHeroKickCollision(int32_t hero);
void DefaultTouched(int32_t hero, int32_t other);
int32_t DefKeepInBounds(EngineRecord *engine);

void InitialiseHeroes();
void ProcessHeroes();
void ReleaseHeroAnims();
void SetTweakAi();
