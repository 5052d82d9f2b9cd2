// The box-to-sphere test of the sniper missiles: a sphere (a drawable's model's sphere point,
// 256 without one) against collision box n of another drawable's model, in the box's own
// frame; box 0 also pushes the sphere out of it in x and z. And the missile's blast effect.
#include <cstdio>

#include "game/core/geometry.h"
#include "game/level/levelfx.h"
#include "game/load/dbase.h"
#include "render/layer/navigate.h"
#include "game/modes/icepush/polar_sniper.h"
#include "game/level/effects.h"
#include "game/objects/nas.h"
#include "render/layer/subobject.h"
#include "game/modes/shared/mode_geometry.h"

namespace {

// PolarXZBoxToSphere carries the sphere's centre into the box's frame, sorts it into a region
// around the box by bit flags, and measures the gap to the face or edge of that region. Contact is
// a gap smaller than the sphere's radius. For box 0 the push is worked out in the box's frame and
// turned back to the world, so the call changes the sphere's position. Sums run in 64 bits and are
// cut to 32 only when that position is written.
constexpr uint32_t KIND_BITS = 0xC0000000u, BOX_KIND = 0, SPHERE_KIND = 0x80000000u;
constexpr int32_t DEFAULT_RADIUS = 256, ONE = 4096;

int64_t abs64(int64_t v) { return v < 0 ? -v : v; }

// The first sphere in the list decides, and only its radius is used: the test takes the drawable's
// own position as the centre. The kind sits in the top two flag bits.
int32_t sphere_radius(EngineRecord *sphere)
{
    PointList *list = sphere->first_sub ? sub_point_list(sphere->first_sub) : nullptr;
    if (list)
        for (int32_t i = 0; i < list->boxes; i++) {
            const CollisionBox *b = point_list_box(list, i);
            if ((b->flags & KIND_BITS) == SPHERE_KIND)
                return b->radius;
        }
    return DEFAULT_RADIUS;
}

// m * v / 4096 in 64 bits.
void turn(const Matrix &m, const int64_t v[3], int64_t out[3])
{
    for (int32_t r = 0; r < 3; r++)
        out[r] = (m.m[r][0] * v[0] + m.m[r][1] * v[1] + m.m[r][2] * v[2]) / ONE;
}

// 4096 stands for 1, so at 6192 an edge of 1000 becomes 1511. The six values run x, y, z, x, y, z,
// which is why i % 3 picks the axis.
void scale_box(int64_t b[6], const RotScale &rs)
{
    if (!rs.scale_on)
        return;
    const int64_t s[3] = {rs.scale.x, rs.scale.y, rs.scale.z};
    for (int32_t i = 0; i < 6; i++)
        b[i] = b[i] * s[i % 3] / ONE;
}

int32_t sat(int64_t v) { return v > INT32_MAX ? INT32_MAX : v < INT32_MIN ? INT32_MIN : (int32_t)v; }

} // namespace

int32_t PolarXZBoxToSphere(EngineRecord *box, EngineRecord *sphere, int32_t n)
{
    const CollisionBox *cb = box && sphere ? SubFindFlagPoint(box->first_sub, n, BOX_KIND) : nullptr;
    if (!cb) {
        std::printf("No Coll box on subengine in PolarXZBoxToSphere\n");
        return 0;
    }
    // x min, bottom y, z min, x max, top y (above, so the lesser), z max.
    int64_t b[6] = {cb->cx, cb->bottom, cb->cz, cb->radius, cb->top, cb->spare};
    const int64_t radius = sphere_radius(sphere);
    // The engine's and the sub-object's scales both apply, one after the other.
    scale_box(b, box->rs);
    scale_box(b, box->first_sub->rs);
    const int64_t xmin = b[0], bottom = b[1], zmin = b[2], xmax = b[3], top = b[4], zmax = b[5];

    const ShortVector &a = box->rs.angles;
    // Negated angles applied in the opposite order (zyx against xyz) undo the box's rotation, so
    // the box can be tested along its own axes.
    const ShortVector back = {(int16_t)-a.x, (int16_t)-a.y, (int16_t)-a.z, 0};
    Matrix inverse{};
    matrix_rotation_zyx(&back, &inverse);
    const int64_t d[3] = {(int64_t)sphere->position.x - box->position.x, (int64_t)sphere->position.y - box->position.y,
                          (int64_t)sphere->position.z - box->position.z};
    int64_t l[3];
    turn(inverse, d, l);
    const int64_t lx = l[0], ly = l[1], lz = l[2];

    int32_t region = 0;
    // On the boss level a centre above or below the box ends the test. Elsewhere one above the top
    // is marked with 16, and one below the bottom is judged by x and z alone.
    if (polar_level() == POLAR_LEVEL_BOSS) {
        if (ly < top || ly > bottom)
            return 0;
    } else if (ly < top) {
        region = 16;
    }
    // One bit a side, two at a corner: beyond x max (1) and before z min (4) gives 5, measured to
    // that corner's edge.
    region |= (lx > xmax ? 1 : 0) | (lx < xmin ? 2 : 0) | (lz < zmin ? 4 : 0) | (lz > zmax ? 8 : 0);
    int64_t gap;
    int64_t dir[3] = {0, 0, 0};
    switch (region) {
    case 1: gap = abs64(lx - xmax); dir[0] = ONE; break;
    case 2: gap = abs64(lx - xmin); dir[0] = -ONE; break;
    case 4: gap = abs64(lz - zmin); dir[2] = -ONE; break;
    case 8: gap = abs64(lz - zmax); dir[2] = ONE; break;
    case 5: gap = mode_root64((lz - zmin) * (lz - zmin) + (lx - xmax) * (lx - xmax)); dir[0] = ONE; dir[2] = -ONE; break;
    case 6: gap = mode_root64((lx - xmin) * (lx - xmin) + (lz - zmin) * (lz - zmin)); dir[0] = -ONE; dir[2] = -ONE; break;
    case 9: gap = mode_root64((lx - xmax) * (lx - xmax) + (lz - zmax) * (lz - zmax)); dir[0] = ONE; dir[2] = ONE; break;
    case 10: gap = mode_root64((lx - xmin) * (lx - xmin) + (lz - zmax) * (lz - zmax)); dir[0] = -ONE; dir[2] = ONE; break;
    case 16: case 20: case 21: case 22: case 24: case 25: case 26:
        gap = abs64(ly - top);
        dir[1] = -ONE;
        break;
    default:
        return 0; // over the box (region 0) or a mix that has no face
    }
    // Touching exactly, with gap equal to radius, is no contact.
    if (gap >= radius)
        return 0;
    // For radius 256, a gap of 200 and an unturned box, a sphere beyond x max moves 56 in x. At a
    // corner both axes get the full 56. The turned y part is dropped, so height is kept.
    if (n == 0) {
        Matrix forward{};
        matrix_rotation_xyz(&a, &forward);
        int64_t w[3];
        turn(forward, dir, w);
        const int64_t push = radius - gap;
        sphere->position.x = sat(sphere->position.x + push * w[0] / ONE);
        sphere->position.z = sat(sphere->position.z + push * w[2] / ONE);
    }
    return 1;
}

// Does nothing without an object or engine. It reads the object's position, so it has to run
// before the object is killed.
void PolarMissileBlast(NasObject *object, int32_t effect)
{
    if (object && object->first_engine)
        SpawnModelFx(effect, &object->first_engine->position, &HeroModelBank[POLAR_BOSS_SET_ENTRY]);
}
