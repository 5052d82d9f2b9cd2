// The crate mode's places in the engine's tables, handed over at start-up: its arena definition
// rows (its kind 260 and levels 1..3), its hero actions (rows 12..20) and its object types (the
// shared crates and pick-ups of group 0x02, and its own group 0x11). RegisterModes
// (game/modes/modes.h) calls PlomRegister.
#include "game/core/ovlsection.h"
#include "game/hero/herohooks.h"
#include "game/hero/herolevels.h"
#include "game/level/levelload.h"
#include "game/modes/crate/plom.h"
#include "game/objects/nas.h"

namespace {

const uint16_t PlomArenaKeys[] = {260, 1, 2, 3}; // the mode's kind, and levels 1..3 of it

const HeroAction PlomActions[] = {
    {SetPlomHeroLoser, PlomHeroLoser},         {SetPlomHeroHit, PlomHeroHit},   {SetPlomHeroPickup, PlomHeroPickup},
    {SetPlomHeroHold, PlomHeroHold},           {SetPlomHeroCarry, PlomHeroCarry}, {SetPlomHeroThrow, PlomHeroThrow},
    {SetPlomHeroBigWeight, PlomHeroBigWeight}, {SetPlomHeroDead, PlomHeroDead}, {SetPlomHeroWinner, PlomHeroWinner},
};
static_assert(sizeof PlomActions / sizeof PlomActions[0] == HERO_ACT_FIRSTBOSS - HERO_ACT_CRATE,
              "the crate mode's block of actions");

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

// The overlay section of the crate mode's globals; naming its placeholder makes the linker take the
// object that keeps it filled.
OVL_MARKERS(plom, ovl_plom);
__attribute__((used)) static const void *const SectionStart = &PlomPlaceholder;

void PlomRegister()
{
    ovl_register_mode(ModeOverlayFiles[260 - MODE_KIND_FIRST], ovl_plom_begin, ovl_plom_end);
    // Its levels' rules in the common hero and panel code; the tie breaker is a crate level too.
    for (int32_t level = 0; level <= 3; level++)
        hero_register_level(level, HERO_LEVEL_TEMPO | HERO_LEVEL_HEALTH_DECIDES);
    hero_register_level(32, HERO_LEVEL_HEALTH_DECIDES);
    for (uint16_t key : PlomArenaKeys)
        arena_register_mode(key, &PLOM_PREMAP, &plom_shell_info, PLOMSetUp);
    hero_register_actions(HERO_ACT_CRATE, PlomActions, (int32_t)(sizeof PlomActions / sizeof PlomActions[0]));
    CratesRegister();
    nas_register_types(PlomTypes, (int32_t)(sizeof PlomTypes / sizeof PlomTypes[0]));
}
