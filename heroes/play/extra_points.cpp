// Extra heroes in play: how far a made frame is lowered when drawn, and the attachment points
// and boxes the game is given for the hero's current frame. The points are the base hero's own
// (the rules keep its boxes and carry places), the head ones moved to the made model's head and
// the rest scaled by the two models' heights; the made model's own points are added after them.
#include <cstring>

#include "game/core/geometry.h"
#include "render/layer/navigate.h"
#include "heroes/play/extra_hero.h"
#include "heroes/play/extra_play.h"
#include "heroes/play/extra_which.h"
#include "heroes/make/pack_made.h"
#include "heroes/follow/pack_parts.h"
#include "render/layer/subobject.h"

namespace {

constexpr int32_t SHAPE_POINTS = 8192;
constexpr uint16_t HEAD_TAGS = 0x31;   // points that a made model's head replaces
constexpr uint16_t AT_HEAD = 0x80;     // points placed at the head
constexpr int32_t LIST_ROOM = 512;     // the record's list: 4 header bytes and 508 more

float ShapePoints[SHAPE_POINTS * 3];

int32_t keep_of(int32_t player, const ExtraVariant *v)
{
    const HeroDef *d = HeroDefs[PlayerExtra[player]];
    return d ? d->kinds[v->kind].keep_lift : 4096;
}

// How far below its own frame the drawing lowers a made frame: the share of the frame's height
// above the floor that the kind does not keep.
int32_t drop_of(int32_t keep, int32_t lift)
{
    return keep >= 4096 ? 0 : (int32_t)((int64_t)(4096 - keep) * lift >> 12);
}

} // namespace

int shape_of(const uint8_t *file, int32_t length, int32_t anim, int32_t frame, ExtraShape *out)
{
    const int32_t n = file_frame(file, length, anim, frame, ShapePoints, SHAPE_POINTS);
    if (n <= 0)
        return 0;
    const int32_t count = n < SHAPE_POINTS ? n : SHAPE_POINTS;
    float top = ShapePoints[1], bottom = ShapePoints[1];
    for (int32_t i = 1; i < count; i++) {
        const float y = ShapePoints[3 * i + 1];
        top = y < top ? y : top;
        bottom = y > bottom ? y : bottom;
    }
    const float band = top + (bottom - top) / 6;
    double sx = 0, sz = 0;
    int32_t in = 0;
    for (int32_t i = 0; i < count; i++)
        if (ShapePoints[3 * i + 1] <= band) {
            sx += ShapePoints[3 * i];
            sz += ShapePoints[3 * i + 2];
            in++;
        }
    out->lift = bottom < 0 ? (int32_t)-bottom : 0;
    out->top = (int32_t)top;
    out->head_x = in ? (int32_t)(sx / in) : 0;
    out->head_z = in ? (int32_t)(sz / in) : 0;
    return 1;
}

void extra_hero_shape(const SubObject *sub, uint32_t frame, const uint8_t *part, ShortVector *verts)
{
    ExtraVariant *v;
    ExtraPlay *p = playing(sub, &v);
    if (!p || !part || !verts)
        return;
    const int32_t keep = keep_of((int32_t)(p - Play), v);
    const uint32_t type = frame & 0x7000;
    ExtraShape s;
    if (keep >= 4096 || (type != 0x4000 && type != 0x1000) ||
        !shape_of(v->made_file, v->made_length, (int32_t)((frame >> 7) & 0x1F), (int32_t)(frame & 0x7F), &s))
        return;
    const int32_t drop = drop_of(keep, s.lift);
    if (drop == 0)
        return;
    // The part's strips, as the drawing checked them: {triangles, flags} words up to 0xFFFF.
    int32_t n = 0;
    const uint8_t *strips = part + 20 + (int32_t)hm_rd32(part + 20);
    for (int32_t i = 0; i < SHAPE_POINTS; i++) {
        const uint32_t w = hm_rd16(strips + 2 * i);
        if (w == 0xFFFF)
            break;
        n += (int32_t)(w >> 8) + 2;
    }
    n = n < SHAPE_POINTS ? n : SHAPE_POINTS;
    for (int32_t i = 0; i < n; i++)
        verts[i].y = (int16_t)(verts[i].y + drop);
}

int extra_hero_points(const SubObject *sub, PointList **out)
{
    ExtraVariant *v;
    ExtraPlay *p = playing(sub, &v);
    const uint32_t type = sub ? sub->frame & 0x7000 : 0;
    if (!p || (type != 0x2000 && type != 0x4000))
        return 0;
    *out = nullptr;
    const uint8_t *list = xf_point_list(v->game_file, v->game_length, sub->frame);
    const int32_t points = list ? (int16_t)hm_rd16(list) : 0, boxes = list ? (int16_t)hm_rd16(list + 2) : 0;
    if (points < 0 || boxes < 0 || boxes * 16 + points * 8 + 76 > LIST_ROOM)
        return 1;

    const int32_t keep = keep_of((int32_t)(p - Play), v);
    const uint32_t f = extra_hero_frame(sub, sub->frame);
    ExtraShape s;
    const bool head = (f & 0x7000) == 0x4000 &&
                      shape_of(v->made_file, v->made_length, (int32_t)((f >> 7) & 0x1F), (int32_t)(f & 0x7F), &s);
    const int32_t head_y = head ? s.top + drop_of(keep, s.lift) : 0;

    ModelPoint *to = (ModelPoint *)p->points;
    int32_t n = 0;
    uint16_t tags = 0;
    bool dropped = false;
    for (int32_t i = 0; i < points; i++) {
        const uint8_t *at = list + 4 + 8 * i;
        ModelPoint q = {(int16_t)hm_rd16(at), (int16_t)hm_rd16(at + 2), (int16_t)hm_rd16(at + 4), (uint16_t)hm_rd16(at + 6)};
        if (head && (q.mask & HEAD_TAGS)) {
            dropped = true;
            continue;
        }
        if (head && (q.mask & AT_HEAD)) {
            q.x = (int16_t)s.head_x, q.y = (int16_t)head_y, q.z = (int16_t)s.head_z;
        } else {
            q.x = (int16_t)((int64_t)q.x * v->height_ratio / 4096);
            q.y = (int16_t)((int64_t)q.y * v->height_ratio / 4096);
            q.z = (int16_t)((int64_t)q.z * v->height_ratio / 4096);
        }
        to[n++] = q;
        tags |= q.mask;
    }
    if (dropped) {
        to[n++] = {(int16_t)s.head_x, (int16_t)head_y, (int16_t)s.head_z, 1};
        tags |= 1;
    }
    if ((f & 0x7000) == 0x4000) {
        MadePoint own[MADE_ROOM_POINTS];
        const int32_t m = hm_file_points(v->made_file, v->made_length, (int32_t)((f >> 7) & 0x1F), (int32_t)(f & 0x7F),
                                         own, MADE_ROOM_POINTS);
        for (int32_t i = 0; i < m; i++)
            if (own[i].tag != 0 && !(own[i].tag & tags)) {
                to[n++] = {own[i].x, own[i].y, own[i].z, own[i].tag};
                tags |= own[i].tag;
            }
    }
    if (boxes > 0)
        std::memcpy(p->points + 8 * n, list + 4 + 8 * points, (size_t)boxes * 16);
    p->point_count = (int16_t)n;
    p->box_count = (int16_t)boxes;
    *out = (PointList *)&p->point_count;
    return 1;
}
