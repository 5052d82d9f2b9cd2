// A window, a GPU device on it and one cleared frame: fails at once when SDL,
// the display or the Vulkan driver underneath is broken.
#include <SDL3/SDL.h>
#include <gtest/gtest.h>

#include <cstring>

namespace {

// Owns what the test sets up, so an ASSERT that returns early still tears it down. The null
// pointers and the flag record how far setup got, and the destructor undoes just those steps.
struct GpuWindow {
    SDL_Window *window = nullptr;
    SDL_GPUDevice *device = nullptr;
    bool claimed = false;

    ~GpuWindow()
    {
        // The claim ties window and device together, so it is given up while both still exist; the
        // device goes next, then the window, and SDL itself last.
        if (claimed)
            SDL_ReleaseWindowFromGPUDevice(device, window);
        if (device)
            SDL_DestroyGPUDevice(device);
        if (window)
            SDL_DestroyWindow(window);
        SDL_Quit();
    }
};

TEST(GpuSmoke, ClearsSwapchainAndTexture)
{
    GpuWindow g;
    ASSERT_TRUE(SDL_Init(SDL_INIT_VIDEO)) << SDL_GetError();
    g.window = SDL_CreateWindow("gpu smoke", 320, 240, 0);
    ASSERT_NE(g.window, nullptr) << SDL_GetError();
    g.device = SDL_CreateGPUDevice(SDL_GPU_SHADERFORMAT_SPIRV, false, nullptr);
    ASSERT_NE(g.device, nullptr) << SDL_GetError();
    ASSERT_STREQ(SDL_GetGPUDeviceDriver(g.device), "vulkan");
    ASSERT_TRUE(SDL_ClaimWindowForGPUDevice(g.device, g.window)) << SDL_GetError();
    // Set only once the claim has succeeded, so the destructor never releases a window that was
    // not claimed.
    g.claimed = true;

    // A small texture cleared to a known colour and read back checks that the
    // device really draws; the swapchain is cleared in the same pass list.
    SDL_GPUTextureCreateInfo ti{};
    ti.type = SDL_GPU_TEXTURETYPE_2D;
    ti.format = SDL_GPU_TEXTUREFORMAT_R8G8B8A8_UNORM;
    ti.usage = SDL_GPU_TEXTUREUSAGE_COLOR_TARGET;
    ti.width = 4;
    ti.height = 4;
    ti.layer_count_or_depth = 1;
    ti.num_levels = 1;
    SDL_GPUTexture *tex = SDL_CreateGPUTexture(g.device, &ti);
    ASSERT_NE(tex, nullptr) << SDL_GetError();
    SDL_GPUTransferBufferCreateInfo bi{};
    bi.usage = SDL_GPU_TRANSFERBUFFERUSAGE_DOWNLOAD;
    // 4 x 4 pixels of 4 bytes each: 64 bytes.
    bi.size = 4 * 4 * 4;
    SDL_GPUTransferBuffer *buf = SDL_CreateGPUTransferBuffer(g.device, &bi);
    ASSERT_NE(buf, nullptr) << SDL_GetError();

    SDL_GPUCommandBuffer *cmd = SDL_AcquireGPUCommandBuffer(g.device);
    ASSERT_NE(cmd, nullptr) << SDL_GetError();
    SDL_GPUTexture *swap = nullptr;
    ASSERT_TRUE(SDL_WaitAndAcquireGPUSwapchainTexture(cmd, g.window, &swap, nullptr, nullptr)) << SDL_GetError();
    // The acquire can succeed and still give no texture, as for a minimized window, so the pointer
    // needs its own check.
    ASSERT_NE(swap, nullptr);

    SDL_GPUColorTargetInfo target{};
    target.load_op = SDL_GPU_LOADOP_CLEAR;
    target.store_op = SDL_GPU_STOREOP_STORE;
    target.texture = swap;
    target.clear_color = {0.1f, 0.2f, 0.3f, 1.0f};
    // The pass holds no draws: its load operation alone does the clear.
    SDL_EndGPURenderPass(SDL_BeginGPURenderPass(cmd, &target, 1, nullptr));
    // The load and store operations carry over; storing matters here because the copy pass reads
    // the texture afterwards.
    target.texture = tex;
    target.clear_color = {1.0f, 0.0f, 1.0f, 1.0f};
    SDL_EndGPURenderPass(SDL_BeginGPURenderPass(cmd, &target, 1, nullptr));

    SDL_GPUCopyPass *copy = SDL_BeginGPUCopyPass(cmd);
    SDL_GPUTextureRegion src{};
    src.texture = tex;
    src.w = 4;
    src.h = 4;
    src.d = 1;
    SDL_GPUTextureTransferInfo dst{};
    // Row length and height stay 0, which means tightly packed, so pixel i starts at byte i * 4.
    dst.transfer_buffer = buf;
    SDL_DownloadFromGPUTexture(copy, &src, &dst);
    SDL_EndGPUCopyPass(copy);
    // Submitting also presents the swapchain texture. The downloaded bytes are there only once the
    // fence has signalled, so the wait must come before the mapping.
    SDL_GPUFence *fence = SDL_SubmitGPUCommandBufferAndAcquireFence(cmd);
    ASSERT_NE(fence, nullptr) << SDL_GetError();
    ASSERT_TRUE(SDL_WaitForGPUFences(g.device, true, &fence, 1)) << SDL_GetError();
    SDL_ReleaseGPUFence(g.device, fence);

    const unsigned char *px = static_cast<const unsigned char *>(SDL_MapGPUTransferBuffer(g.device, buf, false));
    ASSERT_NE(px, nullptr) << SDL_GetError();
    // 1.0 and 0.0 become exactly 255 and 0 in an 8-bit UNORM channel, so the bytes can be compared
    // without a tolerance.
    unsigned char want[4] = {255, 0, 255, 255};
    for (int i = 0; i < 16; i++)
        EXPECT_EQ(std::memcmp(px + i * 4, want, 4), 0) << "pixel " << i << ": expected 255 0 255 255, got "
                                                       << int(px[i * 4]) << " " << int(px[i * 4 + 1]) << " "
                                                       << int(px[i * 4 + 2]) << " " << int(px[i * 4 + 3]);
    // GpuWindow does not hold these, so they are released here, before its destructor destroys the
    // device.
    SDL_UnmapGPUTransferBuffer(g.device, buf);
    SDL_ReleaseGPUTransferBuffer(g.device, buf);
    SDL_ReleaseGPUTexture(g.device, tex);
}

} // namespace
