// Decoding a hero.glb's pictures: PNG only, through libspng, into packed 8-bit
// R, G, B, A rows from the top. A picture larger than kMaxSide on a side is not
// decoded (a few bytes of PNG can claim gigabytes of pixels).
#include "heroes/read/pack_model.h"

#include <spng.h>

#include <cstdlib>
#include <cstring>

namespace {
constexpr uint32_t kMaxSide = 4096;
}

size_t pack_image_pixels(const uint8_t *png, size_t length)
{
    static const uint8_t sig[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    if (!png || length < 8 || memcmp(png, sig, 8) != 0)
        return 0;
    spng_ctx *ctx = spng_ctx_new(0);
    if (!ctx)
        return 0;
    spng_ihdr ihdr;
    size_t pixels = 0;
    if (spng_set_image_limits(ctx, kMaxSide, kMaxSide) == 0 && spng_set_png_buffer(ctx, png, length) == 0 &&
        spng_get_ihdr(ctx, &ihdr) == 0)
        pixels = (size_t)ihdr.width * ihdr.height;
    spng_ctx_free(ctx);
    return pixels;
}

int pack_image_read(const uint8_t *png, size_t length, HeroImage *out)
{
    if (!out)
        return 0;
    memset(out, 0, sizeof *out);
    static const uint8_t sig[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    if (!png || length < 8 || memcmp(png, sig, 8) != 0)
        return 0;
    spng_ctx *ctx = spng_ctx_new(0);
    if (!ctx)
        return 0;
    int made = 0;
    spng_ihdr ihdr;
    size_t size = 0;
    if (spng_set_image_limits(ctx, kMaxSide, kMaxSide) == 0 && spng_set_png_buffer(ctx, png, length) == 0 &&
        spng_get_ihdr(ctx, &ihdr) == 0 && spng_decoded_image_size(ctx, SPNG_FMT_RGBA8, &size) == 0 &&
        size == (size_t)ihdr.width * ihdr.height * 4) {
        out->width = (int32_t)ihdr.width;
        out->height = (int32_t)ihdr.height;
        uint32_t *pixels = (uint32_t *)malloc(size);
        if (pixels && spng_decode_image(ctx, pixels, size, SPNG_FMT_RGBA8, SPNG_DECODE_TRNS) == 0) {
            out->pixels = pixels;
            made = 1;
        } else if (pixels) {
            free(pixels);
            memset(out, 0, sizeof *out); // a damaged picture: nothing of it is kept
        }
    }
    spng_ctx_free(ctx);
    return made;
}
