// Texts in the system font: translation, the shrink that keeps a translation inside the room
// of its English text, lines and carriage-return moves, centring, flashing, and the widths the
// menus measure with.
//
// Texts are read up to their NUL and never beyond: a carriage return that lacks its two digits
// ends the text there.
#include "game/text/systext.h"

#include "game/core/geometry.h"
#include "game/core/maths.h"
#include "game/load/dbase.h"
#include "game/shell/shell.h"
#include "game/text/modetext.h"
#include "platform/data/pal.h"
#include "render/layer/draw.h"
#include "render/textures/textureset.h"
#include "render/layer/view.h"

// Lays out and draws texts one character at a time, with widths added up in screen pixels and
// turned into 640-unit positions. DrawSysText translates a text, picks one shrink ratio for all of
// it, then walks its characters and hands glyphs to the image drawers, which take the ratio from
// GlyphNum and GlyphDen. FontPage selects the tables throughout and must be set before measuring
// or drawing. The screen width is 0 without a screen, and the code tests for that before dividing
// by it.
static int32_t screen_px()
{
    return ScreenRect && ScreenRect->width > 0 ? ScreenRect->width : 0;
}

// The cast makes a sign-extended 16-bit x and a plain one test alike: -32448 and 0x8140 are both
// centring, while -20 is 0xFFEC and is not.
int32_t text_is_centring(int32_t x)
{
    const uint16_t u = (uint16_t)x;
    return u >= 0x8000 && u <= 0xBFFF;
}

int32_t text_centre(int32_t x)
{
    const int32_t c = (uint16_t)x & 0x3FFF;
    return c ? c : 320;
}

// The width of the first line in screen pixels, characters drawn over the previous one left out.
static int32_t first_line_px(const char *text)
{
    int32_t w = 0;
    for (const uint8_t *p = (const uint8_t *)text; *p && *p != '\n' && *p != '\r'; p++)
        if (!(SysFontFlags[FontPage & 1][*p] & GLYPH_BACK))
            w += SysFontWidth[FontPage & 1][*p];
    return w;
}

// Getting the same pointer back means there was no translation; the drawing functions compare
// pointers, not contents.
static const char *translate(const char *text)
{
    return pal_text(ModeTextHeard(text));
}

// Measures the text as given, so a caller wanting the translated line must pass the translation. A
// 200-pixel line on a 1280-pixel screen is 100 units wide and, centred on 320, starts at 270.
int16_t TextAlignX(int32_t x, const char *text)
{
    if (!text_is_centring(x))
        return (int16_t)x;
    const int32_t width = screen_px() ? screen_px() : screen_width();
    return (int16_t)(text_centre(x) - first_line_px(text) * 640 / width / 2);
}

// Returns a start position, not a width, and takes x as the centre without looking for the
// centring mark.
int32_t TextWidth(int32_t x, const char *text)
{
    const int32_t width = screen_px() ? screen_px() : screen_width();
    return x - first_line_px(text) * 640 / width / 2;
}

int32_t SysGetLen(const char *text)
{
    if (!text)
        return 0;
    return first_line_px(translate(text));
}

// Counts every character, GLYPH_BACK ones and line breaks included, just as the pen moves in
// DrawSysTextScaled, so both return the same width.
int32_t SysGetLenScaled(const char *text, int32_t num, int32_t den)
{
    const int32_t width = screen_px();
    if (!text || !width || den == 0)
        return 0;
    int32_t w = 0;
    for (const uint8_t *p = (const uint8_t *)text; *p; p++)
        w += SysFontWidth[FontPage & 1][*p];
    return num * (w * 640 / width) / den;
}

// A pulse of 16 frames. The angle runs from 3072 through the wrap at 4096 up to 896, the half turn
// where the cosine is not negative: frame 0 gives 0 and frame 8 the peak of 20.
int32_t text_flash_factor()
{
    const int32_t angle = ((FrameCount & 15) * 128 + 3072) & 0xF80;
    return (table_cos(angle) * 5) >> 10;
}

// Moves one byte e twentieths of the way to 255, or to 0 when down. With e at 10, 55 rises to 155
// or falls to 28; e within 0..20 keeps the result in a byte.
static uint32_t flash_channel(uint32_t colour, int32_t shift, int32_t e, bool down)
{
    const int32_t k = (int32_t)(colour >> shift & 0xFF);
    const int32_t v = down ? k - e * k / 20 : k + e * (255 - k) / 20;
    return (colour & ~(0xFFu << shift)) | (uint32_t)(v & 0xFF) << shift;
}

// At the peak the first colour reaches white and the second yellow, since its blue byte falls
// while red and green rise. The top bytes are kept.
static void flash(uint32_t *colour, uint32_t *colour2)
{
    const int32_t e = text_flash_factor();
    for (int32_t shift = 0; shift < 24; shift += 8)
        *colour = flash_channel(*colour, shift, e, false);
    *colour2 = flash_channel(*colour2, 0, e, false);
    *colour2 = flash_channel(*colour2, 8, e, false);
    *colour2 = flash_channel(*colour2, 16, e, true);
}

void TextFlashColour(uint32_t *colour, uint32_t *colour2)
{
    if (colour && colour2)
        flash(colour, colour2);
}

// Lines: 1 + the newlines and carriage returns.
static int32_t line_count(const char *text)
{
    int32_t n = 1;
    for (const char *p = text; *p; p++)
        if (*p == '\n' || *p == '\r')
            n++;
    return n;
}

// The widest line in screen pixels; a carriage return skips the two digits after it.
static int32_t widest_px(const char *text)
{
    const int32_t page = FontPage & 1;
    int32_t widest = 0, w = 0;
    for (const uint8_t *p = (const uint8_t *)text; *p; p++) {
        if (*p == '\r' || *p == '\n') {
            // The two digits are a move, not text, so they must not add width; testing p[1] keeps
            // the skip from passing the NUL.
            if (*p == '\r')
                for (int32_t k = 0; k < 2 && p[1]; k++)
                    p++;
            w = 0;
            continue;
        }
        if (!(SysFontFlags[page][*p] & GLYPH_BACK))
            w += SysFontWidth[page][*p];
        if (w > widest)
            widest = w;
    }
    return widest;
}

static void grow_box(TextBox *b, int32_t x, int32_t y)
{
    if (x < b->left)
        b->left = (int16_t)x;
    if (x > b->right)
        b->right = (int16_t)x;
    if (y < b->top)
        b->top = (int16_t)y;
    if (y > b->bottom)
        b->bottom = (int16_t)y;
}

// A slash the page has no glyph for, built from two untextured quads as tall as its '-'.
static void draw_slash(const uint8_t c, int32_t X, int32_t y, uint32_t colour, uint32_t colour2)
{
    const TextureRecord *dash = font_image(SysFontLookUp[FontPage & 1]['-']);
    if (!dash)
        return;
    const int32_t width = screen_px();
    const int32_t P = X * width / 640, Y = y / 2, w = dash->width, bottom = Y + (dash->height - 1) / 2;
    // The top edge shifts one way and the bottom edge the other: for '/' a thin base of 100 gives
    // a top from 102 to 104 and a bottom from 98 to 100.
    const int32_t lean = c == '/' ? 2 : -2;
    // The black quad is 4 pixels wide against the stroke's 2 and starts one pixel further left,
    // which leaves a one-pixel outline on both sides.
    const int32_t thin = P + (w - 3) / 2, wide = P + (w - 5) / 2;
    const uint32_t top = text_fade(colour) & 0xFFFFFF, low = text_fade(colour2) & 0xFFFFFF;
    const uint32_t thin_xy[4] = {text_xy(thin + lean, Y), text_xy(thin + lean + 2, Y), text_xy(thin - lean, bottom),
                                 text_xy(thin - lean + 2, bottom)};
    const uint32_t thin_c[4] = {top, top, low, low};
    const uint32_t wide_xy[4] = {text_xy(wide + lean, Y), text_xy(wide + lean + 4, Y), text_xy(wide - lean, bottom),
                                 text_xy(wide - lean + 4, bottom)};
    const uint32_t black[4] = {0, 0, 0, 0};
    // Both share one key; the black one is queued second, so the stroke lies over it.
    draw_plain_quad(RenderState.first_key, thin_xy, thin_c, -1);
    draw_plain_quad(RenderState.first_key, wide_xy, black, -1);
}

void DrawSysText(int32_t x, int32_t y, const char *text, uint32_t colour, uint32_t colour2, int32_t flashing)
{
    if (!text)
        return;
    const int32_t page = FontPage & 1;
    const int32_t width = screen_px();
    const char *t = translate(text);
    const bool translated = t != text;
    int32_t num = 1, den = 1;
    if (!translated) {
        log_untranslated(text);
    } else {
        const int32_t h = line_count(text), l = line_count(t);
        // Extra lines shrink the text, but never below half: 3 lines for 2 English ones give 2/3,
        // 5 for 2 give 1/2.
        if (l <= h) {
            num = den = 1;
        } else if (l <= 2 * h) {
            num = h;
            den = l;
        } else {
            num = 1;
            den = 2;
        }
        const int32_t W = width ? widest_px(t) * 640 / width : 0;
        // Tests whether the width after the line ratio still exceeds 620 units. At 2/3, a width of
        // 900 becomes 600 and the ratio stays; at 1/1, a width of 800 changes it to 620/800.
        if (W > 0 && den * 620 < W * num) {
            num = 620;
            den = W;
        }
        // Must come before this text's box is added, or the box would join the previous frame's
        // list.
        text_fit_roll();
        // The box starts inside out, so the first point sets all four sides; if no character is
        // drawn, left stays above right and the box is not kept.
        TextFitOne = {32767, -32767, 32767, -32767};
    }
    GlyphNum = num;
    GlyphDen = den;
    if (flashing)
        flash(&colour, &colour2);
    const bool centring = text_is_centring(x);
    const int32_t M = text_centre(x);
    auto line_start = [&](const char *rest) {
        int32_t x0 = TextAlignX(x, rest);
        // The start was found at full size, so its distance from the centre shrinks too: centre
        // 320 and start 200 at 1/2 give 260.
        if (num != den && centring)
            x0 = M - (M - x0) * num / den;
        return x0;
    };
    const int32_t line_h = SysFontWidth[page][0];
    int32_t x0 = line_start(t), p = 0, pen_y = y;
    for (const uint8_t *s = (const uint8_t *)t; width && *s; s++) {
        const uint8_t c = *s;
        if (c == '\n' || c == '\r') {
            if (c == '\n') {
                // Line heights are in pixels while pen_y counts two units for each pixel row,
                // hence the doubling.
                pen_y += 2 * line_h * num / den;
            } else {
                if (!s[1] || !s[2])
                    break;
                const int32_t n = 10 * (s[1] - '0') + (s[2] - '0');
                // At full size, digits 25 move the pen 50 units down, and 60 gives -10, which is
                // 20 units up.
                const int32_t m = n <= 50 ? n : 50 - n;
                pen_y += 2 * m * num / den;
                s += 2;
            }
            // For '\r', s already stands on the last digit, so the next line is measured from its
            // own first character.
            x0 = line_start((const char *)s + 1);
            p = 0;
            continue;
        }
        const uint8_t flags = SysFontFlags[page][c];
        // The pen steps back here and forward again after drawing: an accent 8 wide with the pen
        // at 30 is drawn at 22 and leaves the pen at 30.
        if (flags & GLYPH_BACK)
            p -= SysFontWidth[page][c];
        // p stays unscaled and is converted afresh for each character, so rounding errors do not
        // add up along the line.
        const int32_t X = x0 + (p * num / den) * 640 / width;
        const uint16_t glyph = SysFontLookUp[page][c];
        const TextureRecord *image = font_image(glyph);
        // Icons ignore the text's colours and flash, and their raise of 7 is not scaled.
        if (image && (flags & GLYPH_ICON)) {
            texture_draw(image, text_xy(X, (flags & GLYPH_RAISED) ? pen_y - 7 : pen_y), 0, 0x808080);
        } else if (image) {
            const int32_t raise = (flags & GLYPH_RAISED) ? (page == 0 ? 12 : 4) * num / den : 0;
            texture_draw_quad(image, text_xy(X, pen_y - raise), 0, colour, colour, colour2, colour2);
        } else if (glyph == NoGlyph && (c == '/' || c == '\\') && SysFontLookUp[page]['-'] != NoGlyph) {
            draw_slash(c, X, pen_y, colour, colour2);
        }
        p += SysFontWidth[page][c];
        if (translated) {
            // Two points span the line: the pen's right end at the top, then the line's start at
            // the bottom.
            grow_box(&TextFitOne, x0 + (p * num / den) * 640 / width, pen_y);
            grow_box(&TextFitOne, x0, pen_y + 2 * line_h * num / den);
        }
    }
    // Once the frame's list is full, further texts are drawn but not recorded.
    if (translated && TextFitOne.left <= TextFitOne.right && TextFitNumNow < TextFitMax)
        TextFitNow[TextFitNumNow++] = TextFitOne;
    // The ratio is global, so it must go back to 1/1 or later images would be drawn shrunk.
    GlyphNum = GlyphDen = 1;
}

// No translation and no line breaks: each byte is looked up as a glyph and moves the pen by its
// table width.
int32_t DrawSysTextScaled(int32_t x, int32_t y, const char *text, uint32_t colour, int32_t num, int32_t den)
{
    const int32_t width = screen_px();
    if (!text || !width || den == 0 || !sysfont_dbase || !sysfont_dbase->textures.textures)
        return 0;
    const int32_t page = FontPage & 1;
    int32_t p = 0;
    for (const uint8_t *s = (const uint8_t *)text; *s; s++) {
        const int32_t X = width * (x + num * (p * 640 / width) / den) / 640, Y = y / 2;
        const uint16_t glyph = SysFontLookUp[page][*s];
        const TextureRecord *image = font_image(glyph);
        if (image) {
            const uint32_t c[4] = {colour, colour, colour, colour};
            image_quad_px(image, X, Y, image->width * num / den, image->height * num / den, 0, c,
                          text_xy(x + num * (p * 640 / width) / den, y));
        } else if (*s == '/') {
            const int32_t a = text_xy(X, Y + num * SysFontWidth[page][0] / den - 1);
            const int32_t w = num * SysFontWidth[page]['/'] / den;
            const uint32_t b = text_xy(X + (w > 2 ? w : 2) - 1, Y);
            const uint32_t c = text_fade(colour) & 0xFFFFFF;
            draw_line(RenderState.first_key, (uint32_t)a, b, c, c);
        }
        p += SysFontWidth[page][*s];
    }
    return num * (p * 640 / width) / den;
}

void SysPrintAt3d(const ShortVector *position, const char *text, uint32_t colour, uint32_t colour2)
{
    if (!position || !text)
        return;
    const char *t = translate(text);
    if (t == text)
        log_untranslated(text);
    const int32_t page = FontPage & 1;
    int32_t x = position->x;
    // As a signed 16-bit value, -16385 is 0xBFFF, so this catches the centring marks; the low bits
    // are ignored and the line is centred on 0. Each pixel advances 16 units, so half a line is 8
    // per pixel: 100 pixels start at -800.
    if (x <= -16385)
        x = -8 * first_line_px(t);
    for (const uint8_t *s = (const uint8_t *)t; *s; s++) {
        const TextureRecord *image = font_image(SysFontLookUp[page][*s]);
        if (image)
            texture_draw_3d(image, x, position->y, 0, colour, colour2);
        x += 16 * SysFontWidth[page][*s];
    }
}
