// The boss fight's computer heroes (the HeroBot hook; they only write their hero's pad). A
// computer hero fetches the nearest crate lying free and throws it: at the boss while it stands
// exposed, else at the nearest minion that may be hit. While the boss is exposed a crate lying
// between the hero and the boss is kicked at it instead, and a minion close by is knocked back
// with the attack button.
#include "game/core/maths.h"
#include "game/hero/hero.h"
#include "game/level/retry.h"
#include "game/modes/firstboss/mokko.h"
#include "game/modes/firstboss/mokko_minion_local.h"
#include "game/modes/shared/crate.h"
#include "game/modes/shared/mode_geometry.h"
#include "game/objects/naslist.h"
#include "game/shell/pads.h"

namespace {

constexpr int32_t BUTTON_GRAB = 0x2000, BUTTON_ATTACK = 0x8000;
constexpr int32_t THROW_RANGE = 1100, AIMED = 96, GRAB_NEAR = 320, KICK_NEAR = 300, KICK_LINE = 160;
constexpr int32_t MINION_CLOSE = 360;

int32_t distance(const LongVector &a, const LongVector &b)
{
    return mode_xz_distance((int64_t)a.x - b.x, (int64_t)a.z - b.z);
}

// The stick's angle that walks from `me` toward `to` (the hero moves along the stick turned
// about).
int32_t stick_to(const LongVector &me, const LongVector &to) { return get_angle(to.x - me.x, to.z - me.z) & 0xFFF; }

// The minion that may be hit nearest to the hero, or null.
EngineRecord *nearest_minion(const LongVector &me)
{
    EngineRecord *best = nullptr;
    int32_t best_d = 0;
    for (const MokkoMinionSlot &s : MokkoMinionSlots) {
        const MokkoMinionData *d = s.object ? mokko_minion_data(s.object) : nullptr;
        if (!d || !s.engine || !(d->reacts & REACT_HIT))
            continue;
        const int32_t dist = distance(me, s.engine->position);
        if (!best || dist < best_d) {
            best = s.engine;
            best_d = dist;
        }
    }
    return best;
}

// The crate lying free nearest to the hero, or null.
NasObject *nearest_crate(const LongVector &me)
{
    NasObject *best = nullptr;
    int32_t best_d = 0;
    for (NasObject *o = HeadOfObjects; o; o = o->object_next) {
        const CrateData *d = crate_data(o);
        const EngineRecord *e = o->first_engine;
        if (!d || !e || e->partner || d->state != CS_REST || !(d->reacts & REACT_GRAB) || mokko_minion_slot(o) >= 0)
            continue;
        const int32_t dist = distance(me, e->position);
        if (!best || dist < best_d) {
            best = o;
            best_d = dist;
        }
    }
    return best;
}

bool boss_exposed() { return MokkoBossCount == MOKKO_EXPOSED && MokkoBossFlag == 1 && MokkoBoss.engine; }

// The hero's facing is within AIMED of the way to `to`.
bool faces(const HeroSlot &h, const LongVector &to)
{
    const LongVector &me = h.model_engine->position;
    const int32_t facing = h.motion ? h.motion->direction & 0xFFF : h.model_engine->rs.angles.y & 0xFFF;
    return angle_diff_abs(facing, get_angle(me.x - to.x, me.z - to.z) & 0xFFF) < AIMED;
}

} // namespace

void MokkoHeroBot(int32_t hero)
{
    if (hero < 0 || hero > 3)
        return;
    HeroSlot &h = Heroes[hero];
    if (!h.model_engine || !h.ai || !mode_hero_in_play(hero))
        return;
    const LongVector &me = h.model_engine->position;
    const bool press = (GameFrameCount & 1) == 0; // a button goes down every other frame
    int32_t pad = 0, stick = -1;
    EngineRecord *aim = boss_exposed() ? MokkoBoss.engine : nearest_minion(me);

    if (h.held_object) {
        if (aim) {
            stick = stick_to(me, aim->position);
            if (distance(me, aim->position) <= THROW_RANGE && faces(h, aim->position)) {
                stick = -1;
                if (press)
                    pad |= BUTTON_GRAB;
            }
        }
    } else if (EngineRecord *m = nearest_minion(me); m && distance(me, m->position) < MINION_CLOSE) {
        stick = stick_to(me, m->position);
        if (press && faces(h, m->position))
            pad |= BUTTON_ATTACK;
    } else if (NasObject *c = nearest_crate(me)) {
        const LongVector &at = c->first_engine->position;
        stick = stick_to(me, at);
        const int32_t dist = distance(me, at);
        const bool in_line = boss_exposed() && angle_diff_abs(stick, stick_to(me, MokkoBoss.engine->position)) < KICK_LINE;
        if (in_line && dist < KICK_NEAR && faces(h, at)) {
            if (press)
                pad |= BUTTON_ATTACK;
        } else if (dist < GRAB_NEAR && faces(h, at)) {
            stick = -1;
            if (press)
                pad |= BUTTON_GRAB;
        }
    }
    if (stick >= 0) {
        pad |= DirPadBits[((stick + 256) >> 9) & 7];
        Pads[hero].stick_angle = stick;
    }
    h.ai->drive = 1;
    set_joypad(hero, pad);
}
