// The titles' models entry: the turning backdrop and the logo (see testdata.h, "The titles"),
// and the launcher's logo entry, which is also the intro's last scene: the logo, then its scripts.
//
// The model has the drawable layout of drawmodels.cpp with tables of its own: a colour table,
// a uv table and per-face texture words, so that its parts can be textured and coloured. Its
// texture file holds the logo picture, the block font's letters drawn large with a warm
// gradient, a dark outline and a drop shadow.
#include <algorithm>
#include <cstring>

#include "game/front/titles/titles_premap.inc"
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

constexpr int32_t Subs = 0x58, SubBytes = 52;
constexpr int32_t Rays = 24;           // the backdrop's wedges
constexpr int32_t RayRadius = 3000;
constexpr int32_t LogoW = TdLogoW, LogoH = TdLogoH;
constexpr int32_t LogoScale = 4;       // block-font cells per logo texel
constexpr const char *LogoText = "ZIBBO PLOM";
constexpr int32_t LogoHalfW = 280, LogoHalfH = 70; // the logo quad, in model units
// The logo's centre from the sub-model's origin: the title screens place the origin low on the
// left, and the logo stands above it, left of the menus.
constexpr int32_t LogoX = 20, LogoY = -330;

// A face: three vertices' uvs (textured faces) and three colours.
struct Face {
    uint16_t uv[3];
    uint32_t colour[3];
};

struct Part {
    int32_t faces;
    int32_t textured;      // 1: every face shows texture 0
    ShortVector verts[3 * Rays];
    int32_t vert_count;
    uint8_t strips[2 * Rays]; // {flags, count} pairs
    int32_t strip_count;
    Face face[Rays];
    int16_t box[10];
};

constexpr uint16_t uv(int32_t u, int32_t v) { return (uint16_t)(u | v << 8); }
constexpr uint32_t colour(int r, int g, int b) { return (uint32_t)(r | g << 8 | b << 16); }

// The logo: a two-sided quad of two triangles showing the whole logo picture, centred at
// (x, y, z) and half_w x half_h on either side.
Part logo_part(int32_t x, int32_t y, int32_t z, int32_t half_w, int32_t half_h)
{
    Part p{};
    p.faces = 2;
    p.textured = 1;
    const int16_t l = (int16_t)(x - half_w), r = (int16_t)(x + half_w), t = (int16_t)(y - half_h),
                  b = (int16_t)(y + half_h);
    const int16_t d = (int16_t)z;
    const ShortVector v[4] = {{l, t, d, 2}, {r, t, d, 2}, {l, b, d, 2}, {r, b, d, 2}};
    memcpy(p.verts, v, sizeof v);
    p.vert_count = 4;
    p.strips[0] = 0, p.strips[1] = 2;
    p.strip_count = 1;
    const uint16_t tl = uv(0, 0), tr = uv(LogoW - 1, 0), bl = uv(0, LogoH - 1), br = uv(LogoW - 1, LogoH - 1);
    const uint32_t grey = colour(0x80, 0x80, 0x80);
    p.face[0] = {{tl, tr, bl}, {grey, grey, grey}};
    p.face[1] = {{tr, bl, br}, {grey, grey, grey}};
    const int16_t box[10] = {l, t, d, r, b, d, (int16_t)x, (int16_t)y, d, (int16_t)(half_w > 1024 ? half_w : 1024)};
    memcpy(p.box, box, sizeof box);
    return p;
}

// The backdrop: a sunburst of wedges in two alternating blues, lighter at the centre, each an
// untextured two-sided triangle.
Part backdrop_part()
{
    static const int16_t Cos[Rays + 1] = {1000, 966, 866, 707, 500, 259, 0, -259, -500, -707, -866, -966, -1000,
                                          -966, -866, -707, -500, -259, 0, 259, 500, 707, 866, 966, 1000};
    auto sin_of = [](int32_t k) { return Cos[(k + Rays - Rays / 4) % Rays]; };
    Part p{};
    p.faces = Rays;
    for (int32_t k = 0; k < Rays; k++) {
        const int32_t a = k, b = k + 1;
        p.verts[3 * k] = {0, 0, 0, 2};
        p.verts[3 * k + 1] = {(int16_t)(Cos[a] * RayRadius / 1000), (int16_t)(sin_of(a) * RayRadius / 1000), 0, 2};
        p.verts[3 * k + 2] = {(int16_t)(Cos[b % Rays] * RayRadius / 1000), (int16_t)(sin_of(b % Rays) * RayRadius / 1000), 0, 2};
        p.strips[2 * k] = 1, p.strips[2 * k + 1] = 1;
        const uint32_t centre = k % 2 ? colour(0x50, 0x68, 0xA8) : colour(0x40, 0x90, 0xC0);
        const uint32_t rim = k % 2 ? colour(0x10, 0x18, 0x48) : colour(0x18, 0x38, 0x70);
        p.face[k] = {{0, 0, 0}, {centre, rim, rim}};
    }
    p.vert_count = 3 * Rays;
    p.strip_count = Rays;
    const int16_t r = RayRadius;
    const int16_t box[10] = {(int16_t)-r, (int16_t)-r, 0, r, r, 0, 0, 0, 0, 1024};
    memcpy(p.box, box, sizeof box);
    return p;
}

// Flat quads facing the camera (two-sided, untextured): each {x0, y0, x1, y1} in model units
// (y down), its top and bottom colours; one strip of two faces a quad.
struct Quad {
    int16_t x0, y0, x1, y1;
    uint32_t top, bottom;
};

Part quads_part(const Quad *q, int32_t n)
{
    Part p{};
    int16_t lo_x = 32767, lo_y = 32767, hi_x = -32767, hi_y = -32767;
    for (int32_t i = 0; i < n; i++) {
        const ShortVector v[4] = {{q[i].x0, q[i].y0, 0, 2}, {q[i].x1, q[i].y0, 0, 2}, {q[i].x0, q[i].y1, 0, 2},
                                  {q[i].x1, q[i].y1, 0, 2}};
        memcpy(p.verts + 4 * i, v, sizeof v);
        p.strips[2 * i] = 1, p.strips[2 * i + 1] = 2;
        p.face[2 * i] = {{0, 0, 0}, {q[i].top, q[i].top, q[i].bottom}};
        p.face[2 * i + 1] = {{0, 0, 0}, {q[i].top, q[i].bottom, q[i].bottom}};
        lo_x = std::min(lo_x, q[i].x0), hi_x = std::max(hi_x, q[i].x1);
        lo_y = std::min(lo_y, q[i].y0), hi_y = std::max(hi_y, q[i].y1);
    }
    p.faces = 2 * n;
    p.vert_count = 4 * n;
    p.strip_count = n;
    const int16_t r = (int16_t)std::max(std::max(hi_x, (int16_t)-lo_x), std::max(hi_y, (int16_t)-lo_y));
    const int16_t box[10] = {lo_x, lo_y, 0, hi_x, hi_y, 0, 0, 0, 0, r};
    memcpy(p.box, box, sizeof box);
    return p;
}

constexpr uint32_t Gold = colour(255, 215, 60), DeepGold = colour(200, 120, 20);

// The cup menu's open cup: a gold bowl with two handles on a stem and a foot.
Part cup_part()
{
    static const Quad q[] = {{-150, -170, 150, -20, Gold, DeepGold}, {-100, -20, 100, 20, DeepGold, DeepGold},
                             {-210, -150, -150, -110, Gold, DeepGold}, {150, -150, 210, -110, Gold, DeepGold},
                             {-30, 20, 30, 110, Gold, DeepGold}, {-120, 110, 120, 160, Gold, DeepGold}};
    return quads_part(q, 6);
}

// The padlock of a locked cup or arena: a grey shackle over a gold body with a dark keyhole.
Part padlock_part()
{
    const uint32_t steel = colour(200, 205, 215), dark = colour(90, 95, 105), hole = colour(30, 20, 10);
    static const Quad q[] = {{-110, -200, -60, -40, steel, dark}, {60, -200, 110, -40, steel, dark},
                             {-110, -240, 110, -190, steel, dark}, {-160, -40, 160, 160, Gold, DeepGold},
                             {-20, 20, 20, 100, hole, hole}};
    (void)steel;
    return quads_part(q, 5);
}

// The level select's row cursor: a yellow arrow pointing left at the chosen preview.
Part cursor_part()
{
    Part p{};
    const ShortVector v[3] = {{-45, 0, 0, 2}, {30, -40, 0, 2}, {30, 40, 0, 2}};
    memcpy(p.verts, v, sizeof v);
    p.vert_count = 3;
    p.strips[0] = 1, p.strips[1] = 1;
    p.strip_count = 1;
    p.faces = 1;
    p.face[0] = {{0, 0, 0}, {colour(255, 250, 120), colour(255, 200, 40), colour(255, 120, 20)}};
    const int16_t box[10] = {-45, -40, 0, 30, 40, 0, 0, 0, 0, 60};
    memcpy(p.box, box, sizeof box);
    return p;
}

// An arena's preview: its floor of 5 x 2 squares in the arena's two shades, leaning back from
// the camera as a level's camera sees it, with a rim in the darker shade below its near edge.
// Its near edge lies on the origin, which the level select's and the cup menu's views put at
// the bottom of their frames, and the floor rises from there. The previews swing to and fro
// sideways in their frames by about the small frames' half width: the floor is two and a half
// times as wide as it is deep, so that it keeps filling its frame as it swings.
constexpr int32_t PreviewHalfWidth = 7000, PreviewHalf = 2800, PreviewAcross = 5, PreviewDeep = 2, PreviewRim = 180;
Part preview_part(uint32_t light, uint32_t dark)
{
    Part p{};
    const int32_t w = PreviewHalfWidth, h = PreviewHalf;
    const int32_t across = 2 * w / PreviewAcross, step = 2 * h / PreviewDeep;
    // A floor point d along the arena from its near edge leans back: 0.6 d away, 0.75 d up.
    auto at = [](int32_t x, int32_t d, int32_t drop) {
        return ShortVector{(int16_t)x, (int16_t)(-(d * 3 / 4) + drop), (int16_t)(d * 60 / 100), 2};
    };
    int32_t n = 0;
    for (int32_t j = 0; j < PreviewDeep; j++)
        for (int32_t i = 0; i < PreviewAcross; i++, n++) {
            const int32_t x0 = -w + across * i, d0 = step * j;
            const ShortVector v[4] = {at(x0, d0, -PreviewRim), at(x0 + across, d0, -PreviewRim),
                                      at(x0, d0 + step, -PreviewRim), at(x0 + across, d0 + step, -PreviewRim)};
            memcpy(p.verts + 4 * n, v, sizeof v);
            p.strips[2 * n] = 1, p.strips[2 * n + 1] = 2;
            const uint32_t c = (i + j) % 2 ? dark : light;
            p.face[2 * n] = {{0, 0, 0}, {c, c, c}};
            p.face[2 * n + 1] = {{0, 0, 0}, {c, c, c}};
        }
    const ShortVector rim[4] = {at(-w, 0, -PreviewRim), at(w, 0, -PreviewRim), at(-w, 0, 0), at(w, 0, 0)};
    memcpy(p.verts + 4 * n, rim, sizeof rim);
    p.strips[2 * n] = 1, p.strips[2 * n + 1] = 2;
    const uint32_t shade = colour(20, 20, 30);
    p.face[2 * n] = {{0, 0, 0}, {dark, dark, shade}};
    p.face[2 * n + 1] = {{0, 0, 0}, {dark, shade, shade}};
    n++;
    p.faces = 2 * n;
    p.vert_count = 4 * n;
    p.strip_count = n;
    const int16_t box[10] = {(int16_t)-w, (int16_t)(-h * 3 / 2 - PreviewRim), 0, (int16_t)w, 0, (int16_t)(2 * h), 0,
                             (int16_t)(-h * 3 / 4), (int16_t)h, (int16_t)(w + h)};
    memcpy(p.box, box, sizeof box);
    return p;
}

// The previews' shades by entry (200, 201) and frame (0x2001 + k), light then dark: each mode's
// arenas in a colour of their own (the level select's lists: entry 200 the ball, crate, race and
// ring-row arenas, 201 the pogo, ice and tank arenas), lighter to darker through its four.
struct Shades {
    uint32_t light, dark;
};
Shades preview_shades(int32_t entry, int32_t k)
{
    static const uint32_t Mode[2][4][2] = {
        {{colour(250, 180, 80), colour(170, 90, 30)},   // 200: 0x2001.. ball, orange
         {colour(120, 220, 90), colour(40, 130, 40)},   // 0x2005.. crate, jungle green
         {colour(200, 200, 200), colour(90, 90, 100)},  // 0x2009.. race, asphalt grey
         {colour(230, 120, 230), colour(130, 40, 150)}}, // 0x200D.. the rest, violet
        {{colour(255, 150, 190), colour(170, 50, 100)},  // 201: 0x2001.. pogo, pink
         {colour(240, 250, 255), colour(150, 190, 235)}, // 0x2005.. ice, white and blue
         {colour(210, 190, 120), colour(120, 100, 50)},  // 0x2009.. tank, sand
         {colour(160, 160, 160), colour(80, 80, 80)}}};
    const uint32_t *m = Mode[entry == TitlesPreviewEntries[1]][(k / 4) & 3];
    // The arena's place in its list darkens both shades a little.
    auto dim = [k](uint32_t c) {
        const int32_t f = 10 - 1 * (k % 4);
        return colour((int)((c & 0xFF) * f / 10), (int)((c >> 8 & 0xFF) * f / 10), (int)((c >> 16 & 0xFF) * f / 10));
    };
    return {dim(m[0]), dim(m[1])};
}

// The titles' sub-models: 1 the logo, 5 the cup menu's open cup, 6 the padlock, 7 the backdrop,
// 8 the level select's row cursor; 2 to 4 have no faces. The launcher's logo entry: 6 the logo
// (frame 0x2006) above the origin; 1 to 5 and 7 (0x2007) have no faces. The level previews'
// entries: 16 arenas each (frames 0x2001 to 0x2010).
constexpr int32_t SubCount = 7, TitlesSubCount = 8, PreviewCount = 16;

// The launcher's logo entry, as its logo's place list names it (frames 0x2006 and 0x2007).
constexpr int32_t LauncherLogoEntry = 204;

// The launcher's logo, in model units, at the origin its camera looks at from 5120 away with
// a projection of 58: about 40 rows high and four times as wide, its centre 75 rows above the
// screen's, over the launcher's rows.
constexpr int32_t LauncherLogoZ = 0;
constexpr int32_t LauncherLogoHalfW = 8815, LauncherLogoHalfH = 3526, LauncherLogoY = -13235;

// Writes a part's lists for record rec from at; its faces' rows of the model's colour and uv
// tables start at row 3 x first_face. Returns the byte after the part's data.
int32_t write_part(uint8_t *buf, int32_t rec, int32_t at, const Part &p, int32_t first_face)
{
    td_put16(buf, rec + 8, p.faces);
    td_rel(buf, rec + 0x14, at);
    for (int32_t s = 0; s < p.strip_count; s++) {
        buf[at++] = p.strips[2 * s];
        buf[at++] = p.strips[2 * s + 1];
    }
    buf[at++] = 0;
    buf[at++] = 0xFF;
    at = (at + 3) & ~3;
    // uv indices: three uv table rows a face; texture words: texture 0 repeated over the faces.
    td_rel(buf, rec + 0x18, at);
    for (int32_t f = 0; f < p.faces; f++)
        td_put16(buf, at + 2 * f, 3 * (first_face + f));
    at += (2 * p.faces + 3) & ~3;
    td_rel(buf, rec + 0x1C, at);
    td_put16(buf, at, p.textured ? (p.faces - 1) << 9 : 0);
    at += 4;
    td_rel(buf, rec + 0x20, at);
    for (int32_t f = 0; f < p.faces; f++)
        td_put16(buf, at + 2 * f, 3 * (first_face + f));
    at += (2 * p.faces + 3) & ~3;
    return td_draw_geometry_write(buf, rec, at, p.box, p.verts, p.vert_count);
}

// The drawable model of the parts (null: a record without faces); with buf null, its bytes.
// The colour table ends in the hero figures' rows when figures is set (FigureColours).
int32_t parts_write(uint8_t *buf, int32_t room, const Part *const *parts, int32_t count, int figures = 0)
{
    int32_t faces = 0;
    for (int32_t k = 0; k < count; k++)
        faces += parts[k] ? parts[k]->faces : 0;
    int32_t need = Subs + SubBytes * count + 16;
    for (int32_t k = 0; k < count; k++)
        if (const Part *p = parts[k])
            need += 2 * p->strip_count + 8 + 2 * (2 * p->faces + 3) + 4 + 20 + 8 * p->vert_count;
    need += 3 * faces * (4 + 2) + 16 + (figures ? 4 * TdFigureColourRows * 8 : 0);
    if (!buf)
        return need;
    if (room < need)
        return 0;
    memset(buf, 0, (size_t)need);
    td_put32(buf, 0, 0x4C444F4D);
    td_put32(buf, 0x54, count);
    int32_t at = Subs + SubBytes * count, first = 0;
    for (int32_t k = 0; k < count; k++)
        if (parts[k]) {
            at = write_part(buf, Subs + SubBytes * k, at, *parts[k], first);
            first += parts[k]->faces;
        }
    // The colour and uv tables: three rows a face, in the parts' order.
    td_rel(buf, 0x20, at);
    for (int32_t k = 0; k < count; k++)
        for (int32_t f = 0; parts[k] && f < parts[k]->faces; f++, at += 12)
            for (int32_t j = 0; j < 3; j++)
                td_put32(buf, at + 4 * j, (int32_t)parts[k]->face[f].colour[j]);
    for (int32_t hero = 1; figures && hero <= 8; hero++)
        at = td_figure_colours_write(buf, at, hero);
    td_rel(buf, 0x24, at);
    for (int32_t k = 0; k < count; k++)
        for (int32_t f = 0; parts[k] && f < parts[k]->faces; f++, at += 6)
            for (int32_t j = 0; j < 3; j++)
                td_put16(buf, at + 2 * j, parts[k]->face[f].uv[j]);
    at = (at + 3) & ~3;
    td_rel(buf, 0x28, at);
    at += 8;
    return at;
}

// The character select's pick animations: mesh-animation rows of the titles' models entry. A
// base card's steps run frames 0x4000 | r << 7 up from 0 (Part of the select's card table:
// hero 1 0x4280 for 22 frames, 2 0x4200 for 20, 3 0x4300 for 32, 4 0x4380 for 32, 5 0x4500 for
// 32, 6 0x4580 for 32, 7 0x4400 for 22, 8 0x4480 for 20), so row r holds the figure of that
// card's hero, in the hero's colours, for that many frames (an idle's crouch and rise). Rows 0
// to 3 are the logo's frames (TitlesBackdropAtable), which the test data leaves empty: the logo
// is drawn by its shade's sub-model alone.
struct PickRow {
    int32_t row, hero, frames;
};
constexpr PickRow PickRows[] = {{4, 2, 20}, {5, 1, 22}, {6, 3, 32}, {7, 4, 32},
                                {8, 7, 22}, {9, 8, 20}, {10, 5, 32}, {11, 6, 32}};
constexpr int32_t AnimRows = 12, RowBytes = 24, Sector = 2048, FigureAnim = 0;
// The drawn parts' faces (the logo's, the cup's, the padlock's, the backdrop's, the cursor's):
// the figures' colour rows follow theirs.
int32_t drawn_faces();

uint32_t row_hash(const char *name)
{
    uint32_t hash = 0;
    for (uint32_t pos = 1; name[pos - 1]; pos++)
        hash += (uint8_t)name[pos - 1] * pos;
    return hash;
}

// A pick row's chunk at c: the frame count, the frame records (each naming its pose's reference
// list and an empty point list), the point lists, then the figure's poses; the byte after it.
int32_t pick_chunk_write(uint8_t *buf, int32_t c, int32_t frames)
{
    td_put32(buf, c, frames);
    int32_t pl = c + 4 + 16 * frames, refs[TdFigurePoses] = {};
    const int32_t end = td_figure_chunk_write(buf, c, pl + 4 * frames, FigureAnim, refs);
    for (int32_t f = 0; f < frames; f++, pl += 4) {
        const int32_t fr = c + 4 + 16 * f;
        td_rel(buf, fr, refs[td_figure_pose(FigureAnim, f)] - 20);
        td_put32(buf, fr + 12, pl - (fr + 12));
    }
    return end;
}

// The rows, the figures' part records after the drawn parts (from at), and the chunks on whole
// sectors after them; with buf null, the bytes of it all from 0.
int32_t pick_rows_write(uint8_t *buf, int32_t at)
{
    at = (at + 3) & ~3;
    const int32_t rows = at;
    at += RowBytes * AnimRows;
    int32_t part[AnimRows] = {};
    static uint8_t scratch[2048];
    for (const PickRow &r : PickRows) {
        part[r.row] = at;
        // Colour rows of hero h: after the drawn parts' three a face, nine a hero.
        const int32_t base = 3 * drawn_faces() + TdFigureColourRows * (r.hero - 1);
        at = buf ? td_figure_part_write(buf, at, base) : at + td_figure_part_write(scratch, 0, base);
    }
    int32_t chunk = (at + Sector - 1) / Sector * Sector;
    if (buf) {
        td_put32(buf, 64, AnimRows);
        td_rel(buf, 68, rows);
    }
    for (const PickRow &r : PickRows) {
        const int32_t end = buf ? pick_chunk_write(buf, chunk, r.frames)
                                : chunk + 4 + 20 * r.frames + td_figure_chunk_bytes(FigureAnim, r.frames, 4 + 20 * r.frames);
        if (buf) {
            const int32_t q = rows + RowBytes * r.row;
            char name[8] = "PICK";
            name[4] = (char)('0' + r.hero);
            td_put32(buf, q, chunk);
            td_put32(buf, q + 4, end);
            td_put32(buf, q + 8, r.frames);
            td_rel(buf, q + 12, part[r.row]);
            td_put32(buf, q + 16, (int32_t)row_hash(name));
        }
        chunk = (end + Sector - 1) / Sector * Sector;
    }
    return chunk;
}

struct TitlesParts {
    Part logo, cup, padlock, backdrop, cursor;
    const Part *list[TitlesSubCount];
};
const TitlesParts &titles_parts()
{
    static TitlesParts t = {logo_part(LogoX, LogoY, 0, LogoHalfW, LogoHalfH), cup_part(), padlock_part(),
                            backdrop_part(), cursor_part(), {}};
    static const Part *const list[TitlesSubCount] = {&t.logo,    nullptr,     nullptr, nullptr,
                                                     &t.cup,     &t.padlock, &t.backdrop, &t.cursor};
    memcpy(t.list, list, sizeof list);
    return t;
}

int32_t drawn_faces()
{
    int32_t n = 0;
    for (const Part *p : titles_parts().list)
        n += p ? p->faces : 0;
    return n;
}

int32_t model_write(uint8_t *buf, int32_t room)
{
    const Part *const *parts = titles_parts().list;
    const int32_t drawn = parts_write(nullptr, 0, parts, TitlesSubCount, 1), need = pick_rows_write(nullptr, drawn);
    if (!buf)
        return need;
    if (room < need || !parts_write(buf, room, parts, TitlesSubCount, 1))
        return 0;
    memset(buf + drawn, 0, (size_t)(need - drawn));
    return pick_rows_write(buf, drawn);
}

// A level previews' entry: its 16 arenas.
int32_t preview_model_write(uint8_t *buf, int32_t room, int32_t entry)
{
    static Part parts[2][PreviewCount];
    static const Part *list[2][PreviewCount];
    const int32_t e = entry == TitlesPreviewEntries[1];
    for (int32_t k = 0; k < PreviewCount; k++) {
        const Shades sh = preview_shades(entry, k);
        parts[e][k] = preview_part(sh.light, sh.dark);
        list[e][k] = &parts[e][k];
    }
    if (!buf)
        return parts_write(nullptr, 0, list[e], PreviewCount);
    return parts_write(buf, room, list[e], PreviewCount);
}

// The launcher's logo entry is also the intro's last scene: its drawable parts, then the scene's
// timed scripts.
int32_t launcher_model_write(uint8_t *buf, int32_t room)
{
    static const Part logo = logo_part(0, LauncherLogoY, LauncherLogoZ, LauncherLogoHalfW, LauncherLogoHalfH);
    const Part *parts[SubCount] = {nullptr, nullptr, nullptr, nullptr, nullptr, &logo, nullptr};
    TdTrack tracks[TdSceneScriptsMax];
    TdScript scripts[TdSceneScriptsMax];
    const int32_t n = td_scene_scripts(LauncherLogoEntry, tracks, scripts);
    const int32_t drawn = parts_write(nullptr, 0, parts, SubCount), table = (drawn + 3) & ~3;
    const int32_t need = table + td_script_table_bytes(scripts, n);
    if (!buf)
        return need;
    if (room < need || !parts_write(buf, room, parts, SubCount))
        return 0;
    memset(buf + drawn, 0, (size_t)(need - drawn));
    return n ? td_script_table_write(buf, table, scripts, n) : table;
}

// The logo picture's palette: clear, the outline, the shadow, then the letters' gradient from
// yellow at the top to red at the bottom.
enum : int { LogoClear = 0, LogoOutline = 1, LogoShadow = 2, LogoRamp = 3, LogoRampSteps = 7 };
constexpr uint16_t rgb15(int r, int g, int b) { return (uint16_t)(r | g << 5 | b << 10); }
constexpr uint16_t LogoColours[16] = {0, rgb15(3, 2, 8), rgb15(6, 3, 12), rgb15(31, 31, 12), rgb15(31, 28, 8),
                                      rgb15(31, 24, 6), rgb15(31, 20, 4), rgb15(31, 16, 3), rgb15(30, 11, 2),
                                      rgb15(28, 6, 2)};

int32_t logo_x0() { return (LogoW - (6 * (int32_t)strlen(LogoText) - 1) * LogoScale) / 2; }
constexpr int32_t LogoY0 = (LogoH - 7 * LogoScale) / 2 - 2;

int logo_lit(int32_t x, int32_t y)
{
    const int32_t dx = x - logo_x0(), dy = y - LogoY0;
    if (dx < 0 || dy < 0 || dy >= 7 * LogoScale)
        return 0;
    const int32_t cell = dx / LogoScale, k = cell / 6, col = cell % 6;
    if (k >= (int32_t)strlen(LogoText) || col == 5)
        return 0;
    const char *const *rows = font_glyph(LogoText[k]);
    return rows && rows[dy / LogoScale][col] == '#';
}

int logo_texel(int32_t x, int32_t y)
{
    if (logo_lit(x, y))
        return LogoRamp + (y - LogoY0) * LogoRampSteps / (7 * LogoScale);
    for (int32_t dy = -2; dy <= 2; dy++)
        for (int32_t dx = -2; dx <= 2; dx++)
            if (logo_lit(x + dx, y + dy))
                return LogoOutline;
    if (logo_lit(x - 4, y - 4))
        return LogoShadow;
    return LogoClear;
}

// The menus' pictures after the logo in the titles' entry (textures 1 to MenuPictures - 1; the
// character select's sprites show them as frames 0x3000 + texture): each base hero's portrait, a
// PortraitW x PortraitH panel of the hero's colour with a light disc for a face, and each player's
// cursor, a CursorSide square ring of the player's colour, and the cup menu's two arrows (textures
// 1 and 2, pointing left and right), gold triangles ArrowW x ArrowH with a dark outline; every
// other texture is one clear 4 x 1 strip. They use the second palette (menu_colour).
constexpr int32_t MenuPictures = 124, PortraitW = 64, PortraitH = 48, CursorSide = 16;
constexpr int32_t ArrowOf[2] = {1, 2}, ArrowW = 40, ArrowH = 24; // left, right
constexpr int32_t PortraitOf[8] = {107, 103, 105, 123, 115, 113, 109, 111}; // by hero 1..8
constexpr int32_t CursorOf[4] = {117, 119, 121, 101};                       // by player
// Colour 1 + k is hero k + 1's body colour, the one its figure shows in play (figures.cpp), so
// that a portrait and its figure match; then the face, the frame's dark and the four players'
// cursor colours (red, green, purple, orange).
enum : int { MenuFace = 9, MenuDark = 10, MenuCursor = 11, MenuGold = 15 };
constexpr uint16_t CursorColours[4] = {rgb15(31, 6, 6), rgb15(6, 26, 8), rgb15(24, 8, 28), rgb15(31, 16, 4)};
uint16_t menu_colour(int32_t k)
{
    if (k >= 1 && k <= 8) {
        const uint32_t c = td_figure_colour(k, 0);
        return rgb15((int)(c & 0xFF) >> 3, (int)(c >> 8 & 0xFF) >> 3, (int)(c >> 16 & 0xFF) >> 3);
    }
    if (k >= MenuCursor && k < MenuCursor + 4)
        return CursorColours[k - MenuCursor];
    if (k == MenuGold)
        return rgb15(31, 26, 6);
    return k == MenuFace ? rgb15(31, 28, 22) : k == MenuDark ? rgb15(2, 2, 4) : 0;
}

// The colour index of texel (x, y) of menu texture t, and its size.
void menu_size(int32_t t, int32_t *w, int32_t *h)
{
    *w = 4;
    *h = 1;
    for (int32_t k = 0; k < 8; k++)
        if (PortraitOf[k] == t) {
            *w = PortraitW;
            *h = PortraitH;
        }
    for (int32_t k = 0; k < 4; k++)
        if (CursorOf[k] == t)
            *w = *h = CursorSide;
    for (int32_t k = 0; k < 2; k++)
        if (ArrowOf[k] == t) {
            *w = ArrowW;
            *h = ArrowH;
        }
}

// Whether texel (x, y) of an arrow pointing left lies inside its triangle grown by `grow`
// texels: the tip at x 3, the base at x ArrowW - 4, the middle row between the two middle rows.
int arrow_in(int32_t x, int32_t y, int32_t grow)
{
    const int32_t tip = 3, base = ArrowW - 4, half = ArrowH / 2 - 2;
    if (x < tip - grow || x > base + grow)
        return 0;
    const int32_t dy2 = 2 * y - (ArrowH - 1); // twice the distance from the middle
    const int32_t reach = 2 * ((x - tip) * half / (base - tip) + grow);
    return dy2 <= reach && -dy2 <= reach;
}

int32_t menu_texel(int32_t t, int32_t x, int32_t y)
{
    for (int32_t k = 0; k < 8; k++)
        if (PortraitOf[k] == t) {
            const int32_t dx = x - PortraitW / 2, dy = y - PortraitH / 2;
            if (x < 2 || y < 2 || x >= PortraitW - 2 || y >= PortraitH - 2)
                return MenuDark;
            return dx * dx + dy * dy < 14 * 14 ? MenuFace : 1 + k;
        }
    for (int32_t k = 0; k < 4; k++)
        if (CursorOf[k] == t)
            return x < 3 || y < 3 || x >= CursorSide - 3 || y >= CursorSide - 3 ? MenuCursor + k : 0;
    for (int32_t k = 0; k < 2; k++)
        if (ArrowOf[k] == t) {
            const int32_t ax = k ? ArrowW - 1 - x : x; // the right arrow is the left one mirrored
            return arrow_in(ax, y, 0) ? MenuGold : arrow_in(ax, y, 2) ? MenuDark : 0;
        }
    return 0;
}

int32_t menu_bytes()
{
    int32_t n = 0;
    for (int32_t t = 1; t < MenuPictures; t++) {
        int32_t w, h;
        menu_size(t, &w, &h);
        n += 20 + w / 2 * h;
    }
    return n + 4 + 2 * 16;
}

int32_t texture_bytes(int menus) { return 0x20 + 20 + LogoW / 2 * LogoH + 4 + 2 * 16 + (menus ? menu_bytes() : 0); }

int32_t texture_write(uint8_t *buf, int32_t room, int32_t companion, int menus = 0)
{
    const int32_t need = texture_bytes(menus);
    if (room < need)
        return 0;
    memset(buf, 0, (size_t)need);
    td_put16(buf, 8, menus ? MenuPictures : 1);
    td_put16(buf, 10, menus ? 2 : 1);
    td_put32(buf, 0x0C, 0x20 - 0x0C);
    td_put32(buf, 0x14, companion);
    int32_t at = 0x20;
    td_put16(buf, at, LogoW / 4);
    td_put16(buf, at + 2, LogoH);
    for (int32_t y = 0; y < LogoH; y++)
        for (int32_t x = 0; x < LogoW; x++)
            buf[at + 20 + y * (LogoW / 2) + x / 2] |= (uint8_t)(logo_texel(x, y) << (4 * (x & 1)));
    at += 20 + LogoW / 2 * LogoH;
    for (int32_t t = 1; menus && t < MenuPictures; t++) {
        int32_t w, h;
        menu_size(t, &w, &h);
        td_put16(buf, at, w / 4);
        td_put16(buf, at + 2, h);
        td_put16(buf, at + 0x0C, 1 << 1); // 4-bit, the second palette
        for (int32_t y = 0; y < h; y++)
            for (int32_t x = 0; x < w; x++)
                buf[at + 20 + y * (w / 2) + x / 2] |= (uint8_t)(menu_texel(t, x, y) << (4 * (x & 1)));
        at += 20 + w / 2 * h;
    }
    td_put32(buf, 0x10, at - 0x10);
    td_put16(buf, at, 16);
    for (int32_t k = 0; k < 16; k++)
        td_put16(buf, at + 4 + 2 * k, LogoColours[k]);
    at += 4 + 2 * 16;
    if (menus) {
        td_put16(buf, at, 16);
        for (int32_t k = 0; k < 16; k++)
            td_put16(buf, at + 4 + 2 * k, menu_colour(k));
        at += 4 + 2 * 16;
    }
    return at;
}

} // namespace

int32_t td_titles_row_write(uint8_t *buf, int32_t room, int32_t row)
{
    const BankRow &b = Bank[TitlesModelsEntry], &l = Bank[LauncherLogoEntry];
    if (row == b.model)
        return model_write(buf, room);
    if (row == b.texture) {
        const int32_t n = texture_write(buf, room, model_write(nullptr, 0), 1);
        // The main-menu pictures are a picture file as the European disc keeps them (rows the
        // European tables name so): its kind and whole size in the head.
        if (n && td_europe_picture_row(row)) {
            td_put32(buf, 0, 8);
            td_put32(buf, 4, room + TdEdgeBytes);
        }
        return n;
    }
    if (row == l.model)
        return launcher_model_write(buf, room);
    if (row == l.texture)
        return texture_write(buf, room, launcher_model_write(nullptr, 0));
    for (int16_t e : TitlesPreviewEntries) {
        if (row == Bank[e].model)
            return preview_model_write(buf, room, e);
        if (row == Bank[e].texture)
            return texture_write(buf, room, preview_model_write(nullptr, 0, e));
    }
    return 0;
}

int td_titles_row(int32_t row)
{
    const BankRow &b = Bank[TitlesModelsEntry], &l = Bank[LauncherLogoEntry];
    for (int16_t e : TitlesPreviewEntries)
        if (row == Bank[e].model || row == Bank[e].texture)
            return 1;
    return row == b.model || row == b.texture || row == l.model || row == l.texture;
}

int td_logo_texel(int32_t x, int32_t y) { return x >= 0 && y >= 0 && x < LogoW && y < LogoH ? logo_texel(x, y) : 0; }
