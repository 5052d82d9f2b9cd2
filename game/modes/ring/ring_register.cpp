// The ring mode's places in the engine's tables, handed over at start-up: its arena row (kind
// 259), its hero actions (rows 51..56) and its object types (group 0x18). RegisterModes (game/modes/modes.h) calls
// SpinRegister.
#include "game/core/ovlsection.h"
#include "game/hero/herohooks.h"
#include "game/level/levelload.h"
#include "game/modes/ring/spin.h"
#include "game/objects/nas.h"

namespace {

const HeroAction SpinActions[] = {
    {SetSpinHeroHit, SpinHeroHit},       {SetSpinHeroFlip, SpinHeroFlip},   {SetSpinHeroFall, SpinHeroFall},
    {SetSpinHeroWinner, SpinHeroWinner}, {SetSpinHeroLose, SpinHeroLose}, {SetSpinHeroDead, SpinHeroDead},
};
static_assert(sizeof SpinActions / sizeof SpinActions[0] == HERO_ACT_POGO - HERO_ACT_RING,
              "the ring mode's block of actions");

const AstEntry SpinTypes[] = {
    {SPIN_HAZARD_TYPE, NullProc, PlotHazardType},
    {SPIN_BALLOON_TYPE, NullProc, PlotBalloon},
};

} // namespace

// The overlay section of the ring mode's globals; naming its placeholder makes the linker take the
// object that keeps it filled.
OVL_MARKERS(spin, ovl_spin);
__attribute__((used)) static const void *const SectionStart = &SpinPlaceholder;

void SpinRegister()
{
    ovl_register_mode(ModeOverlayFiles[259 - MODE_KIND_FIRST], ovl_spin_begin, ovl_spin_end);
    arena_register_mode(259, &SPIN_PREMAP, &spin_shell_info, SPINSetUp);
    hero_register_actions(HERO_ACT_RING, SpinActions, (int32_t)(sizeof SpinActions / sizeof SpinActions[0]));
    nas_register_types(SpinTypes, (int32_t)(sizeof SpinTypes / sizeof SpinTypes[0]));
}
