// The keg mode's coal grid and scoring: the grid of 128-unit cells that holds at most one coal
// each, the dropping of coal behind a hero, the chain scoring of the barrels a flame or a
// detonation sets off, and the hits on heroes near a point.
#include <cstdlib>

#include "game/core/maths.h"
#include "game/hero/hero.h"
#include "game/hero/herofields.h"
#include "game/hero/herohooks.h"
#include "game/modes/keg/chase.h"
#include "game/modes/shared/mode_relic.h"
#include "game/level/effects.h"
#include "game/shell/gameinfo.h"
#include "game/shell/pads.h"
#include "sound/sound.h"

namespace {

// Keeps the coal on the floor and turns explosions into points and hits. ChaseSpawnCoal places a
// coal behind a hero and enters it in ChaseGrid, where a newer coal pushes out the older one in
// its cell. CoalChainHit spreads from barrel to barrel by calling itself, paying through
// chase_add_points as it goes. Hits on heroes pass chase_may_hit first and then chase_hit_hero,
// and the pick-up code shares those two.
constexpr int32_t SFX_BIG_BARREL = 1877, SFX_GOOD_BARREL = 1876;
constexpr int32_t CHAIN_HALF = 288, FLOAT_HEIGHT = -300, FLOAT_DELAY_STEP = 10;
constexpr int32_t HIT_RUMBLE_FRAMES = 10, HIT_RUMBLE_LEVEL = 240;
constexpr int32_t COAL_FRAMES = 60;

int32_t clamp_grid(int64_t v)
{
    const int64_t limit = CHASE_GRID_LIMIT;
    return (int32_t)(v < -limit ? -limit : v > limit ? limit : v);
}

void play_at(int32_t sound, const EngineRecord *e)
{
    PlaySfx(sound, nullptr, e ? &e->position : nullptr, 4096, 0x1E00, 0);
}

} // namespace

// Halving both parts keeps their ratio, and so the direction, while bringing them into the range
// used for get_angle. For example 4194304 and 2097152 are halved three times to 524288 and 262144.
// The inputs are 64-bit because the difference of two 32-bit positions may not fit in 32.
int32_t chase_angle(int64_t dx, int64_t dz)
{
    while (dx > 1048575 || dx < -1048575 || dz > 1048575 || dz < -1048575) {
        dx /= 2;
        dz /= 2;
    }
    return get_angle((int32_t)dx, (int32_t)dz) & 4095;
}

// Angle 0 points along +z and 1024 along +x. The 64-bit distance keeps the product from
// overflowing before the shift.
void chase_move_along(LongVector &p, int32_t angle, int64_t distance)
{
    p.x = (int32_t)(p.x + ((table_sin(angle) * distance) >> 12));
    p.z = (int32_t)(p.z + ((table_cos(angle) * distance) >> 12));
}

// Half the grid is added first, so the shift works on a number that is not negative. With cells of
// 128 units, an offset of 300 falls in column 2. Callers must check for -1 before indexing.
int32_t chase_cell(int32_t x, int32_t z)
{
    if (x < -CHASE_GRID_HALF || x > CHASE_GRID_LIMIT || z < -CHASE_GRID_HALF || z > CHASE_GRID_LIMIT)
        return -1;
    const int32_t row = (z + CHASE_GRID_HALF) >> CHASE_CELL_SHIFT, column = (x + CHASE_GRID_HALF) >> CHASE_CELL_SHIFT;
    return row * CHASE_GRID_SIDE + column;
}

void chase_grid_put(NasObject *coal)
{
    const EngineRecord *e = coal ? coal->first_engine : nullptr;
    const int32_t cell = e ? chase_cell(e->position.x, e->position.z) : -1;
    // A coal off the grid is simply not recorded; it is not killed.
    if (cell < 0)
        return;
    NasObject *old = ChaseGrid[cell];
    // The new coal takes the cell before the old one is killed, so the grid is not left pointing
    // at a killed object.
    ChaseGrid[cell] = coal;
    if (old && old != coal)
        KillNAS(old);
}

// Searches by pointer, so it does not matter where the coal is now, and a cell already taken over
// by a newer coal is left alone.
void chase_grid_clear(NasObject *coal)
{
    for (NasObject *&c : ChaseGrid)
        if (c == coal)
            c = nullptr;
}

NasObject *ChaseSpawnCoal(int32_t hero)
{
    if (!chase_hero_index(hero))
        return nullptr;
    HeroSlot &h = Heroes[hero];
    EngineRecord *e = h.model_engine;
    if (!e)
        return nullptr;
    const int32_t c = h.character >= 1 && h.character <= 8 ? h.character - 1 : 0;
    const int16_t *row = ChaseSpawnOffsets[c];
    const int32_t yaw = e->rs.angles.y;
    LongVector at = e->position;
    // Row 0 holds 130, -900 and 220: with a yaw of 0 the coal goes 130 units along angle 3196, and
    // is made 220 above the hero's position.
    chase_move_along(at, (yaw + row[1]) & 4095, row[0]);
    NasObject *coal = CreateNAS(clamp_grid(at.x), e->position.y - row[2], clamp_grid(at.z), CHASE_COAL_TYPE,
                                NAS_CREATE_DEFAULT);
    if (!coal || !coal->first_engine)
        return nullptr;
    chase_grid_put(coal);
    // A computer player's coal lasts longer with skill: 16 gives 60 and 21 gives 78. For a human
    // the life is not changed here.
    if (GameInfoState.CpuPlayers[hero])
        chase_word(coal, COAL_LIFE) = AiPlayerSkill[hero][0] * COAL_FRAMES / 16;
    coal->first_engine->rs.angles.y = (int16_t)yaw;
    coal->first_engine->rs.dirty = 1;
    chase_word(coal, COAL_OWNER) = hero;
    return coal;
}

void chase_add_points(int32_t hero, int32_t points)
{
    if (!chase_hero_index(hero))
        return;
    if (chase_relic())
        mode_take_points(hero, points);
    else
        Heroes[hero].score = (int16_t)(Heroes[hero].score + points);
}

// Returns 2 for each barrel set off, directly or further down the chain. With base 0 and ordinary
// barrels the scores run 2, 4, 6 and so on up to CHASE_CHAIN_MOST, because base carries the score
// of the barrel that led here and sum counts those already done at this level. The shared delay
// spaces the floating scores 10 apart over the whole chain.
int32_t CoalChainHit(const LongVector &point, int32_t hero, int32_t base, int32_t half, int32_t *delay)
{
    int32_t sum = 0;
    for (int32_t slot = 0; slot < CHASE_BARREL_SLOTS; slot++) {
        NasObject *b = ChaseBarrels[slot];
        const EngineRecord *e = b ? b->first_engine : nullptr;
        if (!e || !chase_barrel_standing(b))
            continue;
        const int64_t dx = (int64_t)e->position.x - point.x, dz = (int64_t)e->position.z - point.z;
        if (std::llabs(dx) >= half || std::llabs(dz) >= half)
            continue;
        // Marked before the recursion, whose centre is this same barrel, so that the standing test
        // can refuse it the second time.
        chase_word(b, BARREL_EXPLODING) = 1;
        int32_t points = chase_barrel_points(b), sound;
        if (points == 20) {
            sound = SFX_BIG_BARREL;
        } else if (points == 10) {
            sound = SFX_GOOD_BARREL;
        } else {
            points = base + sum + 2 < CHASE_CHAIN_MOST ? base + sum + 2 : CHASE_CHAIN_MOST;
            sound = chase_hero_index(hero) ? ChaseChainSfx[hero] : 0;
        }
        if (sound)
            play_at(sound, e);
        chase_add_points(hero, points);
        CreateFloatyScore(e->position.x, FLOAT_HEIGHT, e->position.z, points, *delay);
        *delay += FLOAT_DELAY_STEP;
        const LongVector at = e->position;
        sum += CoalChainHit(at, hero, points, CHAIN_HALF, delay) + 2;
    }
    return sum;
}

// Indexes Heroes without a check, so the caller must pass 0 to 3. A running flash timer protects a
// hero from a second hit.
int32_t chase_may_hit(int32_t hero)
{
    const HeroSlot &h = Heroes[hero];
    return !ChaseRoundOver && h.flash_timer == 0 && !(h.status & HERO_RESULT_BITS) && h.model_engine &&
           h.character != HERO_NOT_PLAYED_CHARACTER;
}

void chase_hit_hero(int32_t hero)
{
    SetHeroAction(hero, HeroActHit);
    pad_rumble_big(hero, HIT_RUMBLE_FRAMES, HIT_RUMBLE_LEVEL);
}

// The reach is a square and includes its edge, while CoalChainHit leaves its edge out. A hero of
// -1 spares nobody.
void ChaseHitHeroesNear(const LongVector &point, int32_t hero, int32_t half)
{
    for (int32_t i = 0; i < 4; i++) {
        if (i == hero || !Heroes[i].model_engine || !chase_may_hit(i))
            continue;
        const LongVector &p = Heroes[i].model_engine->position;
        if (std::llabs((int64_t)p.x - point.x) <= half && std::llabs((int64_t)p.z - point.z) <= half)
            chase_hit_hero(i);
    }
}
