// What the renderer has been handed, as it records it (the GPU renderer draws from the triangle
// lists; without a window the recording is all there is, and tests read it).
//
//   GfxTri                one recorded triangle with the state in force when it came, and where
//                         it was in the step before (prev, matched: set when a step ends while
//                         pictures are drawn between steps)
//   GfxTris, GfxNumTris   the step being recorded; GfxShown, GfxNumShown the last ended step
//                         (two buffers that the end of a step exchanges)
//   GfxClips, GfxNumClips the step's clip rectangles (index 0 the whole screen)
//   GfxSettings           the renderer's switches as the bridge reads them
//   GfxTexMade            what a texture maker was asked for, behind each handle made without
//                         the atlas (gfx_texture_made gives null for an atlas handle)
//   gfx_record_reset ()   empties everything and puts the settings back (tests)
#pragma once
#include <cstdint>

#include "render/layer/draw.h"

constexpr int32_t GfxMaxTris = 100000;
constexpr int32_t GfxMaxClips = 1024;

struct GfxTri {
    GfxVertex v[3];
    TextureHandle texture;
    int32_t key;
    int32_t mode;
    int32_t clip;
    int32_t depth;
    uint64_t mark_object, mark_owner;
    int32_t mark_face;
    int32_t facing, hidden, face;
    int32_t scissor;      // the renderer's scissor rectangle in force (its own clip list)
    int32_t matched;      // 1: it moves from prev in the pictures between steps
    float prev[3][3];     // x, y, z of each vertex in the step before (valid when matched)
};

struct GfxClip {
    int32_t x, y, width, height;
};

struct GfxSettingsRecord {
    int32_t stepping;     // pictures between game steps are interpolated
    int32_t smooth;       // bilinear filtering, with seams joined
    int32_t sharp_icons;  // crisp HUD icons
    int32_t view_extra;   // game pixels of each wide side strip
    int32_t target_height;
};

// The kinds of texture maker, as recorded.
enum : int32_t {
    TEX_PLAIN_MAKER = 1, TEX_DEFAULT, TEX_SHARP, TEX_ICON, TEX_JOINED, TEX_SCROLLED, TEX_ART
};

struct GfxTexMade {
    GfxTexRect rect; // first, so that a handle is also this record
    int32_t maker;
    uint64_t id;
    const uint8_t *texels;
    const uint8_t *rows;      // scrolled: the rotated rows
    const uint16_t *palette;
    int32_t bits, scroll;
    TextureNeighbour neighbours[4];
};

extern GfxTri *GfxTris;
extern int32_t GfxNumTris;
extern GfxTri *GfxShown;
extern int32_t GfxNumShown;
extern GfxClip GfxClips[GfxMaxClips];
extern int32_t GfxNumClips;
extern int32_t GfxCurClip;
extern int32_t GfxDepth;
extern int32_t GfxClearPending; // 0 after gfx_clear until the step ends
extern uint8_t GfxClearRGB[3];
extern int32_t GfxScreenW, GfxScreenH;
extern int32_t GfxStepsEnded;
extern GfxSettingsRecord GfxSettings;
extern int32_t GfxTexturesForgotten;

const GfxTexMade *gfx_texture_made(TextureHandle handle);
void gfx_textures_reset(); // every texture record forgotten (the atlas keeps its own)
void gfx_record_reset();
