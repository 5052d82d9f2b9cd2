// The intro's two pictures (rows 139 and 138, shown in that order): title cards of our own,
// the screen's size, drawn from the game's name in the logo's letters, the heroes' figure
// colours and an arena floor like the test data's, with the block font's words.
//
// A picture is TdPictureWidth x TdPictureHeight, 16-bit (blue low, then green, red), stored
// bottom row first; the game shows rows 8 to 247 from the top (the top 8 are skipped) on its
// 512 x 240 screen, whose pixels stand 1.25 units wide and 2 high on the 640 x 480 screen.
#include <cstring>

#include "tools/promptart/promptart.h"
#include "tools/testdata/testdata.h"

namespace {

struct Rgb8 {
    int r, g, b;
};

uint16_t tga(Rgb8 c)
{
    auto five = [](int v) { return (uint16_t)((v < 0 ? 0 : v > 255 ? 255 : v) >> 3); };
    return (uint16_t)(five(c.b) | five(c.g) << 5 | five(c.r) << 10);
}

Rgb8 of(uint32_t c) // red low, as td_figure_colour gives it
{
    return {(int)(c & 0xFF), (int)(c >> 8 & 0xFF), (int)(c >> 16 & 0xFF)};
}

Rgb8 mix(Rgb8 a, Rgb8 b, int t, int n) // t of n toward b
{
    return {a.r + (b.r - a.r) * t / n, a.g + (b.g - a.g) * t / n, a.b + (b.b - a.b) * t / n};
}

// The block font's words: cells of sx x sy pixels, the text centred on cx, its top at y; the
// pixel (x, y) lit or not.
bool text_lit(const char *text, int32_t cx, int32_t top, int32_t sx, int32_t sy, int32_t x, int32_t y)
{
    const int32_t n = (int32_t)std::strlen(text), w = (6 * n - 1) * sx, x0 = cx - w / 2;
    if (y < top || y >= top + 7 * sy || x < x0 || x >= x0 + w)
        return false;
    const int32_t cell = (x - x0) / sx, k = cell / 6, col = cell % 6, row = (y - top) / sy;
    if (col == 5)
        return false;
    const char *const *rows = font_glyph(text[k]);
    return rows && rows[row][col] == '#';
}

// A word with a dark outline one cell-pixel round it: 2 lit, 1 outline, 0 neither.
int text_at(const char *text, int32_t cx, int32_t top, int32_t sx, int32_t sy, int32_t x, int32_t y)
{
    if (text_lit(text, cx, top, sx, sy, x, y))
        return 2;
    for (int32_t dy = -2; dy <= 2; dy++)
        for (int32_t dx = -2; dx <= 2; dx++)
            if (text_lit(text, cx, top, sx, sy, x + dx, y + dy))
                return 1;
    return 0;
}

// A hero's figure standing with its feet at (cx, feet): a body of its colour, a skin-coloured
// head with its hair on top, as the figures in play look; 0 when the pixel is not the figure's.
bool figure_at(int32_t character, int32_t cx, int32_t feet, int32_t x, int32_t y, Rgb8 *out)
{
    const int32_t body_w = 24, body_h = 24, head_w = 18, head_h = 14, hair = 4;
    const int32_t dx = x - cx;
    if (dx >= -body_w / 2 && dx < body_w / 2 && y >= feet - body_h && y < feet) {
        const Rgb8 c = of(td_figure_colour(character, 0));
        *out = dx < -body_w / 4 ? mix(c, {0, 0, 0}, 1, 4) : c; // its shaded side
        return true;
    }
    const int32_t head_top = feet - body_h - head_h;
    if (dx >= -head_w / 2 && dx < head_w / 2 && y >= head_top && y < feet - body_h) {
        *out = of(td_figure_colour(character, y < head_top + hair ? 2 : 1));
        return true;
    }
    return false;
}

// The shadow under a figure: a dark oval on the floor.
bool shadow_at(int32_t cx, int32_t feet, int32_t x, int32_t y)
{
    const int32_t dx = (x - cx) * 4, dy = (y - feet) * 10;
    return dx * dx + dy * dy < 64 * 64;
}

// Card 1: the game's name in the logo's letters over a sunburst, the eight heroes in a row,
// and a line saying what the game is.
uint16_t title_card(int32_t x, int32_t y)
{
    // The logo: TdLogoW x TdLogoH, its texels drawn 2 x 1.5 (wide pixels, as on the screen).
    const int32_t lw = TdLogoW * 2 * 3 / 4, lh = TdLogoH * 3 / 4 * 2 / 2, lx = (TdPictureWidth - lw) / 2, ly = 18;
    if (x >= lx && x < lx + lw && y >= ly && y < ly + lh) {
        const int t = td_logo_texel((x - lx) * TdLogoW / lw, (y - ly) * TdLogoH / lh);
        if (t == 1)
            return tga({12, 8, 40});
        if (t == 2)
            return tga({24, 12, 48});
        if (t >= 3)
            return tga(mix({255, 250, 100}, {230, 50, 20}, t - 3, 7));
    }
    for (int32_t h = 1; h <= 8; h++) {
        Rgb8 c;
        const int32_t cx = 64 + 55 * (h - 1), feet = 172;
        if (figure_at(h, cx, feet, x, y, &c))
            return tga(c);
        if (shadow_at(cx, feet, x, y))
            return tga({20, 24, 60});
    }
    switch (text_at("A PARTY GAME FOR 1 TO 4 PLAYERS", TdPictureWidth / 2, 196, 2, 2, x, y)) {
    case 2: return tga({255, 255, 255});
    case 1: return tga({10, 10, 30});
    default: break;
    }
    // The sunburst about a point below the logo: 24 wedges in two blues, lighter in the middle.
    const int32_t dx = (x - TdPictureWidth / 2) * 5 / 4, dy = (y - 110) * 2;
    const int32_t d2 = dx * dx + dy * dy;
    int32_t wedge = 0;
    // The wedge by the angle's octant and slope, without trigonometry: 24 steps of 15 degrees.
    {
        const int32_t ax = dx < 0 ? -dx : dx, ay = dy < 0 ? -dy : dy;
        static const int32_t Tan1000[6] = {0, 268, 577, 1000, 1732, 3732}; // tan of 0, 15 .. 75 degrees
        int32_t k = 0;
        while (k < 5 && ay * 1000 >= ax * Tan1000[k + 1])
            k++;
        const int32_t quadrant = (dx >= 0 ? 0 : 1) + (dy >= 0 ? 0 : 2);
        wedge = k + 6 * quadrant;
    }
    const int32_t fade = d2 > 300 * 300 ? 300 : (int32_t)(d2 / 300);
    const Rgb8 light = wedge % 2 ? Rgb8{80, 110, 200} : Rgb8{60, 150, 210};
    return tga(mix(light, {16, 20, 70}, fade, 300));
}

// Card 2: an arena of the game, a floor of squares in two greens with a low wall, crates on
// it and four heroes, under a line naming some of the ways to play.
uint16_t arena_card(int32_t x, int32_t y)
{
    switch (text_at("CRATES, BALLS, TANKS, ICE", TdPictureWidth / 2, 14, 2, 2, x, y)) {
    case 2: return tga({255, 240, 120});
    case 1: return tga({20, 10, 0});
    default: break;
    }
    switch (text_at("AND MANY MORE WAYS TO PLAY", TdPictureWidth / 2, 38, 2, 2, x, y)) {
    case 2: return tga({255, 240, 120});
    case 1: return tga({20, 10, 0});
    default: break;
    }
    const int32_t heroes[4][3] = {{1, 170, 150}, {2, 330, 150}, {3, 140, 218}, {4, 360, 218}};
    for (const auto &h : heroes) {
        Rgb8 c;
        if (figure_at(h[0], h[1], h[2], x, y, &c))
            return tga(c);
    }
    // The floor: rows 70 to 236 of the screen, narrowing toward the back (a trapezoid), in 8 x 8
    // squares; the wall a band round its edges.
    const int32_t top = 70, bottom = 236;
    if (y >= top && y < bottom) {
        const int32_t t = y - top, span = bottom - top;
        const int32_t half = 150 + 100 * t / span, cx = TdPictureWidth / 2; // wider toward the front
        const int32_t dx = x - cx;
        if (dx >= -half - 8 && dx < half + 8) {
            if (dx < -half || dx >= half || t < 6)
                return tga({90, 60, 30}); // the wall
            for (const auto &h : heroes)
                if (shadow_at(h[1], h[2], x, y))
                    return tga({20, 60, 20});
            // Crates: brown boxes at three squares.
            const int32_t col = (dx + half) * 8 / (2 * half), row = t * 8 / span;
            const int32_t crates[3][2] = {{1, 1}, {6, 4}, {3, 7}};
            for (const auto &c : crates)
                if (col == c[0] && row == c[1])
                    return tga((x + y) % 6 ? Rgb8{170, 110, 50} : Rgb8{120, 70, 30});
            return tga((col + row) % 2 ? Rgb8{50, 150, 50} : Rgb8{120, 220, 90});
        }
    }
    return tga(mix({20, 30, 90}, {5, 5, 25}, y, 248)); // the sky behind
}

} // namespace

uint16_t td_picture_pixel(int32_t row, int32_t x, int32_t y)
{
    // File row y is bottom first: screen row 239 - y (the top 8 rows, skipped, are screen rows
    // -8 to -1).
    const int32_t screen_y = TdPictureHeight - 9 - y;
    return row == TdIntroTitleCard ? title_card(x, screen_y) : arena_card(x, screen_y);
}
