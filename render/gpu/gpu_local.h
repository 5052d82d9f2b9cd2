// The GPU renderer's own state, shared by its files (gpu_*.cpp). One instance; none of it exists
// in a run without a window (Device stays null and every gfx_* call that would use it returns).
//
//   gpu_device.cpp   the device, shaders' use, the seven pipelines, samplers, buffers, init,
//                    configure, resize, quit
//   gpu_shaders.cpp  the two shaders' HLSL texts, compiled to SPIR-V when the renderer starts
//   gpu_targets.cpp  target size, the targets, the wide view's extra, scissors, window points
//   gpu_frame.cpp    the end of a step: matching with the step before, owners, timing, the sort
//   gpu_draw.cpp     one picture: vertices, runs, the upload, the render pass, the window, shots
//   gpu_present.cpp  pictures between steps and their pacing, the pace log
// Game thread only.
#pragma once
#include <SDL3/SDL.h>

#include <cstdint>

#include "render/gpu/gfx_record.h"

namespace gpu {

constexpr int32_t MaxVertices = 300000;
constexpr uint32_t VertexBytes = 28;
constexpr int32_t MaxScissors = 64;

struct Scissor {
    int32_t x, y, width, height;
};

// The vertex of the GPU vertex buffer: clip-space position, atlas coordinates, colour bytes.
struct GpuVertex {
    float x, y, z, w;
    float u, v;
    uint32_t colour;
};
static_assert(sizeof(GpuVertex) == VertexBytes, "a GPU vertex is 28 bytes");

// The device and what is made on it.
extern SDL_GPUDevice *Device;
extern SDL_Window *Window;
extern int32_t RenderW, RenderH, TargetW, TargetH, ScreenW, ScreenH;
extern int32_t Wide, FollowsWindow;
extern float ViewExtra;
extern SDL_GPUTexture *Target, *Base, *Multisampled, *Depth, *Atlas;
extern SDL_GPUTransferBuffer *ShotXfer, *VertexXfer, *AtlasXfer;
extern SDL_GPUBuffer *VertexBuf;
extern SDL_GPUShader *ShaderV, *ShaderF;
extern SDL_GPUGraphicsPipeline *PipeOpaque, *PipeDepth, *PipeHalf, *PipeAdd, *PipeSub, *PipeQuarter, *PipeOverlay;
extern SDL_GPUSampler *Sampler, *SamplerSmooth;
extern int32_t Samples, DepthClip, WithoutClamp, VsyncOn, Smooth, Upscale, Icons, PackGeneration;

// The frame being built: scissors in target pixels (index 0 the whole screen).
extern Scissor Clips[MaxScissors];
extern int32_t NumClips, CurClip;

// The shown step.
extern Scissor ShownClips[MaxScissors];
extern int32_t ShownClear;
extern uint8_t ShownRGB[3];         // the colour of the shown step's clear
extern int32_t Order[GfxMaxTris];
extern int32_t NumOrder;            // entries of Order (the last sorted step's count)

// Picture-rate state.
extern int32_t Stepping, Unlimited, PictureRate, StepsPerFrame, StepsDone, BaseStale;
extern uint64_t StepAt, FrameStart, FrameLength, IdealStart, IdealPrev, ShownAt, ShownGap;
extern float PicturesFree;
extern int32_t PretendCap;
extern uint64_t PretendSlot;
extern int32_t PaceLog;
extern int32_t DrawnSince;
extern const char *ShotPath;
extern int32_t AcquireFailed;
// gfx_unpaced: 0 paced as the settings say; else no picture dropped or waited for, each finished
// before the next, and shown in the window (UnpacedShown) or not (UnpacedDrawn).
enum { UnpacedDrawn = 1, UnpacedShown = 2 };
extern int32_t Unpaced;
extern int32_t LastDraws;           // the draw calls of the last picture

// gpu_shaders.cpp
SDL_GPUShader *make_shader(const char *source, SDL_GPUShaderStage stage, uint32_t samplers, uint32_t uniforms);
extern const char *const VertexSource;
extern const char *const FragmentSource;

// gpu_device.cpp
int32_t sample_count(int32_t antialias);
int32_t make_pipelines();
void present_mode(int32_t vsync);
void release_all();

// gpu_targets.cpp
void set_target_size(int32_t width, int32_t height, int32_t force);
void compute_view_extra();
void resolve_size(int32_t asked_w, int32_t asked_h, int32_t window_w, int32_t window_h, const int32_t area[4],
                  int32_t wide, int32_t *out_w, int32_t *out_h, int32_t *follows);
float view_extra_of(int32_t wide, int32_t target_w, int32_t target_h, int32_t screen_w);
Scissor scissor_of(int32_t x, int32_t y, int32_t width, int32_t height);
void fit_picture(int32_t area_x, int32_t area_y, int32_t area_w, int32_t area_h, int32_t *x, int32_t *y, int32_t *w,
                 int32_t *h);
void picture_area(int32_t window_w, int32_t window_h, int32_t area[4]);
void reset_clips();
void publish_settings();
int32_t clip_record(int32_t rec, int32_t x, int32_t y, int32_t width, int32_t height);
void clip_use(int32_t rec);
void set_screen(int32_t width, int32_t height);

// gpu_frame.cpp (end_step before the exchange of the lists, finish_step after it)
void end_step();
void finish_step(int32_t cleared);
void sort_tris(const GfxTri *tris, int32_t count, int32_t *order);
void match_step(GfxTri *tris, int32_t count, const GfxTri *shown, int32_t shown_count);

// gpu_draw.cpp
void draw_shown(float t);
void put_vert(GpuVertex *out, const GfxVertex &v, const float *prev, float t, TextureHandle texture, int32_t slice);
int32_t save_png(const char *path, const uint8_t *rgba, int32_t w, int32_t h);

// gpu_present.cpp
void set_picture_rate(int32_t rate);
uint64_t counter_now();
uint64_t counter_frequency();

} // namespace gpu
