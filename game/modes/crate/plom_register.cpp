// The crate mode's places in the engine's tables, handed over at start-up: its hero actions
// (rows 12..20) and its object types (the crates and pick-ups, group 0x02, and its own group
// 0x11). RegisterModes (game/modes/modes.h) calls PlomRegister.
#include "game/hero/herohooks.h"
#include "game/modes/crate/plom.h"
#include "game/objects/nas.h"

namespace {

const HeroAction PlomActions[] = {
    {SetPlomHeroLoser, PlomHeroLoser},         {SetPlomHeroHit, PlomHeroHit},   {SetPlomHeroPickup, PlomHeroPickup},
    {SetPlomHeroHold, PlomHeroHold},           {SetPlomHeroCarry, PlomHeroCarry}, {SetPlomHeroThrow, PlomHeroThrow},
    {SetPlomHeroBigWeight, PlomHeroBigWeight}, {SetPlomHeroDead, PlomHeroDead}, {SetPlomHeroWinner, PlomHeroWinner},
};
static_assert(sizeof PlomActions / sizeof PlomActions[0] == HERO_ACT_FIRSTBOSS - HERO_ACT_CRATE,
              "the crate mode's block of actions");

const AstEntry CrateTypes[] = {
    {CRATE_TRIGGER_TYPE, InitCrate, PlotCrate},
    {CRATE_TYPE, NullProc, PlotCrate},
    {CRATE_BOSS_TYPE, InitCrate, NullProc},
    {CRATE_BOSS_TYPE2, NullProc, NullProc},
    {CRATE_PICKUP_TYPE, InitCratePickup, PlotPickup},
    {SHIELD_PICKUP_TYPE, InitShieldPickup, PlotPickup},
    {BOOTS_PICKUP_TYPE, InitBootsPickup, PlotPickup},
    {ANVIL_PICKUP_TYPE, InitAnvilPickup, PlotPickup},
    {SLOWMO_PICKUP_TYPE, InitSlowmoPickup, PlotPickup},
};

const AstEntry PlomTypes[] = {
    {PLOM_GLINT_TYPE, InitSnowGlint, PlotSnowGlint},
    {PLOM_PENGUIN_TYPE, InitPlomPenguin, PlotPlomPenguin},
    {PLOM_EIGHTWAY_TYPE, InitPlom8way, PlotPlom8way},
    {PLOM_HOMER_TYPE, InitPlomHomer, PlotPlomHomer},
    {PLOM_SHOX_TYPE, InitPlomShox, PlotPlomShox},
    {PLOM_MISSILE_EXPLODE_TYPE, InitMissileExplode, PlotMissileExplode},
    {PLOM_TUMBLER_TYPE, InitTumbler, PlotTumbler},
    {PLOM_BOING_TYPE, InitBoing, PlotBoing},
};

} // namespace

void PlomRegister()
{
    hero_register_actions(HERO_ACT_CRATE, PlomActions, (int32_t)(sizeof PlomActions / sizeof PlomActions[0]));
    nas_register_types(CrateTypes, (int32_t)(sizeof CrateTypes / sizeof CrateTypes[0]));
    nas_register_types(PlomTypes, (int32_t)(sizeof PlomTypes / sizeof PlomTypes[0]));
}
