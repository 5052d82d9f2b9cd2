// The gem (0x1901): lies loose and turns, is carried over a hero's head, flies when thrown
// (raised while the thrower holds the button), falls when knocked loose, bounces five times
// before it lies still, pushes other loose gems away and is picked up by the first free hero
// who touches it. A gem never leaves the arena's rim.
#include <initializer_list>

#include "game/core/maths.h"
#include "game/hero/hero.h"
#include "game/level/levelfx.h"
#include "game/load/dbase.h"
#include "game/modes/gem/dino.h"
#include "game/modes/shared/mode_geometry.h"
#include "game/objects/naslist.h"
#include "game/shell/gameinfo.h"
#include "game/shell/pads.h"
#include "render/layer/subobject.h"
#include "sound/sound.h"

#include "game/modes/gem/gem_premap.inc"

namespace {

// Runs one gem as a state machine: PlotDinoGem dispatches on the state, then applies the rim to a
// gem that is not carried and drags the shadow along. The thrown, knocked and appearing states
// last one step and set up the state that follows. A carry is recorded on both sides, as the gem's
// holder and state and the hero's carrying flag and gem pointer. DinoGemCarrier sets all four; the
// hero code ends a carry by changing its own side and writing the gem's state. The gems find each
// other through the shared DinoGems table.
constexpr int32_t VOLUME = 4096, PITCH = 7680;
constexpr int32_t SFX_BOUNCE = 1719, SFX_KNOCK = 1728, SFX_RIM = 1740, SFX_TAKEN = 1741, SFX_APPEARS = 1742;
// GEM_PUSH must stay above GEM_ROOM: a gem found at 400 is pushed by 120 to 520, past the 511 that
// counts as contact, so the same pair does not collide again on the next step.
constexpr int32_t REACH = 512, GEM_ROOM = 511, GEM_PUSH = 520;
constexpr int32_t RIM_BACK = 2812;
constexpr int32_t SHADOW_Y = 0; // on the arena's floor, as the heroes' shadows
constexpr int32_t SHADOW_SCALE = 9192;
// Vertical values of a throw are in 1/256 units, since fly shifts them by 8, and up is negative.
constexpr int32_t THROW_SPEED = 210, THROW_LIFT = 6144, LIFT_MOST = -24576, THROW_GRAVITY = 2048;
constexpr int32_t KNOCK_SPEED = 64;
constexpr uint16_t EXIT_OVER = 0x801;

void sfx_at(int32_t n, EngineRecord *e) { PlaySfx(n, nullptr, e ? &e->position : nullptr, VOLUME, PITCH, 0); }

// The list's head has no previous link, just like an object outside the list, so it needs its own
// test.
bool on_camera(NasObject *o) { return HeadOfCameras == o || o->camera_prev != nullptr; }
void join_camera(NasObject *o)
{
    if (!on_camera(o))
        AddCamera(o);
}
void leave_camera(NasObject *o)
{
    if (on_camera(o))
        RemoveCamera(o);
}

void set_scale(EngineRecord *e, int32_t s)
{
    e->rs.scale = {s, s, s};
    e->rs.dirty = 1;
}

void turn(EngineRecord *e, int32_t by)
{
    e->rs.angles.y = (int16_t)((e->rs.angles.y + by) & 4095);
    e->rs.dirty = 1;
}

// Friction in steps of 2 with a dead band: 5 goes to 3, 1 and then 0. Without the band an odd
// speed would swing between 1 and -1 and the gem would never rest.
int32_t toward_zero(int32_t v)
{
    if (v > 2)
        return v - 2;
    if (v < -2)
        return v + 2;
    return 0;
}

HeroSlot *holder_of(const DinoGem *g)
{
    if (g->holder < 0 || g->holder > 3 || !Heroes[g->holder].model_engine)
        return nullptr;
    return &Heroes[g->holder];
}

// The flight of states 3 and 4: the move, gravity and the floor's bounces.
void fly(NasObject *o, DinoGem *g, int32_t shift)
{
    EngineRecord *e = o->first_engine;
    e->position.x += g->vx;
    e->position.z += g->vz;
    // The move uses the speed from before this step's gravity. A throw passes a shift of 8, so
    // -6144 rises 24 units; a fall passes 0 and works in whole units.
    e->position.y += g->vertical_speed >> shift;
    g->vertical_speed += g->gravity;
    // Y grows downward, so a smaller y is still in the air.
    if (e->position.y <= g->floor)
        return;
    e->position.y = g->floor;
    // Half the speed comes back upward: 300 becomes -150.
    g->vertical_speed = -g->vertical_speed / 2;
    g->vx /= 2;
    g->vz /= 2;
    g->bounces++;
    sfx_at(SFX_BOUNCE + Random(4), e);
    // The holder is kept until this point because lift still reads the thrower's button during the
    // flight.
    if (g->bounces >= 5) {
        g->state = GEM_LOOSE;
        g->holder = DINO_NOBODY;
        g->vx = g->vz = 0;
    }
}

void throw_gem(NasObject *o, DinoGem *g)
{
    EngineRecord *e = o->first_engine;
    // The hero has already cleared its own side in DinoHeroTestShoot; only the gem's holder still
    // names the thrower.
    HeroSlot *h = holder_of(g);
    if (!h) {
        g->state = GEM_LOOSE;
        return;
    }
    const int32_t facing = h->model_engine->rs.angles.y & 4095;
    e->position = h->model_engine->position;
    e->position.y -= 512;
    // Undoes the half size given at pickup.
    set_scale(e, 4096);
    g->gravity = THROW_GRAVITY;
    g->vertical_speed = 0;
    // A heading points back along the path, hence the minus: facing 0 gives a vz of -210.
    g->vx = -(table_sin(facing) * THROW_SPEED >> 12);
    g->vz = -(table_cos(facing) * THROW_SPEED >> 12);
    g->bounces = 0;
    engine_show(g->shadow, true);
    join_camera(o);
    g->state = GEM_FLYING;
    // The value is fixed by where the thrower stands, not by where the gem comes down.
    g->value = dino_zone_value(&h->model_engine->position);
    e->rs.angles.y = (int16_t)facing;
    e->rs.dirty = 1;
    g->lift_time = 4;
}

// Runs before fly in the first four flying steps, and the count falls whether or not the button is
// held. With the button held throughout, gravity takes back 2048 a step, so the speed goes -6144,
// -10240, -14336, -18432.
void lift(DinoGem *g)
{
    if (g->lift_time <= 0)
        return;
    g->lift_time--;
    const int32_t h = g->holder;
    if (h < 0 || h > 3)
        return;
    if (GameInfoState.CpuPlayers[h] || (Pads[h].hero_held & PAD_SQUARE)) {
        g->vertical_speed -= THROW_LIFT;
        if (g->vertical_speed < LIFT_MOST)
            g->vertical_speed = LIFT_MOST;
    }
}

// Turns a carried gem into a falling one. The fall is unshifted, so -96 with gravity 8 climbs for
// 12 steps, 96 + 88 + ... + 8 = 624 units, before it comes down.
void knock(NasObject *o, DinoGem *g)
{
    EngineRecord *e = o->first_engine;
    set_scale(e, 4096);
    g->vertical_speed = -96;
    g->gravity = 8;
    const int32_t a = Random(4096);
    g->vx = table_sin(a) * KNOCK_SPEED >> 12;
    g->vz = table_cos(a) * KNOCK_SPEED >> 12;
    g->bounces = 0;
    engine_show(g->shadow, true);
    g->state = GEM_FALLING;
    sfx_at(SFX_KNOCK + Random(4), e);
    join_camera(o);
}

void appear(NasObject *o, DinoGem *g)
{
    EngineRecord *e = o->first_engine;
    g->state = GEM_LOOSE;
    engine_show(e, true);
    const LongVector at = {e->position.x, e->position.y - 256, e->position.z};
    SpawnModelFx(DinoPuffEffect, &at, &HeroModelBank[DinoPropEntry]);
    sfx_at(SFX_APPEARS, e);
}

void keep_on_arena(NasObject *o, DinoGem *g)
{
    EngineRecord *e = o->first_engine;
    const int64_t x = e->position.x, z = e->position.z;
    if (mode_xz_square(x, z) <= (int64_t)DINO_ARENA_RADIUS * DINO_ARENA_RADIUS)
        return;
    // Only the direction matters, so dividing both coordinates by 4 keeps the angle while making
    // the arguments smaller.
    const int32_t out = get_angle((int32_t)(x >> 2), (int32_t)(z >> 2));
    e->position.x = table_sin(out) * RIM_BACK >> 12;
    e->position.z = table_cos(out) * RIM_BACK >> 12;
    sfx_at(SFX_RIM, e);
    // Reflected off the rim: the part of the velocity along the outward normal turns back.
    const int32_t speed = mode_xz_distance(g->vx, g->vz);
    if (speed == 0)
        return;
    const int32_t in = get_angle(g->vx, g->vz);
    // With the rim at angle 0, a gem moving straight out at 0 leaves at 2048, and one at 512
    // leaves at 1536: the sideways part stays and the outward part is reversed.
    const int32_t dir = (2 * out - in + 2048) & 4095;
    g->vx = table_sin(dir) * speed >> 12;
    g->vz = table_cos(dir) * speed >> 12;
    e->rs.angles.y = (int16_t)dir;
    e->rs.dirty = 1;
}

// Must run before KillNAS, or the tables and the heroes would keep pointers to a dead object.
void forget(NasObject *o)
{
    for (NasObject *&g : DinoGems)
        if (g == o)
            g = nullptr;
    for (NasObject **g : {&DinoGem0, &DinoGem1, &DinoGem2})
        if (*g == o)
            *g = nullptr;
    for (int32_t h = 0; h < 4; h++)
        if (DinoHero *d = dino_hero(h))
            if (d->gem == o) {
                d->gem = nullptr;
                d->carrying = 0;
            }
}

} // namespace

// A non-null result also guarantees first_engine, which callers then use without a test of their
// own.
DinoGem *dino_gem(NasObject *gem)
{
    if (!gem || !gem->first_engine)
        return nullptr;
    return (DinoGem *)gem->data_ext;
}

void dino_gem_set_state(NasObject *gem, int32_t state)
{
    if (DinoGem *g = dino_gem(gem))
        g->state = state;
}

void InitDinoGem(NasObject *o)
{
    EngineRecord *e = o->first_engine;
    if (!e || !e->first_sub) {
        KillNAS(o);
        return;
    }
    DinoGem *g = (DinoGem *)AddExt(o, sizeof(DinoGem), DINO_OWN_EXT);
    EngineRecord *shadow = g ? AddExtEngine(o, 2) : nullptr;
    if (!g || !shadow || !shadow->first_sub || o->error) {
        KillNAS(o);
        return;
    }
    // Stored only once both the extension and the shadow exist, so a half-built gem is never seen
    // through data_ext.
    o->data_ext = g;
    e->first_sub->model = &HeroModelBank[DinoPropEntry];
    e->first_sub->frame = DinoGemFrames[0];
    g->state = GEM_WAITING;
    g->holder = DINO_NOBODY;
    g->no_score = 0;
    g->lift_time = 0;
    g->value = 1;
    g->mass = 256;
    g->vx = g->vz = 0;
    // The starting height becomes the floor that later flights bounce on.
    g->floor = e->position.y;
    g->shadow = shadow;
    join_camera(o);
    engine_show(e, false);
    shadow->first_sub->model = &HeroModelBank[DinoPropEntry];
    shadow->first_sub->frame = DinoShadowFrame;
    shadow->rs.scale = {SHADOW_SCALE, SHADOW_SCALE, SHADOW_SCALE};
    shadow->rs.dirty = 1;
    shadow->position = {e->position.x, SHADOW_Y, e->position.z};
    engine_show(shadow, false);
}

void PlotDinoGem(NasObject *o)
{
    DinoGem *g = dino_gem(o);
    if (!g)
        return;
    if (GameInfoState.ExitFlags & EXIT_OVER) {
        forget(o);
        KillNAS(o);
        return;
    }
    EngineRecord *e = o->first_engine;
    if (g->no_score > 0)
        g->no_score--;
    switch (g->state) {
    case GEM_LOOSE:
        turn(e, 32);
        engine_show(g->shadow, true);
        // Pushes come first so that the velocity they give already moves the gem in this step;
        // friction follows the move.
        DinoGemPhysics(o);
        e->position.x += g->vx;
        e->position.z += g->vz;
        g->vx = toward_zero(g->vx);
        g->vz = toward_zero(g->vz);
        DinoGemCarrier(o);
        break;
    case GEM_CARRIED:
        engine_show(g->shadow, false);
        turn(e, 64);
        if (HeroSlot *h = holder_of(g)) {
            e->position = h->model_engine->position;
            e->position.y -= 1024;
        }
        break;
    case GEM_THROWN:
        throw_gem(o, g);
        break;
    case GEM_FLYING:
        lift(g);
        fly(o, g, 8);
        DinoGemCarrier(o);
        break;
    case GEM_FALLING:
        fly(o, g, 0);
        DinoGemCarrier(o);
        break;
    case GEM_KNOCKED:
        knock(o, g);
        break;
    case GEM_APPEARING:
        appear(o, g);
        break;
    default:
        break;
    }
    // The state is read again because the switch may have changed it: a gem picked up in this step
    // now follows its hero.
    if (g->state != GEM_CARRIED)
        keep_on_arena(o, g);
    if (g->shadow)
        g->shadow->position = {e->position.x, SHADOW_Y, e->position.z};
}

// Elastic contact along one axis, keeping momentum and reversing the relative speed. Equal masses
// swap speeds: 64 and 0 become 0 and 64. The sum of the masses must not be zero, which callers
// ensure by testing both.
void dino_elastic(int32_t m, int32_t n, int32_t &p, int32_t &q)
{
    const int64_t pn = ((int64_t)(m - n) * p + 2 * (int64_t)n * q) / (m + n);
    const int64_t qn = pn + p - q;
    p = (int32_t)pn;
    q = (int32_t)qn;
}

// Moves only the gem passed in; the other one gets just its share of the velocity. Later gems in
// the loop are measured from the already pushed position.
void DinoGemPhysics(NasObject *o)
{
    DinoGem *g = dino_gem(o);
    if (!g || g->state == GEM_WAITING)
        return;
    EngineRecord *e = o->first_engine;
    for (NasObject *other : DinoGems) {
        DinoGem *k = dino_gem(other);
        if (!k || other == o || k->state == GEM_WAITING)
            continue;
        EngineRecord *f = other->first_engine;
        const int64_t dx = (int64_t)e->position.x - f->position.x, dz = (int64_t)e->position.z - f->position.z;
        const int64_t dy = (int64_t)e->position.y - f->position.y;
        if (dy >= GEM_ROOM || dy <= -GEM_ROOM)
            continue;
        const int32_t d = mode_xz_distance(dx, dz);
        if (d >= GEM_ROOM)
            continue;
        const int32_t away = get_angle((int32_t)dx, (int32_t)dz);
        e->position.x += table_sin(away) * (GEM_PUSH - d) >> 12;
        e->position.z += table_cos(away) * (GEM_PUSH - d) >> 12;
        sfx_at(SFX_KNOCK + Random(4), e);
        if (g->mass > 0 && k->mass > 0) {
            dino_elastic(g->mass, k->mass, g->vx, k->vx);
            dino_elastic(g->mass, k->mass, g->vz, k->vz);
        }
    }
}

// Returns the hero who took the gem, or -1. When several are in reach, the lowest index wins.
int32_t DinoGemCarrier(NasObject *o)
{
    DinoGem *g = dino_gem(o);
    if (!g)
        return -1;
    EngineRecord *e = o->first_engine;
    for (int32_t h = 0; h < 4; h++) {
        HeroSlot &hero = Heroes[h];
        DinoHero *d = dino_hero(h);
        // Leaving out the throw action keeps a thrower from catching its own gem as it leaves.
        if (!d || d->carrying || hero.action == DINO_ACT_THROW || !hero.model_engine)
            continue;
        const LongVector &p = hero.model_engine->position;
        const int64_t dy = (int64_t)e->position.y - p.y;
        if (dy >= REACH || dy <= -REACH)
            continue;
        if (mode_xz_square((int64_t)e->position.x - p.x, (int64_t)e->position.z - p.z) >= (int64_t)REACH * REACH)
            continue;
        g->holder = h;
        d->carrying = 1;
        d->gem = o;
        g->state = GEM_CARRIED;
        leave_camera(o);
        sfx_at(SFX_TAKEN, e);
        set_scale(e, 2048);
        return h;
    }
    return -1;
}
