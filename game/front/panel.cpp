// The in-level panel. Its round sequence comes with the menus.
#include "game/front/panel.h"

#include "game/shell/shell.h"

void StartWinSequence()
{
    standin_trace("StartWinSequence");
}
