// The renderer's switches, kept until the renderer reads them.
#include "render/gfx.h"

#include "pc/platform.h"
#include "render/gfx_record.h"

void gfx_textures_reset();

static int32_t DrawEvery = 1;

void gfx_draw_every(int32_t n)
{
    DrawEvery = n > 1 ? n : 1;
}

int32_t gfx_draws_every()
{
    return DrawEvery;
}

// Without the renderer there is no picture to present, save or texture to forget: the calls
// are only reported (a screenshot's path is kept, so that a test can see which was asked).
int32_t GfxShotsAsked;
const char *GfxLastShot;

void gfx_present()
{
    host_trace("gfx_present");
}

void gfx_step_at(uint64_t)
{
}

int32_t gfx_unlimited_rate()
{
    return 500;
}

void gfx_screenshot(const char *path)
{
    GfxShotsAsked++;
    GfxLastShot = path;
    host_trace("gfx_screenshot");
}

void gfx_forget_textures()
{
    GfxTexturesForgotten++;
    gfx_textures_reset();
    host_trace("gfx_forget_textures");
}

// Stand-ins until the renderer: there is nothing to make on the window, nothing to configure,
// and no picture under the pointer.
int32_t gfx_init(SDL_Window *, const VideoSettings *)
{
    host_trace("gfx_init");
    return 1;
}

void gfx_configure(const VideoSettings *)
{
    host_trace("gfx_configure");
}

int32_t gfx_window_point(float, float, float *, float *)
{
    return 0;
}

void gfx_window_resized()
{
    host_trace("gfx_window_resized");
}
