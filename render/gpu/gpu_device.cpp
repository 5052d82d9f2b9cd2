// The GPU device on SDL's GPU interface (its Vulkan driver), the seven pipelines, samplers and
// buffers, and the renderer's life: gfx_init once the host's window is open, gfx_configure on
// changed video settings, gfx_quit before the window goes.
#include <cstdio>
#include <cstring>

#include "platform/platform_base.h"
#include "render/textures/atlas.h"
#include "render/gpu/gpu_local.h"
#include "render/gpu/gpu_names.h"
#include "render/textures/texpack.h"

namespace gpu {

// Null whenever no renderer is up. gfx_end_frame, release_all, gfx_configure and
// gfx_window_resized test it before touching anything else here.
SDL_GPUDevice *Device;
// Set only once the window has been claimed for the device, so release_all can take a non-null
// value as a claim to give back.
SDL_Window *Window;
int32_t RenderW, RenderH, TargetW, TargetH, ScreenW = 640, ScreenH = 480;
int32_t Wide, FollowsWindow;
float ViewExtra;
SDL_GPUTexture *Target, *Base, *Multisampled, *Depth, *Atlas;
SDL_GPUTransferBuffer *ShotXfer, *VertexXfer, *AtlasXfer;
SDL_GPUBuffer *VertexBuf;
SDL_GPUShader *ShaderV, *ShaderF;
SDL_GPUGraphicsPipeline *PipeOpaque, *PipeDepth, *PipeHalf, *PipeAdd, *PipeSub, *PipeQuarter, *PipeOverlay;
SDL_GPUSampler *Sampler, *SamplerSmooth;
// Samples holds SDL's sample count enum, not a number of samples: 0 is one sample, 1 is two, 2 is
// four, 3 is eight. DepthClip 1 cuts off what lies outside the depth range, 0 clamps it. Upscale
// is 1, 2 or 4.
int32_t Samples, DepthClip, WithoutClamp, VsyncOn = 1, Smooth, Upscale = 1, Icons, PackGeneration;

namespace {

const char *const DriverName = "vulkan";
bool Announced; // the device line is logged once per process

SDL_GPUDevice *make_device()
{
    SDL_PropertiesID props = SDL_CreateProperties();
    // The shaders are handed over as SPIR-V, and SDL accepts a driver only if it takes one of the
    // formats declared here.
    SDL_SetBooleanProperty(props, SDL_PROP_GPU_DEVICE_CREATE_SHADERS_SPIRV_BOOLEAN, true);
    SDL_SetBooleanProperty(props, SDL_PROP_GPU_DEVICE_CREATE_DEBUGMODE_BOOLEAN, false);
    SDL_SetStringProperty(props, SDL_PROP_GPU_DEVICE_CREATE_NAME_STRING, DriverName);
    SDL_GPUDevice *device = SDL_CreateGPUDeviceWithProperties(props);
    SDL_DestroyProperties(props);
    return device;
}

// Builds a colour blend of src * source op dst * destination. The pipelines differ only in these
// factors; the alpha rule is the same for each blend.
SDL_GPUColorTargetBlendState blend_of(SDL_GPUBlendFactor src, SDL_GPUBlendFactor dst, SDL_GPUBlendOp op)
{
    SDL_GPUColorTargetBlendState b{};
    b.enable_blend = true;
    b.src_color_blendfactor = src;
    b.dst_color_blendfactor = dst;
    b.color_blend_op = op;
    b.src_alpha_blendfactor = SDL_GPU_BLENDFACTOR_ZERO; // the destination's alpha is kept
    b.dst_alpha_blendfactor = SDL_GPU_BLENDFACTOR_ONE;
    b.alpha_blend_op = SDL_GPU_BLENDOP_ADD;
    return b;
}

SDL_GPUColorTargetBlendState half_blend()
{
    return blend_of(SDL_GPU_BLENDFACTOR_SRC_ALPHA, SDL_GPU_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_GPU_BLENDOP_ADD);
}

// Builds one pipeline from the shaders, Samples-style count and blend given. depth turns on both
// the depth test and the depth write, while with_depth says whether the pass has a depth target at
// all: a pipeline has to declare the attachments of the pass it is used in, even if it ignores
// depth. ShaderV, ShaderF and DepthClip must be set before the call. Gives null on failure.
SDL_GPUGraphicsPipeline *make_pipeline(SDL_GPUColorTargetBlendState blend, int32_t depth, SDL_GPUTextureFormat format,
                                       int32_t samples, int32_t with_depth)
{
    SDL_GPUVertexBufferDescription buffer{};
    buffer.slot = 0;
    buffer.pitch = VertexBytes;
    buffer.input_rate = SDL_GPU_VERTEXINPUTRATE_VERTEX;
    // The layout has to agree with the shader's inputs and with whatever fills VertexBuf: four
    // floats at byte 0, two floats at 16, four normalised bytes at 24. The last attribute ends at
    // byte 28, so VertexBytes can't be less.
    SDL_GPUVertexAttribute attributes[3] = {
        {0, 0, SDL_GPU_VERTEXELEMENTFORMAT_FLOAT4, 0},
        {1, 0, SDL_GPU_VERTEXELEMENTFORMAT_FLOAT2, 16},
        {2, 0, SDL_GPU_VERTEXELEMENTFORMAT_UBYTE4_NORM, 24},
    };
    SDL_GPUColorTargetDescription colour{};
    colour.format = format;
    colour.blend_state = blend;
    SDL_GPUGraphicsPipelineCreateInfo info{};
    info.vertex_shader = ShaderV;
    info.fragment_shader = ShaderF;
    info.vertex_input_state.vertex_buffer_descriptions = &buffer;
    info.vertex_input_state.num_vertex_buffers = 1;
    info.vertex_input_state.vertex_attributes = attributes;
    info.vertex_input_state.num_vertex_attributes = 3;
    info.primitive_type = SDL_GPU_PRIMITIVETYPE_TRIANGLELIST;
    info.rasterizer_state.fill_mode = SDL_GPU_FILLMODE_FILL;
    info.rasterizer_state.cull_mode = SDL_GPU_CULLMODE_NONE;
    // SDL clamps depth when clipping is off. The choice is baked into the pipeline, so a change of
    // DepthClip needs new pipelines.
    info.rasterizer_state.enable_depth_clip = DepthClip == 1;
    info.multisample_state.sample_count = (SDL_GPUSampleCount)samples;
    info.depth_stencil_state.enable_depth_test = depth != 0;
    info.depth_stencil_state.enable_depth_write = depth != 0;
    // With equal depths the later triangle wins, so drawing order still decides between coplanar
    // faces.
    info.depth_stencil_state.compare_op = SDL_GPU_COMPAREOP_LESS_OR_EQUAL;
    info.target_info.color_target_descriptions = &colour;
    info.target_info.num_color_targets = 1;
    info.target_info.has_depth_stencil_target = with_depth != 0;
    info.target_info.depth_stencil_format = SDL_GPU_TEXTUREFORMAT_D32_FLOAT;
    return SDL_CreateGPUGraphicsPipeline(Device, &info);
}

// Releases the pipelines that depend on Samples and nulls them, so a repeated call does nothing.
// PipeOverlay is left out because it draws to the swapchain at one sample and outlives a change of
// antialiasing; release_all releases it.
void release_pipelines()
{
    SDL_GPUGraphicsPipeline **pipes[] = {&PipeOpaque, &PipeDepth, &PipeHalf, &PipeAdd, &PipeSub, &PipeQuarter};
    for (SDL_GPUGraphicsPipeline **p : pipes) {
        if (*p)
            SDL_ReleaseGPUGraphicsPipeline(Device, *p);
        *p = nullptr;
    }
}

SDL_GPUSampler *make_sampler(SDL_GPUFilter filter)
{
    SDL_GPUSamplerCreateInfo info{};
    info.min_filter = info.mag_filter = filter;
    info.mipmap_mode = SDL_GPU_SAMPLERMIPMAPMODE_NEAREST;
    // Clamping works at the edge of the whole texture only. It doesn't stop a linear sample near
    // one atlas rectangle's border from reaching into its neighbour.
    info.address_mode_u = info.address_mode_v = info.address_mode_w = SDL_GPU_SAMPLERADDRESSMODE_CLAMP_TO_EDGE;
    return SDL_CreateGPUSampler(Device, &info);
}

SDL_GPUTransferBuffer *make_xfer(SDL_GPUTransferBufferUsage usage, uint32_t size)
{
    SDL_GPUTransferBufferCreateInfo info{};
    info.usage = usage;
    info.size = size;
    return SDL_CreateGPUTransferBuffer(Device, &info);
}

// The texture settings of the video settings, with the texture packs' state, as the atlas takes them.
AtlasConfig atlas_config(const GfxConfig &video)
{
    // An upscale other than 2 or 4 becomes 1, so a setting of 3 means no upscaling.
    return {video.upscale == 2 || video.upscale == 4 ? video.upscale : 1, video.smooth != 0, video.icons != 0,
            texpack_generation(), texpack_active()};
}

// The GPU's atlas texture at the size of the atlas's memory copy. Its texels are never read
// before the atlas has placed (and queued) new ones, so it starts undefined.
int32_t make_atlas_texture()
{
    if (Atlas)
        SDL_ReleaseGPUTexture(Device, Atlas);
    // Cleared before the size check and the creation, so a failure leaves null and not a released
    // texture. gfx_configure sees the null and tries again.
    Atlas = nullptr;
    const int32_t size = atlas_size();
    if (size <= 0)
        return 0;
    SDL_GPUTextureCreateInfo info{};
    info.type = SDL_GPU_TEXTURETYPE_2D;
    info.format = SDL_GPU_TEXTUREFORMAT_R8G8B8A8_UNORM;
    info.usage = SDL_GPU_TEXTUREUSAGE_SAMPLER;
    info.width = info.height = (Uint32)size;
    info.layer_count_or_depth = 1;
    info.num_levels = 1;
    Atlas = SDL_CreateGPUTexture(Device, &info);
    return Atlas != nullptr;
}

void announce()
{
    if (Announced)
        return;
    Announced = true;
    // The line ends with the driver's info text, or its version when there is none, or a question
    // mark when both are empty. With driver, info and version all empty it reads "driver ?".
    GpuNames names;
    gpu_names(&names);
    std::fprintf(stderr, "gfx: %s on %s, driver %s%s%s\n", SDL_GetGPUDeviceDriver(Device),
                 names.device[0] ? names.device : "a GPU", names.driver, names.driver[0] ? " " : "",
                 names.info[0] ? names.info : names.version[0] ? names.version : "?");
}

} // namespace

// Picks the highest sample count the device supports for both the colour and the depth format,
// since the two are used together in one pass. The request is rounded down first: antialias 6
// starts at four samples and falls back to two, then to 0 for none. Without a device, or below 2,
// the answer is 0.
int32_t sample_count(int32_t antialias)
{
    static const int32_t Tries8[] = {3, 2, 1}, Tries4[] = {2, 1}, Tries2[] = {1};
    const int32_t *tries = nullptr;
    int32_t n = 0;
    if (antialias >= 8)
        tries = Tries8, n = 3;
    else if (antialias >= 4)
        tries = Tries4, n = 2;
    else if (antialias >= 2)
        tries = Tries2, n = 1;
    for (int32_t i = 0; i < n && Device; i++) {
        SDL_GPUSampleCount c = (SDL_GPUSampleCount)tries[i];
        if (SDL_GPUTextureSupportsSampleCount(Device, SDL_GPU_TEXTUREFORMAT_R8G8B8A8_UNORM, c) &&
            SDL_GPUTextureSupportsSampleCount(Device, SDL_GPU_TEXTUREFORMAT_D32_FLOAT, c))
            return tries[i];
    }
    return 0;
}

// Replaces the pipelines for the current Samples, so Samples has to be set first. The old ones are
// released before the new ones exist, which is why gfx_configure waits for the GPU beforehand.
// Gives 0 if one could not be made.
int32_t make_pipelines()
{
    release_pipelines();
    SDL_GPUColorTargetBlendState none{};
    const SDL_GPUTextureFormat rgba = SDL_GPU_TEXTUREFORMAT_R8G8B8A8_UNORM;
    PipeOpaque = make_pipeline(none, 0, rgba, Samples, 1);
    PipeDepth = make_pipeline(none, 1, rgba, Samples, 1);
    PipeHalf = make_pipeline(half_blend(), 0, rgba, Samples, 1);
    // Source plus destination, limited by the target format: 0.75 over 0.5 stores 1.0.
    PipeAdd = make_pipeline(blend_of(SDL_GPU_BLENDFACTOR_ONE, SDL_GPU_BLENDFACTOR_ONE, SDL_GPU_BLENDOP_ADD), 0, rgba,
                            Samples, 1);
    // Reverse subtract takes the source away from the destination: 0.75 over 0.5 would be -0.25
    // and stores 0.
    PipeSub = make_pipeline(
        blend_of(SDL_GPU_BLENDFACTOR_ONE, SDL_GPU_BLENDFACTOR_ONE, SDL_GPU_BLENDOP_REVERSE_SUBTRACT), 0, rgba,
        Samples, 1);
    // Adds the source scaled by its own alpha and leaves the destination at full weight. With a
    // source alpha of 0.25, 0.8 over 0.5 gives 0.7.
    PipeQuarter = make_pipeline(blend_of(SDL_GPU_BLENDFACTOR_SRC_ALPHA, SDL_GPU_BLENDFACTOR_ONE, SDL_GPU_BLENDOP_ADD),
                                0, rgba, Samples, 1);
    return PipeOpaque && PipeDepth && PipeHalf && PipeAdd && PipeSub && PipeQuarter;
}

void present_mode(int32_t vsync)
{
    // Immediate mode is optional in SDL, so it is asked about first. Where the window lacks it,
    // the request falls through to vsync, which SDL guarantees, and VsyncOn records what is really
    // in force.
    if (!vsync && SDL_WindowSupportsGPUPresentMode(Device, Window, SDL_GPU_PRESENTMODE_IMMEDIATE)) {
        SDL_SetGPUSwapchainParameters(Device, Window, SDL_GPU_SWAPCHAINCOMPOSITION_SDR,
                                      SDL_GPU_PRESENTMODE_IMMEDIATE);
        VsyncOn = 0;
        return;
    }
    SDL_SetGPUSwapchainParameters(Device, Window, SDL_GPU_SWAPCHAINCOMPOSITION_SDR, SDL_GPU_PRESENTMODE_VSYNC);
    VsyncOn = 1;
}

// Undoes gfx_init from whatever stage it reached: handles not yet made are null and are skipped.
// With no device it returns at once, so gfx_quit may follow a failed gfx_init or be called twice.
void release_all()
{
    if (!Device)
        return;
    SDL_WaitForGPUIdle(Device);
    release_pipelines();
    if (PipeOverlay)
        SDL_ReleaseGPUGraphicsPipeline(Device, PipeOverlay);
    SDL_GPUTexture **textures[] = {&Target, &Base, &Multisampled, &Depth, &Atlas};
    for (SDL_GPUTexture **t : textures) {
        if (*t)
            SDL_ReleaseGPUTexture(Device, *t);
        *t = nullptr;
    }
    SDL_GPUTransferBuffer **xfers[] = {&ShotXfer, &VertexXfer, &AtlasXfer};
    for (SDL_GPUTransferBuffer **x : xfers) {
        if (*x)
            SDL_ReleaseGPUTransferBuffer(Device, *x);
        *x = nullptr;
    }
    if (VertexBuf)
        SDL_ReleaseGPUBuffer(Device, VertexBuf);
    if (Sampler)
        SDL_ReleaseGPUSampler(Device, Sampler);
    if (SamplerSmooth)
        SDL_ReleaseGPUSampler(Device, SamplerSmooth);
    // The shaders are kept until here because gfx_configure needs them to rebuild the pipelines.
    if (ShaderV)
        SDL_ReleaseGPUShader(Device, ShaderV);
    if (ShaderF)
        SDL_ReleaseGPUShader(Device, ShaderF);
    // The window must be given back while the device still exists, and the device goes last
    // because everything above was made on it.
    if (Window)
        SDL_ReleaseWindowFromGPUDevice(Device, Window);
    SDL_DestroyGPUDevice(Device);
    Device = nullptr;
    Window = nullptr;
    PipeOverlay = nullptr;
    VertexBuf = nullptr;
    Sampler = SamplerSmooth = nullptr;
    ShaderV = ShaderF = nullptr;
    TargetW = TargetH = 0;
    // From here the CPU side follows: the atlas's memory goes, the texture records start empty,
    // and the settings are published after Stepping is cleared so that readers see the renderer
    // gone.
    atlas_free();
    gfx_textures_reset();
    Stepping = 0;
    publish_settings();
}

} // namespace gpu

using namespace gpu;

void gfx_without_depth_clamp()
{
    // Only gfx_init reads this, so a call while the renderer is up has no effect until the next
    // gfx_init.
    WithoutClamp = 1;
}

int32_t gfx_init(SDL_Window *window, const GfxConfig *video)
{
    host_trace("gfx_init");
    // Tested before release_all, so a call with a null argument leaves a running renderer as it
    // was.
    if (!window || !video)
        return 0;
    release_all(); // a second window (after gfx_quit) starts from nothing
    RenderW = video->render_w;
    RenderH = video->render_h;
    Wide = video->widescreen != 0;
    // Settled before make_pipelines, which bakes it in. It is worked out afresh at each gfx_init,
    // and gfx_configure leaves it alone.
    DepthClip = 0;
    GpuNames names;
    if (WithoutClamp) {
        DepthClip = 1;
    } else if (gpu_names(&names) && !names.depth_clamp) {
        std::fprintf(stderr, "gfx: no %s device with depth clamping (%s), so trying one without\n", DriverName,
                     "its device lacks the depthClamp feature");
        DepthClip = 1;
    }
    Device = make_device();
    if (!Device) {
        std::fprintf(stderr, "SDL_CreateGPUDevice: %s\n%s\n", SDL_GetError(), "");
        platform_fatal("Zibbo Plom needs a graphics card with Vulkan.");
    }
    if (DepthClip)
        std::fprintf(stderr, "gfx: the device has no depth clamping, so depth is clipped\n");
    announce();
    if (!SDL_ClaimWindowForGPUDevice(Device, window)) {
        std::fprintf(stderr, "SDL_ClaimWindowForGPUDevice: %s\n", SDL_GetError());
        // Nothing but the device exists yet and Window is still unset, so the device is destroyed
        // directly.
        SDL_DestroyGPUDevice(Device);
        Device = nullptr;
        return 0;
    }
    Window = window;
    // SDL starts a claimed window in vsync mode, so present_mode is needed only to turn it off.
    VsyncOn = 1;
    if (!video->vsync)
        present_mode(0);
    ShaderV = make_shader(VertexSource, SDL_GPU_SHADERSTAGE_VERTEX, 0, 0);
    ShaderF = make_shader(FragmentSource, SDL_GPU_SHADERSTAGE_FRAGMENT, 1, 1);
    if (!ShaderV || !ShaderF) {
        release_all();
        return 0;
    }
    Samples = sample_count(video->antialias);
    Smooth = video->smooth != 0;
    if (!make_pipelines()) {
        std::fprintf(stderr, "Pipeline: %s\n", SDL_GetError());
        release_all();
        return 0;
    }
    // The swapchain's format is known only once the window is claimed. This pipeline has one
    // sample and no depth target. A failure is only reported, and the renderer starts without it.
    PipeOverlay = make_pipeline(half_blend(), 0, SDL_GetGPUSwapchainTextureFormat(Device, Window), 0, 0);
    if (!PipeOverlay)
        std::fprintf(stderr, "Overlay pipeline: %s\n", SDL_GetError());
    TargetW = TargetH = 0;
    set_target_size(RenderW, RenderH, 1);
    if (!Target || !Base || !Depth || !ShotXfer || (Samples && !Multisampled)) {
        // Said at once, before later calls put their own errors over the reason.
        std::fprintf(stderr, "GPU resources: %s\n", SDL_GetError());
        release_all();
        return 0;
    }
    const AtlasConfig textures = atlas_config(*video);
    Upscale = textures.upscale;
    Icons = textures.icons;
    PackGeneration = textures.pack_generation;
    // The order matters: make_atlas_texture takes its size from atlas_size, so the atlas has to be
    // set up first, and the GPU texture isn't tried if that fails. The result is checked below
    // with the other resources.
    int32_t atlas = atlas_init(textures) && make_atlas_texture();
    Sampler = make_sampler(SDL_GPU_FILTER_NEAREST);
    SamplerSmooth = make_sampler(SDL_GPU_FILTER_LINEAR);
    SDL_GPUBufferCreateInfo vb{};
    vb.usage = SDL_GPU_BUFFERUSAGE_VERTEX;
    vb.size = (Uint32)MaxVertices * VertexBytes;
    VertexBuf = SDL_CreateGPUBuffer(Device, &vb);
    VertexXfer = make_xfer(SDL_GPU_TRANSFERBUFFERUSAGE_UPLOAD, (uint32_t)MaxVertices * VertexBytes);
    AtlasXfer = make_xfer(SDL_GPU_TRANSFERBUFFERUSAGE_UPLOAD, AtlasXferBytes);
    if (!Target || !Base || !Depth || !ShotXfer || (Samples && !Multisampled) || !atlas || !Sampler ||
        !SamplerSmooth || !VertexBuf || !VertexXfer || !AtlasXfer) {
        std::fprintf(stderr, "GPU resources: %s\n", SDL_GetError());
        release_all();
        return 0;
    }
    set_picture_rate(video->fps);
    // Textures asked for before the atlas existed were answered with records, not with places in
    // the atlas. Those records are forgotten, and the triangles recorded so far, which may hold
    // their handles, are dropped with them.
    gfx_textures_reset();
    GfxNumTris = 0;
    reset_clips();
    publish_settings();
    return 1;
}

void gfx_configure(const GfxConfig *video)
{
    host_trace("gfx_configure");
    if (!Device || !video)
        return;
    // Textures, pipelines and targets may be replaced below, so work already submitted has to
    // finish first.
    SDL_WaitForGPUIdle(Device);
    // A new upscale factor, smoothing or pack generation empties the atlas (its upload list
    // with it); a new size asks for a new GPU texture as well. When that can't be made there
    // are no pictures, and the next change of settings tries again.
    const AtlasConfig textures = atlas_config(*video);
    const int32_t emptied = atlas_configure(textures);
    // atlas_configure answers 2 when the atlas has a new size. A missing texture is retried even
    // when nothing about the atlas has changed.
    if ((emptied == 2 || !Atlas) && !make_atlas_texture())
        std::fprintf(stderr, "GPU resources: %s\n", SDL_GetError());
    if (emptied)
        gfx_textures_reset();
    Upscale = textures.upscale;
    PackGeneration = textures.pack_generation;
    Wide = video->widescreen != 0;
    Icons = textures.icons;
    int32_t force = 0;
    int32_t samples = sample_count(video->antialias);
    if (samples != Samples) {
        // The sample count is part of both the pipelines and the targets, so both are remade.
        // force is set because the size may be unchanged, and the targets would otherwise keep the
        // old count.
        Samples = samples;
        make_pipelines();
        force = 1;
    }
    set_target_size(video->render_w, video->render_h, force);
    present_mode(video->vsync);
    Smooth = textures.smooth;
    set_picture_rate(video->fps);
    BaseStale = 1;
    publish_settings();
}

void gfx_window_resized()
{
    host_trace("gfx_window_resized");
    // Only a target whose size follows the window is affected by a resize.
    if (!Device || !FollowsWindow)
        return;
    SDL_WaitForGPUIdle(Device);
    // The configured size is passed again unforced, to be worked out anew against the window.
    set_target_size(RenderW, RenderH, 0);
    BaseStale = 1;
    publish_settings();
}

// The host is about to close its window (and SDL): the GPU is let finish and everything made on
// the device is released with it, so a later window can have a renderer of its own.
void gfx_quit()
{
    host_trace("gfx_quit");
    release_all();
}
