// The ring mode's computer player (the HeroBot hook) and its skill tables. Each frame it
// picks, by weighted distances, its own balloons, the special balloon, a hazard box or a
// hero worth chasing; aims at it with a random spread (wider for a weaker player), leads its
// aim against the turning floor, flips onto balloons, strikes boxes and heroes, and taunts
// when nobody is near. It only writes its hero's pad: the buttons and the stick angle.
#include <cstddef>
#include <cstdint>
#include <initializer_list>

#include "game/core/maths.h"
#include "game/hero/hero.h"
#include "game/modes/ring/spin.h"
#include "game/modes/shared/mode_geometry.h"
#include "game/objects/collide.h"
#include "game/objects/nas.h"
#include "game/objects/naslist.h"
#include "game/shell/gameinfo.h"
#include "game/shell/pads.h"

// spin_ai_record casts the hero's AI pointer to SpinAiRecord, so both types describe the same
// memory. Moving a field in one without the other would make the two read different words.
static_assert(sizeof(SpinAiRecord) == sizeof(HeroAi), "a bot's record is the hero's AI record");
static_assert(offsetof(SpinAiRecord, target_hero) == offsetof(HeroAi, target) &&
                  offsetof(SpinAiRecord, drive) == offsetof(HeroAi, drive) &&
                  offsetof(SpinAiRecord, think) == offsetof(HeroAi, think) &&
                  offsetof(SpinAiRecord, think_step) == offsetof(HeroAi, think_step),
              "a bot's record keeps the hero code's words in place");

// By the skill row SetTweakAi picks (the boss rows past the ten read zeros).
const int16_t SpinAiSkill[32] = {22, 19, 16, 13, 19, 22, 19, 16, 16, 23};
const int16_t SpinAiSkillAlt[32] = {23, 20, 17, 14, 20, 22, 21, 16, 16, 23};
const int16_t SpinAiTeamSkill[6] = {12, 20, 24, 12, 20, 24};
const int16_t SpinAiHumanRoundTweak[12] = {20, 25, 29, 18, 23, 27, 16, 21, 25, 14, 18, 22};
const int16_t SpinAiBotTweak[10] = {13, 13, 13, 13, 16, 3, 14, 16, 16, 3};
const int16_t SpinAiHumanTweak[10] = {16, 16, 16, 16, 16, 32, 19, 16, 16, 32};

namespace {

constexpr int32_t ACT_IDLE = 0, ACT_TAUNT = 2, ACT_HIT = 51, ACT_FLIP = 52, ACT_FALL = 53, ACT_DEAD = 56;
constexpr uint32_t PAUSE_RESULT = 0x4000000;
constexpr uint16_t NEAR_MASK = SPIN_HIT_STRUCK | SPIN_HIT_BODY;
constexpr int32_t NEAR_RANGE = 1024, AHEAD = 256, TAUNT_END_RANGE = 1536;

// Column 0 is the skill; column 2 of the same table is the weight SpinAI_PickPlayer draws by.
int32_t skill_of(int32_t hero) { return AiPlayerSkill[hero & 3][0]; }
// 33 - s, at least 1 for a skill a tweak has pushed past the tables.
int32_t k_of(int32_t hero)
{
    const int32_t k = 33 - skill_of(hero);
    return k < 1 ? 1 : k;
}

bool is_colour(int32_t kind) { return kind >= 8 && kind <= 11; }

// Hero i is one this hero may chase: another hero in play, not its partner in team play.
bool rival(int32_t hero, int32_t i)
{
    if (i == hero || !mode_hero_in_play(i))
        return false;
    // Partners differ only in the lowest bit of their number: 0 with 1, and 2 with 3.
    return !(GameInfoState.Teams && i == (hero ^ 1));
}

// int_sqrt's result is taken as 64ths of a unit, so adding 32 before the shift rounds to the
// nearest whole: a square of 100 gives 640, then 672 >> 6 = 10.
int32_t rounded_distance(int64_t dx, int64_t dz) { return (int_sqrt(mode_xz_distance_sq(dx, dz)) + 32) >> 6; }

int32_t distance_between(const EngineRecord *a, const EngineRecord *b)
{
    return rounded_distance((int64_t)b->position.x - a->position.x, (int64_t)b->position.z - a->position.z);
}

// Whether two heroes' bodies touch: their body boxes overlap in height and lie closer than
// the sum of their radii.
bool bodies_touch(int32_t a, int32_t b)
{
    EngineRecord *ea = Heroes[a].model_engine, *eb = Heroes[b].model_engine;
    if (!ea || !eb)
        return false;
    const CollisionBox *ba = FindCollisionBox(ea, COLBOX_BODY), *bb = FindCollisionBox(eb, COLBOX_BODY);
    // A hero without a body box touches nobody.
    if (!ba || !bb)
        return false;
    if (!mode_heights_overlap((int64_t)ea->position.y + ba->top, (int64_t)ea->position.y + ba->bottom,
                              (int64_t)eb->position.y + bb->top, (int64_t)eb->position.y + bb->bottom))
        return false;
    const int64_t reach = (int64_t)ba->radius + bb->radius;
    return mode_xz_square((int64_t)eb->position.x - ea->position.x, (int64_t)eb->position.z - ea->position.z) <
           reach * reach;
}

// A hero free to be struck: its timer and flash timer both run down.
bool strikeable(int32_t i) { return Heroes[i].hold_timer == 0 && Heroes[i].flash_timer == 0; }

// The first other hero (not the partner in team play) whose body this hero's touches and who
// may be struck; -1 none.
int32_t touching_rival(int32_t hero, int32_t except)
{
    // `except` lets go_for_hero look for someone other than the hero it is chasing; -1 leaves out
    // no one more.
    for (int32_t u = 0; u < 4; u++)
        if (u != hero && u != except && strikeable(u) && !(GameInfoState.Teams && u == (hero ^ 1)) &&
            mode_hero_in_play(u) && bodies_touch(hero, u))
            return u;
    return -1;
}

// The target object, while it is still a live object of the list with an engine and its own
// fields; null otherwise.
SpinObject *live_target(NasObject *target)
{
    if (!target)
        return nullptr;
    // The stored pointer may outlive its object, so it is only compared with the list's entries;
    // nothing is read through it until it has been found there.
    for (NasObject *o = HeadOfObjects; o; o = o->object_next)
        if (o == target)
            return (o->status & NAS_ALIVE) && o->first_engine ? spin_object(o) : nullptr;
    return nullptr;
}

// A random offset of about 16 * k either way: k = 21 (skill 12) gives 336 down to -335. x and z
// are drawn separately. k_of's floor of 1 keeps the range given to Random positive.
int32_t spread(int32_t k) { return k * 16 - Random(k * 32); }

bool in_air(const HeroSlot &h) { return h.motion && h.motion->top_fall_speed != 0; }

// What the state handlers share during one call of Spin_HeroBot. `direct` and `led` are 0 until
// the aim step fills them, so that step must come before the handlers.
struct Frame {
    int32_t hero;
    HeroSlot &h;
    SpinAiRecord *r;
    int32_t k;
    int32_t direct, led;
    int32_t rnd; // the Random(256) drawn at the frame's start
};

// Cuts the 4096-unit circle into eight sectors of 512: an angle of 1000 gives 1000 >> 9 = 1. The
// bits are added to the buttons already chosen this frame, so a strike or flip can go with a
// direction.
void hold_direction(Frame &f, int32_t angle) { f.r->buttons |= (uint32_t)DirPadBits[(angle >> 9) & 7]; }

// From a state handler the change takes effect on the next frame; from the failed aim in
// Spin_HeroBot it comes before the switch, so decide runs in the same frame.
void back_to_decide(Frame &f)
{
    f.r->wait = (int16_t)f.k;
    f.r->state = SPIN_AI_DECIDE;
}

// The object close by (a balloon, the special one or a hazard box) in states 2 and 3.
void react_to_near(Frame &f, bool chasing_hero)
{
    NasObject *o = SpinHeroObjectNear(f.hero, NEAR_MASK, NEAR_RANGE);
    SpinObject *near = o ? spin_object(o) : nullptr;
    if (!near)
        return;
    const int32_t kind = near->kind;
    SpinAiRecord *r = f.r;
    if (kind == SPIN_HAZARD_KIND) {
        r->buttons |= SPIN_AI_STRIKE_BUTTON;
        return;
    }
    if (is_colour(kind) && near->owner != f.hero)
        return; // another hero's balloon: left alone
    // `wait` says whether the flip button must be held for at least 8 frames. While chasing a hero
    // it is set for the special balloon and the hero's own alike. While going for an object it is
    // clear for the special one, and set for an own balloon only if the current live target has
    // the same colour.
    bool wait = kind != SPIN_SPECIAL_KIND;
    if (is_colour(kind) && !chasing_hero) {
        const SpinObject *current = live_target(r->target);
        wait = current && current->kind == kind;
    }
    if (kind == SPIN_SPECIAL_KIND && chasing_hero)
        wait = true;
    // Only the state for the next frame changes; the caller still sets this frame's direction
    // afterwards.
    r->state = SPIN_AI_FLIP;
    r->buttons |= SPIN_AI_FLIP_BUTTON;
    r->target = o;
    r->target_hero = -1;
    if (wait)
        r->wait = 8;
}

void decide(Frame &f)
{
    SpinAiRecord *r = f.r;
    // Nothing new is chosen until the hero's current action has finished.
    if (f.h.action != ACT_IDLE)
        return;
    const int32_t s = skill_of(f.hero);
    // The better the player, the farther off its rivals must be: skill 20 needs more than 1664.
    // SpinAI_NearestEnemy gives 0 when there is no rival, so an empty ring never passes this test.
    if (f.h.powerup == 0 && r->hold_off == 0 && r->taunt_wait == 0 && SpinAI_NearestEnemy(f.hero) > 32 * s + 1024) {
        const int32_t p = SpinAI_PickPlayer(f.hero);
        if (p >= 0) {
            r->state = SPIN_AI_TAUNT;
            r->target_hero = p;
            r->wait = 4;
            // Keeps this branch from taunting again too soon: 840 frames at skill 20.
            r->taunt_wait = (int16_t)(30 * s + 240);
            r->buttons |= SPIN_AI_TAUNT_BUTTON;
            return;
        }
    }
    // SpinAI_ChooseTarget leaves `target` null when it picks a hero, which is how the two chase
    // states are told apart.
    if (SpinAI_ChooseTarget(f.hero)) {
        r->state = r->target ? SPIN_AI_OBJECT : SPIN_AI_HERO;
        r->cleared = 0;
        return;
    }
    r->target_hero = SpinAI_PickPlayer(f.hero);
    // The weaker the player, the likelier a taunt: with k = 21 the draws 9 to 20 taunt, 12 in 21.
    // With k of 9 or less the draw can't exceed 8, so the bot goes for the hero.
    if (Random(f.k) > 8) {
        r->state = SPIN_AI_TAUNT;
        r->wait = 4;
        r->taunt_wait = 300;
        r->buttons |= SPIN_AI_TAUNT_BUTTON;
    } else {
        r->state = SPIN_AI_HERO;
    }
}

void go_for_object(Frame &f)
{
    SpinAiRecord *r = f.r;
    // In the air the bot only steers straight at the aim point, without the lead for the turning
    // floor, and changes no state.
    if (in_air(f.h)) {
        hold_direction(f, f.direct);
        return;
    }
    if (r->target_hero != -1) {
        r->state = SPIN_AI_HERO;
        return;
    }
    // Gives up when there is no target, or when the target's engine is already this hero's
    // partner. live_target must pass first, since the target's engine is read right after it.
    if (!r->target || (live_target(r->target) && f.h.model_engine->partner == r->target->first_engine)) {
        back_to_decide(f);
        return;
    }
    // A rival in the way is struck on one frame in three on average, and the object is then chosen
    // afresh.
    if (touching_rival(f.hero, -1) >= 0 && Random(3) == 0) {
        back_to_decide(f);
        r->buttons |= SPIN_AI_STRIKE_BUTTON;
        return;
    }
    react_to_near(f, false);
    r->angle = (uint16_t)f.led;
    hold_direction(f, f.led);
}

void go_for_hero(Frame &f)
{
    SpinAiRecord *r = f.r;
    if (in_air(f.h)) {
        hold_direction(f, f.direct);
        return;
    }
    // An object takes precedence over a hero as the target.
    if (r->target) {
        r->state = SPIN_AI_OBJECT;
        return;
    }
    const int32_t t = r->target_hero;
    if (t < 0 || t > 3) {
        back_to_decide(f);
        return;
    }
    // Contact ends the chase whether or not the blow can land; the button is pressed only if the
    // hero may be struck.
    if (bodies_touch(f.hero, t)) {
        back_to_decide(f);
        r->target_hero = -1;
        if (strikeable(t))
            r->buttons |= SPIN_AI_STRIKE_BUTTON;
        return;
    }
    const int32_t u = touching_rival(f.hero, t);
    // Someone else in contact is struck when bit 4 of the frame's draw is clear, which is half the
    // time, but without fail in team play if that hero holds an object.
    if (u >= 0 && ((f.rnd & 0x10) == 0 || (GameInfoState.Teams && Heroes[u].held_object)))
        r->buttons |= SPIN_AI_STRIKE_BUTTON;
    react_to_near(f, true);
    r->angle = (uint16_t)f.direct;
    hold_direction(f, f.direct);
}

void taunt(Frame &f)
{
    SpinAiRecord *r = f.r;
    // The taunt button is pressed only on the frame that entered this state, since the buttons are
    // cleared on each call. The wait of 4 gives the action time to start before it is tested
    // below.
    if (r->wait)
        return;
    if (f.h.action != ACT_TAUNT) {
        r->target_hero = -1;
        back_to_decide(f);
        return;
    }
    const EngineRecord *me = f.h.model_engine;
    for (int32_t i = 0; i < 4; i++) {
        const SpinAiRecord *other = i == f.hero ? nullptr : spin_ai_record(i);
        const EngineRecord *e = Heroes[i].model_engine;
        // The taunt ends early once another hero whose record targets this one has come within
        // 1536.
        if (other && e && other->target_hero == f.hero && distance_between(me, e) <= TAUNT_END_RANGE) {
            r->target_hero = -1;
            back_to_decide(f);
            return;
        }
    }
    hold_direction(f, f.direct);
}

// Step 4: the point aimed at this frame; false when there is none.
bool aim_point(Frame &f, int32_t *ax, int32_t *az)
{
    SpinAiRecord *r = f.r;
    const SpinObject *t = live_target(r->target);
    // An object is tried first and, when valid, clears the hero target, so the two are not aimed
    // at together. It counts only while alive and in state 1.
    if (t && t->state == 1) {
        const LongVector &p = r->target->first_engine->position;
        *ax = wrap_add(p.x, spread(f.k));
        *az = wrap_add(p.z, spread(f.k));
        r->target_hero = -1;
        return true;
    }
    const int32_t th = r->target_hero;
    if (th != -1) {
        if (th < 0 || th > 3) {
            r->target_hero = -1;
            // Reached only when the number is out of range. A hero who is stunned, flashing or out
            // of play also gives no aim point, and the caller then drops the object target and
            // goes back to deciding.
            back_to_decide(f);
        } else if (mode_hero_in_play(th) && Heroes[th].stun_timer == 0 && Heroes[th].flash_timer == 0) {
            const LongVector &p = Heroes[th].model_engine->position;
            *ax = wrap_add(p.x, spread(f.k));
            *az = wrap_add(p.z, spread(f.k));
            return true;
        }
    }
    return false;
}

} // namespace

SpinAiRecord *spin_ai_record(int32_t hero)
{
    return hero >= 0 && hero < 4 ? (SpinAiRecord *)Heroes[hero].ai : nullptr;
}

// `claim` is 0 when no balloon claim is running, 1 when it is this hero's and 2 when it is
// another's. Unlike k_of, k has no floor here: skill 40 gives -7 and so negative weights, which
// the score in SpinAI_ChooseTarget turns into 0.
SpinAiWeights SpinAI_Weights(int32_t s, int32_t powerup, int32_t claim)
{
    const int32_t k = 33 - s;
    if (powerup == 0)
        return claim == 2 ? SpinAiWeights{32 * s, 0, 16 * s, 30} : SpinAiWeights{8 * s, 4 * s + 80, 30, 30};
    if (powerup == SPIN_MAGNET) {
        if (claim == 2)
            return {8 * s, 4 * k, 2 * k, 32 * s};
        return claim == 1 ? SpinAiWeights{8 * s, 32 * s, 2 * k, 4 * k} : SpinAiWeights{8 * s, 32 * s, 4 * k, 2 * k};
    }
    if (claim == 2)
        return {16 * s, 4 * k, 4 * k, 32 * s};
    return claim == 1 ? SpinAiWeights{8 * s, 32 * s, 4 * k, 64 * s} : SpinAiWeights{8 * s, 32 * s, 8 * k, 8 * k};
}

// `ax` and `az` are both input and output: the point may be moved round the origin, about which
// the floor turns. `direct` is the heading to the resulting point, `led` the same heading with a
// further correction.
void SpinAI_Aim(int32_t hx, int32_t hz, int32_t *ax, int32_t *az, int32_t k, int32_t grip, int32_t air,
                int32_t *direct, int32_t *led)
{
    const int32_t around = spin_direction_of(hx, hz) - spin_direction_of(*ax, *az);
    // Brings the difference to the short way round: 100 - 4000 = -3900 becomes 196.
    const int32_t l = ((around + 2048) & 4095) - 2048; // signed, -2048..2047
    const int32_t ahead = SpinSpeed * l;
    // The product is positive when the offset from target to hero has the same sign as the spin.
    // The aim point is then turned back by SpinSpeed * k at an unchanged radius. A hero with grip
    // or in the air keeps the point as given.
    if (!grip && ahead > 40 && !air) {
        const int32_t radius = rounded_distance(*ax, *az);
        const int32_t a = spin_direction_of(*ax, *az) - SpinSpeed * k;
        *ax = (int32_t)((int64_t)radius * table_sin(a) >> 12);
        *az = (int32_t)((int64_t)radius * table_cos(a) >> 12);
    }
    *direct = spin_direction_of((int64_t)*ax - hx, (int64_t)*az - hz) & 4095;
    *led = *direct;
    if (!grip && (*ax != hx || *az != hz) && ahead > 0)
        *led = (*direct - k * 8192 / 360) & 4095;
}

// A weighted draw, or -1 when no rival has a positive weight. With weights 10 and 30 the total is
// 40: draws 0 to 9 pick the first and 10 to 39 the second. Both loops must pass over the same
// heroes, or the running sum would not match the total.
int32_t SpinAI_PickPlayer(int32_t hero)
{
    int32_t total = 0;
    for (int32_t i = 0; i < 4; i++)
        if (rival(hero, i) && AiPlayerSkill[i][2] > 0)
            total += AiPlayerSkill[i][2];
    if (total == 0)
        return -1;
    const int32_t r = Random(total);
    int32_t run = 0;
    for (int32_t i = 0; i < 4; i++)
        if (rival(hero, i) && AiPlayerSkill[i][2] > 0) {
            run += AiPlayerSkill[i][2];
            if (run > r)
                return i;
        }
    return -1;
}

// Compares squared distances and takes one root at the end. The result 0 also stands for no rival
// or no engine, which decide reads as "not far enough to taunt".
int32_t SpinAI_NearestEnemy(int32_t hero)
{
    const EngineRecord *me = Heroes[hero & 3].model_engine;
    if (!me)
        return 0;
    int32_t best = -1;
    for (int32_t i = 0; i < 4; i++) {
        if (!rival(hero, i))
            continue;
        const LongVector &q = Heroes[i].model_engine->position;
        const int32_t d2 = mode_xz_distance_sq((int64_t)q.x - me->position.x, (int64_t)q.z - me->position.z);
        if (best < 0 || d2 < best)
            best = d2;
    }
    return best < 0 ? 0 : (int_sqrt(best) + 32) >> 6;
}

NasObject *SpinHeroObjectNear(int32_t hero, uint16_t mask, int32_t range)
{
    const EngineRecord *me = Heroes[hero & 3].model_engine;
    if (!me)
        return nullptr;
    // A heading h moves by -(sin h, cos h).
    const int64_t ahead_x = (int64_t)me->position.x - ((table_sin(me->rs.angles.y) * AHEAD) >> 12);
    const int64_t ahead_z = (int64_t)me->position.z - ((table_cos(me->rs.angles.y) * AHEAD) >> 12);
    NasObject *best = nullptr;
    int64_t best_d2 = 0;
    for (NasObject *o = HeadOfObjects; o; o = o->object_next) {
        const SpinObject *so = spin_object(o);
        if (!so || !o->first_engine || !(so->react & mask))
            continue;
        const LongVector &p = o->first_engine->position;
        const bool box = so->kind == SPIN_HAZARD_KIND;
        const int64_t from_x = box ? ahead_x : me->position.x, from_z = box ? ahead_z : me->position.z;
        // A hazard box must lie within 256 of the point ahead, so one behind the hero is passed
        // over; for the rest, `range` counts from the hero itself in all directions. The nearest
        // wins, each measured from its own starting point.
        const int64_t reach = box ? AHEAD : range;
        const int64_t d2 = mode_xz_square(p.x - from_x, p.z - from_z);
        if (d2 > reach * reach)
            continue;
        if (!best || d2 < best_d2) {
            best = o;
            best_d2 = d2;
        }
    }
    return best;
}

int32_t SpinAI_ChooseTarget(int32_t hero)
{
    SpinAiRecord *r = spin_ai_record(hero);
    const EngineRecord *me = Heroes[hero & 3].model_engine;
    if (!r || !me)
        return 0;
    const int32_t s = skill_of(hero);
    // The result is not used, but the call still takes a number from the random sequence, so
    // removing it would change the draws that follow.
    Random(256);
    // One random distance is shared by all candidates of this call. Each scores its weight times
    // how far its own distance is from it, so the choice varies and the nearest need not win: with
    // h = 1000, weight 16 and distance 400 the score is 9600.
    const int32_t h = Random(4096);
    const int32_t claim = SpinBalloonTimer == 0 ? 0 : SpinBalloonOwner == hero ? 1 : 2;
    const SpinAiWeights w = SpinAI_Weights(s, Heroes[hero & 3].powerup, claim);
    // Held at INT32_MAX for a skill a tweak has pushed past the tables.
    auto score = [&](const EngineRecord *e, int32_t weight) {
        const int64_t d = (int64_t)distance_between(me, e) - h;
        const int64_t v = (int64_t)weight * (d < 0 ? -d : d);
        return (int32_t)(v > INT32_MAX ? INT32_MAX : v < 0 ? 0 : v);
    };

    NasObject *best_object = nullptr;
    int32_t best_object_score = 0;
    for (NasObject *o = HeadOfObjects; o; o = o->object_next) {
        const SpinObject *so = spin_object(o);
        if (!so || !o->first_engine)
            continue;
        int32_t v;
        if (is_colour(so->kind)) {
            // Only the hero's own balloons count, and none while another hero's claim is running.
            if (so->owner != hero || claim == 2)
                continue;
            v = score(o->first_engine, w.balloons);
        } else if (so->kind == SPIN_HAZARD_KIND || so->kind == SPIN_SPECIAL_KIND) {
            v = score(o->first_engine, so->kind == SPIN_HAZARD_KIND ? w.hazards : w.specials);
            // The current target keeps only a sixteenth of its score, which favours switching to
            // something else.
            if (o == r->target)
                v >>= 4;
        } else {
            continue;
        }
        // The strict test means that a score of 0 is never chosen and that the earlier object wins
        // a tie.
        if (v > best_object_score) {
            best_object = o;
            best_object_score = v;
        }
    }

    int32_t best_hero = -1, best_hero_score = 0;
    for (int32_t i = 0; i < 4; i++) {
        // Only heroes who are taunting or hold a power-up are worth chasing.
        if (!rival(hero, i) || (Heroes[i].action != ACT_TAUNT && Heroes[i].powerup == 0))
            continue;
        int32_t v = score(Heroes[i].model_engine, w.heroes);
        // The cut applies to all hero candidates, not just the present one, whenever a hero is
        // already targeted; this favours objects.
        if (r->target_hero >= 0 && r->target_hero <= 3)
            v >>= 4;
        if (v > best_hero_score) {
            best_hero = i;
            best_hero_score = v;
        }
    }

    // On equal scores the hero wins. Exactly one of `target` and `target_hero` is set on success;
    // a return of 0 leaves both as they were.
    if (best_object && best_hero_score < best_object_score) {
        r->target = best_object;
        r->target_hero = -1;
        return 1;
    }
    if (best_hero_score == 0)
        return 0;
    r->target_hero = best_hero;
    r->target = nullptr;
    return 1;
}

// The order matters: timers run down and buttons are cleared, then the aim is worked out, then one
// state handler runs on it, and the pad is written last. A missing record or engine, or the result
// pause, leaves the pad untouched.
void Spin_HeroBot(int32_t hero)
{
    SpinAiRecord *r = spin_ai_record(hero);
    HeroSlot &h = Heroes[hero & 3];
    if (!r || !h.model_engine || (GameInfoState.PauseBits & PAUSE_RESULT))
        return;
    Frame f{hero, h, r, k_of(hero), 0, 0, Random(256)};
    for (int16_t *t : {&r->hold_off, &r->wait, &r->spare, &r->taunt_wait})
        if (*t)
            (*t)--;
    r->buttons = 0;

    // Both targets are dropped, so aim_point finds nothing and the hero's own heading is used this
    // frame.
    if (h.action == ACT_HIT || h.action == ACT_DEAD) {
        r->target_hero = -1;
        r->wait = 5;
        r->target = nullptr;
        r->state = SPIN_AI_RECOVER;
    }

    int32_t ax = 0, az = 0;
    const EngineRecord *me = h.model_engine;
    if (aim_point(f, &ax, &az)) {
        SpinAI_Aim(me->position.x, me->position.z, &ax, &az, f.k, h.powerup == SPIN_GRIP, in_air(h), &f.direct,
                   &f.led);
    } else {
        r->target = nullptr;
        back_to_decide(f);
        // With nothing to aim at, the bot keeps its direction of motion, or its engine's yaw if it
        // has no motion record.
        f.direct = f.led = h.motion ? h.motion->direction & 4095 : me->rs.angles.y & 4095;
    }

    switch (r->state) {
    case SPIN_AI_OBJECT:
        go_for_object(f);
        break;
    case SPIN_AI_HERO:
        go_for_hero(f);
        break;
    case SPIN_AI_RECOVER:
        if (r->wait == 0 && h.action == ACT_IDLE) {
            r->wait = 5;
            r->state = SPIN_AI_DECIDE;
        }
        break;
    case SPIN_AI_FLIP:
        // The button is held until the wait has run out and the hero has finished both flipping
        // and falling.
        if (r->wait == 0 && h.action != ACT_FLIP && h.action != ACT_FALL) {
            back_to_decide(f);
            r->target = nullptr;
            r->target_hero = -1;
        } else {
            r->buttons |= SPIN_AI_FLIP_BUTTON;
            hold_direction(f, f.direct);
        }
        break;
    case SPIN_AI_TAUNT:
        taunt(f);
        break;
    default:
        decide(f);
        break;
    }

    r->drive = 1;
    set_joypad(hero, (int32_t)r->buttons);
    // Only the two chase handlers set `angle`, and not while in the air, so in other states the
    // stick keeps its last angle while the direction buttons change.
    Pads[hero].stick_angle = r->angle;
}
