// The ice-push computer player: its tables, the shared questions (the nearest hero, the
// victim, the shot ahead, the attack press, the steering), the frame's decision and the
// chance tests of an idle AI. The state's actions are in polar_polarai_act.cpp.
#include "game/core/maths.h"
#include "game/hero/hero.h"
#include "game/hero/herofields.h"
#include "game/hero/herohooks.h"
#include "game/modes/icepush/polar.h"
#include "game/modes/icepush/polar_polarai.h"
#include "game/modes/icepush/polar_polarai_util.h"
#include "game/modes/shared/mode_geometry.h"
#include "game/shell/gameinfo.h"
#include "game/shell/pads.h"
#include "game/core/ovlsection.h"

// One row per kind of test, one column per character from 1 to 8. polar_ai_chance compares an
// entry with a random number from 0 to 4095, so 4096 is certain, 2048 an even chance and 0 never.
const int16_t PolarAIChances[9][8] = {
    {3072, 3072, 3072, 3072, 3072, 3072, 3072, 3072}, // attack
    {2048, 3072, 2048, 2048, 2048, 2048, 2048, 2048},
    {0, 0, 0, 0, 0, 0, 0, 0},
    {2048, 4096, 4096, 2048, 0, 0, 512, 512},         // go to the open beam
    {2048, 0, 0, 0, 0, 0, 2048, 2048},                // chase
    {2048, 2048, 1024, 1024, 1024, 1024, 1024, 1024}, // hunt
    {2048, 2048, 2048, 2048, 2048, 2048, 2048, 2048}, // wander
    {4096, 4096, 4096, 4096, 4096, 4096, 4096, 4096},
    {2048, 4096, 4096, 4096, 512, 512, 512, 512},     // fetch a bomb
};

// 4 x (skill - 8) within 0..64 for skills 0 to 32, then 0.
const int16_t PolarAttackOdds[36] = {0,  0,  0,  0,  0,  0,  0,  0,  0,  4,  8,  12,
                                     16, 20, 24, 28, 32, 36, 40, 44, 48, 52, 56, 60,
                                     64, 64, 64, 64, 64, 64, 64, 64, 64, 0,  0,  0};
// Half of PolarAttackOdds at every skill: 2 x (skill - 8) within 0..32, then 0.
const int16_t PolarRollOdds[36] = {0,  0,  0,  0,  0,  0,  0,  0,  0,  2,  4,  6,
                                   8,  10, 12, 14, 16, 18, 20, 22, 24, 26, 28, 30,
                                   32, 32, 32, 32, 32, 32, 32, 32, 32, 0,  0,  0};
// The eight multiples of 512 below 4096, the quarters 0 to 3072 first and then those between them.
const int16_t PolarMeltOffsets[8] = {0, 1024, 2048, 3072, 1536, 2560, 3584, 512};

OVL_MODE(polar) int32_t PolarAIFlags[4];
OVL_MODE(polar) int32_t PolarAIBeam = 1;
// The helpers here only add bits to PolarAIPad; polar_ai_reset clears it. PolarAISteer counts the
// calls left until PolarAIAngle may change.
OVL_MODE(polar) int32_t PolarAIPad[4], PolarAISteer[4], PolarAIAngle[4];
OVL_MODE(polar) int32_t (*PolarAIBombOnIce)(LongVector *at);

namespace polarai {

int32_t valid(int32_t h) { return h >= 0 && h < 4; }

int32_t present(int32_t h)
{
    return valid(h) && Heroes[h].object && Heroes[h].model_engine &&
           !(Heroes[h].status & (HERO_GONE | HERO_NOT_PLAYED));
}

// A slot without a hero counts as out as well, so heroes_out includes the places nobody plays.
int32_t out(int32_t h) { return !present(h) || (Heroes[h].status & HERO_OUT) || Heroes[h].action == POLAR_ACT_OUT; }

// A partner link in either direction is enough, so the order of the two doesn't matter. Unlike
// TestForTeamMate, this still holds when the other is out.
int32_t mate(int32_t hero, int32_t other)
{
    return GameInfoState.Teams && valid(hero) && valid(other) && hero != other &&
           (Heroes[hero].partner == other || Heroes[other].partner == hero);
}

// Reads both models without a test, so callers first make sure that both heroes are present.
int32_t dist2(int32_t a, int32_t b)
{
    const LongVector &p = Heroes[a].model_engine->position, &q = Heroes[b].model_engine->position;
    return mode_xz_distance_sq((int64_t)p.x - q.x, (int64_t)p.z - q.z);
}

int32_t dist2_to(int32_t a, int32_t x, int32_t z)
{
    const LongVector &p = Heroes[a].model_engine->position;
    return mode_xz_distance_sq((int64_t)p.x - x, (int64_t)p.z - z);
}

int32_t heroes_out()
{
    int32_t n = 0;
    for (int32_t h = 0; h < 4; h++)
        n += out(h) ? 1 : 0;
    return n;
}

int32_t on_foot(int32_t hero)
{
    const PolarHeroExt *x = polar_hero_ext(hero);
    return x && x->onFoot;
}

int32_t outside_safe(int32_t hero)
{
    return dist2_to(hero, PolarCentre.x, PolarCentre.z) > PolarArenaRadius2;
}

// Stores the hero's position along with the goal. PolarAI_SteerToTarget compares these stored
// values, not the live position, so the goal has to be set again as the hero moves.
void set_goal(int32_t hero, PolarBotExt *b, int32_t x, int32_t z)
{
    const LongVector &p = Heroes[hero].model_engine->position;
    b->goalX = x;
    b->goalZ = z;
    b->ownX = p.x;
    b->ownY = p.y;
    b->ownZ = p.z;
}

void go_idle(int32_t hero) { polar_ai_set_state(hero, POLAR_AI_IDLE); }

int32_t ahead(int32_t hero, int32_t x, int32_t z, int32_t radius)
{
    const EngineRecord *e = Heroes[hero].model_engine;
    const int32_t yaw = e->rs.angles.y;
    const LongVector point = {e->position.x + ((table_sin(yaw) * PolarIceRadius) >> 12), e->position.y,
                              e->position.z + ((table_cos(yaw) * PolarIceRadius) >> 12)};
    // The circle is given relative to the hero, the point in world units. The point lies along the
    // yaw and PolarRayHit looks the opposite way, which fits PolarPreMoveHero, where the facing is
    // half a turn from the push.
    const PolarCircle c = {(int32_t)((int64_t)x - e->position.x), (int32_t)((int64_t)z - e->position.z), radius};
    LongVector at;
    return PolarRayHit(&e->position, &point, &c, &at);
}

int32_t nearest_opponent(int32_t hero)
{
    int32_t best = -1, bd = INT32_MAX;
    for (int32_t k = 0; k < 4; k++) {
        if (k == hero || out(k) || mate(hero, k))
            continue;
        const int32_t d = dist2(hero, k);
        // On equal distances the lower hero number stays.
        if (d < bd) {
            bd = d;
            best = k;
        }
    }
    return best;
}

int32_t beam_position(LongVector *at)
{
    if (!PolarBeamOwner || !(PolarBeamOwner->status & NAS_ALIVE) || !PolarBeamOwner->first_engine)
        return 0;
    *at = PolarBeamOwner->first_engine->position;
    return 1;
}

void attack_hero(int32_t hero, PolarBotExt *b, int32_t j)
{
    // An attack already under way keeps its timer, so repeated calls can't stretch it beyond its
    // 210. This has to be read before the state is set below.
    if (!(b->aiState == POLAR_AI_ATTACK && b->timer > 0))
        b->timer = 210;
    polar_ai_set_state(hero, POLAR_AI_ATTACK);
    b->steerInterval = 1;
    b->target = j;
    b->modeFlags &= ~POLAR_AI_NEAREST;
    // A team-mate is never kept as the target: one of the other team is taken instead, or the AI
    // goes idle when none is left.
    if (mate(hero, j)) {
        const int32_t t = PolarAI_TeamChoice(hero);
        if (t < 0)
            go_idle(hero);
        else
            b->target = t;
    }
}

void flee_from(int32_t hero, PolarBotExt *b, int32_t j, int32_t steer, int32_t time, int32_t state)
{
    // Fleeing and ice walking share one timer, so a change between the two doesn't start it again.
    if (!((b->aiState == POLAR_AI_FLEE || b->aiState == POLAR_AI_ICE_WALK) && b->timer > 0))
        b->timer = time;
    polar_ai_set_state(hero, state);
    b->threat = j;
    b->steerInterval = steer;
    b->modeFlags |= POLAR_AI_FLEEING;
}

} // namespace polarai

using namespace polarai;

int32_t PolarRayHit(const LongVector *origin, const LongVector *point, const PolarCircle *circle, LongVector *out_at)
{
    if (!origin || !point || !circle)
        return 0;
    // The ray runs from the origin away from the point.
    const __int128 fx = (__int128)origin->x - point->x, fz = (__int128)origin->z - point->z;
    const __int128 cx = circle->x, cz = circle->z, r2 = (__int128)circle->radius * circle->radius;
    const __int128 c2 = cx * cx + cz * cz, f2 = fx * fx + fz * fz, dot = cx * fx + cz * fz;
    // This is the point of the ray nearest to the circle's centre, not where it enters the circle.
    // It is filled in on a miss too, and is the origin when the circle lies behind.
    if (out_at) {
        *out_at = *origin;
        if (f2 > 0 && dot > 0) {
            out_at->x = (int32_t)(origin->x + (int64_t)(fx * dot / f2));
            out_at->z = (int32_t)(origin->z + (int64_t)(fz * dot / f2));
        }
    }
    // An origin already inside the circle is a hit whatever the direction, even for a ray of no
    // length.
    if (c2 <= r2)
        return 1;
    if (f2 == 0 || dot <= 0)
        return 0;
    // Compares the squared distance of the centre from the ray with the squared radius, both
    // multiplied by f2 to avoid a division. Centre (300, 400), ray (0, 1000): 250000 * 1000000 -
    // 400000 * 400000 is 9e10, so a radius of 300 just touches.
    return c2 * f2 - dot * dot <= r2 * f2;
}

int32_t polar_ai_pad_angle(int32_t bits)
{
    const int32_t up = bits & PAD_UP, down = bits & PAD_DOWN, left = bits & PAD_LEFT, right = bits & PAD_RIGHT;
    // The diagonals come first, since the single tests further down would match them as well.
    // Angles run from up at 0 through right at 1024; no direction gives -1.
    if (right && down)
        return 1536;
    if (up && right)
        return 512;
    if (down && left)
        return 2560;
    if (up && left)
        return 3584;
    if (down)
        return 2048;
    if (up)
        return 0;
    if (right)
        return 1024;
    if (left)
        return 3072;
    return -1;
}

void polar_ai_reset(int32_t hero)
{
    if (!valid(hero))
        return;
    PolarAIPad[hero] = 0;
    PolarAISteer[hero] = 0;
    PolarAIAngle[hero] = 0;
    PolarAIFlags[hero] = 0;
}

// Team-mates count here, unlike in nearest_opponent, so that callers notice a mate standing
// closest. With nobody found the result is -1 and the distance INT32_MAX.
int32_t FindClosetPlayer(int32_t hero, int32_t *distance2)
{
    int32_t best = -1, bd = INT32_MAX;
    if (present(hero))
        for (int32_t k = 0; k < 4; k++) {
            if (k == hero || out(k))
                continue;
            const int32_t d = dist2(hero, k);
            if (d < bd) {
                bd = d;
                best = k;
            }
        }
    if (distance2)
        *distance2 = bd;
    return best;
}

int32_t PolarAI_PickVictim(int32_t hero)
{
    const int32_t s = Random(4), r = Random(4096);
    int64_t w = 0;
    for (int32_t k = 0; k < 4; k++)
        if (k != hero && !out(k))
            w += 128 * (int64_t)AiPlayerSkill[k][2];
    // Everyone else being out, or having no weight, would make the division below one by zero.
    if (w <= 0)
        return -1;
    // All four numbers once, from a random start; s ^ 2 is the same as s + 2 wrapped to 4.
    const int32_t order[4] = {s, (s + 1) & 3, s ^ 2, (s + 3) & 3};
    for (int32_t k : order) {
        if (k == hero || out(k))
            continue;
        // The limit is 4096 times the hero's share of the weights. Weights 10, 20 and 10 give
        // 1024, 2048 and 1024. All are tested against the same draw, so 1500 can only pick the
        // middle one and 3000 picks nobody.
        if (r < (int64_t)AiPlayerSkill[k][2] * 524288 / w)
            return k;
    }
    return -1;
}

int32_t PolarAI_TeamChoice(int32_t hero)
{
    const GameInfo &g = GameInfoState;
    const int32_t a = g.TeamLeaderA, bl = g.TeamLeaderB;
    if (!valid(a) || !valid(bl))
        return -1;
    // A hero who is neither the first leader nor that leader's partner is taken to be on the
    // second team.
    const int32_t mine = hero == a || Heroes[a].partner == hero;
    const int32_t leader = mine ? bl : a;
    const int32_t partner = Heroes[leader].partner;
    int32_t first = leader, second = partner;
    // An even chance decides between the leader and the partner; the other one is the fallback
    // when the first is out.
    if (Random(4096) > 2047) {
        first = partner;
        second = leader;
    }
    if (valid(first) && !out(first))
        return first;
    if (valid(second) && !out(second))
        return second;
    return -1;
}

int32_t PolarAI_ShotBlocked(int32_t hero)
{
    int32_t d;
    const int32_t k = FindClosetPlayer(hero, &d);
    // Despite the name, 1 means there is an opponent to hit: the nearest hero, less than 512 away
    // and in front. A mate standing nearest gives 0 even with an opponent close behind.
    if (k < 0 || mate(hero, k) || d >= 512 * 512)
        return 0;
    const LongVector &p = Heroes[k].model_engine->position;
    return ahead(hero, p.x, p.z, 200);
}

void PolarAI_TryAttack(int32_t hero)
{
    PolarBotExt *b = polar_bot_ext(hero);
    const PolarHeroExt *x = polar_hero_ext(hero);
    if (!b || !x || !present(hero) || mate(hero, b->target))
        return;
    if (!PolarAI_ShotBlocked(hero) || !Heroes[hero].motion)
        return;
    if (x->meter < PolarPushPower[polar_character(hero)])
        return;
    // Counts down only on calls that get this far, so the wait runs while a target is in front and
    // the meter is full enough.
    const int32_t wait = b->attackWait--;
    if (wait > 0 || (PolarAIPad[hero] & POLAR_ATTACK_BUTTON))
        return;
    int32_t s = AiPlayerSkill[hero][0];
    // Clamped because it indexes PolarAttackOdds below. The clamped value is written back, so
    // polar_exchange_mass sees it too.
    s = s > 32 ? 32 : s < 0 ? 0 : s;
    AiPlayerSkill[hero][0] = (int16_t)s;
    PolarAIPad[hero] |= POLAR_ATTACK_BUTTON;
    // Skill 8 and below wait 64 calls before the next press, skill 16 waits 32, and from 24 on
    // there is no wait.
    b->attackWait = 64 - PolarAttackOdds[s];
}

int32_t IsPlayerInRange(int32_t hero, int32_t other)
{
    PolarBotExt *b = polar_bot_ext(hero);
    // The limit is a distance just under 2000.
    if (!b || !present(hero) || out(other) || mate(hero, other) || dist2(hero, other) > 3999999 || b->bombFrames <= 30)
        return 0;
    const LongVector &p = Heroes[other].model_engine->position;
    if (!ahead(hero, p.x, p.z, 200))
        return 0;
    // More than a question: a yes also presses the bomb button for this hero.
    PolarAIPad[hero] |= POLAR_BOMB_BUTTON;
    return 1;
}

void PolarAI_SteerToTarget(int32_t hero)
{
    PolarBotExt *b = polar_bot_ext(hero);
    if (!b || !valid(hero))
        return;
    int32_t bits = 0;
    if (b->goalX < b->ownX)
        bits |= PAD_LEFT;
    else if (b->goalX > b->ownX)
        bits |= PAD_RIGHT;
    if (b->goalZ < b->ownZ)
        bits |= PAD_DOWN;
    else if (b->goalZ > b->ownZ)
        bits |= PAD_UP;
    PolarAIPad[hero] |= bits;
    // The pad bits change on every call, but the angle only once in steerInterval + 1 calls: with
    // an interval of 1, every second one. A larger interval makes the steering slower to react.
    if (PolarAISteer[hero] <= 0) {
        const int32_t a = polar_ai_pad_angle(bits);
        // At the goal there are no bits and the angle is -1, so the last heading stays.
        if (a >= 0)
            PolarAIAngle[hero] = a;
        PolarAISteer[hero] = b->steerInterval;
    } else {
        PolarAISteer[hero]--;
    }
}

int32_t EnsureMateNotObstructingMate(int32_t hero)
{
    if (!GameInfoState.Teams || !present(hero))
        return 0;
    int32_t d;
    const int32_t k = FindClosetPlayer(hero, &d);
    // The limit is about 724 units.
    if (k < 0 || !mate(hero, k) || d > 0x7FFFF)
        return 0;
    const LongVector &p = Heroes[hero].model_engine->position, &q = Heroes[k].model_engine->position;
    // Both have to be facing each other; a mate seen from behind is left alone.
    if (!ahead(hero, q.x, q.z, 200) || !ahead(k, p.x, p.z, 200))
        return 0;
    const int32_t pair[2] = {hero, k};
    for (const int32_t h : pair) {
        PolarBotExt *b = polar_bot_ext(h);
        if (!b)
            continue;
        // The mate's state is changed as well, not just the caller's. A hero without a bot record
        // is passed over.
        if (!(b->aiState == POLAR_AI_FLEE && b->timer > 0))
            b->timer = 60;
        polar_ai_set_state(h, POLAR_AI_FLEE);
        b->threat = 0;
        b->steerInterval = 1;
        b->modeFlags |= POLAR_AI_FLEEING;
    }
    return 1;
}

int32_t polar_ai_chance(int32_t hero, int32_t row)
{
    const int32_t c = polar_character(hero);
    if (c < 1 || c > 8 || row < 0 || row > 8)
        return 0;
    return Random(4096) < PolarAIChances[row][c - 1];
}
