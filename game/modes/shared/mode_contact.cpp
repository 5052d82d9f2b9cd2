// The modes' collision bodies (mode_contact.h).
#include "game/modes/shared/mode_contact.h"

#include "game/core/geometry.h"
#include "game/core/maths.h"
#include "render/engine.h"
#include "game/objects/collide.h"
#include "render/layer/xform.h"

// Both box functions place a model's collision box in the world and write the result only when the
// box exists, so a caller must test for 1 before reading it.
int32_t mode_engine_body(EngineRecord *e, uint32_t mask, ModeBody *out)
{
    const CollisionBox *box = e ? FindCollisionBox(e, mask) : nullptr;
    if (!box)
        return 0;
    *out = {(int32_t)((int64_t)e->position.x + box->cx), (int32_t)((int64_t)e->position.z + box->cz),
            (int32_t)((int64_t)e->position.y + box->top), (int32_t)((int64_t)e->position.y + box->bottom), box->radius};
    return 1;
}

int32_t mode_hero_box(HeroSlot &h, uint32_t mask, ModeBody *out)
{
    EngineRecord *e = h.model_engine;
    if (!e || !h.model_part)
        return 0;
    const CollisionBox *box = FindCollisionBox(e, mask);
    if (!box)
        return 0;
    // The matrix must be current before it is loaded below, or the box's centre would be turned by
    // an old pose.
    if (e->rs.dirty)
        rotscale_update(&e->rs);
    gfx_load_xform(h.model_part, &e->rs.matrix, &e->position);
    // Only x and z of the transformed point are used; the heights come straight from the box, so
    // the model's turn or tilt does not alter them.
    const ShortVector ref = {box->cx, box->bottom, box->cz, 0};
    LongVector world;
    view_transform(&ref, &world);
    *out = {world.x, world.z, (int32_t)((int64_t)e->position.y + box->top),
            (int32_t)((int64_t)e->position.y + box->bottom), box->radius};
    return 1;
}

int32_t mode_body_distance(const ModeBody &a, const ModeBody &b)
{
    return mode_xz_distance((int64_t)a.x - b.x, (int64_t)a.z - b.z);
}

void mode_move_along(EngineRecord *e, int32_t a, int32_t n)
{
    // A sine of 4096 stands for one: with 2048 and n = 100 the engine moves 50.
    e->position.x += (table_sin(a) * n) >> 12;
    e->position.z += (table_cos(a) * n) >> 12;
}
