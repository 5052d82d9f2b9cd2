// The pictures of a converted European archive at run time: the corrected copies of the
// main-menu pictures and of the interface pictures (for the archive), the picture numbers of
// the main-menu picture file (for the drawing) and the warp-room items' frames (for the hub).
//
// A European main-menu picture file has more pictures than the USA one (the words on some of
// them come in five languages) and in another order; the game asks for USA numbers. With the
// USA archive every call here gives back what it was handed.
//
// What is checked: a picture file handed to pal_put_right is the archive's stored data, which
// a mod or a damaged disc image may have made anything; every picture is walked inside the
// data before one byte of it is read or copied.
#include <cstdlib>
#include <cstring>

#include "game/core/bytes.h"
#include "platform/data/archive.h"
#include "platform/data/pal.h"
#include "platform/data/pal_tables.h"

namespace {

constexpr int32_t PicturesCount = PalPicturesCount;
constexpr int32_t PicturesMax = 512;   // a European file with more isn't the one this knows
constexpr int32_t HeadBytes = 20;      // a picture's head, before its pixels

} // namespace

// For each USA main-menu picture, its number in the European main-menu picture file.
const int16_t PalPicturesOrder[PicturesCount] = {
    0,   1,   2,   3,   4,   5,   6,   7,   8,   9,   10,  11,  12,  13,  14,  15,  16,  17,
    18,  19,  20,  21,  22,  23,  24,  25,  26,  27,  28,  29,  30,  31,  32,  33,  34,  35,
    36,  37,  38,  39,  40,  41,  42,  43,  44,  45,  46,  47,  48,  49,  50,  51,  52,  53,
    54,  55,  56,  57,  58,  59,  60,  61,  62,  63,  64,  65,  66,  67,  68,  69,  70,  71,
    72,  73,  74,  75,  76,  77,  78,  79,  80,  81,  82,  83,  84,  85,  86,  87,  88,  89,
    90,  91,  92,  93,  94,  95,  96,  97,  98,  99,  100, 101, 102, 108, 109, 110, 111, 112,
    113, 114, 115, 116, 117, 118, 119, 120, 121, 122, 123, 129, 130, 136, 137, 143, 144, 145,
};

namespace {

// The frame count to put into a European main-menu picture, by USA picture (0: leave it);
// two bytes of room after the 126.
const uint8_t PalPicturesFrames[128] = {
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, //   0
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, //  16
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, //  32
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, //  48
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, //  64
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, //  80
    0, 0, 0, 0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, //  96: 101
    0, 0, 0, 0, 0, 2, 0, 2, 0, 2, 0, 0, 0, 0, 0, 0, // 112: 117, 119, 121
};

} // namespace

// For the main-menu pictures that carry words, by USA picture, the European number of their
// English version; language l's version is that number + l. -1: the picture has no words.
const int16_t PalPicturesLanguage[PicturesCount] = {
    -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, //   0
    -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, //  18
    -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, //  36
    -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, //  54
    -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, //  72
    -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, 103, -1, -1, -1, -1, -1, -1, //  90: 101
    -1, -1, -1, -1, -1, -1, -1, -1, -1, 124, -1, 131, -1, 138, -1, -1, -1, -1, // 108: 117, 119, 121
};

namespace {

// Per warp room and item (the four level doors, then the room's own picture), the European
// animation frame of the item.
const int32_t PalWarpFrames[5][5] = {
    {8213, 8220, 8227, 8234, 20518}, {8207, 8221, 8228, 8235, 20530}, {8206, 8213, 8227, 8234, 20526},
    {8207, 8214, 8221, 8235, 20527}, {8206, 8213, 8220, 8227, 20530},
};

void put_u32(uint8_t *p, uint32_t v)
{
    p[0] = (uint8_t)v;
    p[1] = (uint8_t)(v >> 8);
    p[2] = (uint8_t)(v >> 16);
    p[3] = (uint8_t)(v >> 24);
}

// Where each picture of a picture file starts; 0 when the data isn't a picture file whose
// pictures all lie inside it.
int32_t walk_pictures(const uint8_t *data, int32_t size, int32_t at[PicturesMax])
{
    if (!data || size < 32 || read_u32(data) != 8)
        return 0;
    int32_t count = read_u16(data + 8);
    if (count == 0 || count > PicturesMax)
        return 0;
    int64_t pos = (int64_t)read_u32(data + 12) + 12;
    for (int32_t i = 0; i < count; i++) {
        if (pos + HeadBytes > size)
            return 0;
        int64_t pixels = (int64_t)read_u16(data + pos) * read_u16(data + pos + 2) * 2;
        if (pos + HeadBytes + pixels > size)
            return 0;
        at[i] = (int32_t)pos;
        pos += HeadBytes + pixels;
    }
    return count;
}

// The main-menu pictures: the European frame counts, and the chosen language's words.
uint8_t *put_right_pictures(const uint8_t *data, int32_t size, int32_t language)
{
    int32_t at[PicturesMax];
    int32_t count = walk_pictures(data, size, at);
    if (count == 0)
        return nullptr;
    uint8_t *copy = (uint8_t *)std::malloc((size_t)size);
    if (!copy)
        return nullptr;
    std::memcpy(copy, data, (size_t)size);
    for (int32_t j = 0; j < PicturesCount; j++) {
        int32_t e = PalPicturesOrder[j];
        if (e >= count)
            continue;
        if (PalPicturesFrames[j] != 0)
            put_u32(copy + at[e] + 16, PalPicturesFrames[j]);
        if (language < 1 || language > 4 || PalPicturesLanguage[j] == -1)
            continue;
        int32_t v = PalPicturesLanguage[j] + language;
        if (v >= count || read_u32(data + at[v]) != read_u32(data + at[e]))
            continue; // width and height (the head's first four bytes) must match
        int32_t w = read_u16(data + at[v]), h = read_u16(data + at[v] + 2);
        std::memcpy(copy + at[e] + 12, data + at[v] + 12, 2);
        std::memcpy(copy + at[e] + HeadBytes, data + at[v] + HeadBytes, (size_t)w * h * 2);
    }
    return copy;
}

// An interface picture file: the chosen language's interface, in the USA order, in the room of
// the stored entry; its u32 at byte 20 is the stored file's.
uint8_t *put_right_interface(const uint8_t *data, int32_t size, int32_t language)
{
    if (language < 1 || language > 4 || size < 24)
        return nullptr;
    int32_t entry = -1;
    for (const PalLanguageFile &f : PalLanguageFiles) {
        if (f.kind == PAL_LANG_INTERFACE) {
            entry = f.entry;
            break;
        }
    }
    int32_t got = 0;
    uint8_t *variant = entry >= 0 ? archive_language_copy(entry, &got) : nullptr;
    if (!variant)
        return nullptr;
    uint8_t *order = nullptr;
    int32_t order_size = 0;
    // The variant's own size field says how much of it is the file; the rest is padding.
    if (got >= 8 && read_u32(variant + 4) <= (uint32_t)got)
        order = pal_reorder(variant, (int32_t)read_u32(variant + 4), PalInterfaceOrder, PalInterfaceOrderCount,
                            &order_size);
    std::free(variant);
    if (!order || order_size <= 0 || order_size > size) {
        std::free(order);
        return nullptr;
    }
    uint8_t *copy = (uint8_t *)std::calloc(1, (size_t)size);
    if (copy) {
        std::memcpy(copy, order, (size_t)order_size);
        std::memcpy(copy + 20, data + 20, 4);
    }
    std::free(order);
    return copy;
}

} // namespace

uint8_t *pal_put_right(int32_t entry, const uint8_t *data, int32_t size, int32_t language)
{
    // The archive asks only for a converted archive's entries, and asks while it is still
    // being opened, before it says it is converted: the archive isn't asked again here.
    if (entry < 0 || entry >= PalFileCount || !data || size <= 0)
        return nullptr;
    switch (PalFiles[entry].kind) {
    case PAL_PICTURES: return put_right_pictures(data, size, language);
    case PAL_INTERFACE: return put_right_interface(data, size, language);
    default: return nullptr;
    }
}

int32_t pal_mainmenu_picture(int32_t picture)
{
    if (!Converted || picture < 0 || picture >= PicturesCount)
        return picture;
    return PalPicturesOrder[picture];
}

int32_t pal_mainmenu_usa(int32_t picture)
{
    if (!Converted)
        return picture;
    for (int32_t j = 0; j < PicturesCount; j++)
        if (PalPicturesOrder[j] == picture)
            return j;
    return -1;
}

int32_t pal_warp_frame(int32_t room, int32_t item, int32_t frame)
{
    if (!Converted || room < 0 || room > 4 || item < 0 || item > 4)
        return frame;
    return PalWarpFrames[room][item];
}
