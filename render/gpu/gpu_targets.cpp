// The picture's size and targets, the wide view's extra width, scissors and window points.
//
// The target follows the window unless a fixed render size is asked for without wide view; it
// is at least 320 x 240. In a wide view the picture takes the window's shape and shows
// ViewExtra game pixels more on each side of the game's 4:3 screen.
#include <cmath>

#include "platform/touch.h"
#include "render/gpu/gpu_names.h"
#include "render/gpu/gpu_local.h"

namespace gpu {

Scissor Clips[MaxScissors];
int32_t NumClips, CurClip;

namespace {

int32_t RecScissor[GfxMaxClips]; // the scissor of each clip the bridge recorded this frame

SDL_GPUTexture *make_texture(SDL_GPUTextureFormat format, SDL_GPUTextureUsageFlags usage, int32_t w, int32_t h,
                             int32_t samples)
{
    SDL_GPUTextureCreateInfo info{};
    info.type = SDL_GPU_TEXTURETYPE_2D;
    info.format = format;
    info.usage = usage;
    info.width = (Uint32)w;
    info.height = (Uint32)h;
    info.layer_count_or_depth = 1;
    info.num_levels = 1;
    info.sample_count = (SDL_GPUSampleCount)samples;
    return SDL_CreateGPUTexture(Device, &info);
}

void release_targets()
{
    SDL_GPUTexture **textures[] = {&Target, &Base, &Multisampled, &Depth};
    for (SDL_GPUTexture **t : textures) {
        if (*t)
            SDL_ReleaseGPUTexture(Device, *t);
        *t = nullptr;
    }
    if (ShotXfer)
        SDL_ReleaseGPUTransferBuffer(Device, ShotXfer);
    ShotXfer = nullptr;
}

// The widest and tallest target the device makes: what its driver says, else 16384, which
// every device of SDL's GPU interface reaches.
int32_t largest_target()
{
    GpuNames names;
    return gpu_names(&names) && names.max_size > 0 ? names.max_size : 16384;
}

void make_targets(int32_t w, int32_t h)
{
    // A picture larger than the device makes gets no targets (drivers may fail at it in ways
    // of their own, or take it and then never finish a frame); gfx_init then reports the
    // missing resources and the host goes on without a window.
    const int32_t largest = largest_target();
    if (w > largest || h > largest) {
        SDL_SetError("a %dx%d picture is larger than the device makes (%d at the most)", w, h, largest);
        TargetW = w;
        TargetH = h;
        return;
    }
    const SDL_GPUTextureFormat rgba = SDL_GPU_TEXTUREFORMAT_R8G8B8A8_UNORM;
    Target = make_texture(rgba, SDL_GPU_TEXTUREUSAGE_SAMPLER | SDL_GPU_TEXTUREUSAGE_COLOR_TARGET, w, h, 0);
    Base = make_texture(rgba, SDL_GPU_TEXTUREUSAGE_SAMPLER | SDL_GPU_TEXTUREUSAGE_COLOR_TARGET, w, h, 0);
    if (Samples > 0)
        Multisampled = make_texture(rgba, SDL_GPU_TEXTUREUSAGE_COLOR_TARGET, w, h, Samples);
    Depth = make_texture(SDL_GPU_TEXTUREFORMAT_D32_FLOAT, SDL_GPU_TEXTUREUSAGE_DEPTH_STENCIL_TARGET, w, h, Samples);
    SDL_GPUTransferBufferCreateInfo info{};
    info.usage = SDL_GPU_TRANSFERBUFFERUSAGE_DOWNLOAD;
    // A target too large for one download buffer's 32-bit size gets none (screenshots are then
    // dropped), rather than a size that wrapped and a download past its end.
    const uint64_t shot_bytes = (uint64_t)(uint32_t)w * (uint32_t)h * 4;
    info.size = (Uint32)shot_bytes;
    ShotXfer = shot_bytes > 0 && shot_bytes <= UINT32_MAX ? SDL_CreateGPUTransferBuffer(Device, &info) : nullptr;
    TargetW = w;
    TargetH = h;
}

} // namespace

void picture_area(int32_t window_w, int32_t window_h, int32_t area[4])
{
    int32_t x = 0, y = 0, w = 0, h = 0;
    touch_picture_area(window_w, window_h, &x, &y, &w, &h);
    if (w <= 0 || h <= 0) {
        x = y = 0;
        w = window_w;
        h = window_h;
    }
    area[0] = x, area[1] = y, area[2] = w, area[3] = h;
}

void resolve_size(int32_t asked_w, int32_t asked_h, int32_t window_w, int32_t window_h, const int32_t area[4],
                  int32_t wide, int32_t *out_w, int32_t *out_h, int32_t *follows)
{
    int32_t asked = asked_w != 0 && asked_h != 0;
    *follows = asked ? wide : 1;
    int32_t w = asked_w, h = asked_h;
    int32_t aw = area ? area[2] : window_w, ah = area ? area[3] : window_h;
    if (aw > 0 && ah > 0) {
        if (wide && (int64_t)aw * 3 > (int64_t)ah * 4) {
            if (asked && asked_h > 0) {
                w = (int32_t)((int64_t)aw * asked_h / ah);
                h = asked_h;
            } else {
                w = aw;
                h = ah;
            }
        } else if (!asked) {
            if ((int64_t)aw * 3 > (int64_t)ah * 4) {
                w = ah * 4 / 3;
                h = ah;
            } else {
                w = aw;
                h = aw * 3 / 4;
            }
        }
    }
    *out_w = w < 320 ? 320 : w;
    *out_h = h < 240 ? 240 : h;
}

float view_extra_of(int32_t wide, int32_t target_w, int32_t target_h, int32_t screen_w)
{
    if (!wide || (int64_t)target_w * 3 <= (int64_t)target_h * 4)
        return 0.0f;
    return ((float)(target_w * 3) / (float)(target_h * 4) - 1.0f) * (float)screen_w * 0.5f;
}

void compute_view_extra()
{
    ViewExtra = view_extra_of(Wide, TargetW, TargetH, ScreenW);
}

void set_target_size(int32_t width, int32_t height, int32_t force)
{
    RenderW = width;
    RenderH = height;
    int ww = 0, wh = 0;
    if (Window)
        SDL_GetWindowSizeInPixels(Window, &ww, &wh);
    int32_t area[4] = {0, 0, 0, 0};
    if (ww > 0 && wh > 0)
        picture_area(ww, wh, area);
    int32_t w = 0, h = 0;
    resolve_size(width, height, ww, wh, area, Wide, &w, &h, &FollowsWindow);
    if (force || w != TargetW || h != TargetH) {
        release_targets();
        make_targets(w, h);
        if (Target)
            gfx_clear(0, 0, 0); // new targets start black
    }
    compute_view_extra();
}

Scissor scissor_of(int32_t x, int32_t y, int32_t width, int32_t height)
{
    float sy = (float)TargetH / (float)ScreenH;
    if (x <= 0 && x + width >= ScreenW && ViewExtra != 0.0f)
        return {0, (int32_t)((float)y * sy), TargetW, (int32_t)((float)height * sy)};
    float sx = (float)TargetW / ((float)ScreenW + 2.0f * ViewExtra);
    return {(int32_t)(sx * std::trunc((float)x + ViewExtra)), (int32_t)((float)y * sy), (int32_t)((float)width * sx),
            (int32_t)((float)height * sy)};
}

// The bridge's clip with index rec (in its recording): the scissor it makes current.
int32_t clip_record(int32_t rec, int32_t x, int32_t y, int32_t width, int32_t height)
{
    if (!Device)
        return 0;
    Scissor s = scissor_of(x, y, width, height);
    const Scissor &c = Clips[CurClip];
    bool same = NumClips > 0 && c.x == s.x && c.y == s.y && c.width == s.width && c.height == s.height;
    if (NumClips == 0 || (!same && NumClips < MaxScissors)) {
        Clips[NumClips] = s;
        CurClip = NumClips++;
    }
    if (rec >= 0 && rec < GfxMaxClips)
        RecScissor[rec] = CurClip;
    return CurClip;
}

void clip_use(int32_t rec)
{
    if (Device && rec >= 0 && rec < GfxMaxClips)
        CurClip = RecScissor[rec];
}

void reset_clips()
{
    NumClips = 0;
    CurClip = 0;
    clip_record(0, 0, 0, ScreenW, ScreenH);
}

void fit_picture(int32_t area_x, int32_t area_y, int32_t area_w, int32_t area_h, int32_t *x, int32_t *y, int32_t *w,
                 int32_t *h)
{
    if ((int64_t)area_w * TargetH > (int64_t)area_h * TargetW) {
        *h = area_h;
        *w = (int32_t)((int64_t)TargetW * area_h / TargetH);
    } else {
        *w = area_w;
        *h = (int32_t)((int64_t)TargetH * area_w / TargetW);
    }
    *x = area_x + (area_w - *w) / 2;
    *y = area_y + (area_h - *h) / 2;
}

void publish_settings()
{
    if (!Device) {
        GfxSettings = {0, 0, 0, 0, 480};
        return;
    }
    GfxSettings.stepping = Stepping;
    GfxSettings.smooth = Smooth;
    GfxSettings.sharp_icons = Icons;
    GfxSettings.view_extra = (int32_t)std::ceil(ViewExtra);
    GfxSettings.target_height = TargetH;
}

} // namespace gpu

using namespace gpu;

int32_t gfx_window_point(float x, float y, float *gx, float *gy)
{
    if (!Device || !Window || TargetW <= 0 || TargetH <= 0)
        return 0;
    int ww = 0, wh = 0;
    SDL_GetWindowSizeInPixels(Window, &ww, &wh);
    if (ww <= 0 || wh <= 0)
        return 0;
    float density = SDL_GetWindowPixelDensity(Window);
    if (density <= 0.0f)
        density = 1.0f;
    int32_t area[4], px, py, pw, ph;
    picture_area(ww, wh, area);
    fit_picture(area[0], area[1], area[2], area[3], &px, &py, &pw, &ph);
    if (pw <= 0 || ph <= 0)
        return 0;
    float vx = (x * density - (float)px) / (float)pw, vy = (y * density - (float)py) / (float)ph;
    if (gx)
        *gx = (((float)ScreenW + 2.0f * ViewExtra) * vx - ViewExtra) * 640.0f / (float)ScreenW - 320.0f;
    if (gy)
        *gy = vy * 480.0f - 240.0f;
    return vx >= 0.0f && vx <= 1.0f && vy >= 0.0f && vy <= 1.0f;
}

void gpu::set_screen(int32_t width, int32_t height)
{
    if (width <= 0 || height <= 0)
        return;
    ScreenW = width;
    ScreenH = height;
    if (!Device)
        return;
    compute_view_extra();
    publish_settings();
}
