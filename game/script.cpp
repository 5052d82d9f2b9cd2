// Timed scripts. No script can be started yet (the players come with the
// script module), so the active list is always empty.
#include "game/script.h"

#include "game/shell.h"

void scripts_update()
{
    standin_trace("scripts_update");
}

void scripts_render()
{
    standin_trace("scripts_render");
}

void scripts_kill_all()
{
    standin_trace("scripts_kill_all");
}
