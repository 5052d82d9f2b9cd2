// PNG files of R, G, B, A pixels for the hero-pack tests and test data, written by libspng's encoder.
#pragma once
#include <spng.h>

#include <cstdint>
#include <cstdlib>
#include <vector>

inline std::vector<uint8_t> png_rgba(int width, int height, const uint32_t *pixels)
{
    spng_ctx *ctx = spng_ctx_new(SPNG_CTX_ENCODER);
    spng_ihdr ihdr = {};
    ihdr.width = (uint32_t)width;
    ihdr.height = (uint32_t)height;
    ihdr.bit_depth = 8;
    ihdr.color_type = SPNG_COLOR_TYPE_TRUECOLOR_ALPHA;
    spng_set_option(ctx, SPNG_ENCODE_TO_BUFFER, 1);
    spng_set_ihdr(ctx, &ihdr);
    spng_encode_image(ctx, pixels, (size_t)width * (size_t)height * 4, SPNG_FMT_PNG, SPNG_ENCODE_FINALIZE);
    size_t len = 0;
    int error = 0;
    uint8_t *png = (uint8_t *)spng_get_png_buffer(ctx, &len, &error);
    std::vector<uint8_t> out;
    if (png)
        out.assign(png, png + len);
    free(png);
    spng_ctx_free(ctx);
    return out;
}
