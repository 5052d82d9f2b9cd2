// The ring mode's places in the engine's tables, handed over at start-up: its arena row (kind
// 259) and its object types (group 0x18). RegisterModes (game/modes/modes.h) calls
// SpinRegister.
#include "game/level/levelload.h"
#include "game/modes/ring/spin.h"
#include "game/objects/nas.h"

namespace {

const AstEntry SpinTypes[] = {
    {SPIN_HAZARD_TYPE, NullProc, PlotHazardType},
    {SPIN_BALLOON_TYPE, NullProc, PlotBalloon},
};

} // namespace

void SpinRegister()
{
    arena_register_mode(259, &SPIN_PREMAP, &spin_shell_info, SPINSetUp);
    nas_register_types(SpinTypes, (int32_t)(sizeof SpinTypes / sizeof SpinTypes[0]));
}
