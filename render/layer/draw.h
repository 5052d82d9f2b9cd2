// The draw bridge: the game's console-style primitives turned into triangles for the renderer.
//
// Records
//   GfxVertex   x, y (game-screen pixels), z (1.0 on screen, else the corner's depth), u, v
//               (texels, not normalised), colour (bytes R, G, B, A; 128 leaves the texture)
//   FacePrim    the game's face primitive: four corner colours (the top byte of colour 0 is the
//               code, 0x2000000 semi-transparent), four uv words (u low byte), image id (low 14
//               bits pick the entry), palette id (0 none), mode 0..3 (read when semi-transparent)
// Keys: every call takes an ordering-table key first; larger is farther. FixedKey (when 0 or
// more) replaces it; otherwise a key not below 4096 (unsigned, so negatives too) drops the
// primitive before anything else happens. The bridge's own layers use 8191 and 8192.
//
// Primitives
//   draw_face_quad (key, prim, points[4])       textured screen quad; nothing without a texture
//   draw_plain_quad (key, points[4], colours[4], mode)   untextured screen quad
//   draw_line (key, a, b, colour a, colour b)   a quad one pixel tall from a to b
//   draw_mesh_tri (key, prim, p0, p1, p2, face, front, back)   model triangle: mirroring, back
//                                               faces only while stepping, face filter, texture
//   draw_mesh_tri_plain (...)                   the same, untextured
//   draw_mesh_quad (key, prim, p0..p3)          model quad; every corner must lie beyond depth 1
//   Screen points are words: i16 x low, i16 y high. Quad corners: top-left, top-right,
//   bottom-left, bottom-right.
// Views and backgrounds
//   draw_viewport (key, x, y, w, h, clear, colour)   clip, then clear (colour 0xBBGGRR) or frame
//   draw_picture (pixels)    a screen-size 15-bit picture becomes the background (copied)
//   draw_clear ()            forgets the background; the renderer clears to black
//   draw_end_frame ()        background and its side strips, screen size, then the renderer's end
// State around primitives
//   draw_owner (sub or null), draw_owner_part (mesh)   the owner and part marks
//   draw_depth (on)          depth-test level from FixedKey or the view's first key
//   draw_clipped_begin (key, w, h), draw_clipped_end ()   a clip of (0,0,w,h) at a fixed key
//   draw_behind (on)         everything to one key in front of the view's last, level 64
//   draw_face_list (ranges, count, keep), draw_mirrored (flag)
// Textures
//   tex_of (image id, palette id) -> TextureHandle or 0   resolves a primitive's texture
//   tex_release_ids (set)    forgets every id, join and icon mark of the set
//   draw_mark_icon (sub), is_icon (set, index)             HUD icons
//   prompt_texture (index, w, h) -> a button-prompt picture for a font glyph, or 0
//   note_tile_edges (prim, vertices, corners), note_tile_edge (...)   seams, with smoothing on
//   draw_texture_plain (set, index, out column, out row) -> 1 with the texel nearest the mean
//
// The bridge reads RenderState (render/layer/view.h): entry, far_colour, fade_factor, fade, first_key
// and key_count_1 (the view's key band). Game thread only.
#pragma once
#include <cstdint>

#include "game/core/geometry.h"
#include "render/gpu/gfx.h"
#include "render/textures/textureset.h"

struct SubObject;

struct GfxVertex {
    float x, y, z;
    float u, v;
    uint32_t colour;
};
static_assert(sizeof(GfxVertex) == 24, "a vertex is 24 bytes");

enum : uint32_t {
    PRIM_SEMI = 0x2000000, // colour 0's code bit: semi-transparent
    PRIM_OPAQUE = 0xFF000000,
};

struct FacePrim {
    uint32_t colour[4];
    uint16_t uv[4];
    uint16_t image_id;
    uint16_t palette_id;
    int32_t mode;
};
static_assert(sizeof(FacePrim) == 32, "a face primitive is 32 bytes");

// Bridge state (restart puts it back to these values).
constexpr int32_t KeyCount = 4096;      // the game's keys are 0..4095
constexpr int32_t KeyBackStrip = 8191;  // the background's side strips
constexpr int32_t KeyBackground = 8192; // the background picture
constexpr int32_t MaxMarkedIcons = 16;
constexpr int32_t NumEdgeSlots = 8192;

struct MarkedIcon {
    const TextureSet *set;
    int32_t index;
};
struct TileJoin {
    uint16_t image_id; // 0 none yet, 0xFFFF more than one neighbour (no join)
    uint16_t palette_id;
};
struct EdgeSlot {
    int32_t stamp; // FrameCount + 1 of the frame that wrote it
    int32_t x0, y0, x1, y1; // quarter pixels
    uint16_t image_id, palette_id;
    int16_t c0, c1; // edge coordinates at the two ends
    int32_t side;
};

extern int32_t FixedKey;
extern const int16_t *FaceList;
extern int32_t FaceCount, FaceKeep;
extern int32_t Mirrored;
extern const SubObject *OwnerSub;
extern uint64_t OwnerId;
extern int32_t OwnerPart;
extern uint64_t OwnerMesh;
extern int32_t ClipBefore;
extern uint8_t DrawingSprite;
extern const uint16_t *BackPixels;
extern int32_t BackW, BackH;
extern MarkedIcon MarkedIcons[MaxMarkedIcons];
extern int32_t NumMarkedIcons;
extern TileJoin Joins[16384][4]; // per image id: 0 left, 1 right, 2 top, 3 bottom
extern EdgeSlot Edges[NumEdgeSlots];
extern int32_t DrawFaceQuads; // face quads that passed the key rule (a statistic)

// Primitives
void draw_face_quad(int32_t key, const FacePrim *prim, const uint32_t points[4]);
void draw_plain_quad(int32_t key, const uint32_t points[4], const uint32_t colours[4], int32_t mode);
void draw_line(int32_t key, uint32_t a, uint32_t b, uint32_t colour_a, uint32_t colour_b);
void draw_mesh_tri(int32_t key, const FacePrim *prim, const ProjectedPoint *p0, const ProjectedPoint *p1,
                   const ProjectedPoint *p2, int32_t face, int32_t front, int32_t back);
void draw_mesh_tri_plain(int32_t key, const FacePrim *prim, const ProjectedPoint *p0, const ProjectedPoint *p1,
                         const ProjectedPoint *p2, int32_t face, int32_t front, int32_t back);
void draw_mesh_quad(int32_t key, const FacePrim *prim, const ProjectedPoint *p0, const ProjectedPoint *p1,
                    const ProjectedPoint *p2, const ProjectedPoint *p3);

// Views and backgrounds
void draw_viewport(int32_t key, int32_t x, int32_t y, int32_t width, int32_t height, int32_t clear, uint32_t colour);
void draw_picture(const uint16_t *pixels);
void draw_clear();
void draw_end_frame();

// State around primitives
void draw_owner(const SubObject *sub);
void draw_owner_part(const void *mesh);
void draw_depth(int32_t on);
void draw_clipped_begin(int32_t key, int32_t width, int32_t height);
void draw_clipped_end();
void draw_behind(int32_t on);
void draw_face_list(const int16_t *ranges, int32_t count, int32_t keep);
void draw_mirrored(int32_t flag);

// Textures
TextureHandle tex_of(uint16_t image_id, uint16_t palette_id);
void tex_release_ids(const TextureSet *set);
void draw_mark_icon(const SubObject *sub);
int is_icon(const TextureSet *set, int32_t index);
TextureHandle prompt_texture(int32_t index, int32_t width, int32_t height);
void note_tile_edges(const FacePrim *prim, const GfxVertex *vertices, int32_t corners);
void note_tile_edge(const FacePrim *prim, const GfxVertex *a, const GfxVertex *b, uint16_t uv_a, uint16_t uv_b,
                    int32_t width, int32_t height);
int draw_texture_plain(const TextureSet *set, int32_t index, int32_t *column, int32_t *row);

// Every bridge value back to its first state (the tables emptied); tests and restarts.
void draw_reset();
