// One picture of the shown step, all in one command buffer: the step's triangles (at in-between
// factor t) become GPU vertices in runs of equal pipeline, clip and filtering; the vertices and
// the waiting atlas rectangles go up in one copy pass; the render pass draws them over the
// previous picture (or a clear); the target is shown letterboxed in the window with the touch
// controls on top, and downloaded for a screenshot when one is asked for.
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/data/files.h"
#include "platform/touch.h"
#include "render/textures/atlas.h"
#include "render/gpu/gpu_local.h"
#include "render/textures/texpack.h"

namespace gpu {

namespace {

// A stretch of consecutive vertices in the vertex buffer that one draw call covers. first and
// count are in vertices, not triangles.
struct DrawRun {
    uint32_t first, count;
    int16_t mode, textured, clip, point;
};

constexpr int32_t MaxOverlay = 6000;

// A run opened by add_pass holds at least one triangle, so MaxVertices / 3 entries suffice even
// when no two neighbours share their state.
DrawRun Runs[MaxVertices / 3 + 2];
int32_t NumRuns;
TouchVertex OverlayVerts[MaxOverlay];

// What a run's mode turns into: the pipeline to bind, and the two numbers render pushes to the
// fragment shader.
struct PassLook {
    SDL_GPUGraphicsPipeline *pipe;
    float alpha, texture_mode;
};

// Modes 0 to 3 come from the triangles; -2, -3 and -4 are made up by draw_shown for the first pass
// of a textured blended triangle, a triangle with a depth slice, and the previous picture's quad.
// Mode -1 and unlisted values get the plain opaque look.
PassLook look_of(int32_t mode)
{
    switch (mode) {
    case -4: return {PipeOpaque, 1.0f, 4.0f};
    case -3: return {PipeDepth, 1.0f, 1.0f};
    case -2: return {PipeOpaque, 1.0f, 2.0f};
    case 0: return {PipeHalf, 0.5f, 3.0f};
    case 1: return {PipeAdd, 1.0f, 3.0f};
    case 2: return {PipeSub, 1.0f, 3.0f};
    case 3: return {PipeQuarter, 0.25f, 3.0f};
    default: return {PipeOpaque, 1.0f, 1.0f};
    }
}

// The triangle's screen positions at t, for the facing test.
float winding(const GfxTri &tr, float t)
{
    // Returns twice the signed area, whose sign tells the facing: (0,0), (10,0), (0,10) gives 100,
    // and swapping the last two points gives -100. It reads tr.prev unconditionally, so call it
    // only for a matched triangle.
    float x[3], y[3];
    for (int32_t k = 0; k < 3; k++) {
        x[k] = tr.prev[k][0] + (tr.v[k].x - tr.prev[k][0]) * t;
        y[k] = tr.prev[k][1] + (tr.v[k].y - tr.prev[k][1]) * t;
    }
    return (x[1] - x[0]) * (y[2] - y[0]) - (x[2] - x[0]) * (y[1] - y[0]);
}

// Appends one triangle and advances n by 3. It doesn't check for room, so the caller must make
// sure that three more vertices fit.
void add_pass(GpuVertex *out, int32_t *n, const GfxTri &tr, int32_t mode, float t)
{
    int16_t textured = tr.texture ? 1 : 0, point = tr.texture && tr.texture->point_sampled ? 1 : 0;
    // An index outside the table falls back to clip 0, because scissor_rect indexes ShownClips
    // with it unchecked.
    int16_t clip = (int16_t)(tr.scissor >= 0 && tr.scissor < MaxScissors ? tr.scissor : 0);
    // Only the latest run may be extended. Joining an earlier run with the same state would draw
    // this triangle before those in between and change the blending and overlap.
    DrawRun *last = NumRuns ? &Runs[NumRuns - 1] : nullptr;
    if (last && last->mode == mode && last->textured == textured && last->clip == clip && last->point == point)
        last->count += 3;
    else
        Runs[NumRuns++] = {(uint32_t)*n, 3, (int16_t)mode, textured, clip, point};
    int32_t slice = mode == -3 ? tr.depth : 0;
    // An unmatched triangle passes no earlier position, so it stands at its final place for every
    // t.
    for (int32_t k = 0; k < 3; k++)
        put_vert(&out[(*n)++], tr.v[k], tr.matched ? tr.prev[k] : nullptr, t, tr.texture, slice);
}

// The touch controls' triangles after the game's; their count, or 0 when they don't fit.
int32_t put_overlay(GpuVertex *out, int32_t n, int32_t *fill, float alphas[2])
{
    if (!PipeOverlay)
        return 0;
    int ww = 0, wh = 0;
    SDL_GetWindowSizeInPixels(Window, &ww, &wh);
    if (ww <= 0 || wh <= 0)
        return 0;
    int32_t count = touch_shapes(ww, wh, OverlayVerts, MaxOverlay, fill, alphas);
    // All or nothing: the controls share the vertex buffer with the game's triangles, so they are
    // left out when both together exceed MaxVertices.
    if (count <= 0 || count > MaxOverlay || n + count > MaxVertices)
        return 0;
    for (int32_t i = 0; i < count; i++) {
        const TouchVertex &v = OverlayVerts[i];
        // Window pixels become clip space with y turned over: in a window 800 wide, x = 400 gives
        // 0, and y = 0 gives 1, the top edge. The colour's top byte is forced to 255; the opacity
        // comes from alphas, which show pushes for each group.
        out[n + i] = {v.x / (float)ww * 2.0f - 1.0f, 1.0f - v.y / (float)wh * 2.0f, 0.0f, 1.0f, 0.0f, 0.0f,
                      v.colour | 0xFF000000u};
    }
    return count;
}

// The waiting atlas rectangles, in order, as far as the 32 MiB transfer buffer takes them: the
// atlas stages their rows into it (and drops them from its list), then each goes to its place.
void upload_atlas(SDL_GPUCopyPass *copy)
{
    static AtlasUpload staged[AtlasMaxDirty];
    if (!Atlas || !atlas_pending() || !atlas_pixels())
        return;
    uint8_t *xfer = (uint8_t *)SDL_MapGPUTransferBuffer(Device, AtlasXfer, true);
    if (!xfer)
        return; // they wait for the next picture
    const int32_t count = atlas_stage(xfer, AtlasXferBytes, staged, AtlasMaxDirty);
    SDL_UnmapGPUTransferBuffer(Device, AtlasXfer);
    for (int32_t i = 0; i < count; i++) {
        const AtlasUpload &up = staged[i];
        SDL_GPUTextureTransferInfo src{};
        src.transfer_buffer = AtlasXfer;
        src.offset = up.offset;
        // The staged rows of a rectangle lie directly after one another, so the row length is the
        // rectangle's own width.
        src.pixels_per_row = (Uint32)up.width;
        src.rows_per_layer = (Uint32)up.height;
        SDL_GPUTextureRegion dst{};
        dst.texture = Atlas;
        dst.x = (Uint32)up.x;
        dst.y = (Uint32)up.y;
        dst.w = (Uint32)up.width;
        dst.h = (Uint32)up.height;
        dst.d = 1;
        // No cycling here: it could hand out fresh storage for the atlas, and everything outside
        // this rectangle would be lost.
        SDL_UploadToGPUTexture(copy, &src, &dst, false);
    }
}

// Copies the full TargetW by TargetH area, so both textures must be at least that size.
void copy_texture(SDL_GPUCopyPass *copy, SDL_GPUTexture *from, SDL_GPUTexture *to)
{
    SDL_GPUTextureLocation a{}, b{};
    a.texture = from;
    b.texture = to;
    SDL_CopyGPUTextureToTexture(copy, &a, &b, (Uint32)TargetW, (Uint32)TargetH, 1, false);
}

// A clip's scissor within the target (a clip beyond it would not be a valid scissor).
SDL_Rect scissor_rect(int32_t clip)
{
    // Cuts the clip at the target's edges: x = -10 with width 50 becomes x = 0 with width 40. A
    // clip wholly outside ends with width or height 0, which render takes as nothing to draw.
    Scissor s = ShownClips[clip];
    int32_t x0 = s.x < 0 ? 0 : s.x, y0 = s.y < 0 ? 0 : s.y;
    int32_t x1 = s.x + s.width > TargetW ? TargetW : s.x + s.width;
    int32_t y1 = s.y + s.height > TargetH ? TargetH : s.y + s.height;
    return {x0, y0, x1 > x0 ? x1 - x0 : 0, y1 > y0 ? y1 - y0 : 0};
}

void render(SDL_GPUCommandBuffer *cmd)
{
    SDL_GPUColorTargetInfo colour{};
    const uint8_t *rgb = ShownRGB;
    colour.clear_color = {(float)rgb[0] / 255.0f, (float)rgb[1] / 255.0f, (float)rgb[2] / 255.0f, 1.0f};
    // The resolve writes the finished samples into Target but doesn't keep the multisampled
    // contents, so there is nothing to load next time. The picture before comes in as the mode -4
    // quad instead, and this pass can start from a clear.
    if (Multisampled) {
        colour.texture = Multisampled;
        colour.load_op = SDL_GPU_LOADOP_CLEAR;
        colour.store_op = SDL_GPU_STOREOP_RESOLVE;
        colour.resolve_texture = Target;
    } else {
        colour.texture = Target;
        // Without multisampling the earlier picture is still in Target, so loading it is enough
        // when the step didn't clear.
        colour.load_op = ShownClear ? SDL_GPU_LOADOP_CLEAR : SDL_GPU_LOADOP_LOAD;
        colour.store_op = SDL_GPU_STOREOP_STORE;
    }
    SDL_GPUDepthStencilTargetInfo depth{};
    depth.texture = Depth;
    // Depth starts at the far end for each picture and is thrown away afterwards; it orders
    // triangles within one picture only.
    depth.clear_depth = 1.0f;
    depth.load_op = SDL_GPU_LOADOP_CLEAR;
    depth.store_op = SDL_GPU_STOREOP_DONT_CARE;
    depth.stencil_load_op = SDL_GPU_LOADOP_DONT_CARE;
    depth.stencil_store_op = SDL_GPU_STOREOP_DONT_CARE;
    SDL_GPURenderPass *pass = SDL_BeginGPURenderPass(cmd, &colour, 1, &depth);
    if (!pass)
        return;
    SDL_GPUBufferBinding vb{VertexBuf, 0};
    SDL_BindGPUVertexBuffers(pass, 0, &vb, 1);
    // Runs are drawn strictly in list order, which is the sorted order of the triangles.
    for (int32_t i = 0; i < NumRuns; i++) {
        const DrawRun &r = Runs[i];
        SDL_Rect sc = scissor_rect(r.clip);
        if (sc.w <= 0 || sc.h <= 0)
            continue;
        PassLook look = look_of(r.mode);
        SDL_BindGPUGraphicsPipeline(pass, look.pipe);
        // The block is four floats: alpha, texture mode and two fillers. An untextured run sends
        // texture mode 0 whatever its look says.
        float block[4] = {look.alpha, r.textured ? look.texture_mode : 0.0f, 0.0f, 0.0f};
        SDL_PushGPUFragmentUniformData(cmd, 0, block, sizeof block);
        SDL_SetGPUScissor(pass, &sc);
        // The quad of the previous picture reads Base; the other runs read the atlas. A
        // point-sampled texture keeps the plain sampler even with smoothing on, matching the
        // coordinates put_vert gave it.
        SDL_GPUTextureSamplerBinding tex{r.mode == -4 ? Base : Atlas, Smooth && !r.point ? SamplerSmooth : Sampler};
        SDL_BindGPUFragmentSamplers(pass, 0, &tex, 1);
        SDL_DrawGPUPrimitives(pass, r.count, 1, r.first, 0);
    }
    SDL_EndGPURenderPass(pass);
}

void show(SDL_GPUCommandBuffer *cmd, int32_t overlay_at, int32_t overlay_count, int32_t fill, const float alphas[2])
{
    if (Unpaced == UnpacedDrawn)
        return;
    SDL_GPUTexture *swap = nullptr;
    Uint32 sw = 0, sh = 0;
    // While stepping or unpaced, the call doesn't block, so a busy swapchain also yields no
    // texture and this picture just isn't shown. Otherwise the wait here holds the game to the
    // window's pace.
    bool ok = Stepping || Unpaced ? SDL_AcquireGPUSwapchainTexture(cmd, Window, &swap, &sw, &sh)
                                  : SDL_WaitAndAcquireGPUSwapchainTexture(cmd, Window, &swap, &sw, &sh);
    // Counts failures in a row: a texture obtained resets the count, while a null one leaves it
    // alone. draw_shown claims the window again at 8.
    if (!ok) {
        AcquireFailed++;
        return;
    }
    if (!swap)
        return; // nothing to draw on this time (a hidden or minimised window)
    AcquireFailed = 0;
    int32_t area[4], x, y, w, h;
    picture_area((int32_t)sw, (int32_t)sh, area);
    fit_picture(area[0], area[1], area[2], area[3], &x, &y, &w, &h);
    SDL_GPUBlitInfo blit{};
    blit.source.texture = Target;
    blit.source.w = (Uint32)TargetW;
    blit.source.h = (Uint32)TargetH;
    blit.destination.texture = swap;
    blit.destination.x = (Uint32)(x > 0 ? x : 0);
    blit.destination.y = (Uint32)(y > 0 ? y : 0);
    blit.destination.w = (Uint32)(w > 0 ? w : 1);
    blit.destination.h = (Uint32)(h > 0 ? h : 1);
    // The clear paints the bars around the picture black before the blit fills its rectangle.
    blit.load_op = SDL_GPU_LOADOP_CLEAR;
    blit.clear_color = {0.0f, 0.0f, 0.0f, 1.0f};
    blit.filter = SDL_GPU_FILTER_LINEAR;
    SDL_BlitGPUTexture(cmd, &blit);
    if (overlay_count <= 0)
        return;
    // A second pass straight onto the window's texture; it must load, or the picture just blitted
    // would be wiped.
    SDL_GPUColorTargetInfo colour{};
    colour.texture = swap;
    colour.load_op = SDL_GPU_LOADOP_LOAD;
    colour.store_op = SDL_GPU_STOREOP_STORE;
    SDL_GPURenderPass *pass = SDL_BeginGPURenderPass(cmd, &colour, 1, nullptr);
    if (!pass)
        return;
    SDL_GPUBufferBinding vb{VertexBuf, 0};
    SDL_BindGPUVertexBuffers(pass, 0, &vb, 1);
    SDL_BindGPUGraphicsPipeline(pass, PipeOverlay);
    SDL_GPUTextureSamplerBinding tex{Atlas, Sampler};
    SDL_BindGPUFragmentSamplers(pass, 0, &tex, 1);
    // The first fill vertices use alphas[0], the rest alphas[1]. With overlay_at 900, 60 vertices
    // and fill 36, the draws are 36 from 900 and 24 from 936.
    int32_t groups[2][2] = {{overlay_at, fill}, {overlay_at + fill, overlay_count - fill}};
    for (int32_t g = 0; g < 2; g++) {
        if (groups[g][1] <= 0)
            continue;
        float block[4] = {alphas[g], 0.0f, 0.0f, 0.0f};
        SDL_PushGPUFragmentUniformData(cmd, 0, block, sizeof block);
        SDL_DrawGPUPrimitives(pass, (Uint32)groups[g][1], 1, (Uint32)groups[g][0], 0);
    }
    SDL_EndGPURenderPass(pass);
}

// Submits the command buffer itself, in place of draw_shown's plain submit, because it needs a
// fence: the downloaded pixels can be read only after the GPU has finished the copy.
void save_shot(SDL_GPUCommandBuffer *cmd)
{
    const char *path = ShotPath;
    ShotPath = nullptr; // the request is over whatever happens
    SDL_GPUFence *fence = SDL_SubmitGPUCommandBufferAndAcquireFence(cmd);
    if (!fence)
        return;
    SDL_WaitForGPUFences(Device, true, &fence, 1);
    SDL_ReleaseGPUFence(Device, fence);
    const uint8_t *pixels = (const uint8_t *)SDL_MapGPUTransferBuffer(Device, ShotXfer, false);
    if (!pixels)
        return;
    if (!save_png(path, pixels, TargetW, TargetH))
        std::fprintf(stderr, "gfx: the screenshot %s can't be written\n", path);
    SDL_UnmapGPUTransferBuffer(Device, ShotXfer);
}

void claim_again()
{
    AcquireFailed = 0;
    std::fprintf(stderr, "gfx: no picture from the window (%s), so it's claimed again\n", SDL_GetError());
    // The GPU may still be using the window's textures, so it has to be idle before the window is
    // given up.
    SDL_WaitForGPUIdle(Device);
    SDL_ReleaseWindowFromGPUDevice(Device, Window);
    if (!SDL_ClaimWindowForGPUDevice(Device, Window)) {
        std::fprintf(stderr, "SDL_ClaimWindowForGPUDevice: %s\n", SDL_GetError());
        return;
    }
    // A newly claimed window starts with vsync on, so the setting has to be applied again when it
    // is off.
    if (!VsyncOn)
        present_mode(0);
}

} // namespace

uint8_t ShownRGB[3];
int32_t NumOrder;

// Writes one vertex, with its position at t between prev and v; a null prev means no movement.
// Colour and texture coordinates come from v and don't move with t.
void put_vert(GpuVertex *out, const GfxVertex &v, const float *prev, float t, TextureHandle texture, int32_t slice)
{
    float x = v.x, y = v.y, z = v.z;
    if (prev) {
        x = prev[0] + (v.x - prev[0]) * t;
        y = prev[1] + (v.y - prev[1]) * t;
        z = prev[2] + (v.z - prev[2]) * t;
    }
    // Depth becomes w, so the GPU's division by w undoes the multiplication below, leaving the
    // screen position as given while textures are interpolated in perspective. The floor of 0.001
    // keeps w positive for zero or negative depth.
    float w = z > 0.001f ? z : 0.001f;
    out->x = w * ((x + ViewExtra) / ((float)ScreenW + 2.0f * ViewExtra) * 2.0f - 1.0f);
    out->y = w * (1.0f - 2.0f * y / (float)ScreenH);
    out->w = w;
    // Without a slice, the depth after division is a constant 0.5.
    if (slice <= 0) {
        out->z = 0.5f * w;
    } else {
        // The depth range is cut into 64 equal slices, and w from n to 65536 fills one of them.
        // Slice 1 runs from 0 at w = 1 to 1/64 at w = 65536; slice 64 runs from 63/64 at w = 512
        // to 1. A lower slice thus lies in front of a higher one whatever their distances.
        float n = slice == 64 ? 512.0f : 1.0f;
        out->z = ((float)(slice - 1) * w + (w - n) * 65536.0f / (65536.0f - n)) / 64.0f;
    }
    out->colour = v.colour;
    if (!texture) {
        out->u = out->v = 0.0f;
        return;
    }
    float u = v.u, vv = v.v;
    if (Smooth && !texture->point_sampled) {
        // Texel centres; a joined edge stretches to the joint instead, so no seam shows.
        auto axis = [](float c, int32_t length, int32_t near_joined, int32_t far_joined) {
            // The length test also keeps the division by length - 1 below from dividing by zero.
            if ((!near_joined && !far_joined) || length < 2)
                return c + 0.5f;
            // For length 16, coordinate 15 lands at 15.5 on a free far edge and at 16 on a joined
            // one; coordinate 0 lands at 0.5 or 0 in the same way.
            float start = near_joined ? 0.0f : 0.5f, end = far_joined ? (float)length : (float)length - 0.5f;
            float s = start + c / (float)(length - 1) * (end - start);
            return s < 0.0f ? 0.0f : s > (float)length ? (float)length : s;
        };
        u = axis(u, texture->width, texture->joined & 1, texture->joined & 2);
        vv = axis(vv, texture->height, texture->joined & 4, texture->joined & 8);
    }
    out->u = u * texture->u_scale + texture->u_offset;
    out->v = vv * texture->v_scale + texture->v_offset;
}

void draw_shown(float t)
{
    // A target, the depth target, a pipeline or the atlas texture that couldn't be made again at
    // a new size or sample count means no picture until the next change of settings makes it.
    if (!Device || !Target || !Base || !Depth || (Samples > 0 && !Multisampled) || !Atlas || !PipeOpaque ||
        !PipeDepth || !PipeHalf || !PipeAdd || !PipeSub || !PipeQuarter)
        return;
    if (ShotPath && !ShotXfer)
        ShotPath = nullptr; // nowhere to download it to: the request is dropped
    SDL_GPUCommandBuffer *cmd = SDL_AcquireGPUCommandBuffer(Device);
    if (!cmd)
        return; // no picture, nothing counted
    // Cycling gives a fresh buffer if an earlier picture still reads this one, so writing doesn't
    // have to wait for the GPU.
    GpuVertex *out = (GpuVertex *)SDL_MapGPUTransferBuffer(Device, VertexXfer, true);
    if (!out) {
        // Cancelling is allowed here because no window texture has been acquired on this command
        // buffer yet.
        SDL_CancelGPUCommandBuffer(cmd);
        return;
    }
    int32_t n = 0;
    NumRuns = 0;
    // The multisampled target can't keep the last picture, so a quad over the whole target, put
    // first, draws it from Base underneath the triangles.
    if (Multisampled && !ShownClear) {
        const uint32_t white = 0xFFFFFFFFu;
        GpuVertex a = {-1, 1, 0, 1, 0, 0, white}, b = {1, 1, 0, 1, 1, 0, white}, c = {-1, -1, 0, 1, 0, 1, white},
                  d = {1, -1, 0, 1, 1, 1, white};
        GpuVertex quad[6] = {a, b, c, b, d, c};
        memcpy(out, quad, sizeof quad);
        n = 6;
        Runs[NumRuns++] = {0, 6, -4, 1, 0, 1};
    }
    for (int32_t i = 0; i < NumOrder; i++) {
        if (Order[i] < 0 || Order[i] >= GfxNumShown)
            continue; // an order kept from a longer step (--draw-every)
        const GfxTri &tr = GfxShown[Order[i]];
        if (tr.facing != 0) {
            // A moving triangle can turn over between steps, so its facing is worked out at t; at
            // t = 1, or unmatched, the recorded hidden flag decides. Zero area is dropped for
            // positive facing and kept for negative, and a NaN area is dropped in both cases.
            if (t < 1.0f && tr.matched) {
                float a = winding(tr, t);
                if (tr.facing > 0 ? !(a > 0.0f) : !(a <= 0.0f))
                    continue;
            } else if (tr.hidden) {
                continue;
            }
        }
        if (n + 3 > MaxVertices)
            continue;
        if (tr.mode != -1) {
            // A textured triangle with a blend mode is drawn twice in a row, first opaque with
            // texture mode 2, then blended with texture mode 3. The two passes must stay adjacent,
            // or triangles between them in the order would be blended wrongly.
            if (tr.texture) {
                add_pass(out, &n, tr, -2, t);
                // The check above made room for one pass only; the second needs three more
                // vertices.
                if (n < MaxVertices - 2)
                    add_pass(out, &n, tr, tr.mode, t);
            } else {
                add_pass(out, &n, tr, tr.mode, t);
            }
        } else {
            add_pass(out, &n, tr, tr.depth ? -3 : -1, t);
        }
    }
    int32_t fill = 0;
    float alphas[2] = {1.0f, 1.0f};
    int32_t overlay = put_overlay(out, n, &fill, alphas);
    SDL_UnmapGPUTransferBuffer(Device, VertexXfer);

    SDL_GPUCopyPass *copy = SDL_BeginGPUCopyPass(cmd);
    // The controls' vertices go up together with the game's, since show draws them from the same
    // buffer.
    if (n + overlay > 0) {
        SDL_GPUTransferBufferLocation from{VertexXfer, 0};
        SDL_GPUBufferRegion to{VertexBuf, 0, (Uint32)(n + overlay) * VertexBytes};
        SDL_UploadToGPUBuffer(copy, &from, &to, true);
    }
    upload_atlas(copy);
    // Pictures between steps must all start from the picture before the step, or blended triangles
    // would pile up. The first one of a step saves Target in Base, and each puts Base back into
    // Target. With multisampling the quad does the putting back, and when not stepping Base is
    // renewed for each picture.
    if ((Stepping || Multisampled) && !ShownClear) {
        if (!Stepping || BaseStale) {
            copy_texture(copy, Target, Base);
            BaseStale = 0;
        }
        if (!Multisampled)
            copy_texture(copy, Base, Target);
    }
    SDL_EndGPUCopyPass(copy);
    render(cmd);
    // The download is recorded after the render pass and before the submit, so it gets this
    // picture without the window's bars or the touch controls.
    if (ShotPath) {
        SDL_GPUCopyPass *down = SDL_BeginGPUCopyPass(cmd);
        SDL_GPUTextureRegion src{};
        src.texture = Target;
        src.w = (Uint32)TargetW;
        src.h = (Uint32)TargetH;
        src.d = 1;
        SDL_GPUTextureTransferInfo dst{};
        dst.transfer_buffer = ShotXfer;
        SDL_DownloadFromGPUTexture(down, &src, &dst);
        SDL_EndGPUCopyPass(down);
    }
    show(cmd, n, overlay, fill, alphas);
    if (ShotPath)
        save_shot(cmd);
    else
        SDL_SubmitGPUCommandBuffer(cmd);
    // Unpaced pictures are finished one by one, so none is still in flight when the next begins.
    if (Unpaced)
        SDL_WaitForGPUIdle(Device);
    LastDraws = NumRuns;
    if (AcquireFailed >= 8)
        claim_again();
}

// Returns 0 for bad arguments or a failed encoding, otherwise the result of the write. The encoded
// block belongs to this function and is freed whether or not the write worked.
int32_t save_png(const char *path, const uint8_t *rgba, int32_t w, int32_t h)
{
    if (!path || !rgba || w <= 0 || h <= 0)
        return 0;
    size_t len = 0;
    void *png = texpack_png(rgba, w, h, &len);
    if (!png)
        return 0;
    const FilesPart part = {png, len};
    const int32_t ok = files_write_atomic(path, ".part", &part, 1, 1); // no half-written picture is left behind
    std::free(png);
    return ok;
}

} // namespace gpu
