// The crate mode's arenas and props (see testdata.h, "Crate mode arenas").
//
// An arena's map scene block (byte offsets, self-relative words):
//   0..87       the model header (sub-model count at 84, tables at 0x20, 0x24, 0x28), word
//               0x18 leading to the scene header table, 0x3C to the back-link block
//   88          TdArenaParts sub-model records: each a floor square of 512 units (y = 0)
//   then        their data and the model's tables; the tie-breaker's records TdArenaMarkParts
//               carry the scene-mark tag 100 at record + 48 (spin row 0 at + 50)
//   then        the scene header table {i32 0, word to the body}, the 40-byte body (paths
//               none, word 16 to the marker list, placement count 28, word 32 to the rows,
//               background at 36..39), the placements (160 bytes each: flags, x, y, z, the
//               identity matrix at 0x28, tag byte 0x74, frame 0x88), the marker list as
//               td_map_write lays it, the 16-byte back-link block
// A prop model: TdPropFrames sub-model records (frames 0x2001 up; the race's effects entry
// 0x56, to its boost pick-up's last frame), each a box the prop's
// width across and its height up (the pick-ups' first a flat glow), and a point list of one point (mask 0x01, at the
// top) and the prop's boxes.
#include <cstring>

#include "game/modes/ball/ball_premap.inc"
#include "game/modes/finalboss/finalboss_premap.inc"
#include "game/modes/crate/plom_premap.inc"
#include "game/modes/firstboss/firstboss_premap.inc"
#include "game/modes/gem/gem_premap.inc"
#include "game/modes/keg/keg_premap.inc"
#include "game/modes/mallet/mallet_premap.inc"
#include "game/modes/race/race_premap.inc"
#include "game/modes/pogo/pogo_premap.inc"
#include "game/modes/ring/ring_premap.inc"
#include "tools/testdata/testdata.h"
#include "tools/testdata/testdata_local.h"

namespace {

constexpr const TdBankRow *Bank = TdModelBank;
constexpr int32_t BankCount = TdModelBankCount;

// The pogo arenas, TdPogoArena to TdPogoArena + 3 (the race tracks' come after them).
constexpr bool pogo_arena(int32_t arena) { return arena >= TdPogoArena && arena < TdPogoArena + 4; }

constexpr int32_t SubRecords = 88;
constexpr int32_t SubBytes = 52;
constexpr int32_t BodyBytes = 40;
constexpr int32_t PlacementBytes = 160;
constexpr int32_t MarkerRow = 16;
constexpr int32_t MarkerBlock = 20;
constexpr int32_t BackLinkBytes = 16;

// A colour table word: red in the low byte, then green and blue.
constexpr uint32_t rgb(uint32_t r, uint32_t g, uint32_t b) { return r | g << 8 | b << 16; }

// Colour groups: a face of colour word 3 g takes table entries 3 g to 3 g + 2, all one colour.
constexpr int32_t Groups = 10;
constexpr int32_t ColourCount = 3 * Groups + 1;

// Every vertex makes its triangle two-sided: both triangles of a square are kept whichever
// way the strip turns.
constexpr int16_t TwoSided = 2;

// A square tile of 512 units at y = 0, two triangles. The arenas' strips are textured (their
// texture file's four solid textures, ArenaTextures) in colour group 0, mid-grey: the textures'
// colours unchanged.
constexpr TdStrip SquareStrip[1] = {{1, 2}};
constexpr TdStrip TexturedSquare[1] = {{0, 2}};
enum ArenaTexture : uint16_t { LightTexture, DarkTexture, WallTexture, EdgeTexture, ArenaTextures };
constexpr uint32_t Grey = 0x808080;
constexpr ShortVector FloorVerts[4] = {
    {-256, 0, -256, TwoSided}, {256, 0, -256, TwoSided}, {-256, 0, 256, TwoSided}, {256, 0, 256, TwoSided}};
constexpr uint16_t GreyFaces[2] = {0, 0};
constexpr uint16_t LightFaces[2] = {LightTexture, LightTexture}, DarkFaces[2] = {DarkTexture, DarkTexture};
constexpr TdDrawPart FloorPart = {
    2, TexturedSquare, 1, FloorVerts, 4, {-256, 0, -256, 256, 0, 256, 0, 0, 0, 362}, GreyFaces, LightFaces};

// The whole floor of the one-piece arenas: 8 x 8 squares of 512 in two shades, a strip per
// row, and a low wall round it, a strip per side.
constexpr int32_t Cells = 8, Cell = 512, Half = Cells * Cell / 2, WallHeight = 160;
constexpr int32_t RowVerts = 2 * Cells + 2, FloorStrips = Cells + 4;
constexpr int32_t FloorFaces = FloorStrips * 2 * Cells, FloorVertCount = FloorStrips * RowVerts;
struct Floor {
    TdStrip strips[FloorStrips];
    ShortVector verts[FloorVertCount];
    uint16_t colours[FloorFaces];
    uint16_t textures[FloorFaces];
};
constexpr Floor make_floor(int32_t cell = Cell)
{
    const int32_t half = Cells * cell / 2;
    Floor f{};
    int32_t v = 0, c = 0;
    for (int32_t r = 0; r < Cells; r++) {
        f.strips[r] = {0, (uint8_t)(2 * Cells)};
        const int16_t z0 = (int16_t)(cell * r - half), z1 = (int16_t)(z0 + cell);
        for (int32_t k = 0; k <= Cells; k++) {
            const int16_t x = (int16_t)(cell * k - half);
            f.verts[v++] = {x, 0, z0, TwoSided};
            f.verts[v++] = {x, 0, z1, TwoSided};
        }
        for (int32_t k = 0; k < 2 * Cells; k++)
            f.textures[c++] = ((k / 2 + r) & 1) ? DarkTexture : LightTexture;
    }
    // The walls: along each side, alternately at the floor and WallHeight above it.
    for (int32_t side = 0; side < 4; side++) {
        f.strips[Cells + side] = {0, (uint8_t)(2 * Cells)};
        for (int32_t k = 0; k <= Cells; k++) {
            const int16_t along = (int16_t)(cell * k - half);
            const int16_t x = side == 0 ? along : side == 1 ? (int16_t)half : side == 2 ? along : (int16_t)-half;
            const int16_t z = side == 0 ? (int16_t)-half : side == 1 ? along : side == 2 ? (int16_t)half : along;
            f.verts[v++] = {x, 0, z, TwoSided};
            f.verts[v++] = {x, (int16_t)-WallHeight, z, TwoSided};
        }
        for (int32_t k = 0; k < 2 * Cells; k++)
            f.textures[c++] = WallTexture;
    }
    return f;
}
constexpr Floor WholeFloor = make_floor();
constexpr TdDrawPart WholeFloorPart = {FloorFaces, WholeFloor.strips, FloorStrips, WholeFloor.verts, FloorVertCount,
                                       {-Half, -WallHeight, -Half, Half, 0, Half, 0, 0, 0, 2920}, WholeFloor.colours,
                                       WholeFloor.textures};
// The gem arena's floor: squares of 704, reaching just past its rim of 2816.
constexpr int32_t GemCell = 704, GemHalf = Cells * GemCell / 2;
constexpr Floor GemFloor = make_floor(GemCell);
constexpr TdDrawPart GemFloorPart = {FloorFaces, GemFloor.strips, FloorStrips, GemFloor.verts, FloorVertCount,
                                     {-GemHalf, -WallHeight, -GemHalf, GemHalf, 0, GemHalf, 0, 0, 0, 4000},
                                     GemFloor.colours, GemFloor.textures};

// A box standing on y = 0: its four sides as one strip, then its top; sides of one colour
// word and the top of another. A skirt is the sides alone, hanging down from y = 0.
struct Box {
    TdStrip strips[2];
    ShortVector verts[14];
    uint16_t colours[10];
};
constexpr Box make_box(int16_t half, int16_t height, uint16_t sides, uint16_t top)
{
    Box b{};
    const int16_t cx[4] = {(int16_t)-half, half, half, (int16_t)-half}, cz[4] = {(int16_t)-half, (int16_t)-half, half, half};
    b.strips[0] = {1, 8};
    b.strips[1] = {1, 2};
    for (int32_t c = 0; c <= 4; c++) {
        b.verts[2 * c] = {cx[c % 4], 0, cz[c % 4], TwoSided};
        b.verts[2 * c + 1] = {cx[c % 4], (int16_t)-height, cz[c % 4], TwoSided};
    }
    const int32_t cap[4] = {0, 1, 3, 2};
    for (int32_t k = 0; k < 4; k++)
        b.verts[10 + k] = {cx[cap[k]], (int16_t)-height, cz[cap[k]], TwoSided};
    for (int32_t f = 0; f < 10; f++)
        b.colours[f] = f < 8 ? sides : top;
    return b;
}
TdDrawPart box_part(const Box &b, int16_t half, int16_t height, int skirt)
{
    const int16_t lo = height < 0 ? 0 : (int16_t)-height, hi = height < 0 ? (int16_t)-height : 0;
    const int16_t r = (int16_t)(half * 3 / 2 + (height < 0 ? -height : height) / 2);
    return {skirt ? 8 : 10, b.strips, skirt ? 1 : 2, b.verts, skirt ? 10 : 14,
            {(int16_t)-half, lo, (int16_t)-half, half, hi, half, 0, (int16_t)((lo + hi) / 2), 0, r}, b.colours};
}

// The space tiles' edge piece: a dark skirt 192 deep under a tile.
constexpr Box EdgeBox = make_box(256, -192, 0, 0);
constexpr uint16_t EdgeFaces[8] = {EdgeTexture, EdgeTexture, EdgeTexture, EdgeTexture,
                                   EdgeTexture, EdgeTexture, EdgeTexture, EdgeTexture};
constexpr TdStrip EdgeStrips[1] = {{0, 8}};

struct Prop {
    int32_t entry;
    int16_t half_width, height;
    const CollisionBox *boxes;
    int32_t box_count;
    uint32_t colours[Groups]; // the colour groups: frame k has sides 2 (k % pairs), top one more
    int32_t pairs;
};
constexpr CollisionBox CrateBoxes[1] = {{0, 0, 0, 120, -240, 0, 0x50}};
constexpr CollisionBox PickupBoxes[1] = {{0, 0, 0, 96, -160, 0, 0x40}};
constexpr CollisionBox PenguinBoxes[2] = {{0, 0, 0, 160, -320, 0, 0x40}, {0, 0, 0, 256, -320, 0, 0x400}};
// Crates are wooden, the penguin black with a white head, pick-ups in three light colours
// (none a hero's).
// The pick-ups' entry also holds the common effects' glow (frame 1), big puff (2 to 9, white,
// growing) and health power-up (0x18 to 0x25, white with a crimson top); the smoke sprites' entry
// (130) the smoke puff (0x20 to 0x25, grey, growing) and the heroes' shadow (0x2F, flat).
constexpr int32_t SmokeEntry = 130;
constexpr int32_t IcePushBossSet = 145;
constexpr CollisionBox MalletBoxes[1] = {{0, 0, 0, 160, -320, 0, 0x40}};
constexpr CollisionBox GemBoxes[1] = {{0, 0, 0, 90, -180, 0, 0x40}};
constexpr CollisionBox BallBoxes[1] = {{0, 96, 0, 128, -160, 0, 0x40}};
constexpr CollisionBox BoardBoxes[1] = {{0, 0, 0, 100, -300, 0, 0x40}};
constexpr CollisionBox VobbBoxes[1] = {{0, 0, 0, 300, -600, 0, 0x40}};
// The ring's balloons hang on a string: the body reaches from 160 above the balloon to 560
// below it, down to the heroes' heads.
constexpr CollisionBox RingBoxes[1] = {{0, 560, 0, 160, -160, 0, 0x40}};
constexpr CollisionBox MokkoBossBoxes[2] = {{0, 0, 0, 300, -600, 0, 0x40}, {0, 0, 0, 640, -200, 0, 0x400}};
constexpr CollisionBox MokkoMinionBoxes[2] = {{0, 0, 0, 128, -256, 0, 0x50}, {0, 0, 0, 200, -256, 0, 0x400}};
constexpr Prop Props[] = {
    {PlomCrateEntry, 120, 240, CrateBoxes, 1, {rgb(150, 96, 40), rgb(200, 150, 80)}, 1},
    {PlomPickupEntry, 96, 160, PickupBoxes, 1,
     {rgb(160, 230, 60), rgb(215, 255, 150), rgb(60, 140, 200), rgb(140, 200, 240), rgb(200, 170, 255),
      rgb(235, 220, 255), rgb(70, 70, 70), rgb(225, 225, 225), rgb(245, 245, 245), rgb(170, 20, 60)},
     3},
    {PlomPenguinEntry, 160, 320, PenguinBoxes, 2, {rgb(24, 24, 40), rgb(240, 240, 250)}, 1},
    {SmokeEntry, 40, 80, PickupBoxes, 1, {rgb(170, 170, 170), rgb(205, 205, 205), rgb(70, 70, 70)}, 1},
    // The ice-push boss level's model set: the thrown bears white, their missiles red (frame k
    // in pair k % 2).
    {IcePushBossSet, 160, 320, PickupBoxes, 1, {rgb(245, 245, 250), rgb(255, 255, 255), rgb(220, 30, 30), rgb(255, 110, 90)}, 2},
    // The mallet mode's: frame k in pair k % 5: the special stool gold (0x2015), the stool red
    // (0x2002), the speed icon white (0x2013), the crate and the ring brown (0x200F, 0x2014).
    {BonkPropEntry, 160, 320, MalletBoxes, 1,
     {rgb(240, 200, 40), rgb(255, 235, 120), rgb(200, 40, 40), rgb(240, 110, 90), rgb(90, 90, 90), rgb(140, 140, 140),
      rgb(235, 235, 245), rgb(255, 255, 255), rgb(150, 96, 40), rgb(200, 150, 80)},
     5},
    // The gem mode's: the gems mint, pale yellow and maroon (frames 0x2001 to 0x2003, none a
    // hero's colour), their shadow dark, the marks light grey, the smoke brown.
    {DinoPropEntry, 90, 180, GemBoxes, 1,
     {rgb(120, 255, 200), rgb(200, 255, 235), rgb(255, 255, 150), rgb(255, 255, 210), rgb(150, 0, 60), rgb(200, 60, 110),
      rgb(30, 30, 30), rgb(190, 190, 190), rgb(120, 90, 60), rgb(0, 0, 0)},
     3},
    // The ball mode's: the balls, glows and walls (frame k in pair k % 3: orange, pale yellow,
    // blue; the glows, 8203 and 8214, textured under group 6, mid-grey, by the entry's one
    // animated texture), the boards and rings (steel, cyan) and the boss (purple).
    {ArkModelSet, 128, 256, BallBoxes, 1,
     {rgb(240, 120, 20), rgb(255, 180, 60), rgb(250, 240, 150), rgb(255, 255, 210), rgb(60, 110, 230), rgb(120, 170, 255),
      Grey},
     3},
    {ArkBoardSet, 100, 60, BoardBoxes, 1, {rgb(150, 160, 175), rgb(200, 210, 220), rgb(40, 210, 220), rgb(150, 250, 255)}, 2},
    {ArkVobbSet, 300, 600, VobbBoxes, 1, {rgb(120, 40, 160), rgb(190, 110, 230)}, 1},
    // The final boss level's: its model set (balls, missiles, walls, the bosses, the craft and
    // lasers: frame k in pair k % 3: red, silver, green) and its boards and rings (steel, cyan).
    {K7ZModelSet, 128, 256, BallBoxes, 1,
     {rgb(220, 40, 40), rgb(255, 120, 100), rgb(190, 190, 200), rgb(240, 240, 250), rgb(40, 180, 60), rgb(120, 240, 140)},
     3},
    {K7ZBoardSet, 100, 60, BoardBoxes, 1, {rgb(150, 160, 175), rgb(200, 210, 220), rgb(40, 210, 220), rgb(150, 250, 255)}, 2},
    // The boss fight's: the boss magenta, its minions teal.
    {MokkoBossEntry, 300, 600, MokkoBossBoxes, 2, {TdMokkoBossColour[0], TdMokkoBossColour[1]}, 1},
    {MokkoMinionEntry, 128, 256, MokkoMinionBoxes, 2, {TdMokkoMinionColour[0], TdMokkoMinionColour[1]}, 1},
    // The keg mode's: the shapes and colour pairs of td_keg_frame_shape: the barrel brown, the
    // coal black, the flame orange, the gold and the red barrels.
    {ChasePropEntry, 96, 220, MalletBoxes, 1,
     {rgb(120, 72, 32), rgb(170, 110, 50), rgb(30, 26, 24), rgb(90, 40, 20), rgb(250, 130, 20), rgb(255, 220, 80),
      rgb(240, 200, 40), rgb(255, 235, 120), rgb(200, 30, 30), rgb(240, 90, 70)},
     5},
    // The race mode's effects: pick-ups, missiles and shields, frame k in pair k % 3 (gold,
    // crimson, sky blue: none a hero's body colour, so that a picture tells the smoke from the
    // heroes).
    {RaceEffectsEntry, 96, 160, PickupBoxes, 1,
     {rgb(250, 210, 40), rgb(255, 240, 140), rgb(190, 50, 100), rgb(240, 110, 150), rgb(80, 170, 250), rgb(170, 220, 255)},
     3},
    // The pogo mode's: its effects (arrows, power-ups, bankers, rockets: frame k in pair k % 5,
    // white, cyan, magenta, orange, lime; the shadow flat and dark), the mushroom red and white,
    // the bouncing enemy purple.
    {PogoEffectsEntry, 110, 200, PickupBoxes, 1,
     {rgb(235, 235, 245), rgb(255, 255, 255), rgb(40, 220, 230), rgb(150, 250, 255), rgb(230, 40, 200),
      rgb(255, 140, 240), rgb(250, 140, 20), rgb(255, 200, 90), rgb(150, 240, 40), rgb(30, 30, 30)},
     4},
    {PogoMushroomEntry, 140, 260, PickupBoxes, 1, {rgb(220, 30, 30), rgb(250, 250, 250)}, 1},
    {PogoJevEntry, 220, 500, VobbBoxes, 1, {rgb(110, 40, 170), rgb(190, 120, 240), rgb(140, 60, 210)}, 1},
    // The tank mode's: the shots and effects bright orange and yellow, the guns and hulls steel,
    // the boats olive, the totem brown.
    {55, 60, 60, MalletBoxes, 1, {rgb(255, 140, 20), rgb(255, 220, 90), rgb(255, 240, 160), rgb(255, 255, 220)}, 2},
    {56, 90, 120, MalletBoxes, 1, {rgb(110, 120, 130), rgb(170, 180, 190), rgb(60, 70, 60), rgb(120, 130, 110)}, 2},
    {60, 120, 90, MalletBoxes, 1, {rgb(90, 110, 50), rgb(150, 170, 90)}, 1},
    {61, 200, 900, MalletBoxes, 1, {rgb(120, 70, 30), rgb(180, 120, 60)}, 1},
    // The boss tank and its turrets dark olive and rust.
    {57, 320, 640, MalletBoxes, 1, {rgb(70, 80, 40), rgb(120, 130, 70), rgb(140, 70, 40), rgb(190, 110, 70)}, 2},
    // The brothers' show and their own tanks: crimson and indigo.
    {58, 120, 300, MalletBoxes, 1, {rgb(170, 30, 50), rgb(230, 90, 110)}, 1},
    {59, 150, 260, MalletBoxes, 1, {rgb(50, 40, 140), rgb(110, 100, 210)}, 1},
    // The ring mode's (td_ring_prop_pair): the balloons in the heroes' colours (red, blue,
    // green, yellow), the special balloon and the prizes white and violet, the shadows dark.
    {SpinBalloonEntry, 140, 280, RingBoxes, 1,
     {rgb(220, 40, 40), rgb(255, 120, 110), rgb(40, 80, 230), rgb(120, 160, 255), rgb(40, 190, 60), rgb(140, 240, 140),
      rgb(240, 220, 40), rgb(255, 250, 150), rgb(235, 235, 245), rgb(170, 90, 230)},
     5},
};

const Prop *prop_of(int32_t entry)
{
    for (const Prop &p : Props)
        if (p.entry == entry)
            return &p;
    return nullptr;
}

// The colour table of a prop's groups (unused groups black).
void prop_colours(const Prop &p, uint32_t *table)
{
    for (int32_t i = 0; i < ColourCount; i++)
        table[i] = i / 3 < Groups ? p.colours[i / 3] : 0;
}

// The colours of an arena's textures by arena (0 jungle, 1 space, 2 snow, 3 drains, 8 the
// tie-breaker): the light and dark squares, the walls and the tile edges.
const uint32_t *arena_texture_colours(int32_t arena)
{
    static const uint32_t Floors[9][ArenaTextures] = {
        {rgb(72, 152, 48), rgb(40, 112, 32), rgb(104, 72, 40), rgb(56, 40, 24)},
        {rgb(136, 144, 176), rgb(88, 96, 136), rgb(40, 48, 72), rgb(48, 40, 88)},
        {rgb(232, 240, 248), rgb(184, 208, 232), rgb(120, 152, 192), rgb(80, 104, 144)},
        {rgb(120, 104, 88), rgb(88, 80, 64), rgb(56, 72, 56), rgb(40, 48, 40)},
        {rgb(208, 168, 88), rgb(168, 128, 72), rgb(120, 56, 40), rgb(80, 40, 24)},
        {rgb(224, 200, 144), rgb(192, 164, 112), rgb(128, 72, 40), rgb(88, 48, 24)},
        {rgb(196, 156, 92), rgb(160, 120, 72), rgb(80, 120, 60), rgb(240, 200, 40)},
        {rgb(96, 168, 200), rgb(64, 128, 168), rgb(232, 216, 96), rgb(200, 64, 48)},
        {rgb(128, 120, 112), rgb(96, 88, 84), rgb(64, 56, 52), rgb(40, 36, 32)},
    };
    if (arena == TdFinalArena)
        return Floors[1];
    if (arena == TdKegArena)
        return Floors[8];
    if (arena == TdGemArena || arena == TdGemCrystalArena)
        return Floors[6];
    if (arena == TdRingArena)
        return Floors[4];
    if (td_icepush_arena(arena))
        return Floors[2];
    if (td_tank_arena(arena)) { // swamp, desert, jungle, metal, the boss's
        static const int32_t TankFloors[TdTankArenas] = {3, 5, 0, 8, 2};
        return Floors[TankFloors[arena - TdTankArena]];
    }
    if (pogo_arena(arena))
        return Floors[1];
    return Floors[arena >= TdBallArena ? 7 : arena == TdMalletArena ? 5 : arena == 8 ? 4 : arena & 3];
}

// Every arena face is mid-grey over its texture.
void arena_colours(uint32_t *table)
{
    for (int32_t i = 0; i < ColourCount; i++)
        table[i] = Grey;
}

// Textured boxes of the arenas' own props, in one texture.
struct TexturedBox {
    Box box;
    uint16_t textures[10];
    TdStrip strips[2];
};
constexpr TexturedBox textured_box(int16_t half, int16_t height, uint16_t texture)
{
    TexturedBox t{};
    t.box = make_box(half, height, 0, 0);
    for (uint16_t &w : t.textures)
        w = texture;
    t.strips[0] = {0, 8};
    t.strips[1] = {0, 2};
    return t;
}
TdDrawPart textured_part(const TexturedBox &t, int16_t half, int16_t height)
{
    TdDrawPart d = box_part(t.box, half, height, 0);
    d.strips = t.strips;
    d.textures = t.textures;
    return d;
}
// 1 the snow's glints (a small light block), 10 the jungle's tumbler (a log-coloured block),
// 11 to 13 the spring squashed, at rest and stretched.
constexpr TexturedBox Glint = textured_box(24, 48, LightTexture);
constexpr TexturedBox Tumbler = textured_box(120, 200, WallTexture);
// The tank arenas' wall block: nearly a cell across.
constexpr TexturedBox TankWall = textured_box(240, 300, WallTexture);
// Level 20's melting mask (frame 0x200C of its floe): a wide dark block hanging over the ice.
constexpr TexturedBox MeltMask = textured_box(260, 320, WallTexture);
// Their props of the map scene: the rocks (frames 0x2010 to 0x2015) rough blocks of six sizes;
// DESERT FOX's periscope rising (0x2001 to 0x2004) a thin mast growing; SWAMP FOX's water mines
// and torpedoes (0x2001) a dark float; METAL FOX's pillars (0x2012 to 0x2022 but the wall's
// 0x201E) light columns a cell across.
constexpr TexturedBox TankRocks[6] = {textured_box(200, 160, EdgeTexture), textured_box(180, 220, EdgeTexture),
                                      textured_box(220, 140, DarkTexture), textured_box(160, 260, EdgeTexture),
                                      textured_box(210, 200, DarkTexture), textured_box(190, 180, EdgeTexture)};
constexpr TexturedBox TankPeriscope[4] = {textured_box(40, 80, DarkTexture), textured_box(40, 160, DarkTexture),
                                          textured_box(40, 240, DarkTexture), textured_box(40, 320, DarkTexture)};
constexpr TexturedBox TankFloat = textured_box(90, 90, DarkTexture);
constexpr TexturedBox TankPillar = textured_box(230, 420, LightTexture);
constexpr int32_t TankRockPart = 0x10, TankPillarFirst = 0x12, TankPillarLast = 0x22;

void tank_parts(int32_t arena, TdDrawPart *parts)
{
    const int32_t a = arena - TdTankArena; // 0 swamp, 1 desert, 2 jungle, 3 metal, 4 the boss's
    if (a == 3)
        for (int32_t k = TankPillarFirst; k <= TankPillarLast; k++)
            parts[k - 1] = textured_part(TankPillar, 230, 420);
    else
        for (int32_t k = 0; k < 6; k++)
            parts[TankRockPart + k - 1] = textured_part(TankRocks[k], 220, 260);
    if (a == 0)
        parts[0] = textured_part(TankFloat, 90, 90);
    if (a == 1)
        for (int32_t k = 0; k < 4; k++)
            parts[k] = textured_part(TankPeriscope[k], 40, (int16_t)(80 * (k + 1)));
    parts[TdTankWallPart - 1] = textured_part(TankWall, 240, 300);
}
// The gem arena's goal (a tall post), its targets and lights.
constexpr TexturedBox GoalPost = textured_box(200, 700, EdgeTexture);
constexpr TexturedBox Targets[3] = {textured_box(160, 320, LightTexture), textured_box(160, 320, WallTexture),
                                    textured_box(160, 320, EdgeTexture)};
constexpr TexturedBox Lights[3] = {textured_box(80, 160, LightTexture), textured_box(80, 160, WallTexture),
                                   textured_box(80, 160, EdgeTexture)};
constexpr TexturedBox Springs[3] = {textured_box(64, 60, EdgeTexture), textured_box(64, 120, EdgeTexture),
                                    textured_box(64, 180, EdgeTexture)};
// The balls' glows (the ball entry's frames 8203 and 8214): a box the ball's size in the
// entry's one texture (0), animated, under the mid-grey colour group 6.
constexpr uint16_t BallGlowFrame = 8203, BeachGlowFrame = 8214;
constexpr TexturedBox ball_glow()
{
    TexturedBox t = textured_box(128, 256, 0);
    for (uint16_t &c : t.box.colours)
        c = 3 * 6;
    return t;
}
constexpr TexturedBox BallGlow = ball_glow();
// The ball arenas' pieces: the other frames small light blocks; posts, caps, launchers, doors,
// back doors, corner and floor plates and clouds by their kinds.
struct BallPieceShape {
    int32_t kind_low, kind_high;
    int16_t half, height;
    uint16_t texture;
};
constexpr BallPieceShape BallPieceShapes[] = {
    {1, 9, 400, 16, LightTexture},      {10, 13, 200, 60, EdgeTexture},  {20, 23, 160, 300, WallTexture},
    {30, 33, 120, 40, EdgeTexture},     {50, 53, 256, 60, EdgeTexture},  {60, 63, 256, 30, WallTexture},
    {80, 83, 400, 16, DarkTexture},     {90, 93, 512, 200, WallTexture}, {100, 109, 300, 80, LightTexture},
};
constexpr int32_t BallShapeCount = (int32_t)(sizeof BallPieceShapes / sizeof BallPieceShapes[0]);
struct BallShapeSet {
    TexturedBox shapes[BallShapeCount];
    TexturedBox frame;
};
constexpr BallShapeSet make_ball_boxes()
{
    BallShapeSet b{};
    for (int32_t i = 0; i < BallShapeCount; i++)
        b.shapes[i] = textured_box(BallPieceShapes[i].half, BallPieceShapes[i].height, BallPieceShapes[i].texture);
    b.frame = textured_box(96, 96, LightTexture);
    return b;
}
constexpr BallShapeSet BallShapes = make_ball_boxes();

void ball_parts(TdDrawPart *parts)
{
    for (int32_t k = 1; k <= 38; k++)
        if (k != TdArenaFloor)
            parts[k - 1] = textured_part(BallShapes.frame, 96, 96);
    for (int32_t k = TdBallPieceFirst; k <= TdArenaParts; k++) {
        const int32_t kind = td_ball_piece_kind(k);
        for (int32_t i = 0; kind && i < BallShapeCount; i++)
            if (kind >= BallPieceShapes[i].kind_low && kind <= BallPieceShapes[i].kind_high)
                parts[k - 1] = textured_part(BallShapes.shapes[i], BallPieceShapes[i].half, BallPieceShapes[i].height);
    }
}

// The ring arena's pieces by kind: the turning floor's two rings, the hub's wheels, the arch
// and the signs.
struct RingPieceShape {
    int32_t kind;
    int16_t half, height;
    uint16_t texture;
};
constexpr RingPieceShape RingPieceShapes[TdRingPieceCount] = {
    {10, 1800, 8, DarkTexture},   {11, 1000, 12, LightTexture}, {20, 300, 200, WallTexture},
    {21, 200, 300, EdgeTexture},  {22, 600, 800, WallTexture},  {23, 200, 500, EdgeTexture},
    {24, 200, 500, LightTexture},
};
struct RingShapeSet {
    TexturedBox shapes[TdRingPieceCount];
};
constexpr RingShapeSet make_ring_boxes()
{
    RingShapeSet b{};
    for (int32_t i = 0; i < TdRingPieceCount; i++)
        b.shapes[i] = textured_box(RingPieceShapes[i].half, RingPieceShapes[i].height, RingPieceShapes[i].texture);
    return b;
}
constexpr RingShapeSet RingShapes = make_ring_boxes();

void ring_parts(TdDrawPart *parts)
{
    for (int32_t k = TdRingPieceFirst; k < TdRingPieceFirst + TdRingPieceCount; k++)
        for (int32_t i = 0; i < TdRingPieceCount; i++)
            if (td_ring_piece_kind(k) == RingPieceShapes[i].kind)
                parts[k - 1] = textured_part(RingShapes.shapes[i], RingPieceShapes[i].half, RingPieceShapes[i].height);
}

// The final boss arena's pieces by record: pillars, slots, the gate and the course's shapes.
struct FinalPieceShape {
    int32_t record;
    int16_t half, height;
    uint16_t texture;
};
constexpr FinalPieceShape FinalPieceShapes[] = {
    {40, 450, 700, WallTexture},  {41, 450, 700, WallTexture},  {42, 450, 700, WallTexture},
    {43, 450, 700, WallTexture},  {44, 200, 120, EdgeTexture},  {45, 200, 120, EdgeTexture},
    {46, 200, 120, EdgeTexture},  {47, 200, 120, EdgeTexture},  {48, 500, 300, LightTexture},
    {49, 100, 100, DarkTexture},  {60, 300, 300, DarkTexture},  {61, 200, 200, WallTexture},
    {62, 250, 250, WallTexture},  {63, 150, 150, WallTexture},  {64, 400, 200, DarkTexture},
    {65, 300, 300, EdgeTexture},  {66, 400, 100, LightTexture}, {67, 600, 600, LightTexture},
    {68, 300, 300, EdgeTexture},  {69, 1500, 1500, DarkTexture},
};
constexpr int32_t FinalShapeCount = (int32_t)(sizeof FinalPieceShapes / sizeof FinalPieceShapes[0]);
struct FinalShapeSet {
    TexturedBox shapes[FinalShapeCount];
};
constexpr FinalShapeSet make_final_boxes()
{
    FinalShapeSet b{};
    for (int32_t i = 0; i < FinalShapeCount; i++)
        b.shapes[i] = textured_box(FinalPieceShapes[i].half, FinalPieceShapes[i].height, FinalPieceShapes[i].texture);
    return b;
}
constexpr FinalShapeSet FinalShapes = make_final_boxes();

void final_parts(TdDrawPart *parts)
{
    for (int32_t i = 0; i < FinalShapeCount; i++)
        parts[FinalPieceShapes[i].record - 1] =
            textured_part(FinalShapes.shapes[i], FinalPieceShapes[i].half, FinalPieceShapes[i].height);
}

// The race tracks' island, DOT DASH's bumper block and the finish line's strips.
constexpr TexturedBox RaceIsland = textured_box(TdRaceIsland, 160, WallTexture);
constexpr TexturedBox RaceBumper = textured_box(TdRaceBumperHalf, 240, EdgeTexture);
constexpr TexturedBox RaceLine = textured_box(180, 6, LightTexture);
constexpr TexturedBox RaceBarrel = textured_box(TdRaceBarrelHalf, TdRaceBarrelHeight, EdgeTexture);
constexpr TexturedBox RacePost = textured_box(90, 260, EdgeTexture);
constexpr TexturedBox RaceGlob = textured_box(320, 420, DarkTexture);
constexpr TexturedBox RaceGlobSwell = textured_box(380, 480, DarkTexture);
constexpr TexturedBox RaceTrackGlob = textured_box(130, 130, DarkTexture);
constexpr TexturedBox RaceTrackGlobSquash = textured_box(150, 100, DarkTexture);

constexpr TexturedBox RaceRock = textured_box(120, 240, EdgeTexture);
constexpr TexturedBox RaceDac = textured_box(200, 120, DarkTexture);
constexpr TexturedBox RaceDacBeat = textured_box(240, 80, DarkTexture);

// The island, the bumper, the line's strips, the near barrier's posts, VORNA'S DASH's rocks
// (0x2019) and its flier (0x201A).
void race_parts(TdDrawPart *parts)
{
    parts[0x19 - 1] = textured_part(RaceRock, 120, 240);
    parts[0x1A - 1] = textured_part(RaceDac, 200, 120);
    parts[0x1B - 1] = textured_part(RaceDacBeat, 240, 80); // the Dac's wings down
    parts[TdRaceIslandPart - 1] = textured_part(RaceIsland, TdRaceIsland, 160);
    parts[TdRaceBumperPart - 1] = textured_part(RaceBumper, TdRaceBumperHalf, 240);
    parts[TdRaceLinePart - 1] = textured_part(RaceLine, 180, 6);
    parts[TdRaceBarrelPart - 1] = textured_part(RaceBarrel, TdRaceBarrelHalf, TdRaceBarrelHeight);
    parts[TdRacePostPart - 1] = textured_part(RacePost, 90, 260);
    // TOXIC DASH's central glob (0x202C, swollen 0x202D) and its track globs (0x202E, 0x202F).
    parts[0x2C - 1] = textured_part(RaceGlob, 320, 420);
    parts[0x2D - 1] = textured_part(RaceGlobSwell, 380, 480);
    parts[0x2E - 1] = textured_part(RaceTrackGlob, 130, 130);
    parts[0x2F - 1] = textured_part(RaceTrackGlobSquash, 150, 100);
}

// The boss fight's arena: the tiles in two shades, their dropping frames (1 to 10, but the
// edge piece 5) dark, the columns tall wall-coloured blocks and the cover a low plate.
constexpr TexturedBox MokkoColumn = textured_box(192, 1024, WallTexture);
constexpr TexturedBox MokkoCover = textured_box(384, 40, EdgeTexture);

void mokko_parts(TdDrawPart *parts)
{
    for (int32_t k = 1; k <= 87; k++) {
        parts[k - 1] = FloorPart;
        if (k <= 10 && k != 5)
            parts[k - 1].textures = DarkFaces;
    }
    for (int32_t c = 0; c < 7; c++)
        for (int32_t r = 1; r <= 7; r++)
            if ((c + r) & 1)
                parts[10 * (c + 1) + 7 - r - 1].textures = DarkFaces;
    for (int32_t k = 0; k < 20; k++)
        parts[TdMokkoColumnFirst + k - 1] = textured_part(MokkoColumn, 192, 1024);
    parts[TdMokkoCover - 1] = textured_part(MokkoCover, 384, 40);
}

// An arena's sub-models: TdArenaFloor the whole floor, 5 the tiles' edge piece, on the space
// arena the tiles (frame 10 (i + 1) + 7 - j) in two shades, elsewhere the props above; single
// squares for the rest.
// The sub-model count of an arena's model (the boss fight's reaches its columns and cover).
int32_t arena_part_count(int32_t arena)
{
    return arena == TdMokkoArena ? TdMokkoParts : pogo_arena(arena) ? TdPogoParts : TdArenaParts;
}
constexpr int32_t MaxArenaParts = TdMokkoParts > TdPogoParts ? TdMokkoParts : TdPogoParts;

void mokko_parts(TdDrawPart *parts);

void arena_parts(int32_t arena, TdDrawPart *parts)
{
    for (int32_t k = 1; k <= arena_part_count(arena); k++) {
        TdDrawPart &d = parts[k - 1];
        d = FloorPart;
        const int32_t i = k / 10 - 1, j = 7 - k % 10;
        if (arena == 1 && k >= 10 && j >= 0 && ((i + j) & 1))
            d.textures = DarkFaces;
        // The pogo floors' tiles (td_pogo_tile_record) in the same two shades.
        const int32_t t = k - TdPogoTileRecord;
        if (pogo_arena(arena) && t >= 0 && t < 64 && ((t / 8 + t % 8) & 1))
            d.textures = DarkFaces;
    }
    parts[TdArenaFloor - 1] = WholeFloorPart;
    parts[4] = box_part(EdgeBox, 256, -192, 1);
    parts[4].strips = EdgeStrips;
    parts[4].textures = EdgeFaces;
    parts[0] = textured_part(Glint, 24, 48);
    if (arena == TdGemArena || arena == TdGemCrystalArena) {
        parts[TdGemFloorPart - 1] = GemFloorPart;
        parts[td_gem_entity_part(DinoGoalFrame & 0xFFF) - 1] = textured_part(GoalPost, 200, 700);
        for (int32_t k = 0; k < 3; k++) {
            parts[td_gem_entity_part(DinoTargetFrames[k] & 0xFFF) - 1] = textured_part(Targets[k], 160, 320);
            parts[td_gem_entity_part(DinoLightFrames[k] & 0xFFF) - 1] = textured_part(Lights[k], 80, 160);
        }
    }
    if (arena != 1 && !pogo_arena(arena)) {
        parts[9] = textured_part(Tumbler, 120, 200);
        for (int32_t k = 0; k < 3; k++)
            parts[10 + k] = textured_part(Springs[k], 64, (int16_t)(60 * (k + 1)));
    }
    if (arena == TdIcePushMeltArena)
        parts[11] = textured_part(MeltMask, 260, 320);
    if (arena == TdFinalArena)
        final_parts(parts);
    else if (arena == TdRingArena)
        ring_parts(parts);
    else if (td_tank_arena(arena))
        tank_parts(arena, parts);
    else if (td_race_arena_level(arena))
        race_parts(parts);
    else if (arena == TdMokkoArena)
        mokko_parts(parts);
    else if (arena >= TdBallArena && arena < TdBallArena + 4)
        ball_parts(parts);
    td_pogo_ring_parts(arena, parts);
    td_wide_parts(arena, parts);
}

int32_t arena_model_part_bytes(int32_t arena)
{
    TdDrawPart parts[MaxArenaParts];
    arena_parts(arena, parts);
    return td_draw_parts_bytes(parts, arena_part_count(arena)) + 4 * (ColourCount - 16);
}

// The mallet mode's variants follow the crate mode's in the writer's numbering, the ball
// mode's the mallet mode's, the gem mode's the ball mode's, the keg mode's the gem mode's.
constexpr int32_t MalletVariants = 16;
constexpr int32_t BallVariants = MalletVariants + 2;
constexpr int32_t GemVariants = BallVariants + 8;
constexpr int32_t KegVariants = GemVariants + 2;
constexpr int32_t RingVariants = GemVariants + 16;
constexpr int32_t MokkoVariants = RingVariants + 2;
constexpr int32_t PogoVariants = MokkoVariants + 1;
constexpr int32_t TankVariants = PogoVariants + 8;
constexpr int32_t IcePushVariants = 136; // its ten variants, past every other mode's
constexpr int32_t FinalVariants = TankVariants + 9;
constexpr int32_t RaceVariants = FinalVariants + 1;

// The arena of a variant: 0 jungle, 1 space, 2 snow, 3 drains (their crystal-challenge
// versions the same), 8 the tie-breaker; the ball levels' TdBallArena + (level - 14).
int32_t arena_of_variant(int32_t v)
{
    if (v >= IcePushVariants)
        return td_icepush_arena_of(v - IcePushVariants);
    if (v >= RaceVariants)
        return td_race_arena_of(v - RaceVariants);
    if (v >= FinalVariants)
        return TdFinalArena;
    if (v >= TankVariants)
        return td_tank_arena_of_variant(v - TankVariants);
    if (v >= PogoVariants)
        return TdPogoArena + ((v - PogoVariants) & 3);
    if (v >= MokkoVariants)
        return TdMokkoArena;
    if (v >= RingVariants)
        return TdRingArena;
    if (v >= KegVariants)
        return TdKegArena;
    if (v >= GemVariants)
        return v > GemVariants ? TdGemCrystalArena : TdGemArena;
    if (v >= BallVariants)
        return TdBallArena + ((v - BallVariants) & 3);
    return v >= MalletVariants ? TdMalletArena : v == 8 ? 8 : v & 3;
}

// The map's effect scripts of the ball arenas (the pick-ups' sparkle is effect 1).
constexpr int32_t BallMapScripts = 2;

int32_t variant_of_entry(int32_t entry)
{
    if (td_final_variant(entry) >= 0)
        return FinalVariants + td_final_variant(entry);
    if (td_ball_variant(entry) >= 0)
        return BallVariants + td_ball_variant(entry);
    if (td_mallet_variant(entry) >= 0)
        return MalletVariants + td_mallet_variant(entry);
    if (td_gem_variant(entry) >= 0)
        return GemVariants + td_gem_variant(entry);
    if (td_keg_variant(entry) >= 0)
        return KegVariants + td_keg_variant(entry);
    if (td_ring_variant(entry) >= 0)
        return RingVariants + td_ring_variant(entry);
    if (td_tank_variant(entry) >= 0)
        return TankVariants + td_tank_variant(entry);
    if (td_race_variant(entry) >= 0)
        return RaceVariants + td_race_variant(entry);
    if (td_pogo_variant(entry) >= 0)
        return PogoVariants + td_pogo_variant(entry);
    if (td_mokko_variant(entry) >= 0)
        return MokkoVariants + td_mokko_variant(entry);
    if (td_icepush_variant(entry) >= 0)
        return IcePushVariants + td_icepush_variant(entry);
    for (int32_t v = 0; v < PlomVariantCount; v++)
        if (PlomMapEntries[v] == entry)
            return v;
    return -1;
}

// A prop's frames: boxes the prop's width across and its height up, frame k in colour pair
// k % pairs (groups 2 pair and 2 pair + 1), but for the effects' frames above.
// The race mode's effects entry reaches past the other props: its boost pick-up turns through
// frames 0x2049 to 0x2056.
constexpr int32_t RaceBoostFrame = 0x49, RaceBoostFrames = 14;
static_assert(RaceBoostFrame + RaceBoostFrames - 1 == TdRaceEffectsFrames, "the boost's last frame ends the race's effects");

struct PropShapes {
    Box boxes[TdPropFramesMost];
    TdDrawPart parts[TdPropFramesMost];
};
// The glow under a power-up and the heroes' shadows: a flat square just above the floor in
// colour group 6 (the pick-ups') or 2 (the smoke's), drawn see-through by their objects.
constexpr int16_t GlowHalf = 150;
constexpr ShortVector GlowVerts[4] = {{-GlowHalf, -4, -GlowHalf, TwoSided},
                                      {GlowHalf, -4, -GlowHalf, TwoSided},
                                      {-GlowHalf, -4, GlowHalf, TwoSided},
                                      {GlowHalf, -4, GlowHalf, TwoSided}};
constexpr uint16_t GlowFaces[2] = {18, 18}, ShadowFaces[2] = {6, 6};
constexpr TdDrawPart GlowPart = {2, SquareStrip, 1, GlowVerts, 4,
                                 {-GlowHalf, -4, -GlowHalf, GlowHalf, -4, GlowHalf, 0, -4, 0, 212}, GlowFaces};
// The gem mode's scratch marks: flat, light grey (its group 7).
constexpr uint16_t MarkFaces[2] = {21, 21};

// Frame k's box: its half width, height and colour groups of the sides and top.
struct FrameShape {
    int16_t half, height;
    uint16_t sides, top;
};
FrameShape frame_shape(const Prop &p, int32_t k)
{
    const int32_t frame = k + 1;
    if (td_keg_prop_entry(p.entry)) {
        const TdKegShape s = td_keg_frame_shape(frame);
        return {s.half, s.height, (uint16_t)(2 * s.pair), (uint16_t)(2 * s.pair + 1)};
    }
    if (p.entry == PlomPickupEntry && frame >= 2 && frame <= 9)
        return {(int16_t)(40 + 20 * frame), (int16_t)(40 + 20 * frame), 7, 7};
    if (p.entry == PlomPickupEntry && frame >= 0x18 && frame <= 0x25)
        return {p.half_width, p.height, 8, 9};
    // The mallet mode's puffs: clouds in grey, white, brown and gold.
    if (p.entry == BonkPropEntry && frame >= 0x29 && frame <= 0x2C) {
        static constexpr uint16_t PuffPairs[4] = {2, 3, 4, 0};
        const uint16_t pair = PuffPairs[frame - 0x29];
        return {150, 200, (uint16_t)(2 * pair), (uint16_t)(2 * pair + 1)};
    }
    if (p.entry == SpinBalloonEntry) {
        const uint16_t pair = (uint16_t)td_ring_prop_pair(frame);
        return {p.half_width, p.height, (uint16_t)(2 * pair), (uint16_t)(2 * pair + 1)};
    }
    if (p.entry == DinoPropEntry && frame == (DinoSmokeFrame & 0xFFF))
        return {120, 160, 7, 7};
    // The boost pick-up: a gold block that swells and shrinks again over its 14 frames.
    if (p.entry == RaceEffectsEntry && frame >= RaceBoostFrame) {
        const int32_t i = frame - RaceBoostFrame, swell = i < RaceBoostFrames / 2 ? i : RaceBoostFrames - 1 - i;
        return {(int16_t)(70 + 10 * swell), (int16_t)(140 + 20 * swell), 0, 1};
    }
    if (p.entry == SmokeEntry && frame >= 0x20 && frame <= 0x25)
        return {(int16_t)(30 + 15 * (frame - 0x20)), (int16_t)(60 + 30 * (frame - 0x20)), 0, 1};
    const uint16_t pair = (uint16_t)(k % p.pairs);
    return {p.half_width, p.height, (uint16_t)(2 * pair), (uint16_t)(2 * pair + 1)};
}

// The pogo mode's effects reach frame 0x2042 (the stealing rocket, the padlock and the freeze
// icon lie past the other props' 48), the race's 0x2056 (its boost pick-up).
int32_t prop_frames(const Prop &p)
{
    return p.entry == PogoEffectsEntry ? TdPogoEffectsFrames : p.entry == RaceEffectsEntry ? TdRaceEffectsFrames : TdPropFrames;
}

void prop_parts(const Prop &p, PropShapes *out)
{
    for (int32_t k = 0; k < prop_frames(p); k++) {
        if (k == 0 && p.entry == PlomPickupEntry) {
            out->parts[k] = GlowPart;
            continue;
        }
        if (p.entry == DinoPropEntry && (k + 1 == (DinoShadowFrame & 0xFFF) || k + 1 == (DinoMarkFrame & 0xFFF))) {
            out->parts[k] = GlowPart;
            if (k + 1 == (DinoMarkFrame & 0xFFF))
                out->parts[k].colours = MarkFaces;
            continue;
        }
        if (k + 1 == 0x29 && p.entry == PogoEffectsEntry) {
            out->parts[k] = GlowPart;
            out->parts[k].colours = ShadowFaces;
            continue;
        }
        if (p.entry == SpinBalloonEntry && td_ring_prop_pair(k + 1) < 0) {
            static constexpr uint16_t RingShadowFaces[2] = {27, 27};
            out->parts[k] = GlowPart;
            out->parts[k].colours = RingShadowFaces;
            continue;
        }
        if (k + 1 == 0x2F && p.entry == SmokeEntry) {
            out->parts[k] = GlowPart;
            out->parts[k].colours = ShadowFaces;
            continue;
        }
        const FrameShape f = frame_shape(p, k);
        if (p.entry == ArkModelSet && (k + 1 == (BallGlowFrame & 0xFFF) || k + 1 == (BeachGlowFrame & 0xFFF))) {
            out->parts[k] = textured_part(BallGlow, f.half, f.height);
            continue;
        }
        out->boxes[k] = make_box(f.half, f.height, (uint16_t)(3 * f.sides), (uint16_t)(3 * f.top));
        out->parts[k] = box_part(out->boxes[k], f.half, f.height, 0);
    }
}

// The mallet mode's puffs play effects 0 to 3 of its prop entry (a stool's burst, a smashed
// stool or a loser's exit, a smashed crate, a special stool's rise): the entry holds as many
// timed scripts after its parts, each one model track that shows its own cloud (frames 0x2029
// to 0x202C: grey, white, brown, gold) that swells from a quarter of its size to all of it in
// 6 frames and shrinks away again by its 12th.
constexpr int32_t MalletPuffs = 4, MalletPuffFrame = 0x29, MalletPuffEnd = 12;

constexpr TdKey puff_key(int32_t puff, int32_t start, int32_t length, int32_t scale, int32_t opacity)
{
    return {start, length, (uint16_t)(0x2000 | (MalletPuffFrame + puff)), {0, -120, 0}, {0, 0, 0}, {0, 0, 0, 4096},
            0, 0, {scale, scale, scale}, opacity};
}
constexpr TdKey puff_keys(int32_t puff, int32_t k)
{
    return k == 0 ? puff_key(puff, 0, 6, 1024, 4096)
           : k == 1 ? puff_key(puff, 6, 5, 4096, 4096)
                    : puff_key(puff, MalletPuffEnd - 1, 0, 1024, 4096);
}
constexpr TdKey MalletPuffKeys[MalletPuffs][3] = {
    {puff_keys(0, 0), puff_keys(0, 1), puff_keys(0, 2)},
    {puff_keys(1, 0), puff_keys(1, 1), puff_keys(1, 2)},
    {puff_keys(2, 0), puff_keys(2, 1), puff_keys(2, 2)},
    {puff_keys(3, 0), puff_keys(3, 1), puff_keys(3, 2)},
};

// The ring's bursts, effects 0 to 4 of its balloons' entry: each shows balloon frame 0x2001 +
// its number swelling to half again its size and gone by its 12th frame.
constexpr int32_t RingBursts = 5;
constexpr TdKey ring_burst_key(int32_t burst, int32_t k)
{
    const uint16_t frame = (uint16_t)(0x2001 + burst);
    return k == 0   ? TdKey{0, 6, frame, {0, 0, 0}, {0, 0, 0}, {0, 0, 0, 4096}, 0, 0, {4096, 4096, 4096}, 4096}
           : k == 1 ? TdKey{6, 5, frame, {0, 0, 0}, {0, 0, 0}, {0, 0, 0, 4096}, 0, 0, {6144, 6144, 6144}, 4096}
                    : TdKey{MalletPuffEnd - 1, 0, frame, {0, 0, 0}, {0, 0, 0}, {0, 0, 0, 4096}, 0, 0, {1024, 1024, 1024}, 4096};
}
constexpr TdKey RingBurstKeys[RingBursts][3] = {
    {ring_burst_key(0, 0), ring_burst_key(0, 1), ring_burst_key(0, 2)},
    {ring_burst_key(1, 0), ring_burst_key(1, 1), ring_burst_key(1, 2)},
    {ring_burst_key(2, 0), ring_burst_key(2, 1), ring_burst_key(2, 2)},
    {ring_burst_key(3, 0), ring_burst_key(3, 1), ring_burst_key(3, 2)},
    {ring_burst_key(4, 0), ring_burst_key(4, 1), ring_burst_key(4, 2)},
};
constexpr TdKey TntBurstKeys[3] = {
    {0, 6, 0x2009, {0, -120, 0}, {0, 0, 0}, {0, 0, 0, 4096}, 0, 0, {4096, 4096, 4096}, 4096},
    {6, 5, 0x2009, {0, -120, 0}, {0, 0, 0}, {0, 0, 0, 4096}, 0, 0, {6144, 6144, 6144}, 4096},
    {MalletPuffEnd - 1, 0, 0x2009, {0, -120, 0}, {0, 0, 0}, {0, 0, 0, 4096}, 0, 0, {1024, 1024, 1024}, 4096},
};
// The ice-push mode's effects (effects 0 to 5 of the smoke sprites' entry and of the boss level's
// model set): effect s shows puff frame 0x2020 + s, which swells from half its size to all of it
// by the middle of its td_scene_script_end (s) frames and shrinks to a quarter by its last. A
// model track makes an effect played once end (a fade track alone never would: the effects the
// mode makes at run time, its missiles' smoke every second frame, would pile up until they fill
// the level's object heap).
constexpr int32_t IcePushPuffFrame = 0x20;
constexpr TdKey ice_puff_key(int32_t s, int32_t k)
{
    const int32_t end = 30 + 15 * s, half = end / 2; // td_scene_script_end (s)
    const uint16_t frame = (uint16_t)(0x2000 | (IcePushPuffFrame + s));
    return k == 0   ? TdKey{0, half, frame, {0, 0, 0}, {0, 0, 0}, {0, 0, 0, 4096}, 0, 0, {2048, 2048, 2048}, 4096}
           : k == 1 ? TdKey{half, end - 1 - half, frame, {0, 0, 0}, {0, 0, 0}, {0, 0, 0, 4096}, 0, 0, {4096, 4096, 4096}, 4096}
                    : TdKey{end - 1, 0, frame, {0, 0, 0}, {0, 0, 0}, {0, 0, 0, 4096}, 0, 0, {1024, 1024, 1024}, 4096};
}
constexpr TdKey IcePushPuffKeys[TdIcePushFxScripts][3] = {
    {ice_puff_key(0, 0), ice_puff_key(0, 1), ice_puff_key(0, 2)},
    {ice_puff_key(1, 0), ice_puff_key(1, 1), ice_puff_key(1, 2)},
    {ice_puff_key(2, 0), ice_puff_key(2, 1), ice_puff_key(2, 2)},
    {ice_puff_key(3, 0), ice_puff_key(3, 1), ice_puff_key(3, 2)},
    {ice_puff_key(4, 0), ice_puff_key(4, 1), ice_puff_key(4, 2)},
    {ice_puff_key(5, 0), ice_puff_key(5, 1), ice_puff_key(5, 2)},
};
static_assert(TdIcePushFxScripts == 6, "a puff frame and keys for each of the ice-push effects");
// The floe's own effects (the map scene's scripts: the transmuter's shot, flash and hazard, the
// drops of level 18's crystal challenge, the mask's glow and beam): effect s shows the ice
// lump's sub-model swelling and shrinking as the puffs do, so one played a few times ends.
constexpr TdKey floe_fx_key(int32_t s, int32_t k)
{
    TdKey key = ice_puff_key(s, k);
    key.frame = (uint16_t)(0x2000 | TdIcePushLumpPart);
    return key;
}
constexpr TdKey FloeFxKeys[TdIcePushScripts][3] = {
    {floe_fx_key(0, 0), floe_fx_key(0, 1), floe_fx_key(0, 2)}, {floe_fx_key(1, 0), floe_fx_key(1, 1), floe_fx_key(1, 2)},
    {floe_fx_key(2, 0), floe_fx_key(2, 1), floe_fx_key(2, 2)}, {floe_fx_key(3, 0), floe_fx_key(3, 1), floe_fx_key(3, 2)},
    {floe_fx_key(4, 0), floe_fx_key(4, 1), floe_fx_key(4, 2)}, {floe_fx_key(5, 0), floe_fx_key(5, 1), floe_fx_key(5, 2)},
    {floe_fx_key(6, 0), floe_fx_key(6, 1), floe_fx_key(6, 2)}, {floe_fx_key(7, 0), floe_fx_key(7, 1), floe_fx_key(7, 2)},
};
static_assert(TdIcePushScripts == 8, "keys for each of the floe's effects");

int32_t puff_scripts(const TdKey (*keys)[3], int32_t count, TdTrack *tracks, TdScript *scripts)
{
    for (int32_t s = 0; s < count; s++) {
        const int32_t end = td_scene_script_end(s);
        tracks[s] = {};
        tracks[s].type = 0;
        tracks[s].last = end - 1;
        tracks[s].end = end;
        tracks[s].keys = keys[s];
        tracks[s].key_count = 3;
        scripts[s] = {0, end, 0, &tracks[s], 1};
    }
    return count;
}

int32_t ice_push_scripts(TdTrack *tracks, TdScript *scripts)
{
    return puff_scripts(IcePushPuffKeys, TdIcePushFxScripts, tracks, scripts);
}

int32_t floe_scripts(TdTrack *tracks, TdScript *scripts)
{
    return puff_scripts(FloeFxKeys, TdIcePushScripts, tracks, scripts);
}

// The most effect scripts a prop holds (the tank effects', the ring's bursts or the floe's).
constexpr int32_t MostPropScripts0 = TdTankEffects > RingBursts ? TdTankEffects : RingBursts;
constexpr int32_t MostPropScripts = MostPropScripts0 > TdIcePushFxScripts ? MostPropScripts0 : TdIcePushFxScripts;
static_assert(TdFinalFxScripts <= MostPropScripts, "the final boss level's effects fit");
static_assert(MostPropScripts >= TdPogoPuffs, "room for the pogo mode's puffs");

// The ball mode's model sets play effect 0 (the smoke of a hero out, of the boss rising).
int32_t fade_scripts(int32_t count, TdTrack *tracks, TdScript *scripts)
{
    for (int32_t s = 0; s < count; s++) {
        const int32_t end = td_scene_script_end(s);
        tracks[s] = {};
        tracks[s].type = 4;
        tracks[s].last = end - 1;
        tracks[s].end = end;
        scripts[s] = {0, end, 0, &tracks[s], 1};
    }
    return count;
}

int32_t prop_scripts(const Prop &p, TdTrack *tracks, TdScript *scripts)
{
    if (td_tank_scripts(p.entry))
        return td_tank_effect_scripts(tracks, scripts);
    static_assert(ChasePuffs == MalletPuffs, "the keg mode's puffs are as many as the mallet mode's");
    if (p.entry == ArkModelSet || p.entry == ArkVobbSet || p.entry == ArkBoardSet || p.entry == K7ZBoardSet)
        return fade_scripts(1, tracks, scripts);
    if (p.entry == K7ZModelSet) // the flight's effects by kind: bursts, glow, laser burst, wreck
        return fade_scripts(TdFinalFxScripts, tracks, scripts);
    if (p.entry == RaceEffectsEntry) // the missiles' trail (0) and burst (1)
        return fade_scripts(2, tracks, scripts);
    if (p.entry == PogoEffectsEntry)
        return td_pogo_puff_scripts(tracks, scripts);
    // A broken crate's burst (2) fades out; 0 is spare; 1 is the race's TNT crate bursting: the
    // crate (0x2009) swelling to half again its size and gone by its 12th frame.
    if (p.entry == PlomCrateEntry) {
        fade_scripts(3, tracks, scripts);
        tracks[1] = {};
        tracks[1].type = 0;
        tracks[1].last = MalletPuffEnd - 1;
        tracks[1].end = MalletPuffEnd;
        tracks[1].keys = TntBurstKeys;
        tracks[1].key_count = 3;
        scripts[1] = {0, MalletPuffEnd, 0, &tracks[1], 1};
        return 3;
    }
    if (p.entry == SpinBalloonEntry) {
        for (int32_t s = 0; s < RingBursts; s++) {
            tracks[s] = {};
            tracks[s].type = 0;
            tracks[s].last = MalletPuffEnd - 1;
            tracks[s].end = MalletPuffEnd;
            tracks[s].keys = RingBurstKeys[s];
            tracks[s].key_count = 3;
            scripts[s] = {0, MalletPuffEnd, 0, &tracks[s], 1};
        }
        return RingBursts;
    }
    // The smoke sprites' entry is also the ice-push mode's effects model: its daze (0) and the
    // puff over those the finish rule puts out (5) among six puffs; the ice-push boss level's
    // model set has the same six (the sniper missile's smoke 0 and blast 1).
    if (p.entry == SmokeEntry || p.entry == IcePushBossSet)
        return ice_push_scripts(tracks, scripts);
    if (p.entry != BonkPropEntry && p.entry != DinoPropEntry && !td_keg_prop_entry(p.entry))
        return 0;
    const int32_t puffs = p.entry == DinoPropEntry ? 2 : MalletPuffs;
    for (int32_t s = 0; s < puffs; s++) {
        if (p.entry == DinoPropEntry) { // the gem mode's smoke: a fade of its own
            const int32_t end = td_scene_script_end(s);
            tracks[s] = {};
            tracks[s].type = 4;
            tracks[s].last = end - 1;
            tracks[s].end = end;
            scripts[s] = {0, end, 0, &tracks[s], 1};
            continue;
        }
        tracks[s] = {};
        tracks[s].type = 0;
        tracks[s].last = MalletPuffEnd - 1;
        tracks[s].end = MalletPuffEnd;
        tracks[s].keys = MalletPuffKeys[s];
        tracks[s].key_count = 3;
        scripts[s] = {0, MalletPuffEnd, 0, &tracks[s], 1};
    }
    return puffs;
}

// The prop's parts and boxes; its scripts' table follows on the next word.
int32_t prop_parts_bytes(const Prop &p)
{
    static PropShapes shapes;
    prop_parts(p, &shapes);
    return td_draw_parts_bytes(shapes.parts, prop_frames(p)) + 4 * (ColourCount - 16) +
           prop_frames(p) * (4 + 8 + 16 * p.box_count);
}

int32_t prop_scripts_end(const Prop &p)
{
    TdTrack tracks[MostPropScripts];
    TdScript scripts[MostPropScripts];
    const int32_t n = prop_scripts(p, tracks, scripts), parts = prop_parts_bytes(p);
    return n ? ((parts + 3) & ~3) + td_script_table_bytes(scripts, n) : parts;
}

// The keg props' entry also holds the circling fires' mesh animation 0 (the mallet flags'
// waving pole and cloth, in its colour groups 1 and 2), after its scripts; its chunk lies on
// the sector after the resident part. The pogo mode's bouncing enemy's entry holds the same
// as its animations' row (pole and cloth in its two purples), and so does the ice-push boss
// level's model set (the row the fight's start queues).
static int prop_has_flag(int32_t entry)
{
    return td_keg_prop_entry(entry) || entry == PogoJevEntry || entry == IcePushBossSet;
}
// The tank mode's guns', brothers' and totem's entries hold mesh animations (tank_anims.cpp),
// their chunks on the sectors after the resident part.
static int prop_has_tank_anims(int32_t entry) { return td_tank_anim_entry(entry); }
// The sectors past the resident part that a prop's mesh animations' chunks take: one for the
// flag's and the final boss level's craft.
static int32_t prop_chunk_sectors(int32_t entry)
{
    if (prop_has_flag(entry) || td_final_craft_entry(entry))
        return 1;
    return prop_has_tank_anims(entry) ? td_tank_anims_chunk_sectors(entry) : 0;
}

int32_t prop_bytes(const Prop &p)
{
    const int32_t end = prop_scripts_end(p);
    if (td_final_craft_entry(p.entry))
        return ((end + 3) & ~3) + td_final_craft_resident_bytes();
    if (prop_has_tank_anims(p.entry))
        return ((end + 3) & ~3) + td_tank_anims_resident_bytes(p.entry);
    return prop_has_flag(p.entry) ? ((end + 3) & ~3) + td_mallet_flag_resident_bytes() : end;
}

// The keg arena's map scene carries the mode's puffs too (the egg's), after the back links:
// one fade track each, as the common effects' entry has (its own sub-models are floor pieces).
int32_t arena_scripts(int32_t arena, TdTrack *tracks, TdScript *scripts)
{
    if (arena != TdKegArena)
        return 0;
    for (int32_t s = 0; s < ChasePuffs; s++) {
        const int32_t end = td_scene_script_end(s);
        tracks[s] = {};
        tracks[s].type = 4;
        tracks[s].last = end - 1;
        tracks[s].end = end;
        scripts[s] = {0, end, 0, &tracks[s], 1};
    }
    return ChasePuffs;
}

int32_t arena_script_bytes(int32_t arena)
{
    TdTrack tracks[ChasePuffs];
    TdScript scripts[ChasePuffs];
    const int32_t n = arena_scripts(arena, tracks, scripts);
    return n ? td_script_table_bytes(scripts, n) : 0;
}

int32_t arena_scripts_write(uint8_t *buf, int32_t arena, int32_t at)
{
    TdTrack tracks[ChasePuffs];
    TdScript scripts[ChasePuffs];
    const int32_t n = arena_scripts(arena, tracks, scripts);
    return n ? td_script_table_write(buf, at, scripts, n) : at;
}

} // namespace

// Crates of trigger indexes 1 and 3 on the diagonals, the heroes' four start points facing the
// centre, and on the jungle the tumbler's start (a map point of kind 2).
static const TdMarker ArenaMarkers[] = {
    {-768, 0, -768, 0, -1, 1, 0, 0, {0, 0, 0}},
    {768, 0, 768, 0, -1, 1, 0, 0, {0, 0, 0}},
    {768, 0, -768, 0, -1, 3, 0, 0, {0, 0, 0}},
    {-768, 0, 768, 0, -1, 3, 0, 0, {0, 0, 0}},
    {-1280, 0, -1280, 0, 0, 0, 0, 0, {512, 0, 0}},
    {1280, 0, -1280, 0, 1, 0, 0, 0, {3584, 0, 0}},
    {-1280, 0, 1280, 0, 2, 0, 0, 0, {1536, 0, 0}},
    {1280, 0, 1280, 0, 3, 0, 0, 0, {2560, 0, 0}},
    {0, 0, 512, 2, TdTumblerPoint, 0, 0, 0, {0, 0, 0}},
};
constexpr int32_t ArenaMarkerCount = (int32_t)(sizeof ArenaMarkers / sizeof ArenaMarkers[0]);

int32_t td_arena_markers(int32_t arena, TdMarker *out)
{
    if (arena == TdFinalArena)
        return td_final_markers(out);
    if (td_race_arena_level(arena))
        return td_race_markers(arena, out);
    if (pogo_arena(arena))
        return td_pogo_markers(out);
    if (arena == TdMokkoArena)
        return td_mokko_markers(out);
    if (td_icepush_arena(arena))
        return td_icepush_markers(arena, out);
    if (arena == TdRingArena)
        return td_ring_markers(out);
    if (td_tank_arena(arena))
        return td_tank_markers(arena, out);
    if (arena >= TdBallArena)
        return td_ball_markers(14 + arena - TdBallArena, out);
    if (arena == TdMalletArena)
        return td_mallet_markers(out);
    if (arena == TdKegArena)
        return td_keg_markers(out);
    if (arena == TdGemArena || arena == TdGemCrystalArena)
        return td_gem_markers(out);
    int32_t n = 0;
    for (int32_t i = 0; i < ArenaMarkerCount; i++)
        if (ArenaMarkers[i].point != TdTumblerPoint || arena == 0)
            out[n++] = ArenaMarkers[i];
    return n;
}

int td_space_tile_present(int32_t i, int32_t j) { return !(i == TdSpaceHoleI && j == TdSpaceHoleJ); }

static int32_t arena_pieces(int32_t arena, TdPiece *out);

int32_t td_arena_pieces(int32_t arena, TdPiece *out) { return td_wide_pieces(arena, out, arena_pieces(arena, out)); }

static int32_t arena_pieces(int32_t arena, TdPiece *out)
{
    if (arena == TdFinalArena)
        return td_final_pieces(out);
    if (td_race_arena_level(arena))
        return td_race_pieces(arena, out);
    if (pogo_arena(arena))
        return td_pogo_pieces(arena, out);
    if (arena == TdMokkoArena)
        return td_mokko_pieces(out);
    if (td_icepush_arena(arena))
        return td_icepush_pieces(arena, out);
    if (arena == TdRingArena)
        return td_ring_pieces(out);
    if (td_tank_arena(arena))
        return td_tank_pieces(arena, out);
    if (arena >= TdBallArena)
        return td_ball_pieces(14 + arena - TdBallArena, out);
    int32_t n = 0;
    if (arena == TdGemArena || arena == TdGemCrystalArena)
        return td_gem_pieces(arena == TdGemCrystalArena, out);
    if (arena != 1) {
        out[n++] = {0x1008000, 0, 0, 0, (uint16_t)(0x2000 | TdArenaFloor), 0, 0};
        return n;
    }
    // Tile (i, j) is piece 10 (i + 1) + 7 - j at its centre; every tile has an edge piece there too.
    for (int32_t i = 0; i < 8; i++)
        for (int32_t j = 0; j < 8; j++) {
            const int32_t x = 512 * i - 2048 + 256, z = 512 * j - 2048 + 256;
            if (td_space_tile_present(i, j))
                out[n++] = {0x1008000, x, 0, z, (uint16_t)(0x2000 | (10 * (i + 1) + 7 - j)), 0, 0};
            out[n++] = {0x1008000, x, 0, z, (uint16_t)(0x2000 | 5), 0, 0};
        }
    return n;
}

int32_t td_arena_entry_of_row(int32_t row)
{
    for (int32_t e = 1; e < BankCount; e++)
        if (Bank[e].model == row && (variant_of_entry(e) >= 0 || prop_of(e)))
            return e;
    return 0;
}

// The camera's path 1: its first point (at 0x30: the arena's centre, fourth word -700) and its
// first key (at 0x4C: 1000 up and 700 toward the viewer, frame 0) set the pitch of the framing
// camera, (get_angle (0 + 700, -1000) + 3072) & 0xFFF = 626, looking down on the floor at
// about 55 degrees; the second key, held, ends the path.
constexpr int32_t PathBytes = 76 + 28 * 2;
constexpr int32_t PathsBytes = 4 + 4 + PathBytes;
constexpr int32_t PathLast = 30;

// The ring arena's camera stands six times as far off, to take in the whole turning floor and
// the balloons over its rim; the first boss's arena twice as far. rise: the first key's height
// (1000; a smaller one looks on at a flatter pitch).
static void write_paths(uint8_t *buf, int32_t table, int32_t far, int32_t rise = 1000)
{
    const int32_t path = table + 8;
    td_put32(buf, table, 1);
    td_rel(buf, table + 4, path);
    td_put32(buf, path + 4, PathLast);
    td_put32(buf, path + 12, 1);
    td_put32(buf, path + 0x3C, -700);
    for (int32_t k = 0; k < 2; k++) {
        const int32_t q = path + 76 + 28 * k;
        td_put32(buf, q + 4, -rise * far);
        td_put32(buf, q + 8, -700 * far);
        td_put32(buf, q + 12, k ? PathLast : 0);
        td_put32(buf, q + 20, k ? 0x2000 : 0);
    }
}

int32_t td_arena_model_bytes(int32_t entry)
{
    if (const Prop *p = prop_of(entry))
        return prop_bytes(*p);
    const int32_t v = variant_of_entry(entry);
    if (v < 0)
        return 0;
    TdPiece pieces[TdArenaMaxPieces];
    TdMarker markers[TdArenaMaxMarkers];
    const int32_t arena = arena_of_variant(v);
    const int32_t np = td_arena_pieces(arena, pieces), nm = td_arena_markers(arena, markers);
    const int32_t model = (arena_model_part_bytes(arena) + 3) & ~3;
    const int32_t paths = arena == TdFinalArena ? td_final_paths_bytes() : PathsBytes;
    const int32_t bytes = model + 8 + BodyBytes + PlacementBytes * np + 4 + (MarkerRow + MarkerBlock) * nm + paths +
                          td_gem_extra_bytes(arena) + td_icepush_extra_bytes(arena) + td_race_extra_bytes(arena) +
                          td_wide_entity_bytes(arena) + BackLinkBytes;
    if (arena == TdFinalArena)
        return bytes + td_final_boxes_bytes();
    if (arena == TdMalletArena)
        return bytes + td_mallet_flag_resident_bytes();
    if (arena == TdKegArena) // the egg's rows and part after the scripts, 4-aligned
        return ((bytes + arena_script_bytes(arena) + 3) & ~3) + td_keg_egg_resident_bytes();
    if (td_icepush_arena(arena)) {
        TdTrack tracks[TdIcePushScripts];
        TdScript scripts[TdIcePushScripts];
        return bytes + td_script_table_bytes(scripts, floe_scripts(tracks, scripts));
    }
    if (arena < TdBallArena || arena == TdRingArena || arena == TdMokkoArena || pogo_arena(arena) ||
        td_tank_arena(arena))
        return bytes;
    const int32_t count = td_race_arena_level(arena) ? TdRaceMapScripts : BallMapScripts;
    TdTrack tracks[TdRaceMapScripts];
    TdScript scripts[TdRaceMapScripts];
    const int32_t end = bytes + td_script_table_bytes(scripts, fade_scripts(count, tracks, scripts));
    return td_race_arena_level(arena) == 25 ? ((end + 3) & ~3) + td_race_piston_resident_bytes() : end;
}

static int32_t write_prop(uint8_t *buf, const Prop &p)
{
    static PropShapes shapes;
    prop_parts(p, &shapes);
    uint32_t colours[ColourCount];
    prop_colours(p, colours);
    int32_t at = td_draw_parts_layout_coloured(buf, 0, shapes.parts, prop_frames(p), colours, ColourCount);
    for (int32_t k = 0; k < prop_frames(p); k++) {
        const int32_t rec = SubRecords + SubBytes * k;
        td_rel(buf, rec + 44, at);
        td_put16(buf, at, 1);
        td_put16(buf, at + 2, p.box_count);
        td_put16(buf, at + 4, 0);
        td_put16(buf, at + 6, -p.height);
        td_put16(buf, at + 8, 0);
        td_put16(buf, at + 10, 0x01);
        memcpy(buf + at + 12, p.boxes, 16 * (size_t)p.box_count);
        at += 12 + 16 * p.box_count;
    }
    TdTrack tracks[MostPropScripts];
    TdScript scripts[MostPropScripts];
    const int32_t n = prop_scripts(p, tracks, scripts), table = (prop_parts_bytes(p) + 3) & ~3;
    if (n && at <= table)
        at = td_script_table_write(buf, table, scripts, n);
    if (prop_has_flag(p.entry)) {
        const int32_t row = (prop_scripts_end(p) + 3) & ~3, resident = row + td_mallet_flag_resident_bytes();
        if (at <= row)
            at = td_mallet_flag_write(buf, row, (resident + 2047) & ~2047);
    }
    if (td_final_craft_entry(p.entry)) {
        const int32_t row = (prop_scripts_end(p) + 3) & ~3, resident = row + td_final_craft_resident_bytes();
        if (at <= row)
            at = td_final_craft_write(buf, row, (resident + 2047) & ~2047);
    }
    if (prop_has_tank_anims(p.entry)) {
        const int32_t row = (prop_scripts_end(p) + 3) & ~3, resident = row + td_tank_anims_resident_bytes(p.entry);
        if (at <= row)
            at = td_tank_anims_write(buf, p.entry, row, (resident + 2047) & ~2047);
    }
    return at;
}

static int32_t write_arena(uint8_t *buf, int32_t v)
{
    const int32_t arena = arena_of_variant(v);
    TdDrawPart parts[MaxArenaParts];
    arena_parts(arena, parts);
    uint32_t colours[ColourCount];
    arena_colours(colours);
    if (arena == TdMalletArena) // the flag's pole and cloth
        for (int32_t i = 3; i < 9; i++)
            colours[i] = td_mallet_flag_colour(i / 3);
    if (td_race_arena_level(arena) == 25) // the pistons' sides and tops
        for (int32_t i = 3; i < 9; i++)
            colours[i] = td_race_piston_colour(i / 3);
    if (arena == TdKegArena) // the egg's shell, top and speckles
        for (int32_t i = 0; i < TdFigureColourRows; i++)
            colours[3 * TdKegEggGroup + i] = td_keg_egg_colour(i);
    int32_t at = (td_draw_parts_layout_coloured(buf, 0, parts, arena_part_count(arena), colours, ColourCount) + 3) & ~3;
    if (arena == 8)
        for (int32_t k = TdArenaParts - TdArenaMarkParts; k < TdArenaParts; k++) {
            td_put16(buf, SubRecords + SubBytes * k + 48, 100);
            td_put16(buf, SubRecords + SubBytes * k + 50, 0);
        }
    const int32_t header = at, body = header + 8, rows = body + BodyBytes;
    td_rel(buf, 0x18, header);
    td_rel(buf, header + 4, body);
    TdPiece pieces[TdArenaMaxPieces];
    const int32_t np = td_arena_pieces(arena, pieces);
    td_put32(buf, body + 28, np);
    td_rel(buf, body + 32, rows);
    for (int32_t i = 0; i < np; i++) {
        td_put_placement(buf, rows + PlacementBytes * i, pieces[i]);
        // The keg arena's floor a quarter wider (5120 across): it holds the whole coal grid and
        // the heroes' disc of 2360.
        if (arena == TdKegArena) {
            td_put16(buf, rows + PlacementBytes * i + 0x28, 5120);
            td_put16(buf, rows + PlacementBytes * i + 0x28 + 16, 5120);
        }
        // The floe: the whole floor at 3584 across (and level 20's rim pieces turned).
        td_icepush_placement(buf, arena, rows + PlacementBytes * i, pieces[i], i);
        // A tank arena's floor spans its grid: columns and rows of 512 from (0, 0).
        if (td_tank_arena(arena) && i == 0) {
            int16_t sx, sz;
            td_tank_floor_scale(arena, &sx, &sz);
            td_put16(buf, rows + PlacementBytes * i + 0x28, sx);
            td_put16(buf, rows + PlacementBytes * i + 0x28 + 16, sz);
        }
        // The race tracks' floor half as wide again (6144 across): the whole track on it.
        if (td_race_arena_level(arena) && pieces[i].frame == (0x2000 | TdArenaFloor)) {
            td_put16(buf, rows + PlacementBytes * i + 0x28, 6144);
            td_put16(buf, rows + PlacementBytes * i + 0x28 + 16, 6144);
        }
    }
    const uint32_t background = td_arena_background(arena);
    for (int32_t c = 0; c < 3; c++)
        buf[body + 36 + c] = (uint8_t)(background >> 8 * c);
    buf[body + 39] = 1;

    const int32_t list = rows + PlacementBytes * np;
    td_rel(buf, body + 16, list);
    TdMarker markers[TdArenaMaxMarkers];
    const int32_t nm = td_arena_markers(arena, markers);
    td_put32(buf, list, nm);
    const int32_t blocks = list + 4 + MarkerRow * nm;
    for (int32_t i = 0; i < nm; i++) {
        const TdMarker &m = markers[i];
        const int32_t row = list + 4 + MarkerRow * i, block = blocks + MarkerBlock * i;
        td_put_marker(buf, row, block, m);
    }
    const int32_t paths = blocks + MarkerBlock * nm;
    td_rel(buf, body + 12, paths);
    if (arena == TdFinalArena)
        td_final_paths_write(buf, paths);
    else
        write_paths(buf, paths, arena == TdRingArena ? 6 : arena == TdMokkoArena ? 2 : 1,
                    td_icepush_arena(arena) ? td_icepush_camera_rise(v - IcePushVariants) : 1000);
    const int32_t extra = paths + (arena == TdFinalArena ? td_final_paths_bytes() : PathsBytes);
    const int32_t race = extra + td_gem_extra_bytes(arena) + td_icepush_extra_bytes(arena);
    const int32_t wide = race + td_race_extra_bytes(arena);
    const int32_t back = wide + td_wide_entity_bytes(arena);
    td_gem_extra_write(buf, arena, extra, body, back);
    td_icepush_extra_write(buf, arena, extra, body);
    td_race_extra_write(buf, arena, race, body);
    td_wide_entity_write(buf, arena, wide, back);
    td_rel(buf, 0x3C, back);
    const int32_t end = back + BackLinkBytes;
    if (arena == TdKegArena) {
        // The egg's mesh animations: their rows and part resident, their chunks on the sectors
        // after.
        const int32_t rows = (arena_scripts_write(buf, arena, end) + 3) & ~3;
        return td_keg_egg_write(buf, rows, (rows + td_keg_egg_resident_bytes() + 2047) & ~2047);
    }
    if (arena == TdMalletArena) {
        // The flags' mesh animation: its row and part resident, its chunk on the next sector.
        const int32_t resident = end + td_mallet_flag_resident_bytes();
        return td_mallet_flag_write(buf, end, (resident + 2047) & ~2047);
    }
    if (arena == TdFinalArena) {
        // The pieces' ids and groups.
        for (int32_t k = 1; k <= TdArenaParts; k++)
            if (td_final_piece_word(k, 0) >= 0) {
                td_put16(buf, SubRecords + SubBytes * (k - 1) + 12, td_final_piece_word(k, 0));
                td_put16(buf, SubRecords + SubBytes * (k - 1) + 14, td_final_piece_word(k, 1));
            }
        return td_final_boxes_write(buf, end, SubRecords, SubBytes);
    }
    if (arena == TdRingArena)
        for (int32_t k = TdRingPieceFirst; k < TdRingPieceFirst + TdRingPieceCount; k++)
            td_put16(buf, SubRecords + SubBytes * (k - 1) + 12, td_ring_piece_kind(k));
    if (pogo_arena(arena)) // the tiles' numbers and the kerb ring piece's word
        for (int32_t k = 1; k <= TdPogoParts; k++)
            if (td_pogo_record_word(arena, k) >= 0)
                td_put16(buf, SubRecords + SubBytes * (k - 1) + 12, (uint16_t)td_pogo_record_word(arena, k));
    if (td_icepush_arena(arena)) { // the floe's effects: a model track each
        TdTrack tracks[TdIcePushScripts];
        TdScript scripts[TdIcePushScripts];
        return td_script_table_write(buf, end, scripts, floe_scripts(tracks, scripts));
    }
    if (arena < TdBallArena || arena == TdRingArena || arena == TdMokkoArena || pogo_arena(arena) ||
        td_tank_arena(arena))
        return end;
    if (td_race_arena_level(arena)) {
        TdTrack tracks[TdRaceMapScripts];
        TdScript scripts[TdRaceMapScripts];
        const int32_t at = td_script_table_write(buf, end, scripts, fade_scripts(TdRaceMapScripts, tracks, scripts));
        if (td_race_arena_level(arena) != 25)
            return at;
        // The pistons' mesh animation: its row and part resident, its chunk on the next sector.
        const int32_t row = (at + 3) & ~3, resident = row + td_race_piston_resident_bytes();
        return td_race_piston_write(buf, row, (resident + 2047) & ~2047);
    }
    // The ball arenas' piece kinds and effect scripts.
    for (int32_t k = TdBallPieceFirst; k <= TdArenaParts; k++)
        if (const int32_t kind = td_ball_piece_kind(k))
            td_put16(buf, SubRecords + SubBytes * (k - 1) + 12, kind);
    TdTrack tracks[BallMapScripts];
    TdScript scripts[BallMapScripts];
    return td_script_table_write(buf, end, scripts, fade_scripts(BallMapScripts, tracks, scripts));
}

int32_t td_arena_model_write(uint8_t *buf, int32_t room, int32_t entry)
{
    const int32_t need = td_arena_model_bytes(entry);
    if (need <= 0 || room < need)
        return 0;
    memset(buf, 0, (size_t)room);
    if (const Prop *p = prop_of(entry)) {
        // The keg props' fire chunk (and the final boss's craft) lies past the resident part
        // (need), within its sector; the tank mode's chunks on the sectors after it.
        const int32_t sectors = prop_chunk_sectors(entry);
        if (sectors && room < ((need + 2047) & ~2047) + 2048 * sectors)
            return 0;
        const int32_t end = write_prop(buf, *p);
        return end <= need ? need : end <= room && sectors ? end : 0;
    }
    // The mallet arena's flag chunk and the keg arena's egg chunks lie past the resident part
    // (need), each within its sector; the water track's pistons' chunk past it too.
    const int32_t v = variant_of_entry(entry), arena = arena_of_variant(v);
    const int32_t chunk = arena == TdMalletArena               ? 2048
                          : arena == TdKegArena                ? 2 * 2048
                          : td_race_arena_level(arena) == 25 ? td_race_piston_chunk_bytes()
                                                               : 0;
    if (chunk && room < ((need + 2047) & ~2047) + chunk)
        return 0;
    const int32_t end = write_arena(buf, v);
    return end <= need ? need : end <= room && chunk ? end : 0;
}

// An arena's texture file: TdArenaTextureCount solid textures (4-bit, 4 x 4 texels), the four of
// its colours and the wide view's side filling's, then three palettes of 16, 256 and 16 colours:
// textures 0 to 14 are the first palette's colours 1 to 15, the rest the third's from 1.
static uint16_t colour15(uint32_t c)
{
    const uint32_t r = (c & 0xFF) >> 3, g = (c >> 8 & 0xFF) >> 3, b = (c >> 16 & 0xFF) >> 3;
    const uint16_t w = (uint16_t)(r | g << 5 | b << 10);
    return w ? w : 1; // 0 is the see-through colour
}

int32_t td_arena_texture_bytes() { return 0x20 + TdArenaTextureCount * (20 + 8) + (4 + 32) + (4 + 512) + (4 + 32); }

// Textures up to 14 take palette 0's colours 1 to 15, the rest the third palette's from 1.
constexpr int32_t FirstPaletteTextures = 15;

int32_t td_arena_texture_write(uint8_t *buf, int32_t room, int32_t entry, int32_t companion)
{
    if (entry == ArkModelSet)
        return td_ball_texture_write(buf, room, companion);
    const int32_t v = variant_of_entry(entry);
    if (v >= 0 && pogo_arena(arena_of_variant(v)))
        return td_pogo_texture_write(buf, room, arena_of_variant(v) - TdPogoArena, entry, companion);
    if (v < 0 || room < td_arena_texture_bytes())
        return 0;
    const uint32_t *colours = arena_texture_colours(arena_of_variant(v));
    memset(buf, 0, (size_t)room);
    const int32_t arena = arena_of_variant(v);
    td_put16(buf, 8, TdArenaTextureCount);
    td_put16(buf, 10, 3);
    td_put32(buf, 0x0C, 0x20 - 0x0C);
    td_put32(buf, 0x14, companion);
    int32_t at = 0x20;
    for (int32_t t = 0; t < TdArenaTextureCount; t++) {
        const int32_t second = t >= FirstPaletteTextures, index = second ? t - FirstPaletteTextures + 1 : t + 1;
        td_put16(buf, at, 1);
        td_put16(buf, at + 2, 4);
        td_put32(buf, at + 8, entry * 1000 + t);
        td_put16(buf, at + 0x0C, (uint16_t)(second ? 2 << 1 : 0));
        memset(buf + at + 20, index | index << 4, 8);
        at += 20 + 8;
    }
    td_put32(buf, 0x10, at - 0x10);
    const int32_t counts[3] = {16, 256, 16};
    for (int32_t c = 0; c < 3; c++) {
        td_put16(buf, at, counts[c]);
        for (int32_t k = 0; k < counts[c]; k++) {
            const int32_t t = c == 0 ? k - 1 : c == 2 ? k - 1 + FirstPaletteTextures : -1;
            uint32_t colour = 0;
            if (k >= 1 && t >= 0 && t < TdArenaTextureCount)
                colour = t < ArenaTextures ? colours[t] : td_wide_texture_colour(arena, t, colours[WallTexture]);
            td_put16(buf, at + 4 + 2 * k, colour ? colour15(colour) : 0x4210);
        }
        at += 4 + 2 * counts[c];
    }
    return at;
}

uint32_t td_arena_background(int32_t arena)
{
    // A dark green, blue, white or brown by arena (the tie-breaker's the jungle's).
    static const uint32_t Backgrounds[4] = {rgb(20, 60, 20), rgb(0, 0, 24), rgb(200, 210, 230), rgb(50, 40, 30)};
    if (arena == TdFinalArena)
        return rgb(4, 4, 20);
    if (arena == TdKegArena)
        return rgb(24, 16, 12);
    if (arena == TdGemArena || arena == TdGemCrystalArena)
        return rgb(60, 30, 20);
    if (arena == TdRingArena)
        return rgb(40, 20, 50);
    if (td_icepush_arena(arena))
        return rgb(16, 40, 96); // open water
    if (td_tank_arena(arena))
        return rgb(30, 40, 30);
    if (pogo_arena(arena))
        return rgb(10, 14, 36);
    if (arena >= TdBallArena)
        return rgb(16, 24, 48);
    return arena == TdMalletArena ? rgb(30, 20, 40) : Backgrounds[arena & 3];
}

uint32_t td_arena_texture_colour(int32_t arena, int32_t texture)
{
    return texture >= 0 && texture < ArenaTextures ? arena_texture_colours(arena)[texture] : 0;
}
