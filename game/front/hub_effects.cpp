// The hub's effects: the door flash, and the second warp room's walkers.
#include "game/front/hub_effects.h"

#include "game/front/hub_local.h"
#include "game/level/levelfx.h"
#include "game/load/dbase.h"
#include "game/load/engine.h"
#include "game/objects/nas.h"
#include "game/shell/shell.h"
#include "render/subobject.h"

void HubSpawnFlash(const LongVector *position, int32_t effect)
{
    if (NasObject *o = SpawnModelFx(effect, position, &HeroModelBank[213]))
        if (o->first_engine)
            o->first_engine->flags |= SUB_BILLBOARD;
    hub_play(920);
}

void HubSpawnEffects()
{
    standin_trace("HubSpawnEffects");
}
