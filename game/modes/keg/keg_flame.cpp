// The coal flames (0x1D05) that walk along a trail of coal, take the first neighbouring coal
// and send new flames to the others, setting off the barrels they pass; and each hero's flame
// sound (0x1D09), which plays while any of the hero's flames burns.
#include <cstdlib>

#include "game/core/maths.h"
#include "game/hero/hero.h"
#include "game/load/dbase.h"
#include "game/modes/keg/chase.h"
#include "game/objects/naslist.h"
#include "render/layer/subobject.h"
#include "sound/sound.h"

#include "game/modes/keg/keg_premap.inc"

namespace {

// FLAME_COUNTER is the flame's state: 0 while it walks to its target, negative while it rests and
// looks for coal. FLAME_FREE and FLAME_READY act alike here, as the tests are just for zero and
// for the sign.
constexpr int32_t FLAME_FRAMES = 15, FLAME_FREE = -13, FLAME_READY = -7;
constexpr int32_t WALK_STEP = 20, WALK_NEAR = 39;
constexpr int32_t FULL_SCALE = 4096, YOUNG_LIFE = 45;
constexpr int32_t CHAIN_HALF = 300;

void stop_voice(EngineRecord *e)
{
    if (e && e->sound_voice)
        StopSfx((SfxInstance *)e->sound_voice);
}

void set_scale(EngineRecord *e, int32_t s)
{
    e->rs.scale = {s, s, s};
    e->rs.dirty = 1;
}

// Moves one coordinate by WALK_STEP without passing the target: 100 toward 110 gives 110, not 120,
// and a value already on target stays there.
int32_t toward(int32_t v, int32_t target)
{
    if (v < target)
        return v + WALK_STEP > target ? target : v + WALK_STEP;
    return v - WALK_STEP < target ? target : v - WALK_STEP;
}

} // namespace

NasObject *chase_make_flame(int32_t x, int32_t z, int32_t owner, int32_t counter, int32_t tx, int32_t tz)
{
    NasObject *f = CreateNAS(x, 0, z, CHASE_FLAME_TYPE, NAS_CREATE_DEFAULT);
    if (!f)
        return nullptr;
    chase_word(f, FLAME_OWNER) = owner;
    chase_word(f, FLAME_COUNTER) = counter;
    chase_word(f, FLAME_TX) = tx;
    chase_word(f, FLAME_TZ) = tz;
    return f;
}

void InitCoalFlame(NasObject *object)
{
    EngineRecord *e = object->first_engine;
    if (!e || !e->first_sub) {
        KillNAS(object);
        return;
    }
    chase_word(object, FLAME_LIFE) = FLAME_FRAMES;
    chase_word(object, FLAME_COUNTER) = FLAME_FREE;
    chase_word(object, FLAME_OWNER) = -1;
    chase_word(object, FLAME_TX) = e->position.x;
    chase_word(object, FLAME_TZ) = e->position.z;
    e->first_sub->model = &HeroModelBank[ChasePropEntry];
    e->first_sub->frame = ChaseFlameFrame;
    set_scale(e, FULL_SCALE);
    e->flags |= ENG_VISIBLE;
}

// For a resting flame, the first coal found among the eight neighbours becomes its next target; a
// new flame is made for every further one. Once the round is over nothing spreads, so the flames
// burn out.
void CoalFlameSpread(NasObject *flame)
{
    EngineRecord *e = flame ? flame->first_engine : nullptr;
    if (ChaseRoundOver || !e)
        return;
    const LongVector p = e->position;
    for (int32_t k = 0; k < 8; k++) {
        int32_t x, z;
        if (!chase_neighbour(p, k, &x, &z))
            continue;
        const int32_t cell = chase_cell(x, z);
        NasObject *coal = cell >= 0 ? ChaseGrid[cell] : nullptr;
        if (!coal || !coal->first_engine)
            continue;
        const int32_t owner = chase_word(coal, COAL_OWNER);
        const LongVector at = coal->first_engine->position;
        // Taking a coal sets the counter to 0, which sends the remaining neighbours of this same
        // loop to the other branch.
        if (chase_word(flame, FLAME_COUNTER) < 0) {
            chase_word(flame, FLAME_COUNTER) = 0;
            chase_word(flame, FLAME_TX) = at.x;
            chase_word(flame, FLAME_TZ) = at.z;
            chase_word(flame, FLAME_OWNER) = owner;
            const int32_t life = chase_word(coal, COAL_LIFE);
            // Younger coal gives a smaller flame: life 30 gives 1024 + 2048 = 3072, and life 45
            // gives 4096, so the size meets FULL_SCALE without a jump.
            set_scale(e, life > YOUNG_LIFE ? FULL_SCALE : 1024 + life * 4096 / 60);
            // The grid entry goes before the coal does, so that no later lookup finds a killed
            // object.
            ChaseGrid[cell] = nullptr;
            KillNAS(coal);
        } else {
            // The new flame starts resting at this flame's place, and its coal stays in the grid
            // for it to take on its own turn.
            chase_make_flame(p.x, p.z, owner, FLAME_READY, at.x, at.z);
        }
    }
}

void PlotCoalFlame(NasObject *object)
{
    EngineRecord *e = object->first_engine;
    if (!e)
        return;
    const int32_t owner = chase_word(object, FLAME_OWNER);
    if (chase_hero_index(owner))
        ChaseHeroSlots[owner].burning = 2;
    if (chase_word(object, FLAME_COUNTER) != 0) {
        // Life runs down just in resting frames and is not refilled by new coal, so a flame has 15
        // such frames in all; on the 15th it dies before it can spread.
        if (--chase_word(object, FLAME_LIFE) <= 0) {
            stop_voice(e);
            KillNAS(object);
            return;
        }
        CoalFlameSpread(object);
    } else {
        const int32_t tx = chase_word(object, FLAME_TX), tz = chase_word(object, FLAME_TZ);
        e->position.x = toward(e->position.x, tx);
        e->position.z = toward(e->position.z, tz);
        // From 100 units away the steps leave 80, 60, 40 and then 20, which is within WALK_NEAR,
        // so the flame snaps to the target and spreads in that same frame. The 64-bit difference
        // cannot overflow.
        if (std::llabs((int64_t)e->position.x - tx) <= WALK_NEAR &&
            std::llabs((int64_t)e->position.z - tz) <= WALK_NEAR) {
            e->position.x = tx;
            e->position.z = tz;
            chase_word(object, FLAME_COUNTER) = FLAME_READY;
            CoalFlameSpread(object);
        }
    }
    // The owner is read again because CoalFlameSpread may just have handed the flame to the owner
    // of the coal it took.
    const int32_t hero = chase_word(object, FLAME_OWNER);
    if (!chase_hero_index(hero))
        return;
    int32_t delay = 0;
    // The hero's chain count is shared by all of that hero's flames; it goes in as the chain so
    // far and grows by what this hit gained.
    const int32_t gained = CoalChainHit(e->position, hero, ChaseFlameObj[hero], CHAIN_HALF, &delay);
    const int32_t chain = ChaseFlameObj[hero] + gained;
    ChaseFlameObj[hero] = chain > CHASE_CHAIN_MOST ? CHASE_CHAIN_MOST : chain;
    if (EngineRecord *sound = ChaseFlameTimer[hero])
        sound->position = e->position;
    ChaseFlameState[hero] = CHASE_FLAME_BURN;
}

void InitCoalFlameSFX(NasObject *object)
{
    if (EngineRecord *e = object->first_engine)
        e->flags &= ~ENG_VISIBLE;
    chase_word(object, SFX_HERO) = -1;
}

// ChaseFlameState is a countdown that each burning flame of the hero refills. When it runs out,
// the voice stops and the hero's chain count returns to 0.
void PlotCoalFlameSFX(NasObject *object)
{
    EngineRecord *e = object->first_engine;
    const int32_t h = chase_word(object, SFX_HERO);
    if (!e || !chase_hero_index(h))
        return;
    if (ChaseFlameState[h] > 0) {
        if (ChaseFlameSfxHandle[h] == 0) {
            PlaySfx(ChaseFlameSfx[Random(4)], (SfxInstance **)&e->sound_voice, &e->position, 4096, 0x1E00, 0);
        } else if (--ChaseFlameState[h] < 1) {
            stop_voice(e);
            ChaseFlameObj[h] = 0;
        }
    }
    // Despite its name this keeps the countdown as it stood last frame; 0 there with a positive
    // countdown now means the fire has just started, and the sound is begun once.
    ChaseFlameSfxHandle[h] = ChaseFlameState[h];
}
