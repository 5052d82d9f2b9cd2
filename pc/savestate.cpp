// Save states (none is asked for or kept yet: the keys and copies come later).
#include "pc/savestate.h"

#include "game/shell/shell.h"

// Nothing can be asked for yet, so no step saves or loads.
void savestate_step(int in_level)
{
    standin_trace(in_level ? "savestate_step 1" : "savestate_step 0");
}

// No state is kept yet.
void savestate_drop()
{
    standin_trace("savestate_drop");
}

// Nothing is kept yet, so a key asks for nothing.
void savestate_key(int which)
{
    standin_trace(which == 1 ? "savestate_key 1" : "savestate_key 2");
}
