// The common effect objects: puffs, the health power-up with the bob of power-ups, floating
// scores, and the model shadows of heroes.
#include "game/level/effects.h"

#include "game/objects/anim.h"
#include "game/objects/collide.h"
#include "game/load/dbase.h"
#include "game/level/effects_local.h"
#include "game/shell/gameinfo.h"
#include "game/level/levelfx.h"
#include "game/core/maths.h"
#include "game/objects/naslist.h"
#include "game/level/retry.h"
#include "render/layer/subpool.h"
#include "sound/sound.h"

#include "game/level/puff_lists.inc"

// One of these is picked at random when a falling power-up lands. Taking it plays SFX_HEALTH_TAKEN
// instead.
const int32_t HealthPickupSfx[8] = {453, 454, 455, 456, 457, 458, 459, 460};
// Plot_HealthPU reads column 0 for a human player and column 3 - Handicap[0] for a computer one.
// Handicap 0 gives column 3 and a gain of 2; handicap 2 gives column 1 and a gain of 1.
const int32_t HealthPickupAmounts[4] = {1, 1, 2, 2};

namespace {

// Asset-database entries.
enum : int32_t {
    SHARED_SPRITES = 23, // glows and the big puff
    SCORE_DIGITS = 28,
    SMOKE_SPRITES = 130, // also the shadows
    SHADOW_28 = 196,     // level 28's shadow
};

// The digits take frames 8206 to 8215 and the turning health frames follow at 8216 to 8229, so
// neither run can grow without meeting the next.
enum : uint16_t {
    GLOW_FRAME = 8193,
    HEALTH_FRAME = 8216,  // the first of its 14 turning frames
    HEALTH_FRAMES = 14,
    DIGIT_FRAME = 8206,   // the digit 0
    SHADOW_FRAME = 8239,
    SHADOW_FRAME_28 = 8212,
};

enum : int32_t {
    SFX_HEALTH_APPEARS = 1018,
    SFX_HEALTH_TAKEN = 450,
};

constexpr uint32_t ENG_GLOW = 0x8041; // visible, with the sprite bits 0x41
constexpr uint32_t SUB_TRANSLUCENT = 0x40000000;

int16_t level() { return GameInfoState.LevelNumber; }

void play_at(int32_t sound, EngineRecord *engine)
{
    PlaySfx(sound, nullptr, engine ? &engine->position : nullptr, 4096, 0x1E00, 0);
}

void show(SubObject *sub, int32_t entry, uint16_t frame)
{
    sub->model = &HeroModelBank[entry];
    sub->frame = frame;
}

int32_t clamp(int32_t v, int32_t lo, int32_t hi)
{
    return v < lo ? lo : v > hi ? hi : v;
}

void set_scale(RotScale *rs, int32_t s)
{
    rs->scale = {s, s, s};
    rs->dirty = 1;
}

// The glow under a power-up: a second engine at the main engine's place.
EngineRecord *add_glow(NasObject *object)
{
    // The glow becomes the object's second engine, which UpdateBounceMotion later finds as
    // next_engine of the first. If it can't be added, the power-up goes on without a glow.
    EngineRecord *main = object->first_engine;
    EngineRecord *glow = AddExtEngine(object, 1);
    if (!glow)
        return nullptr;
    show(glow->first_sub, SHARED_SPRITES, GLOW_FRAME);
    if (main)
        glow->position = main->position;
    glow->flags |= ENG_GLOW;
    glow->first_sub->cue = 2048;
    glow->first_sub->flags |= SUB_TRANSLUCENT;
    return glow;
}

// Smaller y is higher. From speed 64 the next updates rise by 56, 48 and so on down to 8, which
// makes 224 units, before the speed reaches 0 and the fall begins. v_accel isn't touched here.
void start_bounce(MotionRecord *m)
{
    m->v_decel = 8;
    m->rising = 0xFF;
    m->v_speed = 64;
}

// The cell of ArenaGrid under a position, clamped to the grid's edge.
uint16_t *grid_cell(const LongVector *p)
{
    // Cells are 256 units wide, and the shift rounds down for negative places too. An x of -300
    // gives -2 and so column 8; a z of 300 gives 1 and so row 8, as rows count against z.
    const int32_t column = clamp(p->x >> 8, -10, 9) + 10;
    const int32_t row = clamp(9 - (p->z >> 8), 0, ARENA_GRID_SIDE - 1);
    return &ArenaGrid[row * ARENA_GRID_SIDE + column];
}

} // namespace

// --- Puffs ---------------------------------------------------------------------------------

void InitBigPoof(NasObject *object)
{
    if (SubObject *sub = fx_first_sub(object))
        show(sub, SHARED_SPRITES, 0);
    ScriptCursorFirst(object, &BigPoofInit);
    if (object->first_engine)
        object->first_engine->flags |= 0x21;
    if (object->error)
        KillNAS(object);
}

void PlotBigPoof(NasObject *object)
{
    RunNasAnim(object);
}

// Both particle functions are empty, so they neither set such an object up nor end it.
void InitParticleEffect(NasObject *)
{
}

void PlotParticleEffect(NasObject *)
{
}

// The follow target is kept in the first general word.
void InitSmokePoof(NasObject *object)
{
    ScriptCursorFirst(object, &SmokePoofInit);
    if (SubObject *sub = fx_first_sub(object)) {
        sub->model = &HeroModelBank[SMOKE_SPRITES];
        // Level 28 replaces all the flags, while other levels add to those already there.
        if (level() == 28)
            sub->flags = 0x40008021;
        else
            sub->flags |= 0x40000041;
    }
    // Without a target the puff stays where it was made. SmokePoofFollow has to be called after
    // this, or its target would be cleared.
    object->general[0].p = nullptr;
    if (level() == 23 && object->first_engine)
        set_scale(&object->first_engine->rs, 2048);
}

// Only the pointer is kept. PlotSmokePoof reads through it at every step, so the target must stay
// valid for as long as the puff lives; null ends the following.
void SmokePoofFollow(NasObject *object, const void *target)
{
    object->general[0].p = const_cast<void *>(target);
}

void PlotSmokePoof(NasObject *object)
{
    EngineRecord *e = object->first_engine;
    const uint8_t *target = (const uint8_t *)object->general[0].p;
    EngineRecord *t = target ? fx_hero::get<EngineRecord *>(target, fx_hero::TARGET_ENGINE_AT) : nullptr;
    if (e && t) {
        const int32_t share = level() == 28 ? 6 : 16;
        // Each step closes a sixteenth of the gap, or a sixth in level 28. The division drops the
        // remainder: a gap of 160 moves 10, while one of 15 moves nothing.
        e->position.x += (t->position.x - e->position.x) / share;
        e->position.z += (t->position.z - e->position.z) / share;
        // The height isn't eased but set outright, above the target by an amount that grows with
        // its scale: at scale 4096 it is 420 units.
        e->position.y = t->position.y - ((t->rs.scale.x * 420) >> 12);
        e->rs.scale = t->rs.scale;
        e->rs.dirty = 1;
    }
    RunNasAnim(object);
}

// --- Power-ups -----------------------------------------------------------------------------

SubObject *AddPowerupFloat(NasObject *object)
{
    if (MotionRecord *m = AddMotion(object)) {
        m->rising = 0xFF;
        m->v_decel = 14;
        m->v_top = 160;
    }
    EngineRecord *glow = add_glow(object);
    return glow ? glow->first_sub : nullptr;
}

// Needs the first engine and a motion record. Each update changes the speed, moves the engine,
// sets the glow on the floor below, and then handles the top of the rise and the landing.
void UpdateBounceMotion(NasObject *object)
{
    EngineRecord *e = object->first_engine;
    MotionRecord *m = (MotionRecord *)FindExtension(object, EXT_MOTION);
    if (!e || !m)
        return;
    m->v_speed = (int16_t)clamp(m->v_speed + m->v_accel - m->v_decel, 0, m->v_top);
    e->position.y += m->rising ? -m->v_speed : m->v_speed;

    const int32_t floor = ApplyContour(e);
    // Without a floor below, the glow keeps its last place.
    if (EngineRecord *glow = e->next_engine; glow && floor != CONTOUR_NONE)
        glow->position = {e->position.x, wrap_sub(e->position.y, floor), e->position.z};

    // At the top of the rise the slowing turns into an equal gain of speed, so the fall mirrors
    // the rise.
    if (m->v_speed == 0) {
        m->v_accel = m->v_decel;
        m->v_decel = 0;
        m->rising = 0;
    }
    if (!m->rising && ApplyContourMoved(e)) {
        // v_accel still holds the fall's gain and has to be cleared. Left at 8 it would cancel the
        // new v_decel of 8, the speed would stay at 64 and the power-up would rise on without end.
        start_bounce(m);
        m->v_accel = 0;
    }
}

// The third general word counts the steps that turn the power-up.
void Init_HealthPU(NasObject *object)
{
    EngineRecord *e = object->first_engine;
    SubObject *sub = fx_first_sub(object);
    object->general[2].l = GameFrameCount;
    const uint16_t frame = (uint16_t)(HEALTH_FRAME + Random(HEALTH_FRAMES));
    if (sub)
        show(sub, SHARED_SPRITES, frame);

    // The record may be null, so later uses test it. The object is killed only at the end, when
    // its error mark is set.
    ObjectData *d = AddObject(object);
    object->data_ext = d;
    LinkObject(object);
    AddSolid(object, NAS_PUSHING);
    if (d) {
        d->kind = HEALTH_PU_KIND;
        d->flags |= 0x18;
    }
    if (e)
        SetEngineColBox(e, 0, 0, 0, 128, -256, COLBOX_BODY);
    // Only an exact match with the floor level starts at rest; any other height starts a fall.
    if (d)
        d->state = (e && e->position.y == World_floor_level) ? HEALTH_PU_RESTING : HEALTH_PU_FALLING;

    if (MotionRecord *m = AddMotion(object)) {
        m->rising = 0xFF;
        m->v_speed = 0;
        m->v_accel = 0;
        m->v_decel = 14;
        m->v_top = 160;
    }
    add_glow(object);

    play_at(SFX_HEALTH_APPEARS, nullptr);
    if (e) {
        // The low byte of the cell under the power-up takes its kind, and the high byte keeps what
        // it held.
        uint16_t *cell = grid_cell(&e->position);
        *cell = (uint16_t)((*cell & 0xFF00) | HEALTH_PU_KIND);
    }
    if (object->error)
        KillNAS(object);
}

void Plot_HealthPU(NasObject *object)
{
    EngineRecord *e = object->first_engine;
    const int64_t counter = ++object->general[2].l;
    // Each frame stays for two steps, so a full turn takes 28. Counter 30 gives 15 % 14 = 1, frame
    // 8217.
    if (SubObject *sub = fx_first_sub(object))
        sub->frame = (uint16_t)(HEALTH_FRAME + (counter >> 1) % HEALTH_FRAMES);
    ObjectData *d = (ObjectData *)FindExtension(object, EXT_OBJECT);
    if (!d)
        return;

    if (d->state == HEALTH_PU_FALLING || d->state == HEALTH_PU_FALLING_SILENT) {
        MotionRecord *m = (MotionRecord *)FindExtension(object, EXT_MOTION);
        if (m && GravitateNas(object)) {
            if (d->state == HEALTH_PU_FALLING)
                play_at(HealthPickupSfx[Random(8)], e);
            d->state = HEALTH_PU_RESTING;
            start_bounce(m);
        }
        // Touches during the fall are dropped, so the power-up can't be taken in the air or at
        // once on landing because of an earlier touch.
        d->flags &= ~OBJ_TOUCHED;
        return;
    }

    UpdateBounceMotion(object);
    if (!(d->flags & OBJ_TOUCHED))
        return;
    // Hero numbers come from the touching code; only 0 to 4 name a hero record (the record
    // would be read outside Heroes for any other), and only players 0 to 3 have a computer
    // flag. The handicap byte can be raised far past 3 by the boss rounds, so the gain's
    // column is kept inside the table.
    const int32_t h = d->hero;
    if (h >= 0 && h < 5 && HeroIsActive(h)) {
        int32_t k = 0;
        if (h < 4 && GameInfoState.CpuPlayers[h] && !HeroesAllOut)
            k = clamp(3 - GameInfoState.Handicap[0], 0, 3);
        int32_t health = Heroes[h].health + HealthPickupAmounts[k];
        if (health > HERO_FULL_HEALTH)
            health = HERO_FULL_HEALTH;
        Heroes[h].health = (int16_t)health;
        play_at(SFX_HEALTH_TAKEN, e);
    }
    // Any touch at rest uses the power-up up, even when the hero number is out of range or the
    // hero isn't active and no health is given.
    KillNAS(object);
}

// --- Floating scores -----------------------------------------------------------------------
//
// General words: the first holds the state (0 waiting, 1 rising, 2 bobbing, 3 flying off) and
// a countdown; the second a counter (the start delay, then the bob's phase, then the speed
// of the flight); the third's low half the height it rises to.

namespace {

enum : uint16_t { SCORE_WAIT, SCORE_RISE, SCORE_BOB, SCORE_FLY };

// The state and the countdown are the two first halves of one general word, so writing that word
// whole would change both.
uint16_t &score_state(NasObject *o) { return reinterpret_cast<uint16_t &>(o->general[0].s[0]); }
uint16_t &score_countdown(NasObject *o) { return reinterpret_cast<uint16_t &>(o->general[0].s[1]); }

} // namespace

int32_t CreateFloatyScore(int32_t x, int32_t y, int32_t z, int32_t value, int32_t delay)
{
    NasObject *o = CreateNAS(x, y, z, FLOATY_SCORE_TYPE, NAS_CREATE_DEFAULT);
    if (!o)
        return 0;
    // InitFloatyScore sets this same word to 0, so the delay must be written after it has run.
    o->general[1].l = delay;
    EngineRecord *e = o->first_engine;
    if (!e)
        return KillNAS(o);
    value = clamp(value, 0, 99);
    if (value > 9)
        eng_add_subs_n(e, 1);
    SubObject *sub = e->first_sub;
    if (sub) {
        // The units come first at x 0 and the tens 180 to the left. A value of 42 shows frame 8208
        // and then frame 8210; without a second item only the units appear.
        show(sub, SCORE_DIGITS, (uint16_t)(DIGIT_FRAME + value % 10));
        sub->x = 0;
        sub = sub->next;
    }
    if (sub && value > 9) {
        show(sub, SCORE_DIGITS, (uint16_t)(DIGIT_FRAME + value / 10));
        sub->x = -180;
    }
    return 0;
}

void InitFloatyScore(NasObject *object)
{
    score_state(object) = SCORE_WAIT;
    score_countdown(object) = 30;
    object->general[1].l = 0;
    if (EngineRecord *e = object->first_engine) {
        // The score climbs 416 units at 32 a step, so the rise takes 13 steps.
        object->general[2].i[0] = e->position.y - 416;
        e->rs.order = ROT_ZYX;
    }
    if (object->error)
        KillNAS(object);
}

void PlotFloatyScore(NasObject *object)
{
    EngineRecord *e = object->first_engine;
    if (!e)
        return;
    int64_t &counter = object->general[1].l;
    const int32_t target = object->general[2].i[0];
    switch (score_state(object)) {
    case SCORE_WAIT:
        // A delay of 3 counts down for three steps, the fourth changes the state and the fifth is
        // the first to move.
        if (counter > 0)
            counter--;
        else
            score_state(object) = SCORE_RISE;
        break;
    case SCORE_RISE:
        e->position.y -= 32;
        if (e->position.y <= target) {
            score_state(object) = SCORE_BOB;
            score_countdown(object) = 30;
        }
        break;
    case SCORE_BOB:
        // The phase moves by 128 of 4096, so a bob takes 32 steps, slightly more than the 30 this
        // state lasts. The mask keeps the index inside the table.
        e->position.y = target - ((sin_cos_table[(counter * 128 + 3200) & 0xF80].cosine * 3) >> 7);
        counter++;
        set_scale(&e->rs, e->rs.scale.x + 64);
        if (--score_countdown(object) == 0) {
            score_state(object) = SCORE_FLY;
            score_countdown(object) = 60;
            // The counter changes its meaning here, from the bob's phase to the speed of the
            // flight.
            counter = 6;
        }
        break;
    case SCORE_FLY:
        e->position.y -= (int32_t)counter;
        counter += 3;
        // The scale closes a thirty-second of its gap to 2048 at each step: from 6144 it goes to
        // 6016.
        set_scale(&e->rs, e->rs.scale.x + ((2048 - e->rs.scale.x) >> 5));
        if (--score_countdown(object) == 0)
            KillNAS(object);
        break;
    }
}

// --- Hero shadows --------------------------------------------------------------------------

namespace {

int on_tilted_floor() { return level() >= 23 && level() <= 26; }

} // namespace

void ModelCreateShadow(int32_t hero)
{
    // Heroes with character 9 get no shadow set up here.
    if (hero < 0 || hero >= 5 || Heroes[hero].character == 9)
        return;
    EngineRecord *shadow = Heroes[hero].shadow_engine;
    EngineRecord *model = Heroes[hero].model_engine;
    if (!shadow || !shadow->first_sub)
        return;
    SubObject *sub = shadow->first_sub;
    if (level() == 28)
        show(sub, SHADOW_28, SHADOW_FRAME_28);
    else
        show(sub, SMOKE_SPRITES, SHADOW_FRAME);
    if (model)
        shadow->position = model->position;
    shadow->flags |= ENG_GLOW;
    sub->cue = 1024;
    sub->flags |= SUB_TRANSLUCENT;
    if (on_tilted_floor())
        set_scale(&shadow->rs, 8192);
}

void ModelUpdateShadow(int32_t hero)
{
    if (hero < 0 || hero >= 5)
        return;
    EngineRecord *shadow = Heroes[hero].shadow_engine;
    EngineRecord *model = Heroes[hero].model_engine;
    if (!shadow || !model)
        return;
    shadow->position = model->position;
    // In levels 23 to 26 the shadow stays at height 0 instead of following the model up and down.
    if (on_tilted_floor())
        shadow->position.y = 0;
    // Only the turn about y is copied, so the shadow faces as the hero does but doesn't lean with
    // it.
    shadow->rs.angles.y = model->rs.angles.y;
    shadow->rs.dirty = 1;
    if (SubObject *sub = shadow->first_sub) {
        // Any of the status bits 0x8000, 0x2000 and 0x0400 hides the shadow, and it shows again
        // once all three are clear.
        if ((hero_status(hero) >> 8) & 0xA4)
            sub->flags &= ~SUB_VISIBLE;
        else
            sub->flags |= SUB_VISIBLE;
    }
}
