// The per-level side backdrops: walls, a ring wall, sand and sea fields and single quads, each
// drawn behind the arena in the frame of one scene piece (RingOwner), and the dispatch by level
// key. Colours are red low; images index the scene's texture set, and an image the set doesn't
// have draws nothing.
#include <cmath>
#include <cstring>

#include "game/core/ovlsection.h"
#include "render/layer/draw.h"
#include "render/layer/mapscene.h"
#include "render/textures/textureset.h"
#include "render/layer/view.h"
#include "render/wide/wide_backdrops.h"
#include "render/wide/wide_local.h"
#include "render/wide/wide_sand.h"

// Draws the side scenery of one level: wide_backdrop_draw picks a routine and its tables by level
// key, and a key it doesn't list draws nothing. The ring, field, beach and Ring Ding routines
// first call wide_scene_origin, which puts RingOwner at a scene piece with an unrotated matrix,
// then turn draw_behind on, send their quads, and turn draw_behind and the owner off again.
// ring_quad takes no view and projects with the transform in force, so it depends on that first
// call. Heights grow downward, so a wall's top has the smaller y.
const WideRing Rings[1] = {{KeyVornaDash, 0, 14, 4, 3000, 600, 7000, 7000, -4000, 20, 0x000000, 0x0A3A60}};

// Three images for each band between two heights, top band first: five heights make four bands,
// hence 12 entries here and 9 in the Toxic tables.
static const int16_t PogoWallImages[12] = {21, 16, 17, 17, 21, 16, 15, 12, 20, 14, 13, 12};
// One colour for each height, not each band, so neighbouring bands share the colour on their
// common edge and the shading runs on without a step.
static const uint32_t PogoWallRowColour[5] = {0x1C140C, 0x392918, 0x735A39, 0x735A39, 0x213121};
static const int16_t ToxicWallLeftImages[9] = {13, 12, 11, 13, 12, 11, 10, 9, 8};
static const int16_t ToxicWallRightImages[9] = {12, 13, 11, 12, 13, 11, 9, 10, 8};
static const uint32_t ToxicWallRowColour[4] = {0x000010, 0x080831, 0x08525A, 0x21FFEF};

const SideWall PogoWalls[2] = {
    {-4257, 2257, -4271, -3400, 9, -1, 5, {-2477, -1867, -1261, -713, -200}, PogoWallImages, PogoWallRowColour},
    {3773, 2669, 3783, -3400, 10, 1, 5, {-2446, -1836, -1230, -715, -200}, PogoWallImages, PogoWallRowColour},
};
const SideWall ToxicWalls[2] = {
    {-4871, 54, -4880, -6000, 4, -1, 4, {-3560, -2151, -585, 441, 0}, ToxicWallLeftImages, ToxicWallRowColour},
    {4807, 54, 4816, -6000, 4, 1, 4, {-3560, -2151, -585, 441, 0}, ToxicWallRightImages, ToxicWallRowColour},
};

// Nothing is masked, so each part must stay within 0..255 or it spills into the next. rgb(153,
// 123, 104) gives 0x687B99.
static constexpr uint32_t rgb(uint32_t r, uint32_t g, uint32_t b)
{
    return r | g << 8 | b << 16;
}
// The first number of each floor is the scene piece whose frame the field is drawn in, so the rim
// points below are relative to that piece and not to the world.
const SandFloor BeachFloor = {0, 0, 1, 16, 30, 30, 0, 0, 0};
const SandFloor PogoGrass = {64, 11, 11, 33, 49, 33, 0, 0, 0};
const SandFloor PogoLocoSand = {64, 7, 7, 153, 123, 104, rgb(153, 123, 104), 2000, 0};
const SandFloor DesertFoxSand = {0, 2, -1, 123, 123, 123, rgb(123, 123, 123), 0, 2};
const SandFloor ToxicWaste = {16, 16, 16, 0, 255, 107, 0, 0, 6};
const SandFloor PolarSea = {1, 22, 23, 49, 57, 74, 0, 4000, 6};
const SandFloor TiltSea = {2, 22, 23, 181, 165, 173, 0, 4000, 6};
const SandFloor TiltCrystalSea = {2, 22, 22, 49, 66, 107, 0, 4000, 6};
const SandFloor PolarCrystalSea = {1, 22, 23, 198, 173, 66, 0, 4000, 6};
const SandFloor BeachBallCrystalSea = {0, 0, 1, 99, 123, 156, 0, 4000, 6};
const SandFloor PogoPadlockCrystalPavement = {64, 7, 7, 33, 33, 41, rgb(33, 33, 41), 3000, 2};

// Each rim point is x, z, height, in order round the field. The point count is passed by hand in
// wide_backdrop_draw and has to change together with the table.
const SandRimPoint PogoRim[7] = {{-4271, 2252, -752}, {-3641, 2700, -752}, {3783, 2700, -715}, {3783, 1916, -312},
                                 {3783, -2864, -250}, {-4271, -2864, -250}, {-4271, 1518, -752}};
const SandRimPoint PogoLocoRim[4] = {{-30000, 13844, 2170}, {30000, 13844, 2170}, {16000, -3300, 4}, {-16000, -3300, 4}};
const SandRimPoint ToxicRim[7] = {{-4950, 0, 441}, {-4950, -6100, 441}, {4890, -6100, 441}, {4890, 0, 441},
                                  {3500, 3500, 441}, {0, 4970, 441},    {-3500, 3500, 441}};
const SandRimPoint PolarRim[4] = {{-26103, -5850, 751}, {25897, -5850, 751}, {25897, 6950, 751}, {-26103, 6950, 751}};
const SandRimPoint TiltRim[4] = {{-32062, -7835, 728}, {31938, -7835, 728}, {31938, 6965, 728}, {-32062, 6965, 728}};
const SandRimPoint TiltCrystalRim[4] = {{-32000, -9000, 0}, {32000, -9000, 0}, {32000, 20000, 0}, {-32000, 20000, 0}};
const SandRimPoint BeachBallCrystalRim[4] = {
    {-30000, -6000, 505}, {30000, -6000, 505}, {30000, 13000, 505}, {-30000, 13000, 505}};
const SandRimPoint PogoPadlockCrystalRim[4] = {
    {-14000, 4254, -157}, {14000, 4254, -157}, {14000, -5000, 4}, {-14000, -5000, 4}};
const SandRimPoint DesertFoxRim[26] = {
    {-10251, -5546, -60}, {-10870, -2939, -60}, {-10820, -259, -60},  {-10106, 2325, -60}, {-8772, 4650, -60},
    {-6994, 6692, -60},   {-4651, 8050, -60},   {-2291, 8765, -60},   {-241, 8786, -60},   {1817, 8765, -60},
    {4177, 8050, -60},    {6520, 6692, -60},    {8298, 4650, -60},    {9632, 2325, -60},   {10346, -259, -60},
    {10396, -2939, -60},  {9777, -5546, -60},   {8528, -7919, -60},   {6729, -9907, -60},  {4493, -11384, -60},
    {1959, -12259, -60},  {-713, -12476, -60},  {-3355, -12022, -60}, {-5801, -10926, -60}, {-7897, -9255, -60},
    {-9512, -7116, -60}};

// 19 edges bound 18 panels, each panel using a row and the one after it. The inner points and
// heights also serve as the rim of the beach's sand, so moving a row moves both the wall and the
// sand.
const BeachWallRow BeachWall[19] = {
    {-5773, -12693, -5756, -12655, -5740, -12619, 720}, {-8175, -10272, -8150, -10241, -8127, -10212, 720},
    {-9736, -7240, -9708, -7219, -9680, -7198, 720},    {-10314, -3879, -10284, -3868, -10254, -3857, 720},
    {-9855, -500, -9826, -499, -9798, -498, 720},       {-8486, 2404, -8461, 2396, -8437, 2390, 720},
    {-6492, 4568, -6492, 4527, -6492, 4487, 710},       {-4234, 5859, -4234, 5818, -4234, 5778, 803},
    {-2073, 6456, -2073, 6414, -2073, 6375, 843},       {12, 6552, 12, 6511, 2, 6469, 838},
    {1994, 6539, 1994, 6497, 1994, 6458, 843},          {4294, 5859, 4294, 5818, 4294, 5778, 803},
    {6635, 4265, 6635, 4223, 6635, 4184, 620},          {8598, 1767, 8574, 1762, 8551, 1758, 680},
    {9805, -1422, 9777, -1418, 9751, -1414, 720},       {9998, -4826, 9969, -4812, 9943, -4799, 720},
    {9157, -8131, 9131, -8107, 9107, -8086, 720},       {7362, -11030, 7341, -10998, 7322, -10969, 720},
    {4778, -13255, 4765, -13217, 4752, -13181, 720}};
// One row for each panel: the lower quad's image, the image shared by the upper and sky quads, and
// 1 to mirror them left to right.
static const int16_t BeachTiles[18][3] = {{5, 10, 0}, {5, 10, 1}, {6, 11, 1}, {4, 9, 1}, {3, 8, 1}, {2, 7, 1},
                                          {2, 7, 0},  {3, 8, 0},  {4, 9, 0},  {6, 11, 0}, {5, 10, 0}, {5, 10, 0},
                                          {5, 10, 1}, {6, 11, 1}, {4, 9, 1},  {3, 8, 1},  {2, 7, 1},  {2, 7, 0}};

// Seven x, z points bound six columns, and the nine heights below bound eight rows, which gives 48
// quads a side.
static const int16_t RingDingWallLeft[7][2] = {{-6429, 3585}, {-6608, 2592}, {-6608, 1592}, {-6608, 592},
                                               {-6608, -408}, {-6608, -1408}, {-6608, -2408}};
static const int16_t RingDingWallRight[7][2] = {{6475, 3583}, {6654, 2589}, {6654, 1589}, {6654, 589},
                                                {6654, -411}, {6654, -1411}, {6654, -2411}};
static const int16_t RingDingWallRowY[9] = {-3171, -2406, -1642, -877, -113, 651, 1415, 2180, 2944};
const uint32_t RingDingWallRowColour[9] = {0x080808, 0x080808, 0x181010, 0x292121, 0x292121,
                                           0x292121, 0x292121, 0x292121, 0x000000};
const uint32_t RingDingCrystalRowColour[9] = {0x100000, 0x100000, 0x100000, 0x100000, 0x100000,
                                              0x100000, 0x100000, 0x100000, 0x100000};

// Corners 0 and 1 differ in height here, where the walls have them side by side. ring_quad runs
// the image's width from corner 0 to corner 1, so this image lies on its side.
static const ShortVector BearCliff[4] = {{5579, 251, 1202, 0}, {5579, 772, 1202, 0}, {5133, 251, 393, 0}, {5133, 772, 393, 0}};
static const uint32_t BearCliffColour[4] = {0xBDB5B5, 0x425210, 0xC6C6C6, 0x5A6B18};

// Used with a count of 5 for ten numbers: draw_face_list counts pairs.
static const int16_t ZibboballLeftPipeEnd[] = {8, 11, 46, 49, 68, 71, 90, 93, 116, 119};
OVL_GAME static SubObject ZibboballPipeEnd;

// Corners come as 0 and 1 along one edge, 2 and 3 along the opposite edge in the same direction.
// In flags, 1 mirrors the image, 4 holds its first row over the whole quad, and 8 or more sorts
// the quad by its own depth instead of placing it at the first key. A missing image or an
// out-of-range depth skips the quad, and since the caller picks the part number, the numbers of
// the other quads don't shift.
void ring_quad(const TextureSet *set, int32_t image, const ShortVector points[4], const uint32_t colours[4],
               int32_t part, int32_t flags)
{
    if (!set || !set->textures || image < 0 || image >= set->texture_count)
        return;
    const TextureRecord &t = set->textures[image];
    FacePrim prim;
    memset(&prim, 0, sizeof prim);
    prim.image_id = t.image_id;
    prim.palette_id = t.palette_id;
    ProjectedPoint p[4];
    for (int32_t k = 0; k < 4; k++) {
        project_point(&points[k], &p[k]);
        prim.colour[k] = wide_colour(colours[k]);
        uint16_t uv = t.uv[0];
        // The low byte of uv is the column. Without the mirror flag corners 1 and 3 get the far
        // column, with it corners 0 and 2. The OR works as an addition only while the image's
        // start has those bits clear: start 64 and width 64 give 64 | 63 = 127.
        if ((flags ^ k) & 1)
            uv |= (uint16_t)(t.width - 1);
        // The high byte is the row, hence the 256. Flag 4 skips this, so all four corners stay on
        // the image's first row and the quad shows that row stretched along its height.
        if (k >= 2 && !(flags & 4))
            uv |= (uint16_t)((t.height - 1) * 256);
        prim.uv[k] = uv;
    }
    uint32_t depth = 0;
    if (flags >= 8) {
        // The sum turns unsigned before it is halved, so a negative one becomes at least
        // 0x40000000 and the single range test below drops it along with depths that are too far.
        depth = ((uint32_t)(RenderState.depth_bias + (int32_t)points_order(&p[1], &p[2], &p[3]))) >> 1;
        if (depth >= (uint32_t)RenderState.key_count_1)
            return;
    }
    draw_owner(&RingOwner);
    // Part 0 is passed as 1, which keeps the first part from being a null pointer.
    draw_owner_part((const void *)(uintptr_t)(part + 1));
    draw_mesh_quad(RenderState.first_key + (int32_t)depth, &prim, &p[0], &p[1], &p[2], &p[3]);
}

static int16_t trunc16(float v)
{
    // The limits are tested first because converting a float outside the 16-bit range is
    // undefined. The fraction is dropped toward zero: 40000 gives 32767, and -12.7 gives -12.
    return v >= 32767.0f ? 32767 : v <= -32768.0f ? -32768 : (int16_t)v;
}

void draw_ring(const MapSceneRecord *scene, const WideRing *ring, const Matrix *view)
{
    const TextureSet *set = wide_textures(scene);
    // Both counts and the step are used as divisors below, so zero has to be turned away here,
    // whichever table the ring came from.
    if (!set || ring->segments <= 0 || ring->wall_images <= 0 || ring->floor_step <= 0)
        return;
    wide_scene_origin(scene, 0, view);
    draw_behind(1);
    const float two_pi = 6.2831855f, radius = (float)ring->wall_radius;
    const int16_t top = (int16_t)ring->wall_top, floor_y = (int16_t)ring->floor_y;
    int32_t part = 0;
    for (int32_t i = 0; i < ring->segments; i++) {
        // The end angle uses the same formula as the next segment's start, so neighbours get
        // identical corners and no seam opens. With 20 segments each spans 18 degrees.
        const float a0 = (float)i * two_pi / (float)ring->segments, a1 = (float)(i + 1) * two_pi / (float)ring->segments;
        const float c0 = std::cos(a0), s0 = std::sin(a0), c1 = std::cos(a1), s1 = std::sin(a1);
        const ShortVector wall[4] = {{trunc16(radius * c0), top, trunc16(radius * s0), 0},
                                     {trunc16(radius * c1), top, trunc16(radius * s1), 0},
                                     {trunc16(radius * c0), floor_y, trunc16(radius * s0), 0},
                                     {trunc16(radius * c1), floor_y, trunc16(radius * s1), 0}};
        const uint32_t wc[4] = {ring->wall_colour, ring->wall_colour, ring->wall_colour, ring->wall_colour};
        // Images repeat round the ring: with first image 14 and 4 images, segments 0 to 4 use 14,
        // 15, 16, 17, 14. A segment count that is a multiple of the image count, such as 20, lets
        // the pattern close evenly.
        ring_quad(set, ring->wall_image + i % ring->wall_images, wall, wc, part++, 0);
        // Only whole steps are laid, from the inner radius outward: a radius of 9000 with inner
        // 7000 and step 600 gives 2000 / 600 = 3 quads, ending at 8800. In Rings[0] both radii are
        // 7000, so it has no floor at all. The subtraction is 64-bit because both values can come
        // from the environment.
        const int32_t quads = (int32_t)(((int64_t)ring->wall_radius - ring->floor_inner) / ring->floor_step);
        for (int32_t j = 0; j < quads; j++) {
            const float r0 = (float)(ring->floor_step * j + ring->floor_inner), r1 = r0 + (float)ring->floor_step;
            const ShortVector fl[4] = {{trunc16(r1 * c0), floor_y, trunc16(r1 * s0), 0},
                                       {trunc16(r1 * c1), floor_y, trunc16(r1 * s1), 0},
                                       {trunc16(r0 * c0), floor_y, trunc16(r0 * s0), 0},
                                       {trunc16(r0 * c1), floor_y, trunc16(r0 * s1), 0}};
            const uint32_t fc[4] = {ring->floor_colour, ring->floor_colour, ring->floor_colour, ring->floor_colour};
            ring_quad(set, ring->floor_image, fl, fc, part++, 0);
        }
    }
    draw_behind(0);
    draw_owner(nullptr);
}

// Returns the first unused part number, so a second wall can carry on from it. A wall outside the
// limits draws nothing and returns part unchanged. The upper limit of 5 rows matches the five
// heights the tables give for a wall.
int32_t draw_side_wall(const MapSceneRecord *scene, const SideWall *wall, int32_t part)
{
    const int32_t n = wall->columns;
    if (n <= 0 || n > 64 || wall->rows < 2 || wall->rows > 5)
        return part;
    const TextureSet *set = wide_textures(scene);
    for (int32_t col = 0; col < n; col++) {
        // Only the first column begins at start_x. Every other edge lies on end_x, so the wall
        // bends once and then runs straight. Multiplying before dividing gives neighbours the same
        // edge and lands the last one exactly on end_z: for PogoWalls[0] the first edge is 2257 +
        // (-5657 * 1 / 9) = 1629, and the ninth is -3400.
        int32_t ax = col == 0 ? wall->start_x : wall->end_x, az = wall->start_z + (wall->end_z - wall->start_z) * col / n;
        int32_t bx = wall->end_x, bz = wall->start_z + (wall->end_z - wall->start_z) * (col + 1) / n;
        // Swapping the two ends reverses the direction in which the corners turn, so walls on
        // opposite sides of the arena can share the code below.
        if (wall->facing <= 0) {
            const int32_t tx = ax, tz = az;
            ax = bx, az = bz, bx = tx, bz = tz;
        }
        for (int32_t r = 0; r + 1 < wall->rows; r++) {
            const int16_t y0 = wall->heights[r], y1 = wall->heights[r + 1];
            const ShortVector q[4] = {{(int16_t)ax, y0, (int16_t)az, 0},
                                      {(int16_t)bx, y0, (int16_t)bz, 0},
                                      {(int16_t)ax, y1, (int16_t)az, 0},
                                      {(int16_t)bx, y1, (int16_t)bz, 0}};
            const uint32_t c[4] = {wall->row_colours[r], wall->row_colours[r], wall->row_colours[r + 1],
                                   wall->row_colours[r + 1]};
            // The band picks a group of three images and the column cycles within it: band 1,
            // column 4 reads entry 3 * 1 + 1 = 4, which is image 21 in PogoWallImages.
            ring_quad(set, wall->images[3 * r + col % 3], q, c, part + r, 0);
        }
        part += wall->rows - 1;
    }
    return part;
}

// The field backdrops: a sand field, then the side walls, in the owner piece's frame.
static void draw_field_backdrop(const MapSceneRecord *scene, int32_t key, int32_t needs, const SandFloor *floor,
                                const SandRimPoint *rim, int32_t n, const SideWall *walls, const Matrix *view)
{
    // wide_textures also rejects a null scene, so it has to come before sub_count is read. A
    // needed piece 64 means the scene must hold at least 65 pieces.
    if (!wide_textures(scene) || scene->sub_count <= needs || scene->sub_count <= floor->piece)
        return;
    wide_scene_origin(scene, floor->piece, view);
    draw_behind(1);
    // Only the sand depends on this result; the walls below are drawn either way.
    if (wide_sand_ready(scene, key, floor, rim, n))
        wide_sand_draw(scene, floor, &RingOwner);
    if (walls) {
        // Walls come in twos. The second starts at the number the first returns, 36 for the Pogo
        // pair (9 columns of 4 bands), so no part number is used twice.
        const int32_t part = draw_side_wall(scene, &walls[0], 0);
        draw_side_wall(scene, &walls[1], part);
    }
    draw_behind(0);
    draw_owner(nullptr);
}

static void draw_beach_backdrop(const MapSceneRecord *scene, const Matrix *view)
{
    const TextureSet *set = wide_textures(scene);
    SubObject *piece0 = wide_piece(scene, 0);
    if (!set || !piece0)
        return;
    wide_scene_origin(scene, 0, view);
    draw_behind(1);
    SandRimPoint rim[19];
    // The sand takes the wall's inner edge as its rim, which makes it end where the wall stands.
    for (int32_t k = 0; k < 19; k++)
        rim[k] = {BeachWall[k].inner_x, BeachWall[k].inner_z, BeachWall[k].height};
    if (wide_sand_ready(scene, KeyBeachBall, &BeachFloor, rim, 19))
        wide_sand_draw(scene, &BeachFloor, &RingOwner);
    draw_beach_wall(set);
    draw_face_list(BeachWallEnds, 2, 1);
    // Piece 0 is drawn here through its own draw function, while the face list and draw_behind are
    // in force. The owner changes from RingOwner to the piece for this draw, and the list is
    // cleared straight after so that it can't affect later pieces.
    draw_owner(piece0);
    if (piece0->draw)
        piece0->draw(piece0, view, 0);
    draw_face_list(nullptr, 0, 0);
    draw_behind(0);
    draw_owner(nullptr);
}

// Works in RingOwner's frame, so wide_scene_origin must have run. Returns how many part numbers
// were used: 12 full panels of 3 quads and 6 with sky only make 42.
int32_t draw_beach_wall(const TextureSet *set)
{
    int32_t n = 0;
    for (int32_t k = 0; k < 18; k++) {
        const BeachWallRow &a = BeachWall[k], &b = BeachWall[k + 1];
        const int32_t m = BeachTiles[k][2];
        // The sky reaches down to -880 while the upper quad starts at -930, an overlap of 50 that
        // hides the joint. It uses the upper quad's image with flag 4, so the top row of that
        // image continues upward.
        const ShortVector sky[4] = {{a.outer_x, -4000, a.outer_z, 0},
                                    {b.outer_x, -4000, b.outer_z, 0},
                                    {a.outer_x, -880, a.outer_z, 0},
                                    {b.outer_x, -880, b.outer_z, 0}};
        const uint32_t sky_c[4] = {0x9C5A39, 0x9C5A39, 0x9C5A39, 0x9C5A39};
        ring_quad(set, BeachTiles[k][1], sky, sky_c, n, 4 + m);
        // Panels 6 to 11 have only the sky quad and so take one part number instead of three.
        if (k >= 6 && k < 12) {
            n += 1;
            continue;
        }
        const ShortVector upper[4] = {{a.outer_x, -930, a.outer_z, 0},
                                      {b.outer_x, -930, b.outer_z, 0},
                                      {a.middle_x, -16, a.middle_z, 0},
                                      {b.middle_x, -16, b.middle_z, 0}};
        const uint32_t upper_c[4] = {0x9C5A39, 0x9C5A39, 0x634A18, 0x634A18};
        ring_quad(set, BeachTiles[k][1], upper, upper_c, n + 1, m);
        const ShortVector lower[4] = {{a.middle_x, -16, a.middle_z, 0},
                                      {b.middle_x, -16, b.middle_z, 0},
                                      {a.inner_x, 740, a.inner_z, 0},
                                      {b.inner_x, 740, b.inner_z, 0}};
        // Panel 12 has a lighter foot on its first edge only, the edge next to the panels without
        // a lower wall.
        const uint32_t lower_c[4] = {0x634A18, 0x634A18, k == 12 ? 0x313118u : 0x212108u, 0x212108};
        ring_quad(set, BeachTiles[k][0], lower, lower_c, n + 2, m);
        n += 3;
    }
    return n;
}

static void draw_zibboball_pipe_end(const MapSceneRecord *scene, const Matrix *view)
{
    const SubObject *p6 = wide_piece(scene, 6), *p8 = wide_piece(scene, 8);
    if (!p6 || !p8)
        return;
    // Works on a copy, so piece 6 itself keeps its matrix and place. The copy also marks the
    // matrix as finished, which lets the flipped one set below survive until the draw.
    wide_copy_piece(&ZibboballPipeEnd, p6);
    ZibboballPipeEnd.x = p8->x;
    ZibboballPipeEnd.y = p8->y;
    ZibboballPipeEnd.z = p8->z;
    // 4096 stands for 1.0 in these matrices, so this flips x and leaves y and z alone.
    Matrix flip = {}, m;
    flip.m[0][0] = -4096;
    flip.m[1][1] = 4096;
    flip.m[2][2] = 4096;
    matrix_mul(&flip, &ZibboballPipeEnd.rs.matrix, &m);
    // Only the rotation should be flipped. The translation is carried over from the copied matrix,
    // as m starts out uninitialised.
    for (int32_t i = 0; i < 3; i++)
        m.t[i] = ZibboballPipeEnd.rs.matrix.t[i];
    ZibboballPipeEnd.rs.matrix = m;
    // Flipping one axis reverses the direction in which every face's corners turn, so the drawing
    // has to be told for as long as this piece is drawn.
    draw_mirrored(1);
    draw_face_list(ZibboballLeftPipeEnd, 5, 1);
    draw_owner(&ZibboballPipeEnd);
    if (ZibboballPipeEnd.draw)
        ZibboballPipeEnd.draw(&ZibboballPipeEnd, view, 0);
    draw_owner(nullptr);
    draw_face_list(nullptr, 0, 0);
    draw_mirrored(0);
}

// Returns the quads handed to ring_quad, 2 sides * 6 columns * 8 rows = 96, or 0 without textures
// or piece 0. row_colours needs nine entries, one for each height.
int32_t draw_ring_ding_wall(const MapSceneRecord *scene, const uint32_t *row_colours, const Matrix *view)
{
    const TextureSet *set = wide_textures(scene);
    if (!set || !wide_piece(scene, 0))
        return 0;
    wide_scene_origin(scene, 0, view);
    draw_behind(1);
    int32_t quads = 0;
    for (int32_t side = 0; side < 2; side++) {
        const int16_t(*pts)[2] = side == 0 ? RingDingWallRight : RingDingWallLeft;
        for (int32_t col = 0; col < 6; col++)
            for (int32_t r = 0; r < 8; r++) {
                // The left side takes its two points in the opposite order, so that both walls
                // turn their corners the right way for their side.
                const int16_t *a = side == 0 ? pts[col] : pts[col + 1], *b = side == 0 ? pts[col + 1] : pts[col];
                const int16_t y0 = RingDingWallRowY[r], y1 = RingDingWallRowY[r + 1];
                const ShortVector q[4] = {
                    {a[0], y0, a[1], 0}, {b[0], y0, b[1], 0}, {a[0], y1, a[1], 0}, {b[0], y1, b[1], 0}};
                const uint32_t c[4] = {row_colours[r], row_colours[r], row_colours[r + 1], row_colours[r + 1]};
                // Gives each quad its own number from 0 to 95: the last is 48 + 8 * 5 + 7.
                ring_quad(set, 7, q, c, side * 48 + 8 * col + r, 0);
                quads++;
            }
    }
    draw_behind(0);
    draw_owner(nullptr);
    return quads;
}

static void draw_bear_cliff(const MapSceneRecord *scene, const Matrix *view)
{
    const TextureSet *set = wide_textures(scene);
    const SubObject *p4 = wide_piece(scene, 4);
    if (!set || !p4)
        return;
    wide_scene_origin(scene, 4, view);
    // wide_scene_origin sets fixed_depth to 0 in its copy, so the piece's own depth offset has to
    // be added here, after that call and before the quad. It matters because flag 8 sorts this
    // quad by depth, where the other backdrops lie behind everything.
    RenderState.depth_bias = (int16_t)(RenderState.depth_bias + p4->fixed_depth);
    ring_quad(set, 23, BearCliff, BearCliffColour, 0, 8);
    draw_owner(nullptr);
}

// At most one case runs for a level. The key is -1 when the scene's model file isn't in the
// archive table, and that falls to the default.
void wide_backdrop_draw(const MapSceneRecord *scene, int32_t key, const Matrix *view)
{
    switch (key) {
    case KeyPolarCrystal:
        draw_field_backdrop(scene, key, PolarCrystalSea.piece, &PolarCrystalSea, PolarRim, 4, nullptr, view);
        break;
    case KeyTiltCrystal:
        draw_field_backdrop(scene, key, TiltCrystalSea.piece, &TiltCrystalSea, TiltCrystalRim, 4, nullptr, view);
        break;
    case KeyPolar:
        draw_field_backdrop(scene, key, PolarSea.piece, &PolarSea, PolarRim, 4, nullptr, view);
        break;
    case KeyTilt:
        draw_field_backdrop(scene, key, TiltSea.piece, &TiltSea, TiltRim, 4, nullptr, view);
        break;
    case KeyBeachBallCrystal:
        draw_field_backdrop(scene, key, BeachBallCrystalSea.piece, &BeachBallCrystalSea, BeachBallCrystalRim, 4,
                            nullptr, view);
        break;
    case KeyPogoPadlockCrystal:
        draw_field_backdrop(scene, key, PogoPadlockCrystalPavement.piece, &PogoPadlockCrystalPavement,
                            PogoPadlockCrystalRim, 4, nullptr, view);
        break;
    case KeyToxicDash:
        // The third argument is the highest piece number the scene must have, and 7 is the length
        // of ToxicRim.
        draw_field_backdrop(scene, key, 16, &ToxicWaste, ToxicRim, 7, ToxicWalls, view);
        break;
    case KeyPogoPainter:
        draw_field_backdrop(scene, key, 64, &PogoGrass, PogoRim, 7, PogoWalls, view);
        break;
    case KeyElPogoLoco:
        draw_field_backdrop(scene, key, 64, &PogoLocoSand, PogoLocoRim, 4, nullptr, view);
        break;
    case KeyDesertFox:
    case KeyDesertFoxCrystal:
        draw_field_backdrop(scene, key, 0, &DesertFoxSand, DesertFoxRim, 26, nullptr, view);
        break;
    case KeyHulkrim:
        draw_bear_cliff(scene, view);
        break;
    case KeyRingDingCrystal:
        draw_ring_ding_wall(scene, RingDingCrystalRowColour, view);
        break;
    case KeyRingDing:
        draw_ring_ding_wall(scene, RingDingWallRowColour, view);
        break;
    case KeyVornaDash:
        // The row is taken by position and its key isn't compared, so a second ring would need its
        // own case.
        draw_ring(scene, &Rings[0], view);
        break;
    case KeyBeachBall:
        draw_beach_backdrop(scene, view);
        break;
    case KeyZibboball:
        draw_zibboball_pipe_end(scene, view);
        break;
    case KeyIzadaro:
        draw_ballism_backdrop(scene, view);
        draw_ballism_radars(scene, view, 0);
        break;
    case KeyIzadaroCrystal:
        draw_ballism_crystal(scene, view);
        draw_ballism_radars(scene, view, 1);
        break;
    default:
        break;
    }
}
