// The ice-push heroes' movement: the pad's push on the bear and the floe's drag, the slow
// sliding, the facing, the attack test, the collision step with its momentum exchange, the
// bounce off a moving body, the rounded margin of a box, the shadows and the team-mate test.
#include <cstdio>

#include "game/core/maths.h"
#include "game/hero/hero.h"
#include "game/hero/herofields.h"
#include "game/hero/herohooks.h"
#include "game/hero/heromove.h"
#include "game/load/dbase.h"
#include "game/modes/icepush/polar.h"
#include "game/modes/icepush/polar_boss.h"
#include "game/level/effects.h"
#include "game/shell/gameinfo.h"
#include "game/shell/pads.h"
#include "render/layer/mapscene.h"
#include "render/layer/subobject.h"
#include "sound/sound.h"
#include "game/modes/shared/mode_geometry.h"

namespace {

// The spread is larger than the reach so that one push ends the contact: heroes 200 apart are set
// 266 apart, beyond 255, and don't touch again unless they move together. BEAR_SPREAD and
// BEAR_REACH are paired in the same way.
constexpr int32_t COLLIDE_REACH = 255, COLLIDE_SPREAD = 266;
constexpr int32_t PUFFED = 4000, PUFF_MASS = 544;
// In 256ths, the scale polar_exchange works in: a clamped velocity stays within 150 either way.
constexpr int32_t CLAMP = 38400;
// More than the 256 that is half the step between two of the eight headings, so a direction
// wavering about the midpoint doesn't flip the facing to and fro.
constexpr int32_t SNAP_TURN = 273;
constexpr int32_t SFX_SNOW = 1163, SFX_BUMP = 1094, SFX_PASS = 1108;
constexpr int32_t BOX_HALF_X = 200, BOX_HALF_Z = 384;
constexpr int32_t BEAR_REACH = 499, BEAR_SPREAD = 502, BEAR_HEIGHT = 500, SFX_BEAR_BUMP = 566;
constexpr int64_t BEAR_ROAR_SPEED2 = 9216;

int32_t sign12(int32_t a)
{
    a &= 4095;
    return a >= 2048 ? a - 4096 : a;
}

bool valid(int32_t hero) { return hero >= 0 && hero < 4; }

// The shift rounds downwards, not to zero: 255 gives 0 but -1 gives -1.
int32_t clamp_shift(int64_t v)
{
    v = v < -CLAMP ? -CLAMP : v > CLAMP ? CLAMP : v;
    return (int32_t)(v >> 8);
}

void play(int32_t sound, const LongVector *at) { PlaySfx(sound, nullptr, at, 4096, 0x1E00, 0); }

int64_t speed_sq(const HeroMotion *m) { return (int64_t)m->x_velocity * m->x_velocity + (int64_t)m->z_velocity * m->z_velocity; }

// The calls of a hero bumped hard, by character.
void bump_call(int32_t hero)
{
    HeroSlot &h = Heroes[hero];
    if (h.action == POLAR_ACT_DAZED || h.action == POLAR_ACT_TRANSMUTE || h.action == POLAR_ACT_CHALLENGE)
        return;
    if (h.action == POLAR_ACT_SNOWBALL) {
        std::printf("snow\n");
        play(SFX_SNOW, &h.model_engine->position);
        return;
    }
    // Character 0 has no calls. The others have four in a row, starting at their entry in
    // PolarFirstCall.
    const int32_t c = polar_character(hero);
    if (c)
        play(PolarFirstCall[c] + Random(4), &h.model_engine->position);
}

// The beam's hand-over of the carried hero when two heroes touch.
void hand_over(int32_t hero, int32_t other)
{
    BeamRecord *b = polar_beam_record();
    if (!b)
        return;
    // The giver must wait 15 before it can be given the hold back. Without that, two heroes who
    // stay in touch would swap it every frame: after 1 passes to 2, passWait[1] blocks the return
    // until the beam's owner has counted it down, as PlotPazoPolarMask does.
    if (b->carried == hero && b->carry > 0 && b->passWait[other] == 0) {
        b->carried = other;
        b->passWait[hero] = 15;
        b->passWait[other] = 0;
        play(SFX_PASS, &Heroes[hero].model_engine->position);
    } else if (b->carried == other && b->carry > 0 && b->passWait[hero] == 0) {
        b->carried = hero;
        b->passWait[other] = 15;
        b->passWait[hero] = 0;
        play(SFX_PASS, &Heroes[hero].model_engine->position);
    }
}

// An attacking hero counts as heavier only once its model has swollen past PUFFED, so the same
// attack hits harder in its swollen phase than at its start.
int32_t puffed_mass(const HeroSlot &h, int32_t m)
{
    if (h.action == POLAR_ACT_ATTACK && h.model_engine && h.model_engine->rs.scale.x > PUFFED)
        m += PUFF_MASS;
    return m;
}

// Level 22's thrown bears: each one that isn't stunned, within 500 of the hero's height and
// 499 across, pushes the hero 502 - d straight away and the two bounce off each other; a bear
// coming on fast (its speed squared above 9216) roars.
int32_t bear_bounces(int32_t hero)
{
    HeroSlot &h = Heroes[hero];
    int32_t touched = 0;
    int32_t n = 0;
    // The count stops the walk after about a million steps, should the list ever run in a ring.
    for (NasObject *b = PolarBears; b && n < 1 << 20; b = b->group_next, n++) {
        EngineRecord *e = b->first_engine;
        const HulkrimRecord *rec = (const HulkrimRecord *)FindExtension(b, POLAR_EFFECT_EXT_TYPE);
        if (!e || e == h.model_engine || !rec || rec->stunned)
            continue;
        const int64_t dy = (int64_t)e->position.y - h.model_engine->position.y;
        if (dy > BEAR_HEIGHT || dy < -BEAR_HEIGHT)
            continue;
        const int64_t dx = (int64_t)e->position.x - h.model_engine->position.x;
        const int64_t dz = (int64_t)e->position.z - h.model_engine->position.z;
        // The square test spares most bears the root and keeps both offsets small enough for the
        // 32-bit casts below.
        if (dx > BEAR_REACH || dx < -BEAR_REACH || dz > BEAR_REACH || dz < -BEAR_REACH)
            continue;
        const int64_t d = mode_root64(dx * dx + dz * dz);
        if (d > BEAR_REACH)
            continue;
        touched = 1;
        const int32_t g = get_angle((int32_t)dx, (int32_t)dz);
        const int32_t spread = BEAR_SPREAD - (int32_t)d;
        // The angle points from the hero to the bear, hence the minus. At a distance of 300 the
        // hero moves 202 and ends up 502 away; the bear's position stays as it is.
        polar_move_by(h.model_engine->position.x, -((table_sin(g) * spread) >> 12));
        polar_move_by(h.model_engine->position.z, -((table_cos(g) * spread) >> 12));
        HeroMotion *body = (HeroMotion *)FindExtension(b, POLAR_PUSH_EXT_TYPE);
        // A bear without a push record still shoves the hero aside and counts as touched, but no
        // momentum changes hands.
        if (!body)
            continue;
        PolarHeroBounceOff(hero, body);
        // Read after the bounce, so it is the speed the bear leaves with that decides. 9216 is 96
        // squared.
        if (speed_sq(body) > BEAR_ROAR_SPEED2)
            play(SFX_BEAR_BUMP + Random(3), &e->position);
    }
    return touched;
}

} // namespace

int32_t PolarHeroAttackPower(int32_t hero)
{
    const PolarHeroExt *x = polar_hero_ext(hero);
    if (!x || x->onFoot)
        return 128;
    return PolarPushPower[polar_character(hero)];
}

// Team-mates are known by the leaders' partner fields alone, so a pair in which neither is a
// leader gives 0. Only the other hero is tested for being out, so swapping the arguments can
// change the answer.
int32_t TestForTeamMate(int32_t hero, int32_t other)
{
    const GameInfo &g = GameInfoState;
    if (!g.Teams || !valid(hero) || !valid(other) || (Heroes[other].status & HERO_OUT))
        return 0;
    const int32_t a = g.TeamLeaderA, b = g.TeamLeaderB;
    if (hero == a || hero == b)
        return Heroes[hero].partner == other;
    if (other == a || other == b)
        return Heroes[other].partner == hero;
    return 0;
}

void PolarPreMoveHero(int32_t hero)
{
    if (!valid(hero))
        return;
    HeroSlot &h = Heroes[hero];
    HeroMotion *m = h.motion;
    if (!m)
        return;
    Pad &pad = Pads[hero];
    // A running action timer takes the controls away. This has to come before the pad is read
    // below, or the hero would still be steered for the frame.
    if (hero_action_timer(h)) {
        pad.hero_held = 0;
        pad.game_pressed = 0;
    }
    // An attack keeps the target it already has. Otherwise the target starts from zero each frame,
    // and the stick and the tilt build it up afresh.
    if (h.action != POLAR_ACT_ATTACK) {
        m->x_target = 0;
        m->z_target = 0;
    }
    const int32_t driven = (pad.status & PAD_CONNECTED) || GameInfoState.CpuPlayers[hero] || (h.ai && h.ai->drive);
    if (driven && (pad.hero_held & PAD_DPAD)) {
        const int32_t a = pad.stick_angle;
        const int32_t f = PolarHeroMass[hero];
        // The model faces half a turn away from the push: a stick angle of 0 pushes towards +z and
        // sets direction 2048. The ray test of the computer player relies on this.
        m->direction = (uint16_t)((a + 2048) & 4095);
        // Assigned, not added, so the stick has to come before the tilt terms, which add to it.
        m->x_target = (table_sin(a) * f) >> 12;
        m->z_target = (table_cos(a) * f) >> 12;
    }
    const int32_t mass = m->mass;
    // The floe's drag is 25/64 of the mass on the boss level and 24/64 elsewhere: 400 against 384
    // for a mass of 1024.
    const int32_t k = polar_level() == POLAR_LEVEL_BOSS ? (mass * 25) >> 6 : (mass * 3) >> 3;
    m->x_target += (table_sin(PolarTiltZ) * k) >> 12;
    m->z_target -= (table_sin(PolarTiltX) * k) >> 12;
    if (polar_level() == POLAR_LEVEL_TILT && polar_crystal()) {
        // The crystal's tilt pulls computer players less, 3/16 of the mass against 5/8: 192
        // against 640 for a mass of 1024.
        const int32_t w = GameInfoState.CpuPlayers[hero] ? (mass * 3) >> 4 : (mass * 5) >> 3;
        m->x_target += (table_sin(MapSceneRot.z) * w) >> 12;
        m->z_target -= (table_sin(MapSceneRot.x) * w) >> 12;
    }
    // Placed after all the pushes, so that neither the stick nor the tilt can move a winner.
    if (h.status & HERO_WINNER) {
        m->x_velocity = m->z_velocity = 0;
        m->x_target = m->z_target = 0;
        m->speed = 0;
    }
    if (angle_diff_abs(m->facing_target, m->direction) >= SNAP_TURN)
        m->facing_target = (uint16_t)((m->direction + 256) & 0xE00);
}

void PolarInitHeroAngle(int32_t hero)
{
    if (!valid(hero))
        return;
    HeroSlot &h = Heroes[hero];
    EngineRecord *e = h.model_engine;
    if (!e || !h.motion)
        return;
    // POSE_NO_TURN holds the facing for one frame only, since it is cleared below whether or not
    // it was used.
    if (hero_action_timer(h) == 0 && !(h.pose_flags & POSE_NO_TURN)) {
        // The turn closes a quarter of the gap per frame, or 1/32 as a snowball: a gap of 400
        // turns by 100 or by 12. The shift rounds down, so a positive gap below 4 stays open while
        // a negative one closes.
        const int32_t shift = h.action == POLAR_ACT_SNOWBALL ? 5 : 2;
        e->rs.angles.y = (int16_t)((e->rs.angles.y + (sign12(h.motion->direction - e->rs.angles.y) >> shift)) & 4095);
    }
    h.pose_flags &= (uint16_t)~POSE_NO_TURN;
    e->rs.dirty = 1;
}

void PolarInitHeroEngine(int32_t hero)
{
    if (!valid(hero))
        return;
    HeroSlot &h = Heroes[hero];
    HeroMotion *m = h.motion;
    if (!m || !h.model_engine)
        return;
    if (HeroHooks.HeroFacing)
        HeroHooks.HeroFacing(hero);
    HeroApplyJump(hero);
    // The jump above runs in every move mode, the sliding below only in mode 3.
    if (m->move_mode != 3)
        return;
    // A zero target uses the step down, so how far a hero slides after letting go is set apart
    // from how fast it picks up speed. The targets are those PolarPreMoveHero has built.
    hero_ease_velocity(m->x_velocity, m->x_target, m->x_target ? m->x_step_up : m->x_step_down);
    hero_ease_velocity(m->z_velocity, m->z_target, m->z_target ? m->z_step_up : m->z_step_down);
    polar_move_by(h.model_engine->position.z, m->z_velocity);
    polar_move_by(h.model_engine->position.x, m->x_velocity);
}

int32_t PolarTestAttack(int32_t hero)
{
    const PolarHeroExt *x = polar_hero_ext(hero);
    if (!x || !Heroes[hero].motion || x->meter < PolarHeroAttackPower(hero))
        return 0;
    Pad &pad = Pads[hero];
    // A press during an attack still returns 1 but doesn't start the action again.
    if (pad.game_pressed & POLAR_ATTACK_BUTTON) {
        if (Heroes[hero].action != POLAR_ACT_ATTACK)
            SetHeroAction(hero, POLAR_ACT_ATTACK);
        return 1;
    }
    // Without a fresh press the button is also taken out of the held bits, so keeping it down
    // doesn't count.
    pad.hero_held &= ~POLAR_ATTACK_BUTTON;
    return 0;
}

int32_t polar_exchange_mass(int32_t hero, int32_t m)
{
    if (!valid(hero) || !GameInfoState.CpuPlayers[hero])
        return m;
    const int32_t s = AiPlayerSkill[hero][0];
    // Skill changes the weight of a computer player in a bump. Skill 0 takes 288 off and skill 8
    // takes 32 off, never going below 16; 9 to 24 leave the mass alone; 25 adds 64 and each
    // further point 64 more.
    if (s <= 8) {
        m = m + 32 * s - 288;
        return m <= 16 ? 16 : m;
    }
    if (s >= 25)
        return m + 64 * s - 1536;
    return m;
}

void polar_exchange(int32_t ma, int32_t mb, int32_t &va, int32_t &vb, int32_t clamp)
{
    const int64_t a = va, b = vb;
    // An elastic collision on one axis, in 256ths. Masses 300 and 100 with velocities 40 and 0
    // give 20 and 60: the momentum stays 12000 and the difference in speed changes sign. Equal
    // masses swap their velocities. The callers make sure that the masses don't add up to zero.
    const int64_t v = (((int64_t)ma * a + (int64_t)mb * b) * 256 + (b - a) * 256 * mb) / ((int64_t)ma + mb);
    const int64_t w = v - (b - a) * 256;
    if (clamp) {
        va = clamp_shift(v);
        vb = clamp_shift(w);
    } else {
        va = (int32_t)(v >> 8);
        vb = (int32_t)(w >> 8);
    }
}

void PolarHeroesCollide(int32_t a, int32_t b)
{
    if (!valid(a) || !valid(b))
        return;
    HeroMotion *ma = Heroes[a].motion, *mb = Heroes[b].motion;
    if (!ma || !mb || ma->mass <= 0 || mb->mass <= 0)
        return;
    const int32_t wa = puffed_mass(Heroes[a], polar_exchange_mass(a, ma->mass));
    const int32_t wb = puffed_mass(Heroes[b], polar_exchange_mass(b, mb->mass));
    polar_exchange(wa, wb, ma->x_velocity, mb->x_velocity, 1);
    polar_exchange(wa, wb, ma->z_velocity, mb->z_velocity, 1);
}

void PolarHeroBounceOff(int32_t hero, HeroMotion *body)
{
    if (!valid(hero) || !body || !Heroes[hero].motion)
        return;
    HeroMotion *m = Heroes[hero].motion;
    // The puffed mass counts here, but the skill's change of mass in polar_exchange_mass doesn't,
    // unlike in PolarHeroesCollide.
    const int32_t wa = puffed_mass(Heroes[hero], m->mass), wb = body->mass;
    if (wa <= 0 || wb <= 0)
        return;
    polar_exchange(wa, wb, m->x_velocity, body->x_velocity, 1);
    polar_exchange(wa, wb, m->z_velocity, body->z_velocity, 1);
    m->x_velocity = -m->x_velocity;
    m->z_velocity = -m->z_velocity;
    body->x_velocity = -body->x_velocity;
    body->z_velocity = -body->z_velocity;
}

int32_t PolarHeroCollisions(int32_t hero)
{
    if (!valid(hero))
        return 0;
    HeroSlot &h = Heroes[hero];
    if (!h.model_engine || !h.motion)
        return 0;
    int32_t touched = 0;
    for (int32_t j = 0; j < 4; j++) {
        HeroSlot &o = Heroes[j];
        if (j == hero || (o.status & HERO_OUT) || !o.model_engine)
            continue;
        const int64_t dx = (int64_t)o.model_engine->position.x - h.model_engine->position.x;
        const int64_t dz = (int64_t)o.model_engine->position.z - h.model_engine->position.z;
        const int64_t d = mode_root64(dx * dx + dz * dz);
        if (d > COLLIDE_REACH)
            continue;
        touched = 1;
        // Drawn for every touch, even when no sound uses it; moving it into the call below would
        // change the random numbers that follow.
        const int32_t r = Random(4);
        const int32_t g = get_angle((int32_t)dx, (int32_t)dz);
        PolarHeroesCollide(hero, j);
        // Taken after the exchange, so it is the hero's new speed that sounds: above 32 a bump,
        // above 64 the rumble and the call as well. A hero that hands all its speed to an equal
        // one at rest makes no sound.
        const int64_t s2 = speed_sq(h.motion);
        if (s2 > 1024)
            play(h.action == POLAR_ACT_SNOWBALL ? SFX_SNOW : SFX_BUMP + r, &h.model_engine->position);
        if (s2 > 4096) {
            pad_rumble_small(hero, 10);
            pad_rumble_big(hero, 10, 255);
            bump_call(hero);
        }
        hand_over(hero, j);
        const int32_t spread = COLLIDE_SPREAD - (int32_t)d;
        // Only this hero is moved. Its position is read afresh for each further hero, so one push
        // can bring about or undo the next contact.
        polar_move_by(h.model_engine->position.x, -((table_sin(g) * spread) >> 12));
        polar_move_by(h.model_engine->position.z, -((table_cos(g) * spread) >> 12));
    }
    if (polar_level() == POLAR_LEVEL_BOSS)
        return bear_bounces(hero) | touched;
    // The other bodies on the floe (the walrus, while its on-floe word is set): their box
    // pushes the hero out, and the two exchange momentum by their masses, unclamped.
    for (NasObject *b = PolarBears; b; b = b->group_next) {
        EngineRecord *e = b->first_engine;
        // PolarBoxOverlap moves the hero when it hits, so it has to stay last in the test, after
        // every reason to pass the body over.
        if (!walrus_on_floe(b) || !e || e == h.model_engine || !PolarBoxOverlap(e, 0, h.model_engine))
            continue;
        touched = 1;
        HeroMotion *body = (HeroMotion *)FindExtension(b, POLAR_PUSH_EXT_TYPE);
        if (!body || h.motion->mass <= 0 || body->mass <= 0)
            continue;
        polar_exchange(h.motion->mass, body->mass, h.motion->x_velocity, body->x_velocity, 0);
        polar_exchange(h.motion->mass, body->mass, h.motion->z_velocity, body->z_velocity, 0);
    }
    return touched;
}

// Treats the box as a rectangle with a rounded margin and pushes the target out of that margin.
// The target's offset is turned into the box's own axes, measured there, and the push turned back.
// A centre inside the rectangle itself gives 0 and no push.
int32_t PolarBoxOverlap(EngineRecord *box, int32_t wide, EngineRecord *target)
{
    if (!box || !target)
        return 0;
    const int32_t radius = wide ? 300 : 256;
    const int32_t yaw = box->rs.angles.y;
    const int64_t c = table_cos(yaw), s = table_sin(yaw);
    const int64_t dx = (int64_t)target->position.x - box->position.x;
    const int64_t dz = (int64_t)target->position.z - box->position.z;
    const int64_t lx = (c * dx - s * dz) >> 12, lz = (s * dx + c * dz) >> 12;
    const int64_t ox = lx > BOX_HALF_X ? lx - BOX_HALF_X : lx < -BOX_HALF_X ? lx + BOX_HALF_X : 0;
    const int64_t oz = lz > BOX_HALF_Z ? lz - BOX_HALF_Z : lz < -BOX_HALF_Z ? lz + BOX_HALF_Z : 0;
    if (ox == 0 && oz == 0)
        return 0;
    int64_t dist, ux = 0, uz = 0;
    if (ox != 0 && oz != 0) {
        dist = mode_root64(ox * ox + oz * oz);
        // At a corner both axes get the full depth, not a share by direction: 30 and 40 beyond the
        // corner is a distance of 50, and with radius 256 the push is 206 along each of the box's
        // axes.
        ux = ox > 0 ? 4096 : -4096;
        uz = oz > 0 ? 4096 : -4096;
    } else if (ox != 0) {
        dist = ox > 0 ? ox : -ox;
        ux = ox > 0 ? 4096 : -4096;
    } else {
        dist = oz > 0 ? oz : -oz;
        uz = oz > 0 ? 4096 : -4096;
    }
    if (dist >= radius)
        return 0;
    // The inverse of the rotation above, with the signs of the sine terms swapped.
    const int64_t wx = (c * ux + s * uz) >> 12, wz = (-s * ux + c * uz) >> 12;
    polar_move_by(target->position.x, ((radius - dist) * wx) >> 12);
    polar_move_by(target->position.z, ((radius - dist) * wz) >> 12);
    return 1;
}

void PolarInitShadow(int32_t hero)
{
    if (!valid(hero) || Heroes[hero].character == HERO_NOT_PLAYED_CHARACTER)
        return;
    ModelCreateShadow(hero);
    PolarShadowState[hero] = POLAR_SHADOW_FRAME;
    HeroSlot &h = Heroes[hero];
    if (h.shadow_engine && h.model_engine) {
        h.shadow_engine->rs.angles.y = h.model_engine->rs.angles.y;
        h.shadow_engine->rs.dirty = 1;
    }
}

void PolarUpdateShadow(int32_t hero)
{
    if (!valid(hero))
        return;
    HeroSlot &h = Heroes[hero];
    EngineRecord *s = h.shadow_engine;
    if (!s || !h.model_engine)
        return;
    s->rs.angles.y = h.model_engine->rs.angles.y;
    s->rs.dirty = 1;
    s->position = h.model_engine->position;
    // The shadow follows the hero across the floe but stays at height 0, whatever the hero's own
    // height.
    s->position.y = 0;
    const int32_t hidden = h.character == HERO_NOT_PLAYED_CHARACTER || h.action == POLAR_ACT_OUT ||
                           h.action == POLAR_ACT_OFF_ICE || (h.status & HERO_GONE);
    if (s->first_sub) {
        if (hidden)
            s->first_sub->flags &= ~SUB_VISIBLE;
        else
            s->first_sub->flags |= SUB_VISIBLE;
    }
}

void PolarEmptyStub6(int32_t) {}

