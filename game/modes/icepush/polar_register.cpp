// The ice-push mode's places in the engine's tables, handed over at start-up: its arena rows
// (kind 265 for levels 19 and 44, and the rows of levels 20, 21, 18 and 22) and its hero
// actions (rows 73..90) and its object types (group 0x16: the transmuter, the weight, the floe creatures and the effects).
// RegisterModes (game/modes/modes.h) calls PolarRegister.
#include "game/core/ovlsection.h"
#include "game/hero/herohooks.h"
#include "game/hero/herolevels.h"
#include "game/level/levelload.h"
#include "game/modes/icepush/polar.h"
#include "game/modes/icepush/polar_melt.h"
#include "game/modes/icepush/polar_bombs.h"
#include "game/modes/icepush/polar_boss.h"
#include "game/modes/icepush/polar_sniper.h"
#include "game/objects/nas.h"

namespace {

const HeroAction PolarActions[] = {
    {SetPolarHeroIdle, PolarHeroIdle},
    {SetPolarHeroRun, PolarHeroRun},
    {SetPolarHeroDazed, PolarHeroDazed},
    {SetPolarHeroTransmute, PolarHeroTransmute},
    {SetPolarHeroWeight, PolarHeroWeight},
    {SetPolarHeroOffice, PolarHeroOffice},
    {SetPolarHeroInBeam, PolarHeroInBeam},
    {SetPolarHeroPoll, PolarHeroPoll},
    {SetPolarHeroAttack, PolarHeroAttack},
    {SetPolarHeroSnowball, PolarHeroSnowball},
    {SetPolarHeroThrowBomb, PolarHeroThrowBomb},
    {SetPolarHeroFootIdle, PolarHeroFootIdle},
    {SetPolarHeroFootRun, PolarHeroFootRun},
    {SetPolarHeroHit, PolarHeroHit},
    {SetPolarHeroDead, PolarHeroDead},
    {SetPolarHeroWinner, PolarHeroWinner},
    {SetPolarHeroSquashed, PolarHeroSquashed},
    {SetPolarHeroChallenge, PolarHeroChallenge},
};
static_assert(sizeof PolarActions / sizeof PolarActions[0] == HERO_ACT_RACE - HERO_ACT_ICEPUSH,
              "the ice-push mode's block of actions");

const AstEntry PolarTypes[] = {
    {POLAR_TRANSMUTER_TYPE, InitTransmuterBeam, PlotTransmuterBeam},
    {POLAR_WEIGHT_TYPE, InitWeightDeath, PlotWeightDeath},
    {POLAR_CHIP_TYPE, InitGravityObject, PlotGravityObject},
    {POLAR_SCRATCH_TYPE, InitScratchMaster, PlotScratchMaster},
    {POLAR_ICEBERG_TYPE, InitIceBerg, PlotIceBerg},
    {POLAR_SNOW_MASTER_TYPE, InitSnowMaster, PlotSnowMaster},
    {POLAR_BREATH_MASTER_TYPE, InitBreathMaster, PlotBreathMaster},
    {POLAR_SMOKE_TYPE, InitSmokeTrail, PlotSmokeTrail},
    {POLAR_EXPLOSION_TYPE, InitSimpleExplosion, PlotSimpleExplosion},
    {POLAR_PACK_BURST_TYPE, InitPackEffect, PlotPackEffect},
    {POLAR_TAIL_TYPE, InitSkarbTail, PlotSkarbTail},
    {POLAR_PACK_TYPE, InitOskoPack, PlotOskoPack},
    {POLAR_STILL_PACK_TYPE, InitVadrikPack, PlotVadrikPack},
    {POLAR_WALRUS_TYPE, InitPolarWalrus, PlotPolarWalrus},
    {POLAR_FISH_TYPE, InitWalrusFish, PlotWalrusFish},
    {POLAR_BEAR_DEATH_TYPE, InitBearDeath, PlotBearDeath},
    {POLAR_MASK_TYPE, InitPazoPolarMask, PlotPazoPolarMask},
    {POLAR_THROWN_BOMB_TYPE, InitPolarBomb, PlotPolarBomb},
    {POLAR_BOMB_MAKER_TYPE, InitBombMaker, PlotBombMaker},
    {POLAR_LYING_BOMB_TYPE, InitBombGFX, PlotBombGFX},
    {POLAR_BOSS_TYPE, InitPolarBoss, PlotPolarBoss},
    {POLAR_ROCK_TYPE, InitRockProjectile, PlotRockProjectile},
    {POLAR_HULKRIM_TYPE, InitHulkrim, PlotHulkrim},
    {POLAR_BEAR_MISSILE_TYPE, InitPolarMissile, PlotPolarMissile},
    {POLAR_BOSS_TRANSMUTER_TYPE, InitBossTransmuter, PlotBossTransmuter},
    {POLAR_BEAR_CAM_TYPE, InitBearCam, PlotBearCam},
    {POLAR_BIG_MISSILE_TYPE, InitBigMissile, PlotBigMissile},
    {POLAR_BEAR_BOSS_TYPE, InitBearBoss, PlotBearBoss},
    {POLAR_SNIPER_TYPE, InitSniper, PlotSniper},
    {POLAR_SNIPER_MISSILE_TYPE, InitSniperMissile, PlotSniperMissile},
};

} // namespace

// The overlay section of the ice-push mode's globals; naming its placeholder makes the linker take the
// object that keeps it filled.
OVL_MARKERS(polar, ovl_polar);
__attribute__((used)) static const void *const SectionStart = &PolarPlaceholder;

void PolarRegister()
{
    ovl_register_mode(ModeOverlayFiles[POLAR_KIND - MODE_KIND_FIRST], ovl_polar_begin, ovl_polar_end);
    // Its levels' rules in the common hero and panel code (level 44, the adventure's own, has none).
    for (int32_t level = 18; level <= 21; level++)
        hero_register_level(level, HERO_LEVEL_TEMPO | HERO_LEVEL_HEALTH_DECIDES | HERO_LEVEL_POWER_BAR);
    hero_register_level(22, HERO_LEVEL_POWER_BAR);
    arena_register_mode(POLAR_KIND, &POLAR_PREMAP, &polar_shell_info, POLARSetUp);
    static const uint16_t Levels[4] = {POLAR_LEVEL_MELT, POLAR_LEVEL_MANIC, POLAR_LEVEL_TILT, POLAR_LEVEL_BOSS};
    for (uint16_t level : Levels)
        arena_register_mode(level, &POLAR_PREMAP, &polar_shell_info_b, POLARSetUp);
    hero_register_actions(HERO_ACT_ICEPUSH, PolarActions, (int32_t)(sizeof PolarActions / sizeof PolarActions[0]));
    nas_register_types(PolarTypes, (int32_t)(sizeof PolarTypes / sizeof PolarTypes[0]));
}
