// The snow glints (0x1101), the boing under a leaping tumbler (0x1108), and the helpers the
// arena hazards share.
#include <cstdint>

#include "game/core/maths.h"
#include "game/core/ovlsection.h"
#include "game/load/dbase.h"
#include "game/modes/crate/plom.h"
#include "game/modes/crate/plom_hazard_local.h"
#include "game/objects/anim.h"
#include "game/objects/nas.h"
#include "render/layer/mapscene.h"
#include "render/layer/subpool.h"

namespace {

constexpr uint16_t GLINT_FRAME = 0x2001;
constexpr int32_t GLINT_HIDDEN_FRAMES = 15, GLINT_SHOWN_FRAMES = 3; // Random's ranges
constexpr int32_t GLINT_AREA = 1920;                                 // x and z in -1920..1919
constexpr int32_t BOING_LIFT = 256;

} // namespace

DbaseEntry *hazard_scene_model()
{
    return MapScene ? MapScene->entry : nullptr;
}


// --- Snow glints ---------------------------------------------------------------------------
// Each of the ten sparkles is hidden for a while, then shown for a moment at a random place
// of the arena. A phase drawn as n lasts n + 1 frames: the frame that draws it and n more.

void InitSnowGlint(NasObject *object)
{
    EngineRecord *e = object->first_engine;
    GlintRecord *g = (GlintRecord *)AddExt(object, sizeof(GlintRecord), GLINT_EXT_TYPE);
    if (!e || !g || object->error) {
        KillNAS(object);
        return;
    }
    eng_add_subs(e, GLINTS - 1);
    int32_t i = 0;
    for (SubObject *sub = e->first_sub; sub && i < GLINTS; sub = sub->next, i++) {
        sub->model = hazard_scene_model();
        sub->frame = GLINT_FRAME;
        sub->flags &= ~SUB_VISIBLE;
        g->shown[i] = 0;
        g->countdown[i] = (int16_t)Random(GLINT_HIDDEN_FRAMES);
    }
    // Sub-objects the pool could not give stay hidden and are never stepped.
    for (; i < GLINTS; i++) {
        g->shown[i] = 0;
        g->countdown[i] = 0;
    }
}

void PlotSnowGlint(NasObject *object)
{
    EngineRecord *e = object->first_engine;
    GlintRecord *g = glint_record(object);
    if (!e || !g)
        return;
    int32_t i = 0;
    for (SubObject *sub = e->first_sub; sub && i < GLINTS; sub = sub->next, i++) {
        if (g->countdown[i] > 0) {
            g->countdown[i]--;
            continue;
        }
        if (g->shown[i]) {
            g->shown[i] = 0;
            sub->flags &= ~SUB_VISIBLE;
            g->countdown[i] = (int16_t)Random(GLINT_HIDDEN_FRAMES);
        } else {
            g->shown[i] = 1;
            sub->x = Random(2 * GLINT_AREA) - GLINT_AREA;
            sub->z = Random(2 * GLINT_AREA) - GLINT_AREA;
            sub->flags |= SUB_VISIBLE;
            g->countdown[i] = (int16_t)Random(GLINT_SHOWN_FRAMES);
        }
    }
}

// --- Boing ---------------------------------------------------------------------------------

void InitBoing(NasObject *object)
{
    EngineRecord *e = object->first_engine;
    if (!e || !e->first_sub) {
        KillNAS(object);
        return;
    }
    e->position.y -= BOING_LIFT;
    e->first_sub->model = hazard_scene_model();
    if (!ScriptCursorFirst(object, &BoingScriptInit) || object->error)
        KillNAS(object);
}

void PlotBoing(NasObject *object)
{
    RunNasAnim(object);
}
