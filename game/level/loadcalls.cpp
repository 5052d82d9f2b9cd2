// Stand-ins for the drawing, sound and extra-hero calls of the level framework, until
// their modules land.
#include "game/level/loadcalls.h"

#include "game/core/ovlsection.h"
#include "game/load/dbase.h"
#include "game/shell/shell.h"
#include "pc/savestate.h"

OVL_GAME MapSceneRecord map;

void extra_heroes_assign()
{
    standin_trace("extra_heroes_assign");
}

void extra_heroes_models()
{
    standin_trace("extra_heroes_models");
}

int32_t extra_heroes_model_is(const DbaseEntry *)
{
    return 0;
}

void extra_heroes_stop()
{
    standin_trace("extra_heroes_stop");
    savestate_drop();
}
