// The system font's texture file: the images of the font's asset entry (see testdata.h, "The
// system font").
//
// Which image shows which character comes from the game's own font tables (InitSysFont): the
// first character of a page whose glyph names an image gives it its letter, so lower case
// shares the capitals' images and the small page's backquote its apostrophe's. The letters
// are the 5 x 7 block font of the prompt pictures, doubled on the large page.
#include <cstring>
#include <initializer_list>

#include "game/text/systext.h"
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

enum ImageKind : uint8_t { ImageNone, ImageLarge, ImageSmall, ImageButton, ImageDpad, ImageStart, ImageSelect, ImageSave };

// The d-pad, START and SELECT pictures and the save icon's two frames.
constexpr int32_t DpadImage = 99, StartImage = 103, SelectImage = 104, SaveImage = 107;

struct Image {
    uint8_t kind;
    uint8_t c; // the character (ImageLarge, ImageSmall, ImageButton)
};

struct Images {
    Image of[TdFontImageCount];
};

const Images &images()
{
    static Images im;
    static int filled = 0;
    if (filled)
        return im;
    filled = 1;
    InitSysFont();
    for (int32_t page = 0; page < 2; page++)
        for (int32_t c = 1; c < 256; c++) {
            const uint16_t g = SysFontLookUp[page][c];
            if (g == NoGlyph || (g & 0xFFF) >= TdFontImageCount || im.of[g & 0xFFF].kind)
                continue;
            const uint8_t kind = (SysFontFlags[page][c] & GLYPH_ICON) ? ImageButton : page ? ImageSmall : ImageLarge;
            im.of[g & 0xFFF] = {kind, (uint8_t)c};
        }
    im.of[DpadImage] = {ImageDpad, 0};
    im.of[StartImage] = {ImageStart, 0};
    im.of[SelectImage] = {ImageSelect, 0};
    im.of[SaveImage] = {ImageSave, 0};
    im.of[SaveImage + 1] = {ImageSave, 1};
    return im;
}

// Palette indexes: the letters' CLUT (0) and the pictures' (1).
enum Ink : int { Clear = 0, Outline = 1, Fill = 2, Dark = 3, Red = 4, Green = 5, Blue = 6, Pink = 7, Grey = 8, White = 9 };
constexpr uint16_t rgb(int r, int g, int b) { return (uint16_t)(r | g << 5 | b << 10); }
constexpr uint16_t LetterColours[16] = {0, rgb(2, 2, 5), rgb(31, 31, 31)};
constexpr uint16_t PictureColours[16] = {0, rgb(2, 2, 5), rgb(31, 31, 31), rgb(6, 6, 8), rgb(28, 6, 6),
                                         rgb(6, 26, 10), rgb(8, 12, 30), rgb(30, 14, 24), rgb(18, 18, 20),
                                         rgb(31, 31, 31)};

void size_of(uint8_t kind, int32_t *w, int32_t *h)
{
    switch (kind) {
    case ImageLarge: *w = TdFontLargeW, *h = TdFontLargeH; return;
    case ImageSmall: *w = TdFontSmallW, *h = TdFontSmallH; return;
    case ImageButton: *w = TdFontIconW, *h = TdFontIconH; return;
    case ImageDpad: *w = 64, *h = 32; return;
    case ImageStart:
    case ImageSelect: *w = 64, *h = 16; return;
    case ImageSave: *w = 16, *h = 16; return;
    default: *w = 4, *h = 1; return;
    }
}

// The block font's cell (col, row) of character c is lit.
int lit(char c, int32_t col, int32_t row)
{
    const char *const *rows = font_glyph(c >= 'a' && c <= 'z' ? (char)(c - 32) : c);
    if (!rows || col < 0 || col >= 5 || row < 0 || row >= 7)
        return 0;
    return rows[row][col] == '#';
}

// A letter of the block font at cell size `scale` from (x0, y0), outlined by one texel.
int letter(char c, int32_t scale, int32_t x0, int32_t y0, int32_t x, int32_t y)
{
    auto on = [&](int32_t px, int32_t py) {
        const int32_t dx = px - x0, dy = py - y0;
        return dx >= 0 && dy >= 0 && lit(c, dx / scale, dy / scale);
    };
    if (on(x, y))
        return Fill;
    for (int32_t dy = -1; dy <= 1; dy++)
        for (int32_t dx = -1; dx <= 1; dx++)
            if (on(x + dx, y + dy))
                return Outline;
    return Clear;
}

// A word of the block font, centred in a w x h picture, in white on the picture's ink.
int label(const char *text, int32_t w, int32_t h, int32_t x, int32_t y)
{
    const int32_t n = (int32_t)strlen(text), x0 = (w - 6 * n + 1) / 2, y0 = (h - 7) / 2;
    const int32_t k = (x - x0) / 6;
    if (x >= x0 && k < n) {
        const int ink = letter(text[k], 1, x0 + 6 * k, y0, x, y);
        if (ink == Fill)
            return White;
    }
    return (x == 0 || y == 0 || x == w - 1 || y == h - 1) ? Outline : Grey;
}

// The four face buttons: a round button with its symbol (cross, circle, triangle, square). The
// screen's pixels are 1.6 times as tall as wide, so the picture is wider than high; the shapes
// are laid out in the button's own unit square (-1 to 1 each way).
int button(char c, int32_t x, int32_t y)
{
    const float w = TdFontIconW, h = TdFontIconH;
    const float nx = (2.0f * (float)x + 1.0f - w) / w, ny = (2.0f * (float)y + 1.0f - h) / h;
    const float d = nx * nx + ny * ny;
    if (d > 1.0f)
        return Clear;
    if (d > 0.72f)
        return Outline;
    const float ax = nx < 0 ? -nx : nx, ay = ny < 0 ? -ny : ny;
    switch ((uint8_t)c) {
    case 252: // cross
        return (ax - ay < 0.2f && ay - ax < 0.2f && ax < 0.55f) ? Blue : Dark;
    case 253: // circle
        return (d >= 0.2f && d <= 0.45f) ? Red : Dark;
    case 254: { // triangle: its outline, point up
        const float edge = 0.5f * (ny + 0.55f); // the sides' half-width at this height
        const int inside = ny >= -0.55f && ny <= 0.45f && ax <= edge;
        const int core = ny >= -0.3f && ny <= 0.3f && ax <= edge - 0.22f;
        return inside && !core ? Green : Dark;
    }
    default: // square
        return (ax <= 0.5f && ay <= 0.5f) && (ax >= 0.32f || ay >= 0.32f) ? Pink : Dark;
    }
}

int dpad(int32_t x, int32_t y)
{
    const int32_t dx = x - 32, dy = y - 16;
    const int32_t ax = dx < 0 ? -dx - 1 : dx, ay = dy < 0 ? -dy - 1 : dy;
    if ((ax < 5 && ay < 15) || (ax < 15 && ay < 5))
        return (ax == 4 || ay == 4 || ax == 14 || ay == 14) ? Outline : Grey;
    return Clear;
}

// The save icon's frames: a card with a star that turns from one frame to the next.
int save_icon(int32_t frame, int32_t x, int32_t y)
{
    if (x < 2 || x > 13 || y < 1 || y > 14)
        return Clear;
    if (x == 2 || x == 13 || y == 1 || y == 14)
        return Outline;
    const int32_t dx = 2 * x - 15, dy = 2 * y - 15;
    const int32_t ax = dx < 0 ? -dx : dx, ay = dy < 0 ? -dy : dy;
    const int star = frame ? (ax + ay <= 8) : (ax <= 3 || ay <= 3) && ax <= 8 && ay <= 8;
    return star ? Pink : Blue;
}

int texel(const Image &im, int32_t x, int32_t y)
{
    switch (im.kind) {
    case ImageLarge: return letter((char)im.c, 2, 2, 1, x, y);
    case ImageSmall: return letter((char)im.c, 1, 1, 1, x, y);
    case ImageButton: return button((char)im.c, x, y);
    case ImageDpad: return dpad(x, y);
    case ImageStart: return label("START", 64, 16, x, y);
    case ImageSelect: return label("SELECT", 64, 16, x, y);
    case ImageSave: return save_icon(im.c, x, y);
    default: return Clear;
    }
}

} // namespace

int32_t td_font_image_size(int32_t image, int32_t *w, int32_t *h)
{
    if (image < 0 || image >= TdFontImageCount) {
        *w = *h = 0;
        return 0;
    }
    size_of(images().of[image].kind, w, h);
    return images().of[image].kind != ImageNone;
}

int td_font_texel(int32_t image, int32_t x, int32_t y)
{
    int32_t w, h;
    if (!td_font_image_size(image, &w, &h) || x < 0 || y < 0 || x >= w || y >= h)
        return 0;
    return texel(images().of[image], x, y);
}

int32_t td_font_texture_bytes()
{
    int32_t at = 0x20;
    for (int32_t i = 0; i < TdFontImageCount; i++) {
        int32_t w, h;
        size_of(images().of[i].kind, &w, &h);
        at += 20 + w / 2 * h;
    }
    return at + 2 * (4 + 2 * 16);
}

int32_t td_font_texture_write(uint8_t *buf, int32_t room, int32_t companion)
{
    const int32_t need = td_font_texture_bytes();
    if (room < need)
        return 0;
    memset(buf, 0, (size_t)need);
    td_put16(buf, 8, TdFontImageCount);
    td_put16(buf, 10, 2);
    td_put32(buf, 0x0C, 0x20 - 0x0C);
    td_put32(buf, 0x14, companion);
    int32_t at = 0x20;
    for (int32_t i = 0; i < TdFontImageCount; i++) {
        const Image &im = images().of[i];
        int32_t w, h;
        size_of(im.kind, &w, &h);
        const int picture = im.kind != ImageLarge && im.kind != ImageSmall;
        td_put16(buf, at, w / 4);
        td_put16(buf, at + 2, h);
        td_put32(buf, at + 8, i);
        td_put16(buf, at + 0x0C, picture << 1); // 4-bit texels, CLUT 0 or 1
        for (int32_t y = 0; y < h; y++)
            for (int32_t x = 0; x < w; x++)
                buf[at + 20 + y * (w / 2) + x / 2] |= (uint8_t)(texel(im, x, y) << (4 * (x & 1)));
        at += 20 + w / 2 * h;
    }
    td_put32(buf, 0x10, at - 0x10);
    for (const uint16_t *colours : {LetterColours, PictureColours}) {
        td_put16(buf, at, 16);
        for (int32_t k = 0; k < 16; k++)
            td_put16(buf, at + 4 + 2 * k, colours[k]);
        at += 4 + 2 * 16;
    }
    return at;
}

int32_t td_font_texture_row() { return Bank[TdFontEntry].texture; }
