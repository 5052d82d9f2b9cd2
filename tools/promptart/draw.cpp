// The painter: every shape is a test of a point, sampled 4 x 4 times in each pixel of its box;
// the covered share of the samples lays the colour over what is there.
#include <algorithm>
#include <cmath>
#include <cstring>

#include "tools/promptart/promptart.h"

namespace {

// Puts rounded rectangles, rings, polygons, thick lines and block-letter text on a square RGBA
// canvas. Each painter works out a bounding box and a test of a point, and hands both to the one
// template that writes pixels; the signs are put together from those painters. Calls add up in
// order, so a later shape covers an earlier one, and the canvas must be cleared before the first.
template <typename Inside>
void paint(Canvas &c, float x0, float y0, float x1, float y1, Rgb colour, Inside inside)
{
    // The clamps cut off what lies outside the canvas. The last column may miss the shape: for x1
    // = 114, pixel 114 is sampled from 114.125 on and stays as it was.
    int ix0 = std::max(0, (int)std::floor(x0)), iy0 = std::max(0, (int)std::floor(y0));
    int ix1 = std::min(ArtSize - 1, (int)std::ceil(x1)), iy1 = std::min(ArtSize - 1, (int)std::ceil(y1));
    for (int y = iy0; y <= iy1; y++)
        for (int x = ix0; x <= ix1; x++) {
            int hits = 0;
            for (int k = 0; k < 4; k++)
                for (int l = 0; l < 4; l++)
                    hits += inside(x + (l + 0.5f) / 4, y + (k + 0.5f) / 4) ? 1 : 0;
            // This also keeps out above 0 below; an untouched transparent pixel would divide 0 by
            // 0.
            if (!hits)
                continue;
            uint8_t *p = c.px + (y * ArtSize + x) * 4;
            float a = hits / 16.0f, da = p[3] / 255.0f;
            // The stored colour isn't multiplied by alpha, hence the division by out. Half covered
            // over transparent: a = 0.5, da = 0, out = 0.5, so the colour stays whole and alpha
            // becomes 128.
            float out = a + da * (1 - a);
            const uint8_t src[3] = {colour.r, colour.g, colour.b};
            for (int i = 0; i < 3; i++)
                p[i] = (uint8_t)std::lround((src[i] * a + p[i] * da * (1 - a)) / out);
            p[3] = (uint8_t)std::lround(out * 255);
        }
}

// Distance to the segment, not to its endless line: t is held to 0..1, which gives thick lines
// round ends. From (13, 4) to (0, 0)-(10, 0), t = 1.3 becomes 1 and the distance is 5. A segment
// of no length counts as a point.
float segment_distance(float px, float py, float x0, float y0, float x1, float y1)
{
    float dx = x1 - x0, dy = y1 - y0;
    float len = dx * dx + dy * dy;
    float t = len > 0 ? std::clamp(((px - x0) * dx + (py - y0) * dy) / len, 0.0f, 1.0f) : 0;
    float ex = px - (x0 + t * dx), ey = py - (y0 + t * dy);
    return std::sqrt(ex * ex + ey * ey);
}

// A drawn sign in the box (x0, y0)-(x1, y1), in the colour.
int paint_sign(Canvas &c, const char *name, float cx, float cy, float w, float h, Rgb colour)
{
    float s = std::min(w, h) / 2, t = s * 0.28f; // half size, stroke
    // Reads cx and cy by reference at each call, which the enter sign relies on. (dx, dy) must
    // have length 1.
    auto arrow = [&](float dx, float dy, float len) {
        // a shaft and a head pointing (dx, dy)
        float hx = cx + dx * len, hy = cy + dy * len;
        float bx = cx - dx * len, by = cy - dy * len;
        float nx = -dy, ny = dx, head = s * 0.7f;
        float mx = hx - dx * head, my = hy - dy * head;
        paint_line(c, bx, by, mx, my, t, colour);
        const float tri[6] = {hx, hy, mx + nx * head * 0.8f, my + ny * head * 0.8f, mx - nx * head * 0.8f,
                              my - ny * head * 0.8f};
        paint_polygon(c, tri, 3, colour);
    };
    if (!std::strcmp(name, "left"))
        arrow(-1, 0, s);
    else if (!std::strcmp(name, "right"))
        arrow(1, 0, s);
    else if (!std::strcmp(name, "up"))
        arrow(0, -1, s);
    else if (!std::strcmp(name, "down"))
        arrow(0, 1, s);
    else if (!std::strcmp(name, "bksp")) {
        arrow(-1, 0, s);
    } else if (!std::strcmp(name, "tab")) {
        // The tip stops at 0.85 s, just short of the bar, whose near edge is at s - t / 2 = 0.86
        // s.
        arrow(1, 0, s * 0.85f);
        paint_line(c, cx + s, cy - s * 0.7f, cx + s, cy + s * 0.7f, t, colour);
    } else if (!std::strcmp(name, "shift") || !std::strcmp(name, "caps")) {
        // a hollow upward arrow; the caps lock's has a bar under it
        float top = cy - s, mid = cy, bot = !std::strcmp(name, "caps") ? cy + s * 0.45f : cy + s;
        const float outline[] = {cx, top, cx + s, mid, cx + s * 0.45f, mid, cx + s * 0.45f, bot,
                                 cx - s * 0.45f, bot, cx - s * 0.45f, mid, cx - s, mid};
        for (int i = 0; i < 7; i++) {
            int j = (i + 1) % 7;
            paint_line(c, outline[2 * i], outline[2 * i + 1], outline[2 * j], outline[2 * j + 1], t * 0.6f, colour);
        }
        if (bot < cy + s)
            paint_rrect(c, cx - s * 0.45f, cy + s * 0.7f, cx + s * 0.45f, cy + s, 1, colour);
    } else if (!std::strcmp(name, "space")) {
        paint_line(c, cx - s, cy, cx - s, cy + s * 0.5f, t, colour);
        paint_line(c, cx - s, cy + s * 0.5f, cx + s, cy + s * 0.5f, t, colour);
        paint_line(c, cx + s, cy + s * 0.5f, cx + s, cy, t, colour);
    } else if (!std::strcmp(name, "enter")) {
        paint_line(c, cx + s * 0.8f, cy - s, cx + s * 0.8f, cy + s * 0.2f, t, colour);
        float save = cx;
        // Moves the arrow so that its tail, at -0.1 s + 0.9 s = 0.8 s from the old centre, meets
        // the foot of the stem.
        cx -= s * 0.1f, cy += s * 0.2f;
        arrow(-1, 0, s * 0.9f);
        cx = save;
    } else
        return 0;
    return 1;
}

} // namespace

// Measures how far a point lies outside the box set in by radius; both distances are above 0 only
// in a corner. With x0 = y0 = 14 and radius 14, point (16, 16) gives 12 and 12: 288 > 196, so it
// is outside. The radius may be at most half the shorter side.
void paint_rrect(Canvas &c, float x0, float y0, float x1, float y1, float radius, Rgb colour)
{
    paint(c, x0, y0, x1, y1, colour, [=](float x, float y) {
        if (x < x0 || x > x1 || y < y0 || y > y1)
            return false;
        float dx = std::max({x0 + radius - x, 0.0f, x - (x1 - radius)});
        float dy = std::max({y0 + radius - y, 0.0f, y - (y1 - radius)});
        return dx * dx + dy * dy <= radius * radius;
    });
}

// Paints only what falls in the box (cx0, cy0)-(cx1, cy1), but rounds the corners of the whole
// rectangle, so a part follows the outline of the full shape.
void paint_rrect_part(Canvas &c, float x0, float y0, float x1, float y1, float radius, float cx0, float cy0,
                     float cx1, float cy1, Rgb colour)
{
    paint(c, std::max(x0, cx0), std::max(y0, cy0), std::min(x1, cx1), std::min(y1, cy1), colour,
          [=](float x, float y) {
              if (x < x0 || x > x1 || y < y0 || y > y1 || x < cx0 || x > cx1 || y < cy0 || y > cy1)
                  return false;
              float dx = std::max({x0 + radius - x, 0.0f, x - (x1 - radius)});
              float dy = std::max({y0 + radius - y, 0.0f, y - (y1 - radius)});
              return dx * dx + dy * dy <= radius * radius;
          });
}

void paint_circle(Canvas &c, float cx, float cy, float radius, Rgb colour)
{
    paint_ring(c, cx, cy, 0, radius, colour);
}

void paint_ring(Canvas &c, float cx, float cy, float inner, float outer, Rgb colour)
{
    paint(c, cx - outer, cy - outer, cx + outer, cy + outer, colour, [=](float x, float y) {
        float d = (x - cx) * (x - cx) + (y - cy) * (y - cy);
        return d <= outer * outer && d >= inner * inner;
    });
}

void paint_polygon(Canvas &c, const float *xy, int n, Rgb colour)
{
    float x0 = xy[0], x1 = xy[0], y0 = xy[1], y1 = xy[1];
    for (int i = 1; i < n; i++) {
        x0 = std::min(x0, xy[2 * i]), x1 = std::max(x1, xy[2 * i]);
        y0 = std::min(y0, xy[2 * i + 1]), y1 = std::max(y1, xy[2 * i + 1]);
    }
    paint(c, x0, y0, x1, y1, colour, [=](float x, float y) {
        bool in = false; // even-odd crossings
        for (int i = 0, j = n - 1; i < n; j = i++) {
            float xi = xy[2 * i], yi = xy[2 * i + 1], xj = xy[2 * j], yj = xy[2 * j + 1];
            // The first test picks edges that cross the sample's row, so yj - yi is never 0 in the
            // division.
            if ((yi > y) != (yj > y) && x < (xj - xi) * (y - yi) / (yj - yi) + xi)
                in = !in;
        }
        return in;
    });
}

void paint_line(Canvas &c, float x0, float y0, float x1, float y1, float width, Rgb colour)
{
    float h = width / 2;
    paint(c, std::min(x0, x1) - h, std::min(y0, y1) - h, std::max(x0, x1) + h, std::max(y0, y1) + h, colour,
          [=](float x, float y) { return segment_distance(x, y, x0, y0, x1, y1) <= h; });
}

int paint_text(Canvas &c, const char *text, float cx, float cy, float max_w, float max_h, Rgb colour)
{
    if (text[0] == '@')
        return paint_sign(c, text + 1, cx, cy, max_w, max_h, colour);
    int n = (int)std::strlen(text);
    const char *const *rows[32] = {};
    if (n > 32)
        return 0;
    // Looks up every letter before painting, so an unknown one leaves the canvas untouched. A
    // space keeps its null row.
    for (int i = 0; i < n; i++)
        if (text[i] != ' ' && !(rows[i] = font_glyph(text[i])))
            return 0;
    // one shape for the whole text, so that cells side by side leave no seam
    float cell = std::min(max_h / 7, max_w / (6 * n - 1));
    // A letter takes 5 x 7 cells and a gap of 1. "ESC" in 80 x 56 is 17 cells wide, so the width
    // decides: 80 / 17 = 4.7 a cell.
    float left = cx - cell * (6 * n - 1) / 2, top = cy - cell * 3.5f;
    paint(c, left, top, left + cell * (6 * n - 1), top + cell * 7, colour, [=, &rows](float x, float y) {
        // floor, not a plain cast, makes a sample just left of the text -1 instead of 0.
        int col = (int)std::floor((x - left) / cell), row = (int)std::floor((y - top) / cell);
        if (col < 0 || row < 0 || row > 6 || col >= 6 * n)
            return false;
        const char *const *g = rows[col / 6];
        return g && col % 6 < 5 && g[row][col % 6] == '#';
    });
    return 1;
}
