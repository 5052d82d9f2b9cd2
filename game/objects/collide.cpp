// Collision cylinders, pushing solids and floor contours.
//
// Positions, offsets and floor results are whole world units in 32 bits, as
// the console had them. Differences are taken in wrapping 32-bit arithmetic;
// squared distances are taken in 64 bits: the console's 32-bit squares wrapped
// for objects more than 46340 units apart, which could make a far solid look
// touching. Within an arena nothing is that far apart, so nothing else changes.
#include "game/objects/collide.h"

#include "game/objects/levelspecs.h"
#include "game/core/maths.h"
#include "game/objects/nas.h"
#include "game/objects/naslist.h"
#include "render/layer/navigate.h"
#include "game/core/ovlsection.h"
#include "render/layer/subobject.h"

OVL_GAME int32_t World_floor_level;
OVL_GAME int32_t ContourHeight;
OVL_GAME NasObject *ContourPlatform;

static int64_t abs64(int32_t v) { return v < 0 ? -(int64_t)v : (int64_t)v; }

void SetEngineColBox(EngineRecord *engine, int16_t x, int16_t bottom, int16_t z, int16_t radius, int16_t top,
                     uint32_t flags)
{
    CollisionBox *b = &engine->box;
    b->cx = x;
    b->bottom = bottom;
    b->cz = z;
    b->radius = radius;
    b->top = top;
    b->spare = 0;
    b->flags = flags;
}

// The first box of the engine's model (its first sub-object's point list)
// whose flags share a bit with mask, or null.
static CollisionBox *model_box(EngineRecord *engine, uint32_t mask)
{
    if (!engine->first_sub)
        return nullptr;
    // A list returned here lies whole in its block, boxes included.
    PointList *list = sub_point_list(engine->first_sub);
    if (!list)
        return nullptr;
    for (int32_t i = 0; i < list->boxes; i++) {
        CollisionBox *b = point_list_box(list, i);
        if (b->flags & mask)
            return b;
    }
    return nullptr;
}

void FetchDefaultColBox(EngineRecord *engine, uint32_t mask)
{
    engine->box.flags = 0;
    const CollisionBox *b = model_box(engine, mask);
    if (b)
        engine->box = *b;
}

CollisionBox *FindCollisionBox(EngineRecord *engine, uint32_t mask)
{
    if (engine->box.flags & mask)
        return &engine->box;
    return model_box(engine, mask);
}

int32_t CheckSolidCollision(NasObject *object)
{
    EngineRecord *mover = object->first_engine;
    if (!mover)
        return 0;
    const CollisionBox *mb = FindCollisionBox(mover, COLBOX_SOLID);
    if (!mb)
        return 0;
    int32_t moved = 0;
    for (NasObject *o = HeadOfSolids; o; o = o->solid_next) {
        EngineRecord *other = o->first_engine;
        if (!(o->flags & NAS_PUSHING) || !other || other == mover)
            continue;
        const CollisionBox *ob = FindCollisionBox(other, COLBOX_SOLID);
        if (!ob)
            continue;
        // The heights must overlap strictly.
        int32_t mtop = wrap_add(mover->position.y, mb->top), mbottom = wrap_add(mover->position.y, mb->bottom);
        int32_t otop = wrap_add(other->position.y, ob->top), obottom = wrap_add(other->position.y, ob->bottom);
        if (mtop >= obottom || otop >= mbottom)
            continue;
        // Kept as the console had it: only the solid's radius counts, and
        // the boxes' centre offsets are not read.
        int32_t dx = wrap_sub(other->position.x, mover->position.x);
        int32_t dz = wrap_sub(other->position.z, mover->position.z);
        int64_t d2 = (int64_t)dx * dx + (int64_t)dz * dz;
        int32_t r = ob->radius;
        if (d2 >= (int64_t)r * r)
            continue;
        // Here |dx| and |dz| are below 32768, so d2 fits int_sqrt and get_angle.
        int32_t angle = get_angle(dx, dz) & 0xfff;
        int32_t push = r - (int_sqrt((int32_t)d2) >> 6);
        const SinCos sc = sin_cos_table[angle];
        mover->position.x = wrap_sub(mover->position.x, (sc.sine * push) >> 12);
        mover->position.z = wrap_sub(mover->position.z, (sc.cosine * push) >> 12);
        moved = 1;
    }
    return moved;
}

int32_t AddPlatformContour(EngineRecord *engine, int32_t height)
{
    ContourPlatform = nullptr;
    for (NasObject *o = HeadOfSolids; o; o = o->solid_next) {
        EngineRecord *p = o->first_engine;
        if (!(o->flags & NAS_PLATFORM) || !p || p == engine)
            continue;
        const CollisionBox *b = FindCollisionBox(p, COLBOX_PLATFORM_TOP);
        if (!b)
            continue;
        int64_t dx = wrap_sub(p->position.x, engine->position.x);
        int64_t dz = wrap_sub(p->position.z, engine->position.z);
        int64_t reach = (int64_t)b->radius + 64;
        if (dx * dx + dz * dz >= reach * reach)
            continue;
        int32_t candidate = wrap_sub(engine->position.y, wrap_add(p->position.y, b->top));
        if (abs64(candidate) < abs64(height)) {
            height = candidate;
            ContourPlatform = o;
        }
    }
    return height;
}

int32_t ApplyContour(EngineRecord *engine)
{
    if (LevelSpecs.GetContour)
        return LevelSpecs.GetContour(engine);
    return AddPlatformContour(engine, wrap_sub(engine->position.y, World_floor_level));
}

int32_t ApplyContourMoved(EngineRecord *engine)
{
    int32_t h = ApplyContour(engine);
    ContourHeight = h;
    if (h < 0 || h == CONTOUR_NONE)
        return 0;
    engine->position.y = wrap_sub(engine->position.y, h);
    return 1;
}

int32_t FollowContour(EngineRecord *engine)
{
    int32_t h = ApplyContour(engine);
    // No floor, a step up too high or a drop: the caller falls or stops.
    if (h == CONTOUR_NONE || abs64(h) > 31)
        return 1;
    engine->position.y = wrap_sub(engine->position.y, h);
    return 0;
}

int32_t FollowUnderContour(EngineRecord *engine)
{
    int32_t h = ApplyContour(engine);
    int64_t reach = abs64(wrap_sub(engine->position.x, engine->drawn.x));
    if (reach < 16)
        reach = 4;
    if (h >= 0 || -(int64_t)h > reach)
        return 0;
    engine->position.y = wrap_sub(engine->position.y, h);
    return 1;
}
