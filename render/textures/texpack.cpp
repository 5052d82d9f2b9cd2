// Texture packs and dumps: the renderer's side of the pictures that replace game textures.
//
// Which packs and mods are active and which of them wins a hash is the mods layer's; here a
// picture is read through it, checked and decoded into texels the atlas can take, and the
// textures the atlas makes are dumped as pictures under the same names.
//
// What it trusts: nothing of a picture. Its bytes come from a user's pack or mod, so the header
// is checked before anything is decoded (the PNG signature, IHDR first, each side 1..2048), and
// the decoder is held to the same sides and to bounded chunk sizes, so that no picture can make
// it allocate more than the one 2048 x 2048 buffer. A picture that can't be used is refused with
// a line in the log; the atlas then drops its hash and makes the game's own texture.
//
// Alpha: the shaders know three levels, so a picture's alpha is reduced to 0 (not drawn), 128
// (half-transparent) or 255 (opaque); red, green and blue pass as they are.
//
// Dumps never replace a file: the first picture of a hash stays, whether this run or an earlier
// one wrote it. A dump is written under a temporary name and only then moved to its own, and the
// move itself refuses to replace, so a run that stops halfway leaves no cut picture behind and
// two runs dumping into one folder keep the first.
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <SDL3/SDL_filesystem.h>
#include <spng.h>

#include "platform/data/files.h"
#include "platform/data/mods.h"
#include "render/textures/texpack.h"

namespace {

constexpr int32_t PictureMaxSide = 2048;
constexpr size_t HeaderBytes = 24;
constexpr size_t ChunkLimit = 64u << 20; // no chunk or chunk cache beyond a mod file's own limit
constexpr uint8_t Signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};

char DumpFolder[1024]; // the dump folder with "/" added; empty = dumping off

uint32_t big_endian(const uint8_t *p)
{
    return (uint32_t)p[0] << 24 | (uint32_t)p[1] << 16 | (uint32_t)p[2] << 8 | p[3];
}

// The header as far as it can be read without decoding: a PNG whose first chunk is IHDR, each
// side 1..2048.
bool header_fits(const uint8_t *bytes, uint32_t size)
{
    if (!bytes || size < HeaderBytes || std::memcmp(bytes, Signature, sizeof Signature) != 0 ||
        std::memcmp(bytes + 12, "IHDR", 4) != 0)
        return false;
    const uint32_t w = big_endian(bytes + 16), h = big_endian(bytes + 20);
    return w >= 1 && w <= (uint32_t)PictureMaxSide && h >= 1 && h <= (uint32_t)PictureMaxSide;
}

uint8_t alpha_level(uint8_t a)
{
    return a < 64 ? 0 : a < 192 ? 128 : 255;
}

} // namespace

void *texpack_png(const uint8_t *rgba, int32_t w, int32_t h, size_t *len)
{
    spng_ctx *ctx = spng_ctx_new(SPNG_CTX_ENCODER);
    if (!ctx)
        return nullptr;
    spng_ihdr ihdr = {};
    ihdr.width = (uint32_t)w;
    ihdr.height = (uint32_t)h;
    ihdr.bit_depth = 8;
    ihdr.color_type = SPNG_COLOR_TYPE_TRUECOLOR_ALPHA;
    void *png = nullptr;
    int error = 0;
    if (spng_set_option(ctx, SPNG_ENCODE_TO_BUFFER, 1) == 0 && spng_set_ihdr(ctx, &ihdr) == 0 &&
        spng_encode_image(ctx, rgba, (size_t)w * h * 4, SPNG_FMT_PNG, SPNG_ENCODE_FINALIZE) == 0)
        png = spng_get_png_buffer(ctx, len, &error);
    spng_ctx_free(ctx);
    return error ? nullptr : png;
}

int32_t texpack_active()
{
    return mods_textures_on();
}

int32_t texpack_has(uint64_t hash)
{
    return mods_texture_has(hash);
}

void texpack_drop(uint64_t hash)
{
    mods_texture_drop(hash);
}

int32_t texpack_generation()
{
    return (int32_t)mods_textures_generation();
}

uint8_t *texpack_load(uint64_t hash, int32_t *w, int32_t *h)
{
    int32_t ignored_w, ignored_h;
    if (!w)
        w = &ignored_w;
    if (!h)
        h = &ignored_h;
    *w = *h = 0;
    uint32_t size = 0;
    uint8_t *bytes = mods_texture_read(hash, &size);
    if (!bytes)
        return nullptr;
    if (!header_fits(bytes, size)) {
        std::fprintf(stderr, "texture %016llx isn't a PNG it can use, up to %d x %d\n", (unsigned long long)hash,
                     PictureMaxSide, PictureMaxSide);
        std::free(bytes);
        return nullptr;
    }

    spng_ctx *ctx = spng_ctx_new(0);
    if (!ctx) {
        std::free(bytes);
        return nullptr;
    }
    spng_set_image_limits(ctx, PictureMaxSide, PictureMaxSide);
    spng_set_chunk_limits(ctx, ChunkLimit, ChunkLimit);
    spng_ihdr ihdr = {};
    size_t len = 0;
    uint8_t *texels = nullptr;
    int error = spng_set_png_buffer(ctx, bytes, size);
    if (!error)
        error = spng_get_ihdr(ctx, &ihdr);
    // Conversion to RGBA bytes: a size it can't tell, a picture larger than allowed or no
    // memory for its texels is refused without a message.
    if (!error && ihdr.width >= 1 && ihdr.width <= (uint32_t)PictureMaxSide && ihdr.height >= 1 &&
        ihdr.height <= (uint32_t)PictureMaxSide && spng_decoded_image_size(ctx, SPNG_FMT_RGBA8, &len) == 0 &&
        len == (size_t)ihdr.width * ihdr.height * 4) {
        texels = (uint8_t *)std::malloc(len);
        if (texels) {
            error = spng_decode_image(ctx, texels, len, SPNG_FMT_RGBA8, SPNG_DECODE_TRNS);
            if (error) {
                std::free(texels);
                texels = nullptr;
            }
        }
    }
    spng_ctx_free(ctx);
    std::free(bytes);
    if (error) {
        std::fprintf(stderr, "texture %016llx: %s\n", (unsigned long long)hash, spng_strerror(error));
        return nullptr;
    }
    if (!texels)
        return nullptr;
    for (size_t i = 3; i < len; i += 4)
        texels[i] = alpha_level(texels[i]);
    *w = (int32_t)ihdr.width;
    *h = (int32_t)ihdr.height;
    return texels;
}

void texpack_dump_to(const char *folder)
{
    DumpFolder[0] = 0;
    if (!folder || !folder[0])
        return;
    const int n = std::snprintf(DumpFolder, sizeof DumpFolder, "%s/", folder);
    if (n < 0 || (size_t)n >= sizeof DumpFolder || !SDL_CreateDirectory(folder)) {
        // Dumping stays off: every write would fail the same way.
        DumpFolder[0] = 0;
        std::fprintf(stderr, "gfx: textures can't be dumped into %s\n", folder);
    }
}

int32_t texpack_dumping()
{
    return DumpFolder[0] != 0;
}

void texpack_dump(uint64_t hash, const uint8_t *texels, int32_t w, int32_t h, int32_t pitch, int32_t scroll)
{
    if (!DumpFolder[0] || !texels || w <= 0 || h <= 0 || pitch < w * 4)
        return;
    char path[1100];
    std::snprintf(path, sizeof path, "%s%016llx.png", DumpFolder, (unsigned long long)hash);
    if (SDL_GetPathInfo(path, nullptr))
        return; // the first picture dumped for a hash stays
    const size_t row = (size_t)w * 4;
    uint8_t *rows = (uint8_t *)std::malloc(row * (size_t)h);
    if (!rows)
        return;
    int32_t first = scroll % h;
    if (first < 0)
        first += h;
    for (int32_t i = 0; i < h; i++)
        std::memcpy(rows + (size_t)((first + i) % h) * row, texels + (size_t)i * pitch, row);
    size_t len = 0;
    void *png = texpack_png(rows, w, h, &len);
    std::free(rows);
    if (!png)
        return;
    const FilesPart part = {png, len};
    files_write_atomic(path, ".new", &part, 1, 0); // 0: a file already there stays
    std::free(png);
}
