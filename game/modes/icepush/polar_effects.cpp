// The ice-push mode's small objects: the ice chip under gravity (0x1604), the drifting iceberg
// (0x1607), the two masters with no behaviour (0x1608, 0x1609) and the smoke puff (0x1612);
// and the ice lumps' hit test that the hero actions run every frame.
#include "game/core/maths.h"
#include "game/hero/hero.h"
#include "game/load/dbase.h"
#include "game/modes/icepush/polar.h"
#include "game/objects/naslist.h"
#include "game/objects/trigger.h"
#include "render/layer/subobject.h"
#include "sound/sound.h"

namespace {

// Builds the mode's small objects and tests heroes against the ice lumps. An Init function adds an
// extension record and picks a picture, and a Plot function moves the object by that record.
// make_chip and polar_smoke create an object and then write over the record's defaults, so the
// init has to have run inside CreateNAS. PolarIceHit pushes a hero off a lump and turns it toward
// PolarCentre; a hard enough knock also hides the lump and throws three chips. Height grows
// downward and a full turn is 4096.
constexpr uint16_t CHIP_FRAME = 0x200C, PUFF_FRAME = 0x2020, PUFF_WOBBLE_FRAME = 0x202E;
// 108899 is 330 x 330 - 1, so a hero touches a lump while closer than 330. The push aims at 332,
// just past that, so the same lump isn't hit again at once.
constexpr int32_t LUMP_REACH = 330, LUMP_REACH_SQ = 108899, LUMP_SPREAD = 332;
constexpr int32_t CHIP_FLOOR = 1024;

// The cast is unchecked: chips, icebergs and puffs share one extension type, so T has to match the
// kind of object passed in.
template <typename T>
T *record(NasObject *o)
{
    return (T *)FindExtension(o, POLAR_EFFECT_EXT_TYPE);
}

// The whole part of the speed: the double root can be off by one for large sums, and the two loops
// correct it. Velocities 10 and 10 give 200, whose root comes out as 14.
int32_t speed_of(const HeroMotion *m)
{
    const int64_t s = (int64_t)m->x_velocity * m->x_velocity + (int64_t)m->z_velocity * m->z_velocity;
    int64_t r = (int64_t)__builtin_sqrt((double)s);
    while (r * r > s)
        r--;
    while ((r + 1) * (r + 1) <= s)
        r++;
    return (int32_t)r;
}

// One chip of a broken lump.
struct ChipShape {
    int32_t cos_x, scale_x, vy, cos_z, scale_z;
    int16_t spin[3];
};

void make_chip(const LongVector &at, const ChipShape &c, int32_t m)
{
    NasObject *o = CreateNAS(at.x, at.y, at.z, POLAR_CHIP_TYPE, NAS_CREATE_DEFAULT);
    GravityRecord *g = o ? record<GravityRecord>(o) : nullptr;
    if (!g)
        return;
    // 30 is 2 + 4 + 8 + 16: report the landing and spin on the three axes, without the bounce of
    // bit 1.
    g->flags = 30;
    g->v[0] = (int16_t)(table_cos(m + c.cos_x) * c.scale_x / 2048);
    g->v[1] = (int16_t)c.vy;
    g->v[2] = (int16_t)(table_cos(m + c.cos_z) * c.scale_z / 2048);
    g->a[0] = g->a[2] = 0;
    g->a[1] = 3;
    for (int32_t k = 0; k < 3; k++)
        g->spin[k] = c.spin[k];
    // True for m below 1024 or above 3072, the +z side of PolarCentre: m = 0 gives 3072, m = 2048
    // gives 1024.
    if (o->first_engine && o->first_engine->first_sub && ((m - 1024) & 4095) > 2048)
        o->first_engine->first_sub->fixed_depth = 512;
}

} // namespace

void InitGravityObject(NasObject *object)
{
    EngineRecord *e = object->first_engine;
    GravityRecord *g = (GravityRecord *)AddExt(object, sizeof(GravityRecord), POLAR_EFFECT_EXT_TYPE);
    if (!e || !g) {
        KillNAS(object);
        return;
    }
    g->flags = 0;
    g->v[0] = (int16_t)(table_cos(3584) * 27 / 2048);
    g->v[1] = -84;
    g->v[2] = (int16_t)(table_cos(512) * 27 / 2048);
    g->a[0] = g->a[2] = 0;
    g->a[1] = 2;
    g->spin[0] = g->spin[1] = g->spin[2] = 0;
    g->floor = e->position.y + CHIP_FLOOR;
    if (SubObject *s = e->first_sub) {
        s->model = &HeroModelBank[POLAR_EFFECTS_ENTRY];
        s->frame = CHIP_FRAME;
        s->flags |= SUB_FIXED_DEPTH;
    }
    e->flags |= ENG_VISIBLE;
}

// Moves first and adds the acceleration afterwards, so a chip thrown at -32 with gravity 3 climbs
// 32, 29 and so on down to 2, 187 in 11 frames, before it drops. Returns 1 when it reaches the
// floor with flag 2 set.
int32_t GravityMotionUpdate(NasObject *object, GravityRecord *g)
{
    EngineRecord *e = object->first_engine;
    if (!e || !g)
        return 0;
    polar_move_by(e->position.x, g->v[0]);
    polar_move_by(e->position.y, g->v[1]);
    polar_move_by(e->position.z, g->v[2]);
    for (int32_t k = 0; k < 3; k++)
        g->v[k] = (int16_t)(g->v[k] + g->a[k]);
    if (g->flags & 4)
        e->rs.angles.x = (int16_t)((e->rs.angles.x + g->spin[0]) & 4095);
    if (g->flags & 8)
        e->rs.angles.y = (int16_t)((e->rs.angles.y + g->spin[1]) & 4095);
    if (g->flags & 0x10)
        e->rs.angles.z = (int16_t)((e->rs.angles.z + g->spin[2]) & 4095);
    e->rs.dirty = 1;
    if (e->position.y < g->floor)
        return 0;
    e->position.y = g->floor;
    if (g->flags & 1) {
        const int32_t v = -g->v[1];
        g->v[1] = (int16_t)(v >= 0 ? v / 2 : -((-v + 1) / 2));
    }
    return (g->flags & 2) ? 1 : 0;
}

void PlotGravityObject(NasObject *object)
{
    if (GravityMotionUpdate(object, record<GravityRecord>(object))) {
        if (object->trigger)
            object->trigger->flags |= TRIG_NEVER;
        KillNAS(object);
    }
}

void InitIceBerg(NasObject *object)
{
    EngineRecord *e = object->first_engine;
    int32_t *w = (int32_t *)AddExt(object, sizeof(NasExtension) + 8, POLAR_EFFECT_EXT_TYPE);
    if (!e || !w) {
        KillNAS(object);
        return;
    }
    // The trigger's first word picks the picture, held to 0 to 2 so the frame stays among three;
    // the second is the drift speed in 1/256 units. Without parameters both are 0.
    const int16_t *p = object->trigger ? (const int16_t *)trigger_params(object->trigger, 4) : nullptr;
    const int32_t kind = p ? (p[0] < 0 ? 0 : p[0] > 2 ? 2 : p[0]) : 0;
    w[sizeof(NasExtension) / 4] = p ? p[1] : 0;
    if (SubObject *s = e->first_sub) {
        s->model = &HeroModelBank[POLAR_EFFECTS_ENTRY];
        s->frame = (uint16_t)((polar_level() == POLAR_LEVEL_TILT ? 0x200D : 0x2010) + kind);
        s->fixed_depth = 512;
    }
    if (kind == 1)
        e->rs.angles.y = 2048;
    e->rs.dirty = 1;
    e->flags |= ENG_VISIBLE;
}

void PlotIceBerg(NasObject *object)
{
    EngineRecord *e = object->first_engine;
    int32_t *w = (int32_t *)FindExtension(object, POLAR_EFFECT_EXT_TYPE);
    if (!e || !w)
        return;
    // The fraction is dropped, not carried over: a speed of 300 moves 1 a frame, 255 doesn't move.
    polar_move_by(e->position.x, w[sizeof(NasExtension) / 4] / 256);
    if (e->position.x > 6900)
        e->position.x = -7300;
}

void InitSnowMaster(NasObject *) {}
void PlotSnowMaster(NasObject *) {}
void InitBreathMaster(NasObject *) {}
void PlotBreathMaster(NasObject *) {}

void InitSmokeTrail(NasObject *object)
{
    EngineRecord *e = object->first_engine;
    SmokeRecord *r = (SmokeRecord *)AddExt(object, sizeof(SmokeRecord), POLAR_EFFECT_EXT_TYPE);
    if (!e || !r || !e->first_sub) {
        KillNAS(object);
        return;
    }
    SubObject *s = e->first_sub;
    s->model = &HeroModelBank[POLAR_EFFECTS_ENTRY];
    s->frame = PUFF_FRAME;
    s->flags |= 0x40000041;
    s->cue = 4096;
    r->flags = 0;
    r->phase = 0;
    r->fade_in = 1024;
    r->fade_out = 200;
    r->shrink = 96;
    r->origin_x = e->position.x;
    r->wobble = Random(4096);
    r->rise = r->amplitude = r->decay = r->grow = 0;
    e->flags |= ENG_VISIBLE;
}

void PlotSmokeTrail(NasObject *object)
{
    EngineRecord *e = object->first_engine;
    SmokeRecord *r = record<SmokeRecord>(object);
    if (!e || !r || !e->first_sub)
        return;
    SubObject *s = e->first_sub;
    // The cue runs down from 4096 to 0 and then up past 3500, where the puff ends. The defaults
    // 1024 and 200 make 5 frames in and 18 out; 256 and 80 make 17 and 44.
    if (r->phase == 0) {
        s->cue = (int16_t)(s->cue - r->fade_in);
        if (s->cue < 0) {
            s->cue = 0;
            r->phase = 1;
        }
    } else {
        const int32_t shade = s->cue + r->fade_out;
        s->cue = (int16_t)(shade > 4096 ? 4096 : shade);
        const int32_t scale = e->rs.scale.x - r->shrink + r->grow;
        e->rs.scale = {scale, scale, scale};
        e->rs.scale_on = 1;
        e->rs.dirty = 1;
        if (shade > 3500) {
            KillNAS(object);
            return;
        }
    }
    if (r->flags & 1) {
        polar_move_by(e->position.y, -r->rise);
        // The sway is taken from origin_x anew rather than added to x, so it can't build up.
        // Amplitude 32 fades to 0 in 32 frames, one turn of the phase at 128 a frame.
        e->position.x = (int32_t)(r->origin_x + ((int64_t)r->amplitude * table_sin(r->wobble)) / 4096);
        r->amplitude = r->amplitude > r->decay ? r->amplitude - r->decay : 0;
        r->wobble = (r->wobble + 128) & 4095;
        s->frame = PUFF_WOBBLE_FRAME;
    }
}

NasObject *polar_smoke(int32_t x, int32_t y, int32_t z, int32_t fade_in, int32_t fade_out)
{
    NasObject *o = CreateNAS(x, y, z, POLAR_SMOKE_TYPE, NAS_CREATE_DEFAULT);
    SmokeRecord *r = o ? record<SmokeRecord>(o) : nullptr;
    if (!r)
        return nullptr;
    r->flags = 1;
    r->rise = 10;
    r->amplitude = 32;
    r->decay = 1;
    r->grow = 64;
    r->fade_in = fade_in;
    r->fade_out = fade_out;
    return o;
}

int32_t PolarIceHit(const LongVector *position, int32_t hero)
{
    if (polar_level() != POLAR_LEVEL_PANIC || !position || hero < 0 || hero > 3)
        return 0;
    HeroSlot &h = Heroes[hero];
    for (int32_t i = 0; i < PolarIceObjectCount && i < POLAR_ICE_OBJECTS; i++) {
        SubObject *lump = PolarIceObjects[i];
        if (!lump || !(lump->flags & SUB_VISIBLE))
            continue;
        const int64_t dx = (int64_t)lump->x - position->x, dz = (int64_t)lump->z - position->z;
        if (dx > LUMP_REACH || dx < -LUMP_REACH || dz > LUMP_REACH || dz < -LUMP_REACH || dx * dx + dz * dz > LUMP_REACH_SQ)
            continue;
        int32_t d = 0;
        while ((int64_t)(d + 1) * (d + 1) <= dx * dx + dz * dz)
            d++;
        // The angle runs from the hero to the lump, so the minus signs push away from it: at
        // distance 300 the hero moves 32. dx and dz were taken beforehand because position may
        // point at the very engine being moved.
        const int32_t c = get_angle((int32_t)dx, (int32_t)dz);
        if (h.model_engine) {
            polar_move_by(h.model_engine->position.x, -((int64_t)table_sin(c) * (LUMP_SPREAD - d) / 4096));
            polar_move_by(h.model_engine->position.z, -((int64_t)table_cos(c) * (LUMP_SPREAD - d) / 4096));
        }
        const LongVector &p = h.model_engine ? h.model_engine->position : *position;
        const int32_t m = get_angle(p.x - PolarCentre.x, p.z - PolarCentre.z);
        HeroMotion *mo = h.motion;
        if (!mo)
            return 1;
        const int32_t s = speed_of(mo);
        mo->x_velocity = -(s / 2) * table_sin(m) / 4096;
        mo->z_velocity = -(s / 2) * table_cos(m) / 4096;
        // s is the speed before the halving. A hero of mass 256 breaks the lump only above 3/4 of
        // its table entry; a softer knock still returns 1.
        if ((int64_t)s * mo->mass <= 192 * PolarHeroSfx[3 * polar_character(hero)])
            return 1;
        const LongVector at = {lump->x, lump->y - 128, lump->z};
        // With m pointing outward, the third chip flies straight out, the second at right angles
        // to it and the first halfway between.
        static const ChipShape Chips[3] = {
            {3584, 17, -32, 512, 17, {-256, -128, 256}},
            {0, 22, -42, 1024, 22, {256, 128, -256}},
            {-1024, 22, -72, 0, 22, {256, -128, 256}},
        };
        for (int32_t k = 0; k < 3; k++)
            make_chip(at, Chips[k], m);
        PlaySfx(1130 + Random(3), nullptr, &at, 4096, 7680, 0);
        lump->flags &= ~SUB_VISIBLE;
        return 1;
    }
    return 0;
}
