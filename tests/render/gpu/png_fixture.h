// Reading back a screenshot for the picture tests: read_png (path, out) decodes a PNG file to
// 8-bit RGBA rows, top row first (libspng); false when the file is missing or no PNG.
#pragma once
#include <spng.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace pngfix {

struct Rgba {
    std::vector<uint8_t> rgba;
    int32_t w = 0, h = 0;
};

inline bool read_png(const std::string &path, Rgba *out)
{
    FILE *f = std::fopen(path.c_str(), "rb");
    if (!f)
        return false;
    spng_ctx *ctx = spng_ctx_new(0);
    spng_set_png_file(ctx, f);
    spng_ihdr ihdr{};
    size_t size = 0;
    bool ok = spng_get_ihdr(ctx, &ihdr) == 0 && spng_decoded_image_size(ctx, SPNG_FMT_RGBA8, &size) == 0;
    if (ok) {
        out->rgba.resize(size);
        ok = spng_decode_image(ctx, out->rgba.data(), size, SPNG_FMT_RGBA8, 0) == 0;
        out->w = (int32_t)ihdr.width;
        out->h = (int32_t)ihdr.height;
    }
    spng_ctx_free(ctx);
    std::fclose(f);
    return ok;
}

} // namespace pngfix
