// Stand-ins for the pause menu's calls that the panel makes, until the pause menu lands
// (game/front/pause_calls.h). RequestQuit is the menu's own one-line body.
#include "game/front/pause_calls.h"

#include "game/core/ovlsection.h"
#include "game/shell/gameinfo.h"
#include "game/shell/shell.h"

OVL_GAME const PlaceRecord *const *PauseRecSet;
OVL_GAME const PlaceRecord *PauseRec;
OVL_GAME int32_t PauseRecIndex;

void RequestQuit()
{
    standin_trace("RequestQuit");
    GameInfoState.PauseBits |= 0x10;
    GameInfoState.ExitFlags |= 0x8002;
}

// Stand-in: the pause screens come with the pause menu.
void DrawPauseMenu()
{
    standin_trace("DrawPauseMenu");
}

// Stand-in: the levels' page lists are built with the pause menu; until then no level has any.
const PlaceRecord *const *pause_page_list(int32_t, int32_t)
{
    return nullptr;
}
