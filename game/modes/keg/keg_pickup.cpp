// The pick-up generator (0x1D03) and the pick-up (0x1D04) that gives a hero one detonation,
// and the crystal challenge's egg (0x1D08), which arrives, circles outside the rim and pounces
// on humans.
#include <cstdlib>

#include "game/core/maths.h"
#include "game/front/panel/panelclock.h"
#include "game/hero/hero.h"
#include "game/hero/herofields.h"
#include "game/level/level.h"
#include "game/load/dbase.h"
#include "game/modes/keg/chase.h"
#include "game/objects/naslist.h"
#include "game/shell/gameinfo.h"
#include "render/layer/subobject.h"
#include "sound/sound.h"

#include "game/modes/keg/keg_premap.inc"

namespace {

// Runs the mode's loose objects as small state machines stepped by their Plot functions, with
// counters kept in the object's own words through chase_word. The generator counts down, finds a
// free spot and records the pick-up in ChasePickup; the pick-up clears that pointer when taken,
// which lets the generator make another. The egg goes from arriving to circling to pouncing, and
// on landing makes the egg that follows it. Each Init function has to fill the words before its
// Plot function reads them.
constexpr int32_t GENERATOR_TIME = 600, PLACE_TRIES = 256, HERO_ROOM = 512;
constexpr int32_t BOB_GRAVITY = 8, BOB_TOP = -41, BOB_SPEED = -40;
constexpr int32_t TAKE_X = 256, TAKE_Z = 255;
constexpr int32_t SFX_PICKUP_APPEARS = 1018, SFX_PICKUP_TAKEN = 1081;
constexpr int32_t EGG_WAIT = 120, EGG_X_STEP = -85, EGG_RISE = -160, EGG_GRAVITY = 12;
constexpr int32_t EGG_TURN = 10, EGG_REACH = 1536, EGG_POUNCE_RISE = -100, EGG_POUNCE_STEP = 80, EGG_BLAST = 640;
constexpr LongVector EGG_START = {1536, 300, 2656};
enum : int32_t {
    SFX_EGG_END = 1882, SFX_EGG_ARRIVES = 1878, SFX_EGG_STEP_A = 1879, SFX_EGG_STEP_B = 1880, SFX_EGG_POUNCE = 1881,
};

void play_at(int32_t sound, const EngineRecord *e)
{
    PlaySfx(sound, nullptr, e ? &e->position : nullptr, 4096, 0x1E00, 0);
}

// Entry 0 counts as no model, like a negative or too large one. The sub-object then gets a null
// model but is still marked visible.
void show_frame(EngineRecord *e, int16_t entry, uint16_t frame)
{
    if (SubObject *sub = e ? e->first_sub : nullptr) {
        sub->model = entry > 0 && entry < HeroModelCount ? &HeroModelBank[entry] : nullptr;
        sub->frame = frame;
        sub->flags |= SUB_VISIBLE;
    }
    if (e)
        e->flags |= ENG_VISIBLE;
}

int16_t map_entry()
{
    const LevelRecordRow *r = level_record();
    return r && r->map_entry > 0 && r->map_entry < HeroModelCount ? r->map_entry : -1;
}

// With 4096 as one in the sine table, the circle's radius is 4096 * 83 / 128 = 2656, which is also
// the z of EGG_START, so an egg at angle 0 joins the circle where it arrived.
void egg_place(EngineRecord *e, int32_t angle)
{
    e->position.x = table_sin(angle) * 83 / 128;
    e->position.z = table_cos(angle) * 83 / 128;
    e->rs.angles.y = (int16_t)((angle + 1024) & 4095);
    e->rs.dirty = 1;
}

// Ends the egg without making a successor, unlike the landing in egg_pounce. The puff reads the
// engine's position, so it comes before KillNAS.
void egg_end(NasObject *egg, EngineRecord *e)
{
    play_at(SFX_EGG_END, e);
    const int16_t m = map_entry();
    chase_puff(e->position, 0, m > 0 ? &HeroModelBank[m] : nullptr);
    KillNAS(egg);
}

// The wait of 120 runs out on the 120th call, which plays the sound and still returns; movement
// starts on the next call. The end of the arrival is set by the animation frame, not by the
// position reached.
void egg_arrive(NasObject *egg, EngineRecord *e, SubObject *sub)
{
    int32_t &countdown = chase_word(egg, EGG_COUNTDOWN);
    if (countdown > 0) {
        if (--countdown == 0)
            play_at(SFX_EGG_ARRIVES, e);
        return;
    }
    e->position.x += chase_word(egg, EGG_STEP);
    chase_word(egg, EGG_SPEED) += EGG_GRAVITY;
    e->position.y += chase_word(egg, EGG_SPEED);
    sub->frame++;
    if (sub->frame >= ChaseEggArriveLast) {
        chase_word(egg, EGG_STATE) = EGG_CIRCLING;
        sub->frame = ChaseEggCircle;
        e->position.x = 0;
        // Circling leaves y alone, so this height holds for the whole circle and is where the
        // pounce starts from.
        e->position.y = -300;
    }
}

void egg_circle(NasObject *egg, EngineRecord *e, SubObject *sub)
{
    int32_t &angle = chase_word(egg, EGG_ANGLE);
    angle = (angle - EGG_TURN) & 4095;
    egg_place(e, angle);
    // 0xFF00 becomes -256 as a signed 16-bit value, so the depth changes sign as the egg passes
    // between the two halves of its circle.
    sub->fixed_depth = (int16_t)(table_cos(angle) < 2 ? 0xFF00 : 256);
    sub->frame++;
    if (sub->frame == 0x4006)
        play_at(SFX_EGG_STEP_A, e);
    if (sub->frame == 0x400F)
        play_at(SFX_EGG_STEP_B, e);
    if (sub->frame < ChaseEggCircleLast)
        return;
    sub->frame = ChaseEggCircle;
    // A target is looked for once per animation loop. If the search returns a computer player or
    // nobody, the egg circles on for another loop.
    const int32_t h = BarrelNearHero(e->position.x, e->position.z, EGG_REACH);
    if (h < 0 || GameInfoState.CpuPlayers[h])
        return;
    play_at(SFX_EGG_POUNCE, e);
    const LongVector &p = Heroes[h].model_engine->position;
    // The heading is taken once, at take-off. The hero can still run clear, because egg_pounce
    // does not steer.
    chase_word(egg, EGG_POUNCE) = chase_angle((int64_t)p.x - e->position.x, (int64_t)p.z - e->position.z);
    chase_word(egg, EGG_STATE) = EGG_POUNCING;
    chase_word(egg, EGG_SPEED) = EGG_POUNCE_RISE;
    sub->frame = ChaseEggPounce;
}

// Starting at y -300 with speed -100 and 12 added before each move, y is -48 after 18 steps and 80
// after 19. The egg therefore lands on step 19, about 19 * 80 = 1520 units along, just inside
// EGG_REACH.
void egg_pounce(NasObject *egg, EngineRecord *e, SubObject *sub)
{
    if (sub->frame < ChaseEggPounceLast)
        sub->frame++;
    chase_word(egg, EGG_SPEED) += EGG_GRAVITY;
    e->position.y += chase_word(egg, EGG_SPEED);
    chase_move_along(e->position, chase_word(egg, EGG_POUNCE), EGG_POUNCE_STEP);
    if (e->position.y <= 0)
        return;
    play_at(SFX_EGG_END, e);
    const int32_t h = BarrelNearHero(e->position.x, e->position.z, EGG_BLAST);
    if (h >= 0 && chase_may_hit(h)) {
        // A computer player is knocked back only, while a human also loses the alive flag that
        // chase_alive reports.
        chase_hit_hero(h);
        if (!GameInfoState.CpuPlayers[h])
            ChaseHeroState[h].alive = 0;
    }
    // Passing h leaves out the hero dealt with above; when the search gave -1, nobody is left out.
    ChaseHitHeroesNear(e->position, h, EGG_BLAST);
    const int16_t m = map_entry();
    chase_puff(e->position, 0, m > 0 ? &HeroModelBank[m] : nullptr);
    KillNAS(egg);
    CreateNAS(0, 0, 0, CHASE_EGG_TYPE, NAS_CREATE_DEFAULT);
}

} // namespace

// --- Pick-up generator ----------------------------------------------------------------------

void InitPUGenerator_CH(NasObject *object)
{
    if (EngineRecord *e = object->first_engine)
        e->flags &= ~ENG_VISIBLE;
    chase_word(object, GEN_COUNTDOWN) = GENERATOR_TIME;
}

void PlotPUGenerator_CH(NasObject *object)
{
    if (ChaseRoundOver) {
        KillNAS(object);
        return;
    }
    int32_t &countdown = chase_word(object, GEN_COUNTDOWN);
    // From 600 the first attempt comes on the 600th call. The count restarts before the checks
    // below, so an attempt that finds a pick-up still lying there waits another full period.
    if (--countdown > 0)
        return;
    countdown = GENERATOR_TIME;
    if (ChasePickup)
        return;
    // The tries are bounded so that a crowded arena cannot hold up the frame. If none of the 256
    // spots is free, nothing appears until the next period.
    for (int32_t k = 0; k < PLACE_TRIES; k++) {
        const int32_t x = 256 * Random(14) - 1792, z = 256 * Random(14) - 1792;
        if (BarrelNearHero(x, z, HERO_ROOM) >= 0 || chase_barrel_at(x, z))
            continue;
        NasObject *p = CreateNAS(x, 0, z, CHASE_PICKUP_TYPE, NAS_CREATE_DEFAULT);
        if (!p)
            return;
        ChasePickup = p;
        show_frame(p->first_engine, ChaseIconEntry, ChasePickupFrame);
        chase_word(p, PICKUP_KIND) = Random(2) + 1;
        return;
    }
}

// --- Pick-up --------------------------------------------------------------------------------

void InitPickupCH(NasObject *object)
{
    EngineRecord *e = object->first_engine;
    if (!e || !e->first_sub) {
        KillNAS(object);
        return;
    }
    chase_word(object, PICKUP_SPEED) = 0;
    chase_word(object, PICKUP_KIND) = 1;
    // The second engine stays on the floor, since PlotPickupCH bobs first_engine alone. Without it
    // the pick-up still works.
    if (EngineRecord *base = AddExtEngine(object, 1)) {
        base->position = {e->position.x, 0, e->position.z};
        show_frame(base, ChaseIconEntry, ChasePickupBaseFrame);
    }
    show_frame(e, ChaseIconEntry, ChasePickupFrame);
    play_at(SFX_PICKUP_APPEARS, e);
}

void PlotPickupCH(NasObject *object)
{
    EngineRecord *e = object->first_engine;
    if (!e)
        return;
    int32_t &speed = chase_word(object, PICKUP_SPEED);
    speed += BOB_GRAVITY;
    e->position.y += speed;
    // Up is negative. From -41 with speed -40 the next steps give -73, -97, -113, -121, -121 and
    // back down to -1, then 47, which restarts the bob: a cycle of 11 frames.
    if (e->position.y >= 0) {
        e->position.y = BOB_TOP;
        speed = BOB_SPEED;
    }
    // Slots are tried in order, so when two heroes are in reach the lower slot gets the pick-up.
    for (int32_t h = 0; h < 4; h++) {
        HeroSlot &s = Heroes[h];
        if (s.character == HERO_NOT_PLAYED_CHARACTER || s.status > 0x3FFF || !s.model_engine)
            continue;
        if (std::llabs((int64_t)s.model_engine->position.x - e->position.x) > TAKE_X ||
            std::llabs((int64_t)s.model_engine->position.z - e->position.z) > TAKE_Z)
            continue;
        // After the round is over a touch still removes the pick-up but gives nothing.
        if (!ChaseRoundOver) {
            play_at(SFX_PICKUP_TAKEN, s.model_engine);
            ChaseHeroState[h].pickup = chase_word(object, PICKUP_KIND);
            show_frame(hero_icon_engine(s), ChaseIconEntry, ChasePickupFrame);
        }
        if (ChasePickup == object)
            ChasePickup = nullptr;
        KillNAS(object);
        return;
    }
}

// --- Egg ------------------------------------------------------------------------------------

void InitEgg(NasObject *object)
{
    EngineRecord *e = object->first_engine;
    if (!e || !e->first_sub) {
        KillNAS(object);
        return;
    }
    chase_word(object, EGG_STATE) = EGG_ARRIVING;
    chase_word(object, EGG_STEP) = EGG_X_STEP;
    chase_word(object, EGG_SPEED) = EGG_RISE;
    chase_word(object, EGG_COUNTDOWN) = EGG_WAIT;
    // The x passed to CreateNAS serves as the starting angle, so it must be read before the
    // position is overwritten below.
    chase_word(object, EGG_ANGLE) = e->position.x & 4095;
    chase_word(object, EGG_POUNCE) = 0;
    e->position = EGG_START;
    e->rs.angles.y = (int16_t)((chase_word(object, EGG_ANGLE) + 3072) & 4095);
    e->rs.dirty = 1;
    show_frame(e, map_entry(), ChaseEggPounce);
}

void PlotEgg(NasObject *object)
{
    EngineRecord *e = object->first_engine;
    SubObject *sub = e ? e->first_sub : nullptr;
    if (!sub)
        return;
    // Checked ahead of the state, so the egg can end in the middle of a pounce without hitting
    // anyone.
    if (Clock_Time == 0 || (GameInfoState.ExitFlags & 0x801)) {
        egg_end(object, e);
        return;
    }
    switch (chase_word(object, EGG_STATE)) {
    case EGG_ARRIVING: egg_arrive(object, e, sub); break;
    case EGG_CIRCLING: egg_circle(object, e, sub); break;
    case EGG_POUNCING: egg_pounce(object, e, sub); break;
    default: break;
    }
}
