// The race computer player: it acts only through the pad word it builds each frame (copied into
// the hero's held pad at once). It always drives and boosts, keeps to the track with two
// look-ahead tests, goes for pick-ups just ahead, swerves round heroes ahead and fires its
// missile or shield at a victim that a weighted random choice picks.
#include <cstdio>

#include "game/core/maths.h"
#include "game/core/ovlsection.h"
#include "game/hero/hero.h"
#include "game/modes/race/race.h"
#include "game/modes/race/race_local.h"
#include "game/level/effects.h"
#include "game/shell/pads.h"
#include "render/layer/subobject.h"

// Turns one computer hero's place on the track into a pad word each frame. RaceAI_Think clears the
// word in RaceBotPads, then runs steering, hazard and weapon routines in a fixed order; they all
// press buttons through set_pad. Each steering call drops the opposite direction, so when two
// routines disagree the later one wins. The normal steering is a function pointer in the bot's
// record, set each frame to track following or to chasing a pick-up. Angles run 4096 to a turn,
// and a track angle is the bearing round the world origin, with larger angles taken as further
// ahead.
OVL_MODE(race) uint32_t RaceBotPads[4];

namespace {

constexpr int32_t CHASE_RANGE = 1600;
constexpr int32_t RAY_RADIUS = 384;

// Bits in off are cleared before those in on are set, so a bit named in both ends up set.
// race_bot_pad wraps its index with & 3 but Pads[hero] is used as given, so hero must be 0 to 3.
void set_pad(int32_t hero, uint32_t on, uint32_t off)
{
    uint32_t &p = race_bot_pad(hero);
    p = (p & ~off) | on;
    Pads[hero].hero_held = (int32_t)p;
}

void steer_left(int32_t hero) { set_pad(hero, RACE_PAD_LEFT, RACE_PAD_RIGHT); }
void steer_right(int32_t hero) { set_pad(hero, RACE_PAD_RIGHT, RACE_PAD_LEFT); }

int32_t track_angle_at(int32_t x, int32_t z) { return get_angle(x, z) & 4095; }

int32_t hero_track_angle(int32_t h)
{
    const EngineRecord *e = Heroes[h].model_engine;
    return e ? track_angle_at(e->position.x, e->position.z) : 0;
}

// Wraps an angle difference into -2048..2047, so a step across angle 0 stays short: 10 - 4090 =
// -4080 becomes 16, while 3000 becomes -1096.
int32_t signed12(int32_t a)
{
    a &= 4095;
    return a >= 2048 ? a - 4096 : a;
}

// Keeps the low 16 bits for RaceRayHit's 16-bit target, so only offsets within -32768..32767 keep
// their value.
int16_t cut16(int64_t v) { return (int16_t)(uint16_t)(uint64_t)v; }

// The segment of length `length` straight ahead of the hero against the circle round (x, z).
int32_t ray_ahead(int32_t hero, int32_t length, int32_t x, int32_t z)
{
    // The engine is not tested here, so the hero must have one; RaceAI_Think checks that before it
    // runs the routines that use this ray.
    const EngineRecord *e = Heroes[hero].model_engine;
    const int32_t yaw = e->rs.angles.y;
    const LongVector start = {0, 0, 0};
    // This vector points to the hero's rear, as heroes travel along (-sin, -cos) of their yaw.
    // RaceRayHit walks from the start against v, so the two signs cancel and the test looks ahead.
    const LongVector v = {(int32_t)(((int64_t)table_sin(yaw) * length) >> 12), 0,
                          (int32_t)(((int64_t)table_cos(yaw) * length) >> 12)};
    const int16_t target[3] = {cut16((int64_t)x - e->position.x), cut16((int64_t)z - e->position.z), RAY_RADIUS};
    return RaceRayHit(&start, &v, target);
}

int32_t is_partner(int32_t hero, int32_t other) { return Heroes[hero].partner == other; }

int32_t out_of_race(int32_t h) { return (Heroes[h].status & HERO_OUT) != 0; }

} // namespace

uint32_t &race_bot_pad(int32_t hero) { return RaceBotPads[hero & 3]; }

NasObject *RaceNearestPickup(int32_t hero)
{
    const EngineRecord *e = Heroes[hero].model_engine;
    if (!e)
        return nullptr;
    NasObject *best = nullptr;
    int64_t best_d = INT64_MAX;
    for (NasObject *o = RacePickups; o; o = o->group_next) {
        const EngineRecord *p = o->first_engine;
        if (!p)
            continue;
        const int64_t d = race_sq((int64_t)p->position.x - e->position.x, (int64_t)p->position.z - e->position.z);
        // Strictly less, so of two equally near pick-ups the one earlier in the list is kept.
        if (d < best_d) {
            best_d = d;
            best = o;
        }
    }
    return best;
}

NasObject *RacePickupAhead(int32_t hero)
{
    const EngineRecord *e = Heroes[hero].model_engine;
    // e may be read below once best is known to be set, because the search returns null for a hero
    // without an engine.
    NasObject *best = RaceNearestPickup(hero);
    if (!best)
        return nullptr;
    const EngineRecord *p = best->first_engine;
    if (race_sq((int64_t)p->position.x - e->position.x, (int64_t)p->position.z - e->position.z) >=
        (int64_t)CHASE_RANGE * CHASE_RANGE)
        return nullptr;
    return track_angle_at(p->position.x, p->position.z) > hero_track_angle(hero) ? best : nullptr;
}

void RaceAI_SteerTo(int32_t hero, const LongVector *point)
{
    const EngineRecord *e = Heroes[hero].model_engine;
    if (!e || !point)
        return;
    // Hero minus point, to match travel along (-sin, -cos); d is then the signed turn still to
    // make. From -500 to 500, about 44 degrees either side, no direction is pressed and the hero
    // just drives on.
    const int32_t d =
        signed12(race_angle_to((int64_t)e->position.x - point->x, (int64_t)e->position.z - point->z) - e->rs.angles.y);
    if (d > 500)
        steer_right(hero);
    else if (d <= -501)
        steer_left(hero);
    set_pad(hero, RACE_PAD_DRIVE, 0);
}

// Gives the candidate's part of the weights of the other heroes still racing, in 4096ths (524288
// is 128 * 4096). With weights 1, 1 and 2 the sum is 512 and the shares are 1024, 1024 and 2048.
// The result is -1 for an index outside 0..3 or a hero that is out, and 0 when the weights add up
// to nothing.
int32_t RaceAI_TargetShare(int32_t hero, int32_t candidate)
{
    if (candidate < 0 || candidate > 3 || out_of_race(candidate))
        return -1;
    int32_t sum = 0;
    for (int32_t h = 0; h < 4; h++)
        if (h != hero && !out_of_race(h))
            sum += AiPlayerSkill[h][2] * 128;
    return sum > 0 ? (int32_t)((int64_t)AiPlayerSkill[candidate][2] * 524288 / sum) : 0;
}

int32_t RaceAI_DodgeSpinners(int32_t hero)
{
    if (!Heroes[hero].model_engine)
        return 0;
    LongVector ahead;
    race_ahead(hero, 64, &ahead);
    // The box test gives -1 for no contact; the first box touched decides and the rest are not
    // tried.
    for (SubObject *box : RaceSpinnerBoxes)
        if (box && RaceXZBoxToSphere(box, &ahead, 1, nullptr) != -1) {
            set_pad(hero, RACE_PAD_CIRCLE | RACE_PAD_LEFT, RACE_PAD_RIGHT);
            return 1;
        }
    return 0;
}

// Solves |f + t v| = r, f being the vector from start to the target (x, z, radius), with t in
// 1/256 of the segment. For a circle of radius 384 centred 1000 ahead and a length of 1524, qa is
// 567, qb -745, qc 208 and the discriminant 83281; with a root of 288 the circle is entered at t =
// 103 and left at t = 233.
int32_t RaceRayHit(const LongVector *start, const LongVector *v, const int16_t target[3])
{
    const int64_t fx = target[0] - start->x, fz = target[1] - start->z, r = target[2];
    const int64_t qa = ((int64_t)v->x * v->x + (int64_t)v->z * v->z) >> 12;
    const int64_t qb = (2 * (fx * v->x + fz * v->z)) >> 12;
    const int64_t qc = (fx * fx + fz * fz - r * r) >> 12;
    // A segment shorter than 64 shifts down to qa = 0 and counts as a miss, which also keeps the
    // divisions by 2 * qa valid.
    if (qa <= 0)
        return 0;
    const int32_t qb2 = (int32_t)(uint32_t)((uint64_t)qb * (uint64_t)qb);
    if (qb2 < 0)
        std::printf("error in b\n");
    const int64_t disc = (int64_t)qb2 - 4 * qa * qc;
    if (disc < 0)
        return 0;
    const int32_t s = int_sqrt(disc > INT32_MAX ? INT32_MAX : (int32_t)disc) / 64;
    const int64_t t1 = (s - qb) * 256 / (2 * qa), t2 = -(s + qb) * 256 / (2 * qa);
    // t2 is the near crossing and t1 the far one, so two negatives put the circle behind the
    // start. A start inside the circle has t2 below 0 and still hits if t1 falls within the
    // segment.
    if (t1 < 0 && t2 < 0)
        return 0;
    return (t2 >= 1 && t2 <= 255) || (t1 >= 0 && t1 <= 255);
}

// One draw r is held against each share by itself; the shares are not added up. With shares 1024,
// 1024 and 2048, r = 500 takes whichever comes first in the order, r = 1500 only the third and r =
// 3000 nobody, so -1 is a normal answer. The random start of the order decides between heroes that
// would all pass.
int32_t RaceAI_PickVictim(int32_t hero)
{
    const int32_t a = Random(4), r = Random(4096);
    const int32_t order[4] = {a, (a + 1) & 3, (a + 2) & 3, (a + 3) & 3};
    for (int32_t k : order) {
        if (k == hero)
            continue;
        const int32_t share = RaceAI_TargetShare(hero, k);
        if (share > 0 && r < share)
            return k;
    }
    return -1;
}

void RaceAI_FollowTrack(int32_t hero)
{
    LongVector p;
    race_ahead(hero, 512, &p);
    if (PointInZone(&p, 0)) {
        steer_left(hero);
        set_pad(hero, 0, RACE_PAD_BOOST);
    }
    // The far test runs second, so its right turn replaces a left turn set by the near one.
    // Outside the DOT level it compares the distance from the origin with an outer radius; beyond
    // that the hero is turned back towards the centre.
    race_ahead(hero, 1936, &p);
    const int64_t d2 = race_sq(p.x, p.z);
    bool right;
    switch (race_level()) {
    case RACE_LEVEL_DOT:
        right = !PointInZone(&p, 3);
        break;
    case RACE_LEVEL_TOXIC:
        right = d2 > (int64_t)2304 * 2304;
        break;
    default:
        right = d2 > (int64_t)2560 * 2560;
        break;
    }
    if (right) {
        steer_right(hero);
        set_pad(hero, 0, RACE_PAD_BOOST);
    }
}

void RaceAI_SteerAhead(int32_t hero)
{
    if (!race_ext(hero))
        return;
    set_pad(hero, RACE_PAD_BOOST, 0);
    RaceAI_FollowTrack(hero);
    // Boost goes back on here whatever RaceAI_FollowTrack did with it, so what remains of that
    // call is its left or right.
    set_pad(hero, RACE_PAD_BOOST | RACE_PAD_DRIVE, 0);
}

// Looks the pick-up up again instead of being handed it. If there is none, the hook goes back to
// track following and this call presses nothing. A chase presses drive but not boost, and runs no
// track tests.
void RaceAI_ChasePickup(int32_t hero)
{
    NasObject *o = RacePickupAhead(hero);
    RaceBotExt *b = race_bot_ext(hero);
    if (!o) {
        if (b)
            b->steer = RaceAI_SteerAhead;
        return;
    }
    RaceAI_SteerTo(hero, &o->first_engine->position);
}

// Steers round a hero in the way, not at it. One counts when it leads by at least 100 of track
// angle, about 9 degrees, and the ray meets it. 3211265 is 1792 * 1792 + 1, so a hero up to 1792
// from the centre is passed on the outside (left) and one further out on the inside. RaceAI_Think
// calls this before the steer hook, so a direction pressed there replaces this one.
void RaceAI_SteerAtVictim(int32_t hero)
{
    const int32_t mine = hero_track_angle(hero);
    for (int32_t o = 0; o < 4; o++) {
        const EngineRecord *f = Heroes[o].model_engine;
        if (o == hero || !f)
            continue;
        if (signed12(hero_track_angle(o) - mine) <= 99 || !ray_ahead(hero, 1524, f->position.x, f->position.z) ||
            !race_ext(o))
            continue;
        if (race_sq(f->position.x, f->position.z) < 3211265)
            steer_left(hero);
        else
            steer_right(hero);
    }
}

void RaceAI_UseAimedWeapon(int32_t hero)
{
    const RaceHeroExt *x = race_ext(hero);
    if (!x || x->items != RACE_ITEM_MISSILE)
        return;
    const int32_t mine = hero_track_angle(hero);
    for (int32_t i = 0; i < 4; i++) {
        const EngineRecord *f = Heroes[i].model_engine;
        if (i == hero || !f || is_partner(hero, i))
            continue;
        // A new victim is drawn for each i, so a hero is fired at only if the draw names it on its
        // own turn. The draw stands first in the condition and so uses up random numbers even when
        // the angle or the ray then fails.
        if (RaceAI_PickVictim(hero) == i && signed12(hero_track_angle(i) - mine) > 99 &&
            ray_ahead(hero, 2048, f->position.x, f->position.z)) {
            set_pad(hero, RACE_PAD_CIRCLE, 0);
            return;
        }
    }
}

void RaceAI_UseCloseWeapon(int32_t hero)
{
    const RaceHeroExt *x = race_ext(hero);
    const EngineRecord *e = Heroes[hero].model_engine;
    if (!x || !e || x->items != RACE_ITEM_SHIELD)
        return;
    for (int32_t v = 0; v < 4; v++) {
        const EngineRecord *f = Heroes[v].model_engine;
        if (v == hero || !f || is_partner(hero, v))
            continue;
        const int64_t dx = (int64_t)f->position.x - e->position.x, dz = (int64_t)f->position.z - e->position.z;
        // Also drawn afresh for each hero, but only nearness counts here: closer than 768 in any
        // direction, with no test of track angle or ray.
        if (RaceAI_PickVictim(hero) == v && race_sq(dx, dz) < 768 * 768) {
            set_pad(hero, RACE_PAD_CIRCLE, 0);
            return;
        }
    }
}

// Steering round the nearest barrel on the track that lies ahead in track angle (angles taken
// from 3072 on, so a barrel a quarter turn behind still counts as ahead).
void RaceAI_AvoidBarrels(int32_t hero)
{
    const EngineRecord *e = Heroes[hero].model_engine;
    if (!e)
        return;
    const int32_t mine = (hero_track_angle(hero) + 3072) & 4095;
    const RaceBarrel *best = nullptr;
    int64_t best_d = INT64_MAX;
    for (int32_t i = 0; i < RaceBarrelCount && i < RACE_BARRELS_MAX; i++) {
        const RaceBarrel &b = RaceBarrels[i];
        // Adding 3072 moves the wrap away from angle 0: a hero at 4090 becomes 3066 and a barrel
        // at 10 becomes 3082, so it counts as ahead. Burst barrels, in state 2, are passed over.
        if (b.state != 1 || !b.piece || ((track_angle_at(b.piece->x, b.piece->z) + 3072) & 4095) < mine)
            continue;
        const int64_t d = race_sq((int64_t)b.piece->x - e->position.x, (int64_t)b.piece->z - e->position.z);
        if (d < best_d) {
            best_d = d;
            best = &b;
        }
    }
    if (!best || !ray_ahead(hero, 4096, best->piece->x, best->piece->z))
        return;
    // A barrel less than 2048 from the centre is passed on the outside, to the left, and the
    // others on the inside.
    if (race_sq(best->piece->x, best->piece->z) < (int64_t)2048 * 2048)
        steer_left(hero);
    else
        steer_right(hero);
    set_pad(hero, 0, RACE_PAD_BOOST);
}

// Steering round the track's moving hazards (the toxic track's globs).
void RaceAI_AvoidObjects(int32_t hero)
{
    const EngineRecord *e = Heroes[hero].model_engine;
    if (!e)
        return;
    NasObject *best = nullptr;
    int64_t best_d = INT64_MAX;
    for (NasObject *o = RaceObjects; o; o = o->group_next) {
        const EngineRecord *g = o->first_engine;
        if (!g)
            continue;
        const int64_t dx = (int64_t)g->position.x - e->position.x, dz = (int64_t)g->position.z - e->position.z;
        if (race_sq(dx, dz) < best_d) {
            best_d = race_sq(dx, dz);
            best = o;
        }
    }
    if (!best)
        return;
    const EngineRecord *g = best->first_engine;
    if (!ray_ahead(hero, 4096, g->position.x, g->position.z))
        return;
    const int64_t gd = race_sq(g->position.x, g->position.z);
    const int64_t hd = race_sq(e->position.x, e->position.z);
    // The side is chosen against the hero's own distance from the centre, not a fixed radius: a
    // glob further in than the hero sends it outward, to the left.
    if (gd < hd)
        steer_left(hero);
    else
        steer_right(hero);
    set_pad(hero, 0, RACE_PAD_BOOST);
}

void RaceAI_Think(int32_t hero)
{
    HeroSlot &h = Heroes[hero];
    RaceBotExt *b = race_bot_ext(hero);
    if (!b || !h.model_engine)
        return;
    // The word is built from nothing each frame; set_pad only changes the bits it is given, so an
    // old press would otherwise stay down.
    race_bot_pad(hero) = 0;
    Pads[hero].hero_held = 0;
    if (h.ai)
        h.ai->drive = 1;
    b->steer = RaceAI_SteerAhead;
    if (RacePickups && RacePickupAhead(hero))
        b->steer = RaceAI_ChasePickup;
    const int32_t level = race_level();
    if (level != RACE_LEVEL_DOT)
        RaceAI_SteerAtVictim(hero);
    if (b->steer)
        b->steer(hero);
    if (level == RACE_LEVEL_WATER)
        RaceAI_SpinnerBrake(hero);
    else
        RaceAI_UseAimedWeapon(hero);
    // The hazards come after the steer hook so that their direction replaces its choice, and a
    // glob's direction replaces a barrel's.
    if (level == RACE_LEVEL_TOXIC) {
        RaceAI_AvoidBarrels(hero);
        RaceAI_AvoidObjects(hero);
        RaceAI_UseCloseWeapon(hero);
    }
}

// The water track: a jump when the point just ahead comes near a piston's side or top (any
// outcode without the near face's bit 4).
int32_t RaceAI_SpinnerBrake(int32_t hero)
{
    if (!race_ext(hero) || !Heroes[hero].model_engine)
        return 0;
    LongVector ahead;
    race_ahead(hero, 64, &ahead);
    for (SubObject *box : RaceSpinnerBoxes) {
        if (!box)
            continue;
        const int32_t code = RaceXZBoxToSphere(box, &ahead, 1, nullptr);
        // A contact with bit 4 set does not end the loop, so a later box can still cause the jump.
        if (code != -1 && !(code & 4)) {
            set_pad(hero, RACE_PAD_JUMP, 0);
            return 1;
        }
    }
    return 0;
}

void Race_HeroBot(int32_t hero) { RaceAI_Think(hero); }
