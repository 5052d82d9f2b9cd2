// The crate mode's computer player: one frame of a bot's state machine. It never moves the
// hero itself: it presses the hero's pad (buttons, direction bits and the stick's bearing) and
// the hero moves by the same rules as a person's.
#include <cstdlib>

#include "game/hero/heromove.h"
#include "game/modes/crate/plom_ai_local.h"
#include "game/objects/collide.h"
#include "game/shell/pads.h"

namespace {

// Turns a bot's situation into one frame of pad input. Plom_HeroBot runs the timers down, clears
// the buttons, lets aim measure the target, scans the grid ahead, runs one state step and writes
// the pad. Frame carries the working values between these stages: a step may bend v to steer
// elsewhere, or set end to leave the recorded bearing alone and add no direction bits. What must
// last longer lives in the bot's PlomAiRecord. A state set by a step runs from the next frame,
// while one set by aim already runs in the same frame.
struct Frame {
    int32_t h;
    HeroSlot &hero;
    PlomAiRecord *r;
    int32_t v;     // bearing to the target
    int32_t w;     // squared distance to it
    int32_t S;     // this frame's random 0..255
    bool end;      // the step jumped to the end: the wanted bearing stays
};

// Clears both halves of the target together, since aim looks at target_object first and a leftover
// object would hide a newly set id.
void drop_target(PlomAiRecord *r)
{
    r->target_object = nullptr;
    r->target = PLOM_AI_NONE;
}

bool in_air(const HeroSlot &hero) { return hero.motion->vertical_speed != 0; }

// Overrides the bearing for this frame without touching state or target, so the bot resumes its
// course once the danger has passed. Zero means no danger.
void flee(Frame &f)
{
    if (const int32_t a = PlomAI_EscapeAngle(f.h))
        f.v = a;
}

// The four-frame timer gives the button press time to become the taunt action before state_taunt
// tests for it. The 300 frames in chase_timer keep state_choose from taunting again soon.
void start_taunt(Frame &f, int32_t victim)
{
    f.r->state = 21;
    f.r->target = victim;
    f.r->target_object = nullptr;
    f.r->short_timer = 4;
    f.r->chase_timer = 300;
    f.r->pad_bits |= PLOM_AI_TAUNT;
    f.end = true; // a taunt is made standing
}

// Aims along f.v, so after flee the shot follows the escape bearing. When it fires, the target id
// is cleared and the state becomes 1, but the calling step still runs on.
int32_t check_shot(Frame &f)
{
    return PlomAI_CheckShot(f.h, plom_ai_partner(f.h), f.v, f.r, f.r->target);
}

// What lies ahead outside the target: a jump or an attack (states 3, 4, 5).
void meet_obstacle(Frame &f, const CrateData *ahead)
{
    switch (ahead->kind) {
    case CRATE_BLAST_203: case CRATE_ORDINARY: case CRATE_FUSED: case CRATE_BURNING: case KIND_PENGUIN:
        f.r->pad_bits |= PLOM_AI_ATTACK;
        break;
    case KIND_HEALTH: case KIND_SHIELD: case KIND_BOOTS:
        break; // walked through
    // The opening crate lands here too and is jumped, whereas state_object attacks it.
    default:
        f.r->pad_bits |= PLOM_AI_JUMP;
        break;
    }
}

// The look-ahead returns crate data rather than the object, so the comparison is made on the data.
bool target_is(const PlomAiRecord *r, const CrateData *d)
{
    return r->target_object && crate_data(r->target_object) == d;
}

// Serves state 1 and, as the switch's default, each number without a step of its own. A held crate
// comes first, because it leads to the throwing states whatever else is near.
void state_choose(Frame &f)
{
    PlomAiRecord *r = f.r;
    r->pad_bits = 0;
    if (f.hero.held_object) {
        r->state = 10;
        return;
    }
    // The distance needed grows with skill: at skill 4 the nearest rival must be more than 4 * 32
    // + 1024 = 1152 away. With no rival the distance is 0, so there is no taunt.
    if (f.hero.action == HERO_ACT_IDLE && r->choice_timer == 0 && r->chase_timer == 0 &&
        PlomAI_NearestEnemy(f.h) > AiPlayerSkill[f.h][0] * 32 + 1024) {
        const int32_t j = PlomAI_PickVictim(f.h);
        if (j >= 0) {
            start_taunt(f, j);
            return;
        }
    }
    if (plom_ai_variant() == PLOM_DRAINS)
        check_shot(f);
    // Rivals and wander points both enter through state 3, which passes ids above 4 on to state 4
    // a frame later.
    if (r->short_timer == 0 && PlomAI_ChooseTarget(f.h)) {
        r->state = r->target_object ? 2 : 3;
        r->previous_state = 0;
    }
}

void state_object(Frame &f)
{
    PlomAiRecord *r = f.r;
    // In the air no button is pressed, but the bearing from aim still steers the hero.
    if (in_air(f.hero))
        return;
    if (!r->target_object && r->target >= 0) {
        r->state = 3;
        return;
    }
    if (f.hero.held_object) {
        r->state = 10;
        return;
    }
    flee(f);
    if (r->target_object && r->target_object->first_engine) {
        const LongVector &p = f.hero.model_engine->position, &q = r->target_object->first_engine->position;
        // A box test on each axis, not a radius. The target stays recorded, so the next choice
        // recognises it and marks its score down.
        if (std::abs(q.x - p.x) < 128 && std::abs(q.z - p.z) < 128) {
            r->state = 1; // standing on it
            return;
        }
    }
    if (PlomAI_AvoidAhead(f.h)) {
        f.end = true;
        return;
    }
    if (plom_ai_variant() == PLOM_DRAINS)
        check_shot(f);
    // A rival held in an action (the anvil, a result pose) or blinking is left alone.
    const int32_t touch = plom_ai_touching(f.h);
    if (touch >= 0 && Heroes[touch].flash_timer == 0 && hero_action_timer(Heroes[touch]) == 0 && Random(3) == 0)
        r->pad_bits |= PLOM_AI_ATTACK;
    const CrateData *ahead = PlomHeroObjectAhead(f.h, REACT_GRAB | REACT_HIT);
    if (!ahead)
        return;
    Pads[f.h].game_held &= ~(int32_t)PLOM_AI_GRAB; // the grab reads as a new press
    const uint16_t kind = ahead->kind;
    if (target_is(r, ahead)) {
        // Tested first, so that kind >= KIND_HEALTH in the next branch covers just the range from
        // health to boots.
        if (kind > KIND_BOOTS) {
            r->pad_bits |= PLOM_AI_JUMP;
        } else if (kind == CRATE_BREAKS || kind == CRATE_BLAST_203 || kind == CRATE_ORDINARY ||
                   kind == CRATE_FUSED || kind >= KIND_HEALTH) {
            // The breaking crate (kind 1) is a target like the others and is grabbed like
            // them: left out, a bot that chose one would push against it for good.
            r->pad_bits |= PLOM_AI_GRAB;
            // If the grab succeeds, state_choose finds the held object on a later frame and moves
            // to state 10; if it fails, a target is chosen afresh.
            r->state = 1;
        } else if (kind == CRATE_BURNING || kind == KIND_PENGUIN) {
            r->pad_bits |= PLOM_AI_ATTACK;
            r->state = 1;
        } else if (kind == CRATE_OPENS) {
            // The state stays 2, so the attack is repeated while the crate lies ahead; aim drops
            // the target once it is gone.
            r->pad_bits |= PLOM_AI_ATTACK;
        }
        return;
    }
    if (kind > KIND_BOOTS) {
        r->pad_bits |= PLOM_AI_JUMP;
    } else if (kind == CRATE_OPENS || kind == CRATE_BLAST_203 || kind == CRATE_ORDINARY || kind == CRATE_FUSED ||
               kind == CRATE_BURNING || kind == KIND_PENGUIN) {
        r->pad_bits |= PLOM_AI_ATTACK;
        r->state = 1;
    } else if (kind < KIND_HEALTH) {
        // Kinds from health to boots match no branch and are simply walked through.
        r->pad_bits |= PLOM_AI_JUMP;
    }
}

void state_hero(Frame &f)
{
    PlomAiRecord *r = f.r;
    if (in_air(f.hero))
        return;
    if (r->target_object) {
        r->state = 2;
        return;
    }
    if (r->target < 0) {
        r->state = 1;
        return;
    }
    // Covers the penguin (6) and the wander points (7..15): point 9 spends one frame here and is
    // then walked to in state 4.
    if (r->target > 4) {
        r->state = 4;
        return;
    }
    flee(f);
    if (PlomAI_AvoidAhead(f.h))
        return; // the bearing is still set
    check_shot(f);
    const int32_t touch = plom_ai_touching(f.h);
    // After a shot the target is already none, and the touch >= 0 test keeps "nobody touched" (-1)
    // from matching that.
    if (touch >= 0 && touch == r->target) {
        r->pad_bits |= PLOM_AI_ATTACK;
        r->target = PLOM_AI_NONE;
        r->state = 1;
        return;
    }
    // Bit 4 is clear in half of the values 0..255, so the bot swings on about every second frame:
    // S = 37 attacks, S = 48 does not. Touching someone who holds an object makes it attack
    // regardless.
    if ((touch >= 0 && Heroes[touch].held_object) || !(f.S & 0x10))
        r->pad_bits |= PLOM_AI_ATTACK;
    if (const CrateData *ahead = PlomHeroObjectAhead(f.h, REACT_GRAB | REACT_HIT))
        meet_obstacle(f, ahead);
}

void state_point(Frame &f)
{
    PlomAiRecord *r = f.r;
    if (r->target < 0) {
        r->state = 1;
        return;
    }
    flee(f);
    if (PlomAI_AvoidAhead(f.h)) {
        f.end = true;
        return;
    }
    check_shot(f);
    // The distance is squared: 128 * 128 = 16384, so this means closer than 128 units. The taunt
    // on arrival does not consult chase_timer, unlike the one in state_choose.
    if (f.w <= 16383) {
        const int32_t j = PlomAI_PickVictim(f.h);
        if (j >= 0) {
            start_taunt(f, j);
        } else {
            r->state = 1;
            drop_target(r);
        }
        return;
    }
    if (plom_ai_touching(f.h) >= 0) {
        r->pad_bits |= PLOM_AI_ATTACK;
        drop_target(r);
        r->state = 1;
        return;
    }
    if (const CrateData *ahead = PlomHeroObjectAhead(f.h, REACT_GRAB | REACT_HIT))
        meet_obstacle(f, ahead);
}

// Runs until short_timer ends, then forgets the target and chooses anew. The hero walks the way it
// faces; the bearing that flee may change here serves as the aim for check_shot.
void state_sidestep(Frame &f)
{
    PlomAiRecord *r = f.r;
    if (r->short_timer == 0) {
        drop_target(r);
        r->state = 1;
        return;
    }
    flee(f);
    if (!PlomAI_AvoidAhead(f.h)) {
        check_shot(f);
        if (plom_ai_touching(f.h) >= 0) {
            r->pad_bits |= PLOM_AI_ATTACK;
            r->state = 1;
            drop_target(r);
        } else if (const CrateData *ahead = PlomHeroObjectAhead(f.h, REACT_GRAB | REACT_HIT)) {
            meet_obstacle(f, ahead);
        }
    }
    // Along the way the hero looks (a sidestep turned it).
    r->bearing = (uint16_t)((f.hero.model_engine->rs.angles.y + 2048) & 4095);
    r->pad_bits |= (uint32_t)DirPadBits[(r->bearing >> 9) & 7];
    // Bearing and direction bits are already written above, so the common ending must not replace
    // them with f.v.
    f.end = true;
}

// Brings a held crate into throwing distance of the victim: walk closer when far, back off when
// near, and hand over to state 13 in the band between.
void state_carry(Frame &f)
{
    PlomAiRecord *r = f.r;
    HeroSlot &hero = f.hero;
    if (r->target_object || r->target < 0) {
        r->state = 10;
        return;
    }
    if (!hero.held_object) {
        r->state = 1;
        drop_target(r);
        return;
    }
    flee(f);
    if (PlomAI_AvoidAhead(f.h)) {
        f.end = true;
        return;
    }
    if (plom_ai_touching(f.h) >= 0) {
        // Timers run down before the step, so a value of 5 lets state_throw press its button on
        // the fifth frame from now at the earliest.
        r->state = 13;
        r->short_timer = 5;
        return;
    }
    const CrateData *held = (const CrateData *)hero.held_object;
    const CrateData *ahead = PlomHeroObjectAhead(f.h, REACT_GRAB | REACT_HIT);
    // The shorter the fuse, the likelier the throw: with Random giving 0..3, a timer of 0 throws
    // three times in four, a timer of 2 once in four, and 3 or more not on this account.
    if ((held->kind == CRATE_BURNING && held->timer < Random(4)) || ahead) {
        r->pad_bits |= PLOM_AI_GRAB; // about to burst, or blocked: throw it at once
        r->state = 13;
        r->short_timer = 5;
        return;
    }
    if (r->short_timer != 0)
        return;
    if (r->range_timer != 0) {
        f.v = r->bearing; // keep backing away until the next check
        return;
    }
    // Skill pulls the whole band inward by 32 units a point. With R = 300 the bot backs off up to
    // 812, throws from 813 to 1067 and walks closer from 1068.
    const int32_t R = PlomAIRange[f.h] - 32 * AiPlayerSkill[f.h][0];
    const int32_t d = int_sqrt(f.w) >> 6;
    if (d > R + 512) {
        if (d < R + 768) {
            r->state = 13;
            r->short_timer = 5;
        }
        return;
    }
    const LongVector &p = hero.model_engine->position;
    if (p.x < -1920 || p.x > 1920 || p.z < -1920 || p.z > 1920) {
        // At the arena's rim there is no room to back off: throw when facing outward.
        const int32_t looks = (hero.model_engine->rs.angles.y - 2048) & 4095;
        // Outward is the bearing from the arena's centre to the hero, and 1024 is a quarter turn.
        // When the hero faces inward it keeps walking towards the victim.
        if (angle_diff_abs(looks, get_angle(p.x, p.z) & 4095) <= 1024) {
            r->state = 13;
            r->short_timer = 5;
        }
        return;
    }
    // Half a turn away from the victim. The range timer then holds this bearing, so the bot does
    // not turn back and forth at the band's edge.
    f.v = (f.v + 2048) & 4095;
    r->range_timer = 10;
}

// Handles both a held crate and a weapon with shots left. The bot keeps steering at the target,
// which turns it until the throw or shot lines up, and leaves once it has neither.
void state_throw(Frame &f)
{
    PlomAiRecord *r = f.r;
    HeroSlot &hero = f.hero;
    const bool shots = hero_shots(hero) > 0;
    if (!shots && !hero.held_object) {
        r->state = 1;
        drop_target(r);
        return;
    }
    const int32_t moves = (hero.motion->direction + 2048) & 4095;
    // 340 of 4096 is about 30 degrees to either side of the target.
    const bool facing = angle_diff_abs(moves, f.v & 4095) <= 340;
    if (!hero.held_object) {
        // The shock is fired without facing anyone; other weapons wait until the hero is lined up.
        if (r->short_timer == 0 && (hero.powerup == KIND_SHOCK || facing))
            r->pad_bits |= PLOM_AI_ATTACK;
        return;
    }
    // Grab is pressed only in the hold and carry actions, not while the crate is still being
    // picked up.
    if (r->short_timer == 0 && (hero.action == HERO_ACT_CRATE_HOLD || hero.action == HERO_ACT_CRATE_CARRY) &&
        facing)
        r->pad_bits |= PLOM_AI_GRAB;
}

void state_taunt(Frame &f)
{
    PlomAiRecord *r = f.r;
    f.end = true; // standing still
    // Danger ends the taunt: end is cleared again so that the escape bearing reaches the pad.
    if (const int32_t a = PlomAI_EscapeAngle(f.h)) {
        r->state = 4;
        f.v = a;
        f.end = false;
        return;
    }
    if (r->short_timer != 0)
        return;
    if (f.hero.action == HERO_ACT_TAUNT) {
        const LongVector &p = f.hero.model_engine->position;
        for (int32_t i = 0; i < 4; i++) {
            const PlomAiRecord *o = plom_ai_record(i);
            // Only computer players whose own target is this hero count as having answered the
            // taunt.
            if (i == f.h || !o || !GameInfoState.CpuPlayers[i] || o->target != f.h || !Heroes[i].model_engine)
                continue;
            const LongVector &q = Heroes[i].model_engine->position;
            if (mode_xz_distance_sq(q.x - p.x, q.z - p.z) < 1536 * 1536) {
                drop_target(r);
                r->state = 1;
                return;
            }
        }
        return;
    }
    // Reached when the taunt has finished or did not begin within the timer's grace.
    drop_target(r);
    r->state = 1;
    r->pad_bits = 0;
    f.hero.motion->speed = 0;
}

// Bearing and squared distance to the target; drops a target that is gone.
void aim(Frame &f)
{
    PlomAiRecord *r = f.r;
    const LongVector &p = f.hero.model_engine->position;
    auto toward = [&](int32_t x, int32_t z) {
        f.v = get_angle(x - p.x, z - p.z) & 4095;
        f.w = mode_xz_distance_sq(x - p.x, z - p.z);
    };
    if (r->target_object) {
        NasObject *o = r->target_object;
        const CrateData *d = (o->status & NAS_ALIVE) ? crate_data(o) : nullptr;
        // The same three states that PlomAI_ChooseTarget accepts; if the two lists differed, a
        // chosen object would be dropped a frame later.
        if (!d || !o->first_engine || (d->state != 1 && d->state != 4 && d->state != 5)) {
            r->target_object = nullptr;
            r->state = 1;
        } else {
            toward(o->first_engine->position.x, o->first_engine->position.z);
        }
        return;
    }
    const int32_t t = r->target;
    if (t >= 0 && t <= 3) {
        if (!mode_hero_in_play(t) || !Heroes[t].model_engine) {
            r->target = PLOM_AI_NONE;
            r->state = 1;
        } else {
            toward(Heroes[t].model_engine->position.x, Heroes[t].model_engine->position.z);
        }
    } else if (t == PLOM_AI_PENGUIN) {
        if (!PlomPenguinObj || !PlomPenguinEng || PlomPenguinObj->state != 1) {
            r->target = PLOM_AI_NONE;
            r->state = 1;
        } else {
            toward(PlomPenguinEng->position.x, PlomPenguinEng->position.z);
        }
    } else if (t >= PLOM_AI_FIRST_POINT && t < PLOM_AI_POINTS) {
        // The ids index the table directly, so point 7 is entry 7.
        toward(PlomAITargetPoints[t].x, PlomAITargetPoints[t].z);
    } else if (t != PLOM_AI_NONE) {
        r->target = PLOM_AI_NONE; // an id no target has
        r->state = 1;
    }
}

} // namespace

int32_t plom_ai_touching(int32_t h)
{
    const int32_t i = HeroTestBox(h, COLBOX_BODY);
    if (i < 0 || i > 3 || i == plom_ai_partner(h))
        return -1;
    return i;
}

void Plom_HeroBot(int32_t h)
{
    PlomAiRecord *r = plom_ai_record(h);
    HeroSlot *hp = h >= 0 && h < 4 ? &Heroes[h] : nullptr;
    // A hero number out of range gives a null record, and the test stops there before hp is read.
    if (!r || !hp->model_engine || !hp->motion)
        return;
    if (GameInfoState.PauseBits & 0x4000000u)
        return; // the round's result is showing
    HeroSlot &hero = *hp;
    r->drive = 1; // the pre-move step reads this pad though no person holds it
    // Counting down comes before the state step, so a timer set to 5 reads 0 on the fifth frame
    // after.
    if (r->choice_timer > 0)
        r->choice_timer--;
    if (r->short_timer > 0)
        r->short_timer--;
    if (r->range_timer > 0)
        r->range_timer--;
    if (r->chase_timer > 0)
        r->chase_timer--;
    r->pad_bits = 0;
    // Overrides whatever state was running. The timer is set again on each frame of the hit, so
    // the five-frame wait starts when the hit ends.
    if (hero.action == HERO_ACT_CRATE_HIT || hero.action == HERO_ACT_CRATE_DEAD) {
        drop_target(r);
        r->short_timer = 5;
        r->state = 6;
    }

    // Without a target the bearing stays the hero's present direction of movement and the squared
    // distance is 0.
    Frame f{h, hero, r, (hero.motion->direction + 2048) & 4095, 0, Random(256), false};
    aim(f);
    // Must come before the state step, which judges hazards from the lines scanned here.
    PlomAI_ScanAhead(h);

    switch (r->state) {
    case 2: state_object(f); break;
    case 3: state_hero(f); break;
    case 4: state_point(f); break;
    case 5: state_sidestep(f); break;
    case 6:
        if (r->short_timer == 0 && hero.action == HERO_ACT_IDLE) {
            r->short_timer = 5;
            r->state = 7;
        }
        f.end = true;
        break;
    case 7:
        // After a hit the bot stands still while danger lies ahead, then walks clear in state 5
        // for up to 20 frames.
        if (PlomAI_HazardAhead(h)) {
            r->pad_bits |= PLOM_AI_DANGER;
            f.end = true;
        } else if (hero.action == HERO_ACT_IDLE) {
            r->chase_timer = 180;
            r->short_timer = 20;
            drop_target(r);
            r->state = 5;
        }
        break;
    case 10:
        if (!hero.held_object) {
            r->state = 1;
        } else {
            // The victim may be the penguin. With none to pick, the bot stays in this state and
            // tries again next frame.
            const int32_t j = PlomAI_PickVictim(h);
            if (j >= 0) {
                r->target = j;
                r->target_object = nullptr;
                r->state = 12;
            }
        }
        break;
    case 12: state_carry(f); break;
    case 13: state_throw(f); break;
    case 21: state_taunt(f); break;
    default: state_choose(f); break;
    }

    if (!f.end) {
        r->bearing = (uint16_t)(f.v & 4095);
        // Eight sectors of 512 units: bearing 1300 gives 1300 >> 9 = 2. The bits are that coarse;
        // the exact bearing goes out through stick_angle.
        r->pad_bits |= (uint32_t)DirPadBits[(r->bearing >> 9) & 7];
    }
    set_joypad(h, (int32_t)r->pad_bits);
    Pads[h].stick_angle = r->bearing;
}
