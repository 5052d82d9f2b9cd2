// The triangles that draw the touch buttons: filled shapes first (grey, white while held),
// then white outlines, the face buttons' symbols in their colours and the shoulder, Select
// and Start labels. Every primitive stops adding triangles when the list is full.
#include <SDL3/SDL.h>

#include <cmath>

#include "platform/touch.h"
#include "platform/touch_local.h"

namespace {

constexpr float Pi = 3.14159265358979f;
// A disc or ring is cut into 40 steps of 9 degrees, so a disc costs 40 triangles and a ring 80; a
// full drawing is 745 triangles, 2235 vertices, 546 of them filled shapes.
constexpr int32_t Segments = 40;

// Each channel must stay below 256, or its high bits run into the next one. The top byte stays 0,
// as opacity travels separately in alphas: rgb(0x3F, 0xE0, 0x9F) gives 0x009FE03F.
uint32_t rgb(uint32_t r, uint32_t g, uint32_t b)
{
    return r | g << 8 | b << 16;
}

const uint32_t Grey = rgb(0x80, 0x80, 0x80);
const uint32_t White = rgb(0xFF, 0xFF, 0xFF);

// Appends to the caller's array, which it doesn't own. Everything goes through tri, so that one
// check bounds every write and n stays a multiple of 3.
struct List {
    TouchVertex *v;
    int32_t capacity;
    int32_t n;

    void tri(float x0, float y0, float x1, float y1, float x2, float y2, uint32_t c)
    {
        // Drops a triangle whole rather than splitting it: with capacity 100, 33 triangles fit and
        // n stops at 99.
        if (n + 3 > capacity)
            return;
        v[n++] = {x0, y0, c};
        v[n++] = {x1, y1, c};
        v[n++] = {x2, y2, c};
    }
    void rect(float x0, float y0, float x1, float y1, uint32_t c)
    {
        tri(x0, y0, x1, y0, x1, y1, c);
        tri(x0, y0, x1, y1, x0, y1, c);
    }
    void disc(float cx, float cy, float r, uint32_t c)
    {
        for (int i = 0; i < Segments; i++) {
            float a0 = 2 * Pi * i / Segments, a1 = 2 * Pi * (i + 1) / Segments;
            tri(cx, cy, cx + r * std::cos(a0), cy + r * std::sin(a0), cx + r * std::cos(a1), cy + r * std::sin(a1), c);
        }
    }
};

// Two triangles covering the segment widened to thickness and lengthened by half of it at both
// ends; nothing for a segment of no length.
void line(List &l, float x0, float y0, float x1, float y1, float thickness, uint32_t c)
{
    float dx = x1 - x0, dy = y1 - y0;
    float len = std::sqrt(dx * dx + dy * dy);
    // The division by len below needs a length above 0.
    if (len <= 0)
        return;
    float h = thickness / 2;
    float ux = dx / len * h, uy = dy / len * h; // along, half the thickness
    float nx = -uy, ny = ux;                    // across
    // Pushing both ends out by half the thickness fills the notch where two strokes meet at a
    // corner. From (0, 0) to (10, 0) at thickness 2, the quad covers x -1 to 11 and y -1 to 1.
    float ax = x0 - ux, ay = y0 - uy, bx = x1 + ux, by = y1 + uy;
    l.tri(ax + nx, ay + ny, bx + nx, by + ny, bx - nx, by - ny, c);
    l.tri(ax + nx, ay + ny, bx - nx, by - ny, ax - nx, ay - ny, c);
}

// The radius runs along the middle of the stroke, so half the thickness lies outside it: radius 50
// and thickness 4 fill 48 to 52. Each step is a quad between the two circles, split in two
// triangles.
void ring(List &l, float cx, float cy, float radius, float thickness, uint32_t c)
{
    float r0 = radius - thickness / 2, r1 = radius + thickness / 2;
    for (int i = 0; i < Segments; i++) {
        float a0 = 2 * Pi * i / Segments, a1 = 2 * Pi * (i + 1) / Segments;
        float c0 = std::cos(a0), s0 = std::sin(a0), c1 = std::cos(a1), s1 = std::sin(a1);
        l.tri(cx + r0 * c0, cy + r0 * s0, cx + r1 * c0, cy + r1 * s0, cx + r1 * c1, cy + r1 * s1, c);
        l.tri(cx + r0 * c0, cy + r0 * s0, cx + r1 * c1, cy + r1 * s1, cx + r0 * c1, cy + r0 * s1, c);
    }
}

// r is x, y, width, height as in TouchLayout::rect, not two corners. The stroke is centred on the
// edge, so half of t lies outside the rectangle.
void outline(List &l, const float *r, float t)
{
    float x0 = r[0], y0 = r[1], x1 = r[0] + r[2], y1 = r[1] + r[3];
    line(l, x0, y0, x1, y0, t, White);
    line(l, x1, y0, x1, y1, t, White);
    line(l, x1, y1, x0, y1, t, White);
    line(l, x0, y1, x0, y0, t, White);
}

// A stroked glyph in a box p wide and o high at x, y: strokes as {x0, y0, x1, y1} in box units.
void glyph(List &l, const float (*strokes)[4], int count, float x, float y, float p, float o, float t)
{
    for (int i = 0; i < count; i++)
        line(l, x + strokes[i][0] * p, y + strokes[i][1] * o, x + strokes[i][2] * p, y + strokes[i][3] * o, t, White);
}

// In box units y runs downwards, 0 at the top and 1 at the bottom. The calls of glyph pass the row
// counts by hand (2, 7, 2 and 6), so a stroke added or removed here must change them too.
const float LetterL[][4] = {{0, 0, 0, 1}, {0, 1, 0.75f, 1}};
const float LetterR[][4] = {{0, 1, 0, 0},           {0, 0, 0.6f, 0},        {0.6f, 0, 0.8f, 0.15f},
                            {0.8f, 0.15f, 0.8f, 0.35f}, {0.8f, 0.35f, 0.6f, 0.5f}, {0.6f, 0.5f, 0, 0.5f},
                            {0.35f, 0.5f, 0.8f, 1}};
const float Digit1[][4] = {{0.15f, 0.25f, 0.5f, 0}, {0.5f, 0, 0.5f, 1}};
const float Digit2[][4] = {{0, 0.2f, 0.15f, 0},     {0.15f, 0, 0.6f, 0}, {0.6f, 0, 0.8f, 0.2f},
                           {0.8f, 0.2f, 0.8f, 0.4f}, {0.8f, 0.4f, 0, 1},  {0, 1, 0.85f, 1}};

} // namespace

int32_t touch_shapes(int32_t w, int32_t h, TouchVertex *vertices, int32_t capacity, int32_t *fill, float alphas[2])
{
    // Cleared before the early return, so a caller sees no filled vertices while the buttons are
    // hidden; alphas is left untouched in that case.
    if (fill)
        *fill = 0;
    if (!vertices || capacity <= 0 || w <= 0 || h <= 0 || !touch_shown())
        return 0;
    TouchLayout lay;
    touch_layout_of(w, h, &lay);
    uint16_t held = touch_held(lay);
    float opacity = touch_fade(SDL_GetTicks(), held != 0);
    if (alphas) {
        alphas[0] = lay.apart ? 0.3f : 0.12f * opacity;
        alphas[1] = lay.apart ? 0.9f : 0.45f * opacity;
    }
    List l = {vertices, capacity, 0};
    float u = lay.u;
    auto shade = [&](uint16_t bit) { return (held & bit) ? White : Grey; };

    // The d-pad's plus: the centre square and four arms.
    float a = 0.038f * u, r = 0.13f * u, cx = lay.dpad_x, cy = lay.dpad_y;
    // The arms begin at the centre square's edges, so no part of the plus is covered twice. With u
    // = 1000 the square is 76 wide and each arm reaches 130 from the centre.
    l.rect(cx - a, cy - a, cx + a, cy + a, Grey);
    l.rect(cx - a, cy - r, cx + a, cy - a, shade(0x0010));
    l.rect(cx - a, cy + a, cx + a, cy + r, shade(0x0040));
    l.rect(cx - r, cy - a, cx - a, cy + a, shade(0x0080));
    l.rect(cx + a, cy - a, cx + r, cy + a, shade(0x0020));
    // The face discs: up Triangle, right Circle, down Cross, left Square.
    static const uint16_t FaceBits[4] = {0x1000, 0x2000, 0x4000, 0x8000};
    static const float FaceDir[4][2] = {{0, -1}, {1, 0}, {0, 1}, {-1, 0}};
    float disc[4][2];
    for (int i = 0; i < 4; i++) {
        disc[i][0] = lay.face_x + FaceDir[i][0] * lay.disc_reach;
        disc[i][1] = lay.face_y + FaceDir[i][1] * lay.disc_reach;
        l.disc(disc[i][0], disc[i][1], lay.disc_radius, shade(FaceBits[i]));
    }
    // Indexed by TouchRect, so the order must be L1, L2, R1, R2, Select, Start.
    static const uint16_t RectBits[TOUCH_RECTS] = {0x0400, 0x0100, 0x0800, 0x0200, 0x0001, 0x0008};
    for (int i = 0; i < TOUCH_RECTS; i++) {
        const float *q = lay.rect[i];
        l.rect(q[0], q[1], q[0] + q[2], q[1] + q[3], shade(RectBits[i]));
    }
    // Taken exactly between the two groups: the caller gives vertices before this count alphas[0]
    // and those after it alphas[1]. A filled shape added later would count as a line.
    if (fill)
        *fill = l.n;

    // Outlines.
    float t = 0.0035f * u;
    // The corners in order around the plus, starting at the top left of the upper arm; the % 12
    // below joins the last to the first. The edges between arms and centre are not stroked.
    const float plus[12][2] = {{-a, -r}, {a, -r}, {a, -a}, {r, -a}, {r, a},   {a, a},
                               {a, r},   {-a, r}, {-a, a}, {-r, a}, {-r, -a}, {-a, -a}};
    for (int i = 0; i < 12; i++) {
        const float *p0 = plus[i], *p1 = plus[(i + 1) % 12];
        line(l, cx + p0[0], cy + p0[1], cx + p1[0], cy + p1[1], t, White);
    }
    for (int i = 0; i < 4; i++)
        ring(l, disc[i][0], disc[i][1], lay.disc_radius, t, White);
    for (int i = 0; i < TOUCH_RECTS; i++)
        outline(l, lay.rect[i], t);

    // The face buttons' symbols.
    float s = 0.0075f * u, e = lay.disc_radius / 2;
    uint32_t green = rgb(0x3F, 0xE0, 0x9F), red = rgb(0xFF, 0x5F, 0x5F), blue = rgb(0x7F, 0x9F, 0xFF),
             pink = rgb(0xFF, 0x7F, 0xDF);
    float ux = disc[0][0], uy = disc[0][1];
    line(l, ux, uy - e, ux + 0.95f * e, uy + 0.6f * e, s, green);
    line(l, ux + 0.95f * e, uy + 0.6f * e, ux - 0.95f * e, uy + 0.6f * e, s, green);
    line(l, ux - 0.95f * e, uy + 0.6f * e, ux, uy - e, s, green);
    ring(l, disc[1][0], disc[1][1], 0.85f * e, s, red);
    float dx = disc[2][0], dy = disc[2][1];
    line(l, dx - 0.8f * e, dy - 0.8f * e, dx + 0.8f * e, dy + 0.8f * e, s, blue);
    line(l, dx + 0.8f * e, dy - 0.8f * e, dx - 0.8f * e, dy + 0.8f * e, s, blue);
    float sq[4] = {disc[3][0] - 0.75f * e, disc[3][1] - 0.75f * e, 1.5f * e, 1.5f * e};
    line(l, sq[0], sq[1], sq[0] + sq[2], sq[1], s, pink);
    line(l, sq[0] + sq[2], sq[1], sq[0] + sq[2], sq[1] + sq[3], s, pink);
    line(l, sq[0] + sq[2], sq[1] + sq[3], sq[0], sq[1] + sq[3], s, pink);
    line(l, sq[0], sq[1] + sq[3], sq[0], sq[1], s, pink);

    // Labels: a letter and a digit on each shoulder, bars on Select, a triangle on Start.
    float lt = 0.7f * s;
    // Relies on the four shoulders being the first, consecutive values of TouchRect.
    for (int i = TOUCH_L1; i <= TOUCH_R2; i++) {
        const float *q = lay.rect[i];
        // Letter and digit boxes are p wide with a gap of p / 2, centred together on mx. A button
        // 100 high gives o = 45 and p = 31.5: the letter's box spans mx - 39.4 to mx - 7.9, the
        // digit's mx + 7.9 to mx + 39.4.
        float o = 0.45f * q[3], p = 0.7f * o;
        float mx = q[0] + q[2] / 2, my = q[1] + q[3] / 2, top = my - o / 2;
        bool left = i == TOUCH_L1 || i == TOUCH_L2, one = i == TOUCH_L1 || i == TOUCH_R1;
        if (left)
            glyph(l, LetterL, 2, mx - 1.25f * p, top, p, o, lt);
        else
            glyph(l, LetterR, 7, mx - 1.25f * p, top, p, o, lt);
        if (one)
            glyph(l, Digit1, 2, mx + 0.25f * p, top, p, o, lt);
        else
            glyph(l, Digit2, 6, mx + 0.25f * p, top, p, o, lt);
    }
    const float *sel = lay.rect[TOUCH_SELECT];
    // Sizes come from the button's height alone, so a wider button doesn't stretch the bars.
    float sh = sel[3], sx = sel[0] + sel[2] / 2, sy = sel[1] + sh / 2;
    line(l, sx - 0.3f * sh, sy - 0.12f * sh, sx + 0.3f * sh, sy - 0.12f * sh, lt, White);
    line(l, sx - 0.3f * sh, sy + 0.12f * sh, sx + 0.3f * sh, sy + 0.12f * sh, lt, White);
    const float *st = lay.rect[TOUCH_START];
    float th = st[3], tx = st[0] + st[2] / 2, ty = st[1] + th / 2;
    // Solid, but added after fill was set, so it is drawn at the outlines' opacity like the other
    // labels.
    l.tri(tx - 0.2f * th, ty - 0.28f * th, tx + 0.28f * th, ty, tx - 0.2f * th, ty + 0.28f * th, White);
    return l.n;
}
