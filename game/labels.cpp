// Screen labels. None can be started yet, so they stay reset.
#include "game/labels.h"

#include "game/shell.h"

void ResetScreenLabels()
{
    standin_trace("ResetScreenLabels");
}

void UpdateScreenLabels()
{
    standin_trace("UpdateScreenLabels");
}

void RenderScreenLabels()
{
    standin_trace("RenderScreenLabels");
}
