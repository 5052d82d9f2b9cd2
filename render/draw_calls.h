// The calls that model drawing, screen items, the map scene and the views make of layers
// that are built elsewhere: the draw bridge, the primitive pools, the renderer, the texture
// sets' animation step, the wide view's side scenery and extra heroes (the system font's
// texts and sprites are game/text/systext.h). Each has the smallest honest body here until its layer lands (see draw_calls.cpp);
// the names and arguments are the ones those layers offer.
//
// Face primitive
//   FacePrim              the game's face primitive: four colour words (the first one's top
//                         byte the code, 0x2000000 semi-transparent), four uv words (u low
//                         byte), image id, palette id, semi-transparency mode (32 bytes)
// Draw bridge (every call takes the ordering-table key first; 4096 or more is dropped)
//   draw_mesh_tri (key, prim, a, b, c, face, front, back)   a textured mesh triangle
//   draw_mesh_tri_plain (...)                               the same without texture
//   draw_mesh_quad (key, prim, p0, p1, p2, p3)              a textured mesh quad
//   draw_plain_quad (key, xy[4], colours[4], mode)          an untextured screen quad
//   draw_line (key, a, b, colour a, colour b)               a one-pixel quad from a to b
//   draw_viewport (key, x, y, w, h, clear, colour)          clip and clear or frame a view
//   draw_owner (sub or null), draw_owner_part (mesh), draw_depth (on),
//   draw_face_list (ranges, count, keep)
// Renderer
//   gfx_view_extra ()     the width of one wide side strip in game-screen pixels (0: none)
// Primitive pools
//   model_prims_begin (part, flags) -> the part's FacePrim copy for this drawing, or null;
//                         the part's face count is checked by the caller
//   new_sprim (), release_sprim (body), prim_create_entity_single (entity, body),
//   prim_colour_poly (entity, body, -, flags)
// Textures, scenery, extra heroes
//   texture_update_anims (set),
//   wide_scenery_hides, wide_scenery_piece_faces, wide_scenery_draw,
//   extra_hero_dbase, extra_hero_frame, extra_hero_shape, pal_mainmenu_picture
//
// Recording: while DrawRecord is set, every primitive that reaches these bridge calls is
// handed to it first (the tests and the benchmark read what the drawing layer sends).
#pragma once
#include <cstdint>

#include "game/core/geometry.h"

struct DbaseEntry;
struct MapSceneRecord;
struct SubObject;
struct TextureRecord;
struct TextureSet;

struct FacePrim {
    uint32_t colour[4];
    uint16_t uv[4];
    uint16_t image_id;
    uint16_t palette_id;
    int32_t mode;
};
static_assert(sizeof(FacePrim) == 32, "a face primitive is 32 bytes");

enum DrawKind : int32_t {
    DRAW_MESH_TRI,
    DRAW_MESH_TRI_PLAIN,
    DRAW_MESH_QUAD,
    DRAW_PLAIN_QUAD,
    DRAW_VIEWPORT,
    DRAW_TEXTURE, // an image quad (the system font's): rect[0] its packed position, corners
                  // in screen pixels, colour per corner, prim the face primitive handed on
    DRAW_LINE,    // two corners
};

// One primitive as it reached the bridge.
struct DrawnPrim {
    int32_t kind;               // DrawKind
    int32_t key;
    const FacePrim *prim;       // mesh primitives
    int32_t face;               // mesh triangles: the prim's index in the copy
    int32_t front, back;        // mesh triangles: front sign and back-facing flag
    float x[4], y[4], z[4];     // corners (triangles: three)
    uint32_t colour[4];         // plain quads
    int32_t mode;
    int32_t rect[4];            // viewports: x, y, width, height; textures: x, y packed in [0]
    int32_t clear;
    uint32_t clear_colour;
    const SubObject *owner;     // the owner set by draw_owner at the time
};

extern void (*DrawRecord)(const DrawnPrim &prim);

void draw_mesh_tri(int32_t key, const FacePrim *prim, const ProjectedPoint *a, const ProjectedPoint *b,
                   const ProjectedPoint *c, int32_t face, int32_t front, int32_t back);
void draw_mesh_tri_plain(int32_t key, const FacePrim *prim, const ProjectedPoint *a, const ProjectedPoint *b,
                         const ProjectedPoint *c, int32_t face, int32_t front, int32_t back);
void draw_mesh_quad(int32_t key, const FacePrim *prim, const ProjectedPoint *p0, const ProjectedPoint *p1,
                    const ProjectedPoint *p2, const ProjectedPoint *p3);
void draw_plain_quad(int32_t key, const uint32_t xy[4], const uint32_t colours[4], int32_t mode);
void draw_line(int32_t key, uint32_t a, uint32_t b, uint32_t colour_a, uint32_t colour_b);
void draw_viewport(int32_t key, int32_t x, int32_t y, int32_t width, int32_t height, int32_t clear,
                   uint32_t colour);
void draw_owner(const SubObject *sub);
void draw_owner_part(const void *mesh);
void draw_depth(int32_t on);
void draw_face_list(const int16_t *ranges, int32_t count, int32_t keep);

int32_t gfx_view_extra();

FacePrim *model_prims_begin(uint8_t *part, uint32_t flags);
FacePrim *new_sprim();
void release_sprim(FacePrim *body);
void prim_create_entity_single(const uint8_t *entity, FacePrim *body);
void prim_colour_poly(const uint8_t *entity, FacePrim *body, int32_t unused, uint32_t flags);

void texture_update_anims(TextureSet *set);

int32_t wide_scenery_hides(const MapSceneRecord *scene, const SubObject *piece);
void wide_scenery_piece_faces(const MapSceneRecord *scene, const SubObject *piece);
void wide_scenery_draw(const MapSceneRecord *scene, const Matrix *view);

DbaseEntry *extra_hero_dbase(const SubObject *sub, DbaseEntry *entry);
uint32_t extra_hero_frame(const SubObject *sub, uint32_t frame);
void extra_hero_shape(const SubObject *sub, uint32_t frame, const uint8_t *part, ShortVector *verts);
int32_t pal_mainmenu_picture(int32_t texture);
