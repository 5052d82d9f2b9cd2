// The tank mode's places in the engine's tables, handed over at start-up: its arena row (kind
// 262), its hero actions (rows 105..112) and its object types (group 0x13). RegisterModes
// (game/modes/modes.h) calls TankRegister.
#include "game/core/ovlsection.h"
#include "game/hero/herohooks.h"
#include "game/hero/herolevels.h"
#include "game/level/levelload.h"
#include "game/modes/tank/tank.h"
#include "game/modes/tank/tank_boss.h"
#include "game/modes/tank/tank_objects.h"
#include "game/objects/nas.h"

namespace {

// Position counts: the table is registered as one block from HERO_ACT_TANK, so the fourth pair,
// idle, lands on row 108. Each pair is the function that sets the action and the one that carries
// it out.
const HeroAction TankActions[] = {
    {SetTankHeroRecoil, TankHeroRecoil}, {SetTankHeroDie, TankHeroDie},         {SetTankHeroDead, TankHeroDead},
    {SetTankHeroIdle, TankHeroIdle},     {SetTankHeroMinelay, TankHeroMinelay}, {SetTankHeroMove, TankHeroMove},
    {SetTankHeroTurn, TankHeroTurn},     {SetTankHeroVictory, TankHeroVictory},
};
// This checks the number of rows only; swapping two pairs would still compile and give heroes the
// wrong actions.
static_assert(sizeof TankActions / sizeof TankActions[0] == HERO_ACT_KEG - HERO_ACT_TANK, "the tank mode's block of actions");

// Each row names its own type, followed by its init and its step function. tank_make refuses a
// type that it can't find in the engine's table, so a new tank object needs a row here before it
// can be made.
const AstEntry TankTypes[] = {
    {TANK_SHELL_TYPE, InitShell, PlotShell},
    {TANK_ROCKET_TYPE, InitRocketTA, PlotRocketTA},
    {TANK_EXPLOSION_TYPE, InitShellExplosion, PlotShellExplosion},
    {TANK_LOBBER_TYPE, InitLobber_TA, PlotLobber_TA},
    {TANK_LASER_TYPE, InitLaserBitTA, PlotLaserBitTA},
    {TANK_FLAME_TYPE, InitFlamerBitTA, PlotFlamerBitTA},
    {TANK_FLUBBER_TYPE, InitFlubberTA, PlotFlubberTA},
    {TANK_SWIRL_TYPE, InitSwirlyTA, PlotSwirlyTA},
    {TANK_MINE_TYPE, InitMine, PlotMine},
    {TANK_SHRAPNEL_TYPE, InitShrapnelBit, PlotShrapnelBit},
    {TANK_TRAIL_TYPE, InitMineBall, PlotMineBall},
    {TANK_WATER_MINE_TYPE, InitWaterMine, PlotWaterMine},
    {TANK_TORPEDO_TYPE, InitTorpedo, PlotTorpedo},
    {TANK_DROP_TYPE, InitPickupTA, PlotPickupTA},
    {TANK_GENERATOR_TYPE, InitPickupGenerator_TA, PlotPickupGenerator_TA},
    {TANK_HELICOPTER_TYPE, InitHelicopterTA, PlotHelicopterTA},
    {TANK_ROCK_TYPE, InitRock_TA, PlotRock_TA},
    {TANK_PILLARS_TYPE, InitPillarControl, PlotPillarControl},
    {TANK_PILLAR_TYPE, InitPillar, PlotPillar},
    {TANK_COVER_TYPE, InitPillarCover, PlotPillarCover},
    {TANK_PERISCOPE_TYPE, InitPeriscope, PlotPeriscope},
    {TANK_PERISCOPE_GUN_TYPE, InitPeriscopeGun, PlotPeriscopeGun},
    {TANK_TOTEM_TYPE, InitTotemPole, PlotTotemPole},
    {TANK_TOTEM_TOP_TYPE, InitTotemTop, PlotTotemTop},
    {TANK_TOTEM_BOT_TYPE, InitTotemBot, PlotTotemBot},
    {TANK_BOSS_TYPE, InitTankBoss, PlotTankBoss},
    {TANK_QEL_TYPE, InitQel, PlotQel},
    {TANK_ZUK_TYPE, InitZuk, PlotZuk},
    {TANK_ZIBBO_TYPE, InitTankBossZibboTurret, PlotTankBossZibboTurret},
    {TANK_VADRIK_TYPE, InitTankBossVadrikTurret, PlotTankBossVadrikTurret},
    {TANK_ROCKETEER_TYPE, InitTankBossRocketTurret, PlotTankBossRocketTurret},
    {TANK_WAKE_TYPE, InitBoatWake, PlotBoatWake},
    {TANK_FORCE_FIELD_TYPE, InitBoatField, PlotBoatField},
};

} // namespace

// The overlay section of the tank mode's globals; naming its placeholder makes the linker take the
// object that keeps it filled.
OVL_MARKERS(tank, ovl_tank);
// Nothing reads this pointer, and the attribute keeps the compiler from dropping it together with
// the reference it exists for.
__attribute__((used)) static const void *const SectionStart = &TankPlaceholder;

// Must run before a tank arena is set up, as the level code and tank_make look these entries up.
// The tables handed over have static storage, so they stay valid after the return, and their
// counts come from sizeof, so added rows are included.
void TankRegister()
{
    // Mode kinds don't start at zero, so the first kind is subtracted to get the index of the
    // overlay's file name.
    ovl_register_mode(ModeOverlayFiles[262 - MODE_KIND_FIRST], ovl_tank_begin, ovl_tank_end);
    // Its levels' rules in the common hero and panel code; level 9 is the tank boss.
    for (int32_t level = 5; level <= 8; level++)
        hero_register_level(level, HERO_LEVEL_TEMPO | HERO_LEVEL_HEALTH_DECIDES | HERO_LEVEL_HEALTH_THIRDS);
    // Unlike levels 5 to 8, the boss level takes neither the tempo rule nor the one that lets
    // health decide.
    hero_register_level(9, HERO_LEVEL_BOSS_HOLDS | HERO_LEVEL_HEALTH_THIRDS);
    // The kind number must match the one used for the overlay above.
    arena_register_mode(262, &TANK_PREMAP, &tank_shell_info, TA_SetUp);
    hero_register_actions(HERO_ACT_TANK, TankActions, (int32_t)(sizeof TankActions / sizeof TankActions[0]));
    nas_register_types(TankTypes, (int32_t)(sizeof TankTypes / sizeof TankTypes[0]));
}
