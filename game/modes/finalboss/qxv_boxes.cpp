// The course pieces' box tests: a point against a spinner's collision box (in the piece's own
// frame, turned with its z rotation), and the lasers that fly into a piece's box.
//
// The box is the first box of the piece's point list whose two top flag bits are 0, its six
// words read as x0, y1 (the bottom), z0, x1, y0 (the top), z1 in the piece's frame.
#include <cstdio>
#include <cstdlib>

#include "game/core/maths.h"
#include "game/level/levelfx.h"
#include "game/load/dbase.h"
#include "render/layer/navigate.h"
#include "game/modes/finalboss/k7z.h"
#include "game/objects/naslist.h"
#include "render/layer/subobject.h"
#include "sound/sound.h"

#include "game/modes/finalboss/finalboss_premap.inc"

namespace {

constexpr int32_t NEAR = 384, NEAR_WIDE = 512;
const int16_t LaserSfx[6] = {700, 701, 702, 703, 704, 705};

int32_t sqrt_clamped(int64_t n) { return int_sqrt(n > 0x7fffffff ? 0x7fffffff : (int32_t)n); }

} // namespace

bool qxv_piece_box(const SubObject *s, QXVBox *out)
{
    PointList *list = s ? sub_point_list(s) : nullptr;
    for (int32_t i = 0; list && i < list->boxes; i++) {
        const CollisionBox *b = point_list_box(list, i);
        if (b->flags & 0xC0000000u)
            continue;
        *out = {b->cx, b->bottom, b->cz, b->radius, b->top, b->spare};
        return true;
    }
    std::printf("No Coll box on subengine in XZBoxToSphere\n");
    return false;
}

int32_t QXVBoxToSphere(SubObject *s, const LongVector *point, int32_t mode, LongVector *out)
{
    QXVBox b;
    if (!point || !qxv_piece_box(s, &b))
        return -1;
    // Into the box's frame: the offset turned by minus the piece's z rotation.
    const int64_t c = table_cos(s->rs.angles.z), sn = table_sin(s->rs.angles.z);
    const int64_t dx = (int64_t)point->x - s->x, dy = (int64_t)point->y - s->y, dz = (int64_t)point->z - s->z;
    const int64_t x = (dx * c + dy * sn) >> 12, y = (dy * c - dx * sn) >> 12, z = dz;
    if (y > b.y1 || z < b.z0 || z > b.z1)
        return -1;
    const bool right = x > b.x1, left = x < b.x0, over = y < b.y0;
    if (!right && !left && !over)
        return 1;
    if ((int32_t)right + (int32_t)left + (int32_t)over != 1)
        return -1;
    const int64_t gap = right ? x - b.x1 : left ? b.x0 - x : b.y0 - y;
    if (gap >= (mode == 2 ? NEAR_WIDE : NEAR))
        return -1;
    // The distance from the box's centre, taken 128 higher.
    const int64_t cx = x - ((int64_t)b.x0 + b.x1) / 2, cy = y - (((int64_t)b.y0 + b.y1) / 2 - 128),
                  cz = z - ((int64_t)b.z0 + b.z1) / 2;
    const int32_t d = sqrt_clamped(cx * cx + cy * cy + cz * cz) >> 6;
    if (mode == 0 && out) {
        // Out along the face's normal, turned back by the piece's rotation.
        const int64_t push = std::llabs(NEAR - gap) + 8;
        const int64_t nx = right ? c : left ? -c : sn, ny = right ? sn : left ? -sn : -c;
        out->x = (int32_t)(point->x + ((nx * push) >> 12));
        out->y = (int32_t)(point->y + ((ny * push) >> 12));
        out->z = point->z;
    }
    return d;
}

bool qxv_laser_in_box(const QXVBox &b, int64_t dx, int64_t dy, int64_t dz)
{
    // The laser moves 1024 a frame: one that will cross the box's front in this step counts,
    // one that has passed its back doesn't.
    return b.x0 < dx && dx < b.x1 && b.y0 < dy && dy < b.y1 && b.z0 < dz + 1024 && dz < b.z1;
}

int32_t QXVLaserHitBox(SubObject *s)
{
    if (!QXVLasers)
        return 0;
    QXVBox b;
    if (!qxv_piece_box(s, &b))
        return 0;
    int32_t guard = 0;
    for (NasObject *o = QXVLasers; o && guard < 1000; o = o->group_next, guard++) {
        const EngineRecord *e = o->first_engine;
        if (!e || !qxv_laser_in_box(b, (int64_t)e->position.x - s->x, (int64_t)e->position.y - s->y,
                                    (int64_t)e->position.z - s->z))
            continue;
        const LongVector at = e->position;
        SpawnModelFx(QXV_FX_LASER, &at, &HeroModelBank[K7ZModelSet]);
        PlaySfx(LaserSfx[Random(6)], nullptr, nullptr, 4096, 7680, 0);
        KillNAS(o);
        return 1;
    }
    return 0;
}
