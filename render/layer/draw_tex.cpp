// The draw bridge's textures: a primitive's image and palette ids resolved into texels and a
// palette, and the renderer's maker chosen for them (icons, font, prompts, joined tiles,
// scrolling textures). Also the HUD icon list, forgetting a set's ids, and a texture's most
// typical colour.
//
// Ids only lead to records that textureset_init checked against their file; a palette is used
// only when it has the colours a texel can name (16 for 4-bit, 256 for 8-bit texels), so a
// short palette in a replaced file can't be read past its end.
#include <cstring>

#include "game/core/ovlsection.h"
#include "platform/prompts.h"
#include "render/layer/draw_local.h"
#include "game/core/extra_calls.h"
#include "render/layer/draw_outside.h"

// Turns an image id and a palette id into a renderer texture. tex_of looks up the records, lets
// replacement pictures win, then tries scrolling, icon, prompt, sharp and joined textures in that
// order before the ordinary one. The renderer keys are built from the texel offset and both ids,
// so tex_release_ids has to empty the renderer's textures when a set goes. Joins is filled while
// faces are drawn and read here when smoothing is on; is_icon also depends on the marks left by
// draw_mark_icon.
OVL_GAME TileJoin Joins[16384][4];

namespace {

// A resolved image. The pointers lead into the set's own records and file, so it must not outlive
// the set.
struct TexInfo {
    const TextureSet *set;
    int32_t index;
    const TextureRecord *rec;
    const uint8_t *texels;
    int32_t w, h, bits;
};

int image_info(uint16_t image_id, TexInfo *out)
{
    // Only the low 14 bits pick the entry, as in the indexing of Joins. On failure the output is
    // left unwritten.
    const ImageRef &r = Images[image_id & 0x3FFF];
    const TextureSet *set = r.set;
    if (!set || !set->textures || !set->file || r.index < 0 || r.index >= set->texture_count)
        return 0;
    const TextureRecord *rec = &set->textures[r.index];
    *out = {set, r.index, rec, set->file + rec->texels, rec->width, rec->height, rec->eight_bit ? 8 : 4};
    return 1;
}

const uint16_t *palette_of(uint16_t palette_id, int32_t bits)
{
    if (!palette_id)
        return nullptr;
    const ImageRef &r = Palettes[palette_id];
    const TextureSet *set = r.set;
    if (!set || !set->cluts || !set->file || r.index < 0 || r.index >= set->clut_count)
        return nullptr;
    const ClutRecord &c = set->cluts[r.index];
    // Refusing a short palette here means a texel value can't index past its end: 8-bit texels
    // need 256 colours, 4-bit ones 16.
    if (c.colours < (bits == 8 ? 256 : 16))
        return nullptr;
    return (const uint16_t *)(set->file + c.offset);
}

OVL_GAME uint8_t ScrollRows[65536]; // the work buffer of scrolled textures

TextureHandle scrolled_texture(const TexInfo &t, const uint16_t *palette, uint16_t image_id, uint16_t palette_id)
{
    // Bytes per row: a 4-bit image 64 wide has 32.
    int32_t d = t.w * t.bits / 8;
    uint64_t ids = (uint64_t)palette_id << 32 | (uint64_t)image_id << 48;
    // An image too large for the work buffer is drawn unscrolled instead of overrunning it.
    if (d * t.h > (int32_t)sizeof ScrollRows)
        return gfx_texture_plain((uint32_t)t.rec->texels | ids, t.texels, t.w, t.h, t.bits, palette);
    // The remainder keeps the sign of scroll_rows, so negative scrolls are brought into range: -3
    // with a height of 64 becomes 61.
    int32_t s = t.rec->scroll_rows % t.h;
    if (s < 0)
        s += t.h;
    // Rotates the image: row s comes first, and the s rows above it are appended at the bottom.
    memcpy(ScrollRows, t.texels + s * d, (size_t)(t.h - s) * d);
    memcpy(ScrollRows + (t.h - s) * d, t.texels, (size_t)s * d);
    // The byte offset of the first row is part of the key, so different scroll positions of an
    // image get different keys.
    uint64_t key = (uint32_t)(s * d + t.rec->texels) | ids;
    if (gfx_smooth()) {
        TextureNeighbour nb[4] = {};
        int any = 0;
        for (int side = 0; side < 4; side++)
            if (Joins[image_id & 0x3FFF][side].image_id == image_id) {
                // A tile that borders itself must read across into the rotated rows, not the
                // stored ones. Joins with other images are not used for scrolled textures.
                nb[side] = {ScrollRows, palette, t.w, t.h, t.bits};
                any = 1;
            }
        if (any)
            return gfx_texture_scrolled(key ^ 0x4A6F696E65640000ull, ScrollRows, t.texels, s, t.w, t.h, t.bits,
                                        palette, nb);
    }
    return gfx_texture_scrolled(key, ScrollRows, t.texels, s, t.w, t.h, t.bits, palette, nullptr);
}

TextureHandle joined_texture(uint64_t key, const TexInfo &t, const uint16_t *palette, uint16_t image_id)
{
    const TileJoin *j = Joins[image_id & 0x3FFF];
    TextureNeighbour nb[4] = {};
    int any = 0;
    for (int side = 0; side < 4; side++) {
        uint16_t id = j[side].image_id;
        TexInfo n;
        // Skips sides with no neighbour or with several, ids that no longer resolve, and scrolling
        // neighbours, whose stored rows are not the ones on screen.
        if (id == 0 || id == 0xFFFF || !image_info(id, &n) || n.rec->scroll_rows)
            continue;
        const uint16_t *np = palette_of(j[side].palette_id, n.bits);
        if (!np)
            continue;
        nb[side] = {n.texels, np, n.w, n.h, n.bits};
        any = 1;
    }
    if (!any)
        return nullptr;
    // Joins are learned while drawing, so the neighbours' ids go into the key: when a side gains
    // or loses its neighbour, the key changes and the earlier joined texture is not reused.
    uint64_t h = 0;
    for (int side = 0; side < 4; side++)
        h = h * 0x10001u + j[side].image_id;
    return gfx_texture_joined(key ^ (h * 0x9E3779B97F4A7C15ull), t.texels, t.w, t.h, t.bits, palette, nb);
}

} // namespace

TextureHandle tex_of(uint16_t image_id, uint16_t palette_id)
{
    TexInfo t;
    if (!image_info(image_id, &t))
        return nullptr;
    TextureHandle h = nullptr;
    if (t.set == icon_bank())
        h = extra_call_face(t.index, t.w, t.h);
    else if (t.set == menu_bank() && DrawingSprite)
        h = extra_call_menu_portrait(pal_mainmenu_usa(t.index), t.w, t.h);
    // A portrait needs a current owner and a sprite being drawn, and is asked for only when the
    // bank pictures gave nothing.
    if (!h && OwnerSub && DrawingSprite)
        h = extra_call_portrait(OwnerSub, t.w, t.h);
    if (h)
        return h;
    const uint16_t *palette = palette_of(palette_id, t.bits);
    // Offset in bits 0 to 31, palette id in 32 to 47, image id in 48 to 63. Image 5 with palette 3
    // gives 0x00050003 in the upper half.
    uint64_t key = (uint32_t)t.rec->texels | (uint64_t)palette_id << 32 | (uint64_t)image_id << 48;
    if (t.rec->scroll_rows)
        return scrolled_texture(t, palette, image_id, palette_id);
    // The changed key keeps the icon version apart from the ordinary texture of the same ids.
    if (DrawingSprite && gfx_sharp_icons() && is_icon(t.set, t.index))
        return gfx_texture_icon(key ^ 0x5348415250494331ull, t.texels, t.w, t.h, t.bits, palette);
    if (t.set == font_set())
        if (TextureHandle p = prompt_texture(t.index, t.w, t.h))
            return p;
    if (t.set == font_set() || (t.set == icon_bank() && t.index >= 9 && t.index <= 32))
        return gfx_texture_sharp(key, t.texels, t.w, t.h, t.bits, palette);
    if (gfx_smooth())
        if (TextureHandle j = joined_texture(key, t, palette, image_id))
            return j;
    return gfx_texture(key, t.texels, t.w, t.h, t.bits, palette);
}

int is_icon(const TextureSet *set, int32_t index)
{
    if (!set)
        return 0;
    if (set == icon_bank()) {
        // A frame of 0 is an empty entry and is skipped; otherwise it would match image 0.
        for (int32_t i = 0; DrawAbove.icon_frames && i < IconFrames; i++)
            if (uint16_t frame = DrawAbove.icon_frames[i]; frame && (frame & 0xFFF) == index)
                return 1;
        return 0;
    }
    if (set == menu_bank()) {
        int32_t p = pal_mainmenu_usa(index);
        return (p >= 103 && p <= 116) || p == 123 || p == 124;
    }
    for (int32_t i = 0; i < NumMarkedIcons; i++)
        if (MarkedIcons[i].set == set && MarkedIcons[i].index == index)
            return 1;
    return 0;
}

TextureHandle prompt_texture(int32_t index, int32_t width, int32_t height)
{
    static const int32_t Buttons[4] = {0, 1, 3, 2}; // characters 252, 253, 254, 255
    int32_t button = -1;
    for (int c = 0; c < 4; c++) {
        uint16_t glyph = DrawAbove.font_glyphs ? DrawAbove.font_glyphs[0][252 + c] : 0xFFFF;
        // Glyph entries carry the image number in their low 12 bits; 0xFFFF is ruled out first, as
        // its low bits would match image 4095.
        if (glyph != 0xFFFF && (glyph & 0xFFF) == (index & 0xFFF))
            button = Buttons[c]; // the later character wins
    }
    // These three images are known by index and exact size together, and override any button found
    // through the glyph table.
    if (index == 99 && width == 64 && height == 32)
        button = 100;
    else if (index == 103 && width == 64 && height == 16)
        button = 6;
    else if (index == 104 && width == 64 && height == 16)
        button = 7;
    if (button < 0)
        return nullptr;
    int32_t aw = 0, ah = 0;
    uint64_t id = 0;
    const uint8_t *art = prompts_art(button, width, height, gfx_target_height(), &aw, &ah, &id);
    if (!art)
        return nullptr;
    return gfx_texture_art(id, art, aw, ah, width, height);
}

void tex_release_ids(const TextureSet *set)
{
    for (int32_t i = 0; i < NumMarkedIcons;)
        if (MarkedIcons[i].set == set)
            MarkedIcons[i] = MarkedIcons[--NumMarkedIcons];
        else
            i++;
    if (!set->textures && !set->cluts) {
        gfx_forget_textures(); // a set without records was never given ids
        return;
    }
    for (int32_t id = 0; id < NumImages; id++)
        if (Images[id].set == set) {
            Images[id] = {nullptr, 0};
            memset(Joins[id], 0, sizeof Joins[id]);
        }
    for (int32_t id = 0; id < NumPalettes; id++)
        if (Palettes[id].set == set)
            Palettes[id] = {nullptr, 0};
    // The keys do not name the set, so a later set with the same ids and offsets could otherwise
    // be given the old textures.
    gfx_forget_textures();
}

int draw_texture_plain(const TextureSet *set, int32_t index, int32_t *column, int32_t *row)
{
    if (!set || !set->textures || !set->file || index < 0 || index >= set->texture_count)
        return 0;
    const TextureRecord &r = set->textures[index];
    if (r.scroll_rows || !r.palette_id || r.height < 1)
        return 0;
    int32_t bits = r.eight_bit ? 8 : 4;
    const uint16_t *pal = palette_of(r.palette_id, bits);
    if (!pal)
        return 0;
    const uint8_t *tex = set->file + r.texels;
    // Rows are rounded up to whole 16-bit words: an 8-bit row 7 wide takes 8 bytes, a 4-bit row 10
    // wide takes 6.
    int32_t stride = bits == 8 ? (r.width + 1) & ~1 : (r.width + 3) / 4 * 2;
    auto colour_at = [&](int32_t x, int32_t y) -> uint16_t {
        uint8_t b = tex[y * stride + (bits == 8 ? x : x / 2)];
        // In 4-bit rows the even column is the low half of the byte, the odd column the high half.
        return pal[bits == 8 ? b : (x & 1 ? b >> 4 : b & 0xF)];
    };
    int64_t sum[3] = {0, 0, 0}, count = 0;
    for (int32_t y = 0; y < r.height; y++)
        for (int32_t x = 0; x < r.width; x++) {
            uint16_t c = colour_at(x, y);
            // Colour 0 counts neither towards the mean nor as a candidate; an image with nothing
            // else returns 0.
            if (!c)
                continue;
            sum[0] += c & 31;
            sum[1] += c >> 5 & 31;
            sum[2] += c >> 10 & 31;
            count++;
        }
    if (!count)
        return 0;
    // Kept in 1/256 steps so the fraction survives: values 3 and 4 average to 896, which is 3.5.
    int64_t mean[3] = {sum[0] * 256 / count, sum[1] * 256 / count, sum[2] * 256 / count};
    int64_t best = 0x7FFFFFFF;
    for (int32_t y = 0; y < r.height; y++)
        for (int32_t x = 0; x < r.width; x++) {
            uint16_t c = colour_at(x, y);
            if (!c)
                continue;
            int64_t d = 0;
            for (int ch = 0; ch < 3; ch++) {
                // A channel differs by at most 496 after the division, so the three squares stay
                // far below the starting best and the first counted texel is always taken.
                int64_t e = ((int64_t)(c >> (5 * ch) & 31) * 256 - mean[ch]) / 16;
                d += e * e;
            }
            // Strictly less, so among equal texels the first in row order wins.
            if (d < best) {
                best = d;
                *column = x;
                *row = y;
            }
        }
    return 1;
}
