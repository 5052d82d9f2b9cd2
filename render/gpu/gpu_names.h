// What the Vulkan driver says of the device SDL's Vulkan driver takes (the same choice: a
// discrete GPU first, then integrated, virtual, software, any other), for the renderer's log
// line, its depth-clamp check and the largest picture it can make.
//
//   gpu_names (out) -> 1 when a Vulkan device was found; the answer is looked up once per process
#pragma once
#include <cstdint>

struct GpuNames {
    char device[256];  // e.g. "llvmpipe (LLVM 15.0.6, 256 bits)"; empty when unknown
    char driver[256];  // the driver's name; empty when unknown
    char info[256];    // the driver's information text; empty when unknown
    char version[64];  // the driver's version number as text; empty when unknown
    int32_t depth_clamp; // 1 when the device can clamp depth
    int32_t max_size;    // the widest and tallest 2D texture the device makes; 0 when unknown
};

int32_t gpu_names(GpuNames *out);
