// The ring mode's set-up: its entries in the arena definitions (the pre-load record, the two
// level records, the trigger lookup, the pool sizes), the level hooks it installs and the
// first-init that points the hero hooks at the mode's own.
#include "game/core/ovlsection.h"
#include "game/hero/herohooks.h"
#include "game/level/level.h"
#include "game/level/levelfx.h"
#include "game/modes/ring/spin.h"
#include "game/shell/gameinfo.h"

#include "game/modes/ring/ring_premap.inc"

static constexpr LevelRecordRow SpinWorldInfo[SpinVariantCount] = {
    {SpinMapEntries[0], SpinCameraMode, SpinAnims, SpinLevelDB0},
    {SpinMapEntries[1], SpinCameraMode, SpinAnims, SpinLevelDB1},
};
static constexpr TriggerTypeTable SpinLUP = {SpinLUPtab, 2};

const PreLoadRecord SPIN_PREMAP = {SpinPreLoadDB, SpinWorldInfo, &SpinLUP, SpinVariantCount};
const PrimCounts spin_shell_info = {SpinPoolSizes[0], SpinPoolSizes[1], SpinPoolSizes[2]};

// Per character three run speeds (the third rewritten every frame by the hero step).
OVL_MODE(spin) int16_t SpinRunSpeeds[30] = {0, 0, 0, 50, 50, 55, 50, 50, 55, 50, 50, 55, 50, 50, 55,
                                    50, 50, 55, 50, 50, 55, 50, 50, 55, 50, 50, 55, 0, 0, 0};
static const uint16_t SpinJumpEnts[36] = {136, 136, 9, 11,  128, 128, 6, 11,  128, 128, 6, 11,
                                          128, 128, 6, 11,  128, 128, 6, 11,  128, 128, 8, 13,
                                          128, 128, 8, 13,  128, 128, 8, 13,  128, 128, 8, 13};

void SPINSetUp()
{
    LevelSpecs.FirstInit = InitialiseSPINFirst;
    LevelSpecs.Init = InitialiseSPIN;
    LevelSpecs.ReInit = InitialiseSPIN;
    LevelSpecs.Update = UpdateSPIN;
    LevelSpecs.FirstTriggers = FirstTriggersSPIN;
    LevelSpecs.Spare7 = nullptr;
    LevelSpecs.Spare8 = nullptr;
}

void InitialiseSPINFirst()
{
    HeroHooks.PreMoveHero = SpinPreMoveHero;
    HeroHooks.TestJump = SpinHeroTestFlip;
    HeroHooks.TestActions = SpinNoAttack;
    HeroHooks.ExtraEffects = SpinHero_ExtraEffects;
    HeroHooks.InitShadow = SpinCreateShadow;
    HeroHooks.RunSpeeds = SpinRunSpeeds;
    HeroHooks.JumpEnts = SpinJumpEnts;
    HeroHooks.ChooseWinner = SpinChooseWinner;
    HeroHooks.HeroBot = Spin_HeroBot;
    HeroHooks.KeepInBounds = SPIN_KeepInBounds;
    HeroHooks.Hero2ObjectCollision = SpinHero2ObjectCollision;
    HeroHooks.HeroGrabObject = SpinGrabHook;
    HeroHooks.HeroKickCollision = SpinHeroKickCollision;
    HeroHooks.CarryCollision = SpinHeroCarryCollision;
    HeroHooks.HeroesTouched = SpinTouched;
    HeroActDead = HERO_ACT_RING + 5;
    HeroActWinner = HERO_ACT_RING + 3;
    HeroActLoser = HERO_ACT_RING + 4;
    HeroActHit = HERO_ACT_RING;
    HitHooks.after_blast = nullptr;
    HitHooks.blast_range = nullptr;
    AiBotTweakTable = SpinAiBotTweak;
    AiHumanTweakTable = SpinAiHumanTweak;
    AiHumanRoundTweakTable = SpinAiHumanRoundTweak;
    AiSkillTable = GameInfoState.Teams ? SpinAiSkillAlt : SpinAiSkill;
    AiTeamSkillTable = SpinAiTeamSkill;
}

void FirstTriggersSPIN() {}
