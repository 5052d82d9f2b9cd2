// The keg mode's places in the engine's tables, handed over at start-up: its arena row (kind
// 269), its hero actions (rows 113..123) and its object types (group 0x1D). RegisterModes
// (game/modes/modes.h) calls ChaseRegister.
#include "game/core/ovlsection.h"
#include "game/hero/herohooks.h"
#include "game/hero/herolevels.h"
#include "game/level/levelload.h"
#include "game/modes/keg/chase.h"
#include "game/objects/nas.h"

namespace {

const HeroAction ChaseActions[] = {
    {SetChaseHeroIdle, ChaseHeroIdle},     {SetChaseHeroRun, ChaseHeroRun},   {SetChaseHeroHit, ChaseHeroHit},
    {SetChaseHeroLose, ChaseHeroLose},     {SetChaseHeroWinner, ChaseHeroWinner}, {SetChaseHeroDie, ChaseHeroDie},
    {SetChaseHeroDead, ChaseHeroDead},     {SetChaseHeroJump, ChaseHeroJump}, {SetChaseHeroDrop, ChaseHeroDrop},
    {SetChaseHeroFall, ChaseHeroFall},     {SetChaseHeroLand, ChaseHeroLand},
};
static_assert(sizeof ChaseActions / sizeof ChaseActions[0] == HERO_ACTION_ROWS - HERO_ACT_KEG,
              "the keg mode's block of actions");

const AstEntry ChaseTypes[] = {
    {CHASE_BARREL_TYPE, InitBarrelCH, PlotBarrelCH},
    {CHASE_COAL_TYPE, InitCoal, PlotCoal},
    {CHASE_PU_GENERATOR_TYPE, InitPUGenerator_CH, PlotPUGenerator_CH},
    {CHASE_PICKUP_TYPE, InitPickupCH, PlotPickupCH},
    {CHASE_FLAME_TYPE, InitCoalFlame, PlotCoalFlame},
    {CHASE_BARREL_GENERATOR_TYPE, InitBarrelGenerator, PlotBarrelGenerator},
    {CHASE_FIRE_TYPE, InitCircleFire, PlotCircleFire},
    {CHASE_EGG_TYPE, InitEgg, PlotEgg},
    {CHASE_FLAME_SFX_TYPE, InitCoalFlameSFX, PlotCoalFlameSFX},
};

} // namespace

// The overlay section of the keg mode's globals; naming its placeholder makes the linker take the
// object that keeps it filled.
OVL_MARKERS(chase, ovl_chase);
__attribute__((used)) static const void *const SectionStart = &ChasePlaceholder;

void ChaseRegister()
{
    ovl_register_mode(ModeOverlayFiles[269 - MODE_KIND_FIRST], ovl_chase_begin, ovl_chase_end);
    hero_register_level(30, HERO_LEVEL_TEMPO | HERO_LEVEL_HEALTH_DECIDES); // its level's rules in the common hero code
    arena_register_mode(269, &CHASE_PREMAP, &chase_shell_info, CHASESetUp);
    hero_register_actions(HERO_ACT_KEG, ChaseActions, (int32_t)(sizeof ChaseActions / sizeof ChaseActions[0]));
    nas_register_types(ChaseTypes, (int32_t)(sizeof ChaseTypes / sizeof ChaseTypes[0]));
}
