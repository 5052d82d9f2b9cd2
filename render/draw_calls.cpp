// Stand-ins for the calls of draw_calls.h, until the draw bridge, the primitive pools, the
// renderer, the texture animation, the wide scenery and the extra heroes
// give them their real bodies. Each does the least that is honest: the bridge calls apply
// only the key rule and hand what reaches them to DrawRecord; the pools hand out a plain
// copy of zeroed prims for each drawing (nothing is kept between frames); everything else
// answers with the game's own values (no wide strips, no extra hero, the picture asked for).
#include "render/draw_calls.h"

#include <cstring>

#include "game/core/ovlsection.h"
#include "render/draw.h"

void (*DrawRecord)(const DrawnPrim &prim);

OVL_GAME static const SubObject *Owner;

// The key rule: a key is used only when it lies in 0..4095 (compared without sign).
static int key_ok(int32_t key)
{
    return (uint32_t)key < 4096;
}

static void record(DrawnPrim &d)
{
    d.owner = Owner;
    if (DrawRecord)
        DrawRecord(d);
}

static void mesh_tri(int32_t kind, int32_t key, const FacePrim *prim, const ProjectedPoint *a,
                     const ProjectedPoint *b, const ProjectedPoint *c, int32_t face, int32_t front, int32_t back)
{
    if (!key_ok(key))
        return;
    DrawnPrim d{};
    d.kind = kind;
    d.key = key;
    d.prim = prim;
    d.face = face;
    d.front = front;
    d.back = back;
    const ProjectedPoint *p[3] = {a, b, c};
    for (int32_t i = 0; i < 3; i++) {
        d.x[i] = p[i]->float_x;
        d.y[i] = p[i]->float_y;
        d.z[i] = p[i]->float_depth;
    }
    record(d);
}

void draw_mesh_tri(int32_t key, const FacePrim *prim, const ProjectedPoint *a, const ProjectedPoint *b,
                   const ProjectedPoint *c, int32_t face, int32_t front, int32_t back)
{
    mesh_tri(DRAW_MESH_TRI, key, prim, a, b, c, face, front, back);
}

void draw_mesh_tri_plain(int32_t key, const FacePrim *prim, const ProjectedPoint *a, const ProjectedPoint *b,
                         const ProjectedPoint *c, int32_t face, int32_t front, int32_t back)
{
    mesh_tri(DRAW_MESH_TRI_PLAIN, key, prim, a, b, c, face, front, back);
}

void draw_mesh_quad(int32_t key, const FacePrim *prim, const ProjectedPoint *p0, const ProjectedPoint *p1,
                    const ProjectedPoint *p2, const ProjectedPoint *p3)
{
    const ProjectedPoint *points[4] = {p0, p1, p2, p3};
    if (!key_ok(key))
        return;
    DrawnPrim d{};
    d.kind = DRAW_MESH_QUAD;
    d.key = key;
    d.prim = prim;
    for (int32_t i = 0; i < 4; i++) {
        d.x[i] = points[i]->float_x;
        d.y[i] = points[i]->float_y;
        d.z[i] = points[i]->float_depth;
    }
    record(d);
}

void draw_plain_quad(int32_t key, const uint32_t xy[4], const uint32_t colours[4], int32_t mode)
{
    if (!key_ok(key))
        return;
    DrawnPrim d{};
    d.kind = DRAW_PLAIN_QUAD;
    d.key = key;
    d.mode = mode;
    for (int32_t i = 0; i < 4; i++) {
        d.x[i] = (float)(int16_t)(xy[i] & 0xFFFF);
        d.y[i] = (float)(int16_t)(xy[i] >> 16);
        d.z[i] = 1.0f;
        d.colour[i] = colours[i] | 0xFF000000u;
    }
    record(d);
}

// A line as a quad one pixel tall from a to b, with a colour ramp.
void draw_line(int32_t key, uint32_t a, uint32_t b, uint32_t colour_a, uint32_t colour_b)
{
    if (!key_ok(key))
        return;
    DrawnPrim d{};
    d.kind = DRAW_LINE;
    d.key = key;
    const uint32_t points[2] = {a, b};
    const uint32_t colours[2] = {colour_a, colour_b};
    for (int32_t i = 0; i < 2; i++) {
        d.x[i] = (float)(int16_t)(points[i] & 0xFFFF);
        d.y[i] = (float)(int16_t)(points[i] >> 16);
        d.z[i] = 1.0f;
        d.colour[i] = colours[i] | 0xFF000000u;
    }
    record(d);
}

void draw_viewport(int32_t key, int32_t x, int32_t y, int32_t width, int32_t height, int32_t clear,
                   uint32_t colour)
{
    if (!key_ok(key))
        return;
    DrawnPrim d{};
    d.kind = DRAW_VIEWPORT;
    d.key = key;
    d.rect[0] = x;
    d.rect[1] = y;
    d.rect[2] = width;
    d.rect[3] = height;
    d.clear = clear;
    d.clear_colour = colour;
    record(d);
}

void draw_owner(const SubObject *sub)
{
    Owner = sub;
}

// The owner and face marks are the bridge's; nothing pairs triangles yet.
void draw_owner_part(const void *) {}
void draw_depth(int32_t) {}
void draw_face_list(const int16_t *, int32_t, int32_t) {}

// No wide strips until the renderer has a window wider than 4:3.
int32_t gfx_view_extra()
{
    return 0;
}

// Until the pools keep copies from frame to frame, every drawing gets a fresh copy of zeroed
// prims (no texture, black). The caller has checked the part's face count.
OVL_GAME static FacePrim ScratchPrims[8192];

FacePrim *model_prims_begin(uint8_t *part, uint32_t)
{
    uint16_t faces;
    memcpy(&faces, part + 8, 2);
    if (faces == 0 || faces > sizeof ScratchPrims / sizeof ScratchPrims[0])
        return nullptr;
    memset(ScratchPrims, 0, faces * sizeof(FacePrim));
    return ScratchPrims;
}

OVL_GAME static FacePrim SpritePrims[64];
OVL_GAME static uint8_t SpriteTaken[64];

FacePrim *new_sprim()
{
    for (int32_t i = 0; i < 64; i++)
        if (!SpriteTaken[i]) {
            SpriteTaken[i] = 1;
            memset(&SpritePrims[i], 0, sizeof SpritePrims[i]);
            return &SpritePrims[i];
        }
    return nullptr;
}

void release_sprim(FacePrim *body)
{
    if (body >= SpritePrims && body < SpritePrims + 64)
        SpriteTaken[body - SpritePrims] = 0;
}

// The entity's colours and texture words are written by the pools' writers.
void prim_create_entity_single(const uint8_t *, FacePrim *) {}
void prim_colour_poly(const uint8_t *, FacePrim *, int32_t, uint32_t) {}

// Animated and scrolling textures step with the texture sets' animation.
void texture_update_anims(TextureSet *) {}

// No side scenery without wide strips.
int32_t wide_scenery_hides(const MapSceneRecord *, const SubObject *)
{
    return 0;
}
void wide_scenery_piece_faces(const MapSceneRecord *, const SubObject *) {}
void wide_scenery_draw(const MapSceneRecord *, const Matrix *) {}

// No sub-object shows an extra hero until hero packs can be played.
DbaseEntry *extra_hero_dbase(const SubObject *, DbaseEntry *entry)
{
    return entry;
}

uint32_t extra_hero_frame(const SubObject *, uint32_t frame)
{
    return frame;
}

void extra_hero_shape(const SubObject *, uint32_t, const uint8_t *, ShortVector *) {}

// The English menu pictures are the ones asked for.
int32_t pal_mainmenu_picture(int32_t texture)
{
    return texture;
}
