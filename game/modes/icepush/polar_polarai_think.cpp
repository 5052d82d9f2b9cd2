// The ice-push computer player's frame: Polar_HeroBot, the decision (DoChooseNewAction: the
// danger words, the escape roll while falling in, the open beam, the chance tests of an idle
// AI, the reactions to the other heroes' and its own dangers) and the chance tests.
#include "game/core/maths.h"
#include "game/hero/hero.h"
#include "game/hero/herofields.h"
#include "game/hero/herohooks.h"
#include "game/modes/icepush/polar.h"
#include "game/modes/icepush/polar_polarai.h"
#include "game/modes/icepush/polar_polarai_util.h"
#include "game/shell/gameinfo.h"
#include "game/shell/pads.h"

using namespace polarai;

namespace {

constexpr int32_t TAUNT_AFTER = 209;   // frames of the level before a hero may taunt
constexpr int32_t SEQ_POLAR_TAUNT = 65; // the character's ice-push taunt

struct StateRow {
    int32_t state;
    void (*action)(int32_t hero);
};
// Go by this table, not by the function names: POLAR_AI_MIDDLE runs PolarAI_DoChaseBomber and
// POLAR_AI_KEEP_AWAY runs PolarAI_AvoidBomber. A state without a row cannot be entered through
// polar_ai_set_state.
constexpr StateRow States[] = {
    {POLAR_AI_ATTACK, PolarAI_DoAttack},       {POLAR_AI_BEAM, PolarAI_DoBeam},
    {POLAR_AI_PAUSE, PolarEmptyStub5},         {POLAR_AI_IDLE, PolarEmptyStub6},
    {POLAR_AI_FLEE, PolarAI_AvoidMelt},        {POLAR_AI_CHASE, PolarAI_DoChase},
    {POLAR_AI_HUNT, PolarAI_DoHunt},           {POLAR_AI_WANDER, PolarAI_DoWander},
    {POLAR_AI_KEEP_AWAY, PolarAI_AvoidBomber}, {POLAR_AI_MIDDLE, PolarAI_DoChaseBomber},
    {POLAR_AI_ICE_WALK, PolarAI_DoIceWalk},    {POLAR_AI_GET_BOMB, DoGetBomb},
};

// The count of 5 is repeated in DoChooseNewAction, in both the random start and the wrap, so a new
// test must change it there too.
int32_t (*const PolarAITests[5])(int32_t) = {TestAttackChance, TestHuntChance, TestWanderChance, TestChaseChanceAI,
                                             TestBombChanceAI};

int32_t danger_of_action(int32_t h)
{
    const int32_t a = Heroes[h].action;
    int32_t w = 0;
    if (a == POLAR_ACT_DAZED || a == POLAR_ACT_CHALLENGE)
        w |= POLAR_DANGER_DAZED;
    if (a == POLAR_ACT_HIT)
        w |= POLAR_DANGER_HIT;
    if (polar_level() == POLAR_LEVEL_MELT && a == POLAR_ACT_SNOWBALL)
        w |= POLAR_DANGER_SNOWBALL;
    if (outside_safe(h))
        w |= POLAR_DANGER_EDGE;
    return w;
}

// The walrus counts only while on the floe or sliding, and only within 850 units of the hero.
int32_t walrus_near(int32_t hero)
{
    const WalrusRecord *w = polar_walrus();
    if (!w || !PolarProximity || !PolarProximity->first_engine)
        return 0;
    if (w->state != WALRUS_ON_FLOE && w->state != WALRUS_SLIDING)
        return 0;
    const LongVector &p = PolarProximity->first_engine->position;
    return dist2_to(hero, p.x, p.z) < 850 * 850;
}

// The danger words of every hero; on level 21 the bomb carriers' frames and the fetch.
void danger_words(int32_t hero)
{
    const int32_t level = polar_level();
    for (int32_t h = 0; h < 4; h++) {
        // Assigns rather than adds, which clears last frame's bits, the beam's included.
        // beam_words must therefore run after this.
        PolarAIFlags[h] = present(h) ? danger_of_action(h) : 0;
        // The distance is measured from the deciding hero, so the bit goes into that hero's word
        // alone.
        if (level == POLAR_LEVEL_TILT && walrus_near(hero) && h == hero)
            PolarAIFlags[h] |= POLAR_DANGER_WALRUS;
        if (level != POLAR_LEVEL_MANIC)
            continue;
        PolarBotExt *b = polar_bot_ext(h);
        const PolarHeroExt *x = polar_hero_ext(h);
        if (x && x->hasBomb && present(h)) {
            PolarAIFlags[h] |= POLAR_DANGER_BOMB;
            // Counted in the carrier's own decision: every deciding hero rebuilds the words,
            // and the count is of the frames the bomb has been carried.
            if (b && h == hero)
                b->bombFrames++;
        } else if (b) {
            b->bombFrames = 0;
        }
    }
    LongVector bomb;
    // One deciding hero on foot sends every idle computer hero after the bomb, not just itself,
    // for 90 to 449 frames.
    if (level == POLAR_LEVEL_MANIC && on_foot(hero) && PolarAIBombOnIce && PolarAIBombOnIce(&bomb))
        for (int32_t h = 0; h < 4; h++) {
            PolarBotExt *b = polar_bot_ext(h);
            if (b && b->aiState == POLAR_AI_IDLE && GameInfoState.CpuPlayers[h]) {
                polar_ai_set_state(h, POLAR_AI_GET_BOMB);
                b->timer = 90 + Random(360);
            }
        }
}

// The escape roll while falling in: 8 presses when it passes.
void escape_roll(int32_t hero, PolarHeroExt *x)
{
    int32_t s = AiPlayerSkill[hero][0];
    s = s > 35 ? 35 : s < 0 ? 0 : s; // the table ends at 35
    const int32_t bonus = polar_level() == POLAR_LEVEL_TILT ? 1024 : 0;
    auto roll = [&] {
        // Odds are in steps of 128 out of 4096: an entry of 8 gives 1024, a quarter, and with the
        // bonus of the tilting level 2048, a half.
        if (Random(4096) < PolarRollOdds[s] * 128 + bonus)
            x->escapePresses = 8;
        // Clears the presses whatever the roll gave, including any left from an earlier one.
        if (HeroesAllOut)
            x->escapePresses = 0;
    };
    int32_t d;
    const int32_t k = FindClosetPlayer(hero, &d);
    // With no other hero found there is no roll: the presses are granted outright at frame 30 of
    // the animation.
    if (k < 0) {
        if (x->animFrame == 30)
            x->escapePresses = 8;
        return;
    }
    // An opponent within 512 units and ahead brings a roll on each such frame, on top of the
    // single one at frame 30.
    if (d < 512 * 512) {
        const LongVector &p = Heroes[k].model_engine->position;
        if (ahead(hero, p.x, p.z, 200))
            roll();
    }
    if (x->animFrame == 30)
        roll();
}

// The beam owner's word and the bits of its carried hero and victim.
const BeamRecord *live_beam()
{
    // The record is used only while its owner is alive; callers must handle null.
    return PolarBeamOwner && (PolarBeamOwner->status & NAS_ALIVE) ? polar_beam_record() : nullptr;
}

void beam_words(PolarBotExt *b)
{
    const BeamRecord *r = live_beam();
    // A beam that exists but is not firing counts as closed.
    PolarAIBeam = r && r->state == BEAM_FIRING ? 2 : 1;
    // Forgets the roll made for the last opening, so that the next opening gives the hero a new
    // chance to go there.
    if (PolarAIBeam == 1)
        b->beamFlag = 0;
    if (!r)
        return;
    if (valid(r->carried)) {
        if (r->effect == BEAM_WEIGHT)
            PolarAIFlags[r->carried] |= POLAR_DANGER_WEIGHT;
        else if (r->effect == BEAM_SPARKS)
            PolarAIFlags[r->carried] |= POLAR_DANGER_SPARKS;
    }
    // The phase is kept per hero, hence the index by victim, which must be valid first. Phases
    // other than these three add no bit.
    if (valid(r->victim)) {
        const int32_t p = r->phase[r->victim];
        PolarAIFlags[r->victim] |= p == BEAM_GROW ? POLAR_DANGER_GROW
                                   : p == BEAM_SHRINK ? POLAR_DANGER_SHRINK
                                   : p == BEAM_TRANSMUTE ? POLAR_DANGER_TRANSMUTE
                                                         : 0;
    }
}

void pick_victim(int32_t hero, PolarBotExt *b)
{
    // The danger bit lasts many frames, and this latch keeps the hero on one victim meanwhile.
    // DoChooseNewAction releases it once the hero is no longer attacking.
    if (b->victimPicked)
        return;
    b->victimPicked = 1;
    const int32_t v = PolarAI_PickVictim(hero);
    polar_ai_set_state(hero, POLAR_AI_ATTACK);
    if (v >= 0) {
        b->target = v;
        b->modeFlags &= ~POLAR_AI_NEAREST;
    } else {
        b->target = 0;
        b->modeFlags |= POLAR_AI_NEAREST;
    }
}

void react_to_others(int32_t hero, PolarBotExt *b)
{
    // The heroes are taken in order and each bit is tested on its own, so a later hero or bit can
    // replace the reaction to an earlier one.
    for (int32_t j = 0; j < 4; j++) {
        if (j == hero || out(j) || Heroes[j].action == POLAR_ACT_OFF_ICE)
            continue;
        const int32_t w = PolarAIFlags[j];
        // 5053503 is 2248 squared less one, so a bomb carrier is answered only when closer than
        // 2248 units.
        if ((w & POLAR_DANGER_BOMB) && dist2(hero, j) <= 5053503)
            attack_hero(hero, b, j);
        if (w & POLAR_DANGER_GROW) {
            if (mate(hero, j))
                attack_hero(hero, b, j);
            else
                flee_from(hero, b, j, 1, 210, POLAR_AI_FLEE);
        }
        if (w & (POLAR_DANGER_SHRINK | POLAR_DANGER_TRANSMUTE))
            attack_hero(hero, b, j);
        if (w & POLAR_DANGER_WEIGHT) {
            if (mate(hero, j))
                attack_hero(hero, b, j);
            else
                flee_from(hero, b, j, 0, 360, POLAR_AI_FLEE);
        }
        if (w & (POLAR_DANGER_SPARKS | POLAR_DANGER_DAZED))
            attack_hero(hero, b, j);
    }
}

// Runs after react_to_others so that the hero's own danger has the last word. Within it, the later
// tests can in turn replace the earlier ones.
void react_to_own(int32_t hero, PolarBotExt *b)
{
    const int32_t w = PolarAIFlags[hero];
    const int32_t attacking = b->aiState == POLAR_AI_ATTACK && b->timer > 0;
    if (w & POLAR_DANGER_GROW) {
        b->steerInterval = 2;
        // An attack under way keeps its remaining time; otherwise the bit, set anew each frame,
        // would restart the timer for as long as it lasts.
        if (!attacking)
            b->timer = 210;
        pick_victim(hero, b);
    }
    if (w & POLAR_DANGER_SHRINK)
        flee_from(hero, b, 0, 2, 210, POLAR_AI_FLEE);
    if (w & POLAR_DANGER_WEIGHT) {
        b->steerInterval = 0;
        // Tested afresh because the grow branch may just have begun an attack: with both bits set
        // its 210 frames then stand, and are not raised to 360.
        if (!(b->aiState == POLAR_AI_ATTACK && b->timer > 0))
            b->timer = 360;
        pick_victim(hero, b);
    }
    if (w & POLAR_DANGER_SPARKS)
        flee_from(hero, b, 0, 2, 210, POLAR_AI_FLEE);
    // Uses the ice walk because that form of fleeing can take the walrus as its threat.
    if (w & POLAR_DANGER_WALRUS)
        flee_from(hero, b, 0, 1, 210, POLAR_AI_ICE_WALK);
    if (w & (POLAR_DANGER_SNOWBALL | POLAR_DANGER_HIT))
        flee_from(hero, b, 0, 2, 210, POLAR_AI_FLEE);
}

} // namespace

// Sets state and action together so that they cannot disagree. An unknown state changes nothing,
// and timer, target and mode flags are left to the caller.
void polar_ai_set_state(int32_t hero, int32_t state)
{
    PolarBotExt *b = polar_bot_ext(hero);
    if (!b)
        return;
    for (const StateRow &r : States)
        if (r.state == state) {
            b->aiState = state;
            b->aiAction = r.action;
            return;
        }
}

void PolarEmptyStub5(int32_t) {}

int32_t PolarHeroAnimState(int32_t hero)
{
    PolarBotExt *b = polar_bot_ext(hero);
    const PolarHeroExt *x = polar_hero_ext(hero);
    // tauntFlag is cleared by DoChooseNewAction whenever the hero's action is not idle, so the
    // taunt can come once in each stretch of idling.
    if (!b || !x || !present(hero) || PolarAnimFlag <= TAUNT_AFTER || b->tauntFlag || x->onFoot)
        return 0;
    const HeroSlot &h = Heroes[hero];
    const int32_t c = polar_character(hero);
    if (h.action != POLAR_ACT_IDLE || (b->aiState != POLAR_AI_WANDER && b->aiState != POLAR_AI_FLEE) ||
        !(c == 1 || c == 2 || c == 3 || c == 4 || c == 7))
        return 0;
    SetHeroSeq(hero, SEQ_POLAR_TAUNT);
    b->tauntFlag = 1;
    return 1;
}

// The order matters: danger words first, then the beam's bits on top, then the chance tests for an
// idle hero, and the reactions last so that they can override what chance chose.
void DoChooseNewAction(int32_t hero)
{
    PolarBotExt *b = polar_bot_ext(hero);
    if (!b || !present(hero))
        return;
    HeroSlot &h = Heroes[hero];
    PolarHeroExt *x = polar_hero_ext(hero);
    if (x) {
        if (polar_level() == POLAR_LEVEL_TILT)
            PolarArenaRadius2 = 1000000;
        if (h.ai)
            h.ai->drive = 1;
        if (h.action != POLAR_ACT_IDLE)
            b->tauntFlag = 0;
        if (b->aiState != POLAR_AI_ATTACK)
            b->victimPicked = 0;
        danger_words(hero);
        PolarHeroAnimState(hero);
        if (h.action == POLAR_ACT_OFF_ICE)
            escape_roll(hero, x);
        // Comes before the exit below, so a hero that is falling in still gets its try.
        PolarAI_TryAttack(hero);
        if (h.action == POLAR_ACT_OFF_ICE || out(hero)) {
            go_idle(hero);
            return;
        }
        beam_words(b);
        const BeamRecord *r = live_beam();
        // beamFlag allows one roll for each opening of the beam, not one per frame. The hero being
        // carried is left out, and the melting level does not use this.
        if (PolarAIBeam == 2 && !(b->beamFlag & 1) && polar_level() != POLAR_LEVEL_MELT && r && r->carried != hero) {
            // With HeroesAllOut set the hero goes to the beam without a roll, and beamFlag stays
            // clear.
            if (HeroesAllOut) {
                polar_ai_set_state(hero, POLAR_AI_BEAM);
            } else {
                b->beamFlag |= 1;
                if (polar_ai_chance(hero, 3))
                    polar_ai_set_state(hero, POLAR_AI_BEAM);
            }
        }
        if (b->aiState == POLAR_AI_IDLE) {
            // A random start keeps the first test from being favoured: s = 3 tries 3, 4, 0, 1, 2
            // and stops at the first that chooses a state.
            const int32_t s = Random(5);
            for (int32_t i = 0; i < 5; i++)
                if (PolarAITests[(s + i) % 5](hero))
                    break;
        }
        react_to_others(hero, b);
        react_to_own(hero, b);
    }
    // Last of all, and outside the block above, so that it overrides any state chosen there: a
    // dazed or transmuting hero goes idle with its drive off.
    if (h.action == POLAR_ACT_DAZED || h.action == POLAR_ACT_TRANSMUTE) {
        if (h.ai)
            h.ai->drive = 0;
        go_idle(hero);
    }
}

void Polar_HeroBot(int32_t hero)
{
    if (!valid(hero))
        return;
    PolarBotExt *b = polar_bot_ext(hero);
    if (!b || !present(hero)) {
        DefHeroBot(hero);
        return;
    }
    // Cleared before the decision, since both the decision and the action may press buttons, and
    // handed over only after both have run.
    PolarAIPad[hero] = 0;
    DoChooseNewAction(hero);
    if (b->aiAction)
        b->aiAction(hero);
    set_joypad(hero, PolarAIPad[hero]);
    // The angle is written only while the hero's action timer is zero; otherwise the pad keeps the
    // one it has.
    if (hero_action_timer(Heroes[hero]) == 0)
        Pads[hero].stick_angle = PolarAIAngle[hero];
}

int32_t TestAttackChance(int32_t hero)
{
    PolarBotExt *b = polar_bot_ext(hero);
    if (!b || on_foot(hero) || !polar_ai_chance(hero, 0))
        return 0;
    // This picks a random target and goes idle; the victim found below replaces that target, and
    // the attack state has to be set last.
    PolarAI_StartAttack(hero);
    b->timer = 60 + Random(120);
    const int32_t v = PolarAI_PickVictim(hero);
    if (v >= 0)
        b->target = v;
    else
        b->modeFlags |= POLAR_AI_NEAREST;
    polar_ai_set_state(hero, POLAR_AI_ATTACK);
    return 1;
}

int32_t TestHuntChance(int32_t hero)
{
    PolarBotExt *b = polar_bot_ext(hero);
    if (!b || polar_level() == POLAR_LEVEL_MELT)
        return 0;
    // Only one hero hunts at a time, so any hero already hunting rules it out before the chance is
    // drawn.
    for (int32_t h = 0; h < 4; h++) {
        const PolarBotExt *o = polar_bot_ext(h);
        if (o && o->aiState == POLAR_AI_HUNT)
            return 0;
    }
    if (!polar_ai_chance(hero, 5))
        return 0;
    b->timer = 90 + Random(360);
    polar_ai_set_state(hero, POLAR_AI_HUNT);
    return 1;
}

int32_t TestWanderChance(int32_t hero)
{
    PolarBotExt *b = polar_bot_ext(hero);
    if (!b || on_foot(hero) || !polar_ai_chance(hero, 6))
        return 0;
    const int32_t a = Random(4096);
    // A random point on the circle of 1800 units about the centre: a cosine of 2048 gives 2048 *
    // 1800 / 4096 = 900 units along x. No timer is set, as wandering ends on arrival.
    set_goal(hero, b, PolarCentre.x + ((table_cos(a) * 1800) >> 12), PolarCentre.z + ((table_sin(a) * 1800) >> 12));
    polar_ai_set_state(hero, POLAR_AI_WANDER);
    return 1;
}

int32_t TestChaseChance(int32_t hero)
{
    PolarBotExt *b = polar_bot_ext(hero);
    if (!b)
        return 0;
    const int32_t s = Random(3);
    if (!polar_ai_chance(hero, 4))
        return 0;
    // Visits all four heroes once: s = 1 gives 1, 2, 3, 0. As s is at most 2, hero 3 is never the
    // first.
    const int32_t order[4] = {s, (s + 1) & 3, s ^ 2, (s + 3) & 3};
    for (const int32_t k : order) {
        // Only a hero marked as outside the safe ground is worth chasing; with none, the test
        // fails even though the chance passed.
        if (k == hero || out(k) || !(PolarAIFlags[k] & POLAR_DANGER_EDGE))
            continue;
        b->target = k;
        // With three heroes out PolarAI_DoChase returns before it steers, so its timer and
        // steering are left alone.
        if (heroes_out() < 3) {
            b->steerInterval = 1;
            b->timer = 5 + Random(60);
        }
        polar_ai_set_state(hero, POLAR_AI_CHASE);
        return 1;
    }
    return 0;
}

int32_t TestChaseChanceAI(int32_t hero) { return TestChaseChance(hero); }

int32_t TestBombChanceAI(int32_t hero)
{
    PolarBotExt *b = polar_bot_ext(hero);
    // The level is tested before the chance, so no random number is drawn on levels without the
    // bomb.
    if (!b || polar_level() != POLAR_LEVEL_MANIC || !polar_ai_chance(hero, 8))
        return 0;
    b->timer = 90 + Random(360);
    polar_ai_set_state(hero, POLAR_AI_GET_BOMB);
    return 1;
}
