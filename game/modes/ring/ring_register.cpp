// The ring mode's places in the engine's tables, handed over at start-up: its arena row (kind
// 259). RegisterModes (game/modes/modes.h) calls SpinRegister.
#include "game/level/levelload.h"
#include "game/modes/ring/spin.h"

void SpinRegister() { arena_register_mode(259, &SPIN_PREMAP, &spin_shell_info, SPINSetUp); }
