// The flight's smoke puffs (0x1C09): a short script of the level's model set played once where a
// homing missile flies or a hero is struck, and then ended by the script.
#include "game/load/dbase.h"
#include "game/modes/finalboss/k7z.h"
#include "game/objects/anim.h"
#include "game/objects/naslist.h"

#include "game/modes/finalboss/finalboss_premap.inc"

namespace {

// Four growing grey puffs, two frames each, then the object ends.
const uint16_t SmokeSteps[6] = {0x0001, K7ZSmokeFrames[0], K7ZSmokeFrames[1], K7ZSmokeFrames[2], K7ZSmokeFrames[3],
                                ACMD_KILL};
const AnimLabel SmokeAnimList[3] = {{SmokeSteps}, {nullptr}, {.index = 0}};

} // namespace

const ScriptInit QXVSmokeScriptInit = {SmokeSteps, SmokeAnimList, ANIM_SET1};

void InitNitroSmokeBoost(NasObject *o)
{
    EngineRecord *e = o->first_engine;
    AnimCursor *c = e && e->first_sub ? ScriptCursorFirst(o, &QXVSmokeScriptInit) : nullptr;
    if (!c || o->error) {
        KillNAS(o);
        return;
    }
    c->spare_word = 4; // the cursor's option word on this level
    e->first_sub->model = &HeroModelBank[K7ZModelSet];
    e->first_sub->frame = K7ZSmokeFrames[0];
}

void PlotNitroSmokeBoost(NasObject *o) { RunNasAnim(o); }

NasObject *qxv_smoke_at(int32_t x, int32_t y, int32_t z)
{
    return CreateNAS(x, y, z, QXV_SMOKE_TYPE, NAS_CREATE_DEFAULT);
}
