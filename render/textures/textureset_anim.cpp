// Animated and scrolling textures, TGA pictures and the save icon.
//
// The animation table lives in the loaded file and its positions are updated there; it is
// checked once against the file when the set is built (textureset_anims_fit), and an entry's
// frame is still checked at each step, since a replaced file may start a position anywhere.
#include <cstring>

#include "game/core/bytes.h"
#include "game/core/mal.h"
#include "render/dbase_entry.h"
#include "render/layer/draw_local.h"
#include "platform/platform_host.h"
#include "render/layer/draw_outside.h"
#include "render/textures/textureset.h"

namespace {

void put32(uint8_t *p, int32_t v)
{
    memcpy(p, &v, 4);
}

constexpr int32_t AnimEntryBytes = 20;
constexpr int32_t ScrollEntryBytes = 16;

int fits(int64_t at, int64_t len, uint32_t bytes)
{
    return at >= 0 && len >= 0 && at + len <= (int64_t)bytes;
}

int32_t texture_bytes(const TextureRecord &r)
{
    return r.width * r.height * (r.eight_bit ? 8 : 4) / 8;
}

// The animated and scrolling lists of the table at `table` (from the file's start), -1 none.
void lists_of(const uint8_t *file, int64_t table, int64_t *anim, int64_t *scroll)
{
    int32_t a = read_i32(file + table), s = read_i32(file + table + 4);
    *anim = a ? table + a : -1;
    *scroll = s ? table + 4 + s : -1;
}

} // namespace

int textureset_anims_fit(const TextureSet *set, uint32_t bytes)
{
    const uint8_t *file = set->file;
    int64_t table = read_i32(file + 0x18);
    if (!fits(table, 8, bytes))
        return 0;
    int64_t anim, scroll;
    lists_of(file, table, &anim, &scroll);
    if (anim >= 0) {
        if (!fits(anim, 4, bytes))
            return 0;
        int64_t n = read_i32(file + anim);
        if (n < 0 || !fits(anim + 4, n * AnimEntryBytes, bytes))
            return 0;
        for (int64_t i = 0; i < n; i++) {
            int64_t e = anim + 4 + i * AnimEntryBytes;
            int64_t frames_at = e + read_i32(file + e);
            int32_t tex = read_i32(file + e + 4), count = read_i32(file + e + 8);
            if (tex < 0 || tex >= set->texture_count || count <= 0 || !fits(frames_at, (int64_t)count * 4, bytes))
                return 0;
            for (int32_t k = 0; k < count; k++) {
                int64_t slot = frames_at + 4 * k;
                if (!fits(slot + read_i32(file + slot), texture_bytes(set->textures[tex]), bytes))
                    return 0;
            }
        }
    }
    if (scroll >= 0) {
        if (!fits(scroll, 4, bytes))
            return 0;
        int64_t n = read_i32(file + scroll);
        if (n < 0 || !fits(scroll + 4, n * ScrollEntryBytes, bytes))
            return 0;
        for (int64_t i = 0; i < n; i++) {
            int32_t tex = read_i32(file + scroll + 4 + i * ScrollEntryBytes);
            if (tex < 0 || tex >= set->texture_count || set->textures[tex].height <= 0)
                return 0;
        }
    }
    return 1;
}

void texture_update_scroll(uint8_t *entry, TextureSet *set)
{
    TextureRecord &r = set->textures[read_i32(entry)];
    // Worked in 64 bits: a replaced file may hold any position and speed.
    int64_t speed = read_i32(entry + 4);
    int64_t pos = read_i32(entry + 8) + speed;
    int64_t full = (int64_t)r.height * 256;
    if (speed > 0) {
        if (pos / 256 >= r.height)
            pos -= full;
    } else if (pos < 0) {
        pos += full;
    }
    put32(entry + 8, (int32_t)pos);
    r.scroll_rows = (int32_t)((int32_t)pos / 256);
}

void texture_update_anims(TextureSet *set)
{
    if (!set->anim_table || !set->file || !set->textures)
        return;
    uint8_t *file = set->file;
    int64_t table = read_i32(file + 0x18); // formed again: the file may have moved
    set->anim_table = file + table;
    int64_t anim, scroll;
    lists_of(file, table, &anim, &scroll);
    if (anim >= 0) {
        int32_t n = read_i32(file + anim);
        for (int32_t i = 0; i < n; i++) {
            uint8_t *e = file + anim + 4 + i * AnimEntryBytes;
            int32_t tex = read_i32(e + 4), count = read_i32(e + 8);
            int64_t speed = read_i32(e + 12), old = read_i32(e + 16), pos = old + speed;
            if (speed >= 0) {
                if (pos >> 8 >= count)
                    pos -= (int64_t)count * 256;
            } else if (pos < 0) {
                pos += (int64_t)count * 256;
            }
            put32(e + 16, (int32_t)pos);
            int64_t frame = (int32_t)pos >> 8;
            if (frame != old >> 8 && frame >= 0 && frame < count) { // a position past the frames shows none
                uint8_t *slot = file + (e - file) + read_i32(e) + 4 * frame;
                set->textures[tex].texels = (int32_t)(slot - file) + read_i32(slot);
            }
        }
    }
    if (scroll >= 0) {
        int32_t n = read_i32(file + scroll);
        for (int32_t i = 0; i < n; i++)
            texture_update_scroll(file + scroll + 4 + i * ScrollEntryBytes, set);
    }
}

uint16_t *tga_convert(const uint8_t *picture, uint32_t bytes, int32_t max_width, int32_t max_height)
{
    if (!picture || bytes < 18)
        return nullptr;
    int32_t pw = (int16_t)(picture[12] | picture[13] << 8), ph = (int16_t)(picture[14] | picture[15] << 8);
    int32_t w = max_width < pw ? max_width : pw, rows = max_height < ph ? max_height : ph;
    // A picture too small for the rows asked (its top 8 rows are skipped), or shorter than its
    // header says, is refused rather than read past its end.
    if (w <= 0 || rows <= 0 || ph - 9 - (rows - 1) < 0 || 18 + (int64_t)pw * ph * 2 > bytes)
        return nullptr;
    uint16_t *out = (uint16_t *)mal_alloc((uint32_t)(w * rows * 2), &MainHeap);
    if (!out)
        return nullptr;
    for (int32_t k = 0; k < rows; k++) {
        const uint8_t *src = picture + 18 + (int64_t)(ph - 9 - k) * pw * 2;
        for (int32_t x = 0; x < w; x++) {
            uint16_t p = (uint16_t)(src[2 * x] | src[2 * x + 1] << 8);
            out[k * w + x] = (uint16_t)((p >> 10 & 31) | (p & 0x3E0) | (p & 31) << 10);
        }
    }
    return out;
}

// The save icon: textures 107 and 108 of the system font (both 16 x 16, 4-bit) and the palette
// of 108 (16 colours).
static int save_icon_parts(const TextureRecord **f1, const TextureRecord **f2, const uint16_t **palette)
{
    const TextureSet &set = *font_set();
    if (!set.textures || !set.cluts || !set.file || set.texture_count <= 108)
        return 0;
    const TextureRecord &a = set.textures[107], &b = set.textures[108];
    if (a.width != 16 || a.height != 16 || a.eight_bit || b.clut >= set.clut_count ||
        set.cluts[b.clut].colours != 16)
        return 0;
    *f1 = &a;
    *f2 = &b;
    *palette = (const uint16_t *)(set.file + set.cluts[b.clut].offset);
    return 1;
}

void save_icon_to_window()
{
    const TextureRecord *f1, *f2;
    const uint16_t *pal;
    if (!save_icon_parts(&f1, &f2, &pal))
        return;
    const uint8_t *tex = font_set()->file + f1->texels;
    uint8_t pixels[16 * 16 * 4];
    for (int32_t i = 0; i < 256; i++) {
        uint8_t b = tex[i / 2];
        uint16_t c = pal[i & 1 ? b >> 4 : b & 0xF];
        uint8_t *p = pixels + 4 * i;
        if (!c) {
            memset(p, 0, 4);
            continue;
        }
        for (int ch = 0; ch < 3; ch++) {
            int v = c >> (5 * ch) & 31;
            p[ch] = (uint8_t)(v << 3 | v >> 2);
        }
        p[3] = 0xFF;
    }
    HostCalls.set_icon(pixels, 16, 16);
}

int save_icon_frames(uint8_t *pixels, uint16_t *palette)
{
    const TextureRecord *f1, *f2;
    const uint16_t *pal;
    if (!save_icon_parts(&f1, &f2, &pal) || f2->width != 16 || f2->height != 16)
        return 0;
    const uint8_t *file = font_set()->file;
    memcpy(pixels, file + f1->texels, 128);
    memcpy(pixels + 128, file + f2->texels, 128);
    memcpy(palette, pal, 32);
    return 1;
}
