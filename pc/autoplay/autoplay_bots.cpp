// The auto-player's player-one bots: pogo, ring and crate levels.
#include "pc/autoplay/autoplay_bots.h"

#include <cstdint>
#include <cstdlib>

#include "game/core/maths.h"
#include "game/hero/hero.h"
#include "game/hero/herofields.h"
#include "game/hero/heromove.h"
#include "game/level/retry.h"
#include "game/modes/pogo/pogo.h"
#include "game/modes/ring/spin.h"
#include "game/modes/crate/plom.h"
#include "game/modes/keg/chase.h"
#include "game/modes/shared/mode_geometry.h"
#include "game/objects/collide.h"
#include "game/objects/nas.h"
#include "game/objects/naslist.h"
#include "game/shell/gameinfo.h"
#include "game/shell/pads.h"

namespace {

constexpr uint32_t ROUND_OVER = 0x4000000; // PauseBits: the round's result is being shown
constexpr int32_t UNREACHED = 1000;
constexpr int32_t STILL_THROW_REACH = 1536;
constexpr int32_t SHUN_REACH = 900; // a touchy or lit crate nearer than this is gone round
constexpr int32_t StillCrateBlow[3] = {3, 5, 8}; // kinds 3, 4, 5

// The high byte of the status has none of the result or out bits.
bool in_play(int32_t h)
{
    return (Heroes[h].status & 0xFA00) == 0 && Heroes[h].model_engine != nullptr;
}

int32_t distance(const LongVector &a, int64_t x, int64_t z)
{
    return mode_xz_distance(x - a.x, z - a.z);
}

int32_t angle_to(const LongVector &from, int64_t x, int64_t z)
{
    return get_angle(int32_t(x - from.x), int32_t(z - from.z)) & 4095;
}

ObjectData *object_data(NasObject *o)
{
    return (ObjectData *)FindExtension(o, EXT_OBJECT);
}

// ---- pogo ----

// The four steps in the order tried: +z, +x, -z, -x, and the d-pad bit of each.
constexpr int32_t StepDc[4] = {0, 1, 0, -1}, StepDr[4] = {1, 0, -1, 0};
constexpr int32_t StepButton[4] = {0x10, 0x20, 0x40, 0x80};

struct PogoSearch {
    int32_t dist[64];
    int8_t first[64]; // the first step from the start, -1 for the start itself
};

bool pogo_enterable(const PogoTile &t)
{
    if (t.occupancy != 0 || t.reservation >= 2)
        return false;
    if (t.object && pogo_kind(t.object) == KIND_MUSHROOM)
        return false;
    if (t.state == TILE_TNT || t.state == TILE_NITRO)
        return false;
    if (GameInfoState.LevelNumber == POGO_PADLOCK && PogoPlay[0].power != POWER_FREEZE)
        return t.state == TILE_LOCKED || t.owner != 0 || (t.flags & TILE_FLAG_TAKEN);
    return true;
}

void pogo_search(int32_t c0, int32_t r0, PogoSearch &s)
{
    int32_t queue[64], head = 0, tail = 0;
    for (int32_t i = 0; i < 64; i++) {
        s.dist[i] = UNREACHED;
        s.first[i] = -1;
    }
    s.dist[c0 * 8 + r0] = 0;
    queue[tail++] = c0 * 8 + r0;
    while (head < tail) {
        const int32_t at = queue[head++], c = at / 8, r = at % 8;
        for (int32_t k = 0; k < 4; k++) {
            const int32_t nc = c + StepDc[k], nr = r + StepDr[k];
            if (!pogo_on_floor(nc, nr))
                continue;
            const int32_t n = nc * 8 + nr;
            if (s.dist[n] != UNREACHED || !pogo_enterable(pogo_tile(nc, nr)))
                continue;
            s.dist[n] = s.dist[at] + 1;
            s.first[n] = s.first[at] < 0 ? (int8_t)k : s.first[at];
            queue[tail++] = n;
        }
    }
}

void loop_target(int32_t *c, int32_t *r)
{
    const int32_t side = LoopStep / 4, k = LoopStep % 4;
    const int32_t x = next_loop_square.cx, z = next_loop_square.cz;
    switch (side) {
    case 0: *c = x + k + 1; *r = z; break;
    case 1: *c = x + 4; *r = z + k + 1; break;
    case 2: *c = x + 3 - k; *r = z + 4; break;
    default: *c = x; *r = z + 3 - k; break;
    }
}

// Level 11: the cell of the square's border to go to next; -1 when it can't be reached.
int32_t pogo_loop_choice(int32_t c0, int32_t r0, const PogoSearch &s)
{
    if (LoopStep == 0)
        next_loop_square = {c0 < 3 ? c0 : 3, r0 < 3 ? r0 : 3};
    int32_t c, r;
    loop_target(&c, &r);
    for (int32_t i = 0; i < 16 && c == c0 && r == r0; i++) {
        LoopStep = (LoopStep + 1) % 16;
        if (LoopStep == 0)
            next_loop_square = {c0 < 3 ? c0 : 3, r0 < 3 ? r0 : 3};
        loop_target(&c, &r);
    }
    if (c == c0 && r == r0)
        return -1;
    if (s.dist[c * 8 + r] >= UNREACHED) {
        LoopStep = 0;
        return -1;
    }
    return c * 8 + r;
}

int32_t pogo_value(int32_t c, int32_t r, int32_t d, int32_t owned)
{
    const bool padlock_level = GameInfoState.LevelNumber == POGO_PADLOCK;
    if (padlock_level && PogoPadlock_IsHere(c, r))
        return owned >= 8 ? d - 24 : d;
    const PogoTile &t = pogo_tile(c, r);
    if (t.object) {
        if (!Pickup_IsClaimable(0, c, r))
            return UNREACHED;
        if (pogo_kind(t.object) == KIND_BANKER)
            return owned < (padlock_level ? 8 : 14) ? 2000 : d - 16;
        return d <= 3 ? d - 3 : d;
    }
    if (t.state == TILE_LOCKED || t.owner == 0)
        return UNREACHED;
    return t.state == TILE_CROSS ? d - 3 : d;
}

int32_t pogo_general_choice(int32_t c0, int32_t r0, const PogoSearch &s)
{
    int32_t owned = 0;
    for (const PogoTile &t : PogoGrid)
        owned += t.owner == 0;
    int32_t best = -1, best_value = UNREACHED;
    for (int32_t i = 0; i < 64; i++) {
        if (i == c0 * 8 + r0 || s.dist[i] >= UNREACHED)
            continue;
        const int32_t v = pogo_value(i / 8, i % 8, s.dist[i], owned);
        if (v < best_value) {
            best_value = v;
            best = i;
        }
    }
    return best;
}

// ---- crate ----

struct Threat {
    int32_t value = INT32_MAX;
    int64_t x = 0, z = 0;
    void offer(int32_t v, int64_t px, int64_t pz)
    {
        if (v < value) {
            value = v;
            x = px;
            z = pz;
        }
    }
};

bool crate_attack_level()
{
    const int32_t level = GameInfoState.LevelNumber;
    return level == 3 && (GameInfoState.GameKind & 0x80);
}

void flying_threat(const LongVector &p, const EngineRecord *e, Threat &t)
{
    // A crate flies against its yaw (x -= sin, z -= cos): its way of flight is yaw + 2048.
    const int32_t h = (e->rs.angles.y + 2048) & 4095;
    const int64_t s = table_sin(h), c = table_cos(h);
    const int64_t dx = (int64_t)p.x - e->position.x, dz = (int64_t)p.z - e->position.z;
    const int64_t along = (dx * s + dz * c) >> 12, across = (dx * c - dz * s) >> 12;
    if (along < -640 || along > 5120 || std::llabs(across) > 576)
        return;
    // The point to flee from lies across the path from player 1, on the path's side.
    const int64_t side = across >= 0 ? 1 : -1;
    t.offer(int32_t((along > 0 ? along : 0) / 4), p.x - side * ((4096 * c) >> 12), p.z + side * ((4096 * s) >> 12));
}

void crate_threats(const LongVector &p, Threat &t)
{
    for (NasObject *o = HeadOfObjects; o; o = o->object_next) {
        ObjectData *d = o->first_engine ? object_data(o) : nullptr;
        if (!d || d == Heroes[0].held_object)
            continue;
        const LongVector &q = o->first_engine->position;
        if (d->state == 8) {
            flying_threat(p, o->first_engine, t);
            continue;
        }
        const int32_t dist = distance(p, q.x, q.z);
        const bool near = (d->kind == 7 && dist <= 831) || (d->kind == 6 && dist <= 511) ||
                          (d->kind == 2 && crate_attack_level() && dist <= 639);
        if (near)
            t.offer(dist, q.x, q.z);
    }
    for (int32_t h = 1; h < 4; h++) {
        if (!in_play(h) || Heroes[h].action < 8 || Heroes[h].action > 11)
            continue;
        const LongVector &q = Heroes[h].model_engine->position;
        const int32_t dist = distance(p, q.x, q.z);
        if (dist <= 607)
            t.offer(dist, q.x, q.z);
    }
}

// Away from the threat, but never straight out over the arena's edge.
int32_t flee_angle(const LongVector &p, const Threat &t)
{
    int32_t a = get_angle(int32_t(p.x - t.x), int32_t(p.z - t.z)) & 4095;
    if (std::llabs(p.x) > 2304 || std::llabs(p.z) > 2304) {
        const int32_t centre = angle_to(p, 0, 0);
        const int32_t off = ((a - centre + 2048) & 4095) - 2048;
        if (off > 1024 || off < -1024)
            a = centre;
    }
    return a;
}

void press(int32_t buttons, int32_t angle)
{
    set_joypad(0, buttons | DirPadBits[(angle >> 9) & 7]);
    Pads[0].stick_angle = angle;
}

// The opponents are held still by the auto-player (their hold timers run).
bool held_still(int32_t h)
{
    return Heroes[h].hold_timer != 0;
}

// Empty-handed toward (x, z) with the buttons given; against opponents held still the way is
// cleared first. Player 1 gives way to a hero standing still, and pinned between it and a crate,
// or pressing on a crate that stands square in its way, it would press on for good: an opponent
// it runs into is struck aside, a crate ahead that is not the one it goes for is passed an
// eighth of a turn to the side it lies less on, and a touchy or lit crate on the way is gone
// round.
void approach(const LongVector &p, int64_t x, int64_t z, int32_t buttons, const CrateData *goal)
{
    if (!held_still(1)) {
        press(buttons, angle_to(p, x, z));
        return;
    }
    const int32_t touch = HeroTestBox(0, COLBOX_BODY);
    if (touch >= 1 && touch <= 3 && in_play(touch) && held_still(touch) && Heroes[touch].flash_timer == 0) {
        const LongVector &q = Heroes[touch].model_engine->position;
        press(GameFrameCount % 8 == 0 ? (int32_t)PAD_SQUARE : 0, angle_to(p, q.x, q.z));
        return;
    }
    int32_t a = angle_to(p, x, z);
    // A crate that bursts on a touch, or a lit one, lying on the way is gone round along its
    // tangent on the goal's side: run at, player 1 would flee it at 511 and come back for good.
    const int32_t goal_dist = distance(p, x, z);
    for (NasObject *o = HeadOfObjects; o; o = o->object_next) {
        const CrateData *d = o->first_engine ? (const CrateData *)object_data(o) : nullptr;
        if (!d || (d->kind != CRATE_TOUCHY && d->kind != CRATE_BURNING) || d == Heroes[0].held_object)
            continue;
        const LongVector &q = o->first_engine->position;
        const int32_t dist = distance(p, q.x, q.z);
        const int32_t bearing = angle_to(p, q.x, q.z);
        const int32_t off = ((a - bearing + 2048) & 4095) - 2048;
        if (dist < SHUN_REACH && dist < goal_dist && off > -1024 && off < 1024) {
            a = (bearing + (off >= 0 ? 1024 : -1024)) & 4095;
            break;
        }
    }
    const CrateData *ahead = PlomHeroObjectAhead(0, REACT_GRAB | REACT_HIT);
    if (ahead && ahead != goal) {
        for (NasObject *o = HeadOfObjects; o; o = o->object_next) {
            if (!o->first_engine || (const CrateData *)object_data(o) != ahead)
                continue;
            const LongVector &q = o->first_engine->position;
            const int32_t off = ((angle_to(p, q.x, q.z) - a + 2048) & 4095) - 2048;
            a = (a + (off >= 0 ? -512 : 512)) & 4095;
            break;
        }
    }
    press(buttons, a);
}

// The opponent a weapon is fired at: the nearest in play whose last hit is over (a shot at a
// hero still reeling from one is lost); -1 when none.
int32_t weapon_target(const LongVector &p, int64_t *x, int64_t *z)
{
    int32_t best = INT32_MAX, target = -1;
    for (int32_t h = 1; h < 4; h++) {
        const HeroSlot &o = Heroes[h];
        if (!in_play(h) || o.flash_timer != 0 || o.stun_timer != 0)
            continue;
        const LongVector &q = o.model_engine->position;
        const int32_t d = distance(p, q.x, q.z);
        if (d < best) {
            best = d;
            *x = q.x;
            *z = q.z;
            target = h;
        }
    }
    return target;
}

// A missile of the weapons still flies or bursts: its target isn't known to be hit yet.
bool missile_flying()
{
    for (NasObject *o = NASActiveHead; o; o = o->active_next) {
        const uint32_t type = o->first_engine ? ASTTable[o->type_index].type_id : 0;
        if (type == PLOM_HOMER_TYPE || type == PLOM_EIGHTWAY_TYPE || type == PLOM_MISSILE_EXPLODE_TYPE)
            return true;
    }
    return false;
}

// Armed: face the target and fire once the hero moves toward it (the missiles leave along the
// hero's heading; the shock ring reaches 576 about the hero), one missile at a time.
void crate_fire(const LongVector &p)
{
    int64_t x = 0, z = 0;
    if (weapon_target(p, &x, &z) < 0) {
        set_joypad(0, 0);
        return;
    }
    const int32_t a = angle_to(p, x, z);
    const int32_t heading = (Heroes[0].model_engine->rs.angles.y + 2048) & 4095;
    const bool ready = hero_shot_cooldown(Heroes[0]) == 0 && !missile_flying();
    const bool aimed = Heroes[0].powerup == KIND_SHOCK ? distance(p, x, z) < 448 : angle_diff_abs(heading, a) < 256;
    press(ready && aimed ? (int32_t)PAD_SQUARE : 0, a);
}

// The drains' edge crate at rest that holds a weapon; null when none.
NasObject *weapon_crate()
{
    for (NasObject *o = HeadOfObjects; o; o = o->object_next) {
        const CrateData *c = o->first_engine ? (const CrateData *)object_data(o) : nullptr;
        if (c && c->kind == CRATE_OPENS && c->state == 1 && c->contents >= KIND_EIGHTWAY)
            return o;
    }
    return nullptr;
}

// The distance from p to the nearest opponent in play (0 with none).
int32_t nearest_opponent(const LongVector &p)
{
    int32_t best = 0;
    for (int32_t h = 1; h < 4; h++) {
        if (!in_play(h))
            continue;
        const LongVector &q = Heroes[h].model_engine->position;
        const int32_t d = distance(p, q.x, q.z);
        if (best == 0 || d < best)
            best = d;
    }
    return best;
}

// Holding a crate: toward the nearest opponent, thrown within reach.
void crate_throw(const LongVector &p)
{
    int32_t best = INT32_MAX, target = -1;
    int64_t x = 0, z = 0;
    for (int32_t h = 1; h < 4; h++) {
        if (!in_play(h))
            continue;
        const LongVector &q = Heroes[h].model_engine->position;
        const int32_t d = distance(p, q.x, q.z);
        if (d < best) {
            best = d;
            x = q.x;
            z = q.z;
            target = h;
        }
    }
    if (target < 0) {
        set_joypad(0, 0);
        return;
    }
    // A crate thrown from 2304 comes down well short: a target held still is closed on first
    // and the crate thrown from where it can't miss.
    const bool still = held_still(target);
    const int32_t reach = still ? STILL_THROW_REACH : 2304, every = still ? 1 : 16;
    press(best <= reach && GameFrameCount % every == 0 ? (int32_t)PAD_CIRCLE : 0, angle_to(p, x, z));
}

// The space arena's crystal challenge: a person can't take crates up there (the mode's pad
// hook answers the grab), but a fused crate struck slides off along the nearest of eight ways
// from the striker, some 1600 at most, bursts on the hero it meets, and else bursts where it
// stops when its fuse ends, 640 about. Against opponents held still player 1 strikes the fused
// crates at them: for each crate at rest, each opponent and the way from the crate nearest the
// opponent's bearing, the miss is how far across the way the opponent stands when the crate
// passes it, or how far from where it stops; the spot 224 behind the crate (on the floor, off
// the holes) whose miss and way to it are the least is gone to, and from it the crate is struck.
constexpr int32_t KICK_BEHIND = 224, KICK_SLIDE = 1600, KICK_AT = 96;
constexpr int32_t KICK_ROOM = 1900; // a hero stands within 1948 of the centre on each axis
constexpr int32_t KICK_HITS = 160;  // across the way within this the crate meets the hero

bool space_crystal()
{
    return GameInfoState.LevelNumber == 1 && (GameInfoState.GameKind & 0x80);
}

bool over_hole(int64_t x, int64_t z)
{
    const int64_t i = (x + 2048) >> 9, j = (z + 2048) >> 9;
    return i >= 0 && i < 8 && j >= 0 && j < 8 && (PlomSpaceTiles[i][j].flags & 1);
}

// How far the opponent at q stays from a crate at c struck along the way (sine s, cosine k).
int64_t kick_miss(const LongVector &c, const LongVector &q, int64_t s, int64_t k)
{
    const int64_t dx = (int64_t)q.x - c.x, dz = (int64_t)q.z - c.z;
    const int64_t on = (dx * s + dz * k) >> 12, across = std::llabs((dx * k - dz * s) >> 12);
    if (on > 0 && on <= KICK_SLIDE && across <= KICK_HITS)
        return across;
    const int64_t ex = c.x + ((KICK_SLIDE * s) >> 12), ez = c.z + ((KICK_SLIDE * k) >> 12);
    return mode_xz_distance(ex - q.x, ez - q.z);
}

void crate_kick(const LongVector &p)
{
    int64_t best = INT64_MAX, sx = 0, sz = 0, cx = 0, cz = 0;
    int32_t walk = 0;
    for (NasObject *o = HeadOfObjects; o; o = o->object_next) {
        const CrateData *d = o->first_engine ? (const CrateData *)object_data(o) : nullptr;
        if (!d || d->state != 1 || d->kind != CRATE_FUSED)
            continue;
        const LongVector &c = o->first_engine->position;
        for (int32_t h = 1; h < 4; h++) {
            if (!in_play(h))
                continue;
            const LongVector &q = Heroes[h].model_engine->position;
            const int32_t way = (angle_to(c, q.x, q.z) + 256) & 0xE00;
            const int64_t s = table_sin(way), k = table_cos(way);
            const int64_t x = c.x - ((KICK_BEHIND * s) >> 12), z = c.z - ((KICK_BEHIND * k) >> 12);
            if (std::llabs(x) > KICK_ROOM || std::llabs(z) > KICK_ROOM || over_hole(x, z))
                continue;
            const int32_t to = distance(p, x, z);
            const int64_t cost = 2 * kick_miss(c, q, s, k) + to;
            if (cost < best) {
                best = cost;
                walk = to;
                sx = x;
                sz = z;
                cx = c.x;
                cz = c.z;
            }
        }
    }
    if (best == INT64_MAX) {
        set_joypad(0, 0);
        return;
    }
    if (walk > KICK_AT) {
        approach(p, sx, sz, 0, nullptr);
        return;
    }
    press(GameFrameCount % 8 == 0 ? (int32_t)PAD_SQUARE : 0, angle_to(p, cx, cz));
}

// Empty-handed: against opponents held still a weapon first (a drains edge crate that holds
// one is struck open: its missiles take 8 points a hit where a crate takes 3); then the crate
// worth the most for its way, taken up within 384.
void crate_fetch(const LongVector &p)
{
    const bool still = held_still(1);
    if (NasObject *o = still ? weapon_crate() : nullptr) {
        const LongVector &q = o->first_engine->position;
        const bool near = distance(p, q.x, q.z) <= 384 && GameFrameCount % 8 == 0;
        approach(p, q.x, q.z, near ? (int32_t)PAD_SQUARE : 0, (const CrateData *)object_data(o));
        return;
    }
    // Against opponents held still the clock is the foe: a crate's worth is its blow (3, 5 and
    // 8 points for kinds 3, 4 and the TNT of kind 5) over the way to it and on to the opponent
    // nearest it.
    int32_t best = INT32_MAX, best_worth = INT32_MAX;
    const CrateData *goal = nullptr;
    int64_t x = 0, z = 0;
    for (NasObject *o = HeadOfObjects; o; o = o->object_next) {
        const CrateData *d = o->first_engine ? (const CrateData *)object_data(o) : nullptr;
        if (!d || d->state != 1 || (d->kind != 3 && d->kind != 4 && !(still && d->kind == 5)))
            continue;
        const LongVector &q = o->first_engine->position;
        const int32_t dist = distance(p, q.x, q.z);
        const int32_t worth = still ? (dist + nearest_opponent(q)) * 8 / StillCrateBlow[d->kind - 3] : dist;
        if (worth < best_worth) {
            best_worth = worth;
            best = dist;
            goal = d;
            x = q.x;
            z = q.z;
        }
    }
    if (!goal) {
        set_joypad(0, 0);
        return;
    }
    approach(p, x, z, best <= 384 && GameFrameCount % 8 == 0 ? (int32_t)PAD_CIRCLE : 0, goal);
}

void crate_attack(const LongVector &p)
{
    if (Heroes[0].held_object)
        crate_throw(p);
    else if (hero_shots(Heroes[0]) > 0 && held_still(1))
        crate_fire(p);
    else if (space_crystal() && held_still(1))
        crate_kick(p);
    else
        crate_fetch(p);
}

// ---- keg ----

// The egg's pounce, as the keg mode flies it: 80 along its angle a frame, rising at first and
// falling by 12 a frame, landing in the frame its height passes 0; what it lands on within 640
// on both axes is hit, and a person hit so in the crystal challenge ends the round with no winner.
constexpr int32_t EGG_FALL = 12, EGG_STEP_LENGTH = 80, EGG_HALF_REACH = 640, EGG_MARGIN = 160;
constexpr int32_t EGG_SAFE_RADIUS = 2200; // where player 1 may flee to, inside the arena's 2360

NasObject *pouncing_egg()
{
    for (NasObject *o = NASActiveHead; o; o = o->active_next)
        if (o->first_engine && ASTTable[o->type_index].type_id == CHASE_EGG_TYPE &&
            chase_word(o, EGG_STATE) == EGG_POUNCING)
            return o;
    return nullptr;
}

LongVector egg_landing(const NasObject *egg)
{
    LongVector at = egg->first_engine->position;
    int32_t speed = chase_word(egg, EGG_SPEED);
    for (int32_t n = 0; n < 64 && at.y <= 0; n++) {
        speed += EGG_FALL;
        at.y += speed;
        chase_move_along(at, chase_word(egg, EGG_POUNCE), EGG_STEP_LENGTH);
    }
    return at;
}

} // namespace

int32_t ChaseEggFleeAngle(int32_t hero)
{
    const EngineRecord *e = hero >= 0 && hero < 4 ? Heroes[hero].model_engine : nullptr;
    const NasObject *egg = e ? pouncing_egg() : nullptr;
    if (!egg)
        return -1;
    const LongVector land = egg_landing(egg);
    const int64_t dx = (int64_t)e->position.x - land.x, dz = (int64_t)e->position.z - land.z;
    const int64_t clear = EGG_HALF_REACH + EGG_MARGIN;
    if (std::llabs(dx) > clear || std::llabs(dz) > clear)
        return -1;
    // Out of the square the shortest way along an axis that stays inside the arena.
    struct Way {
        int32_t angle, sx, sz;
    };
    static const Way ways[4] = {{1024, 1, 0}, {3072, -1, 0}, {0, 0, 1}, {2048, 0, -1}};
    int64_t best = INT64_MAX;
    int32_t angle = -1;
    for (const Way &w : ways) {
        const int64_t along = w.sx ? w.sx * dx : w.sz * dz;
        const int64_t need = clear + 1 - along;
        const int64_t x = e->position.x + w.sx * need, z = e->position.z + w.sz * need;
        if (x * x + z * z > (int64_t)EGG_SAFE_RADIUS * EGG_SAFE_RADIUS || need >= best)
            continue;
        best = need;
        angle = w.angle;
    }
    // Hemmed in by the rim on every axis: straight away from where it lands.
    return angle >= 0 ? angle : get_angle((int32_t)dx, (int32_t)dz) & 4095;
}

HeroFn autoplay_player_bot(int32_t level)
{
    if (level >= POGO_FIRST_LEVEL && level <= POGO_PADLOCK)
        return PogoPlayerBot;
    if (level == 27)
        return ring_play;
    if (level >= 0 && level <= 3)
        return PlomPlayerBot;
    if (level == CHASE_LEVEL)
        return ChasePlayerBot;
    return nullptr;
}

void PogoPlayerBot(int32_t hero)
{
    if (hero != 0) {
        PogoAI_Poll(hero);
        return;
    }
    if (GameInfoState.PauseBits & ROUND_OVER)
        return;
    if (PogoAiRecord *r = pogo_ai_record(0))
        r->state = 2;
    const EngineRecord *e = Heroes[0].model_engine;
    const int64_t c0 = e ? ((int64_t)e->position.x + 2048) >> 9 : -1, r0 = e ? ((int64_t)e->position.z + 2048) >> 9 : -1;
    if (!pogo_on_floor((int32_t)c0, (int32_t)r0) || c0 != (int32_t)c0 || r0 != (int32_t)r0) {
        set_joypad(0, 0);
        return;
    }
    PogoSearch s;
    pogo_search((int32_t)c0, (int32_t)r0, s);
    int32_t goal = -1;
    if (GameInfoState.LevelNumber == POGO_AGOGO)
        goal = pogo_loop_choice((int32_t)c0, (int32_t)r0, s);
    if (goal < 0)
        goal = pogo_general_choice((int32_t)c0, (int32_t)r0, s);
    int32_t buttons = goal >= 0 && s.first[goal] >= 0 ? StepButton[s.first[goal]] : 0;
    switch (PogoPlay[0].power) {
    case POWER_ROCKET: case POWER_TAZER: case POWER_STEAL:
        if (PogoAI_CanPlayerShootAnyone(0))
            buttons |= PAD_SQUARE;
        break;
    case POWER_FOUR_WAY:
        if (PogoAI_CanPlayerShootAnyoneFourWays(0))
            buttons |= PAD_SQUARE;
        break;
    default: break;
    }
    set_joypad(0, buttons);
}

void ring_play(int32_t hero)
{
    if (hero != 0) {
        Spin_HeroBot(hero);
        return;
    }
    SpinAiRecord *r = spin_ai_record(0);
    if (r)
        r->state = 2;
    const EngineRecord *me = Heroes[0].model_engine;
    if (!me)
        return;
    const LongVector &p = me->position;
    bool danger = false;
    int32_t best = INT32_MAX, best_dist = 0, best_kind = 0;
    const EngineRecord *target = nullptr;
    for (NasObject *o = HeadOfObjects; o; o = o->object_next) {
        const SpinObject *so = o->first_engine ? spin_object(o) : nullptr;
        if (!so || so->state != SPIN_ST_FLOAT)
            continue;
        const EngineRecord *e = o->first_engine;
        const int32_t d = distance(p, e->position.x, e->position.z);
        const bool high = e->position.y < -896;
        int32_t v;
        if (so->kind >= 8 && so->kind <= 11) {
            const bool bad = SpinBalloonTimer == 0 ? so->owner != 0 : SpinBalloonOwner != 0;
            if (bad) {
                danger |= d < 320;
                continue;
            }
            if (high)
                continue;
            v = d;
        } else if (so->kind == SPIN_HAZARD_KIND) {
            if (Heroes[0].powerup != 0 || me->partner == e || high)
                continue;
            v = d - 512;
        } else if (so->kind == SPIN_SPECIAL_KIND) {
            if (high)
                continue;
            v = d - 768;
        } else {
            continue;
        }
        if (v < best) {
            best = v;
            best_dist = d;
            best_kind = so->kind;
            target = e;
        }
    }
    if (!target) {
        set_joypad(0, 0);
        return;
    }
    const int32_t a = angle_to(p, target->position.x, target->position.z);
    if (r)
        r->angle = (uint16_t)a;
    int32_t buttons = 0;
    const int32_t action = Heroes[0].action;
    if (best_dist < 384 && action != 52 && action != 53) {
        if (best_kind == SPIN_HAZARD_KIND)
            buttons = (GameFrameCount & 1) ? (int32_t)PAD_SQUARE : 0;
        else
            buttons = danger ? 0 : (int32_t)PAD_CROSS;
    }
    press(buttons, a);
}

void PlomPlayerBot(int32_t hero)
{
    // The mode's computer player's look-ahead turns the hero's model itself (a sidestep adds 796
    // to its yaw); where this bot takes player 1's frame that turn is undone too, or pressing
    // toward a crate against a sidestep every frame keeps the hero facing away from it for good.
    EngineRecord *e = hero == 0 ? Heroes[0].model_engine : nullptr;
    const int16_t yaw = e ? e->rs.angles.y : 0;
    Plom_HeroBot(hero);
    if (hero != 0 || (GameInfoState.PauseBits & ROUND_OVER) || !e)
        return;
    const LongVector &p = e->position;
    Threat t;
    crate_threats(p, t);
    if (t.value != INT32_MAX) {
        e->rs.angles.y = yaw;
        press(0, flee_angle(p, t));
        return;
    }
    if (crate_attack_level() || held_still(1)) {
        e->rs.angles.y = yaw;
        crate_attack(p);
    }
}

void ChasePlayerBot(int32_t hero)
{
    Chase_HeroBot(hero);
    if (hero != 0 || (GameInfoState.PauseBits & ROUND_OVER))
        return;
    const int32_t flee = ChaseEggFleeAngle(0);
    if (flee >= 0)
        press(0, flee);
}
