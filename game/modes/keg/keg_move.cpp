// The keg heroes' movement hooks: the pad turned into a heading and a speed (slow while the
// drop button is held), the move itself, the coal a hero drops as it goes, the detonation of a
// held pick-up, the hero collision step (the mallet mode's, game/modes/shared/mode_kick.h), and
// the icon over a hero's head.
#include <cstdlib>

#include "game/core/maths.h"
#include "game/hero/hero.h"
#include "game/hero/herofields.h"
#include "game/hero/herohooks.h"
#include "game/hero/heromove.h"
#include "game/load/dbase.h"
#include "game/modes/keg/chase.h"
#include "game/modes/shared/mode_geometry.h"
#include "game/modes/shared/mode_kick.h"
#include "game/objects/collide.h"
#include "game/objects/nas.h"
#include "game/objects/naslist.h"
#include "game/shell/gameinfo.h"
#include "game/shell/pads.h"
#include "sound/sound.h"

#include "game/modes/keg/keg_premap.inc"

namespace {

constexpr int32_t GROUND = -49;        // a model y of this or more is on the ground
constexpr int64_t COAL_SPACING = 1023; // squared distance from the last coal before the next
constexpr int32_t DETONATE_HALF = 896, SFX_DETONATE = 1082, PUFF_DETONATE = 3;
constexpr int32_t ICON_HEIGHT = 768, ICON_TURN = 56;

void clear_velocities(HeroMotion *m)
{
    m->x_target = 0;
    m->z_target = 0;
}

// The hero's last coal, while it is still that coal.
NasObject *last_coal(int32_t hero)
{
    NasObject *c = ChaseHeroCoal[hero];
    if (!c)
        return nullptr;
    const int32_t row = nas_find_type(CHASE_COAL_TYPE);
    if (!(c->status & NAS_ALIVE) || row < 0 || c->type_index != row || chase_word(c, COAL_OWNER) != hero ||
        !c->first_engine) {
        ChaseHeroCoal[hero] = nullptr;
        return nullptr;
    }
    return c;
}

} // namespace

void ChasePreMoveHero(int32_t hero)
{
    HeroSlot &h = Heroes[hero];
    HeroMotion *m = h.motion;
    if (!m)
        return;
    Pad &pad = Pads[hero];
    m->speed = 0;
    if (hero_action_timer(h) != 0) {
        pad.hero_held = 0;
        clear_velocities(m);
        m->facing_target = m->direction;
    } else if (!(pad.hero_held & PAD_DPAD)) {
        clear_velocities(m);
        m->facing_target = m->direction;
    } else {
        m->direction = (uint16_t)((pad.stick_angle + 2048) & 4095);
        if (m->may_move) {
            const int32_t c = h.character <= 9 ? h.character : 0;
            const int32_t gear = m->speed_gear ? 1 : 0;
            const int16_t *row = ChaseRunSpeeds + 3 * c;
            int32_t s = row[gear];
            if (h.powerup == 19)
                s += row[2];
            if (m->move_mode == 2 || m->move_mode == 3) {
                m->x_target = (table_cos(m->direction + 1024) * s) >> 12;
                m->z_target = (table_cos(m->direction ^ 2048) * s) >> 12;
            }
            m->speed = s;
        }
    }
    m->direction &= 4095;
    if (angle_diff_abs(m->direction, m->facing_target) >= 273)
        m->facing_target = (uint16_t)((m->direction + 256) & 0xE00);
}

void ChaseMoveHero(int32_t hero)
{
    HeroSlot &h = Heroes[hero];
    HeroMotion *m = h.motion;
    EngineRecord *e = h.model_engine;
    if (!m || !e)
        return;
    const int32_t held = Pads[hero].hero_held;
    h.flash_timer = 0;
    m->speed_gear = (held & CHASE_PAD_DROP) ? 0 : 1;
    DefMoveHero(hero);
    const int32_t grounded = e->position.y >= GROUND;
    // The spacing is measured from where the hero stood when it dropped its last coal: the
    // coal itself lies 100 to 130 units away, so measured from the coal a hero standing
    // still would drop one every frame.
    if ((held & CHASE_PAD_DROP) && grounded) {
        ChaseHeroSpeed[hero] = CHASE_DROP_RESET;
        const LongVector &from = ChaseHeroDropPoint[hero];
        if (!last_coal(hero) ||
            mode_xz_square((int64_t)e->position.x - from.x, (int64_t)e->position.z - from.z) > COAL_SPACING)
            if (NasObject *coal = ChaseSpawnCoal(hero)) {
                ChaseHeroCoal[hero] = coal;
                ChaseHeroDropPoint[hero] = e->position;
            }
    } else if (--ChaseHeroSpeed[hero] < 1) {
        ChaseHeroSpeed[hero] = 0;
        ChaseFlameObj[hero] = 0;
    }
    if ((held & CHASE_PAD_DETONATE) && grounded && ChaseHeroState[hero].pickup)
        ChaseDetonate(hero);
}

void ChaseDetonate(int32_t hero)
{
    HeroSlot &h = Heroes[hero];
    EngineRecord *e = h.model_engine;
    if (!e)
        return;
    PlaySfx(SFX_DETONATE, nullptr, &e->position, 4096, 0x1E00, 0);
    chase_hide_icon(hero);
    ChaseHeroState[hero].pickup = 0;
    const LongVector at = e->position;
    int32_t delay = 0;
    CoalChainHit(at, hero, 0, DETONATE_HALF, &delay);
    ChaseHitHeroesNear(at, hero, DETONATE_HALF);
    chase_puff(at, PUFF_DETONATE, &HeroModelBank[ChasePropEntry]);
}

// The mallet mode's step, solids and all.
int32_t ChaseHeroKickCollision(int32_t hero) { return mode_kick_collision(hero); }

int32_t ChaseHeroTestJump(int32_t hero)
{
    if (!(Pads[hero].game_pressed & CHASE_PAD_JUMP))
        return 0;
    SetHeroAction(hero, CHASE_ACT_JUMP);
    return 1;
}

int32_t ChaseNoKick(int32_t) { return 0; }

int32_t ChaseHeroTestRun(int32_t hero)
{
    const HeroMotion *m = Heroes[hero].motion;
    if (!m || m->speed <= 0)
        return 0;
    SetHeroAction(hero, CHASE_ACT_RUN);
    return 1;
}

void ChaseHero_ExtraEffects(int32_t hero)
{
    if (!chase_hero_index(hero))
        return;
    HeroSlot &h = Heroes[hero];
    EngineRecord *icon = hero_icon_engine(h);
    if (!icon || !h.model_engine)
        return;
    icon->position = {h.model_engine->position.x, h.model_engine->position.y - ICON_HEIGHT,
                      h.model_engine->position.z};
    icon->rs.angles.y = (int16_t)((icon->rs.angles.y + ICON_TURN) & 4095);
    icon->rs.dirty = 1;
}
