// Stand-in for the save screen, which comes with its own module: the exit flag set by
// pause_go_save restarts the level afterwards.
#include "game/front/pause.h"
#include "game/shell/shell.h"

void pause_open_save_screen()
{
    standin_trace("SaveScreenProcess");
}
