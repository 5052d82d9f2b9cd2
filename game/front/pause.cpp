// The pause menu. Until the menus come nothing can open it, so every step runs.
#include "game/front/pause.h"

#include "game/shell/shell.h"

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
