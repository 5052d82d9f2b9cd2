// The side filling's entry: the level key, the tuning variables and the order in which a
// level's side filling is drawn. Everything returns at once without a wide view, and the
// variables are read only by a wide frame that needs them, so a 4:3 picture is drawn exactly
// as without this module.
//
// The tuning values come from the environment and are checked before they are used: a tried
// ring with no segments, no wall images or a floor step of 0 (which would divide by zero) is no
// tried ring; images beyond the scene's texture set and pieces beyond its count draw nothing.
#include "render/wide/wide.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "game/core/ovlsection.h"
#include "platform/data/archive.h"
#include "render/dbase_entry.h"
#include "render/layer/draw.h"
#include "render/gpu/gfx.h"
#include "render/layer/mapscene.h"
#include "render/textures/textureset.h"
#include "render/layer/view.h"
#include "render/wide/wide_backdrops.h"
#include "render/wide/wide_local.h"
#include "render/wide/wide_sand.h"

OVL_GAME WideTuning Wide = {-1, {}, -1, {}, -1, {}, nullptr};
OVL_GAME SubObject Copies[WideCopySlots];
OVL_GAME SubObject RingOwner;

void wide_reset()
{
    memset(&Wide, 0, sizeof Wide);
    Wide.num_tried = Wide.ring_tried = Wide.num_hidden = -1;
    memset(Copies, 0, sizeof Copies);
    memset(&RingOwner, 0, sizeof RingOwner);
    wide_sand_reset();
    wide_radars_reset();
}

int32_t wide_level_key(const MapSceneRecord *scene)
{
    if (!scene || !scene->entry || !scene->entry->model_file)
        return -1;
    const DatEntry *f = scene->entry->model_file;
    if (f < &DatIndex[0] || f >= &DatIndex[0] + DatIndexCount)
        return -1;
    return (int32_t)(f - &DatIndex[0]);
}

int32_t wide_piece_number(const MapSceneRecord *scene, const SubObject *piece)
{
    if (!scene || !scene->subs || piece < scene->subs || piece >= scene->subs + scene->sub_count)
        return -1;
    return (int32_t)(piece - scene->subs);
}

SubObject *wide_piece(const MapSceneRecord *scene, int32_t n)
{
    if (!scene || !scene->subs || n < 0 || n >= scene->sub_count)
        return nullptr;
    return &scene->subs[n];
}

void wide_copy_piece(SubObject *slot, const SubObject *piece)
{
    *slot = *piece;
    if (slot->rs.dirty)
        rotscale_update(&slot->rs);
    slot->rs.order = ROT_NONE; // the matrix is set here and never rebuilt
    slot->rs.dirty = 0;
    slot->next = slot->prev = nullptr;
}

void wide_scene_origin(const MapSceneRecord *scene, int32_t piece, const Matrix *view)
{
    const SubObject *p = wide_piece(scene, piece);
    if (!p)
        return;
    wide_copy_piece(&RingOwner, p);
    RingOwner.fixed_depth = 0;
    memset(&RingOwner.rs.matrix, 0, sizeof RingOwner.rs.matrix);
    for (int32_t i = 0; i < 3; i++)
        RingOwner.rs.matrix.m[i][i] = 4096;
    draw_map_object(&RingOwner, view, RingOwner.flags);
}

uint32_t wide_colour(uint32_t colour)
{
    colour &= 0xFFFFFF;
    return RenderState.fade != 0 ? colour_fade(colour, &FarColor, RenderState.fade) & 0xFFFFFF : colour;
}

static int16_t sat16(float v)
{
    return v >= 32767.0f ? 32767 : v <= -32768.0f ? -32768 : (int16_t)v;
}

void wide_sincos(float radians, int16_t *si, int16_t *co)
{
    *si = sat16(std::sin(radians) * 4096.0f);
    *co = sat16(std::cos(radians) * 4096.0f);
}

const TextureSet *wide_textures(const MapSceneRecord *scene)
{
    if (!scene || !scene->entry || scene->entry->textures.texture_count <= 0 || !scene->entry->textures.textures)
        return nullptr;
    return &scene->entry->textures;
}

int32_t wide_tried_in_force()
{
    return Wide.num_tried >= 1 || Wide.ring_tried == 1;
}

// One field by the format (its value, then %n): 1 and the text moved past it, or 0.
static int read_field(const char **s, const char *format, void *out)
{
    int n = 0;
    if (sscanf(*s, format, out, &n) != 1 || n <= 0)
        return 0;
    *s += n;
    return 1;
}

void wide_read_extra()
{
    Wide.num_tried = 0;
    const char *s = getenv("WIDE_EXTRA");
    if (!s)
        return;
    while (*s && Wide.num_tried < WideTriedMax) {
        int32_t v[7], n = 0;
        if (sscanf(s, "%d,%d,%d,%d,%d,%d,%d%n", &v[0], &v[1], &v[2], &v[3], &v[4], &v[5], &v[6], &n) < 7 || n <= 0)
            break;
        s += n;
        WideExtra &e = Wide.tried[Wide.num_tried];
        e = {};
        e.key = -1;
        e.piece = (int16_t)v[0];
        e.pivot_x = v[1];
        e.pivot_z = v[2];
        e.offset_x = v[3];
        e.offset_y = v[4];
        e.offset_z = v[5];
        e.angle = v[6];
        // The optional fields, each only directly after the one before.
        if (read_field(&s, ",%d%n", &e.in_front) && read_field(&s, ",%d%n", &e.face_outward))
            read_field(&s, ",%x%n", &e.entity);
        Wide.num_tried++;
        if (*s == ';')
            s++;
    }
}

void wide_read_ring()
{
    Wide.ring_tried = 0;
    const char *s = getenv("WIDE_RING");
    if (!s)
        return;
    int32_t v[9];
    unsigned floor_colour = 0, wall_colour = 0;
    if (sscanf(s, "%d,%d,%d,%d,%d,%d,%d,%d,%d,%x,%x", &v[0], &v[1], &v[2], &v[3], &v[4], &v[5], &v[6], &v[7],
               &v[8], &floor_colour, &wall_colour) < 11)
        return;
    WideRing &r = Wide.tried_ring;
    r = {-1,   (int16_t)v[0], (int16_t)v[1], (int16_t)v[2], v[3], v[4], v[5], v[6], v[7], v[8],
         floor_colour, wall_colour};
    // A ring that would divide by zero or draw without end is refused; the built-in
    // backdrops stay.
    if (r.wall_images <= 0 || r.floor_step <= 0 || r.segments <= 0 || r.segments > 1024 ||
        ((int64_t)r.wall_radius - r.floor_inner) / r.floor_step > 1024) {
        fprintf(stderr, "WIDE_RING: refused (a count or step of 0, or too many quads)\n");
        return;
    }
    Wide.ring_tried = 1;
}

void wide_read_hide()
{
    Wide.num_hidden = 0;
    const char *s = getenv("WIDE_HIDE");
    if (!s)
        return;
    while (*s && Wide.num_hidden < WideTriedMax) {
        char *end = nullptr;
        const long v = strtol(s, &end, 10);
        if (end == s)
            break;
        Wide.hidden[Wide.num_hidden++] = (int16_t)v;
        s = end;
        if (*s == ',')
            s++;
    }
}

static void list_pieces(const MapSceneRecord *scene)
{
    if (scene->subs == Wide.listed || !getenv("WIDE_LIST"))
        return;
    Wide.listed = scene->subs;
    const int32_t key = wide_level_key(scene);
    for (int32_t i = 0; i < scene->sub_count; i++) {
        const SubObject &p = scene->subs[i];
        printf("file %d piece %d entity %x at %d,%d,%d otz %d\n", key, i, p.frame, p.x, p.y, p.z, p.fixed_depth);
    }
    fflush(stdout);
}

void wide_scenery_draw(const MapSceneRecord *scene, const Matrix *view)
{
    if (gfx_view_extra() < 1 || !scene || !scene->subs)
        return;
    if (Wide.num_tried < 0)
        wide_read_extra();
    list_pieces(scene);
    if (Wide.ring_tried < 0)
        wide_read_ring();
    const int32_t key = wide_level_key(scene);
    if (Wide.ring_tried == 1)
        draw_ring(scene, &Wide.tried_ring, view);
    else if (Wide.num_tried == 0)
        wide_backdrop_draw(scene, key, view);
    if (Wide.num_tried == 0)
        for (int32_t i = 0; i < WideExtraRows; i++)
            if (Extras[i].key == key)
                draw_extra(scene, &Extras[i], i, view);
    for (int32_t k = 0; k < Wide.num_tried; k++)
        draw_extra(scene, &Wide.tried[k], WideTriedSlot + k, view);
}
