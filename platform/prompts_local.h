// What the prompts' files share: the stored PNG pictures, the ready (decoded and finished)
// pictures, and the steps from a binding to the pixels.
//
//   prompts_stored (name, &size) -> the stored PNG of that exact name, or null
//   key_picture (scancode, buffer[32]) -> the picture's name for a key or mouse bind, or null
//   pad_picture (style, button) -> the picture's name for a controller button, or null
//   load (name, &w, &h) -> newly allocated RGBA pixels (for free) of the stored picture, or null
//   ready (name) -> the decoded picture, filled and outlined, cached (24, round robin); "keys:"
//                   followed by four key pictures (up, down, left, right) makes an arrow cluster
//   shrink (picture, out, W, H, x, y, size)   out (W x H RGBA) cleared, then the picture drawn
//                   at height size centred on (x, y), 16 samples a pixel, opaque where at least
//                   half covered
//   prompts_reset ()   every cache emptied and KeysOnly off (the tests)
#pragma once
#include <cstddef>
#include <cstdint>

struct PromptStored {
    const char *name;
    const uint8_t *data;
    size_t size;
};

struct PromptPicture {
    char name[128];
    int32_t width, height;
    uint8_t *pixels; // RGBA, rows packed; owned by the cache
};

constexpr int32_t PromptReadyCount = 24;
constexpr uint8_t PromptDark[3] = {30, 30, 34}; // what holes are filled with and outlines drawn in

const uint8_t *prompts_stored(const char *name, size_t *size);
int32_t prompts_stored_count();
const char *prompts_stored_name(int32_t index);

const char *key_picture(int32_t scancode, char *buffer);
const char *pad_picture(int32_t style, int32_t button);
uint8_t *load(const char *name, int32_t *w, int32_t *h);
const PromptPicture *ready(const char *name);
void shrink(const PromptPicture *picture, uint8_t *out, int32_t w, int32_t h, float x, float y, float size);
void prompts_reset();
void prompts_reset_slots(); // the made pictures only, and KeysOnly
