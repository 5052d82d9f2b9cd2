// The barrels (0x1D01) that stand on a grid of points, their generator (0x1D06), the coal
// (0x1D02) that heroes drop, and the two fires (0x1D07) that circle the rim and light any coal
// they touch.
#include <cstdlib>

#include "game/core/maths.h"
#include "game/hero/hero.h"
#include "game/level/levelfx.h"
#include "game/load/dbase.h"
#include "game/modes/keg/chase.h"
#include "game/modes/shared/mode_geometry.h"
#include "game/objects/naslist.h"
#include "render/layer/subobject.h"
#include "sound/sound.h"

#include "game/modes/keg/keg_premap.inc"

namespace {

constexpr int32_t GENERATOR_START = 60, PLACE_TRIES = 256;
constexpr int64_t PLACE_ROOM = 131135; // 4.12 root of 2049 units
constexpr int32_t HERO_ROOM = 512;
constexpr int32_t SCALE_STEP = 1000, SCALE_FULL = 6000;
constexpr int32_t PUSH_REACH = 255, PUSH_RANGE = 224, PUSH_REST = 112;
constexpr int32_t COAL_FRAMES = 60, COAL_ROLL = 68, COAL_GRAVITY = 12;
constexpr int32_t FIRE_STEP = 12, FLAME_LIFE_START = -13;

void set_frame(EngineRecord *e, int16_t entry, uint16_t frame)
{
    if (SubObject *sub = e ? e->first_sub : nullptr) {
        sub->model = &HeroModelBank[entry];
        sub->frame = frame;
    }
}

void set_scale(EngineRecord *e, int32_t s)
{
    e->rs.scale = {s, s, s};
    e->rs.dirty = 1;
}

// Counts taken slots, so growing barrels are included, and exploding ones until PlotBarrelCH
// empties their slot.
int32_t barrels_standing()
{
    int32_t n = 0;
    for (NasObject *b : ChaseBarrels)
        n += b != nullptr;
    return n;
}

// The stored slot is used only if it still holds this object; a barrel that found no free slot has
// -1.
int32_t slot_of(const NasObject *o)
{
    const int32_t s = chase_word(o, BARREL_SLOT);
    return s >= 0 && s < CHASE_BARREL_SLOTS && ChaseBarrels[s] == o ? s : -1;
}

// The points of the neighbour cells of a point that lie inside the grid's square.
int32_t neighbour(const LongVector &p, int32_t k, int32_t *x, int32_t *z)
{
    // Summed in 64 bits so that it cannot overflow before the range test. For a point outside, x
    // and z are not written, so callers must skip it.
    const int64_t nx = (int64_t)p.x + CircleFireOffsets[k][0], nz = (int64_t)p.z + CircleFireOffsets[k][1];
    if (nx < -CHASE_GRID_LIMIT || nx > CHASE_GRID_LIMIT || nz < -CHASE_GRID_LIMIT || nz > CHASE_GRID_LIMIT)
        return 0;
    *x = (int32_t)nx;
    *z = (int32_t)nz;
    return 1;
}

void fire_place(EngineRecord *e, int32_t angle)
{
    e->position = {table_sin(angle) * 9 / 16, 0, table_cos(angle) * 9 / 16};
    e->rs.angles.y = (int16_t)((angle + 3072) & 4095);
    e->rs.dirty = 1;
}

} // namespace

int32_t chase_neighbour(const LongVector &p, int32_t k, int32_t *x, int32_t *z) { return neighbour(p, k, x, z); }

// An exact comparison is enough because the generator places barrels on multiples of 512 and
// PlotBarrelCH moves the heroes, not the barrel.
int32_t chase_barrel_at(int32_t x, int32_t z)
{
    for (NasObject *b : ChaseBarrels)
        if (b && b->first_engine && b->first_engine->position.x == x && b->first_engine->position.z == z)
            return 1;
    return 0;
}

// Gives the first hero found in the square of half-width r around the point, or -1. Hero 0 is a
// valid answer, so test the result with >= 0.
int32_t BarrelNearHero(int32_t x, int32_t z, int32_t r)
{
    for (int32_t h = 0; h < 4; h++) {
        const HeroSlot &s = Heroes[h];
        if (s.character == HERO_NOT_PLAYED_CHARACTER || s.status > 0x3FFF || !s.model_engine)
            continue;
        const int64_t dx = std::llabs((int64_t)s.model_engine->position.x - x);
        const int64_t dz = std::llabs((int64_t)s.model_engine->position.z - z);
        if (dx <= r && dz < r)
            return h;
    }
    return -1;
}

// The worth is read back from the frame InitBarrelCH chose, so showing another frame on a barrel
// also changes its points and its weight for the bots.
int32_t chase_barrel_points(const NasObject *barrel)
{
    const EngineRecord *e = barrel ? barrel->first_engine : nullptr;
    const uint16_t frame = e && e->first_sub ? e->first_sub->frame : 0;
    return frame == ChaseBigBarrelFrame ? 20 : frame == ChaseGoodBarrelFrame ? 10 : 0;
}

int32_t chase_barrel_standing(const NasObject *barrel)
{
    return barrel && !chase_word(barrel, BARREL_EXPLODING) && !chase_word(barrel, BARREL_GROWING);
}

void chase_puff(const LongVector &at, int32_t effect, DbaseEntry *model)
{
    SpawnModelFx(effect, &at, model);
}

// --- Barrel generator -----------------------------------------------------------------------

void InitBarrelGenerator(NasObject *object)
{
    if (EngineRecord *e = object->first_engine)
        e->flags &= ~ENG_VISIBLE;
    chase_word(object, GEN_COUNTDOWN) = GENERATOR_START;
}

void PlotBarrelGenerator(NasObject *object)
{
    if (ChaseRoundOver) {
        KillNAS(object);
        return;
    }
    int32_t &countdown = chase_word(object, GEN_COUNTDOWN);
    if (--countdown > 0)
        return;
    // The wait grows with the barrels in play: with none the next call tries again, with three the
    // sixteenth does. It is set before the test for full slots, so a full arena is looked at again
    // after 41 calls.
    countdown = 5 * barrels_standing() + 1;
    if (barrels_standing() == CHASE_BARREL_SLOTS)
        return;
    // The grid's points are drawn until one fits (a bounded number of times: a crowded arena
    // tries again at the next turn).
    for (int32_t k = 0; k < PLACE_TRIES; k++) {
        // Eight values per axis, from -2048 to 1536. The distance test keeps (-2048, 0) but
        // refuses (-2048, -512), which is about 2111 units out.
        const int32_t x = 512 * Random(8) - 2048, z = 512 * Random(8) - 2048;
        if (int_sqrt((int64_t)x * x + (int64_t)z * z) > PLACE_ROOM || BarrelNearHero(x, z, HERO_ROOM) >= 0 ||
            chase_barrel_at(x, z))
            continue;
        CreateNAS(x, 0, z, CHASE_BARREL_TYPE, NAS_CREATE_DEFAULT);
        return;
    }
}

// --- Barrel ---------------------------------------------------------------------------------

void InitBarrelCH(NasObject *object)
{
    EngineRecord *e = object->first_engine;
    if (!e || !e->first_sub) {
        KillNAS(object);
        return;
    }
    chase_word(object, BARREL_CLAIM) = -23;
    chase_word(object, BARREL_GROWING) = 1;
    chase_word(object, BARREL_SCALE) = SCALE_STEP;
    chase_word(object, BARREL_EXPLODING) = 0;
    chase_word(object, BARREL_SLOT) = -1;
    set_scale(e, SCALE_STEP);
    e->position.y = 0;
    ChaseBarrelCount++;
    // Barrels 8, 16 and 24 are worth 10 points and barrel 32 is worth 20. The test for 32 must
    // come first, as its multiples are also multiples of 8.
    const uint16_t frame = ChaseBarrelCount % 32 == 0  ? ChaseBigBarrelFrame
                           : ChaseBarrelCount % 8 == 0 ? ChaseGoodBarrelFrame
                                                       : ChaseBarrelFrame;
    set_frame(e, ChasePropEntry, frame);
    e->flags |= ENG_VISIBLE;
    // If no slot is free the barrel keeps slot -1, and code that walks ChaseBarrels, such as the
    // bots, does not see it.
    for (int32_t s = 0; s < CHASE_BARREL_SLOTS; s++)
        if (!ChaseBarrels[s]) {
            ChaseBarrels[s] = object;
            chase_word(object, BARREL_SLOT) = s;
            break;
        }
}

void PlotBarrelCH(NasObject *object)
{
    EngineRecord *e = object->first_engine;
    if (!e)
        return;
    for (int32_t h = 0; h < 4; h++) {
        EngineRecord *he = Heroes[h].model_engine;
        if (!he)
            continue;
        const int64_t dx = (int64_t)he->position.x - e->position.x, dz = (int64_t)he->position.z - e->position.z;
        if (std::llabs(dx) > PUSH_REACH || std::llabs(dz) > PUSH_REACH)
            continue;
        const int32_t d = mode_xz_distance(dx, dz);
        if (d < PUSH_RANGE)
            chase_move_along(he->position, chase_angle(dx, dz), d - PUSH_REST);
    }
    // From the starting 1000 the barrel reaches its full 6000 in five calls; until then
    // chase_barrel_standing gives 0.
    if (chase_word(object, BARREL_GROWING)) {
        int32_t &scale = chase_word(object, BARREL_SCALE);
        scale += SCALE_STEP;
        if (scale >= SCALE_FULL) {
            scale = SCALE_FULL;
            chase_word(object, BARREL_GROWING) = 0;
        }
        set_scale(e, scale);
    }
    // The sound and the puff need the engine's position, so they come before the kill. The slot is
    // emptied before it too, so that ChaseBarrels keeps no pointer to a dead object and the
    // generator can fill the place again.
    if (chase_word(object, BARREL_EXPLODING)) {
        PlaySfx(ChaseBarrelSfx[Random(4)], nullptr, &e->position, 4096, 0x1E00, 0);
        chase_puff(e->position, 0, &HeroModelBank[ChasePropEntry]);
        const int32_t s = slot_of(object);
        if (s >= 0)
            ChaseBarrels[s] = nullptr;
        KillNAS(object);
    }
}

// --- Coal -----------------------------------------------------------------------------------

void InitCoal(NasObject *object)
{
    EngineRecord *e = object->first_engine;
    if (!e || !e->first_sub) {
        KillNAS(object);
        return;
    }
    chase_word(object, COAL_OWNER) = -1;
    chase_word(object, COAL_LIFE) = COAL_FRAMES;
    chase_word(object, COAL_FALLING) = 1;
    chase_word(object, COAL_FALL_SPEED) = 0;
    set_frame(e, ChasePropEntry, ChaseCoalFallFrame);
    e->flags |= ENG_VISIBLE;
}

void PlotCoal(NasObject *object)
{
    EngineRecord *e = object->first_engine;
    if (!e)
        return;
    // Positive y points down. The speed grows by 12 a call, so coal starting at y = -100 goes to
    // -88, -64 and -28, and the fourth step, to 20, is cut back to the ground at 0.
    if (chase_word(object, COAL_FALLING)) {
        e->rs.angles.x = (int16_t)((e->rs.angles.x + COAL_ROLL) & 4095);
        int32_t &speed = chase_word(object, COAL_FALL_SPEED);
        speed += COAL_GRAVITY;
        e->position.y += speed;
        if (e->position.y > 0) {
            e->position.y = 0;
            e->rs.angles.x = 0;
            chase_word(object, COAL_FALLING) = 0;
            set_frame(e, ChasePropEntry, ChaseCoalFrame);
        }
        e->rs.dirty = 1;
    }
    // The 60 frames include the fall. The cell is cleared before the kill, or the grid would keep
    // a pointer to a dead object; a newer coal in that cell stays.
    if (--chase_word(object, COAL_LIFE) <= 0) {
        chase_grid_clear(object);
        KillNAS(object);
    }
}

// --- Circle fire ----------------------------------------------------------------------------

void InitCircleFire(NasObject *object)
{
    EngineRecord *e = object->first_engine;
    if (!e || !e->first_sub) {
        KillNAS(object);
        return;
    }
    // The start angle arrives in position.x, so it must be read before fire_place overwrites the
    // position.
    chase_word(object, FIRE_ANGLE) = e->position.x & 4095;
    fire_place(e, chase_word(object, FIRE_ANGLE));
    set_frame(e, ChasePropEntry, ChaseFireFirst);
    e->flags |= ENG_VISIBLE;
}

void PlotCircleFire(NasObject *object)
{
    EngineRecord *e = object->first_engine;
    if (!e || !e->first_sub)
        return;
    SubObject *sub = e->first_sub;
    sub->frame = sub->frame >= ChaseFireLast || sub->frame < ChaseFireFirst ? ChaseFireFirst : sub->frame + 1;
    int32_t &angle = chase_word(object, FIRE_ANGLE);
    // A full circle takes a little over 341 calls (4096 / 12); 4092 wraps to 8.
    angle = (angle + FIRE_STEP) & 4095;
    fire_place(e, angle);
    const LongVector p = e->position;
    for (int32_t k = 0; k < 8; k++) {
        int32_t x, z;
        if (!neighbour(p, k, &x, &z))
            continue;
        const int32_t cell = chase_cell(x, z);
        NasObject *coal = cell >= 0 ? ChaseGrid[cell] : nullptr;
        if (!coal)
            continue;
        // The owner is read before the coal is killed, as both flames must carry it on.
        const int32_t owner = chase_word(coal, COAL_OWNER);
        ChaseGrid[cell] = nullptr;
        KillNAS(coal);
        // Two flames start for one coal, both at the tested point rather than the coal's own
        // position, with that same point as their target.
        chase_make_flame(x, z, owner, FLAME_LIFE_START, x, z);
        chase_make_flame(x, z, owner, FLAME_LIFE_START, x, z);
    }
}
