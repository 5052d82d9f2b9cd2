// The gem mode's computer player: it only writes its hero's pad (direction bits, the stick
// angle made from them and the action button), by tasks. Without a gem it chases the nearest
// loose one, or guards (rams) a victim that carries one; with a gem it carries it to the far
// side and throws from the 5-point zone, or flees from the nearest hero for a while and throws
// from where it stands.
//
// The pad word, the countdown before the stick follows the bits and the stick angle live in
// the hero's own computer-player record (HeroAi: own_a holds the word at 0, the angle at 4 and
// the hold flag at 6; think is the countdown, counted down here); the tasks' state in the
// mode's record (DinoBot).
#include <cmath>
#include <initializer_list>
#include <cstring>

#include "game/core/maths.h"
#include "game/hero/hero.h"
#include "game/modes/gem/dino.h"
#include "game/modes/shared/mode_geometry.h"
#include "game/level/effects.h"
#include "game/shell/gameinfo.h"
#include "game/shell/pads.h"
#include "render/layer/subobject.h"

#include "game/modes/gem/gem_premap.inc"

// Drives a computer hero through a task pointer kept in its DinoBot record. Dino_HeroBot calls
// DinoAI_Think, which empties the pad word, notes the hero's position and runs the current task,
// or picks one if there is none. A task sets a target, lets DinoAI_SteerToTarget turn it into
// direction bits, may add the button, and may hand over to another task or end itself. While a gem
// is carried, the plan number selects the task, so the two have to be changed together.
// DinoAI_Think alone copies the result to Pads, after the task has run.
const int32_t DinoWanderAngles[8] = {0, 1024, 2048, 3072, 1536, 2560, 3584, 512};

namespace {

constexpr int32_t ARENA_RAY = 1624;     // DinoArenaRadius: aiming rays and the flee distance
constexpr int32_t WANDER_MISS = 250;    // DinoWanderTime: how far a flee path passes others
constexpr int32_t BUTTON = 0x8000;
constexpr int32_t RAM_REACH = 1024, RAM_MISS = 200, GOAL_MISS = 768;
constexpr int32_t RETURN_NEAR = 512;
constexpr uint16_t EXIT_OVER = 0x801;

// The tasks read these pointers, and the result of dino_bot, without testing them. DinoAI_Think
// makes both checks first, so tasks should be reached through it.
bool valid(int32_t h) { return h >= 0 && h < 4 && Heroes[h].model_engine && Heroes[h].motion && Heroes[h].ai; }

uint32_t &pad_word(int32_t h) { return *(uint32_t *)(void *)Heroes[h].ai->own_a; }
uint16_t &stick(int32_t h) { return *(uint16_t *)(void *)(Heroes[h].ai->own_a + 4); }
uint8_t hold_flag(int32_t h) { return Heroes[h].ai->own_a[6]; }

const LongVector &pos(int32_t h) { return Heroes[h].model_engine->position; }

bool carrying(int32_t h)
{
    const DinoHero *d = dino_hero(h);
    return d && d->carrying;
}

// Gives -1 for an index out of range or a gem without a record, so a target_gem of -1 is simply
// not loose and not carried.
int32_t gem_state(int32_t i)
{
    const DinoGem *g = i >= 0 && i < DINO_GEMS ? dino_gem(DinoGems[i]) : nullptr;
    return g ? g->state : -1;
}

// Thrown, knocked, waiting and appearing gems do not count, so a shot on its way to the goal is
// not chased.
bool loose(int32_t i)
{
    const int32_t s = gem_state(i);
    return s == GEM_LOOSE || s == GEM_FLYING || s == GEM_FALLING;
}

int64_t floor_sq(const LongVector &a, const LongVector &b)
{
    return mode_xz_distance_sq((int64_t)a.x - b.x, (int64_t)a.z - b.z);
}

// Both heroes must belong to the same leader's pair. With leader 0 and partner 2, heroes 0 and 2
// are mates; a leader outside 0 to 3 is passed over.
bool team_mates(int32_t a, int32_t b)
{
    if (!dino_teams())
        return false;
    for (int32_t leader : {(int32_t)GameInfoState.TeamLeaderA, (int32_t)GameInfoState.TeamLeaderB}) {
        if (leader < 0 || leader > 3)
            continue;
        const int32_t partner = Heroes[leader].partner;
        const bool ia = a == leader || a == partner, ib = b == leader || b == partner;
        if (ia && ib)
            return true;
    }
    return false;
}

bool out(int32_t h) { return (Heroes[h].status & HERO_OUT) != 0; }

// A ray of the length along the hero's facing (a facing points back along the path).
LongVector facing_ray(int32_t h, int32_t length)
{
    // Sines are scaled by 4096 and the result is negated: a facing of 0 with length 1624 gives the
    // ray (0, 0, -1624).
    const int32_t f = Heroes[h].model_engine->rs.angles.y & 4095;
    return {-(table_sin(f) * length >> 12), 0, -(table_cos(f) * length >> 12)};
}

LongVector goal_place()
{
    if (DinoGoal)
        return {DinoGoal->x, 0, DinoGoal->z};
    // Without a goal piece the aim is the middle of the far rim, opposite the point that
    // DinoAI_ReturnGem heads for.
    return {0, 0, DINO_ARENA_RADIUS};
}

void end_task(DinoBot *b)
{
    // With no task set, DinoAI_Think chooses again on its next run.
    b->think = nullptr;
}

bool aimed_at_goal(int32_t h)
{
    // The ray is 6496 long, more than the arena's diameter of 5632, so distance alone never rules
    // out a throw from inside the arena.
    const LongVector ray = facing_ray(h, 4 * ARENA_RAY), goal = goal_place();
    return DinoRayHit(&pos(h), &ray, &goal, GOAL_MISS) != 0;
}

// Clearing the plan makes the next carried gem draw a new one, and aim goes back to the start of
// DinoAI_CarryGem's steering cycle.
void shot(int32_t h, DinoBot *b)
{
    pad_word(h) |= BUTTON;
    end_task(b);
    b->plan = DINO_PLAN_NONE;
    b->target_gem = -1;
    b->aim = 8;
}

// Sets the plan as well as the task, since DinoAI_Think looks the task up by plan while the gem is
// carried; time is the number of DinoAI_Wander runs.
void flee(DinoBot *b, int32_t time)
{
    b->plan = DINO_PLAN_FLEE;
    b->plan_time = time;
    b->think = DinoAI_Wander;
}

void steer_to(int32_t h, DinoBot *b, const LongVector &at)
{
    b->target = at;
    DinoAI_SteerToTarget(h);
}

// The segment from start to start + ray against the circle: the nearest point of the segment
// to the centre, in 64 bits over coordinates held within 16 bits' reach of the arena.
struct Closest {
    // All relative to the circle's centre: f is the start, d the ray, num / den the fraction of
    // the ray at the nearest point, and c that point.
    int64_t fx, fz, dx, dz, num, den, cx, cz;
};
// With parts held to 65535, the squares and the product of a part and num stay far within 64 bits.
int64_t held(int64_t v) { return v < -65535 ? -65535 : v > 65535 ? 65535 : v; }
Closest closest(const LongVector *start, const LongVector *ray, const LongVector *centre)
{
    Closest c{};
    c.fx = held((int64_t)start->x - centre->x);
    c.fz = held((int64_t)start->z - centre->z);
    c.dx = held(ray->x);
    c.dz = held(ray->z);
    c.den = c.dx * c.dx + c.dz * c.dz;
    c.num = -(c.fx * c.dx + c.fz * c.dz);
    // A ray of no length, or a centre that lies behind the start, makes the start itself the
    // nearest point; this also keeps the division below from a zero den.
    if (c.den == 0 || c.num <= 0) {
        c.num = 0;
        c.cx = c.fx;
        c.cz = c.fz;
    } else if (c.num >= c.den) {
        c.num = c.den;
        c.cx = c.fx + c.dx;
        c.cz = c.fz + c.dz;
    } else {
        // Start (-300, 40) and ray (1000, 0) give num 300000 and den 1000000, so the nearest point
        // is (0, 40).
        c.cx = c.fx + c.dx * c.num / c.den;
        c.cz = c.fz + c.dz * c.num / c.den;
    }
    return c;
}

} // namespace

DinoBot *dino_bot(int32_t hero)
{
    if (hero < 0 || hero > 3 || !Heroes[hero].object)
        return nullptr;
    return (DinoBot *)FindExtension(Heroes[hero].object, DINO_BOT_EXT);
}

// Counts as having no task: DinoAI_Think picks a new one when it finds this pointer.
void DinoUnusedStub(int32_t) {}

int32_t DinoRayHit(const LongVector *start, const LongVector *ray, const LongVector *centre, int32_t radius)
{
    const Closest c = closest(start, ray, centre);
    // Touching the circle counts as a hit; heights play no part.
    return c.cx * c.cx + c.cz * c.cz <= (int64_t)radius * radius;
}

int32_t DinoRayHitB(const LongVector *start, const LongVector *ray, const LongVector *centre, int32_t radius,
                    LongVector *hit)
{
    const Closest c = closest(start, ray, centre);
    const int64_t miss = c.cx * c.cx + c.cz * c.cz, r2 = (int64_t)radius * radius;
    if (miss > r2)
        return 0;
    if (hit) {
        // Back from the nearest point along the ray to where the segment enters the circle.
        const double len = std::sqrt((double)c.den), back = std::sqrt((double)(r2 - miss));
        // With the nearest point at (0, 40), radius 50 and a ray 1000 long, back is 30 and k is
        // 0.03, which puts the entry at (-30, 40) from the centre.
        const double k = len > 0 ? back / len : 0;
        hit->x = (int32_t)(centre->x + c.cx - (int64_t)(c.dx * k));
        hit->y = start->y;
        hit->z = (int32_t)(centre->z + c.cz - (int64_t)(c.dz * k));
    }
    return 1;
}

int32_t DinoGetLevelPoint(const LongVector *point, int32_t zone) { return PointInZone(point, zone); }

// The random start decides between gems at equal distance, because a later one must be strictly
// nearer to win. Gives -1 when none is loose.
int32_t DinoAI_NearestGem(int32_t h)
{
    const int32_t start = Random(3);
    int32_t best = -1;
    int64_t best_sq = 0;
    for (int32_t k = 0; k < DINO_GEMS; k++) {
        const int32_t i = (start + k) % DINO_GEMS;
        if (!loose(i))
            continue;
        const int64_t sq = floor_sq(DinoGems[i]->first_engine->position, pos(h));
        if (best < 0 || sq < best_sq) {
            best = i;
            best_sq = sq;
        }
    }
    return best;
}

int32_t DinoAI_PickGem(int32_t h)
{
    const int32_t start = Random(3);
    int32_t best = -1;
    int64_t best_sq = 0;
    for (int32_t k = 0; k < DINO_GEMS; k++) {
        const int32_t i = (start + k) % DINO_GEMS;
        if (gem_state(i) != GEM_CARRIED)
            continue;
        const int32_t holder = dino_gem(DinoGems[i])->holder;
        // A victim is drawn anew for each carried gem, so whether a carrier gets hunted is partly
        // chance, and -1 is a common answer even while gems are carried.
        if (holder != DinoAI_PickVictim(h) || team_mates(h, holder))
            continue;
        const int64_t sq = floor_sq(DinoGems[i]->first_engine->position, pos(h));
        if (best < 0 || sq < best_sq) {
            best = i;
            best_sq = sq;
        }
    }
    return best;
}

// Draws an opponent weighted by AiPlayerSkill. One draw r is compared with each candidate's own
// share, in turn from a random start. With three equal weights a share is 1365: an r of 1000 takes
// the first candidate, and an r of 2000 takes nobody and gives -1.
int32_t DinoAI_PickVictim(int32_t h)
{
    const int32_t start = Random(4), r = Random(4096);
    int64_t weight[4], total = 0;
    for (int32_t k = 0; k < 4; k++) {
        weight[k] = out(k) ? 0 : (int64_t)AiPlayerSkill[k][2] * 128;
        if (weight[k] < 0)
            weight[k] = 0;
        if (k != h)
            total += weight[k];
    }
    // Nobody else has any weight; leaving here also avoids dividing by zero below.
    if (total == 0)
        return -1;
    const int32_t order[4] = {start, (start + 1) & 3, (start + 2) & 3, (start + 3) & 3};
    for (int32_t c : order) {
        if (c == h || out(c))
            continue;
        if (r < weight[c] * 4096 / total)
            return c;
    }
    return -1;
}

// True when the nearest opponent is also the victim just drawn, is no team mate, stands within
// 1024 and lies within 200 of the facing ray. Tasks without a gem answer by pressing the button to
// ram, and those with a gem flee. The draw makes the answer vary between frames with nothing
// moved.
int32_t DinoAI_ShotBlocked(int32_t h)
{
    int32_t nearest = -1;
    int64_t best = 0;
    for (int32_t o = 0; o < 4; o++) {
        if (o == h || !Heroes[o].model_engine || (Heroes[o].status & (HERO_OUT | HERO_GONE | HERO_NOT_PLAYED)))
            continue;
        const int64_t sq = floor_sq(pos(o), pos(h));
        if (nearest < 0 || sq < best) {
            nearest = o;
            best = sq;
        }
    }
    if (nearest < 0 || nearest != DinoAI_PickVictim(h) || team_mates(h, nearest))
        return 0;
    if (mode_xz_distance((int64_t)pos(nearest).x - pos(h).x, (int64_t)pos(nearest).z - pos(h).z) > RAM_REACH)
        return 0;
    const LongVector ray = facing_ray(h, ARENA_RAY);
    return DinoRayHit(&pos(h), &ray, &pos(nearest), RAM_MISS);
}

void DinoAI_SteerToTarget(int32_t h)
{
    DinoBot *b = dino_bot(h);
    if (!b || !valid(h))
        return;
    uint32_t bits = 0;
    if (b->target.x < b->own.x)
        bits |= PAD_LEFT;
    else if (b->target.x > b->own.x)
        bits |= PAD_RIGHT;
    if (b->target.z < b->own.z)
        bits |= PAD_DOWN;
    else if (b->target.z > b->own.z)
        bits |= PAD_UP;
    // Replaces the direction bits and keeps the others, so a button set by the task before
    // steering survives.
    pad_word(h) = (pad_word(h) & ~(uint32_t)PAD_DPAD) | bits;
    // While the countdown runs, the direction bits change but the stick keeps its former angle.
    if (Heroes[h].ai->think != 0)
        return;
    static const struct {
        uint32_t bits;
        uint16_t angle;
    } Angles[8] = {{0x10, 0}, {0x30, 512}, {0x20, 1024}, {0x60, 1536}, {0x40, 2048}, {0xC0, 2560}, {0x80, 3072}, {0x90, 3584}};
    for (const auto &a : Angles)
        if (a.bits == bits && !hold_flag(h))
            stick(h) = a.angle;
}

void DinoAI_ChaseGem(int32_t h)
{
    DinoBot *b = dino_bot(h);
    const int32_t g = DinoAI_NearestGem(h);
    // Chosen afresh on each run, so the hero switches as soon as another loose gem is nearer.
    if (g >= 0)
        b->target_gem = g;
    if (!loose(b->target_gem)) {
        b->target_gem = DinoAI_NearestGem(h);
        if (b->target_gem < 0) {
            end_task(b);
            return;
        }
    }
    if (DinoAI_ShotBlocked(h))
        pad_word(h) |= BUTTON;
    steer_to(h, b, DinoGems[b->target_gem]->first_engine->position);
}

void DinoAI_GuardGem(int32_t h)
{
    DinoBot *b = dino_bot(h);
    // The task follows the gem and not a particular hero, so it goes on if the gem changes hands,
    // and ends when the gem is no longer carried.
    if (gem_state(b->target_gem) != GEM_CARRIED) {
        end_task(b);
        b->target_gem = -1;
        return;
    }
    steer_to(h, b, DinoGems[b->target_gem]->first_engine->position);
    if (DinoAI_ShotBlocked(h))
        pad_word(h) |= BUTTON;
}

void DinoAI_ShootGem(int32_t h)
{
    DinoBot *b = dino_bot(h);
    // DinoAI_Think runs this task before it looks at carrying, so losing the gem has to be noticed
    // here.
    if (!carrying(h)) {
        end_task(b);
        return;
    }
    if (DinoAI_ShotBlocked(h)) {
        flee(b, 60 + Random(15));
        return;
    }
    steer_to(h, b, goal_place());
    if (aimed_at_goal(h))
        shot(h, b);
}

void DinoAI_ReturnGem(int32_t h)
{
    DinoBot *b = dino_bot(h);
    if (!carrying(h)) {
        end_task(b);
        return;
    }
    if (DinoAI_ShotBlocked(h)) {
        flee(b, 90);
        return;
    }
    const LongVector far_side = {0, 0, -DINO_ARENA_RADIUS};
    steer_to(h, b, far_side);
    // Once near the rim opposite the goal, the plan changes along with the task; otherwise the
    // next run would look up DinoAI_ReturnGem again.
    if (mode_xz_distance((int64_t)pos(h).x - far_side.x, (int64_t)pos(h).z - far_side.z) < RETURN_NEAR) {
        b->plan = DINO_PLAN_CARRY;
        b->think = DinoAI_CarryGem;
    }
}

void DinoAI_CarryGem(int32_t h)
{
    DinoBot *b = dino_bot(h);
    if (!carrying(h)) {
        end_task(b);
        return;
    }
    if (!PointInZone(&pos(h), DinoZoneFive)) {
        flee(b, 60);
        return;
    }
    b->target = goal_place();
    // Starting at 8, the hero steers for eight runs and then leaves the directions empty for
    // three, while aim passes 0, -1 and -2, before the cycle restarts. The throw is tested in both
    // phases.
    if (b->aim-- > 0)
        DinoAI_SteerToTarget(h);
    if (b->aim < -2)
        b->aim = 8;
    if (aimed_at_goal(h))
        shot(h, b);
}

// Flees with the gem until plan_time runs out or no hero is within 1624, then hands over to
// DinoAI_ShootGem, which throws as soon as the facing ray meets the goal.
void DinoAI_Wander(int32_t h)
{
    DinoBot *b = dino_bot(h);
    if (!carrying(h)) {
        end_task(b);
        return;
    }
    b->plan_time--;
    int32_t nearest = -1;
    int64_t best = 0;
    for (int32_t o = 0; o < 4; o++) {
        if (o == h || !Heroes[o].model_engine || (Heroes[o].status & (HERO_OUT | HERO_NOT_PLAYED)))
            continue;
        const int64_t sq = floor_sq(pos(o), pos(h));
        if (nearest < 0 || sq < best) {
            nearest = o;
            best = sq;
        }
    }
    b->nearest_hero = nearest;
    const bool near = nearest >= 0 &&
                      mode_xz_distance((int64_t)pos(nearest).x - pos(h).x, (int64_t)pos(nearest).z - pos(h).z) <=
                          ARENA_RAY;
    if (nearest >= 0)
        Heroes[h].motion->direction =
            (uint16_t)(get_angle((int32_t)held((int64_t)pos(h).x - pos(nearest).x),
                                 (int32_t)held((int64_t)pos(h).z - pos(nearest).z)) &
                       4095);
    if (near) {
        // A direction will do if its end point, 1624 away, lies in the arena zone and the path
        // passes no hero in play within 250.
        auto passes = [&](int32_t dir, LongVector *at) {
            const LongVector ray = {table_sin(dir) * ARENA_RAY >> 12, 0, table_cos(dir) * ARENA_RAY >> 12};
            *at = {wrap_add(pos(h).x, ray.x), pos(h).y, wrap_add(pos(h).z, ray.z)};
            for (int32_t o = 0; o < 4; o++)
                if (o != h && Heroes[o].model_engine && !(Heroes[o].status & (HERO_OUT | HERO_GONE | HERO_NOT_PLAYED)) &&
                    DinoRayHitB(&pos(h), &ray, &pos(o), WANDER_MISS, nullptr))
                    return false;
            return DinoGetLevelPoint(at, DinoZoneArena) != 0;
        };
        LongVector at;
        // The last direction is kept while it still works, so the hero doesn't swing about.
        // Otherwise eight directions are tried from a random start, and if none will do the old
        // target stays.
        if (passes(b->flee_direction, &at)) {
            b->target = at;
        } else {
            const int32_t first = Random(8);
            for (int32_t k = 0; k < 8; k++) {
                const int32_t dir = DinoWanderAngles[(first + k) & 7];
                if (passes(dir, &at)) {
                    b->flee_direction = dir;
                    b->target = at;
                    break;
                }
            }
        }
        DinoAI_SteerToTarget(h);
    }
    if (b->plan_time <= 0 || !near) {
        b->think = DinoAI_ShootGem;
        b->plan = DINO_PLAN_SHOOT;
    }
}

void DinoAI_Think(int32_t h)
{
    DinoBot *b = dino_bot(h);
    if (!b || !valid(h))
        return;
    HeroAi *ai = Heroes[h].ai;
    // Emptied on each run, so the button lasts one run unless the task sets it again.
    pad_word(h) = 0;
    ai->drive = 1;
    if (ai->think > 0)
        ai->think--;
    b->own = pos(h);
    if (b->think == DinoAI_ShootGem) {
        b->think(h);
    } else if (carrying(h)) {
        if (b->plan == DINO_PLAN_NONE) {
            // An even chance between fleeing first and going back to the far side.
            if (Random(4096) >= 2048) {
                b->plan = DINO_PLAN_FLEE;
                b->plan_time = 60;
            } else {
                b->plan = DINO_PLAN_RETURN;
            }
        }
        // Indexed by the DINO_PLAN values, so the order must match that enum.
        static const DinoThinkFn ByPlan[5] = {nullptr, DinoAI_ShootGem, DinoAI_ReturnGem, DinoAI_CarryGem,
                                              DinoAI_Wander};
        b->think = b->plan >= 1 && b->plan <= 4 ? ByPlan[b->plan] : nullptr;
        if (b->think)
            b->think(h);
    } else if (!b->think || b->think == DinoUnusedStub) {
        b->plan = DINO_PLAN_NONE;
        const int32_t g = DinoAI_NearestGem(h);
        if (g >= 0) {
            b->target_gem = g;
            b->think = DinoAI_ChaseGem;
        }
        const int32_t v = DinoAI_PickGem(h);
        // Tested after the loose gems, so ramming a carrier wins over chasing when both are
        // possible. If neither is, the pad stays empty and the choice is made again on the next
        // run.
        if (v >= 0) {
            b->target_gem = v;
            b->think = DinoAI_GuardGem;
        }
        if (b->think)
            b->think(h);
    } else {
        b->think(h);
    }
    // A dazed hero's pad is left alone.
    if (Heroes[h].hold_timer == 0) {
        Pads[h].hero_held = (int32_t)pad_word(h);
        Pads[h].stick_angle = stick(h);
    }
}

void Dino_HeroBot(int32_t h)
{
    // During the pause bit or after the end of play nothing is written, so Pads is left as it
    // stands.
    if (!valid(h) || (GameInfoState.PauseBits & 0x4000000u) || (GameInfoState.ExitFlags & EXIT_OVER))
        return;
    DinoAI_Think(h);
}
