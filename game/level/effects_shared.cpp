// The object functions the modes share: explosion damage, thrown arcs, map zones, model
// boxes, distances and the percentage text.
#include "game/level/effects.h"

#include <cstdlib>

#include "game/hero/herohooks.h"
#include "game/objects/collide.h"
#include "game/level/effects_local.h"
#include "game/shell/gameinfo.h"
#include "game/level/levelfx.h"
#include "game/core/maths.h"
#include "game/objects/naslist.h"
#include "render/layer/navigate.h"
#include "game/objects/mapbody.h"

namespace {

// dx^2 + dz^2 as int_sqrt takes it. Arena distances are far below the 46340 units at which
// the 32-bit sum would wrap; beyond them the sum is held at the largest value instead of
// wrapping to a small (or negative) one, which would make a far point look near. A side past
// 46341 is past that already and is never squared (two positions' difference reaches 2^32,
// whose square not even 64 bits hold).
int32_t xz_sq32(int64_t dx, int64_t dz)
{
    constexpr int64_t SIDE = 46341;
    if (dx > SIDE || dx < -SIDE || dz > SIDE || dz < -SIDE)
        return INT32_MAX;
    const int64_t sq = dx * dx + dz * dz;
    return sq > INT32_MAX ? INT32_MAX : (int32_t)sq;
}

int32_t xz_distance(const LongVector *a, const LongVector *b)
{
    return int_sqrt(xz_sq32((int64_t)b->x - a->x, (int64_t)b->z - a->z)) >> 6;
}

// The knock-back of a hero at distance d from the blast (the hero record's and motion record's
// fields, by their places).
void knock_back(int32_t h, const LongVector *from, int32_t radius, int32_t d)
{
    HeroMotion *m = Heroes[h].motion;
    const LongVector *at = &Heroes[h].model_engine->position;
    int32_t angle;
    if (d < 128 && m)
        angle = m->facing_target;
    else
        angle = get_angle(at->x - from->x, at->z - from->z);
    const int32_t k = (radius - d) >> 3;
    if (m) {
        const uint8_t mode = m->move_mode;
        if (mode == 2 || mode == 3) {
            m->x_velocity = (table_sin(angle) * k) >> 12;
            m->z_velocity = (table_cos(angle) * k) >> 12;
            m->x_target = 0;
            m->z_target = 0;
        }
        // Kept as the console stored them: the hero's move masks its directions.
        const uint16_t push = (uint16_t)(angle ^ 0x800);
        m->push_direction = push;
        m->direction = (uint16_t)(push + 0x800);
        m->push_speed = k;
    }
    Heroes[h].hold_timer = 30;
}

} // namespace

int32_t HeroIsActive(int32_t hero)
{
    if (hero < 0 || hero >= 5)
        return 0;
    return ((hero_status(hero) >> 8) & 0xFA) == 0;
}

int32_t HeroStubFalse()
{
    return 0;
}

int64_t DistXZSq(const LongVector *a, const LongVector *b)
{
    const int64_t dx = (int64_t)a->x - b->x, dz = (int64_t)a->z - b->z;
    return dx * dx + dz * dz;
}

void HurtHeroesInRadius(NasObject *object, int32_t radius, int32_t excluded_hero, uint32_t hit_flags,
                        int32_t height_band)
{
    EngineRecord *blast = object->first_engine;
    if ((GameInfoState.ExitFlags & 0x0801) || !blast)
        return;
    const LongVector *at = &blast->position;
    const uint32_t cheats = GameInfoState.CheatFlags;
    for (int32_t h = 0; h < 4; h++) {
        EngineRecord *model = Heroes[h].model_engine;
        if (h == excluded_hero || !HeroIsActive(h) || !model)
            continue;
        if (height_band) {
            // Kept as the console had it: a hero on the ground is spared when the radius (not
            // its own height) is less than the blast's y.
            if (Heroes[h].action == HERO_ACT_JUMP) {
                if (model->position.y < at->y - height_band)
                    continue;
            } else if (radius < at->y) {
                continue;
            }
        }
        const int32_t d = xz_distance(at, &model->position);
        if (d >= radius)
            continue;
        const int no_harm = (cheats & 0x80000001u) == 0x80000001u;
        const int flashing = Heroes[h].flash_timer != 0;
        const int stunned_hard =
            Heroes[h].stun_timer != 0 && Heroes[h].stun_strength >= 0x200;
        if (!no_harm && !flashing && !stunned_hard)
            knock_back(h, at, radius, d);
        HeroTakeHit(h, 0, -1, hit_flags, 0);
    }
    if (HitHooks.blast_range)
        HitHooks.blast_range(object, radius, excluded_hero, hit_flags);

    if (std::abs((int64_t)at->y - World_floor_level) > 127)
        return;
    for (NasObject *o = HeadOfObjects; o; o = o->object_next) {
        ObjectData *d = (ObjectData *)FindExtension(o, EXT_OBJECT);
        if (!d || !(d->flags & OBJ_SWEPT) || !o->first_engine)
            continue;
        if (xz_distance(at, &o->first_engine->position) < radius) {
            d->hero = -1;
            d->flags |= OBJ_SWEPT_NOW;
        }
    }
}

int32_t ArcUpdate(const LongVector *start, const LongVector *target, ArcRecord *arc, LongVector *position)
{
    if (!arc->started) {
        const int32_t dx = target->x - start->x, dz = target->z - start->z;
        const int32_t d = int_sqrt(xz_sq32(dx, dz)) >> 6;
        // A speed of 0 can't fly either (the frame count would divide by it).
        const int32_t n = arc->horizontal_speed > 0 ? d / arc->horizontal_speed : 0;
        if (d == 0 || n == 0)
            return 1;
        arc->initial_speed = (target->y - start->y) / n - (n >> 1) * arc->gravity;
        arc->vertical_speed = arc->initial_speed;
        arc->heading = get_angle(dx, dz);
        arc->speed_x = (arc->horizontal_speed * table_sin(arc->heading)) >> 12;
        arc->speed_z = (arc->horizontal_speed * table_cos(arc->heading)) >> 12;
        arc->started = 1;
    }
    position->y += arc->vertical_speed;
    arc->vertical_speed += arc->gravity;
    position->x += arc->speed_x;
    position->z += arc->speed_z;
    if (position->y < arc->landing_height || arc->vertical_speed <= 0)
        return 0;
    position->y = arc->landing_height;
    return 1;
}

// The zone list of the map scene's body: i32 zone count, then one i32 offset per zone (from the
// word itself) of the zone: i32 edge count, then the edges, 56 bytes each, with the edge's
// point x at 0 and z at 8 and its direction at 28 (all i32). The list comes from the map's
// file, which a mod may replace: every count and offset is checked against the map's block.
namespace {

enum : uint32_t {
    ZONE_EDGE_BYTES = 56,
    EDGE_X = 0,
    EDGE_Z = 8,
    EDGE_DIRECTION = 28,
};

// The zone's first edge and edge count in *edges; null when the scene has no such zone.
const uint8_t *map_zone(int32_t zone, int32_t *edges)
{
    if (zone < 0)
        return nullptr;
    BlockSpan span;
    const uint8_t *list = map_body_list(&span, MAP_BODY_ZONES);
    if (!list || zone >= read_i32(list) || span_rows(&span, list + 4, zone + 1, 4) != zone + 1)
        return nullptr;
    const uint8_t *z = span_follow(&span, list + 4 + 4 * (uint32_t)zone, 4, 4);
    if (!z)
        return nullptr;
    const int32_t count = read_i32(z);
    if (count < 0 || span_rows(&span, z + 4, count, ZONE_EDGE_BYTES) != count)
        return nullptr;
    *edges = count;
    return z + 4;
}

} // namespace

int32_t PointInZone(const LongVector *point, int32_t zone)
{
    int32_t count = 0;
    const uint8_t *edge = map_zone(zone, &count);
    if (!edge)
        return 0;
    for (int32_t i = 0; i < count; i++, edge += ZONE_EDGE_BYTES) {
        const int32_t h = read_i32(edge + EDGE_DIRECTION);
        const int64_t across = (((int64_t)point->x - read_i32(edge + EDGE_X)) * table_cos(-h)) >> 12;
        const int64_t along = (((int64_t)point->z - read_i32(edge + EDGE_Z)) * table_cos(3072 - h)) >> 12;
        if (across < along)
            return 0;
    }
    return 1;
}

int32_t MapZoneEdge(int32_t zone, int32_t i, MapZoneEdgeRecord *edge)
{
    int32_t count = 0;
    const uint8_t *first = map_zone(zone, &count);
    if (!first)
        return -1;
    if (edge && i >= 0 && i < count) {
        const uint8_t *e = first + (size_t)i * ZONE_EDGE_BYTES;
        *edge = {read_i32(e + EDGE_X), read_i32(e + EDGE_Z), read_i32(e + EDGE_DIRECTION)};
    }
    return count;
}

CollisionBox *SubFindFlagPoint(SubObject *sub, int32_t n, uint32_t bits)
{
    PointList *list = sub ? sub_point_list(sub) : nullptr;
    if (!list || n < 0 || n >= list->boxes)
        return nullptr;
    CollisionBox *box = point_list_box(list, n);
    return (box->flags & 0xC0000000u) == bits ? box : nullptr;
}

void FormatPercent(char *buffer, int32_t value)
{
    if (value == 0) {
        buffer[1] = ' ';
        buffer[2] = 'O';
        buffer[3] = 'F';
        buffer[4] = 'F';
        return;
    }
    // Three places: values outside 0..999 (no caller passes one) show the last three digits
    // of their size rather than characters outside the digits.
    uint32_t v = (uint32_t)(value < 0 ? -(int64_t)value : value) % 1000;
    buffer[4] = '%';
    buffer[3] = (char)('0' + v % 10);
    buffer[2] = (char)('0' + v / 10 % 10);
    buffer[1] = (char)('0' + v / 100);
    if (buffer[1] == '0') {
        buffer[1] = ' ';
        if (buffer[2] == '0')
            buffer[2] = ' ';
    }
}
