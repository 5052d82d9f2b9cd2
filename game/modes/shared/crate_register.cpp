// The crates' and pick-ups' places in the object-type table (crate.h), handed over by every
// mode that places them (several may: a second call writes the same functions again).
#include "game/modes/shared/crate.h"
#include "game/objects/nas.h"

namespace {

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

} // namespace

void CratesRegister()
{
    nas_register_types(CrateTypes, (int32_t)(sizeof CrateTypes / sizeof CrateTypes[0]));
}
