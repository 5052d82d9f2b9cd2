// The level framework. Until the level module comes there are no objects,
// heroes or panel, so there is nothing to build, step, draw or end.
#include "game/level.h"

#include "game/shell.h"

void InitialiseLevel()
{
    standin_trace("InitialiseLevel");
}

void UpdateLevel()
{
    standin_trace("UpdateLevel");
}

void RenderLevel()
{
    standin_trace("RenderLevel");
}

void RenderAllNas()
{
    standin_trace("RenderAllNas");
}

void QuitLevel()
{
    standin_trace("QuitLevel");
}
