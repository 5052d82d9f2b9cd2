// The ball phase boss's controller: it defends its own goal line against the rolling balls,
// walks to a wander point and pauses while none comes, and shoots its ring when a ball would be
// thrown at a hero; the target choice, the aim tests against the goal edges, and the query of
// the next ball flying at the heroes.
#include <cstdlib>
#include <initializer_list>

#include "game/camera/camera.h"
#include "game/core/maths.h"
#include "game/hero/heroai.h"
#include "game/hero/herohooks.h"
#include "game/modes/finalboss/k7z.h"
#include "game/modes/shared/mode_geometry.h"
#include "game/shell/gameinfo.h"
#include "game/shell/pads.h"

// One edge per hero record: 0 and 1 at negative z, 2 and 3 at positive z. This set is 4096 wide
// and serves the boss's own defence; the B set is 2560 wide and tests shots at another record's
// goal.
const LongVector K7ZAimEdgesA[4][2] = {{{-2048, 0, -1952}, {2048, 0, -1952}}, {{-2048, 0, -1952}, {2048, 0, -1952}},
                                       {{-2048, 0, 1952}, {2048, 0, 1952}},   {{-2048, 0, 1952}, {2048, 0, 1952}}};
const LongVector K7ZAimEdgesB[4][2] = {{{-1280, 0, -2048}, {1280, 0, -2048}}, {{-1280, 0, -2048}, {1280, 0, -2048}},
                                       {{-1280, 0, 2048}, {1280, 0, 2048}},   {{-1280, 0, 2048}, {1280, 0, 2048}}};

namespace {

constexpr uint32_t SHOULDERS = 0xf00;
// One entry per eighth of a turn, indexed by heading >> 9: headings 1024 to 1535 read entry 2,
// 0x20.
const uint16_t K7ZDirPad[8] = {0x10, 0x30, 0x20, 0x60, 0x40, 0xC0, 0x80, 0x90};

int32_t skill_of(int32_t k) { return k >= 0 && k < 4 ? AiPlayerSkill[k][0] : 16; }

// The ball's path from p along heading a (4096 units on) against the edge: 1 and the crossing.
int32_t cross_edge(const LongVector &p, int32_t a, const LongVector *edge, LongVector *out)
{
    // Travel subtracts the sine and cosine, so a heading of 0 moves toward negative z.
    const int64_t px = p.x, pz = p.z, fx = px - table_sin(a), fz = pz - table_cos(a);
    const int64_t ex0 = edge[0].x, ez0 = edge[0].z, ex1 = edge[1].x, ez1 = edge[1].z;
    auto overlap = [](int64_t a0, int64_t a1, int64_t b0, int64_t b1) {
        return (a0 < a1 ? a0 : a1) <= (b0 > b1 ? b0 : b1) && (b0 < b1 ? b0 : b1) <= (a0 > a1 ? a0 : a1);
    };
    if (!overlap(px, fx, ex0, ex1) || !overlap(pz, fz, ez0, ez1))
        return 0;
    const int64_t rx = (fx - px) >> 4, rz = (fz - pz) >> 4, sx = (ex1 - ex0) >> 4, sz = (ez1 - ez0) >> 4;
    const int64_t qx = (ex0 - px) >> 4, qz = (ez0 - pz) >> 4;
    const int64_t det = rx * sz - rz * sx;
    if (det == 0)
        return 0;
    const int64_t t = qx * sz - qz * sx; // along the ball's path
    const int64_t u = qx * rz - qz * rx; // along the edge
    // The path meets the edge when t and u both lie between 0 and det, and a negative det flips
    // the comparisons. Testing this way needs no division, and parallel lines have already
    // returned.
    if (det > 0 ? (t < 0 || t > det || u < 0 || u > det) : (t > 0 || t < det || u > 0 || u < det))
        return 0;
    // Place on the edge in 256ths: u at half of det gives 128, which on an edge from -2048 to 2048
    // is x 0.
    const int64_t f = u * 256 / det;
    out->x = (int32_t)(ex0 + ((ex1 - ex0) * f) / 256);
    out->y = p.y;
    out->z = (int32_t)(ez0 + ((ez1 - ez0) * f) / 256);
    return 1;
}

// Blurs the heading by the record's skill before testing it. The draw is new on every call, so the
// same ball can pass in one update and fail in the next.
int32_t aim(int32_t k, const LongVector *pos, LongVector *out, int32_t heading, const LongVector (*edges)[2])
{
    if (k < 0 || k > 3 || !pos || !out)
        return 0;
    const int32_t s = skill_of(k), i = 32 - (s < 32 ? s : 32);
    const int32_t w = K7ZAimAngles[i < 0 ? 0 : i > 31 ? 31 : i];
    const int32_t a = (heading + Random(w) - w) & 0xfff;
    return cross_edge(*pos, a, edges[k], out);
}

// Laid over the hero's HeroAi memory by a cast, so it must not outgrow that record. A target of -1
// asks for a new pick.
struct K7ZBot {
    NasExtension header;
    int16_t state;
    int16_t target;
    int32_t wander_x, wander_z;
    int16_t heading;
    int16_t spare;
    int32_t pad;
    int16_t shot, shot2, pause, spare2;
};
static_assert(sizeof(K7ZBot) <= sizeof(HeroAi), "the controller's record fits the hero's AI record");

} // namespace

int32_t K7ZBotAimA(int32_t k, const LongVector *pos, LongVector *out, int32_t heading)
{
    return aim(k, pos, out, heading, K7ZAimEdgesA);
}

int32_t K7ZBotAimB(int32_t k, const LongVector *pos, LongVector *out, int32_t heading)
{
    return aim(k, pos, out, heading, K7ZAimEdgesB);
}

// Weighted draw in which both loops must skip the same records, or the running sum won't match the
// total. With heroes 0 and 1 at 16 each, r = 20 passes hero 0 (16) and lands on hero 1 (32).
int32_t PickK7ZPlayer(int32_t k)
{
    int32_t total = 0;
    const int32_t partner = Heroes[k].partner;
    for (int32_t i = 0; i < 4; i++)
        if (i != k && i != partner && k7z_in_play(i))
            total += AiPlayerSkill[i][1];
    if (total <= 0)
        return -1;
    const int32_t r = Random(total);
    int32_t sum = 0;
    for (int32_t i = 0; i < 4; i++) {
        if (i == k || i == partner || !k7z_in_play(i))
            continue;
        sum += AiPlayerSkill[i][1];
        if (sum > r)
            return i;
    }
    return -1;
}

// With a target, answers 1 at once when a ball in range would cross that record's goal; failing
// that, allow lets the last ball in range count. A negative target uses the low to high angle
// window instead.
int32_t K7ZBotCanHit(int32_t k, int32_t target, int32_t range, int32_t low, int32_t high, int32_t allow)
{
    EngineRecord *e = Heroes[k].model_engine;
    if (!e || Heroes[k].attack_cooldown != 0 || !K7ZHeadOfBalls)
        return 0;
    NasObject *kept = nullptr;
    int32_t kept_g = 0, guard = 0;
    for (NasObject *o = K7ZHeadOfBalls; o && guard < 1000; o = o->group_next, guard++) {
        ObjectData *d = k7z_data(o);
        EngineRecord *be = o->first_engine;
        if (!d || !be || d->kind == K7Z_SPECIAL_BALL)
            continue;
        if (mode_xz_square((int64_t)be->position.x - e->position.x, (int64_t)be->position.z - e->position.z) >=
            (int64_t)range * range)
            continue;
        // The heading of a ball thrown straight away from the boss, in the convention of
        // cross_edge.
        const int32_t g = get_angle(e->position.x - be->position.x, e->position.z - be->position.z) & 0xfff;
        if (target < 0) {
            const int32_t d2 = angle_diff(g, e->rs.angles.y & 0xfff);
            if (d2 > low && d2 < high) {
                kept = o;
                kept_g = g;
            }
            continue;
        }
        LongVector at;
        if (k7z_motion(o) && K7ZBotAimB(target, &be->position, &at, g))
            return 1;
        kept = o;
        kept_g = g;
    }
    if (!allow || !kept)
        return 0;
    if (!k7z_teams())
        return 1;
    const int32_t partner = Heroes[k].partner;
    if (partner < 0 || partner > 3)
        return 1;
    LongVector at;
    // In a team game the fallback shot is refused when the kept ball would cross the partner's
    // goal.
    return K7ZBotAimB(partner, &kept->first_engine->position, &at, kept_g) ? 0 : 1;
}

int32_t K7ZNextBall(int32_t kind, int32_t *cross_x, int32_t *ball_x, int32_t *ball_z)
{
    EngineRecord *h = Heroes[0].model_engine;
    if (!h)
        return 0;
    NasObject *best = nullptr;
    int64_t best_g = 0;
    int32_t guard = 0;
    for (NasObject *o = K7ZHeadOfBalls; o && guard < 1000; o = o->group_next, guard++) {
        ObjectData *d = k7z_data(o);
        MotionRecord *m = k7z_motion(o);
        if (!d || !m || !o->first_engine || (d->state != K7Z_BALL_AIR && d->state != K7Z_BALL_ROLL))
            continue;
        if ((kind == 0) != (d->kind == K7Z_NORMAL_BALL))
            continue;
        // A positive cosine means travel toward negative z. Asking for more than 64 drops balls
        // moving almost sideways and keeps the division below away from zero.
        const int32_t c = table_cos(k7z_heading(m));
        if (c <= 64 || o->first_engine->position.z <= h->position.z)
            continue;
        // Path length to hero 0's depth in units of 16; speed plays no part. A ball 2048 away in z
        // gives 128 at a cosine of 4096 and 256 at 2048.
        const int64_t g = ((int64_t)(h->position.z - o->first_engine->position.z) * 256) / -c;
        if (!best || g < best_g) {
            best = o;
            best_g = g;
        }
    }
    if (!best)
        return 0;
    const EngineRecord *b = best->first_engine;
    const int32_t s = table_sin(k7z_heading(k7z_motion(best)));
    int64_t x = b->position.x - ((s * best_g - 1) >> 8) - 1;
    // Folds the crossing back at the side walls, as a bounce would. From x 1000 with sine -2896,
    // cosine 2896 and depth 2048, best_g is 181, x comes to 3047 and folds to 1049.
    for (int32_t n = 0; n < 64 && (x > 2048 || x < -2048); n++)
        x = x > 2048 ? 4096 - x : -4096 - x;
    if (cross_x)
        *cross_x = (int32_t)x;
    if (ball_x)
        *ball_x = b->position.x;
    if (ball_z)
        *ball_z = b->position.z;
    return 1;
}

void K7Z_HeroBot(uint16_t *pad)
{
    K7ZBot *r = (K7ZBot *)Heroes[K7Z_BOSS].ai;
    EngineRecord *e = Heroes[K7Z_BOSS].model_engine;
    if (!r || !e || !pad || (GameInfoState.PauseBits & K7Z_HOLD))
        return;
    const int32_t s = skill_of(K7Z_BOSS), m = s < 32 ? s : 32;
    for (int16_t *c : {&r->shot, &r->shot2, &r->pause, &r->spare2})
        if (*c > 0)
            (*c)--;
    r->pad = 0;
    const uint16_t action = Heroes[K7Z_BOSS].action;
    if (action == HeroActHit || action == HeroActDead) {
        r->pause = 5;
        r->state = 20;
    }
    if (r->target == -1)
        r->target = (int16_t)PickK7ZPlayer(K7Z_BOSS);
    // The rolling ball whose path crosses the boss's own edge nearest to it.
    int32_t l = 0;
    LongVector P = {0, 0, 0};
    // Crossings further than about 2896 units, the root of this limit, are ignored, and the
    // squares passed to int_sqrt fit an int32_t.
    int64_t best = 0x7fffff;
    int32_t guard = 0;
    for (NasObject *o = K7ZHeadOfBalls; o && guard < 1000; o = o->group_next, guard++) {
        ObjectData *d = k7z_data(o);
        MotionRecord *mo = k7z_motion(o);
        LongVector at;
        if (!d || !mo || !o->first_engine || d->state != K7Z_BALL_ROLL ||
            !K7ZBotAimA(K7Z_BOSS, &o->first_engine->position, &at, k7z_heading(mo) & 0xfff))
            continue;
        const int64_t dd = mode_xz_square((int64_t)at.x - e->position.x, (int64_t)at.z - e->position.z);
        if (dd < best) {
            best = dd;
            P = at;
            l = int_sqrt((int32_t)dd) >> 6;
            // Zero means that no ball is coming, so a crossing closer than 64 units has to count
            // as 1.
            if (l == 0)
                l = 1;
        }
    }
    const int32_t h = l == 0 ? get_angle(r->wander_x - e->position.x, r->wander_z - e->position.z) & 0xfff
                             : get_angle(P.x - e->position.x, P.z - e->position.z) & 0xfff;
    switch (r->state) {
    case 3: {
        if (r->target >= 0) {
            // Skill widens the reach: at least 768 units at skill 32, at least 512 at 16.
            const int32_t span = m * 16 < 2 ? 1 : m * 16;
            const int32_t range = Random(span) + span + 256;
            int32_t allowed = r->shot == 0;
            if (allowed && m < Random(32)) {
                // A failed skill roll holds back the fallback shots, at skill 16 with a count of
                // 40. While no shot comes this state lowers the count a second time per update, so
                // it lasts about 20. A ball lined up on the target is shot regardless.
                r->shot = (int16_t)(((32 - m) >> 1) + 32);
                allowed = 0;
            }
            // While HeroesAllOut is 0 this overrides both the wait and the roll.
            if (HeroesAllOut == 0)
                allowed = 1;
            if (K7ZBotCanHit(K7Z_BOSS, r->target, range, -512, 512, allowed)) {
                r->pad |= PAD_SQUARE;
                r->target = -1;
            } else if (r->shot > 0) {
                r->shot--;
            }
        }
        if (l == 0) {
            r->state = 1;
            break;
        }
        // Skill shrinks the dead zone: 16 adds 512, so the boss moves when more than 128 units
        // off, and from 20 up a single unit is enough.
        const int32_t v = std::abs(e->position.x - P.x) + s * 32;
        if (v > 640) {
            if (l < v)
                r->pad |= SHOULDERS;
            r->heading = (int16_t)h;
            r->pad |= K7ZDirPad[(h >> 9) & 7];
        }
        break;
    }
    case 4:
        if (l != 0) {
            r->state = 3;
            break;
        }
        if (int_sqrt((int32_t)mode_xz_distance_sq((int64_t)r->wander_x - e->position.x,
                                                  (int64_t)r->wander_z - e->position.z)) > 8191) {
            r->heading = (int16_t)h;
            r->pad |= K7ZDirPad[(h >> 9) & 7];
        } else {
            // Counted down in state 5, where a ball on its way cuts the pause short.
            r->pause = (int16_t)(30 + Random(60));
            r->state = 5;
        }
        break;
    case 5:
        if (l != 0)
            r->state = 3;
        else if (r->pause == 0)
            r->state = 21;
        break;
    case 20:
        break;
    case 21:
        r->state = l != 0 ? 3 : 1;
        break;
    default:
        // States without a case of their own, such as 1, land here. The new spot keeps the boss's
        // depth, so wandering is sideways and near the centre.
        r->wander_x = Random(1024) - 512;
        r->wander_z = e->position.z;
        r->state = 4;
        break;
    }
    *pad = (uint16_t)(*pad | r->pad);
}
