// Putting the pictures of a picture file in another order (pal_reorder).
//
// A picture file (little-endian): u32 at 0 its kind (8), u32 at 4 its total size, u16 at 8 the
// picture count, u32 at 12 the first picture's offset minus 12, u32 at 24 zero. The pictures
// follow one another, each a 20-byte head (u16 width, u16 height) and width x height x 2 bytes
// of pixels; what follows the last picture is the file's tail, kept as it is.
//
// The file comes from outside (a disc or a mod), so every offset is checked against its size
// before it is read; the new file is measured in 64 bits before it is made.
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "platform/data/pal_tables.h"

namespace {

constexpr int32_t PictureHead = 20;
constexpr int32_t PictureKind = 8;
constexpr int32_t PictureFileHead = 32;
constexpr int32_t BlankPixels = PalBlankWidth * PalBlankHeight * 2;

uint32_t get32(const uint8_t *p)
{
    return (uint32_t)p[0] | (uint32_t)p[1] << 8 | (uint32_t)p[2] << 16 | (uint32_t)p[3] << 24;
}

void put32(uint8_t *p, uint32_t v)
{
    p[0] = (uint8_t)v;
    p[1] = (uint8_t)(v >> 8);
    p[2] = (uint8_t)(v >> 16);
    p[3] = (uint8_t)(v >> 24);
}

void put16(uint8_t *p, uint32_t v)
{
    p[0] = (uint8_t)v;
    p[1] = (uint8_t)(v >> 8);
}

} // namespace

uint8_t *pal_reorder(const uint8_t *file, int32_t size, const int16_t *order, int32_t count, int32_t *out_size)
{
    if (!file || size < PictureFileHead || !order || count < 0 || get32(file) != PictureKind ||
        get32(file + 4) != (uint32_t)size || get32(file + 24) != 0)
        return nullptr;
    int32_t pictures = file[8] | file[9] << 8;
    int64_t first = (int64_t)get32(file + 12) + 12;
    if (first > size)
        return nullptr;

    // Where each picture starts, and the end of the last one (the tail's start).
    int64_t *at = (int64_t *)std::malloc(sizeof(int64_t) * (size_t)(pictures + 1));
    uint8_t *named = (uint8_t *)std::calloc((size_t)pictures + 1, 1);
    if (!at || !named) {
        std::free(at);
        std::free(named);
        return nullptr;
    }
    int64_t pos = first;
    bool fits = true;
    for (int32_t i = 0; fits && i < pictures; i++) {
        at[i] = pos;
        if (pos + PictureHead > size) {
            fits = false;
            break;
        }
        int64_t pixels = (int64_t)(file[pos] | file[pos + 1] << 8) * (file[pos + 2] | file[pos + 3] << 8) * 2;
        pos += PictureHead + pixels;
        fits = pos <= size;
    }
    at[pictures] = pos;

    // The new size and count; a blank needs the first picture's head to copy.
    int64_t out = first + (size - pos);
    int64_t out_count = count;
    for (int32_t k = 0; fits && k < count; k++) {
        int32_t v = order[k];
        if (v >= pictures || (v < 0 && pictures == 0)) {
            fits = false;
        } else if (v < 0) {
            out += PictureHead + BlankPixels;
        } else {
            out += at[v + 1] - at[v];
            named[v] = 1;
        }
    }
    for (int32_t i = 0; fits && i < pictures; i++)
        if (!named[i]) {
            out += at[i + 1] - at[i];
            out_count++;
        }
    uint8_t *made = fits && out <= INT32_MAX && out_count <= 0xFFFF ? (uint8_t *)std::malloc((size_t)out) : nullptr;
    if (!made) {
        std::free(at);
        std::free(named);
        return nullptr;
    }

    std::memcpy(made, file, (size_t)first);
    int64_t w = first;
    for (int32_t k = 0; k < count; k++) {
        int32_t v = order[k];
        if (v < 0) {
            std::memcpy(made + w, file + at[0], PictureHead);
            put16(made + w, PalBlankWidth);
            put16(made + w + 2, PalBlankHeight);
            std::memset(made + w + PictureHead, 0, BlankPixels);
            w += PictureHead + BlankPixels;
        } else {
            std::memcpy(made + w, file + at[v], (size_t)(at[v + 1] - at[v]));
            w += at[v + 1] - at[v];
        }
    }
    for (int32_t i = 0; i < pictures; i++)
        if (!named[i]) {
            std::memcpy(made + w, file + at[i], (size_t)(at[i + 1] - at[i]));
            w += at[i + 1] - at[i];
        }
    std::memcpy(made + w, file + pos, (size_t)(size - pos));
    put32(made + 4, (uint32_t)out);
    put16(made + 8, (uint32_t)out_count);
    std::free(at);
    std::free(named);
    if (out_size)
        *out_size = (int32_t)out;
    return made;
}
