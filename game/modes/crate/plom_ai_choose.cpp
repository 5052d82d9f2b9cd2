// The computer player's choices: the victim to go for, the next target (crate, pick-up,
// rival or wander point) and the weapon shot.
#include <climits>
#include <cstdlib>

#include "game/modes/crate/plom_ai_local.h"
#include "game/hero/herohooks.h"
#include "game/objects/naslist.h"

// Decides what a bot goes after and when it fires. The victim is drawn by lot from the rivals'
// weights; the target choice scores objects and rivals against a random wander threshold and
// writes the winner into the bot's record; the shot test looks for someone in reach, presses
// attack and sends the bot back to state 1. The state steps read these results from the record. A
// target choice sets either target_object or target and clears the other, so the two do not
// compete.
int32_t PlomAI_PickVictim(int32_t h)
{
    const bool asked = h != 99;
    if (asked && (h < 0 || h > 3))
        return PLOM_AI_NONE;
    if (asked && PlomPenguinObj && PlomPenguinObj->state == 1 && Random(10) == 0)
        return PLOM_AI_PENGUIN;
    int32_t weights[4] = {0, 0, 0, 0}, sum = 0;
    for (int32_t i = 0; i < 4; i++) {
        const bool candidate = asked ? plom_ai_rival(h, i) : mode_hero_in_play(i) && Heroes[i].model_engine;
        if (!candidate)
            continue;
        const int32_t w = AiPlayerSkill[i][2];
        weights[i] = w > 0 ? w : 0; // a negative weight would unbalance the draw
        sum += weights[i];
    }
    // Also keeps Random from being asked for a number out of nothing.
    if (sum == 0)
        return PLOM_AI_NONE;
    // With weights 0, 30, 10, 20 the sum is 60. A draw of 35 passes hero 0, passes hero 1 leaving
    // 5, and 5 < 10 picks hero 2. A weight of 0 cannot be drawn.
    int32_t draw = Random(sum);
    for (int32_t i = 0; i < 4; i++) {
        if (draw < weights[i])
            return i;
        draw -= weights[i];
    }
    return PLOM_AI_NONE;
}

// The wander point whose nearest other hero is farthest away.
static int32_t loneliest_point(int32_t h)
{
    int32_t best = PLOM_AI_FIRST_POINT, best_d = -1;
    for (int32_t p = PLOM_AI_FIRST_POINT; p < PLOM_AI_POINTS; p++) {
        int32_t nearest = INT32_MAX;
        for (int32_t i = 0; i < 4; i++) {
            if (i == h || !mode_hero_in_play(i) || !Heroes[i].model_engine)
                continue;
            const LongVector &q = Heroes[i].model_engine->position;
            const int32_t d = mode_xz_distance(PlomAITargetPoints[p].x - q.x, PlomAITargetPoints[p].z - q.z);
            if (d < nearest)
                nearest = d;
        }
        // Strictly greater, so the first of equal points wins; with no other hero in play that is
        // point 7.
        if (nearest > best_d) {
            best_d = nearest;
            best = p;
        }
    }
    return best;
}

// Scores the objects (best in D) and the rivals (best in F), then compares both with the wander
// threshold B. Returns 0 with the target fields untouched when nothing is worth going for, so
// state_choose asks again later.
int32_t PlomAI_ChooseTarget(int32_t h)
{
    PlomAiRecord *r = plom_ai_record(h);
    if (!r || !Heroes[h].model_engine)
        return 0;
    const HeroSlot &hero = Heroes[h];
    const int32_t variant = plom_ai_variant();
    const int32_t k = AiPlayerSkill[h][0];
    // Clamped because it indexes the 21 health weights.
    const int32_t m = hero.health < 0 ? 0 : hero.health > 20 ? 20 : hero.health;

    const int32_t d = PlomAI_NearestEnemy(h);
    // A random preferred distance: crates score by how near their distance is to it, so the bot
    // does not simply take the closest.
    int32_t e = Random(4096);
    int32_t l = 0, hp = 0, f = 0, v, u, t;
    // hp weighs closeness and l weighs distance. An unarmed bot with a rival inside 768 thus leans
    // to far targets, otherwise to near ones.
    if (hero_shots(hero) <= 0) {
        if (d < 768)
            l = 8;
        else
            hp = 8;
    } else {
        f = 160;
        if (hero.powerup == KIND_EIGHTWAY || hero.powerup == KIND_HOMER)
            l = 10;
        else if (hero.powerup == KIND_SHOCK)
            hp = 10;
    }
    const bool anvil = hero.powerup == KIND_ANVIL;
    if (anvil) {
        // The large v and hp make near rivals outweigh the rest, and t = 0 cuts the crate factor t
        // | 8 from 40 to 8.
        v = 512, u = 0, l = 0, t = 0, hp = 512, f = 160;
    } else {
        v = 2 * k - 31;
        u = 4 * (16 - k) + PlomAIHealthWeights[m];
        t = 32;
    }

    // The wander threshold, kept only some of the time. The tie-breaker plays as the drains
    // but keeps it at the other arenas' odds (one in 6), not the drains' own.
    static const int32_t base[4] = {0x4000, 0x2000, 0x3000, 0x4000}; // jungle, space, snow, drains
    static const int32_t odds[4] = {6, 3, 4, 8};
    const bool tiebreak = GameInfoState.LevelVariant == PLOM_TIEBREAK_VARIANT;
    // In the jungle with k = 4 and a health weight of 20, u is 4 * 12 + 20 = 68 and B is 68 * 192
    // + 16384 = 29440.
    int32_t B = u * (128 + 16 * k) + base[variant];
    // In the jungle the threshold survives one time in 6; otherwise it is 0 and a non-negative
    // score beats wandering.
    if (Random(tiebreak ? 6 : odds[variant]) != 0)
        B = 0;

    if (r->choice_timer > 0) {
        e = Random(1024);
        v = l = hp = 0;
    }

    // Objects.
    constexpr int32_t NONE = INT32_MIN / 2;
    int32_t D = NONE;
    NasObject *best_object = nullptr;
    for (NasObject *o = HeadOfObjects; o; o = o->object_next) {
        const CrateData *c = crate_data(o);
        if (!c || !o->first_engine)
            continue;
        // Only what the bot keeps as a target (resting, falling, dropped): anything else (a
        // rising edge crate, a crate in someone's hands, a floating pick-up) would be dropped
        // the next frame and chosen again, and the bot would walk on blindly meanwhile.
        if (c->state != 1 && c->state != 4 && c->state != 5)
            continue;
        const int32_t dist = plom_ai_hero_dist(h, o->first_engine->position.x, o->first_engine->position.z);
        const int32_t off = std::abs(dist - e);
        int32_t score, shift;
        switch (c->kind) {
        case CRATE_BREAKS: case CRATE_BLAST_203: case CRATE_ORDINARY: case CRATE_FUSED:
            if (c->state != 1)
                continue;
            // With e = 1000 and a crate at 1200, off is 200 and the score 3896 * 40 = 155840. If
            // it is already the target, the shift by 8 leaves 608.
            score = (4096 - off) * (t | 8), shift = 8;
            break;
        case CRATE_OPENS:
            // Here the score rises with the gap from the preferred distance. A hero who already
            // has a power-up cares far less: a gap of 500 gives 200000, then 781.
            score = off * 400, shift = 4;
            if (hero.powerup)
                score /= 256;
            break;
        case KIND_PENGUIN: {
            if (c->state != 1)
                continue;
            // At distance 1000 with hp = 8, t = 32 and l = 0, near is 1048 * 40 = 41920 and far
            // 1000 * 32 = 32000, so near counts.
            const int32_t near = (dist < 2048 ? 2048 - dist : 0) * (hp + t), far = dist * (t | l);
            score = near > far ? near : far, shift = 8;
            break;
        }
        case KIND_HEALTH:
            score = (dist < 3584 ? 3584 - dist : 0) * (u + hp), shift = 12;
            break;
        case KIND_SHIELD: case KIND_BOOTS: case KIND_EIGHTWAY: case KIND_HOMER: case KIND_SHOCK:
            score = off * 250, shift = 8;
            break;
        default:
            continue;
        }
        if (o == r->target_object)
            score >>= shift; // the current target counts for less, so the bot moves on
        if (score > D) {
            D = score;
            best_object = o;
        }
    }

    // Rivals.
    int32_t F = NONE, best_rival = -1;
    // While a rival is the target, the rivals' scores are divided by 64, which gives objects and
    // wandering a turn.
    const int32_t s = r->target >= 0 && r->target <= 3 ? 6 : 0;
    for (int32_t i = 0; i < 4; i++) {
        if (!plom_ai_rival(h, i))
            continue;
        const HeroSlot &o = Heroes[i];
        if (!anvil) {
            const CrateData *held = (const CrateData *)o.held_object;
            if (!held)
                v = 0;
            else if (held->kind == CRATE_BURNING)
                v += variant == PLOM_SPACE ? 1 : 8;
            else
                v += variant == PLOM_SPACE ? 5 : 16;
            if (o.action == HERO_ACT_TAUNT)
                v += 32;
        }
        const int32_t dist = plom_ai_hero_dist(h, o.model_engine->position.x, o.model_engine->position.z);
        const int32_t near = ((hp + f + v) * (dist < 2048 ? 2048 - dist : 0)) >> s;
        const int32_t far = ((l - f - v) * dist) >> s;
        const int32_t best = near > far ? near : far;
        if (best > F) {
            F = best;
            best_rival = i;
        }
    }

    const int32_t previous = r->previous_state;
    // Used for one choice, so a sidestep does not sway later ones.
    r->previous_state = 0;
    bool decide = false;
    // The numbers match the states: 4 gives up the threshold that leads to wandering, 3 sets the
    // rivals' score to 0, and 2 reduces the objects' score to 0.
    switch (previous) {
    case 4:
        if (D >= 0)
            decide = true;
        else
            B = 0;
        break;
    case 3:
        F = 0;
        decide = D >= B;
        break;
    case 2:
        D = best_object ? 0 : NONE;
        decide = B <= 0;
        break;
    default:
        decide = D >= B;
        break;
    }
    // Wandering wins only when neither the objects nor the best rival reached the threshold.
    if (!decide && F < B) {
        r->target = loneliest_point(h);
        r->target_object = nullptr;
        return 1;
    }
    if (best_object && F < D) {
        r->target_object = best_object;
        r->target = PLOM_AI_NONE;
        return 1;
    }
    // Rivals need a score of at least 21; a score of 0 set for case 3 therefore rules them out.
    if (F < 21 || best_rival < 0)
        return 0;
    r->target = best_rival;
    r->target_object = nullptr;
    return 1;
}

int32_t PlomAI_CheckShot(int32_t h, int32_t partner, int32_t bearing, PlomAiRecord *record, int32_t)
{
    if (h < 0 || h > 3 || !record || !Heroes[h].model_engine)
        return 0;
    const HeroSlot &hero = Heroes[h];
    if (hero_shots(hero) <= 0 || hero_shot_cooldown(hero) != 0)
        return 0;
    const LongVector &p = hero.model_engine->position;
    int32_t victim = -1, best = 0;
    for (int32_t i = 0; i < 4; i++) {
        if (i == h || i == partner || !mode_hero_in_play(i) || !Heroes[i].model_engine)
            continue;
        const LongVector &q = Heroes[i].model_engine->position;
        if (hero.powerup == KIND_SHOCK) {
            const int32_t d2 = mode_xz_distance_sq(q.x - p.x, q.z - p.z);
            // 0x51000 is 576 squared, so the shock needs a rival within 576 units and takes the
            // nearest.
            if (d2 < 0x51000 && (victim < 0 || d2 < best))
                victim = i, best = d2;
        } else {
            const int32_t off = angle_diff_abs(bearing & 4095, get_angle(q.x - p.x, q.z - p.z) & 4095);
            // Other weapons take whoever needs the smallest turn from the bearing, at whatever
            // distance; 2048 is half a turn, directly behind.
            if (off < 2048 && (victim < 0 || off < best))
                victim = i, best = off;
        }
    }
    if (victim < 0)
        return 0;
    record->pad_bits |= PLOM_AI_ATTACK;
    // The id is cleared but target_object is left, so the next choice still marks that object
    // down.
    record->target = PLOM_AI_NONE;
    record->state = 1;
    return 1;
}
