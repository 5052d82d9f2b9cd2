// The sparks (object type 0x1628): a burst of twelve glowing heads with fading trails, the
// fireworks of the credits and of the podium's cheering.
#include <cstring>

#include "game/core/geometry.h"
#include "game/core/maths.h"
#include "game/core/ovlsection.h"
#include "game/front/hub/hub_effects.h"
#include "game/front/podium/podium.h"
#include "game/load/dbase.h"
#include "render/engine.h"
#include "render/layer/navigate.h"
#include "game/objects/nas.h"
#include "game/shell/gameinfo.h"
#include "render/layer/draw.h"
#include "render/layer/subobject.h"
#include "render/layer/subpool.h"
#include "render/textures/textureset.h"
#include "render/layer/view.h"

// A burst is an object whose first sub-object, the holder, owns the buffers, and whose next twelve
// sub-objects are the heads. InitSparkGFX builds that chain and allocates the buffers under
// HubSparkFxDef, which names init_sparks and draw_sparks. PlotSparkGFX counts the object's life in
// unpaused steps, while draw_sparks moves the sparks as it draws them, so the flight advances with
// the drawing. Both callbacks work on the same SparkRecords, from which the trail is laid as a
// ribbon of quads.
constexpr int32_t SPARKS = 12, TRAIL = 8;

struct SparkPoint {
    int16_t x, y, z, spare;
};
struct SparkSaved {
    int16_t x, y;
    int32_t spare;
};
// Point i is where the head stood i drawings ago, or the start place while the spark is younger. A
// record takes 200 bytes, so twelve use 2400 of the 3840.
struct SparkRecord {
    SparkPoint points[TRAIL]; // point 0 the head, in the engine's own space
    int32_t drawn[TRAIL];
    SparkSaved saved[TRAIL];
    int16_t heading[TRAIL];
    int32_t y_speed, gravity, x_speed;
    int32_t age;
    int32_t fading;
    int32_t brightness;
};
static_assert(sizeof(SparkRecord) * SPARKS <= 3840, "the sparks' records fit their buffer");

struct CheerLook {
    uint16_t head_frame;
    int32_t trail_texture;
};
static const CheerLook CheerLooks[6] = {{0x2021, 7},  {0x2025, 11}, {0x2022, 8},
                                        {0x2024, 10}, {0x2027, 9},  {0x2026, 12}};

static void init_sparks(SubObject *holder);
static void draw_sparks(SubObject *holder, const Matrix *matrix, uint32_t flags);
const FxDef HubSparkFxDef = {SPARKS, 3840, init_sparks, draw_sparks};

// Null for a kind outside 0 to 5: the heads then keep the frame they have and the trail's image
// stays 0.
static const CheerLook *cheer_look()
{
    return PodiumCheerKind >= 0 && PodiumCheerKind <= 5 ? &CheerLooks[PodiumCheerKind] : nullptr;
}

static void init_sparks(SubObject *holder)
{
    SparkRecord *records = (SparkRecord *)holder->fx_slot[0];
    FacePrim *prim = (FacePrim *)holder->fx_slot[1];
    if (!records || !prim)
        return;
    for (int32_t n = SPARKS; n >= 1; n--) {
        SparkRecord &r = records[SPARKS - n];
        // The mask leaves eight directions, 512 apart in a circle of 4096. Twelve sparks wrap
        // round: n = 12 gives 6144 & 0xE00 = 2048, the same as n = 4.
        const int32_t theta = (n * 512) & 0xE00;
        r.age = 0;
        for (int32_t i = 0; i < TRAIL; i++) {
            r.points[i] = {(int16_t)(table_cos(theta + 3072) >> 6), (int16_t)((table_cos(theta) >> 6) - 1024), 8192, 0};
            // One random draw is added and one taken away, so the spread lies around the outward
            // speed. The speeds are set again for each point and the last point's draws stand.
            const int32_t y = (table_cos(theta) >> 4) + Random(64);
            r.y_speed = y - Random(64);
            const int32_t x = (table_cos(theta + 3072) >> 4) + Random(64);
            r.x_speed = x - Random(64);
            r.heading[i] = 0;
            r.drawn[i] = 0;
            r.gravity = 6;
            Random(4);
            Random(4);
            r.fading = 0;
            r.brightness = 0;
        }
    }
    prim->image_id = 0;
    if (const CheerLook *look = cheer_look())
        if (const TextureRecord *t = dbase_texture_ptr(&HeroModelBank[213], (uint32_t)look->trail_texture)) {
            std::memcpy(prim->uv, t->uv, sizeof prim->uv);
            prim->image_id = t->image_id;
            prim->palette_id = t->palette_id;
            prim->mode = 1;
        }
}

void InitSparkGFX(NasObject *o)
{
    EngineRecord *e = o->first_engine;
    SubObject *holder = e ? e->first_sub : nullptr;
    if (!holder) {
        KillNAS(o);
        return;
    }
    holder->flags = SUB_VISIBLE;
    o->general[0].l = 0;
    e->rs.order = 0;
    e->rs.scale_on = 1;
    if (eng_add_subs(e, SPARKS) != SPARKS || !fx_alloc_buffers(&HubSparkFxDef, holder)) {
        KillNAS(o);
        return;
    }
    const CheerLook *look = cheer_look();
    SubObject *head = holder->next;
    for (int32_t k = 0; k < SPARKS && head; k++, head = head->next) {
        head->rs.scale_on = 1;
        head->rs.order = 0;
        head->model = &HeroModelBank[213];
        if (look)
            head->frame = look->head_frame;
        head->rs.scale = {4096, 4096, 4096};
        head->flags = SUB_BILLBOARD;
        head->cue = 0;
    }
}

void PlotSparkGFX(NasObject *o)
{
    if (GameInfoState.PauseBits != 0)
        return;
    // Counts 0 to 28 pass, so the thirtieth unpaused step ends the object.
    if (o->general[0].l++ >= 29)
        KillNAS(o);
}

// One trail point's step: the head flies and falls, every other point takes the place the
// point before it had.
static void trail_point(SubObject *head, SparkRecord &r, int32_t i)
{
    SparkPoint &p = r.points[i];
    if (i == 0) {
        if (r.fading) {
            head->flags |= SUB_DEPTH_CUE;
            head->cue = (int16_t)(head->cue + 512);
        }
        r.saved[0] = {p.x, p.y, 0};
        head->flags |= SUB_VISIBLE;
        // Drag keeps 230/256 of the speed: an x_speed of 256 becomes 230, then 206. Gravity goes
        // in before the drag, which bounds the fall: at 53, (53 + 6) * 230 >> 8 is 53 again.
        r.y_speed = ((r.y_speed + r.gravity) * 230) >> 8;
        r.x_speed = (r.x_speed * 230) >> 8;
        p.y = (int16_t)(p.y + r.y_speed);
        p.x = (int16_t)(p.x + r.x_speed);
        head->x = p.x;
        head->y = p.y;
        head->z = p.z;
        return;
    }
    const int16_t old_x = p.x, old_y = p.y;
    r.saved[i] = {p.x, p.y, 0};
    // Takes the neighbour's saved place, because its point has already moved in this pass. The
    // points must therefore be stepped in rising order, head first.
    p.x = r.saved[i - 1].x;
    p.y = r.saved[i - 1].y;
    r.heading[i] = (int16_t)(get_angle(old_x - p.x, old_y - p.y) & 4095);
    // Points 0 and 1 are never marked, so the visible ribbon begins between points 1 and 2.
    if (i >= 2)
        r.drawn[i] = 1;
}

static uint32_t projected(int32_t x, int32_t y, int32_t z)
{
    const ShortVector v = {(int16_t)x, (int16_t)y, (int16_t)z, 0};
    uint32_t xy;
    project_xy(&v, &xy);
    return xy;
}

static void draw_sparks(SubObject *holder, const Matrix *matrix, uint32_t)
{
    SparkRecord *records = (SparkRecord *)holder->fx_slot[0];
    FacePrim *prim = (FacePrim *)holder->fx_slot[1];
    if (!records || !prim)
        return;
    view_set_rotation(matrix);
    view_set_translation(matrix);
    SubObject *head = holder->next;
    for (int32_t k = 0; k < SPARKS && head; k++, head = head->next) {
        SparkRecord &r = records[k];
        if (GameInfoState.PauseBits == 0)
            r.age++;
        if (r.age == 20)
            r.fading = 1;
        int32_t size = 128;
        uint32_t corners[4] = {};
        for (int32_t i = 0; i < TRAIL; i++) {
            trail_point(head, r, i);
            // Before the fade the brightness falls from 255 at the head to 32 at point 7. In the
            // fade it is scaled on from point to point and carried into the next drawing, so the
            // first fading pass runs 27, 23, 19 and so on down to 7.
            r.brightness = r.fading ? (r.brightness * 220) >> 8 : 255 - ((i * 255) >> 3);
            const uint32_t c = calc_rgbcode(r.brightness, r.brightness, r.brightness) | PRIM_SEMI;
            for (uint32_t &colour : prim->colour)
                colour = c;
            const SparkPoint &p = r.points[i];
            if (i == 0) {
                corners[0] = projected(p.x - 128, p.y - 128, p.z);
                corners[3] = projected(p.x + 128, p.y + 128, p.z);
                corners[1] = (corners[3] & 0xFFFF) | (corners[0] & 0xFFFF0000u);
                corners[2] = (corners[0] & 0xFFFF) | (corners[3] & 0xFFFF0000u);
            } else {
                // The far edge of the last segment becomes the near edge of this one, which keeps
                // the ribbon closed. Undrawn points need this too, or the first drawn quad would
                // have no near edge.
                corners[0] = corners[1];
                corners[2] = corners[3];
                const int32_t h = r.heading[i];
                // The half-width shrinks from 112 at point 1 to 16 at point 7. Toggling 2048 is a
                // half turn, so d follows minus the cosine of the heading and e its sine.
                const int32_t d = (table_cos(h ^ 2048) * size) >> 12, e = (table_cos(h + 3072) * size) >> 12;
                corners[3] = projected(p.x + d, p.y + e, p.z);
                corners[1] = projected(p.x - d, p.y - e, p.z);
            }
            if (r.drawn[i])
                draw_face_quad(RenderState.first_key + 700, prim, corners);
            size -= 16;
        }
    }
}
