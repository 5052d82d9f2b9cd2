// The pogo floor's enclosures (a hero's tiles closing a region off from the floor's edge, on
// level 11 with the kerb stones of its colour as part of the wall), stealing, the level-13
// freeze and wipe, and the pictures the tiles show.
#include "game/core/maths.h"
#include "game/hero/hero.h"
#include "game/modes/pogo/pogo.h"
#include "game/shell/gameinfo.h"
#include "game/shell/shell.h"
#include "render/draw.h"
#include "render/view.h"
#include "render/screenitems.h"
#include "render/subobject.h"

namespace {

constexpr int32_t SFX_CAPTURE = 1309, SFX_WIPE = 1355, SFX_FREEZE = 1356, SFX_UNFREEZE = 1357;

// The four arcs of the kerb ring: the colour of the stone outside edge tile (c, r) on the side
// given, or -1 when the tile does not touch that side.
int32_t kerb_colour(int32_t c, int32_t r, int32_t side)
{
    switch (side) {
    case 0: return c == 0 ? TileScan0[r] : -1;
    case 1: return c == 7 ? TileScan1[r] : -1;
    case 2: return r == 7 ? TileScan2[c] : -1;
    default: return r == 0 ? TileScan3[c] : -1;
    }
}

// An edge tile is a flood start on level 11 unless the stone outside it on every side it has,
// and that stone's neighbours on the same side, all have the hero's colour.
int32_t side_closed(int32_t c, int32_t r, int32_t side, int32_t hero)
{
    const int32_t along = side < 2 ? r : c;
    for (int32_t k = along - 1; k <= along + 1; k++) {
        if (k < 0 || k > 7)
            continue;
        const int32_t colour = side < 2 ? kerb_colour(c, k, side) : kerb_colour(k, r, side);
        if (colour != hero)
            return 0;
    }
    return 1;
}

int32_t edge_start(int32_t c, int32_t r, int32_t hero)
{
    if (pogo_level() != POGO_AGOGO)
        return 1;
    for (int32_t side = 0; side < 4; side++)
        if (kerb_colour(c, r, side) >= 0 && !side_closed(c, r, side, hero))
            return 1;
    return 0;
}

void refresh_around(int32_t c, int32_t r)
{
    Tile_Update(c, r);
    if (pogo_level() != POGO_AGOGO)
        return;
    Tile_Update(c - 1, r);
    Tile_Update(c + 1, r);
    Tile_Update(c, r - 1);
    Tile_Update(c, r + 1);
}

// Pictures by level 10..13: unclaimed, crystal-challenge unclaimed, claimed, crystal claimed.
struct LevelPictures {
    uint16_t unclaimed, unclaimed_alt, claimed, claimed_alt;
    uint16_t owners[4], owners_alt[4];
};
constexpr LevelPictures Pictures[4] = {
    {0x303C, 0x3033, 0x303C, 0x3033, {0x3038, 0x3035, 0x3036, 0x3037}, {0x302B, 0x3028, 0x3029, 0x302A}},
    {0x3052, 0x301B, 0x3052, 0x301B, {0x304D, 0x304A, 0x304B, 0x304C}, {0x3016, 0x3013, 0x3014, 0x3015}},
    {0x3035, 0x303F, 0x304E, 0x3058, {0x3044, 0x3043, 0x3041, 0x3042}, {0x304E, 0x304D, 0x304B, 0x304C}},
    {0x3000, 0x3000, 0x3026, 0x3044, {0x3029, 0x3026, 0x3027, 0x3028}, {0x303C, 0x3039, 0x303A, 0x303B}},
};
constexpr uint16_t TileStepFrames[4] = {0x303D, 0x303E, 0x303F, 0x3036};
constexpr uint16_t TileStepFramesAlt[4] = {0x3047, 0x3048, 0x3049, 0x3040};

int32_t same_owner(int32_t c, int32_t r, int32_t owner, int32_t side)
{
    static constexpr int32_t Dc[4] = {-1, 0, 1, 0}, Dr[4] = {0, -1, 0, 1};
    const int32_t nc = c + Dc[side], nr = r + Dr[side];
    if (pogo_on_floor(nc, nr))
        return pogo_tile(nc, nr).owner == owner;
    static constexpr int32_t KerbSide[4] = {0, 3, 1, 2}; // west, south, east, north
    return kerb_colour(c, r, KerbSide[side]) == owner;
}

uint16_t claimed_picture(const LevelPictures &p, int32_t crystal, int32_t c, int32_t r, int32_t owner)
{
    uint16_t base = crystal ? p.claimed_alt : p.claimed;
    if (pogo_level() != POGO_AGOGO)
        return base;
    for (int32_t side = 0; side < 4; side++)
        if (same_owner(c, r, owner, side))
            base = (uint16_t)(base + (1 << side));
    return base;
}

// The drawing's look of a picture on the piece (the drawing of the tiles' own pictures is a
// stand-in): an owner's tile is tinted toward the owner's colour, a special tile darkened. The
// tint (far_colour) and its strength (cue, 4096ths) are what psxpogo_render_tile applies.
void show_picture(PogoTile &t)
{
    SubObject *p = t.map_piece;
    if (!p)
        return;
    // The heroes' colours on their panel icons: red, green, purple, cyan.
    static constexpr LongVector Colours[4] = {{230, 30, 30}, {40, 210, 60}, {160, 50, 220}, {30, 220, 230}};
    const int32_t owner = t.state == TILE_FIZZLE ? t.previous_owner : t.owner;
    if (t.state == TILE_TNT || t.state == TILE_NITRO || t.state == TILE_CROSS) {
        p->far_colour = {30, 30, 30};
        p->cue = 3000;
    } else if (owner >= 0 && owner < 4) {
        p->far_colour = Colours[owner];
        p->cue = t.state == TILE_NORMAL || t.state == TILE_LOCKED ? 3000 : (FrameCount & 1) ? 1800 : 0;
    } else {
        p->cue = 0;
    }
}

} // namespace

void psxpogo_render_tile(SubObject *piece, const Matrix *matrix, uint32_t flags)
{
    const int32_t a = piece->cue < 0 ? 0 : piece->cue > 4096 ? 4096 : piece->cue;
    if (a == 0) {
        draw_model_quad(piece, matrix, flags);
        return;
    }
    // The quad's colours fade toward the tint (the fade's far colour is kept x16).
    const LongVector tint = {(piece->far_colour.x & 255) * 16, (piece->far_colour.y & 255) * 16,
                             (piece->far_colour.z & 255) * 16};
    const LongVector *far = RenderState.far_colour;
    const int32_t fade = RenderState.fade;
    RenderState.far_colour = &tint;
    RenderState.fade = a;
    draw_model_quad(piece, matrix, flags);
    RenderState.far_colour = far;
    RenderState.fade = fade;
}

int32_t PogoKerbStoneOf(int32_t c, int32_t r, int32_t side) { return kerb_colour(c, r, side); }

void Island_FloodFill(int32_t c, int32_t r, int32_t hero, int32_t *map)
{
    // An explicit stack: the floor has 64 tiles, each pushed at most once per neighbour.
    int32_t stack[64 * 8 + 1][2];
    int32_t n = 0;
    stack[n][0] = c;
    stack[n][1] = r;
    n++;
    while (n > 0) {
        n--;
        const int32_t x = stack[n][0], y = stack[n][1];
        if (!pogo_on_floor(x, y) || map[y * 8 + x] || pogo_tile(x, y).owner == hero)
            continue;
        map[y * 8 + x] = 1;
        for (int32_t dx = -1; dx <= 1; dx++)
            for (int32_t dy = -1; dy <= 1; dy++)
                if ((dx || dy) && n < 64 * 8) {
                    stack[n][0] = x + dx;
                    stack[n][1] = y + dy;
                    n++;
                }
    }
}

void Tiles_FloodFillIslandMap(int32_t *map, int32_t hero)
{
    for (int32_t c = 0; c < 8; c++)
        for (int32_t r = 0; r < 8; r++)
            map[r * 8 + c] = pogo_tile(c, r).owner == hero;
    for (int32_t c = 0; c < 8; c++)
        for (int32_t r = 0; r < 8; r++) {
            if (c != 0 && c != 7 && r != 0 && r != 7)
                continue;
            if (edge_start(c, r, hero))
                Island_FloodFill(c, r, hero, map);
        }
}

int32_t Tiles_CountUnflagged(int32_t *map, int32_t hero, int32_t claim)
{
    int32_t n = 0;
    for (int32_t c = 0; c < 8; c++)
        for (int32_t r = 0; r < 8; r++) {
            PogoTile &t = pogo_tile(c, r);
            if (map[r * 8 + c] || t.occupancy || pogo_special(t))
                continue;
            n++;
            if (!claim)
                continue;
            t.previous_owner = t.owner;
            t.owner = (int16_t)hero;
            t.state = TILE_DELAYED;
            t.timer = 10;
            refresh_around(c, r);
        }
    return n;
}

int32_t Tiles_CheckForIslands(int32_t hero)
{
    const int32_t level = pogo_level();
    if ((level != POGO_AGOGO && level != POGO_LOCO) || hero < 0 || hero > 3)
        return 0;
    int32_t map[64];
    Tiles_FloodFillIslandMap(map, hero);
    const int32_t n = Tiles_CountUnflagged(map, hero, 1);
    if (n) {
        PogoPlaySfx(SFX_CAPTURE, Heroes[hero].model_engine);
        if (level == POGO_AGOGO)
            Bank_Tiles(hero);
    }
    return n;
}

void Tiles_PlayerIsStealing(int32_t thief, int32_t victim)
{
    if (thief < 0 || thief > 3)
        return;
    for (int32_t c = 0; c < 8; c++)
        for (int32_t r = 0; r < 8; r++) {
            PogoTile &t = pogo_tile(c, r);
            if (t.owner != victim)
                continue;
            t.previous_owner = (int16_t)victim;
            t.owner = (int16_t)thief;
            t.state = TILE_DELAYED;
            t.timer = 10;
            refresh_around(c, r);
        }
}

void PogoFour_FreezeMyTiles(int32_t hero)
{
    if (PogoPadlockNas)
        pogo_state(PogoPadlockNas) = 6;
    int32_t n = 0;
    for (PogoTile &t : PogoGrid) {
        if (t.owner != hero || t.state != TILE_NORMAL)
            continue;
        t.state = TILE_LOCKED;
        t.timer = 240;
        t.note = n == 0 ? 1 : 0;
        n++;
    }
    Tile_UpdateAll();
    if (n)
        PogoPlaySfx(SFX_FREEZE, Heroes[hero].model_engine);
}

void PogoFour_UnfreezeMyTiles(int32_t hero)
{
    int32_t n = 0;
    for (int32_t c = 0; c < 8; c++)
        for (int32_t r = 0; r < 8; r++) {
            PogoTile &t = pogo_tile(c, r);
            if (t.owner != hero || t.state != TILE_LOCKED)
                continue;
            t.state = TILE_NORMAL;
            t.note = 0;
            refresh_around(c, r);
            n++;
        }
    if (n)
        PogoPlaySfx(SFX_UNFREEZE, Heroes[hero].model_engine);
}

void PogoFour_PlayerHasStoodOnOwnTile(int32_t hero)
{
    int32_t n = 0;
    for (int32_t c = 0; c < 8; c++)
        for (int32_t r = 0; r < 8; r++) {
            PogoTile &t = pogo_tile(c, r);
            if (t.owner != hero)
                continue;
            t.owner = TILE_OWNER_NONE;
            t.state = TILE_NORMAL;
            t.timer = 0;
            Tile_Update(c, r);
            n++;
        }
    if (n)
        PogoPlaySfx(SFX_WIPE, Heroes[hero].model_engine);
}

void Tile_Update(int32_t c, int32_t r)
{
    if (!pogo_on_floor(c, r))
        return;
    PogoTile &t = pogo_tile(c, r);
    if (!t.map_piece)
        return;
    const int32_t crystal = pogo_crystal(), odd = FrameCount & 1;
    const LevelPictures &p = Pictures[pogo_level() - POGO_FIRST_LEVEL];
    const uint16_t unclaimed = crystal ? p.unclaimed_alt : p.unclaimed;
    const uint16_t *owners = crystal ? p.owners_alt : p.owners;
    const int32_t owned = t.owner >= 0 && t.owner < 4;
    const uint16_t own_colour = owned ? owners[t.owner] : unclaimed;
    const uint16_t claimed = owned ? claimed_picture(p, crystal, c, r, t.owner) : unclaimed;
    switch (t.state) {
    case TILE_DELAYED: {
        const int32_t had = t.previous_owner >= 0 && t.previous_owner < 4;
        if (!had) {
            t.picture = odd ? unclaimed : claimed;
            t.colour = odd ? unclaimed : own_colour;
        } else {
            t.picture = claimed;
            if (t.previous_owner != t.owner)
                t.colour = odd ? owners[t.previous_owner] : own_colour;
        }
        break;
    }
    case TILE_NORMAL:
        t.picture = owned ? claimed : unclaimed;
        t.colour = owned ? own_colour : unclaimed;
        break;
    case TILE_FIZZLE: {
        const int32_t prev = t.previous_owner >= 0 && t.previous_owner < 4 ? t.previous_owner : 0;
        t.picture = odd ? claimed_picture(p, crystal, c, r, prev) : unclaimed;
        t.colour = odd ? owners[prev] : unclaimed;
        break;
    }
    case TILE_TNT: {
        const int32_t step = t.timer / 30 < 0 ? 0 : t.timer / 30 > 3 ? 3 : t.timer / 30;
        t.picture = t.colour = (crystal ? TileStepFramesAlt : TileStepFrames)[step];
        break;
    }
    case TILE_NITRO:
        t.picture = t.colour = crystal ? 0x304F : 0x3045;
        break;
    case TILE_CROSS:
        t.picture = t.colour = crystal ? 0x304A : 0x3040;
        break;
    case TILE_LOCKED:
        if (owned) {
            t.picture = crystal ? 0x3045 : 0x3031;
            t.colour = own_colour;
        }
        break;
    default:
        break;
    }
    show_picture(t);
}

void Tile_UpdateAll()
{
    for (int32_t c = 0; c < 8; c++)
        for (int32_t r = 0; r < 8; r++)
            Tile_Update(c, r);
}
