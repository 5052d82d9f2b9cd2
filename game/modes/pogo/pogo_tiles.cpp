// The pogo floor's tiles: the grid's set-up from the map scene's pieces, the occupancy and the
// timed states of every frame, the claim of a landing (with the level-12 cross rule and the
// level-13 own-tile rule), the TNT and nitro blasts, the zaps along a line, banking and the
// score.
//
// The map scene is data a mod can replace: a piece names its tile by its model number (10 (c
// + 1) + 7 - r), only numbers naming one of the 64 tiles are taken, and a tile without a piece
// is never drawn or spawned on but keeps its state.
#include "game/core/maths.h"
#include "game/hero/hero.h"
#include "game/level/levelfx.h"
#include "game/load/dbase.h"
#include "render/layer/navigate.h"
#include "game/modes/pogo/pogo.h"
#include "game/objects/collide.h"
#include "game/level/effects.h"
#include "game/shell/gameinfo.h"
#include "render/layer/mapscene.h"
#include "game/text/screenitems.h"
#include "render/layer/subobject.h"
#include "sound/sound.h"

#include "game/modes/pogo/pogo_premap.inc"

namespace {

// Runs the 8 by 8 floor as one shared array of tile records, PogoGrid, each with an owner, a state
// and a countdown. PogoGrid_Init resets the records and ties them to map pieces; PogoOccupancy and
// PogoTileTimers then move them on, in that order, because the timers read the occupancy. A
// landing enters through Set_Tile_Under_Player, which tries the level rules, then the tile's
// state, and only then a plain claim. Zaps and blasts rewrite tiles directly, and Bank_Tiles turns
// owned tiles into score through Handle_Score.
constexpr int32_t FIRST_TILE_MODEL = 10, LAST_TILE_MODEL = 87;
// Some of these are the first of a run: SFX_NOTE gets 0 to 6 added (1302 to 1308), SFX_CLAIM and
// SFX_LOCKED the hero number (1370 to 1373 for a claim).
constexpr int32_t SFX_NOTE = 1302, SFX_TNT_TICK = 1008, SFX_CLAIM = 1370, SFX_CROSS = 1301;
constexpr int32_t SFX_LOCKED = 1358, SFX_WIPE = 1355, SFX_TNT = 1004, SFX_NITRO = 1009, SFX_CRYSTAL = 1321;
constexpr int32_t PUFF_FX = 0x1605;

void play_at_piece(int32_t sound, const PogoTile &t)
{
    if (t.map_piece) {
        const LongVector at = {t.map_piece->x, t.map_piece->y, t.map_piece->z};
        PlaySfx(sound, nullptr, &at, 4096, 7680, 0);
    } else {
        PlaySfx(sound, nullptr, nullptr, 4096, 7680, 0);
    }
}

// Both signs are tested because blast sets only the status bit; a hero showing either one is left
// out of a further blast.
int32_t dazed(int32_t hero) { return (Heroes[hero].status & POGO_DAZED_BIT) || Heroes[hero].action == POGO_ACT_DAZED; }

void blast(int32_t c, int32_t r, int32_t nitro)
{
    PogoTile &t = pogo_tile(c, r);
    const int32_t corner_x = c * POGO_TILE - POGO_HALF, corner_z = r * POGO_TILE - POGO_HALF;
    for (int32_t hero = 0; hero < 4; hero++) {
        HeroSlot &h = Heroes[hero];
        if (!h.object || !h.model_engine || dazed(hero))
            continue;
        // Rounds down to the corner of the hero's tile, for negative positions too: x = -300 gives
        // -512, the corner of column 3.
        const int32_t hx = h.model_engine->position.x & ~511, hz = h.model_engine->position.z & ~511;
        const int32_t dx = hx - corner_x, dz = hz - corner_z;
        // Both corners are multiples of 512, so only differences of -512, 0 and 512 pass: the
        // blast reaches the 3 by 3 block round the tile, wherever in a tile the hero stands.
        if (dx < -767 || dx > 767 || dz < -767 || dz > 767)
            continue;
        // In this challenge a human gets flag 1 in place of the daze bit, and PogoWinner_Crystal
        // looks for that flag. Computer heroes are dazed as usual.
        if (nitro && pogo_level() == POGO_LOCO && pogo_crystal() && !pogo_is_cpu(hero)) {
            PogoPlay[hero].flags |= 1;
            PogoPlaySfx(SFX_CRYSTAL, h.model_engine);
        } else {
            h.status |= POGO_DAZED_BIT;
        }
    }
    // Only the centre tile is emptied; the neighbours keep their owners even though heroes on them
    // are hit.
    t.owner = TILE_OWNER_NONE;
    t.state = TILE_NORMAL;
    t.timer = 0;
    // TNT leaves the redraw to the caller, and both callers here do it after Tile_FireTnt. The
    // nitro countdown does not, so it happens here.
    if (nitro)
        Tile_Update(c, r);
    if (t.map_piece) {
        const LongVector at = {t.map_piece->x, t.map_piece->y, t.map_piece->z};
        Pogo_SpawnPuff(&at, nitro ? 2 : 1);
    }
    play_at_piece((nitro ? SFX_NITRO : SFX_TNT) + Random(4), t);
}

// The normal claim of a tile for a hero (step 5 of a landing).
void claim(int32_t hero, int32_t c, int32_t r)
{
    PogoTile &t = pogo_tile(c, r);
    // A locked tile turns other heroes away in Set_Tile_Under_Player, whose switch returns for it,
    // but a zap still takes it, as pogo_special does not count it.
    if (PogoPlay[hero].power == POWER_FREEZE) {
        t.state = TILE_LOCKED;
        t.timer = 240;
    } else {
        t.state = TILE_NORMAL;
    }
    t.owner = (int16_t)hero;
    Tile_UpdateAround(c, r);
    Tiles_CheckForIslands(hero);
}

// Level 12: a cross tile is claimed, then zapped from in every direction with a neighbour.
int32_t cross_rule(int32_t hero, int32_t c, int32_t r, int32_t landed)
{
    PogoTile &t = pogo_tile(c, r);
    if (pogo_level() != POGO_LOCO || t.state != TILE_CROSS)
        return 0;
    t.state = TILE_NORMAL;
    t.owner = (int16_t)hero;
    Tile_Update(c, r);
    // The rays start on the neighbours, so the cross tile itself keeps the immediate claim made
    // above and gets no delay.
    if (c > 0)
        ZapInDir(c - 1, r, -1, 0, hero);
    if (c < 7)
        ZapInDir(c + 1, r, 1, 0, hero);
    if (r > 0)
        ZapInDir(c, r - 1, 0, -1, hero);
    if (r < 7)
        ZapInDir(c, r + 1, 0, 1, hero);
    Tiles_CheckForIslands(hero);
    if (landed && Heroes[hero].model_engine)
        PogoPlaySfx(SFX_CROSS, Heroes[hero].model_engine);
    // 1 tells Set_Tile_Under_Player that the landing is dealt with; 0 lets it go on to the next
    // rule.
    return 1;
}

// Level 13: humans paint nothing in the crystal challenge, locked tiles stay, and stepping
// back onto an own tile taken earlier wipes all of the hero's tiles.
int32_t own_tile_rule(int32_t hero, int32_t c, int32_t r, int32_t landed)
{
    if (pogo_level() != POGO_PADLOCK)
        return 0;
    PogoTile &t = pogo_tile(c, r);
    if (pogo_crystal() && !pogo_is_cpu(hero))
        return 1;
    if (t.state == TILE_LOCKED) {
        if (landed)
            PogoPlaySfx(SFX_LOCKED + hero, Heroes[hero].model_engine);
        return 1;
    }
    // TILE_FLAG_TAKEN is set when the hero takes the tile and cleared by PogoTileTimers once
    // nobody stands there. Bouncing on a fresh tile is therefore harmless, while leaving and
    // coming back triggers the wipe.
    if (t.owner == hero && !(t.flags & TILE_FLAG_TAKEN)) {
        PogoFour_PlayerHasStoodOnOwnTile(hero);
        Tile_Update(c, r);
        return 1;
    }
    return 0;
}

} // namespace

// The sum is made in 64 bits so that a far position cannot overflow, and the shift rounds down: x
// = -2049 gives column -1, off the floor, where a division would give 0.
int32_t pogo_column_of(int32_t x) { return (int32_t)(((int64_t)x + POGO_HALF) >> 9); }
int32_t pogo_row_of(int32_t z) { return (int32_t)(((int64_t)z + POGO_HALF) >> 9); }
int32_t pogo_tile_centre(int32_t n) { return n * POGO_TILE - 1792; }
int32_t pogo_special(const PogoTile &t) { return t.state == TILE_TNT || t.state == TILE_NITRO || t.state == TILE_CROSS; }

// Gives 1 only on the floor. Off it, c and r are still written, with values that must not index
// the grid; for a bad hero number or a missing model they are left untouched.
int32_t pogo_hero_tile(int32_t hero, int32_t *c, int32_t *r)
{
    if (hero < 0 || hero > 3 || !Heroes[hero].model_engine)
        return 0;
    const LongVector &p = Heroes[hero].model_engine->position;
    *c = pogo_column_of(p.x);
    *r = pogo_row_of(p.z);
    return pogo_on_floor(*c, *r);
}

void PogoSnapHero(int32_t hero)
{
    EngineRecord *e = Heroes[hero].model_engine;
    if (!e)
        return;
    // Rounds down to the tile's corner, then adds half a tile: -300 becomes -512, then -256, the
    // centre of column 3. The height is not touched.
    e->position.x = (e->position.x & ~511) | 256;
    e->position.z = (e->position.z & ~511) | 256;
}

void PogoClearReservations(int32_t value)
{
    for (PogoTile &t : PogoGrid)
        if (t.reservation == value)
            t.reservation = 0;
}

int32_t PogoCountTiles(int32_t hero)
{
    int32_t n = 0;
    for (const PogoTile &t : PogoGrid)
        n += t.owner == hero;
    return n;
}

int32_t pogo_piece_word(const SubObject *piece)
{
    // The first two bytes of the model data, low byte first, as a signed number. Without data the
    // result is -1, which falls below FIRST_TILE_MODEL and so never names a tile.
    const uint8_t *data = MapScene && MapScene->entry && piece ? model_entry_data(MapScene->entry, piece->frame) : nullptr;
    return data ? (int16_t)(data[0] | data[1] << 8) : -1;
}

void PogoGrid_Init()
{
    for (PogoTile &t : PogoGrid) {
        // A fresh record also drops the map_piece pointer, which could otherwise point into an
        // earlier scene when this one has no piece for the tile.
        t = PogoTile{};
        t.owner = TILE_OWNER_NONE;
        t.state = TILE_NORMAL;
        t.previous_owner = TILE_OWNER_NONE;
    }
    PogoKerbObj = nullptr;
    const SubObject *last = MapScene && MapScene->subs ? MapScene->subs + MapScene->sub_count : nullptr;
    for (SubObject *p = MapScene ? MapScene->subs : nullptr; p && p < last; p = p->next) {
        const int32_t a = pogo_piece_word(p);
        if (a == PogoKerbPiece && pogo_level() == POGO_AGOGO) {
            PogoKerbObj = p;
            continue;
        }
        // The last digit holds the row, so 8 and 9 name nothing. Number 23 gives column 23 / 10 -
        // 1 = 1 and row 7 - 3 = 4. If two pieces share a number, the later one in the list becomes
        // the tile's piece.
        if (a < FIRST_TILE_MODEL || a > LAST_TILE_MODEL || a % 10 > 7)
            continue;
        PogoTile &t = pogo_tile(a / 10 - 1, 7 - a % 10);
        t.map_piece = p;
        p->flags |= 0x1020000;
        p->sprite_prims[0] = p->sprite_prims[1] = nullptr;
        if (sub_use_quad_model(p))
            p->draw = psxpogo_render_tile;
    }
    Tile_UpdateAll();
}

void PogoOccupancy()
{
    for (PogoTile &t : PogoGrid)
        t.occupancy = 0;
    for (int32_t hero = 0; hero < 4; hero++) {
        int32_t c, r;
        // 0 means empty and 1 to 4 a hero. On a shared tile the highest-numbered hero stays, and
        // PogoJevNas below overrides them all with 5.
        if (Heroes[hero].object && pogo_hero_tile(hero, &c, &r))
            pogo_tile(c, r).occupancy = (int16_t)(hero + 1);
    }
    if (PogoJevNas && PogoJevNas->first_engine) {
        const LongVector &p = PogoJevNas->first_engine->position;
        const int32_t c = pogo_column_of(p.x), r = pogo_row_of(p.z);
        if (pogo_on_floor(c, r))
            pogo_tile(c, r).occupancy = 5;
    }
}

void PogoTileTimers()
{
    for (int32_t c = 0; c < 8; c++)
        for (int32_t r = 0; r < 8; r++) {
            PogoTile &t = pogo_tile(c, r);
            if (pogo_level() == POGO_PADLOCK && t.occupancy == 0)
                t.flags &= (uint16_t)~TILE_FLAG_TAKEN;
            switch (t.state) {
            case TILE_DELAYED:
                // A timer of T ends on call T - 1: the 6 that ZapInDir gives its first tile runs
                // out on the fifth call, the 10 of the second on the ninth.
                if (--t.timer <= 1) {
                    t.state = TILE_NORMAL;
                    // Undoes the 2 + taken of ZapInDir, so successive tiles of a line play
                    // successive notes. An eighth tile would give 7 and stays silent.
                    const int32_t step = t.note - 2;
                    if (step >= 0 && step <= 6)
                        play_at_piece(SFX_NOTE + step, t);
                    t.note = 0;
                }
                Tile_Update(c, r);
                break;
            case TILE_FIZZLE:
                if (--t.timer <= 1) {
                    t.state = TILE_NORMAL;
                    t.timer = 0;
                    t.owner = TILE_OWNER_NONE;
                }
                Tile_Update(c, r);
                break;
            case TILE_TNT: {
                // a is the value before the countdown, so the ticks crowd together toward the end;
                // the blast comes when a is 2. Without a note the countdown is silent.
                const int32_t a = t.timer--;
                if (t.note && (a == 91 || a == 61 || a == 31 || a == 21 || a == 11))
                    play_at_piece(SFX_TNT_TICK, t);
                if (t.timer <= 1)
                    Tile_FireTnt(c, r);
                Tile_Update(c, r);
                break;
            }
            case TILE_NITRO:
                if (--t.timer <= 1)
                    Tile_FireNitro(c, r);
                break;
            default:
                break;
            }
        }
}

void Set_Tile_Under_Player(int32_t hero, int32_t landed)
{
    int32_t c, r;
    if (!pogo_hero_tile(hero, &c, &r))
        return;
    PogoTile &t = pogo_tile(c, r);
    t.reservation = 0;
    if (landed) {
        PogoAIPlay[hero].landed = 1;
        // The owner has to be compared before the rules below run, since they and claim overwrite
        // it.
        if (t.owner != hero) {
            PogoPlaySfx(SFX_CLAIM + hero, Heroes[hero].model_engine);
            t.flags |= TILE_FLAG_TAKEN;
        }
    } else if (t.owner != hero) {
        t.flags |= TILE_FLAG_TAKEN;
    }
    if (cross_rule(hero, c, r, landed) || own_tile_rule(hero, c, r, landed))
        return;
    // A free tile goes straight to the claim without a look at its state. On another hero's tile
    // only the normal and fizzling states may be taken over; TNT and nitro go off at once and
    // leave the tile to nobody.
    if (t.owner != TILE_OWNER_NONE) {
        if (t.owner == hero)
            return;
        switch (t.state) {
        case TILE_NORMAL:
        case TILE_FIZZLE:
            break;
        case TILE_TNT:
            Tile_FireTnt(c, r);
            Tile_Update(c, r);
            return;
        case TILE_NITRO:
            Tile_FireNitro(c, r);
            Tile_Update(c, r);
            return;
        default:
            return;
        }
    }
    claim(hero, c, r);
}

// Claims directly, past the level rules and without setting off TNT or nitro; whoever owned the
// tile loses it.
void PogoClaimTile(int32_t hero, int32_t c, int32_t r)
{
    if (pogo_on_floor(c, r) && hero >= 0 && hero < 4)
        claim(hero, c, r);
}

void Tile_FireTnt(int32_t c, int32_t r)
{
    if (pogo_on_floor(c, r))
        blast(c, r, 0);
}

void Tile_FireNitro(int32_t c, int32_t r)
{
    if (pogo_on_floor(c, r))
        blast(c, r, 1);
}

void ZapInDir(int32_t c, int32_t r, int32_t dx, int32_t dz, int32_t hero)
{
    int32_t taken = 0;
    for (int32_t k = 0; k < 8 && pogo_on_floor(c, r); k++, c += dx, r += dz) {
        PogoTile &t = pogo_tile(c, r);
        // The line passes over these tiles without breaking. As taken does not grow, they leave no
        // gap in the timing or the notes.
        if (pogo_special(t))
            continue;
        t.previous_owner = t.owner;
        t.owner = (int16_t)hero;
        t.state = TILE_DELAYED;
        // The third tile taken has taken = 2, hence timer 14 and note 4, and plays SFX_NOTE + 2
        // when it settles.
        t.timer = (int16_t)(6 + 4 * taken);
        t.note = (uint8_t)(2 + taken);
        taken++;
        Tile_UpdateAround(c, r);
        // Without a direction the loop would stay on one tile and take it again and again, pushing
        // its timer up each time.
        if (dx == 0 && dz == 0)
            break;
    }
}

void ZapFourWays(int32_t c, int32_t r, int32_t hero)
{
    if (c > 0)
        ZapInDir(c - 1, r, -1, 0, hero);
    if (c < 7)
        ZapInDir(c + 1, r, 1, 0, hero);
    if (r > 0)
        ZapInDir(c, r - 1, 0, -1, hero);
    if (r < 7)
        ZapInDir(c, r + 1, 0, 1, hero);
}

int32_t Bank_Tiles(int32_t hero)
{
    int32_t n = 0;
    for (int32_t c = 0; c < 8; c++)
        for (int32_t r = 0; r < 8; r++) {
            PogoTile &t = pogo_tile(c, r);
            if (t.owner != hero)
                continue;
            // Ownership ends at once, so a tile cannot be banked twice and is free to claim while
            // it fizzles. The state is overwritten as well, which removes any TNT or nitro on the
            // hero's own tiles.
            t.owner = TILE_OWNER_NONE;
            t.state = TILE_FIZZLE;
            t.timer = 10;
            t.previous_owner = (int16_t)hero;
            n++;
        }
    // These stay 0 when the hero has no model, so the score is still paid and just the floating
    // number appears at tile 0, 0.
    int32_t c = 0, r = 0;
    if (n) {
        pogo_hero_tile(hero, &c, &r);
        Handle_Score(hero, c, r, n);
    }
    return n;
}

void Handle_Score(int32_t hero, int32_t c, int32_t r, int32_t count)
{
    if (pogo_round_over() || hero < 0 || hero > 3)
        return;
    if (count)
        CreateFloatyScore(c * 512 - 1792, World_floor_level - 256, r * 512 - 2048, count, 0);
    HeroSlot &h = Heroes[hero];
    // The relic challenge counts down to 0, where the winner rules look for a finished count: a
    // bank larger than what is left ends the count at 0 (with teams the partner pays the rest,
    // down to 0 as well), never below, or the hero could never finish.
    if (pogo_relic()) {
        if (h.score < count) {
            // With 3 left and a bank of 8, the hero ends at 0 and 5 pass to the partner, whose 4
            // also become 0. A score already below 0 counts as 0 here.
            const int32_t rest = count - (h.score > 0 ? h.score : 0);
            h.score = 0;
            const int32_t p = h.partner;
            if (GameInfoState.Teams && p >= 0 && p < 4 && p != hero)
                Heroes[p].score = (int16_t)(Heroes[p].score > rest ? Heroes[p].score - rest : 0);
        } else {
            h.score = (int16_t)(h.score - count);
        }
        return;
    }
    // Here the score is the best single bank, not a sum: banks of 5, 12 and 7 leave 12.
    if (pogo_crystal() && pogo_level() == POGO_AGOGO) {
        if (count > h.score)
            h.score = (int16_t)count;
        return;
    }
    h.score = (int16_t)(h.score + count);
}

void Pogo_SpawnPuff(const LongVector *position, int32_t variant)
{
    (void)PUFF_FX;
    SpawnModelFx(variant, position, &HeroModelBank[PogoEffectsEntry]);
}
