// The pogo floor's enclosures (a hero's tiles closing a region off from the floor's edge, on
// level 11 with the kerb stones of its colour as part of the wall), stealing, the level-13
// freeze and wipe, and the pictures the tiles show.
#include <cstring>

#include "game/core/maths.h"
#include "game/hero/hero.h"
#include "game/load/dbase.h"
#include "game/modes/pogo/pogo.h"
#include "game/modes/pogo/pogo_pictures.inc"
#include "game/shell/gameinfo.h"
#include "game/shell/shell.h"
#include "render/layer/draw.h"
#include "render/layer/view.h"
#include "game/text/screenitems.h"
#include "render/layer/subobject.h"

namespace {

constexpr int32_t SFX_CAPTURE = 1309, SFX_WIPE = 1355, SFX_FREEZE = 1356, SFX_UNFREEZE = 1357;

// The four arcs of the kerb ring: the colour of the stone outside edge tile (c, r) on the side
// given, or -1 when the tile does not touch that side.
int32_t kerb_colour(int32_t c, int32_t r, int32_t side)
{
    // A corner tile touches two sides, so callers ask about each side separately.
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
    // Looks at up to three stones along the side, leaving out positions past its ends: tile (0, 3)
    // on side 0 needs stones 2, 3 and 4, while corner (0, 0) needs 0 and 1. One stone of another
    // colour leaves the side open.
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

// Away from level 11 the floor's edge is no wall at all, so every edge tile starts a flood. On
// level 11 one open side is enough, even if a corner's other side is closed.
int32_t edge_start(int32_t c, int32_t r, int32_t hero)
{
    if (pogo_level() != POGO_AGOGO)
        return 1;
    for (int32_t side = 0; side < 4; side++)
        if (kerb_colour(c, r, side) >= 0 && !side_closed(c, r, side, hero))
            return 1;
    return 0;
}

using LevelPictures = PogoPictureSet;
constexpr const PogoPictureSet *Pictures = PogoLevelPictures;
constexpr const uint16_t *TileStepFrames = PogoTntPictures, *TileStepFramesAlt = PogoTntPicturesAlt;

// Sides run west, south, east, north here, unlike kerb_colour's own numbering, so KerbSide
// translates between them. Past the floor's edge the kerb stone stands in for the missing
// neighbour.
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
    // Each neighbour of the same owner adds its own bit, west 1, south 2, east 4 and north 8, so a
    // tile joined west and east shows base + 5. The set needs 16 pictures in a row from the base.
    for (int32_t side = 0; side < 4; side++)
        if (same_owner(c, r, owner, side))
            base = (uint16_t)(base + (1 << side));
    return base;
}

// The picture and colour word wait on the tile until its piece's drawing writes them into
// the quad's primitives.
void show_picture(PogoTile &t)
{
    if (!t.map_piece)
        return;
    // Zero means nothing is waiting, so psxpogo_render_tile skips a picture or colour of 0.
    t.pending_picture = t.picture;
    t.pending_colour = t.colour;
}

// The texture record a picture number names in the piece's texture set; null none.
const TextureRecord *picture_record(const SubObject *piece, uint16_t picture)
{
    if (!piece->model || (picture & FRAME_KIND) != FRAME_SPRITE)
        return nullptr;
    // The low 12 bits are the index into the set, checked against its count so that a number from
    // a larger set gives null.
    const TextureSet &set = piece->model->textures;
    const int32_t n = picture & 0xFFF;
    return set.textures && n < set.texture_count ? &set.textures[n] : nullptr;
}

} // namespace

// Draws the tile's quad and then hands any waiting picture to its two primitives. The quad is
// drawn even when the piece belongs to no floor tile.
void psxpogo_render_tile(SubObject *piece, const Matrix *matrix, uint32_t flags)
{
    draw_model_quad(piece, matrix, flags);
    // The piece's word holds column + 1 in the tens and 7 - row in the units: 34 is column 2, row
    // 3. Words outside 10..87 or with a last digit above 7 name no tile.
    const int32_t a = pogo_piece_word(piece), c = a / 10 - 1, r = 7 - a % 10;
    if (a < 10 || a > 87 || a % 10 > 7)
        return;
    PogoTile &t = pogo_tile(c, r);
    FacePrim *body[2] = {(FacePrim *)piece->sprite_prims[0], (FacePrim *)piece->sprite_prims[1]};
    // Returning here leaves the waiting words in place, so a later draw can still apply them.
    if (t.map_piece != piece || !body[0] || !body[1])
        return;
    // A picture's four coordinate words and its image go into both primitives, the colour
    // word's picture gives their palette.
    if (t.pending_picture) {
        if (const TextureRecord *p = picture_record(piece, t.pending_picture))
            for (FacePrim *b : body) {
                memcpy(b->uv, p->uv, sizeof b->uv);
                b->image_id = p->image_id;
            }
        // Cleared even if no record was found, so an unknown number is dropped and not tried again
        // at each draw.
        t.pending_picture = 0;
    }
    if (t.pending_colour) {
        if (const TextureRecord *p = picture_record(piece, t.pending_colour))
            for (FacePrim *b : body)
                b->palette_id = p->palette_id;
        t.pending_colour = 0;
    }
}

int32_t PogoKerbStoneOf(int32_t c, int32_t r, int32_t side) { return kerb_colour(c, r, side); }

// Marks in map everything reachable from the start without crossing the hero's tiles. It also
// spreads diagonally, so a wall whose tiles touch just at their corners does not hold it; the
// tiles must join by their sides.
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
        // The floor test must come first, as the steps below push positions outside the map.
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

// Leaves 1 on the hero's own tiles and on those the flood reached from the edge, so a 0 means
// enclosed. The own tiles must be marked before any flood starts, since they are not to be counted
// as captured.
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

// Counts the enclosed tiles and, with claim set, gives them to the hero. Occupied and special
// tiles are neither counted nor taken. The map was finished beforehand, so changing owners during
// the loop does not affect which tiles qualify.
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
            // The old owner is kept for Tile_Update, which blinks between the two colours while
            // the tile is delayed. The new owner must be in place before the redraw, because
            // neighbours choose their joined pictures by it.
            t.previous_owner = t.owner;
            t.owner = (int16_t)hero;
            t.state = TILE_DELAYED;
            t.timer = 10;
            Tile_UpdateAround(c, r);
        }
    return n;
}

int32_t Tiles_CheckForIslands(int32_t hero)
{
    // The result is the number of tiles captured, 0 on the levels without enclosures. Banking
    // follows the claim so that the captured tiles already belong to the hero.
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

// Takes all the victim's tiles in whatever state they are, and each passes through the same
// 10-count delay as a captured one.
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
            Tile_UpdateAround(c, r);
        }
}

// Locks the hero's normal tiles and leaves those in other states alone. The first one locked gets
// note 1 and the others 0, so one tile stands for the group.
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

// Reverses the freeze for tiles the hero still owns; one that has changed hands or state is
// skipped. PogoDropPower calls this when the freeze goes, and with nothing locked it makes no
// sound.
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
            Tile_UpdateAround(c, r);
            n++;
        }
    if (n)
        PogoPlaySfx(SFX_UNFREEZE, Heroes[hero].model_engine);
}

// Returns all the hero's tiles to unowned, whatever state they are in, and redraws each one alone
// without its neighbours.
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

// Works out picture and colour from the tile's state and owner, and changes neither of those. The
// blinking states depend on the frame count's lowest bit, so they need a call each frame to
// alternate. Positions off the floor are ignored, which lets callers pass neighbours unchecked.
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
        // A tile that had no owner blinks between unclaimed and claimed. One taken from another
        // hero keeps the claimed shape and blinks just its colour.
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
        // The previous owner indexes the colour table below, so a value out of range is replaced
        // by 0.
        const int32_t prev = t.previous_owner >= 0 && t.previous_owner < 4 ? t.previous_owner : 0;
        t.picture = odd ? claimed_picture(p, crystal, c, r, prev) : unclaimed;
        t.colour = odd ? owners[prev] : unclaimed;
        break;
    }
    case TILE_TNT: {
        // One picture for each 30 of the timer, held to 0..3: 45 gives step 1, and 200 gives 6,
        // shown as 3.
        const int32_t step = t.timer / 30 < 0 ? 0 : t.timer / 30 > 3 ? 3 : t.timer / 30;
        t.picture = t.colour = (crystal ? TileStepFramesAlt : TileStepFrames)[step];
        break;
    }
    case TILE_NITRO:
        t.picture = t.colour = crystal ? PogoNitroPictureAlt : PogoNitroPicture;
        break;
    case TILE_CROSS:
        t.picture = t.colour = crystal ? PogoCrossPictureAlt : PogoCrossPicture;
        break;
    case TILE_LOCKED:
        if (owned) {
            t.picture = crystal ? PogoLockedPictureAlt : PogoLockedPicture;
            t.colour = own_colour;
        }
        break;
    default:
        break;
    }
    show_picture(t);
}

// On level 11 a tile's picture depends on its four side neighbours, so a change of owner must
// redraw them too. Elsewhere the tile alone is enough.
void Tile_UpdateAround(int32_t c, int32_t r)
{
    Tile_Update(c, r);
    if (pogo_level() != POGO_AGOGO)
        return;
    Tile_Update(c - 1, r);
    Tile_Update(c + 1, r);
    Tile_Update(c, r - 1);
    Tile_Update(c, r + 1);
}

void Tile_UpdateAll()
{
    for (int32_t c = 0; c < 8; c++)
        for (int32_t r = 0; r < 8; r++)
            Tile_Update(c, r);
}
