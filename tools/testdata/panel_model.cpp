// The panel's model file: the pictures of the panel's asset entry that are models (see
// testdata.h, "The panel"), each sub-model flat coloured quads facing the camera, two-sided:
//   0x2002 to 0x2004   the start countdown's "1", "2" and "3", 0x2005 its "GO!"
//   0x2006             the no-winner message "DRAW", 0x201B the failed challenge's "FAILED"
//   0x2007 to 0x200D, 0x201D   each hero character's name plate (HeroNameText's frames): a
//                      plate of the character's body colour under a band of its hair colour
//   0x200E to 0x2017   the round-win counts 0 to 9
//   0x201E crystal, 0x201F gem, 0x2020 platinum relic, 0x2021 gold relic, 0x2022 trophy: the
//                      challenge icons (the trophy is also the labels' heading)
// The others have no faces. Words are the block font's letters, each lit run of a glyph's row
// one quad, runs repeated in the rows below joined into one.
#include <algorithm>
#include <cstring>
#include <vector>

#include "game/core/geometry.h"
#include "game/level/levelload.h"
#include "tools/promptart/promptart.h"
#include "tools/testdata/testdata.h"
#include "tools/testdata/testdata_local.h"

namespace {

constexpr uint32_t colour(int r, int g, int b) { return (uint32_t)(r | g << 8 | b << 16); }

// A quad's four corners in strip order (top left, top right, bottom left, bottom right; any
// four points whose two triangles cover the shape) and its top and bottom colours.
struct Quad {
    ShortVector p[4];
    uint32_t top, bottom;
};

Quad rect(int32_t x0, int32_t y0, int32_t x1, int32_t y1, uint32_t top, uint32_t bottom)
{
    auto v = [](int32_t x, int32_t y) { return ShortVector{(int16_t)x, (int16_t)y, 0, 2}; };
    return {{v(x0, y0), v(x1, y0), v(x0, y1), v(x1, y1)}, top, bottom};
}

// A diamond: its top, left, right and bottom points around (0, cy).
Quad diamond(int32_t half_w, int32_t top, int32_t mid, int32_t bottom, uint32_t c0, uint32_t c1)
{
    auto v = [](int32_t x, int32_t y) { return ShortVector{(int16_t)x, (int16_t)y, 0, 2}; };
    return {{v(0, top), v(-half_w, mid), v(half_w, mid), v(0, bottom)}, c0, c1};
}

// The words' quads, centred on the origin: cell units a glyph cell, a cell's gap between letters.
void words(std::vector<Quad> *out, const char *text, int32_t cell, uint32_t top, uint32_t bottom)
{
    const int32_t n = (int32_t)std::strlen(text), w = (6 * n - 1) * cell, h = 7 * cell;
    for (int32_t i = 0; i < n; i++) {
        const char *const *rows = font_glyph(text[i]);
        if (!rows)
            continue;
        int8_t used[7][5] = {};
        for (int32_t r = 0; r < 7; r++)
            for (int32_t c = 0; c < 5; c++) {
                if (rows[r][c] != '#' || used[r][c])
                    continue;
                int32_t c1 = c;
                while (c1 + 1 < 5 && rows[r][c1 + 1] == '#' && !used[r][c1 + 1])
                    c1++;
                int32_t r1 = r; // the same run in the rows below
                for (bool same = true; same && r1 + 1 < 7; r1 += same) {
                    for (int32_t k = c; k <= c1; k++)
                        same = same && rows[r1 + 1][k] == '#' && !used[r1 + 1][k];
                    same = same && (c == 0 || rows[r1 + 1][c - 1] != '#') && (c1 == 4 || rows[r1 + 1][c1 + 1] != '#');
                }
                for (int32_t rr = r; rr <= r1; rr++)
                    for (int32_t k = c; k <= c1; k++)
                        used[rr][k] = 1;
                const int32_t x0 = -w / 2 + (6 * i + c) * cell, y0 = -h / 2 + r * cell;
                out->push_back(rect(x0, y0, x0 + (c1 - c + 1) * cell, y0 + (r1 - r + 1) * cell, top, bottom));
            }
    }
}

constexpr uint32_t Gold = colour(255, 215, 60), DeepGold = colour(200, 120, 20);
constexpr uint32_t Silver = colour(235, 240, 250), DeepSilver = colour(130, 140, 160);
constexpr uint32_t Yellow = colour(255, 220, 60), Red = colour(230, 40, 20);

// The trophy: a bowl with two handles on a stem and a foot.
void trophy(std::vector<Quad> *q)
{
    q->push_back(rect(-150, -170, 150, -20, Gold, DeepGold));
    q->push_back(rect(-100, -20, 100, 20, DeepGold, DeepGold));
    q->push_back(rect(-210, -150, -150, -110, Gold, DeepGold));
    q->push_back(rect(150, -150, 210, -110, Gold, DeepGold));
    q->push_back(rect(-30, 20, 30, 110, Gold, DeepGold));
    q->push_back(rect(-120, 110, 120, 160, Gold, DeepGold));
}

// A relic: a ring (four bars) round a red stone, on a short chain.
void relic(std::vector<Quad> *q, uint32_t light, uint32_t dark)
{
    q->push_back(rect(-130, -110, 130, -70, light, dark));
    q->push_back(rect(-130, 110, 130, 150, light, dark));
    q->push_back(rect(-130, -70, -90, 110, light, dark));
    q->push_back(rect(90, -70, 130, 110, light, dark));
    q->push_back(diamond(60, -50, 20, 90, colour(255, 90, 90), colour(150, 10, 20)));
    q->push_back(rect(-20, -170, 20, -110, light, dark));
}

// The picture of frame 0x2000 + n; false for a frame without one.
bool picture(int32_t n, std::vector<Quad> *q)
{
    static const char *const Counts[3] = {"1", "2", "3"};
    // HeroNameText's frames by character 1 to 8.
    static const int32_t NameFrames[8] = {0x2008, 0x2007, 0x2009, 0x200B, 0x200C, 0x200D, 0x200A, 0x201D};
    const int32_t frame = 0x2000 + n;
    if (frame >= 0x2002 && frame <= 0x2004) {
        words(q, Counts[frame - 0x2002], 64, Yellow, Red);
    } else if (frame == 0x2005) {
        words(q, "GO!", 56, colour(120, 255, 90), colour(20, 150, 30));
    } else if (frame == 0x2006) {
        words(q, "DRAW", 44, Yellow, Red);
    } else if (frame == 0x201B) {
        words(q, "FAILED", 36, Yellow, Red);
    } else if (frame >= 0x200E && frame <= 0x2017) {
        const char digit[2] = {(char)('0' + frame - 0x200E), 0};
        words(q, digit, 26, Yellow, Red);
    } else if (frame == 0x201E) { // crystal: a tall pale blue diamond
        q->push_back(diamond(90, -200, 0, 200, colour(200, 250, 255), colour(60, 160, 230)));
    } else if (frame == 0x201F) { // gem: a green cut stone
        q->push_back(rect(-90, -120, 90, -60, colour(150, 255, 150), colour(40, 200, 60)));
        q->push_back(diamond(150, -60, -60, 160, colour(40, 200, 60), colour(10, 90, 20)));
    } else if (frame == 0x2020) {
        relic(q, Silver, DeepSilver);
    } else if (frame == 0x2021) {
        relic(q, Gold, DeepGold);
    } else if (frame == 0x2022) {
        trophy(q);
    } else {
        for (int32_t c = 0; c < 8; c++)
            if (NameFrames[c] == frame) {
                const uint32_t body = td_figure_colour(c + 1, 0), hair = td_figure_colour(c + 1, 2);
                q->push_back(rect(-110, -60, 110, -30, hair, hair));
                q->push_back(rect(-110, -30, 110, 60, body, body));
                return true;
            }
        return false;
    }
    return true;
}

constexpr int32_t Frames = 0x24; // sub-models 1 to 0x24

// The model's parts and colour table, made once: a quad's faces take colour rows {top, top,
// bottom} and {top, bottom, bottom}.
struct Built {
    std::vector<Quad> quads[Frames];
    std::vector<TdStrip> strips[Frames];
    std::vector<ShortVector> verts[Frames];
    std::vector<uint16_t> colour_words[Frames];
    std::vector<uint32_t> colours;
    TdDrawPart parts[Frames];
};

const Built &built()
{
    static Built b;
    static bool made = false;
    if (made)
        return b;
    made = true;
    for (int32_t k = 0; k < Frames; k++) {
        TdDrawPart &p = b.parts[k];
        p = TdDrawPart{};
        if (!picture(k + 1, &b.quads[k]))
            continue;
        int32_t lo_x = 32767, lo_y = 32767, hi_x = -32767, hi_y = -32767;
        for (const Quad &q : b.quads[k]) {
            b.strips[k].push_back({1, 2});
            for (const ShortVector &v : q.p) {
                b.verts[k].push_back(v);
                lo_x = v.x < lo_x ? v.x : lo_x, hi_x = v.x > hi_x ? v.x : hi_x;
                lo_y = v.y < lo_y ? v.y : lo_y, hi_y = v.y > hi_y ? v.y : hi_y;
            }
            b.colour_words[k].push_back((uint16_t)b.colours.size());
            b.colours.insert(b.colours.end(), {q.top, q.top, q.bottom});
            b.colour_words[k].push_back((uint16_t)b.colours.size());
            b.colours.insert(b.colours.end(), {q.top, q.bottom, q.bottom});
        }
        const int32_t r = std::max(std::max(hi_x, -lo_x), std::max(hi_y, -lo_y));
        p.faces = 2 * (int32_t)b.quads[k].size();
        p.strips = b.strips[k].data();
        p.strip_count = (int32_t)b.strips[k].size();
        p.verts = b.verts[k].data();
        p.vert_count = (int32_t)b.verts[k].size();
        const int16_t box[10] = {(int16_t)lo_x, (int16_t)lo_y, 0, (int16_t)hi_x, (int16_t)hi_y, 0, 0, 0, 0, (int16_t)r};
        std::memcpy(p.box, box, sizeof box);
        p.colours = b.colour_words[k].data();
    }
    return b;
}

} // namespace

int32_t td_panel_model_bytes()
{
    const Built &b = built();
    return td_draw_parts_bytes(b.parts, Frames) + 4 * (int32_t)b.colours.size();
}

int32_t td_panel_model_write(uint8_t *buf, int32_t room)
{
    const Built &b = built();
    const int32_t need = td_panel_model_bytes();
    if (room < need)
        return 0;
    std::memset(buf, 0, (size_t)need);
    const int32_t end =
        td_draw_parts_layout_coloured(buf, 0, b.parts, Frames, b.colours.data(), (int32_t)b.colours.size());
    return end <= need ? need : 0;
}

int td_panel_model_row(int32_t row)
{
    for (int16_t e : LangPanelModels)
        if (e > 0 && e < TdModelBankCount && TdModelBank[e].model == row)
            return 1;
    return 0;
}
