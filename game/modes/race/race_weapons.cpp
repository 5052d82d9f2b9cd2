// The race's dropped and carried weapons: the shield (0x1708) that blasts away the first hero
// near its owner, the TNT crate (0x1703) that counts down and blows up, the tag (0x1706) that
// blasts every hero but its holder when its time runs out, and the fire (0x1705), which does
// nothing.
#include <cstring>

#include "game/core/maths.h"
#include "game/core/ovlsection.h"
#include "game/hero/herohooks.h"
#include "game/load/dbase.h"
#include "game/modes/race/race.h"
#include "game/modes/race/race_local.h"
#include "game/modes/race/race_rec.h"
#include "game/objects/naslist.h"
#include "game/shell/pads.h"
#include "render/layer/subobject.h"
#include "sound/sound.h"

#include "game/modes/race/race_premap.inc"

namespace {

// The shield's record.
struct RaceShieldRec {
    NasExtension header;
    int32_t state, life, owner;
    int32_t spare[2];
};
static_assert(sizeof(RaceShieldRec) == 48, "the shield's record (44 bytes with a console-sized header)");

constexpr int32_t SHIELD_LIFE = 14, SHIELD_REACH = 900, SHIELD_BLAST = 128;
constexpr int32_t TNT_BLOW = 90, TNT_END = 100, TNT_REACH = 512;
constexpr int32_t TAG_TIME = 300;

// Gives null for a null object, for one with no extension, and for one whose extension carries
// another type tag, so callers need only test the result.
RaceShieldRec *shield_of(NasObject *o)
{
    NasExtension *x = o ? (NasExtension *)o->data_ext : nullptr;
    return x && x->type == RACE_HERO_EXT_TYPE ? (RaceShieldRec *)x : nullptr;
}

// The TNT crate's words: state, beeps, frame counter, beep countdown.
int32_t &tnt_state(NasObject *o) { return o->general[0].i[0]; }
int32_t &tnt_beeps(NasObject *o) { return o->general[0].i[1]; }
int32_t &tnt_time(NasObject *o) { return o->general[1].i[0]; }
int32_t &tnt_countdown(NasObject *o) { return o->general[1].i[1]; }

// Measured on the ground plane only; height plays no part in the shield's or the crate's reach.
// The coordinates are widened before the subtraction so that the difference can't overflow 32
// bits.
int64_t xz_sq(const LongVector &a, const LongVector &b)
{
    const int64_t dx = (int64_t)a.x - b.x, dz = (int64_t)a.z - b.z;
    return race_sq(dx, dz);
}

// A pointer kept from an earlier frame counts only while the object is alive and still has the
// type index noted when it was made. Without the type test, PlotRaceShield could move or kill an
// unrelated object.
bool alive_as(const NasObject *o, uint16_t type_index)
{
    return o && (o->status & NAS_ALIVE) && o->type_index == type_index;
}

} // namespace

// One value shared by all shields: the type index of the effect made last, or 0 when none could be
// made.
OVL_MODE(race) uint16_t RaceShieldFxType;

// Call it after InitRaceShield, which resets the owner to -1. Without a shield record it does
// nothing.
void race_shield_owner(NasObject *shield, int32_t hero)
{
    if (RaceShieldRec *r = shield_of(shield))
        r->owner = hero;
}

void InitRaceShield(NasObject *o)
{
    RaceShieldRec *r = (RaceShieldRec *)AllocExtension(o, sizeof(RaceShieldRec), RACE_HERO_EXT_TYPE, nullptr);
    if (!r) {
        KillNAS(o);
        return;
    }
    // The clear starts after the header so that the type tag shield_of tests is not wiped. It
    // leaves `state` at 0, which makes the first PlotRaceShield call create the effect.
    std::memset((uint8_t *)r + sizeof(NasExtension), 0, sizeof(RaceShieldRec) - sizeof(NasExtension));
    o->data_ext = r;
    r->life = SHIELD_LIFE;
    r->owner = -1;
    if (o->first_engine)
        o->first_engine->flags &= ~ENG_VISIBLE;
}

// The first call only creates the effect and plays the sound; blasting starts with the second. The
// life of 14 is tested before it is lowered, so 14 blasting calls return early and the 15th ends
// the shield, 16 calls in all.
void PlotRaceShield(NasObject *o)
{
    RaceShieldRec *r = shield_of(o);
    RaceHeroExt *x = r ? race_ext(r->owner) : nullptr;
    const EngineRecord *owner = x ? Heroes[r->owner].model_engine : nullptr;
    if (!owner) {
        KillNAS(o);
        return;
    }
    if (r->state == 0) {
        x->shieldFx = race_effect(8, o->first_engine ? o->first_engine->position : owner->position, 1, 0);
        RaceShieldFxType = x->shieldFx ? x->shieldFx->type_index : 0;
        race_sfx(1082);
        r->state = 1;
        return;
    }
    // The effect is an object of its own, so it has to be carried along with the owner on each
    // call.
    if (alive_as(x->shieldFx, RaceShieldFxType) && x->shieldFx->first_engine)
        x->shieldFx->first_engine->position = owner->position;
    // Takes the lowest-numbered hero strictly within 900 of the owner, not the nearest, and stops
    // there. The search runs again on each call, so the same hero can be blasted repeatedly.
    for (int32_t h = 0; h < 4; h++) {
        const EngineRecord *e = Heroes[h].model_engine;
        RaceHeroExt *v = race_ext(h);
        if (h == r->owner || !e || !v || xz_sq(e->position, owner->position) >= (int64_t)SHIELD_REACH * SHIELD_REACH)
            continue;
        const LongVector &from = o->first_engine ? o->first_engine->position : owner->position;
        const int32_t a = race_angle_to((int64_t)e->position.x - from.x, (int64_t)e->position.z - from.z);
        // The speed is replaced, not added to, so repeated blasts don't build up. The factor is
        // 128 / 16 = 8: a sine of 4096 gives 32768.
        v->velX = table_sin(a) * SHIELD_BLAST / 16;
        v->velZ = table_cos(a) * SHIELD_BLAST / 16;
        if (HeroMotion *m = Heroes[h].motion)
            m->x_target = m->z_target = 0;
        break;
    }
    if (r->life-- > 0)
        return;
    // Only bit 0 is cleared; the other bits of shieldOn are kept. The effect is killed before its
    // pointer is dropped, since the pointer is the way to reach it.
    x->shieldOn &= ~1;
    if (alive_as(x->shieldFx, RaceShieldFxType))
        KillNAS(x->shieldFx);
    x->shieldFx = nullptr;
    KillNAS(o);
}

// The crate keeps its counters in the object's general words, so there is no extension to
// allocate. A crate without an engine or first sub-object is killed at once, as PlotTNTCrate needs
// both.
void InitTNTCrate(NasObject *o)
{
    EngineRecord *e = o->first_engine;
    if (!e || !e->first_sub) {
        KillNAS(o);
        return;
    }
    e->first_sub->model = &HeroModelBank[RacePropEntry];
    e->first_sub->frame = 0x2009;
    e->owner_byte = 2;
    tnt_state(o) = tnt_beeps(o) = tnt_time(o) = tnt_countdown(o) = 0;
}

void PlotTNTCrate(NasObject *o)
{
    EngineRecord *e = o->first_engine;
    if (!e || !e->first_sub) {
        KillNAS(o);
        return;
    }
    // The first call only leaves state 0; the clock starts from 0 on the next one.
    if (tnt_state(o) == 0) {
        tnt_state(o) = 1;
        return;
    }
    const int32_t t = tnt_time(o);
    // The frame steps down once every 30 ticks: 0x2012 at 0, 0x2011 at 30 and 0x2010 at 60.
    if (t == 0 || t == 30 || t == 60)
        e->first_sub->frame = (uint16_t)(0x2012 - t / 30);
    if (t < TNT_BLOW) {
        // The gap between beeps is 30 divided by the beeps so far, and 4 from the eighth on: 30,
        // 15, 10, 7, 6, 5, 4. The beeps therefore fall at ticks 0, 30, 45, 55, 62, 68, 73, 77, 81,
        // 85 and 89.
        if (tnt_countdown(o) == 0) {
            tnt_beeps(o)++;
            race_sfx(1008);
            tnt_countdown(o) = tnt_beeps(o) >= 8 ? 4 : 30 / tnt_beeps(o);
        }
        tnt_countdown(o)--;
    }
    // The crate is hidden but not killed here, because the object must live on to run the blast
    // until tick 100.
    if (t == TNT_BLOW) {
        race_sfx(1004 + Random(4));
        race_effect(1, e->position, 5, RacePropEntry);
        e->flags &= ~ENG_VISIBLE;
    }
    // The blast covers 11 ticks, 90 to 100 inclusive, so a hero who comes within 512 late is dazed
    // too. No owner is looked at: whoever dropped the crate is not spared.
    if (t >= TNT_BLOW && t <= TNT_END)
        for (int32_t h = 0; h < 4; h++) {
            const EngineRecord *m = Heroes[h].model_engine;
            if (m && xz_sq(m->position, e->position) < (int64_t)TNT_REACH * TNT_REACH)
                race_daze(h);
        }
    if (t >= TNT_END) {
        KillNAS(o);
        return;
    }
    tnt_time(o) = t + 1;
}

void InitRaceTag(NasObject *o)
{
    RaceTagTime = TAG_TIME;
    if (EngineRecord *e = o->first_engine) {
        e->flags &= ~ENG_VISIBLE;
        race_sfx_at(1106, e);
    }
}

// RaceTagTime starts at 300 and drops by one a call, so the 300th call sets off the blast.
void PlotRaceTag(NasObject *o)
{
    EngineRecord *e = o->first_engine;
    const int32_t before = RaceTagTime;
    RaceTagTime--;
    for (int32_t h = 0; h < 4; h++)
        if (RaceHeroExt *x = race_ext(h))
            x->tagGuard = x->tagGuard > 0 ? x->tagGuard - 1 : 0;
    // The pitch climbs evenly as time runs out: 7680 + 12 = 7692 on the first call (300 left) and
    // 7680 + 3840 = 11520 on the last (1 left).
    if (e && e->sound_voice)
        sfx_set_pitch((SfxInstance *)e->sound_voice, 7680 + (301 - before) * 3840 / 300);
    if (RaceTagTime > 0)
        return;
    for (int32_t h = 0; h < 4; h++) {
        RaceHeroExt *x = race_ext(h);
        if (!x)
            continue;
        // The holder is spared but loses the tag, so the item bit doesn't outlive the object.
        if (x->items & RACE_ITEM_TAG) {
            x->items &= ~RACE_ITEM_TAG;
            continue;
        }
        race_effect(0, Heroes[h].model_engine->position, 5, RaceSmokeEntry);
        race_daze(h);
        // Set after race_daze so that 120 is the value that stands.
        x->dazeTimer = 120;
        race_sfx(1126);
    }
    if (e && e->sound_voice)
        StopSfx((SfxInstance *)e->sound_voice);
    RaceTagTimer = 300;
    KillNAS(o);
}

// The fire's record (48 bytes): zeros but for its owner.
struct RaceFireRec {
    NasExtension header;
    int32_t owner;
    // Fills the record up to 48 bytes whatever the size of the header; the 4 is the size of
    // `owner`.
    uint8_t spare[48 - sizeof(NasExtension) - 4];
};
static_assert(sizeof(RaceFireRec) == 48, "the fire's record is 48 bytes");

void InitRaceFire(NasObject *o) { make_rec<RaceFireRec>(o); }

void PlotRaceFire(NasObject *) {}

// Returns the lowest-numbered hero in range, not the nearest, or -1. The height difference must be
// under 512 either way, and the ground distance strictly under the radius.
int32_t RaceHeroNear(const LongVector *p, int32_t radius)
{
    for (int32_t h = 0; h < 4; h++) {
        const EngineRecord *e = Heroes[h].model_engine;
        if (!e)
            continue;
        const int64_t dy = (int64_t)e->position.y - p->y;
        if (dy >= 512 || dy <= -512)
            continue;
        if (race_sq((int64_t)e->position.x - p->x, (int64_t)e->position.z - p->z) < (int64_t)radius * radius)
            return h;
    }
    return -1;
}

// Unlike RaceHeroNear it ignores height. A `hero` outside 0 to 3 leaves nobody out.
int32_t RaceOtherHeroNear(const LongVector *p, int32_t hero, int32_t radius)
{
    for (int32_t h = 0; h < 4; h++) {
        const EngineRecord *e = Heroes[h].model_engine;
        if (h == hero || !e)
            continue;
        if (race_sq((int64_t)e->position.x - p->x, (int64_t)e->position.z - p->z) < (int64_t)radius * radius)
            return h;
    }
    return -1;
}

// Makes a fire at the hero's position only while fireCount is positive and the boost button is
// newly pressed. fireCount is read here but not lowered.
int32_t RaceHeroBreatheFire(int32_t hero)
{
    const RaceHeroExt *x = race_ext(hero);
    const EngineRecord *e = Heroes[hero].model_engine;
    if (!x || !e || x->fireCount <= 0 || !(Pads[hero].game_pressed & RACE_PAD_BOOST))
        return 0;
    NasObject *o = CreateNAS(e->position.x, e->position.y, e->position.z, RACE_FIRE_TYPE, NAS_CREATE_DEFAULT);
    if (RaceFireRec *r = rec_of<RaceFireRec>(o))
        r->owner = hero;
    return 1;
}
