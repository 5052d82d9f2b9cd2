// The gem mode's heroes: the pad turned into a wanted velocity that the real one follows by a
// fixed step (a sliding mount), the facing, the arena's rim, the elastic contacts and rams
// between heroes, and the six actions 99..104 (idle, run, throw, dash, dazed, winner).
#include <cstdlib>

#include "game/camera/camera.h"
#include "game/core/maths.h"
#include "game/hero/heroanim.h"
#include "game/hero/heromove.h"
#include "game/hero/herowin.h"
#include "game/modes/gem/dino.h"
#include "game/modes/shared/mode_geometry.h"
#include "game/objects/collide.h"
#include "game/objects/nas.h"
#include "game/shell/gameinfo.h"
#include "game/shell/pads.h"
#include "sound/sound.h"

// Moves the heroes in two stages: DinoPreMoveHero turns the pad into a target velocity, and
// DinoMoveHero eases the real velocity towards it, moves the hero and applies the rim. Each action
// has a Set function for its entry and a step function; outside the winner's, the step runs
// contacts, animation and the winner check in that order. The stages and actions share the hero's
// motion, its pad and its DinoHero extension. A ram can change the action of both heroes in the
// middle of a step, so code after DinoHeroCollide tests the action again.
const int32_t DinoSteerTable[17] = {48, 50, 52, 54, 56, 58, 60, 62, 64, 78, 82, 86, 90, 94, 98, 102, 106};
const HeroVictorySeq DinoVictorySeqs[4] = {{"WIN", 13}, {"WIN", 13}, {"WIN", 13}, {"WIN", 13}};

namespace {

constexpr int32_t VOLUME = 4096, PITCH = 7680;
constexpr int32_t STEER_MIN = 84, STEER_MAX = 106;
constexpr int32_t DASH_SPEED = 178; // 4096 * 89 / 2048
constexpr int32_t DASH_COOLDOWN = 30;
// HERO_PUSH exceeds HERO_REACH so that a pushed hero ends just out of contact: at a distance of
// 400 the push is 14, which leaves 414.
constexpr int32_t HERO_REACH = 411, HERO_PUSH = 414;
constexpr int32_t RIM_BACK = 2814;
constexpr int32_t SFX_BUMP = 1744, SFX_RUN = 1700, SFX_THROW = 1715, SFX_DASH = 1732, SFX_MARKS = 1708;
constexpr uint16_t SEQ_IDLE = 77, SEQ_RUN = 78, SEQ_THROW = 79, SEQ_DASH = 80;
// Indexed by character 1 to 8; entry 0 is a filler. Each value starts a run of four sounds, so
// character 3 plays one of 103 to 106.
constexpr int32_t HURT_BASE[9] = {0, 3, 53, 103, 153, 303, 353, 253, 203};

void sfx_at(int32_t n, const HeroSlot &h)
{
    PlaySfx(n, nullptr, h.model_engine ? &h.model_engine->position : nullptr, VOLUME, PITCH, 0);
}

// The range is tested first, so Heroes is not indexed with a bad number. The step functions rely
// on this for both the engine and the motion pointer.
bool valid(int32_t h) { return h >= 0 && h < 4 && Heroes[h].model_engine && Heroes[h].motion; }

void stop_voice(HeroSlot &h)
{
    if (h.model_engine && h.model_engine->sound_voice)
        StopSfx((SfxInstance *)h.model_engine->sound_voice);
}

// DinoMoveHero uses the up step on an axis with a target and the down step on an axis whose target
// is zero.
void set_steps(HeroMotion *m, int16_t up, int16_t down)
{
    m->x_step_up = m->z_step_up = up;
    m->x_step_down = m->z_step_down = down;
}

int32_t speed_of(const HeroMotion *m) { return mode_xz_distance(m->x_velocity, m->z_velocity); }

bool winner(const HeroSlot &h) { return (h.status & HERO_WINNER) != 0; }

// A hero rammed by the contacts of its own step is dazed now: its button held through the ram
// must not dash it straight out of the daze.
bool just_rammed(int32_t h) { return Heroes[h].action == DINO_ACT_DAZED; }

// Called last in a step so that winning overrides whatever action the step chose. The second test
// keeps the victory from being restarted on each step.
void check_winner(int32_t h)
{
    if (winner(Heroes[h]) && Heroes[h].action != DINO_ACT_WINNER)
        SetHeroAction(h, DINO_ACT_WINNER);
}

// The hero's heading turned into a velocity of the speed (a heading points back along the path).
void along(uint16_t heading, int32_t speed, int32_t &x, int32_t &z)
{
    x = -(table_sin(heading) * speed >> 12);
    z = -(table_cos(heading) * speed >> 12);
}

// Here h is the hero who was hit and by is the one who dashed. The gem is only marked as knocked;
// PlotDinoGem does the rest. This must come before the daze is set, because SetDinoHeroDazed
// clears the carrying flag tested here. Sending the rammer to idle ends its dash, so it cannot ram
// a second hero with it.
void rammed(int32_t h, int32_t by)
{
    if (DinoHero *d = dino_hero(h)) {
        if (d->carrying && d->gem) {
            if (DinoGem *g = dino_gem(d->gem))
                if (g->state == GEM_CARRIED)
                    g->state = GEM_KNOCKED;
        }
        d->carrying = 0;
    }
    SetHeroAction(h, DINO_ACT_DAZED);
    SetHeroAction(by, DINO_ACT_IDLE);
}

bool in_touch(int32_t o)
{
    return valid(o) && !(Heroes[o].status & (HERO_NOT_PLAYED | HERO_OUT | HERO_GONE));
}

// The rim: returns 1 when the hero was put back, with its direction from the centre.
int32_t keep_in(int32_t h, int32_t *direction)
{
    HeroSlot &hero = Heroes[h];
    EngineRecord *e = hero.model_engine;
    const int64_t x = e->position.x, z = e->position.z;
    if (mode_xz_square(x, z) <= (int64_t)DINO_ARENA_RADIUS * DINO_ARENA_RADIUS)
        return 0;
    // Both coordinates are divided by 4 alike, which leaves the angle as it was. The direction is
    // written only when 1 is returned.
    const int32_t dir = get_angle((int32_t)(x >> 2), (int32_t)(z >> 2)) & 4095;
    e->position.x = table_sin(dir) * RIM_BACK >> 12;
    e->position.z = table_cos(dir) * RIM_BACK >> 12;
    if (speed_of(hero.motion) > 64 && hero.action == DINO_ACT_DASH)
        sfx_at(SFX_BUMP + Random(4), hero);
    *direction = dir;
    return 1;
}

} // namespace

// Null for a bad index, a hero without an object or one without the extension, so callers test the
// result.
DinoHero *dino_hero(int32_t hero)
{
    if (hero < 0 || hero > 3 || !Heroes[hero].object)
        return nullptr;
    return (DinoHero *)FindExtension(Heroes[hero].object, DINO_OWN_EXT);
}

int32_t dino_stick_pushed(int32_t h)
{
    const Pad &pad = Pads[h];
    return pad.stick_magnitude > 15 || (pad.hero_held & PAD_DPAD) != 0;
}

void DinoInitHero(int32_t h)
{
    if (!valid(h))
        return;
    SetHeroAction(h, DINO_ACT_IDLE);
    Heroes[h].model_engine->rs.angles.y = 0;
    Heroes[h].model_engine->rs.dirty = 1;
    if (Heroes[h].object)
        Heroes[h].object->frame_lead = 1536;
}

void DinoPreMoveHero(int32_t h)
{
    if (!valid(h))
        return;
    HeroSlot &hero = Heroes[h];
    HeroMotion *m = hero.motion;
    Pad &pad = Pads[h];
    // A held hero's input is wiped before anything below reads it; the daze relies on this.
    if (hero.hold_timer != 0) {
        pad.hero_held = 0;
        pad.game_pressed = 0;
        pad.stick_magnitude = 0;
    }
    // Targets are rebuilt from zero on each step. A released stick therefore lets the hero slide
    // to a stop, and a dash, which skips the steering below, slows down by its own down step.
    m->x_target = m->z_target = 0;
    const bool live = (pad.status & PAD_CONNECTED) || (hero.ai && hero.ai->drive);
    if (live && hero.action != DINO_ACT_DASH && dino_stick_pushed(h)) {
        // The half turn makes the heading point back along the path; along then negates it, so the
        // hero moves where the stick points.
        m->direction = (uint16_t)((pad.stick_angle + 2048) & 4095);
        const DinoHero *d = dino_hero(h);
        int32_t speed = STEER_MIN;
        if (d && d->carrying) {
            speed = STEER_MAX;
        } else if (GameInfoState.CpuPlayers[h]) {
            // Half the skill picks the speed, clamped to the table: skill 10 gives entry 5 and
            // speed 58, skill 40 gives entry 16 and speed 106.
            int32_t k = AiPlayerSkill[h][0] / 2;
            k = k < 0 ? 0 : k > 16 ? 16 : k;
            speed = DinoSteerTable[k];
        }
        along(m->direction, speed, m->x_target, m->z_target);
        // A thrower can still turn, since the direction is already set, but gets no drive.
        if (hero.action == DINO_ACT_THROW)
            m->x_target = m->z_target = 0;
    }
    if (winner(hero))
        m->x_velocity = m->z_velocity = m->x_target = m->z_target = 0;
    // Snaps to the nearest of eight headings, 512 apart, but only once the direction is 273 away.
    // As that is more than half a sector, a stick resting on a border does not flicker: from
    // target 0, direction 260 changes nothing and 300 gives 556 & 0xE00 = 512.
    if (std::abs(angle_diff(m->direction, m->facing_target)) >= 273)
        m->facing_target = (uint16_t)((m->direction + 256) & 0xE00);
}

void DinoHeroFacing(int32_t h)
{
    if (!valid(h))
        return;
    HeroSlot &hero = Heroes[h];
    EngineRecord *e = hero.model_engine;
    // Closes a quarter of the gap on each step, so the turn is quick at first and then soft.
    if (hero.hold_timer == 0 && !(hero.pose_flags & POSE_NO_TURN))
        e->rs.angles.y = (int16_t)((e->rs.angles.y + (angle_diff(e->rs.angles.y, hero.motion->direction) >> 2)) & 4095);
    // The flag holds for one step; an action that wants no turning must set it again each time.
    hero.pose_flags &= (uint16_t)~POSE_NO_TURN;
    e->rs.dirty = 1;
}

void DinoMoveHero(int32_t h)
{
    if (!valid(h))
        return;
    HeroSlot &hero = Heroes[h];
    HeroMotion *m = hero.motion;
    if (HeroHooks.HeroFacing)
        HeroHooks.HeroFacing(h);
    hero_ease_velocity(m->x_velocity, m->x_target, m->x_target ? m->x_step_up : m->x_step_down);
    hero_ease_velocity(m->z_velocity, m->z_target, m->z_target ? m->z_step_up : m->z_step_down);
    hero.model_engine->position.x = wrap_add(hero.model_engine->position.x, m->x_velocity);
    hero.model_engine->position.z = wrap_add(hero.model_engine->position.z, m->z_velocity);
    int32_t dir = 0;
    // Hitting the rim stops a dash dead. DinoHeroSlide then finds the speed below 32 and returns
    // the hero to idle.
    if (keep_in(h, &dir) && hero.action == DINO_ACT_DASH)
        m->x_velocity = m->z_velocity = m->x_target = m->z_target = 0;
}

void dino_bring_into_arena(int32_t h)
{
    int32_t dir = 0;
    if (!valid(h))
        return;
    keep_in(h, &dir);
    int32_t &y = Heroes[h].model_engine->position.y;
    if (y < -DINO_ARENA_RADIUS || y > DINO_ARENA_RADIUS)
        y = World_floor_level;
}

int32_t DinoKeepInArena(int32_t h)
{
    int32_t dir = 0;
    return valid(h) && keep_in(h, &dir) ? dir : 0;
}

// Moves only hero h out of the contact, but may change the velocity and action of either hero.
// Returns 1 if anyone was in reach.
int32_t DinoHeroCollide(int32_t h)
{
    if (!valid(h))
        return 0;
    HeroSlot &me = Heroes[h];
    int32_t touched = 0;
    for (int32_t o = 0; o < 4; o++) {
        if (o == h || !in_touch(o))
            continue;
        HeroSlot &other = Heroes[o];
        const LongVector &a = me.model_engine->position, &b = other.model_engine->position;
        const int64_t dx = (int64_t)a.x - b.x, dz = (int64_t)a.z - b.z;
        const int32_t d = mode_xz_distance(dx, dz);
        if (d >= HERO_REACH)
            continue;
        touched = 1;
        if (speed_of(me.motion) > 64) {
            sfx_at(SFX_BUMP + Random(4), me);
            Random(4);
        }
        // Speeds are exchanged before the ram is judged. With equal masses, a straight dash at 178
        // into a standing hero hands over all 178, and the victim slides away dazed.
        if (me.motion->mass > 0 && other.motion->mass > 0) {
            dino_elastic(me.motion->mass, other.motion->mass, me.motion->x_velocity, other.motion->x_velocity);
            dino_elastic(me.motion->mass, other.motion->mass, me.motion->z_velocity, other.motion->z_velocity);
        }
        // When both are dashing, the hero being stepped is the one who gets dazed. A hero already
        // dazed cannot be rammed again.
        if (other.action == DINO_ACT_DASH && me.action != DINO_ACT_DAZED)
            rammed(h, o);
        else if (me.action == DINO_ACT_DASH && other.action != DINO_ACT_DAZED)
            rammed(o, h);
        const int32_t away = get_angle((int32_t)dx, (int32_t)dz);
        me.model_engine->position.x = wrap_add(me.model_engine->position.x, table_sin(away) * (HERO_PUSH - d) >> 12);
        me.model_engine->position.z = wrap_add(me.model_engine->position.z, table_cos(away) * (HERO_PUSH - d) >> 12);
    }
    return touched;
}

// One button serves both moves: it throws when a gem is carried and dashes otherwise. Returns 1 if
// an action was started.
int32_t DinoHeroTestShoot(int32_t h)
{
    if (!valid(h) || !(Pads[h].hero_held & PAD_SQUARE))
        return 0;
    DinoHero *d = dino_hero(h);
    if (!d)
        return 0;
    DinoGem *g = d->carrying ? dino_gem(d->gem) : nullptr;
    // Both sides must agree on the carry before the gem is released. The gem's holder is left set,
    // because throw_gem needs it to find the thrower.
    if (g && g->holder == h) {
        SetHeroAction(h, DINO_ACT_THROW);
        g->state = GEM_THROWN;
        d->carrying = 0;
        d->gem = nullptr;
        return 1;
    }
    if (d->dash_cooldown < 1) {
        d->dash_cooldown = DASH_COOLDOWN;
        SetHeroAction(h, DINO_ACT_DASH);
        return 1;
    }
    return 0;
}

void SetDinoHeroIdle(int32_t h)
{
    if (!valid(h))
        return;
    SetHeroSeq(h, SEQ_IDLE);
    stop_voice(Heroes[h]);
    // Puts back the even steps after a dash, which leaves 10 and 6 behind.
    set_steps(Heroes[h].motion, 9, 9);
    Heroes[h].motion->mass = 256;
}

void DinoHeroIdle(int32_t h)
{
    if (!valid(h))
        return;
    DinoHeroCollide(h);
    // The action is tested because the contacts above may have dazed this hero; running would
    // cancel the daze.
    if (dino_stick_pushed(h) && Heroes[h].action == DINO_ACT_IDLE)
        SetHeroAction(h, DINO_ACT_RUN);
    if (!just_rammed(h))
        DinoHeroTestShoot(h);
    ProcessHeroAnim(h);
    check_winner(h);
}

// Sets no steps or mass of its own, so the run keeps those set by the idle action before it.
void SetDinoHeroRun(int32_t h)
{
    if (valid(h))
        SetHeroSeq(h, SEQ_RUN);
}

void DinoHeroRun(int32_t h)
{
    if (!valid(h))
        return;
    if (DinoHero *d = dino_hero(h)) {
        // A cycle of 26 steps, 0 to 25, with one foot heard at 5 and the other at 19. Each hero
        // has its own pair of sounds: hero 2 uses 1704 and 1705.
        d->footstep = d->footstep >= 25 ? 0 : d->footstep + 1;
        if (d->footstep == 5)
            sfx_at(SFX_RUN + 2 * h, Heroes[h]);
        if (d->footstep == 19)
            sfx_at(SFX_RUN + 1 + 2 * h, Heroes[h]);
    }
    DinoHeroCollide(h);
    if (!dino_stick_pushed(h) && Heroes[h].action == DINO_ACT_RUN)
        SetHeroAction(h, DINO_ACT_IDLE);
    if (!just_rammed(h))
        DinoHeroTestShoot(h);
    ProcessHeroAnim(h);
    check_winner(h);
}

void SetDinoHeroShoot(int32_t h)
{
    if (!valid(h))
        return;
    SetHeroSeq(h, SEQ_THROW);
    sfx_at(SFX_THROW + h, Heroes[h]);
}

// Has no button test, so a button still held after the throw cannot turn it into a dash.
void DinoHeroShoot(int32_t h)
{
    if (!valid(h))
        return;
    DinoHeroCollide(h);
    ProcessHeroAnim(h);
    check_winner(h);
}

void SetDinoHeroSlide(int32_t h)
{
    if (!valid(h))
        return;
    HeroSlot &hero = Heroes[h];
    HeroMotion *m = hero.motion;
    sfx_at(SFX_DASH + h, hero);
    set_steps(m, 10, 6);
    // The dash follows the way the model faces, not the stick, and cannot be steered because
    // DinoPreMoveHero ignores the stick during it.
    m->direction = (uint16_t)(hero.model_engine->rs.angles.y & 4095);
    along(m->direction, DASH_SPEED, m->x_velocity, m->z_velocity);
    m->x_target = m->x_velocity;
    m->z_target = m->z_velocity;
    hero.action_frame = 0;
    SetHeroSeq(h, SEQ_DASH);
}

void DinoHeroSlide(int32_t h)
{
    if (!valid(h))
        return;
    HeroSlot &hero = Heroes[h];
    // The dash's smoke puff rises from its third frame (our own mark of the dash animation).
    if (++hero.action_frame == 2)
        if (NasObject *s = CreateNAS(hero.model_engine->position.x, hero.model_engine->position.y,
                                     hero.model_engine->position.z, DINO_SMOKE_TYPE, NAS_CREATE_DEFAULT))
            dino_object_hero(s) = h;
    if (hero.action_frame == 14)
        sfx_at(SFX_MARKS + h, hero);
    DinoHeroCollide(h);
    // The dash ends by speed, not by time. Along one axis, losing 6 a step from 178, it drops
    // below 32 after 25 steps, at 28.
    if (hero.action == DINO_ACT_DASH && speed_of(hero.motion) < 32)
        SetHeroAction(h, DINO_ACT_IDLE);
    ProcessHeroAnim(h);
    check_winner(h);
}

void SetDinoHeroDazed(int32_t h)
{
    if (!valid(h))
        return;
    HeroSlot &hero = Heroes[h];
    // Only the targets are cleared; the velocity won in the ram stays and fades by the steps set
    // next.
    hero.motion->x_target = hero.motion->z_target = 0;
    set_steps(hero.motion, 9, 9);
    SetHeroSeq(h, SEQ_IDLE);
    if (DinoHero *d = dino_hero(h)) {
        // The count goes from 7 to -1, so the daze lasts eight steps.
        d->daze = 7;
        d->carrying = 0;
    }
    pad_rumble_small(h, 10);
    pad_rumble_big(h, 10, 255);
    // An unknown character becomes 0 and makes no sound.
    const int32_t c = hero.character >= 1 && hero.character <= 8 ? hero.character : 0;
    if (c)
        sfx_at(HURT_BASE[c] + Random(4), hero);
}

void DinoHeroDazed(int32_t h)
{
    if (!valid(h))
        return;
    HeroSlot &hero = Heroes[h];
    hero.model_engine->rs.angles.y = (int16_t)((hero.model_engine->rs.angles.y + 128) & 4095);
    hero.model_engine->rs.dirty = 1;
    DinoHeroCollide(h);
    // Renewed on each dazed step, so DinoPreMoveHero wipes the input and DinoHeroFacing does not
    // turn against the spin.
    hero.hold_timer = 2;
    Pads[h].hero_held = 0;
    Pads[h].game_pressed = 0;
    if (DinoHero *d = dino_hero(h))
        if (--d->daze < 0 && hero.action == DINO_ACT_DAZED)
            SetHeroAction(h, DINO_ACT_IDLE);
    ProcessHeroAnim(h);
    check_winner(h);
}

void SetDinoHeroWinner(int32_t h)
{
    if (!valid(h))
        return;
    StartHeroVictory(h);
    SetHeroSeq(h, SEQ_IDLE);
    Heroes[h].model_engine->rs.angles.x = 0;
    Heroes[h].model_engine->rs.dirty = 1;
    stop_voice(Heroes[h]);
    RequestHeroAnim(h, 0);
}

// Runs no contacts. Any velocity another hero passes to the winner is cleared by DinoPreMoveHero.
void DinoHeroWinner(int32_t h)
{
    if (!valid(h))
        return;
    CheckHeroAnim(h);
    if (UpdateHeroVictory(h))
        FinishLevel();
    ProcessHeroAnim(h);
}
