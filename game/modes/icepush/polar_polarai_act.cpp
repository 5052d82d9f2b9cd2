// The ice-push computer player's actions, one per AI state: attack, go to the open beam,
// hunt the machine, wander, keep away, back to the middle, chase, fetch a bomb, flee and the
// ice walk of level 18, and the start of an attack.
#include "game/core/maths.h"
#include "game/hero/hero.h"
#include "game/modes/icepush/polar.h"
#include "game/modes/icepush/polar_polarai.h"
#include "game/modes/icepush/polar_polarai_util.h"
#include "game/level/effects.h"
#include "game/shell/gameinfo.h"
#include "render/layer/mapscene.h"

using namespace polarai;

namespace {

// Null for a hero that is not present, so the one null test at the top of an action covers both a
// missing hero and a missing record.
PolarBotExt *bot(int32_t hero) { return present(hero) ? polar_bot_ext(hero) : nullptr; }

// Reads model_engine untested, so a caller must already know that the hero is present.
const LongVector &where(int32_t hero) { return Heroes[hero].model_engine->position; }

// When the other hero is not present the previous goal stays as it was.
void goal_at_hero(int32_t hero, PolarBotExt *b, int32_t other)
{
    if (present(other))
        set_goal(hero, b, where(other).x, where(other).z);
}

// The goal on the far side of the hero from (x, z).
void goal_away(int32_t hero, PolarBotExt *b, int32_t x, int32_t z)
{
    // Mirrors the point through the hero: with the hero at x 100 and a threat at x 300 the goal is
    // 2 * 100 - 300 = -100. The sum is done in 64 bits so that the doubling cannot overflow.
    const LongVector &p = where(hero);
    set_goal(hero, b, (int32_t)(2 * (int64_t)p.x - x), (int32_t)(2 * (int64_t)p.z - z));
}

// A threat is either a hero index or POLAR_AI_WALRUS, which is no index into Heroes and so must be
// tested first. On 0 nothing has been written to at.
int32_t threat_position(PolarBotExt *b, LongVector *at)
{
    if (b->threat == POLAR_AI_WALRUS) {
        if (!PolarProximity || !PolarProximity->first_engine)
            return 0;
        *at = PolarProximity->first_engine->position;
        return 1;
    }
    if (!present(b->threat))
        return 0;
    *at = where(b->threat);
    return 1;
}

int32_t fell_in(int32_t h) { return present(h) && Heroes[h].action == POLAR_ACT_OFF_ICE; }

// Tells whether a straight step of PolarIceRadius along angle a meets no one and ends on usable
// ice. Sines are scaled by 4096, so a table value of 2048 with a radius of 2548 moves 1274 units.
int32_t heading_free(int32_t hero, PolarBotExt *b, int32_t a, const LongVector &threat, int32_t walk)
{
    const LongVector &p = where(hero);
    const int32_t dx = (table_sin(a) * PolarIceRadius) >> 12, dz = (table_cos(a) * PolarIceRadius) >> 12;
    // PolarRayHit looks from the origin away from its point, so a point behind the hero makes it
    // test the way ahead.
    const LongVector behind = {p.x - dx, p.y, p.z - dz};
    LongVector at;
    // The ice walk keeps a wider berth. A hero already inside this circle hits it on any heading,
    // so then no heading is free.
    const PolarCircle t = {(int32_t)((int64_t)threat.x - p.x), (int32_t)((int64_t)threat.z - p.z), walk ? 270 : 250};
    if (PolarRayHit(&p, &behind, &t, &at))
        return 0;
    for (int32_t k = 0; k < 4; k++) {
        if (k == hero || k == b->threat || out(k))
            continue;
        const PolarCircle c = {(int32_t)((int64_t)where(k).x - p.x), (int32_t)((int64_t)where(k).z - p.z), 200};
        if (PolarRayHit(&p, &behind, &c, &at))
            return 0;
    }
    // Only the end of the step is tested for ice, not the way to it.
    const LongVector end = {p.x + dx, p.y, p.z + dz};
    if (!walk && polar_level() == POLAR_LEVEL_MELT)
        return PointInZone(&end, 1);
    return CheckMelted(&end, 0);
}

// Shared body of the two fleeing states: settles who the threat is, sets a goal away from it,
// prefers a clear heading when it is close, then steers. walk adds the walrus as a possible threat
// and changes the tests in heading_free.
void flee(int32_t hero, int32_t walk)
{
    PolarBotExt *b = bot(hero);
    if (!b)
        return;
    const int32_t level = polar_level();
    // Must be set before the headings are tried, since heading_free and the goal below use it as
    // the length of the step.
    if (level == POLAR_LEVEL_TILT)
        PolarIceRadius = 2548;
    b->timer--;
    int32_t d;
    const int32_t near = FindClosetPlayer(hero, &d);
    if (level == POLAR_LEVEL_MANIC && near >= 0 && polar_hero_ext(hero) && polar_hero_ext(hero)->hasBomb)
        IsPlayerInRange(hero, near);
    PolarAI_TryAttack(hero);
    // With this flag the threat follows whichever hero is nearest now; without it, the threat
    // chosen when the flight began is kept.
    if (b->modeFlags & POLAR_AI_FLEEING) {
        if (near >= 0)
            b->threat = near;
        if (walk && level == POLAR_LEVEL_TILT && PolarProximity && PolarProximity->first_engine) {
            const LongVector &w = PolarProximity->first_engine->position;
            if (dist2_to(hero, w.x, w.z) < d)
                b->threat = POLAR_AI_WALRUS;
        }
    }
    LongVector t;
    // A hero that is its own threat would get its own position as goal, 2p - p = p, so the earlier
    // goal is kept.
    if (threat_position(b, &t) && !(b->threat == hero)) {
        goal_away(hero, b, t.x, t.z);
        // 2637375 is 1624 squared less one, so a heading is searched for only within 1624 units.
        // Farther off, the mirrored goal is enough.
        if (dist2_to(hero, t.x, t.z) <= 2637375) {
            const int32_t s = Random(8);
            // The last heading is kept while it stays free, so the hero does not swerve each
            // frame. Otherwise the eight headings are tried from a random start: s = 6 tries 6, 7,
            // 0 and on to 5.
            int32_t found = heading_free(hero, b, b->escapeHeading & 4095, t, walk) ? b->escapeHeading & 4095 : -1;
            for (int32_t i = 0; i < 8 && found < 0; i++) {
                const int32_t a = PolarMeltOffsets[(s + i) & 7];
                if (heading_free(hero, b, a, t, walk))
                    found = a;
            }
            // If no heading was free, the mirrored goal set above stands.
            if (found >= 0) {
                const LongVector &p = where(hero);
                set_goal(hero, b, p.x + ((table_sin(found) * PolarIceRadius) >> 12),
                         p.z + ((table_cos(found) * PolarIceRadius) >> 12));
                b->escapeHeading = found;
            }
        }
    }
    // Being outside comes before the timer: the hero is sent to the middle even if its flight has
    // just run out. It still steers by the flight goal this frame, and the new state acts from the
    // next one.
    if (outside_safe(hero)) {
        polar_ai_set_state(hero, POLAR_AI_MIDDLE);
        b->timer = 90;
    } else if (b->timer < 1) {
        go_idle(hero);
        b->modeFlags &= ~POLAR_AI_FLEEING;
        return;
    }
    PolarAI_SteerToTarget(hero);
}

// When no victim is found the nearest flag is set and stays set, so later calls go straight to the
// nearest opponent.
int32_t new_target(int32_t hero, PolarBotExt *b)
{
    if (b->modeFlags & POLAR_AI_NEAREST)
        return nearest_opponent(hero);
    const int32_t v = PolarAI_PickVictim(hero);
    if (v >= 0)
        return v;
    b->modeFlags |= POLAR_AI_NEAREST;
    return nearest_opponent(hero);
}

} // namespace

// Leaves the hero idle with a target chosen; the caller sets the timer and the attack state
// afterwards, because go_idle here would undo them.
void PolarAI_StartAttack(int32_t hero)
{
    PolarBotExt *b = bot(hero);
    if (!b)
        return;
    go_idle(hero);
    if (heroes_out() >= 3)
        return;
    int32_t t = Random(4);
    // Steps on from a random hero past itself, those out and mates. For hero 2 with a draw of 2
    // and hero 3 out, the target is 0 unless that is a mate.
    for (int32_t i = 0; i < 4 && (t == hero || out(t) || mate(hero, t)); i++)
        t = (t + 1) & 3;
    b->target = t;
    if (b->modeFlags & POLAR_AI_NEAREST)
        b->target = nearest_opponent(hero);
    b->steerInterval = 1;
}

void PolarAI_DoAttack(int32_t hero)
{
    PolarBotExt *b = bot(hero);
    if (!b)
        return;
    b->steerInterval = 1;
    if ((b->modeFlags & POLAR_AI_NEAREST) && out(b->target))
        b->target = nearest_opponent(hero);
    const PolarHeroExt *x = polar_hero_ext(hero);
    if (polar_level() == POLAR_LEVEL_MANIC && x && x->hasBomb && valid(b->target))
        IsPlayerInRange(hero, b->target);
    // A grown hero breaks off its attack for the middle once the floe leans more than 64 on either
    // axis; exactly 64 does not count.
    const int32_t tilted = MapSceneRot.x > 64 || MapSceneRot.x < -64 || MapSceneRot.z > 64 || MapSceneRot.z < -64;
    if (tilted && (PolarAIFlags[hero] & POLAR_DANGER_GROW)) {
        polar_ai_set_state(hero, POLAR_AI_MIDDLE);
        b->timer = 90;
        return;
    }
    // A target that has fallen in is given up only by a hero on foot; a riding hero keeps it until
    // it is out.
    if (out(b->target) || (on_foot(hero) && fell_in(b->target)))
        b->target = new_target(hero, b);
    if (--b->timer < 1) {
        go_idle(hero);
        b->modeFlags &= ~POLAR_AI_NEAREST;
        return;
    }
    // The new choice may have found nobody or a mate, so it is checked before it is used as an
    // index.
    if (!valid(b->target) || mate(hero, b->target)) {
        go_idle(hero);
        return;
    }
    PolarAI_TryAttack(hero);
    goal_at_hero(hero, b, b->target);
    PolarAI_SteerToTarget(hero);
}

void PolarAI_DoBeam(int32_t hero)
{
    PolarBotExt *b = bot(hero);
    // A nonzero answer from the mate check ends the action for this frame, before the goal or
    // timer is touched.
    if (!b || EnsureMateNotObstructingMate(hero))
        return;
    LongVector m;
    if (!beam_position(&m)) {
        set_goal(hero, b, where(hero).x, where(hero).z);
        return;
    }
    set_goal(hero, b, m.x, m.z);
    // 102399 is 320 squared less one: the hero has arrived when closer than 320 units. A closed
    // beam also ends the trip.
    if (dist2_to(hero, m.x, m.z) <= 102399 || PolarAIBeam == 1) {
        go_idle(hero);
        return;
    }
    PolarAI_SteerToTarget(hero);
}

void PolarAI_DoHunt(int32_t hero)
{
    PolarBotExt *b = bot(hero);
    if (!b || EnsureMateNotObstructingMate(hero))
        return;
    b->steerInterval = 1;
    LongVector m;
    if (beam_position(&m))
        set_goal(hero, b, m.x, m.z);
    // Tested below 0, where the attack tests below 1: a timer of 90 steers here for 90 frames,
    // while 60 in an attack gives 59.
    if (--b->timer < 0) {
        go_idle(hero);
        b->modeFlags &= ~POLAR_AI_FLEEING;
        return;
    }
    PolarAI_TryAttack(hero);
    PolarAI_SteerToTarget(hero);
}

void PolarAI_DoWander(int32_t hero)
{
    PolarBotExt *b = bot(hero);
    if (!b || EnsureMateNotObstructingMate(hero))
        return;
    if (polar_level() == POLAR_LEVEL_TILT && outside_safe(hero)) {
        polar_ai_set_state(hero, POLAR_AI_MIDDLE);
        b->timer = 90;
        return;
    }
    // 147456 is 384 squared. On arrival the hero keeps away from others for a random time of under
    // 120 frames.
    if (dist2_to(hero, b->goalX, b->goalZ) <= 147456) {
        polar_ai_set_state(hero, POLAR_AI_KEEP_AWAY);
        b->timer = Random(120);
        return;
    }
    set_goal(hero, b, b->goalX, b->goalZ);
    PolarAI_SteerToTarget(hero);
}

void PolarAI_AvoidBomber(int32_t hero)
{
    PolarBotExt *b = bot(hero);
    if (!b)
        return;
    int32_t d;
    const int32_t k = FindClosetPlayer(hero, &d);
    if (k >= 0) {
        goal_away(hero, b, where(k).x, where(k).z);
        // 0xFFFFF is 1024 squared less one, so a hero closer than 1024 units turns keeping away
        // into a flight of 90 frames.
        if (d <= 0xFFFFF) {
            b->threat = k;
            b->timer = 90;
            PolarAI_TryAttack(hero);
            polar_ai_set_state(hero, POLAR_AI_FLEE);
            b->modeFlags |= POLAR_AI_FLEEING;
        }
    }
    if (--b->timer < 0)
        go_idle(hero);
    // Tested last so that it overrides both the flight and the idle state set above.
    if (outside_safe(hero)) {
        polar_ai_set_state(hero, POLAR_AI_MIDDLE);
        b->timer = 90;
    }
    PolarAI_SteerToTarget(hero);
}

void PolarAI_DoChaseBomber(int32_t hero)
{
    PolarBotExt *b = bot(hero);
    if (!b || EnsureMateNotObstructingMate(hero))
        return;
    b->steerInterval = 1;
    set_goal(hero, b, PolarCentre.x, PolarCentre.z);
    // Ends within 320 units of the centre or when the time is up; the timer is not counted down on
    // the frame of arrival.
    if (dist2_to(hero, PolarCentre.x, PolarCentre.z) < 320 * 320 || --b->timer < 1) {
        go_idle(hero);
        return;
    }
    PolarAI_SteerToTarget(hero);
}

void PolarAI_DoChase(int32_t hero)
{
    PolarBotExt *b = bot(hero);
    if (!b)
        return;
    // Going idle first makes a chase last one frame at a time: the next decision runs the chance
    // tests again. The pause below must therefore be set after it.
    go_idle(hero);
    if (heroes_out() >= 3)
        return;
    if (out(b->target)) {
        polar_ai_set_state(hero, POLAR_AI_PAUSE);
    } else if (!fell_in(b->target)) {
        goal_at_hero(hero, b, b->target);
        PolarAI_SteerToTarget(hero);
    }
    b->timer--;
}

void DoGetBomb(int32_t hero)
{
    PolarBotExt *b = bot(hero);
    if (!b || EnsureMateNotObstructingMate(hero))
        return;
    const PolarHeroExt *x = polar_hero_ext(hero);
    if (x && x->hasBomb) {
        // StartAttack goes idle, so the timer, target and attack state are set after it. The
        // attack gets 60 to 179 frames.
        PolarAI_StartAttack(hero);
        b->timer = 60 + Random(120);
        const int32_t v = PolarAI_PickVictim(hero);
        if (v >= 0)
            b->target = v;
        else
            b->modeFlags |= POLAR_AI_NEAREST;
        polar_ai_set_state(hero, POLAR_AI_ATTACK);
        return;
    }
    LongVector at;
    // The hook may be unset, and it may report no bomb on the ice; either way there is nothing to
    // fetch.
    if (!PolarAIBombOnIce || !PolarAIBombOnIce(&at)) {
        go_idle(hero);
        return;
    }
    set_goal(hero, b, at.x, at.z);
    PolarAI_TryAttack(hero);
    if (--b->timer < 0) {
        go_idle(hero);
        return;
    }
    PolarAI_SteerToTarget(hero);
}

void PolarAI_AvoidMelt(int32_t hero) { flee(hero, 0); }
void PolarAI_DoIceWalk(int32_t hero) { flee(hero, 1); }
