// What the wide view's side filling (render/wide/wide_backdrops.cpp) needs of the test arenas, so that
// a wide picture of each level with a backdrop shows it (see testdata.h, "Wide side filling"):
// the pieces whose triangles a sand or sea field grows from are map entities (the field reads a
// piece's entity), the fields' floor slabs and the bear cliff's ledge are pieces of their own at
// the piece numbers the backdrops name, and the arenas' texture files hold the images the walls,
// rings and fields draw (textures 4 to 23 beside the four the arenas' faces use).
#include <cmath>
#include <cstring>

#include "tools/testdata/testdata.h"
#include "tools/testdata/testdata_local.h"

namespace {

constexpr int32_t EntityRow = 12;
constexpr int32_t SubRecords = 88, SubBytes = 52;
constexpr int16_t TwoSided = 2;
constexpr int32_t Shown = 0x1008000;
// The fields' slabs are never drawn themselves (they would sort over the floor they lie under):
// only their triangles count.
constexpr int32_t Hidden = 0x1000000;

constexpr uint32_t rgb(uint32_t r, uint32_t g, uint32_t b) { return r | g << 8 | b << 16; }

// The arenas whose filling needs something here.
enum Need { NoNeed, DesertSand, BeachSand, IceSea, PogoGrass, PogoSand, PogoPavement, ToxicPool, PipeEnds };

Need need_of(int32_t arena)
{
    if (arena == TdTankArena + 1)
        return DesertSand;
    if (arena == TdBallArena)
        return PipeEnds;
    if (arena == TdBallArena + 1)
        return BeachSand;
    if (arena == TdIcePushArena)
        return IceSea;
    if (arena == TdPogoArena)
        return PogoGrass;
    if (arena == TdPogoArena + 2)
        return PogoSand;
    if (arena == TdPogoArena + 3)
        return PogoPavement;
    if (arena == TdRaceArena + 1)
        return ToxicPool;
    return NoNeed;
}

// A flat slab: two triangles over [x0, x1] x [z0, z1] at height y (y down) of one texture, in
// colour group 0 (mid-grey: the texture's colour unchanged).
struct Slab {
    ShortVector verts[4];
    TdStrip strips[1];
    uint16_t colours[2];
    uint16_t textures[2];
};

TdDrawPart slab_part(Slab *s, int16_t x0, int16_t z0, int16_t x1, int16_t z1, int16_t y, uint16_t texture)
{
    s->verts[0] = {x0, y, z0, TwoSided};
    s->verts[1] = {x1, y, z0, TwoSided};
    s->verts[2] = {x0, y, z1, TwoSided};
    s->verts[3] = {x1, y, z1, TwoSided};
    s->strips[0] = {0, 2};
    s->colours[0] = s->colours[1] = 0;
    s->textures[0] = s->textures[1] = texture;
    const int32_t hx = (x1 - x0) / 2, hz = (z1 - z0) / 2;
    const int16_t r = (int16_t)(hx > hz ? hx + hz / 2 : hz + hx / 2);
    return {2, s->strips, 1, s->verts, 4,
            {x0, y, z0, x1, y, z1, (int16_t)((x0 + x1) / 2), y, (int16_t)((z0 + z1) / 2), r}, s->colours, s->textures};
}

Slab PoolSlab, PogoSlab, LedgeSlab;

// ZIBBOBALL's two southern post caps (pieces 6 and 8, kinds 31 and 33) as pipes running out of
// the arena from the cap, PipeSides round and PipeRings sections long, one strip a section: 120
// faces, as many as the pipe end's face lists reach (the copy of piece 6's end drawn mirrored at
// piece 8, and piece 8's own faces it leaves out).
constexpr int32_t PipeSides = 12, PipeRings = 5, PipeRadius = 90, PipeLength = 700;
constexpr int32_t PipeFaces = 2 * PipeSides * PipeRings, PipeVerts = PipeRings * (2 * PipeSides + 2);
struct Pipe {
    ShortVector verts[PipeVerts];
    TdStrip strips[PipeRings];
    uint16_t colours[PipeFaces];
    uint16_t textures[PipeFaces];
};
Pipe CapPipe;

TdDrawPart pipe_part(Pipe *p)
{
    int32_t v = 0;
    for (int32_t r = 0; r < PipeRings; r++) {
        p->strips[r] = {0, (uint8_t)(2 * PipeSides)};
        const int16_t x0 = (int16_t)(PipeLength * r / PipeRings), x1 = (int16_t)(PipeLength * (r + 1) / PipeRings);
        for (int32_t k = 0; k <= PipeSides; k++) {
            const double a = 6.283185307179586 * k / PipeSides;
            const int16_t y = (int16_t)(-PipeRadius - PipeRadius * std::cos(a));
            const int16_t z = (int16_t)(PipeRadius * std::sin(a));
            p->verts[v++] = {x0, y, z, TwoSided};
            p->verts[v++] = {x1, y, z, TwoSided};
        }
    }
    for (int32_t f = 0; f < PipeFaces; f++) {
        p->colours[f] = 0;
        p->textures[f] = (uint16_t)(f / (2 * PipeSides) & 1 ? 3 : 2); // the edge and wall textures by section
    }
    return {PipeFaces, p->strips, PipeRings, p->verts, PipeVerts,
            {0, (int16_t)(-2 * PipeRadius), (int16_t)-PipeRadius, (int16_t)PipeLength, 0, (int16_t)PipeRadius,
             (int16_t)(PipeLength / 2), (int16_t)-PipeRadius, 0, (int16_t)(PipeLength / 2 + PipeRadius)},
            p->colours, p->textures};
}
uint16_t LumpTextures[10];

// The fields' floor pieces: the pogo arenas' piece 64 under the tiles (grass on POGO PAINTER, the
// sand of EL POGO LOCO, the pavement of POGO PADLOCK), TOXIC DASH's piece 16 the waste under the
// track; both a little below the floor, hidden under it in a 4:3 picture.
constexpr int32_t PogoSlabHalf = 2048, PoolHalf = 3072, SlabDepth = 24;
constexpr uint16_t PogoGrassTexture = 11, PogoSandTexture = 7, ToxicTexture = 16;
// The ice lumps (pieces 1 and 2, the sea fields' floor pieces of POLAR and TILT PANIC) in texture
// 23, coloured as the walls they were drawn in; the bear cliff's ledge (piece 4) off the floe's
// right edge, where the cliff's face hangs from it.
constexpr uint16_t IceTexture = 23, SeaTexture = 22;
constexpr int32_t PogoTiles = 64, ToxicPieces = 16, BearCliffPiece = 4;
// The cliff's points lie 5133 to 5579 across from its piece: the piece stands to the left of the
// middle so that the cliff comes out just beyond the right edge of the 4:3 frame.
constexpr int32_t LedgeX = -1700;

const int16_t ToxicScenery[4][2] = {{-3600, 2600}, {3600, 2600}, {-3600, -2600}, {3600, -2600}};

} // namespace

int32_t td_wide_entity(int32_t arena, int32_t record)
{
    if (td_pogo_entity(arena, record)) // level 11's kerb ring piece
        return 1;
    switch (need_of(arena)) {
    case DesertSand:
    case BeachSand:
        return record == TdArenaFloor;
    case IceSea:
        return record == TdIcePushLumpPart;
    case PogoGrass:
    case PogoSand:
    case PogoPavement:
        return record == TdWidePogoSlabPart;
    default:
        return 0;
    }
}

void td_wide_parts(int32_t arena, TdDrawPart *parts)
{
    switch (need_of(arena)) {
    case IceSea: {
        TdDrawPart &lump = parts[TdIcePushLumpPart - 1];
        for (int32_t f = 0; f < lump.faces && f < 10; f++)
            LumpTextures[f] = IceTexture;
        lump.textures = LumpTextures;
        parts[TdWideLedgePart - 1] = slab_part(&LedgeSlab, 5133, 393, 5800, 1202, 251, IceTexture);
        break;
    }
    case PogoGrass:
    case PogoSand:
    case PogoPavement: {
        const uint16_t t = need_of(arena) == PogoGrass ? PogoGrassTexture : PogoSandTexture;
        parts[TdWidePogoSlabPart - 1] =
            slab_part(&PogoSlab, -PogoSlabHalf, -PogoSlabHalf, PogoSlabHalf, PogoSlabHalf, SlabDepth, t);
        break;
    }
    case ToxicPool:
        parts[TdWidePoolPart - 1] = slab_part(&PoolSlab, -PoolHalf, -PoolHalf, PoolHalf, PoolHalf, SlabDepth, ToxicTexture);
        break;
    case PipeEnds:
        for (int32_t r = TdBallPieceFirst; r <= TdArenaParts; r++)
            if (td_ball_piece_kind(r) == 31 || td_ball_piece_kind(r) == 33)
                parts[r - 1] = pipe_part(&CapPipe);
        break;
    default:
        break;
    }
}

int32_t td_wide_pieces(int32_t arena, TdPiece *out, int32_t n)
{
    switch (need_of(arena)) {
    case DesertSand:
    case BeachSand:
        out[0].frame = (uint16_t)(0x5000 | TdArenaFloor);
        return n;
    case IceSea:
        for (int32_t i = 0; i < n; i++)
            if (out[i].frame == (0x2000 | TdIcePushLumpPart))
                out[i].frame = (uint16_t)(0x5000 | TdIcePushLumpPart);
        if (n == BearCliffPiece)
            out[n++] = {Shown, LedgeX, 0, 0, (uint16_t)(0x2000 | TdWideLedgePart), 0, 0};
        return n;
    case PogoGrass:
    case PogoSand:
    case PogoPavement:
        if (n == PogoTiles)
            out[n++] = {Hidden, 0, 0, 0, (uint16_t)(0x5000 | TdWidePogoSlabPart), 0, 0};
        return n;
    case ToxicPool:
        // Rocks at the track's corners up to piece 15, then the waste as piece 16, the piece
        // the field grows from: a track with more pieces than that has the rest after it (the
        // race finds its pieces by their frames, not their places).
        for (int32_t k = 0; n < ToxicPieces && k < 4; k++)
            out[n++] = {Shown, ToxicScenery[k][0], 0, ToxicScenery[k][1], 0x2019, 0, 0};
        if (n >= ToxicPieces && n < TdArenaMaxPieces) {
            for (int32_t i = n; i > ToxicPieces; i--)
                out[i] = out[i - 1];
            out[ToxicPieces] = {Hidden, 0, 0, 0, (uint16_t)(0x5000 | TdWidePoolEntity), 0, 0};
            n++;
        }
        return n;
    default:
        return n;
    }
}

int32_t td_wide_entity_rows(int32_t arena)
{
    int32_t rows = 0;
    for (int32_t r = 1; r <= TdArenaParts; r++)
        if (td_wide_entity(arena, r))
            rows = r;
    return rows;
}

int32_t td_wide_entity_bytes(int32_t arena)
{
    const int32_t rows = td_wide_entity_rows(arena);
    return rows ? 4 + EntityRow * rows : 0;
}

void td_wide_entity_write(uint8_t *buf, int32_t arena, int32_t at, int32_t back)
{
    const int32_t rows = td_wide_entity_rows(arena);
    if (!rows)
        return;
    // Entity n is sub-model record n where the filling needs it; the other rows name nothing
    // (a negative offset), as entities the map doesn't have.
    td_rel(buf, 28, at);
    td_put32(buf, at, rows);
    for (int32_t n = 1; n <= rows; n++) {
        const int32_t row = at + 4 + EntityRow * (n - 1);
        td_put32(buf, row, td_wide_entity(arena, n) ? SubRecords + SubBytes * (n - 1) : -1);
        td_put32(buf, row + 4, (back + 12) - (row + 4));
        td_put32(buf, row + 8, n);
    }
}

uint32_t td_wide_texture_colour(int32_t arena, int32_t texture, uint32_t wall)
{
    // Earth, stone and water shades for the images the backdrops draw: the ring level's stands
    // (7), TOXIC DASH's walls (8 to 13, dark to light green) and waste (16, on TOXIC DASH), VORNA'S
    // DASH's ring wall (14 to 17, reds), the sea (22) and the ice lumps and the bear cliff (23).
    static const uint32_t Shades[20] = {
        rgb(110, 90, 70), rgb(90, 80, 60),   rgb(70, 60, 50),   rgb(120, 60, 90),  rgb(20, 60, 40),
        rgb(30, 80, 50),  rgb(40, 100, 60),  rgb(50, 120, 70),  rgb(70, 140, 90),  rgb(90, 160, 110),
        rgb(150, 60, 40), rgb(170, 80, 50),  rgb(60, 230, 120), rgb(130, 60, 40),  rgb(100, 100, 110),
        rgb(80, 80, 90),  rgb(120, 110, 100), rgb(140, 130, 120), rgb(30, 70, 130), rgb(150, 150, 160)};
    if (texture == IceTexture && arena == TdIcePushArena)
        return wall;
    if (texture == ToxicTexture && arena != TdRaceArena + 1)
        return rgb(150, 70, 45); // VORNA'S DASH's ring wall: red stone through
    if (texture == SeaTexture)
        return arena == TdIcePushArena ? rgb(24, 60, 120) : Shades[texture - 4];
    return texture >= 4 && texture < TdArenaTextureCount ? Shades[texture - 4] : 0;
}
