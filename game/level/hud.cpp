// The level's HUD drawing (there is no panel yet, so nothing to draw) and the thrown-object
// motion.
#include "game/level/hud.h"

#include "game/objects/collide.h"
#include "game/core/maths.h"
#include "game/objects/nas.h"
#include "game/core/ovlsection.h"
#include "game/shell/shell.h"

// Advances a thrown object one step per call. All of the throw's state lives in the object's
// motion record and its first engine's position, so nothing is kept here between calls. Level
// drawing is only traced.
OVL_GAME HitHooksRecord HitHooks;

void DrawLevelHud()
{
    standin_trace("DrawLevelHud");
}

// Stopping at exactly 0 matters to GravitateNas, which takes a v_speed of 0 as the top of the arc:
// from 5 with a v_decel of 2 the steps give 3, 1, then 0 rather than -1.
static int16_t clamp_speed(int32_t v, int32_t top)
{
    if (v > top)
        v = top;
    if (v < 0)
        v = 0;
    return (int16_t)v;
}

int32_t GravitateNas(NasObject *object)
{
    EngineRecord *e = object->first_engine;
    MotionRecord *m = (MotionRecord *)FindExtension(object, EXT_MOTION);
    if (!e || !m)
        return 0;
    m->h_speed = clamp_speed(m->h_speed + m->h_accel - m->h_drag, m->h_top);
    const SinCos sc = sin_cos_table[e->rs.angles.y & 0xFFF];
    e->position.x -= (m->h_speed * sc.sine) >> 12;
    e->position.z -= (m->h_speed * sc.cosine) >> 12;

    m->v_speed = clamp_speed(m->v_speed + m->v_accel - m->v_decel, m->v_top);
    e->position.y += m->rising ? -m->v_speed : m->v_speed;
    if (m->v_speed == 0) {
        // The top of the arc: from here on it falls.
        m->v_accel = m->v_decel;
        m->v_decel = 0;
        m->rising = 0;
    } else if (m->rising) {
        return 0;
    }
    if (!ApplyContourMoved(e))
        return 0;
    m->rising = 0xFF;
    m->v_decel = m->v_accel;
    m->v_accel = 0;
    m->h_speed = (int16_t)(m->h_speed / 2);
    m->v_speed = (int16_t)(m->v_speed / 2);
    return 1;
}
