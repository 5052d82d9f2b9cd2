// The draw bridge's primitives: the key rule, marks, screen quads, lines and model faces.
//
// Every call first applies the key rule (draw_local.h), then hands vertices to the renderer
// with the face mark just before. Colours always leave with alpha 0xFF: the code byte of a
// game colour is not an alpha.
#include "render/layer/draw.h"

#include "game/core/ovlsection.h"
#include "render/layer/draw_local.h"

// Turns the game's packed faces and projected points into GfxVertex corners for the renderer.
// Screen primitives go through screen_vertex and model faces through mesh_vertex; triangles share
// mesh_tri, textured or not. The face filter and the mirror flag are shared state that stays in
// force until set again. OwnerPart counts the pieces drawn as quads, while a triangle is marked
// with its own face number.
OVL_GAME int32_t FixedKey = -1;
OVL_GAME const int16_t *FaceList;
OVL_GAME int32_t FaceCount, FaceKeep;
OVL_GAME int32_t Mirrored;
OVL_GAME const SubObject *OwnerSub;
OVL_GAME uint64_t OwnerId;
OVL_GAME int32_t OwnerPart;
OVL_GAME uint64_t OwnerMesh;
OVL_GAME int32_t ClipBefore;
OVL_GAME uint8_t DrawingSprite;
OVL_GAME int32_t DrawFaceQuads;

namespace {

// A point packs x in the low half and y in the high half, both signed: 0xFFF60014 is x 20, y -10.
// The int16_t casts bring the negative values back. Texture coordinates pack u low and v high, a
// byte each.
GfxVertex screen_vertex(uint32_t point, uint16_t uv, uint32_t colour)
{
    GfxVertex v;
    v.x = (float)(int16_t)(point & 0xFFFF);
    v.y = (float)(int16_t)(point >> 16);
    v.z = 1.0f;
    v.u = (float)(uv & 0xFF);
    v.v = (float)(uv >> 8);
    v.colour = colour | PRIM_OPAQUE;
    return v;
}

// Takes the projection's float position and depth, so a model corner isn't rounded to whole pixels
// as a screen point is.
GfxVertex mesh_vertex(const ProjectedPoint *p, uint16_t uv, uint32_t colour)
{
    GfxVertex v;
    v.x = p->float_x;
    v.y = p->float_y;
    v.z = p->float_depth;
    v.u = (float)(uv & 0xFF);
    v.v = (float)(uv >> 8);
    v.colour = colour | PRIM_OPAQUE;
    return v;
}

// The first corner's bit decides for the whole face; -1 is also what draw_line passes for its
// unblended quad.
int32_t prim_mode(const FacePrim *prim)
{
    return (prim->colour[0] & PRIM_SEMI) ? prim->mode : -1;
}

// Whether the face filter lets face number n through.
int face_passes(int32_t n)
{
    // No list, or a count of 0, lets every face through, whatever FaceKeep says.
    if (FaceCount <= 0 || !FaceList)
        return 1;
    int in = 0;
    // Each entry is a first and last face number, both included. With the one pair 4, 9, a
    // non-zero FaceKeep draws only faces 4 to 9, and 0 draws all the others.
    for (int32_t i = 0; i < FaceCount && !in; i++)
        in = n >= FaceList[2 * i] && n <= FaceList[2 * i + 1];
    return FaceKeep ? in : !in;
}

void mesh_tri(int32_t key, const FacePrim *prim, const ProjectedPoint *p0, const ProjectedPoint *p1,
              const ProjectedPoint *p2, int32_t face, int32_t front, int32_t back, int textured)
{
    key = draw_key(key);
    if (key < 0)
        return;
    // Mirroring reverses a triangle's winding, so its front and back sides trade places. This must
    // come before the test of back below. A front of 0 leaves both values alone.
    if (Mirrored && front != 0) {
        front = -front;
        back = !back;
    }
    if (back && !gfx_stepping())
        return;
    if (!face_passes(face))
        return;
    TextureHandle tex = nullptr;
    if (textured) {
        tex = tex_of(prim->image_id, prim->palette_id);
        if (!tex)
            return;
    }
    BackPixels = nullptr; // even when the face is then dropped by its depth
    // One corner deeper than 1 is enough to keep a triangle, whereas draw_mesh_quad needs all
    // four. Written as a negated test, it also drops a face whose depths are all NaN.
    if (!(p0->float_depth > 1.0f || p1->float_depth > 1.0f || p2->float_depth > 1.0f))
        return;
    GfxVertex v[3];
    const ProjectedPoint *p[3] = {p0, p1, p2};
    for (int k = 0; k < 3; k++)
        v[k] = mesh_vertex(p[k], textured ? prim->uv[k] : 0, prim->colour[k]);
    if (textured && gfx_smooth())
        note_tile_edges(prim, v, 3);
    gfx_mark(draw_face_id(), face);
    gfx_face_tri(key, v, tex, prim_mode(prim), front, back);
}

} // namespace

void draw_face_quad(int32_t key, const FacePrim *prim, const uint32_t points[4])
{
    key = draw_key(key);
    if (key < 0)
        return;
    DrawFaceQuads++;
    OwnerPart++; // a quad whose texture gives no handle still uses up its part number
    // Set only around the texture lookup and cleared before the handle is tested, so the early
    // return can't leave it on for later model faces.
    DrawingSprite = 1;
    TextureHandle tex = tex_of(prim->image_id, prim->palette_id);
    DrawingSprite = 0;
    if (!tex)
        return;
    GfxVertex v[4];
    for (int k = 0; k < 4; k++)
        v[k] = screen_vertex(points[k], prim->uv[k], prim->colour[k]);
    gfx_mark(draw_face_id(), 0);
    gfx_quad(key, v, tex, prim_mode(prim));
}

// The blend mode comes straight from the caller; the semi bit in the colours isn't looked at here.
void draw_plain_quad(int32_t key, const uint32_t points[4], const uint32_t colours[4], int32_t mode)
{
    key = draw_key(key);
    if (key < 0)
        return;
    OwnerPart++;
    GfxVertex v[4];
    for (int k = 0; k < 4; k++)
        v[k] = screen_vertex(points[k], 0, colours[k]);
    gfx_mark(draw_face_id(), 0);
    gfx_quad(key, v, nullptr, mode);
}

void draw_line(int32_t key, uint32_t a, uint32_t b, uint32_t colour_a, uint32_t colour_b)
{
    key = draw_key(key);
    if (key < 0)
        return;
    OwnerPart++;
    // A line is a quad whose second pair of corners repeats the first one pixel lower: from (10,
    // 20) to (50, 20) it covers y 20 to 21. Each end keeps its own colour, so the colour blends
    // along the line.
    GfxVertex v[4] = {screen_vertex(a, 0, colour_a), screen_vertex(b, 0, colour_b), screen_vertex(a, 0, colour_a),
                      screen_vertex(b, 0, colour_b)};
    v[2].y += 1.0f;
    v[3].y += 1.0f;
    gfx_mark(draw_face_id(), 0);
    gfx_quad(key, v, nullptr, -1);
}

void draw_mesh_tri(int32_t key, const FacePrim *prim, const ProjectedPoint *p0, const ProjectedPoint *p1,
                   const ProjectedPoint *p2, int32_t face, int32_t front, int32_t back)
{
    mesh_tri(key, prim, p0, p1, p2, face, front, back, 1);
}

void draw_mesh_tri_plain(int32_t key, const FacePrim *prim, const ProjectedPoint *p0, const ProjectedPoint *p1,
                         const ProjectedPoint *p2, int32_t face, int32_t front, int32_t back)
{
    mesh_tri(key, prim, p0, p1, p2, face, front, back, 0);
}

// Quads take no face filter, no mirroring and no culling.
void draw_mesh_quad(int32_t key, const FacePrim *prim, const ProjectedPoint *p0, const ProjectedPoint *p1,
                    const ProjectedPoint *p2, const ProjectedPoint *p3)
{
    key = draw_key(key);
    if (key < 0)
        return;
    TextureHandle tex = tex_of(prim->image_id, prim->palette_id);
    if (!tex)
        return;
    // Cleared before the depth test, so a quad dropped there has still reset it, as in mesh_tri.
    BackPixels = nullptr;
    const ProjectedPoint *p[4] = {p0, p1, p2, p3};
    for (int k = 0; k < 4; k++)
        if (!(p[k]->float_depth > 1.0f))
            return;
    GfxVertex v[4];
    for (int k = 0; k < 4; k++)
        v[k] = mesh_vertex(p[k], prim->uv[k], prim->colour[k]);
    if (gfx_smooth())
        note_tile_edges(prim, v, 4);
    // Raised only once the quad is sure to be drawn, so unlike in draw_face_quad a rejected one
    // uses no part number.
    OwnerPart++;
    gfx_mark(draw_face_id(), 0);
    gfx_quad(key, v, tex, prim_mode(prim));
}

// Keeps the pointer, not a copy: the ranges must stay valid until another list is set. A null list
// or a count of 0 ends the filtering.
void draw_face_list(const int16_t *ranges, int32_t count, int32_t keep)
{
    FaceList = ranges;
    FaceCount = count;
    FaceKeep = keep;
}

// Affects triangles only, from the next one on, until it is set back to 0.
void draw_mirrored(int32_t flag)
{
    Mirrored = flag;
}
