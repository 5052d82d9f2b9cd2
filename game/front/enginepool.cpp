// The menus' engine slots (they come with the menus: nothing to reset yet).
#include "game/front/enginepool.h"

#include "game/shell/shell.h"

void ResetEnginePool()
{
    standin_trace("ResetEnginePool");
}
