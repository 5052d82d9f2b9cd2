// The panel's texture files: the pictures of the panel's asset entry, which takes the files of
// the language's entry (LangPanelModels) at each level load (see testdata.h, "The panel").
//
// Which picture is which comes from the game's own tables: each hero character's icon is the
// texture its IconImage frame names, drawn in the character's figure colours, so an icon on
// the panel shows the colour of the hero it stands for; the clock's and the completion
// counter's digits and the scores' digits are the block font's figures, white over a dark
// outline, which the panel's corner colours tint. The pause pages' two banners (the three
// pictures each that the pause's banner row lays side by side, 63 pixels apart) are the block
// font's words, white over a dark outline, on a dark plate with light ends: the start page's
// "GET READY" and the rules pages' "RULES". A file row too small for them (one language's)
// goes without them.
#include <cstring>

#include "game/level/enginepool.h"
#include "game/level/levelload.h"
#include "tools/promptart/promptart.h"
#include "tools/testdata/testdata.h"
#include "tools/testdata/testdata_local.h"

namespace {

struct BankRow {
    int32_t model, texture;
};
constexpr BankRow Bank[] = {
#include "game/load/model_bank.inc"
};

enum Kind : uint8_t { KindNone, KindIcon, KindDigit, KindBanner };
struct Picture {
    Kind kind;
    int32_t what; // the character (icons), the character drawn (digits), the piece (banners)
};

// A banner's words and the piece of it a texture is: pieces 0 to 2 the start page's, 3 to 5
// the rules pages'.
const char *banner_words(int32_t piece) { return piece < 3 ? "GET READY" : "RULES"; }

Picture picture(int32_t t, int banners = 1)
{
    for (int32_t c = 1; c <= 8; c++)
        if ((IconImage[c] & 0xFFF) == t)
            return {KindIcon, c};
    if (t >= TdPanelClockDigits && t < TdPanelClockDigits + 10)
        return {KindDigit, '0' + t - TdPanelClockDigits};
    if (banners && t >= TdPanelBanner && t < TdPanelBanner + 6)
        return {KindBanner, t - TdPanelBanner};
    if (t == TdPanelColon)
        return {KindDigit, ':'};
    if (t == TdPanelPercent)
        return {KindDigit, '%'};
    if (t >= TdPanelScoreDigits && t < TdPanelScoreDigits + 10)
        return {KindDigit, '0' + t - TdPanelScoreDigits};
    return {KindNone, 0};
}

void size_of(Kind k, int32_t *w, int32_t *h)
{
    *w = k == KindIcon ? TdPanelIconW : k == KindDigit ? TdPanelDigitW : k == KindBanner ? TdPanelBannerW : 4;
    *h = k == KindIcon ? TdPanelIconH : k == KindDigit ? TdPanelDigitH : k == KindBanner ? TdPanelBannerH : 1;
}

uint16_t rgb15(uint32_t c)
{
    return (uint16_t)((c & 0xFF) >> 3 | ((c >> 8 & 0xFF) >> 3) << 5 | ((c >> 16 & 0xFF) >> 3) << 10);
}

int lit(int32_t ch, int32_t cx, int32_t cy)
{
    const char *const *rows = font_glyph((char)ch);
    return rows && cx >= 0 && cx < 5 && cy >= 0 && cy < 7 && rows[cy][cx] == '#';
}

// A digit's cells doubled from (1, 1), with a one-texel outline around the lit ones.
int digit_texel(int32_t ch, int32_t x, int32_t y)
{
    if (lit(ch, (x - 1) / 2, (y - 1) / 2) && x >= 1 && y >= 1)
        return 2;
    for (int32_t dy = -1; dy <= 1; dy++)
        for (int32_t dx = -1; dx <= 1; dx++) {
            const int32_t nx = x + dx, ny = y + dy;
            if (nx >= 1 && ny >= 1 && lit(ch, (nx - 1) / 2, (ny - 1) / 2))
                return 1;
        }
    return 0;
}

// An icon: a dark frame round the character's body colour, the top quarter its hair colour.
int icon_texel(int32_t x, int32_t y)
{
    if (x == 0 || y == 0 || x == TdPanelIconW - 1 || y == TdPanelIconH - 1)
        return 1;
    return y < TdPanelIconH / 4 ? 4 : 3;
}

// A banner piece's texel: x from the piece's left, the whole banner TdPanelBannerWhole wide,
// each piece starting 63 pixels after the one before (its last column the next one's first).
// The words are centred on it, each letter a doubled block-font glyph 12 pixels on.
int banner_texel(int32_t piece, int32_t x, int32_t y)
{
    const int32_t bx = (piece % 3) * 63 + x, w = TdPanelBannerWhole, h = TdPanelBannerH;
    if (bx >= w || ((bx < 1 || bx >= w - 1) && (y < 2 || y >= h - 2)))
        return 0; // outside the plate, its corners cut
    if (bx < 2 || bx >= w - 2)
        return 2; // its light ends
    const char *words = banner_words(piece);
    const int32_t n = (int32_t)std::strlen(words), left = (w - 12 * n) / 2, top = (h - 16) / 2;
    for (int32_t i = 0; i < n; i++) {
        const int32_t cx = bx - (left + 12 * i), cy = y - top;
        if (cx < 0 || cx >= 12 || cy < 0 || cy >= 16)
            continue;
        if (const int t = digit_texel(words[i], cx, cy))
            return t;
    }
    return 1; // the plate
}

int texel(Picture p, int32_t x, int32_t y)
{
    return p.kind == KindIcon     ? icon_texel(x, y)
           : p.kind == KindDigit  ? digit_texel(p.what, x, y)
           : p.kind == KindBanner ? banner_texel(p.what, x, y)
                                  : 0;
}

} // namespace

int td_panel_texel(int32_t texture, int32_t x, int32_t y)
{
    const Picture p = picture(texture);
    int32_t w, h;
    size_of(p.kind, &w, &h);
    return texture >= 0 && texture < TdPanelTextureCount && x >= 0 && y >= 0 && x < w && y < h ? texel(p, x, y) : 0;
}

int32_t td_panel_clut(int32_t texture)
{
    const Picture p = picture(texture);
    return p.kind == KindIcon ? p.what : 0;
}

uint32_t td_panel_colour(int32_t clut, int32_t index)
{
    if (index == 1)
        return 0x101010;
    if (index == 2)
        return 0xFFFFFF;
    if (clut >= 1 && clut <= 8 && (index == 3 || index == 4))
        return td_figure_colour(clut, index == 3 ? 0 : 2);
    return 0;
}

int32_t td_panel_texture_bytes(int banners)
{
    int32_t at = 0x20;
    for (int32_t i = 0; i < TdPanelTextureCount; i++) {
        int32_t w, h;
        size_of(picture(i, banners).kind, &w, &h);
        at += 20 + w / 2 * h;
    }
    return at + TdPanelCluts * (4 + 2 * 16);
}

int32_t td_panel_texture_write(uint8_t *buf, int32_t room, int32_t companion)
{
    const int banners = room >= td_panel_texture_bytes(1);
    const int32_t need = td_panel_texture_bytes(banners);
    if (room < need)
        return 0;
    memset(buf, 0, (size_t)need);
    td_put16(buf, 8, TdPanelTextureCount);
    td_put16(buf, 10, TdPanelCluts);
    td_put32(buf, 0x0C, 0x20 - 0x0C);
    td_put32(buf, 0x14, companion);
    int32_t at = 0x20;
    for (int32_t i = 0; i < TdPanelTextureCount; i++) {
        const Picture p = picture(i, banners);
        int32_t w, h;
        size_of(p.kind, &w, &h);
        td_put16(buf, at, w / 4);
        td_put16(buf, at + 2, h);
        td_put32(buf, at + 8, i);
        td_put16(buf, at + 0x0C, td_panel_clut(i) << 1); // 4-bit texels
        for (int32_t y = 0; y < h; y++)
            for (int32_t x = 0; x < w; x++)
                buf[at + 20 + y * (w / 2) + x / 2] |= (uint8_t)(texel(p, x, y) << (4 * (x & 1)));
        at += 20 + w / 2 * h;
    }
    td_put32(buf, 0x10, at - 0x10);
    // CLUT 0 the digits', CLUT c character c's icon.
    for (int32_t c = 0; c < TdPanelCluts; c++) {
        td_put16(buf, at, 16);
        for (int32_t k = 0; k < 16; k++)
            td_put16(buf, at + 4 + 2 * k, rgb15(td_panel_colour(c, k)));
        at += 4 + 2 * 16;
    }
    return at;
}

int td_panel_texture_row(int32_t row)
{
    for (int16_t e : LangPanelModels)
        if (e > 0 && e < (int32_t)(sizeof Bank / sizeof Bank[0]) && Bank[e].texture == row)
            return 1;
    return 0;
}
