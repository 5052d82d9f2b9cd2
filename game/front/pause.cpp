// The pause menu. Until the menus come nothing can open it, so every step runs.
#include "game/front/pause.h"

#include "game/core/ovlsection.h"
#include "game/shell/shell.h"

// The list always ends within the record: its last row is never written.
OVL_GAME PadScreenRecord PausePadScreen = {{{-1, 0}, {-1, 0}, {-1, 0}, {-1, 0}, {-1, 0}, {-1, 0}}, {0, 0}};
OVL_GAME int32_t PausePad;
OVL_GAME int32_t PauseFlashItem = -1;
const void *const PauseMenuSetsByLang[5] = {};

int32_t UpdatePause()
{
    standin_trace("UpdatePause");
    return 1;
}

void RenderPause()
{
    standin_trace("RenderPause");
}

void UpdatePauseSlide(int32_t)
{
    standin_trace("UpdatePauseSlide");
}
