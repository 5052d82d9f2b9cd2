// The renderer's recording of a game step: triangles are kept with the clip, scissor, depth
// slice and marks in force, and ending a step exchanges the recorded and the shown lists. While
// the GPU renderer is up (gpu_*.cpp) the end of a step also matches, sorts and draws; without
// it the recording is all there is (tests read it).
#include <utility>

#include "render/textures/atlas.h"
#include "render/gpu/gfx_record.h"
#include "render/gpu/gpu_local.h"

int32_t GfxNumTris;
int32_t GfxNumShown;
GfxClip GfxClips[GfxMaxClips];
int32_t GfxNumClips = 1;
int32_t GfxCurClip;
int32_t GfxDepth;
int32_t GfxClearPending = 0; // the first frame starts from black
uint8_t GfxClearRGB[3];
int32_t GfxScreenW = 512, GfxScreenH = 240;
int32_t GfxStepsEnded;
GfxSettingsRecord GfxSettings = {0, 0, 0, 0, 480};

static uint64_t MarkObject, MarkOwner;
static int32_t MarkFace;

static void record(int32_t key, const GfxVertex &a, const GfxVertex &b, const GfxVertex &c, TextureHandle texture,
                   int32_t mode, int32_t facing, int32_t hidden, int32_t face)
{
    if (GfxNumTris >= GfxMaxTris)
        return; // a full step drops the rest, as the renderer's fixed list does
    GfxTri &t = GfxTris[GfxNumTris++];
    t.v[0] = a;
    t.v[1] = b;
    t.v[2] = c;
    t.texture = texture;
    t.key = key;
    t.mode = mode;
    t.clip = GfxCurClip;
    t.depth = GfxDepth;
    t.mark_object = MarkObject;
    t.mark_owner = MarkOwner;
    t.mark_face = MarkFace++;
    t.facing = facing;
    t.hidden = hidden;
    t.face = face;
    t.scissor = gpu::CurClip;
    t.matched = 0;
}

void gfx_tri(int32_t key, const GfxVertex v[3], TextureHandle texture, int32_t mode)
{
    record(key, v[0], v[1], v[2], texture, mode, 0, 0, 0);
}

void gfx_face_tri(int32_t key, const GfxVertex v[3], TextureHandle texture, int32_t mode, int32_t facing,
                  int32_t hidden)
{
    record(key, v[0], v[1], v[2], texture, mode, facing, hidden, 1);
}

void gfx_quad(int32_t key, const GfxVertex v[4], TextureHandle texture, int32_t mode)
{
    record(key, v[1], v[3], v[2], texture, mode, 0, 0, 0);
    record(key, v[0], v[1], v[2], texture, mode, 0, 0, 0);
}

void gfx_mark(uint64_t face_id, int32_t index)
{
    MarkObject = face_id;
    MarkFace = index;
}

void gfx_mark_owner(uint64_t owner_id)
{
    MarkOwner = owner_id;
}

int32_t gfx_set_clip(int32_t x, int32_t y, int32_t width, int32_t height)
{
    if (GfxNumClips >= GfxMaxClips)
        return GfxCurClip; // no room: the clip in force stays
    GfxClips[GfxNumClips] = {x, y, width, height};
    GfxCurClip = GfxNumClips++;
    gpu::clip_record(GfxCurClip, x, y, width, height);
    return GfxCurClip;
}

int32_t gfx_current_clip()
{
    return GfxCurClip;
}

void gfx_use_clip(int32_t index)
{
    if (index >= 0 && index < GfxNumClips) {
        GfxCurClip = index;
        gpu::clip_use(index);
    }
}

void gfx_set_depth(int32_t level)
{
    GfxDepth = level < 0 ? 0 : level > 64 ? 64 : level;
}

void gfx_clear(uint8_t red, uint8_t green, uint8_t blue)
{
    GfxClearPending = 0;
    GfxClearRGB[0] = red;
    GfxClearRGB[1] = green;
    GfxClearRGB[2] = blue;
}

void gfx_set_screen(int32_t width, int32_t height)
{
    GfxScreenW = width;
    GfxScreenH = height;
    gpu::set_screen(width, height);
}

static void begin_lists()
{
    GfxNumTris = 0;
    GfxClips[0] = {0, 0, GfxScreenW, GfxScreenH};
    GfxNumClips = 1;
    GfxCurClip = 0;
    gpu::reset_clips();
}

// The step's triangles become the shown frame (with the clear asked for, if any); the lists
// start again from the whole screen.
void gfx_end_frame()
{
    if (gpu::Device)
        gpu::end_step();
    std::swap(GfxTris, GfxShown);
    GfxNumShown = GfxNumTris;
    int32_t cleared = GfxClearPending == 0;
    GfxClearPending = 1;
    GfxStepsEnded++;
    if (gpu::Device)
        gpu::finish_step(cleared);
    begin_lists();
}

void gfx_begin_frame()
{
    begin_lists();
}

int32_t gfx_stepping()
{
    return GfxSettings.stepping;
}

// The texture settings are the atlas's while it exists; without it the recorded ones.
int32_t gfx_smooth()
{
    return atlas_ready() ? atlas_smooth() : GfxSettings.smooth;
}

int32_t gfx_sharp_icons()
{
    return atlas_ready() ? atlas_sharp_icons() : GfxSettings.sharp_icons;
}

int32_t gfx_view_extra()
{
    return GfxSettings.view_extra;
}

int32_t gfx_target_height()
{
    return GfxSettings.target_height;
}

void gfx_record_reset()
{
    begin_lists();
    GfxNumShown = 0;
    GfxDepth = 0;
    GfxClearPending = 1;
    MarkObject = MarkOwner = 0;
    MarkFace = 0;
    GfxSettings = {0, 0, 0, 0, 480};
    gpu::publish_settings(); // a running renderer's own switches stay
    gfx_textures_reset();
}
