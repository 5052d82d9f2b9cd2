// The heroes' figures (see testdata.h, "Hero figures").
//
// A figure is one part of four untextured strips: the body's four sides and its top, the
// head's four sides and its top. Its vertices come from each animation chunk's own position
// table: the chunk's first word, its frame count, is also the offset of that table from the
// word, so the table's first rows lie under the frame records and its used rows come after
// the point lists: TdFigurePoses poses of 16 corners each (the body's lower and upper corners,
// then the head's), then one reference list per pose; each frame names the list of its pose.
#include <cstring>

#include "game/hero/herohooks.h"
#include "tools/testdata/testdata.h"
#include "tools/testdata/testdata_local.h"

namespace {

constexpr const TdBankRow *Bank = TdModelBank;
constexpr int32_t BankCount = TdModelBankCount;

constexpr int32_t Corners = 16, MountCorners = 8;
constexpr int16_t TwoSided = 2;
constexpr int16_t BodyHalf = 70, BodyTop = 210, HeadHalf = 56, HeadTop = 320, MountHalf = 120, MountTop = 30;

// The strips by corner: a mount's sides first when it has one (corners 16 to 23, lower and upper
// in turn), then the body's sides (lower and upper corners in turn round the body), its top, the
// head's sides, its top.
constexpr int32_t StripCount = 4;
constexpr TdStrip Strips[StripCount + 1] = {{1, 8}, {1, 8}, {1, 2}, {1, 8}, {1, 2}};
constexpr uint8_t StripCorners[TdFigureMountVerts + TdFigureVerts] = {
    16, 20, 17, 21, 18, 22, 19, 23, 16, 20, 0, 4, 1, 5, 2, 6, 3, 7, 0, 4, 4, 5, 7, 6,
    8, 12, 9, 13, 10, 14, 11, 15, 8, 12, 12, 13, 15, 14};
// The body in the hero's colour (group 0), the head's sides a skin colour (1), its top the
// hero's hair (2), the darker colour; a mount the hair's colour too.
constexpr uint16_t FaceColours[TdFigureMountFaces + TdFigureFaces] = {6, 6, 6, 6, 6, 6, 6, 6, 0, 0, 0, 0, 0, 0,
                                                                      0, 0, 0, 0, 3, 3, 3, 3, 3, 3, 3, 3, 6, 6};
// A figure's strips, corners and face colours: the tables above, or a jointed figure's
// (mannequins.cpp) for the shapes past the stick.
const TdStrip *strips_of(int mount)
{
    if (const TdShape *s = td_shape(mount))
        return s->strips;
    return mount ? Strips : Strips + 1;
}
int32_t strip_count_of(int mount)
{
    if (const TdShape *s = td_shape(mount))
        return s->strip_count;
    return StripCount + (mount ? 1 : 0);
}
int32_t strip_corner(int mount, int32_t v)
{
    if (const TdShape *s = td_shape(mount))
        return s->strip_corners[v];
    return (mount ? StripCorners : StripCorners + TdFigureMountVerts)[v];
}
uint16_t face_colour(int mount, int32_t f)
{
    if (const TdShape *s = td_shape(mount))
        return s->colours[f];
    return (mount ? FaceColours : FaceColours + TdFigureMountFaces)[f];
}

int32_t corners_of(int mount)
{
    if (const TdShape *s = td_shape(mount))
        return s->corners;
    return Corners + (mount ? MountCorners : 0);
}
int32_t verts_of(int mount)
{
    if (const TdShape *s = td_shape(mount))
        return s->verts;
    return TdFigureVerts + (mount ? TdFigureMountVerts : 0);
}
int32_t faces_of(int mount)
{
    if (const TdShape *s = td_shape(mount))
        return s->faces;
    return TdFigureFaces + (mount ? TdFigureMountFaces : 0);
}
int32_t colour_rows_of(int mount) { return td_shape(mount) ? TdShapeColourRows : TdFigureColourRows; }

// The characters' colours: body and hair.
constexpr uint32_t rgb(uint32_t r, uint32_t g, uint32_t b) { return r | g << 8 | b << 16; }
constexpr uint32_t Skin = rgb(250, 200, 160);
constexpr uint32_t HeroColours[9][2] = {
    {rgb(128, 128, 128), rgb(64, 64, 64)},                                       // none
    {rgb(230, 30, 30), rgb(120, 10, 10)}, {rgb(40, 90, 240), rgb(20, 40, 120)},   // 1 red, 2 blue
    {rgb(40, 200, 60), rgb(20, 100, 30)}, {rgb(250, 220, 40), rgb(140, 110, 10)}, // 3 green, 4 yellow
    {rgb(160, 60, 220), rgb(80, 30, 110)}, {rgb(250, 130, 20), rgb(130, 60, 10)}, // 5 purple, 6 orange
    {rgb(30, 220, 230), rgb(10, 110, 120)}, {rgb(250, 120, 190), rgb(130, 50, 90)}, // 7 cyan, 8 pink
};

// Corner k of a pose: 0 standing, 1 a hop up, 2 crouched, 3 lying on its back. A mount is a ring
// round the feet (kind TdMountRing) or a pole in front of the body (TdMountStick: a pogo stick, 16
// across, 300 high, 100 ahead).
ShortVector corner(int32_t pose, int32_t k, int mount = 0)
{
    if (const TdShape *s = td_shape(mount)) {
        // A jointed figure's corner at rest, posed as the plain figure's.
        const ShortVector r = s->rest[k];
        int32_t y = r.y;
        if (pose == 2)
            y = y * 3 / 4;
        if (pose == 1)
            y -= 90;
        if (pose == 3)
            return {r.x, (int16_t)-(r.z + BodyHalf), (int16_t)-y, 0};
        return {r.x, (int16_t)y, r.z, 0};
    }
    const int ring = k >= Corners && mount != TdMountStick, stick = k >= Corners && mount == TdMountStick;
    const int head = k >= 8 && k < Corners, top = (k & 4) != 0;
    const int16_t half = stick ? 8 : ring ? MountHalf : head ? HeadHalf : BodyHalf;
    const int32_t c = k & 3;
    const int16_t x = c == 0 || c == 3 ? (int16_t)-half : half;
    const int16_t z = (int16_t)((c < 2 ? -half : half) - (stick ? 100 : 0));
    int32_t y = stick ? (top ? 300 : 0) : ring ? (top ? MountTop : 0) : head ? (top ? HeadTop : BodyTop) : (top ? BodyTop : 0);
    if (pose == 2)
        y = y * 3 / 4;
    y = -y;
    if (pose == 1)
        y -= 90;
    if (pose == 3)
        return {x, (int16_t)-(z + BodyHalf), (int16_t)-y, 0};
    return {x, (int16_t)y, z, 0};
}

} // namespace

int td_hero_character(int32_t row)
{
    if (int c = td_podium_hero_character(row))
        return c;
    if (int c = td_fish_hero_character(row))
        return c;
    if (int c = td_mallet_hero_character(row))
        return c;
    if (int c = td_gem_hero_character(row))
        return c;
    if (int c = td_ball_hero_character(row))
        return c;
    if (int c = td_keg_hero_character(row))
        return c;
    if (int c = td_race_hero_character(row))
        return c;
    if (int c = td_pogo_hero_character(row))
        return c;
    if (int c = td_tank_hero_character(row))
        return c;
    if (int c = td_icepush_hero_character(row))
        return c;
    if (int c = td_podium_hero_character(row))
        return c;
    for (int32_t c = 1; c <= 8; c++) {
        const int32_t e = DefaultHeroModels[c];
        if (e > 0 && e < BankCount && Bank[e].model == row)
            return c;
    }
    return 0;
}

uint32_t td_figure_colour(int32_t character, int32_t group)
{
    const int32_t c = character >= 1 && character <= 8 ? character : 0;
    return group == 0 ? HeroColours[c][0] : group == 1 ? Skin : HeroColours[c][1];
}

int32_t td_figure_pose(int32_t anim, int32_t frame)
{
    if (anim >= TdPodiumPoseBase)
        return td_podium_pose(anim, frame);
    switch (anim) {
    case 0: // idle: a slow crouch and rise
        return (frame / 6) % 2 ? 2 : 0;
    case 1: // run
        return frame % 4 < 2 ? 1 : 0;
    case 2: // walk
        return frame % 6 < 3 ? 1 : 0;
    case 3: // jump
    case 4: // fall
        return 1;
    case 5: // land
    case 6: // hit
    case 9: // lose
        return 2;
    case 7: // die
        return frame < 4 ? 2 : 3;
    case 8: // win: up on its toes (its chunk has room for one pose)
        return 1;
    case 10: // attack
        return frame < 6 ? 2 : 1;
    case 11: // taunt: up on its toes (its chunk has room for one pose)
        return 1;
    default:
        return 0;
    }
}

int32_t td_figure_part_write(uint8_t *buf, int32_t at, int32_t colour_base, int mount)
{
    // The part record, then its data (the standing pose as its own vertices).
    const int32_t vert_count = verts_of(mount), face_count = faces_of(mount);
    static ShortVector verts[TdShapeMaxVerts];
    static uint16_t colours[TdShapeMaxFaces];
    const int16_t half = mount ? MountHalf : BodyHalf;
    int16_t box[10] = {(int16_t)-half, (int16_t)-HeadTop, (int16_t)-half, half, 0, half, 0,
                       (int16_t)(-HeadTop / 2), 0, 200};
    const TdShape *shape = td_shape(mount);
    if (shape)
        memcpy(box, shape->box, sizeof box);
    for (int32_t v = 0; v < vert_count; v++) {
        verts[v] = corner(0, strip_corner(mount, v), mount);
        verts[v].pad = TwoSided;
    }
    for (int32_t f = 0; f < face_count; f++)
        colours[f] = (uint16_t)(colour_base + face_colour(mount, f));
    // Each strip of the plain figure wound outward from its box (the body, the head or the mount).
    static TdStrip wound[TdShapeMaxStrips];
    const int32_t strip_count = strip_count_of(mount);
    memcpy(wound, strips_of(mount), sizeof(TdStrip) * (size_t)strip_count);
    for (int32_t i = 0, v = 0; !shape && i < strip_count; v += wound[i].count + 2, i++) {
        const int32_t base = strip_corner(mount, v) & ~7;
        float centre[3] = {0, 0, 0}, first[3][3];
        for (int32_t k = 0; k < 8; k++) {
            const ShortVector c = corner(0, base + k, mount);
            centre[0] += c.x / 8.0f, centre[1] += c.y / 8.0f, centre[2] += c.z / 8.0f;
        }
        for (int32_t k = 0; k < 3; k++) {
            const ShortVector c = corner(0, strip_corner(mount, v + k), mount);
            first[k][0] = c.x, first[k][1] = c.y, first[k][2] = c.z;
        }
        wound[i].flags = (uint8_t)(wound[i].flags | td_strip_outward(first[0], first[1], first[2], centre));
    }
    TdDrawPart part = {face_count, wound, strip_count, verts, vert_count, {}, colours,
                       shape ? shape->textures : nullptr};
    memcpy(part.box, box, sizeof box);
    memset(buf + at, 0, 52);
    return (td_draw_part_write(buf, at, at + 52, part) + 3) & ~3;
}

int32_t td_figure_colours_write(uint8_t *buf, int32_t at, int32_t character, int32_t rows)
{
    for (int32_t i = 0; i < rows; i++)
        td_put32(buf, at + 4 * i, (int32_t)td_shape_colour(character, i / 3));
    return at + 4 * rows;
}

static int32_t figure_write(uint8_t *buf, int32_t at, int mount, int32_t character, int32_t *part_record)
{
    *part_record = at;
    at = td_figure_part_write(buf, at, 0, mount);
    // The colour table: groups of three.
    td_rel(buf, 0x20, at);
    at = td_figure_colours_write(buf, at, character, colour_rows_of(mount));
    // A uv table (read by a jointed figure's textured strips: every face's index 0).
    td_rel(buf, 0x24, at);
    for (int32_t i = 0; i < 4; i++)
        td_put16(buf, at + 2 * i, 0);
    return at + 8;
}

int32_t td_figure_write(uint8_t *buf, int32_t at, int32_t row, int32_t *part_record)
{
    return figure_write(buf, at, td_figure_mount(row), td_hero_character(row), part_record);
}

int32_t td_figure_bytes(int mount)
{
    static uint8_t scratch[64 + 52 + 16 * TdShapeMaxFaces + 8 * TdShapeMaxVerts + 1024];
    int32_t record;
    return figure_write(scratch, 64, mount, 1, &record) - 64;
}

int32_t td_figure_pose_in(int mount, int32_t anim, int32_t frame)
{
    // The bear stands still under its rider but for the win and the taunt, up on its toes: one
    // pose to a chunk keeps the polar models' chunks small.
    if (mount == TdShapePolar)
        return anim == 8 || anim == 11 ? 1 : 0;
    return td_figure_pose(anim, frame);
}

int32_t td_figure_poses_of(int32_t anim, int32_t frames, int mount)
{
    int32_t mask = 0;
    for (int32_t f = 0; f < frames; f++)
        mask |= 1 << td_figure_pose_in(mount, anim, f);
    return mask;
}

static int32_t pose_count(int32_t mask)
{
    int32_t n = 0;
    for (int32_t p = 0; p < TdFigurePoses; p++)
        n += (mask >> p) & 1;
    return n;
}

int32_t td_figure_chunk_bytes(int32_t anim, int32_t frames, int32_t at, int mount)
{
    const int32_t first = (at - frames + 5) / 6;
    const int32_t end = frames + 6 * first +
                        pose_count(td_figure_poses_of(anim, frames, mount)) * (6 * corners_of(mount) + 2 * verts_of(mount));
    return ((end + 3) & ~3) - at;
}

int32_t td_figure_chunk_write(uint8_t *buf, int32_t chunk, int32_t at, int32_t anim, int32_t *refs, int mount)
{
    const int32_t corners = corners_of(mount), verts = verts_of(mount);
    // The table starts where the chunk's first word (the frame count) leads.
    const int32_t frames = (int32_t)(buf[chunk] | buf[chunk + 1] << 8), table = chunk + frames;
    const int32_t mask = td_figure_poses_of(anim, frames, mount);
    const int32_t first = (at - table + 5) / 6;
    at = table + 6 * first;
    for (int32_t p = 0; p < TdFigurePoses; p++) {
        if (!((mask >> p) & 1))
            continue;
        for (int32_t k = 0; k < corners; k++) {
            const ShortVector c = corner(p, k, mount);
            td_put16(buf, at, c.x);
            td_put16(buf, at + 2, c.y);
            td_put16(buf, at + 4, c.z);
            at += 6;
        }
    }
    for (int32_t p = 0, rank = 0; p < TdFigurePoses; p++) {
        refs[p] = 0;
        if (!((mask >> p) & 1))
            continue;
        refs[p] = at;
        for (int32_t v = 0; v < verts; v++) {
            td_put16(buf, at, (first + corners * rank + strip_corner(mount, v)) * 4 + TwoSided);
            at += 2;
        }
        rank++;
    }
    return (at + 3) & ~3;
}
