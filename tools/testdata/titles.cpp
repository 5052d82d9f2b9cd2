// The titles' models entry: the turning backdrop and the logo (see testdata.h, "The titles"),
// and the launcher's logo entry, which is also the intro's last scene: the logo, then its scripts.
//
// The model has the drawable layout of drawmodels.cpp with tables of its own: a colour table,
// a uv table and per-face texture words, so that its parts can be textured and coloured. Its
// texture file holds the logo picture, the block font's letters drawn large with a warm
// gradient, a dark outline and a drop shadow.
#include <cstring>

#include "game/front/titles_premap.inc"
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

// The titles' sub-models: 1 the logo, 7 the backdrop; 2 to 6 have no faces. The launcher's
// logo entry: 6 the logo (frame 0x2006) above the origin; 1 to 5 and 7 (0x2007) have no faces.
constexpr int32_t SubCount = 7;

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
int32_t parts_write(uint8_t *buf, int32_t room, const Part *const (&parts)[SubCount], int figures = 0)
{
    int32_t faces = 0;
    for (const Part *p : parts)
        faces += p ? p->faces : 0;
    int32_t need = Subs + SubBytes * SubCount + 16;
    for (const Part *p : parts)
        if (p)
            need += 2 * p->strip_count + 8 + 2 * (2 * p->faces + 3) + 4 + 20 + 8 * p->vert_count;
    need += 3 * faces * (4 + 2) + 16 + (figures ? 4 * TdFigureColourRows * 8 : 0);
    if (!buf)
        return need;
    if (room < need)
        return 0;
    memset(buf, 0, (size_t)need);
    td_put32(buf, 0, 0x4C444F4D);
    td_put32(buf, 0x54, SubCount);
    int32_t at = Subs + SubBytes * SubCount, first = 0;
    for (int32_t k = 0; k < SubCount; k++)
        if (parts[k]) {
            at = write_part(buf, Subs + SubBytes * k, at, *parts[k], first);
            first += parts[k]->faces;
        }
    // The colour and uv tables: three rows a face, in the parts' order.
    td_rel(buf, 0x20, at);
    for (const Part *p : parts)
        for (int32_t f = 0; p && f < p->faces; f++, at += 12)
            for (int32_t j = 0; j < 3; j++)
                td_put32(buf, at + 4 * j, (int32_t)p->face[f].colour[j]);
    for (int32_t hero = 1; figures && hero <= 8; hero++)
        at = td_figure_colours_write(buf, at, hero);
    td_rel(buf, 0x24, at);
    for (const Part *p : parts)
        for (int32_t f = 0; p && f < p->faces; f++, at += 6)
            for (int32_t j = 0; j < 3; j++)
                td_put16(buf, at + 2 * j, p->face[f].uv[j]);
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
constexpr int32_t DrawnFaces = 2 + Rays; // the logo's and the backdrop's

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
        const int32_t base = 3 * DrawnFaces + TdFigureColourRows * (r.hero - 1);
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

int32_t model_write(uint8_t *buf, int32_t room)
{
    static const Part logo = logo_part(LogoX, LogoY, 0, LogoHalfW, LogoHalfH), backdrop = backdrop_part();
    const Part *parts[SubCount] = {&logo, nullptr, nullptr, nullptr, nullptr, nullptr, &backdrop};
    const int32_t drawn = parts_write(nullptr, 0, parts, 1), need = pick_rows_write(nullptr, drawn);
    if (!buf)
        return need;
    if (room < need || !parts_write(buf, room, parts, 1))
        return 0;
    memset(buf + drawn, 0, (size_t)(need - drawn));
    return pick_rows_write(buf, drawn);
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
    const int32_t drawn = parts_write(nullptr, 0, parts), table = (drawn + 3) & ~3;
    const int32_t need = table + td_script_table_bytes(scripts, n);
    if (!buf)
        return need;
    if (room < need || !parts_write(buf, room, parts))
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
// cursor, a CursorSide square ring of the player's colour; every other texture is one clear
// 4 x 1 strip. They use the second palette (MenuColours).
constexpr int32_t MenuPictures = 124, PortraitW = 64, PortraitH = 48, CursorSide = 16;
constexpr int32_t PortraitOf[8] = {107, 103, 105, 123, 115, 113, 109, 111}; // by hero 1..8
constexpr int32_t CursorOf[4] = {117, 119, 121, 101};                       // by player
constexpr uint16_t MenuColours[16] = {0, rgb15(31, 6, 6), rgb15(6, 14, 31), rgb15(6, 26, 8), rgb15(31, 26, 4),
                                      rgb15(24, 8, 28), rgb15(4, 26, 28), rgb15(31, 16, 4), rgb15(20, 20, 20),
                                      rgb15(31, 28, 22), rgb15(2, 2, 4)};
enum : int { MenuFace = 9, MenuDark = 10 };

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
            return x < 3 || y < 3 || x >= CursorSide - 3 || y >= CursorSide - 3 ? 1 + 2 * k % 8 : 0;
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
            td_put16(buf, at + 4 + 2 * k, MenuColours[k]);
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
    return 0;
}

int td_titles_row(int32_t row)
{
    const BankRow &b = Bank[TitlesModelsEntry], &l = Bank[LauncherLogoEntry];
    return row == b.model || row == b.texture || row == l.model || row == l.texture;
}

int td_logo_texel(int32_t x, int32_t y) { return x >= 0 && y >= 0 && x < LogoW && y < LogoH ? logo_texel(x, y) : 0; }
