// The first boss fight's floor: the 7 x 7 tiles (single quads from the sprite prim pool), the
// ripple that the boss's stomp sends out over them, the floor waves that drop rows of tiles as
// pits, the columns that jump at a stomp, the floor cover that rises while the minions are
// about, the floor contour, the pit check and the floor's bounds.
//
// The tiles, columns and cover come from the map scene's pieces, which a mod can replace: a
// piece's model number names what it is, and only numbers that name a tile (10 to 87, last
// digit 0 to 7, inside the 7 x 7 floor), a column (100 to 119) or the cover (150) are taken.
#include <initializer_list>

#include "game/core/maths.h"
#include "game/core/ovlsection.h"
#include "game/hero/hero.h"
#include "game/hero/herohooks.h"
#include "game/modes/firstboss/mokko.h"
#include "game/modes/shared/mode_geometry.h"
#include "game/objects/collide.h"
#include "render/engine.h"
#include "render/layer/mapscene.h"
#include "render/layer/prims.h"
#include "game/text/screenitems.h"
#include "render/layer/subobject.h"
#include "sound/sound.h"

// MokkoInitTiles ties the scene's pieces to the tile and column tables and notes their rest poses,
// which the rest of the code works from. The start functions only set state; MokkoUpdateFloor
// plays it out each frame, moving the cover, waves, columns and tiles in that order. The contour
// and the pit check then read the tile heights and pit flags it left. Smaller y is higher
// throughout.
constexpr int32_t SPRITE_PRIMS = 200;
constexpr int32_t FIRST_TILE = 10, LAST_TILE = 87, FIRST_COLUMN = 100, LAST_COLUMN = 119, COVER = 150;
constexpr uint32_t TILE_FLAG = 0x1000000;
constexpr int32_t BOSS_SIDE_Z = 1536;
constexpr int32_t COLUMN_LIMIT = 96, COLUMN_PULL = 4, COLUMN_GONE = -3584;
constexpr int32_t COVER_FULL = 4096, COVER_GROW = 128, COVER_SHRINK = 320, COVER_QUIET = 512;
constexpr int32_t PIT_REACH = 31;

// Tiles are 512 units wide; columns run 0 to 6 and rows 1 to 7. The shift rounds down, so a point
// just outside gives -1 and is refused, where a division would give 0. On 0 the outputs are left
// unset.
int32_t mokko_tile_index(int32_t x, int32_t z, int32_t *column, int32_t *row)
{
    const int64_t c = ((int64_t)x + MOKKO_FLOOR_HALF) >> 9, r = ((int64_t)z + MOKKO_FLOOR_HALF) >> 9;
    if (c < 0 || c > 6 || r < 0 || r > 6)
        return 0;
    *column = (int32_t)c;
    *row = (int32_t)r + 1;
    return 1;
}

static MokkoTile *tile_under(int32_t x, int32_t z)
{
    int32_t c, r;
    return mokko_tile_index(x, z, &c, &r) ? &MokkoTiles[c][r] : nullptr;
}

void MokkoInitTiles()
{
    primpool_init(SPRITE_PRIMS);
    for (auto &column : MokkoTiles)
        for (MokkoTile &t : column)
            t = MokkoTile{};
    // Every column record is cleared, not the first six alone: on a replay (the overlay is not
    // loaded again) the records past them would keep the last round's pieces and motion.
    for (MokkoColumn &c : MokkoColumns)
        c = MokkoColumn{};
    MokkoFloorObj = nullptr;
    const SubObject *last = MapScene && MapScene->subs ? MapScene->subs + MapScene->sub_count : nullptr;
    for (SubObject *p = MapScene ? MapScene->subs : nullptr; p && p < last; p = p->next) {
        const int32_t number = p->frame & 0xFFF, tens = number / 10, units = number % 10;
        if (number >= FIRST_TILE && number <= LAST_TILE && units <= 7) {
            // Number 10 becomes column 0, row 7, and number 76 becomes column 6, row 1. Number 17
            // would give row 0 and number 80 column 7, so both are skipped.
            const int32_t column = tens - 1, row = 7 - units;
            // Column 7 and row 0 stay empty: the floor is 7 x 7.
            if (column > 6 || row < 1)
                continue;
            MokkoTiles[column][row].piece = p;
            p->sprite_prims[0] = p->sprite_prims[1] = nullptr;
            sub_use_quad_model(p);
            p->flags |= TILE_FLAG;
        } else if (number >= FIRST_COLUMN && number <= LAST_COLUMN) {
            MokkoColumn &c = MokkoColumns[number - FIRST_COLUMN];
            c = MokkoColumn{};
            c.piece = p;
            c.rest_height = (int16_t)p->y;
        } else if (number == COVER) {
            // Hidden until update_cover gives it a size.
            p->flags &= ~SUB_VISIBLE;
            MokkoFloorObj = p;
        }
    }
    for (int16_t &a : MokkoFloorState)
        a = 0;
    MokkoFloorDepth = 0;
    for (auto &column : MokkoTiles)
        for (MokkoTile &t : column) {
            if (!t.piece)
                continue;
            t.rest_frame = t.piece->frame;
            t.rest_height = (int16_t)t.piece->y;
            // A mod's piece may lie anywhere: the distance is held to what a u16 keeps.
            const int64_t dx = t.piece->x, dz = (int64_t)t.piece->z - BOSS_SIDE_Z;
            // Squares are summed in 64 bits, and a sum too big for int_sqrt's 32-bit argument
            // takes the largest distance outright.
            const int64_t sq = dx * dx + dz * dz;
            const int32_t d = sq >= 0x7FFFFFFF ? 0xFFFF : int_sqrt((int32_t)sq) / 64;
            t.distance = (uint16_t)(d > 0xFFFF ? 0xFFFF : d);
        }
}

// The running position is kept beside the row's start values, so the same wave can be played
// again. A row number of 0 ends the list.
void MokkoStartFloorWave(int32_t n)
{
    MokkoFloorWaveCur = MokkoFloorWaves[n & 3];
    for (MokkoWaveRow *r = MokkoFloorWaveCur; r->row != 0; r++) {
        r->cur_column = r->column;
        r->cur_row = r->row;
        r->countdown = r->delay;
        r->running = 1;
    }
    // Without this flag update_tiles would return early and the marked tiles would never sink.
    MokkoWaveFlag = 2;
}

void MokkoFloorWave()
{
    if (!MokkoFloorWaveCur)
        return;
    int32_t played = 0;
    for (MokkoWaveRow *r = MokkoFloorWaveCur; r->row != 0; r++) {
        if (!r->running)
            continue;
        // A period of 4 therefore marks a tile on every fifth call, as the call that finds zero
        // does the work.
        if (r->countdown > 0) {
            r->countdown--;
            continue;
        }
        if (!played) {
            PlaySfx(MOKKO_WAVE_SFX, nullptr, nullptr, 4096, 7680, 0);
            played = 1;
        }
        // A row may start off the floor: nothing is marked then, and it goes on if its first step
        // brings it inside.
        if (r->cur_column >= 0 && r->cur_column <= 6 && r->cur_row >= 1 && r->cur_row <= 7)
            MokkoTiles[r->cur_column][r->cur_row].step = 1;
        r->cur_column = (int16_t)(r->cur_column + r->column_step);
        r->cur_row = (int16_t)(r->cur_row + r->row_step);
        if (r->cur_column < 0 || r->cur_column > 6 || r->cur_row < 1 || r->cur_row > 7)
            r->running = 0;
        r->countdown = r->period;
    }
}

void MokkoSetColumns(int32_t layout)
{
    const int16_t *speeds = MokkoColumnHeights[layout & 3];
    for (int32_t i = 0; i < MOKKO_COLUMNS; i++) {
        MokkoColumn &c = MokkoColumns[i];
        if (!c.piece)
            continue;
        c.speed = speeds[i];
        c.limit = COLUMN_LIMIT;
        // A column at full speed gets no pull and keeps its pace: at -96 from a rest height of 0
        // it passes COLUMN_GONE on the 38th frame. One starting at -40 with a pull of 4 rises 180
        // and lands on the 20th.
        c.pull = (speeds[i] >= COLUMN_LIMIT || speeds[i] <= -COLUMN_LIMIT) ? 0 : COLUMN_PULL;
    }
}

// Only sets them going. Landing clears speed, limit and pull, so MokkoSetColumns must come first
// for each new jump.
void MokkoStartColumns()
{
    for (MokkoColumn &c : MokkoColumns)
        if (c.piece)
            c.moving = 1;
}

void MokkoStartRipple()
{
    MokkoWaveFlag = 1;
    MokkoFloorDepth = 768;
    // Strength falls from 176 in the band nearest the boss's side to 16 in band 10.
    for (int32_t i = 0; i <= 10; i++)
        MokkoFloorState[i] = (int16_t)(176 - 16 * i);
}

static void update_cover()
{
    SubObject *cover = MokkoFloorObj;
    if (!cover)
        return;
    if (MokkoFloorTimer) {
        if (MokkoFloorTimer == 1)
            PlaySfx(MOKKO_COVER_SFX, (SfxInstance **)&MokkoSfxEngine.sound_voice, nullptr, 4096, 7680, 0);
        MokkoFloorTimer++;
        // Full size takes 32 frames from nothing; shrinking back takes 13, with the sound stopped
        // on the 12th, when 256 is left.
        MokkoFloorSink = (int16_t)(MokkoFloorSink + COVER_GROW > COVER_FULL ? COVER_FULL : MokkoFloorSink + COVER_GROW);
        cover->flags |= SUB_VISIBLE;
    } else if (MokkoFloorSink) {
        MokkoFloorSink = (int16_t)(MokkoFloorSink <= COVER_SHRINK ? 0 : MokkoFloorSink - COVER_SHRINK);
        if (MokkoFloorSink < COVER_QUIET && MokkoSfxEngine.sound_voice)
            StopSfx((SfxInstance *)MokkoSfxEngine.sound_voice);
    }
    if (!MokkoFloorTimer && !MokkoFloorSink)
        cover->flags &= ~SUB_VISIBLE;
    cover->rs.scale = {MokkoFloorSink, MokkoFloorSink, MokkoFloorSink};
}

static void update_columns()
{
    for (MokkoColumn &c : MokkoColumns) {
        if (!c.moving || !c.piece)
            continue;
        c.speed = (int16_t)(c.speed + c.pull > c.limit ? c.limit : c.speed + c.pull);
        const int32_t height = c.piece->y + c.speed;
        if (height < COLUMN_GONE) {
            c.moving = 0;
            c.piece->flags &= ~SUB_VISIBLE;
            c.piece->y = height;
            continue;
        }
        // Past the rest height means landed: the piece is set exactly on it, so no overshoot
        // stays.
        if (height > c.rest_height) {
            c.piece->y = c.rest_height;
            c.moving = 0;
            c.speed = c.limit = c.pull = 0;
            continue;
        }
        c.piece->y = height;
    }
}

static void update_tiles()
{
    if (MokkoWaveFlag != 1 && MokkoWaveFlag != 2)
        return;
    // The source band loses 2 a frame, so a ripple of 176 dies there after 88 frames while its
    // strength travels outwards.
    MokkoFloorState[0] = (int16_t)(MokkoFloorState[0] > 2 ? MokkoFloorState[0] - 2 : 0);
    // Runs from the far end down so that each value moves one band a frame; the other way round,
    // band 0 would be copied over them all.
    for (int32_t n = MOKKO_BANDS - 1; n > 0; n--)
        MokkoFloorState[n] = MokkoFloorState[n - 1];
    // The phase makes a full turn of 4096 in 128 frames. Wrapping at 65536 does no harm, as that
    // is a whole number of turns.
    MokkoFloorDepth = (uint16_t)(MokkoFloorDepth + 32);
    for (int32_t c = 0; c <= 6; c++)
        for (int32_t r = 1; r <= 7; r++) {
            MokkoTile &t = MokkoTiles[c][r];
            if (!t.piece)
                continue;
            const int32_t band = t.distance / 128;
            const int32_t amplitude = band < MOKKO_BANDS ? MokkoFloorState[band] : 0;
            const int32_t angle = (t.distance + MokkoFloorDepth + 3072) & 4095;
            t.piece->y = t.rest_height + ((amplitude * table_cos(angle)) >> 12);
            // A marked tile is a pit for as long as its models play. The frame after the last one,
            // step is 0 and the other branch restores the rest model and clears the pit.
            if (t.step) {
                t.pit |= MOKKO_PIT;
                t.piece->frame = MokkoTileModels[t.step];
                t.step = (uint16_t)(t.step + 1 >= MOKKO_TILE_FRAMES ? 0 : t.step + 1);
            } else {
                t.piece->frame = t.rest_frame;
                t.pit &= (uint16_t)~MOKKO_PIT;
            }
        }
}

// Waves go before tiles so that a tile marked this frame starts sinking in the same frame.
void MokkoUpdateFloor()
{
    update_cover();
    MokkoFloorWave();
    update_columns();
    update_tiles();
}

int32_t GetMokkoContour(EngineRecord *engine)
{
    const int32_t height = engine->position.y - World_floor_level;
    const MokkoTile *t = tile_under(engine->position.x, engine->position.z);
    // Off the tiles the ground counts as 2048 lower, and platforms are not asked.
    if (!t)
        return height - 2048;
    return AddPlatformContour(engine, t->piece ? height - t->piece->y : height);
}

int32_t MOKKO_KeepInBounds(EngineRecord *engine)
{
    // With the flag set, the box's radius is kept inside 1696: a radius of 200 stops the centre at
    // 1496.
    const int32_t limit = (engine->box.flags & 0x40) ? 1696 - engine->box.radius : 1536;
    int32_t moved = 0;
    for (int32_t *v : {&engine->position.x, &engine->position.z}) {
        if (*v > limit) {
            *v = limit;
            moved = 1;
        } else if (*v < -limit) {
            *v = -limit;
            moved = 1;
        }
    }
    return moved;
}

void MokkoHeroCheckPit(int32_t hero)
{
    if (hero < 0 || hero > 3)
        return;
    const EngineRecord *e = Heroes[hero].model_engine;
    if (!e)
        return;
    const MokkoTile *t = tile_under(e->position.x, e->position.z);
    if (!t || !(t->pit & MOKKO_PIT))
        return;
    // Measured from the tile's present height, ripple included; a hero more than 31 units above or
    // below it is not hit.
    const int64_t above = (int64_t)e->position.y - World_floor_level - (t->piece ? t->piece->y : 0);
    if (above >= -PIT_REACH && above <= PIT_REACH)
        HeroTakeHit(hero, 0, -1, 3, 0);
}
