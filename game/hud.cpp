// The level's HUD drawing. There is no panel yet, so nothing to draw.
#include "game/hud.h"

#include "game/shell.h"

void DrawLevelHud()
{
    standin_trace("DrawLevelHud");
}
