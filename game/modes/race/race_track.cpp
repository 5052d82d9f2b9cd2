// The race track: the counting of laps at the finish line, the walls of the hidden scene
// pieces, the pushes away from the scene's line lists and the heroes' bumps against each
// other.
#include "game/core/maths.h"
#include "game/core/ovlsection.h"
#include "game/hero/herohooks.h"
#include "game/modes/race/race.h"
#include "game/modes/race/race_local.h"
#include "game/shell/gameinfo.h"
#include "render/layer/subobject.h"
#include "sound/sound.h"

// Works out where a hero may be and what a move means for its laps. The finish line test compares
// a move's start with its end: RaceCountLaps takes the start from RacePrevPos, while race_moved
// takes it from whoever shifted the hero, as RaceHeroCollide does after a bump. Walls and line
// lists push a point out to a set distance, the walls by way of RaceTriHeight. Angles run 4096 to
// a turn, and sines and normals have 4096 as 1.0.
OVL_MODE(race) LongVector RacePrevPos[4];

namespace {

// Neighbouring whole numbers, so every z lies on exactly one side of the line and a hero standing
// still can't cross it.
constexpr int32_t LINE_FROM = -493, LINE_PAST = -494;
// WALL_PUSH is in 64ths of a unit, as int_sqrt returns roots: 220 * 64 = 14080, plus 2.
constexpr int32_t WALL_REACH = 220, WALL_REACH_SQ = 220 * 220, WALL_PUSH = 14082;
// A touching pair is set 392 apart, 8 more than the touch distance, so that rounding doesn't leave
// them touching.
constexpr int32_t TOUCH = 384, TOUCH_PUSH = 392;
constexpr uint32_t CHEAT_LOOP_LEVEL = 0x800;

// int_sqrt gives the root in 64ths, so adding 32 before the shift rounds to the nearest unit: 13
// has the root 3.6 and gives 4. Sums beyond INT32_MAX are capped, which limits the result to about
// 46341.
int32_t rounded_root(int64_t n)
{
    if (n <= 0)
        return 0;
    if (n > INT32_MAX)
        n = INT32_MAX;
    return (int_sqrt((int32_t)n) + 32) >> 6;
}

// The limit of 2^24 per axis keeps the products built from these differences within 64 bits.
bool far_apart(int64_t d) { return d > (1 << 24) || d < -(1 << 24); }

// Dropping 8 bits leaves room for the products of two such values in RaceTriHeight; as all of them
// are scaled alike, their ratios hold.
int64_t dot3(const int64_t a[3], const int64_t b[3]) { return (a[0] * b[0] + a[1] * b[1] + a[2] * b[2]) >> 8; }

// A ratio of 256ths, 0..256 from numer / denom (denom > 0).
int64_t frac(int64_t numer, int64_t denom)
{
    if (numer <= 0)
        return 0;
    return numer >= denom ? 256 : numer * 256 / denom;
}

// Game kinds with bit 0x80 have their bumpers in another entity, 2 instead of 3; the whole frame
// word must match.
bool bumper_piece(const SubObject *piece)
{
    const uint16_t bumper = (GameInfoState.GameKind & 0x80) ? 0x5002 : 0x5003;
    return piece->frame == bumper;
}

int32_t hero_action(int32_t h) { return Heroes[h].action; }

// s^2 of a hero's velocity as the bump rule measures it: (velX^2 + velZ^2) / 256.
int64_t speed_sq(const RaceHeroExt *x)
{
    return x ? ((int64_t)x->velX * x->velX + (int64_t)x->velZ * x->velZ) / 256 : 0;
}

// A ram: a hero of s^2 a that touches one of s^2 b while a / 2 > 810000 and b < 810000.
bool rams(int64_t a, int64_t b) { return a / 2 > 810000 && b < 810000; }

} // namespace

// Steps 2 to 6 of the lap counting for a move of hero from q to p.
static void count_crossing(int32_t hero, RaceHeroExt *x, const LongVector &q, const LongVector &p)
{
    // Driving the right way takes z downwards here. The test on x picks one side of the ring, as a
    // lap passes the same z on the far side too.
    if (p.x > 0 && q.z >= LINE_FROM && p.z <= LINE_PAST) {
        x->crossing = x->crossing + 1 > 1 ? 1 : x->crossing + 1;
        x->lastCross = 1;
    } else if (p.x > 0 && q.z <= LINE_PAST && p.z >= LINE_FROM) {
        x->crossing = x->crossing - 1 < -1 ? -1 : x->crossing - 1;
        x->lastCross = 0;
    }
    // Going back over the line leaves -1, so the next forward crossing only returns to 0 and the
    // one after that scores. The very first forward crossing starts the race and adds no lap.
    if (x->crossing == 1) {
        if (!x->started) {
            x->started = 1;
        } else {
            x->laps++;
            race_sfx(1622 + hero);
        }
        x->crossing = 0;
    }
    // The score is the laps still to drive; the winner rules rank by it and take 0 as finished.
    Heroes[hero].score = (int16_t)(RACE_LAPS - x->laps);
    Heroes[hero].shown_score = Heroes[hero].score;
    // The last lap decides the race for everybody: -1 is the hero number the winner rules act on,
    // and once they have decided, race_decided stops further counting.
    if (x->laps == RACE_LAPS && HeroHooks.ChooseWinner)
        HeroHooks.ChooseWinner(-1, (GameInfoState.CheatFlags & CHEAT_LOOP_LEVEL) ? 0x201 : 1);
}

void RaceCountLaps(int32_t hero)
{
    RaceHeroExt *x = race_ext(hero);
    // race_ext also checks the index, so Heroes is read only for a real slot.
    EngineRecord *e = x ? Heroes[hero].model_engine : nullptr;
    if (!e || race_decided())
        return;
    count_crossing(hero, x, RacePrevPos[hero], e->position);
}

// The lap counting compares a hero's position with the one its move started from, so a hero
// moved between two moves (pushed out of a bump, by a barrel, or put back after a fall) could
// be carried back over the line unseen and then score a lap by driving over it again: such a
// move is counted as a crossing too.
void race_moved(int32_t hero, const LongVector &from)
{
    RaceHeroExt *x = race_ext(hero);
    EngineRecord *e = x ? Heroes[hero].model_engine : nullptr;
    if (!e || race_decided())
        return;
    count_crossing(hero, x, from, e->position);
}

// Returns the squared distance from p to the nearest point of the triangle, not a height, capped
// at INT32_MAX. Without a piece the corners are taken as world positions.
int32_t RaceTriHeight(const LongVector *p, const RaceTriangle *t, const SubObject *piece)
{
    const int64_t ox = piece ? piece->x : 0, oy = piece ? piece->y : 0, oz = piece ? piece->z : 0;
    const int64_t b[3] = {t->v[0][0] + ox, t->v[0][1] + oy, t->v[0][2] + oz};
    const int64_t e0[3] = {t->v[1][0] - t->v[0][0], t->v[1][1] - t->v[0][1], t->v[1][2] - t->v[0][2]};
    const int64_t e1[3] = {t->v[2][0] - t->v[0][0], t->v[2][1] - t->v[0][1], t->v[2][2] - t->v[0][2]};
    const int64_t d3[3] = {b[0] - p->x, b[1] - p->y, b[2] - p->z};
    if (far_apart(d3[0]) || far_apart(d3[1]) || far_apart(d3[2]))
        return INT32_MAX;
    const int64_t a = dot3(e0, e0), bb = dot3(e0, e1), c = dot3(e1, e1), d = dot3(e0, d3), e = dot3(e1, d3);
    const int64_t det = a * c - bb * bb;
    // s and u are det times the shares of e0 and e1 in the point of the triangle's plane nearest
    // to p. Their signs, and s + u against det, tell whether that point lies inside or which edge
    // or corner is nearest instead; the branches turn them into 256ths.
    int64_t s = bb * e - c * d, u = bb * d - a * e;
    if (a <= 0 || c <= 0 || det <= 0) {
        s = 0;
        u = 0; // a degenerate triangle: its first corner
    } else if (s + u <= det) {
        // Beyond the first corner both edges from it are candidates: a negative d means p lies
        // forward along e0, otherwise e1 is tried, and frac falls back to the corner itself.
        if (s < 0 && u < 0) {
            if (d < 0) {
                u = 0;
                s = frac(-d, a);
            } else {
                s = 0;
                u = frac(-e, c);
            }
        } else if (s < 0) {
            s = 0;
            u = frac(-e, c);
        } else if (u < 0) {
            u = 0;
            s = frac(-d, a);
        } else {
            s = s * 256 / det;
            u = u * 256 / det;
        }
    } else {
        // The squared length of the edge between the second and third corners, along which s and u
        // add up to 256.
        const int64_t denom = a - 2 * bb + c;
        if (s < 0) {
            const int64_t t0 = bb + d, t1 = c + e;
            if (t1 > t0 && denom > 0) {
                s = frac(t1 - t0, denom);
                u = 256 - s;
            } else {
                s = 0;
                u = t1 <= 0 ? 256 : frac(-e, c);
            }
        } else if (u < 0) {
            const int64_t t0 = bb + e, t1 = a + d;
            if (t1 > t0 && denom > 0) {
                u = frac(t1 - t0, denom);
                s = 256 - u;
            } else {
                u = 0;
                s = t1 <= 0 ? 256 : frac(-d, a);
            }
        } else {
            const int64_t numer = (c + e) - (bb + d);
            s = denom > 0 ? frac(numer, denom) : 0;
            u = 256 - s;
        }
    }
    // With 255 as the top a far corner is missed by 1/256 of the edge: on one of 512 units the
    // point stops at 510.
    s = s < 0 ? 0 : s > 255 ? 255 : s;
    u = u < 0 ? 0 : u > 255 ? 255 : u;
    int64_t dist = 0;
    for (int32_t k = 0; k < 3; k++) {
        const int64_t q = b[k] + ((s * e0[k] + u * e1[k]) >> 8);
        const int64_t w = q - (k == 0 ? p->x : k == 1 ? p->y : p->z);
        dist += w * w;
    }
    return dist > INT32_MAX ? INT32_MAX : (int32_t)dist;
}

// Moves p out of the walls and returns 1 if any pushed, rather than giving a height. out_angle
// gets the direction of the last push when a bumper was among them on the DOT level, and -1
// otherwise.
int32_t RaceFloorHeight(LongVector *p, int32_t *out_angle)
{
    int32_t pushed = 0, bumper = 0, last = -1;
    for (int32_t i = 0; i < race_scene_pieces(); i++) {
        const SubObject *piece = race_scene_piece(i);
        if (piece->flags & SUB_VISIBLE)
            continue;
        int32_t n = 0;
        const RaceTriangle *t = race_piece_triangles(piece, &n);
        for (int32_t k = 0; k < n; k++, t++) {
            int32_t lo_x = t->v[0][0], hi_x = lo_x, lo_z = t->v[0][2], hi_z = lo_z;
            for (int32_t v = 1; v < 3; v++) {
                lo_x = t->v[v][0] < lo_x ? t->v[v][0] : lo_x;
                hi_x = t->v[v][0] > hi_x ? t->v[v][0] : hi_x;
                lo_z = t->v[v][2] < lo_z ? t->v[v][2] : lo_z;
                hi_z = t->v[v][2] > hi_z ? t->v[v][2] : hi_z;
            }
            // Worked out anew for each triangle, as an earlier push may have moved p. The box test
            // then spares the costly distance for triangles out of reach in x or z.
            const int64_t px = (int64_t)p->x - piece->x, pz = (int64_t)p->z - piece->z;
            if (hi_x < px - WALL_REACH || lo_x > px + WALL_REACH || hi_z < pz - WALL_REACH || lo_z > pz + WALL_REACH)
                continue;
            const int32_t d2 = RaceTriHeight(p, t, piece);
            if (d2 > WALL_REACH_SQ)
                continue;
            // The shift by 18 takes out the normal's 12 bits and the root's 6. At distance 100,
            // d64 is 6400, and a normal of 4096 along x moves p by (7682 * 4096) >> 18 = 120, out
            // to 220.
            const int32_t d64 = int_sqrt(d2);
            p->x = race_sat(p->x + (((int64_t)t->nx * (WALL_PUSH - d64)) >> 18));
            p->z = race_sat(p->z + (((int64_t)t->nz * (WALL_PUSH - d64)) >> 18));
            pushed = 1;
            last = get_angle(t->nx, t->nz) & 4095;
            if (race_level() == RACE_LEVEL_DOT && bumper_piece(piece))
                bumper = 1;
        }
    }
    if (out_angle)
        *out_angle = bumper ? last : -1;
    return pushed;
}

// Pushes p away from each line of the list that it is near and in front of; bit 0 of flags turns
// the lines round to face the other way. out isn't a position: it holds the last push's x, its
// angle and its z.
int32_t RaceTrackCollide(LongVector *p, LongVector *out, int32_t radius, int32_t list, int32_t flags)
{
    if (list < 0 || list >= race_line_lists())
        return 0;
    int32_t n = 0;
    const RaceLine *l = race_line_list(list, &n);
    int64_t best = INT64_MAX, f = 0;
    const int64_t r2 = (int64_t)radius * radius;
    int32_t pushed = 0;
    for (int32_t i = 0; i < n; i++, l++) {
        const int32_t a = (l->angle + ((flags & 1) ? 2048 : 0)) & 4095;
        const int64_t dx = (int64_t)p->x - l->x1, dz = (int64_t)p->z - l->z1;
        // Behind the line, so no push. Line angles take the cosine for x and the sine for z, the
        // reverse of get_angle's.
        if (((dx * table_cos(a)) >> 12) + ((dz * table_sin(a)) >> 12) < 0)
            continue;
        // Scaled so that f comes out in 4096ths of the line: on a level one of length 1024, len2
        // is 256, and a point halfway gives 512 * 1024 / 256 = 2048.
        const int64_t len2 = ((int64_t)l->length * l->length) >> 12;
        const int64_t ex = (int64_t)l->x2 - l->x1, ey = (int64_t)l->y2 - l->y1, ez = (int64_t)l->z2 - l->z1;
        // Lines and points farther apart than any track are no pushes (and their products would
        // not fit).
        if (far_apart(dx) || far_apart(dz) || far_apart(ex) || far_apart(ey) || far_apart(ez))
            continue;
        if (len2 != 0)
            f = (dx * ex + dz * ez + ey * ey) / len2;
        int64_t cx = l->x1, cz = l->z1;
        if (f >= 4096) {
            cx = l->x2;
            cz = l->z2;
        } else if (f > 0) {
            cx += ex * f / 4096;
            cz += ez * f / 4096;
        }
        const int64_t wx = p->x - cx, wz = p->z - cz, d2 = wx * wx + wz * wz;
        // After a push only a line at least as near as the last one pushes again, measured from
        // where p now stands.
        if (d2 > r2 || d2 > best)
            continue;
        best = d2;
        // Aims 2 units past the radius: with radius 300 and distance 250, k is 52.
        const int32_t k = radius - rounded_root(d2) + 2;
        const int32_t mx = (k * table_cos(a)) >> 12, mz = (k * table_sin(a)) >> 12;
        p->x = race_sat((int64_t)p->x + mx);
        p->z = race_sat((int64_t)p->z + mz);
        if (out)
            *out = {mx, a, mz};
        pushed = 1;
    }
    return pushed;
}

// One axis of the exchange: masses m1, m2, restitution r / 256, velocities in 1/256 units taken
// in whole units.
static void exchange_axis(int64_t m1, int64_t m2, int64_t r, int32_t *a, int32_t *b)
{
    const int64_t uh = *a / 256, uo = *b / 256;
    // Keeps the total momentum. With equal masses and r = 256 the two velocities trade places:
    // 1024 and 0 become 0 and 1024. The masses must add up to more than 0, which both callers
    // check.
    const int64_t nh = (m1 * uh + m2 * uo + m2 * r * (uo - uh) / 256) / (m1 + m2);
    const int64_t no = nh - r * (uo - uh) / 256;
    *a = race_sat(nh * 256);
    *b = race_sat(no * 256);
}

// Both must be slots 0 to 3. Velocities are first held to RaceMoveTune5 whole units either way,
// and the restitution of a alone serves for the pair, so the order of the arguments matters.
void RaceHeroesBump(int32_t a, int32_t b)
{
    RaceHeroExt *xa = race_ext(a), *xb = race_ext(b);
    HeroMotion *ma = Heroes[a].motion, *mb = Heroes[b].motion;
    if (!xa || !xb || !ma || !mb || ma->mass <= 0 || mb->mass <= 0)
        return;
    const int32_t lim = RaceMoveTune5 * 256;
    int32_t *va[2] = {&xa->velX, &xa->velZ}, *vb[2] = {&xb->velX, &xb->velZ};
    for (int32_t k = 0; k < 2; k++) {
        *va[k] = *va[k] < -lim ? -lim : *va[k] > lim ? lim : *va[k];
        *vb[k] = *vb[k] < -lim ? -lim : *vb[k] > lim ? lim : *vb[k];
        exchange_axis(ma->mass, mb->mass, xa->restitution, va[k], vb[k]);
    }
}

void RaceMovesSwap(HeroMotion *a, HeroMotion *b)
{
    if (!a || !b || a->mass <= 0 || b->mass <= 0)
        return;
    exchange_axis(a->mass, b->mass, 256, &a->x_velocity, &b->x_velocity);
    exchange_axis(a->mass, b->mass, 256, &a->z_velocity, &b->z_velocity);
}

int64_t RaceDist2(const LongVector *a, const LongVector *b)
{
    return race_sq((int64_t)a->x - b->x, (int64_t)a->z - b->z, (int64_t)a->y - b->y);
}

void RacePolarOf(const LongVector *p, int32_t out[2])
{
    out[0] = rounded_root(race_sq(p->x, p->z));
    out[1] = race_angle_to(p->x, p->z);
}

// Division rounds towards zero, so -511 to 511 all fall in cell 0.
int32_t RaceToCell(int32_t v) { return v / 512; }

// Returns the index of the last line whose ends enclose p's angle, -1 when none does, and 0 for a
// list that doesn't exist. out is written only on a match.
int32_t RaceFindNode(const LongVector *p, int32_t list, int32_t *out)
{
    if (list < 0 || list >= race_line_lists())
        return 0;
    int32_t n = 0, found = -1;
    const RaceLine *l = race_line_list(list, &n);
    const int32_t a = race_angle_to(p->x, p->z);
    for (int32_t i = 0; i < n; i++, l++)
        if (race_angle_to(l->x1, l->z1) < a && race_angle_to(l->x2, l->z2) > a) {
            found = i;
            if (out)
                *out = -l->angle;
        }
    return found;
}

// Tests one hero, a slot from 0 to 3, against the others still in the race and returns 1 if it
// touched any. Only this hero is moved, so later heroes are tested against its new place.
int32_t RaceHeroCollide(int32_t hero)
{
    HeroSlot &h = Heroes[hero];
    EngineRecord *e = h.model_engine;
    if (!e || !h.motion)
        return 0;
    int32_t touched = 0;
    for (int32_t o = 0; o < 4; o++) {
        EngineRecord *f = Heroes[o].model_engine;
        if (o == hero || !f || (Heroes[o].status & HERO_OUT))
            continue;
        const int64_t dy = (int64_t)e->position.y - f->position.y;
        const int64_t dx = (int64_t)f->position.x - e->position.x, dz = (int64_t)f->position.z - e->position.z;
        if (dy > TOUCH || dy < -TOUCH || dx > TOUCH || dx < -TOUCH || dz > TOUCH || dz < -TOUCH)
            continue;
        const int32_t d = rounded_root(dx * dx + dz * dz);
        if (d >= TOUCH)
            continue;
        touched = 1;
        // The angle points at the other hero, so subtracting moves this one away: 300 apart, it
        // goes back 92 to reach 392.
        const int32_t a = get_angle((int32_t)dx, (int32_t)dz);
        const LongVector from = e->position;
        e->position.x = race_sat((int64_t)e->position.x - (((TOUCH_PUSH - d) * table_sin(a)) >> 12));
        e->position.z = race_sat((int64_t)e->position.z - (((TOUCH_PUSH - d) * table_cos(a)) >> 12));
        race_moved(hero, from);
        RaceHeroExt *xh = race_ext(hero), *xo = race_ext(o);
        // In this measure 80 whole units are 20480^2 / 256 = 1638400, half of which passes 810000.
        // Such a hero rams one at 56 units (802816) but not one at 57 (831744).
        const int64_t h_before = speed_sq(xh), o_before = speed_sq(xo);
        RaceHeroesBump(hero, o);
        // Without a record of its own the hero is only pushed; sounds, rams and the tag need one.
        if (!xh)
            continue;
        const int64_t s2 = speed_sq(xh);
        const int32_t r = Random(4);
        if (race_level() == RACE_LEVEL_WATER) {
            if (s2 > 1102500)
                race_sfx(1653 + r);
        } else if (s2 > 405000) {
            race_sfx(1600 + r);
        }
        // The ram: the faster hero that rams a clearly slower one is the one dazed. Taken in
        // the order of the rule's steps (after the exchange of velocities, which swaps them
        // between heroes of equal mass) it would daze the slower, rammed hero instead, and the
        // rammer's own step would find them apart already: the speeds before the exchange
        // decide, whichever of the two heroes' steps finds the touch.
        if (rams(h_before, o_before) && hero_action(o) != RACE_ACT_DAZED && hero_action(o) != RACE_ACT_OFFTRACK &&
            hero_action(hero) != RACE_ACT_DAZED) {
            race_sfx(1620);
            SetHeroAction(hero, RACE_ACT_DAZED);
        } else if (xo && rams(o_before, h_before) && hero_action(hero) != RACE_ACT_DAZED &&
                   hero_action(hero) != RACE_ACT_OFFTRACK && hero_action(o) != RACE_ACT_DAZED) {
            race_sfx(1620);
            SetHeroAction(o, RACE_ACT_DAZED);
        }
        // A touch passes the tag on unless the receiver's guard is running. The giver gets a guard
        // of 15, so it can't be handed the tag straight back, and the else keeps one touch from
        // passing it twice.
        if (RaceTagTime > 0 && xo) {
            if ((xh->items & RACE_ITEM_TAG) && xo->tagGuard == 0) {
                xo->items |= RACE_ITEM_TAG;
                xh->items &= ~RACE_ITEM_TAG;
                xh->tagGuard = 15;
                xo->tagGuard = 0;
                race_sfx(1108);
            } else if ((xo->items & RACE_ITEM_TAG) && xh->tagGuard == 0) {
                xh->items |= RACE_ITEM_TAG;
                xo->items &= ~RACE_ITEM_TAG;
                xo->tagGuard = 15;
                xh->tagGuard = 0;
                race_sfx(1108);
            }
        }
    }
    return touched;
}

int32_t race_angle_to(int64_t dx, int64_t dz)
{
    // Halving both sides keeps their ratio, and so the angle, while bringing them into the range
    // get_angle takes.
    while (dx > INT32_MAX / 2 || dx < -(INT32_MAX / 2) || dz > INT32_MAX / 2 || dz < -(INT32_MAX / 2)) {
        dx /= 2;
        dz /= 2;
    }
    return get_angle((int32_t)dx, (int32_t)dz) & 4095;
}

// Holds the hero on the ring around the origin, keeping its bearing and height: with side set, a
// distance of 1123 or less becomes 1120; without it, one above 2816 becomes 2812. Returns 1 if the
// hero was placed.
int32_t RaceKeepOnTrack(int32_t hero, int32_t side)
{
    EngineRecord *e = hero >= 0 && hero < 4 ? Heroes[hero].model_engine : nullptr;
    if (!e)
        return 0;
    const int64_t x = e->position.x, z = e->position.z;
    const int32_t d = rounded_root(x * x + z * z), to = side ? 1120 : 2812;
    if (side ? d > 1123 : d <= 2816)
        return 0;
    const int32_t a = get_angle((int32_t)x, (int32_t)z);
    e->position.x = (to * table_sin(a)) >> 12;
    e->position.z = (to * table_cos(a)) >> 12;
    return 1;
}
