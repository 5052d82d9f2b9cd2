// The renderer's switches from the command line, and screenshots.
#include "render/gpu/gfx.h"

#include "platform/platform_base.h"
#include "render/textures/atlas.h"
#include "render/gpu/gfx_record.h"
#include "render/gpu/gpu_local.h"

static int32_t DrawEvery = 1;

void gfx_draw_every(int32_t n)
{
    DrawEvery = n > 1 ? n : 1;
}

int32_t gfx_draws_every()
{
    return DrawEvery;
}

int32_t GfxUnseen;

void gfx_draw_unseen(int32_t on)
{
    GfxUnseen = on != 0;
}

// A screenshot asked for is kept in the record (tests read which was asked) and, while the
// renderer is up, taken from the next picture drawn (a newer request replaces an older one).
int32_t GfxShotsAsked;
const char *GfxLastShot;

void gfx_screenshot(const char *path)
{
    GfxShotsAsked++;
    GfxLastShot = path;
    host_trace("gfx_screenshot");
    if (gpu::Device && path && path[0])
        gpu::ShotPath = path;
}

void gfx_forget_textures()
{
    GfxTexturesForgotten++;
    gfx_textures_reset();
    atlas_forget(); // the atlas keeps its textures: ids find them again by content
    host_trace("gfx_forget_textures");
}
