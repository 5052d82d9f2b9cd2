// Screen labels. None can be started yet, so they stay reset.
#include "game/hero/labels.h"

#include "game/shell/shell.h"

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
