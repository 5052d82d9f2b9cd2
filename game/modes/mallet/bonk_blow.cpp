// The mallet mode's blows and bodies: the shockwave of a charged swing, the mallet blow that
// knocks back the heroes around a point (and may hit the risen stools there), and the hero
// collision step (bodies against bodies, the mallet's box and a carried object against other
// heroes, bodies against the solids: the step the keg mode shares, game/modes/shared/mode_kick.h).
#include "game/core/geometry.h"
#include "game/core/maths.h"
#include "game/hero/herofields.h"
#include "game/hero/herohooks.h"
#include "render/engine.h"
#include "render/layer/navigate.h"
#include "game/modes/mallet/bonk.h"
#include "game/modes/shared/crate.h"
#include "game/modes/shared/mode_geometry.h"
#include "game/modes/shared/mode_kick.h"
#include "game/objects/collide.h"
#include "game/objects/naslist.h"
#include "game/shell/gameinfo.h"
#include "game/shell/pads.h"
#include "render/layer/xform.h"
#include "sound/sound.h"

namespace {

constexpr int32_t SHOCK_RADIUS = 896, BIG_SHOCK_RADIUS = 1536, BIG_SHOCK_SCALE = 0x8000;
constexpr int32_t RING_BELOW = 128;
constexpr int32_t SFX_BIG_SHOCK = 1837, SFX_KNOCKED = 1094;
constexpr int32_t KNOCK_SPEED = 80, KNOCK_SLIDE = 5, KNOCK_HEALTH = 20;
constexpr uint32_t KNOCK_FLAGS = 0x8001;
constexpr uint32_t MALLET_MASK = 0x01;

// Needs a hero with a model engine, which BonkMalletHit has checked. The angle points from the
// hero to the blow, so the slide below is subtracted to push the hero away.
void knock_back(int32_t i, const LongVector *point)
{
    HeroSlot &h = Heroes[i];
    HeroMotion *m = h.motion;
    const LongVector &p = h.model_engine->position;
    const int32_t toward = get_angle(point->x - p.x, point->z - p.z);
    if (m) {
        if (m->move_mode == 2 || m->move_mode == 3) {
            // The sine table is scaled to 4096, so straight along an axis this changes the
            // velocity by 4096 * 5 / 256 = 80.
            m->x_velocity -= (table_sin(toward) * KNOCK_SLIDE) >> 8;
            m->z_velocity -= (table_cos(toward) * KNOCK_SLIDE) >> 8;
        }
        m->push_direction = (uint16_t)(toward & 4095);
        m->push_speed = KNOCK_SPEED;
    }
    HeroTakeHit(i, 0, -1, KNOCK_FLAGS, SFX_KNOCKED);
    // Set after the hit, so the hero ends at this health whatever the hit did to it.
    h.health = KNOCK_HEALTH;
    pad_rumble_small(i, 15);
    BonkHidePowerup(i);
    const int32_t c = h.character <= 9 ? h.character : 0;
    PlaySfx(HeroHitSfx[c][Random(4)], nullptr, &p, 4096, 7680, 0);
}

} // namespace

void BonkMalletHit(const LongVector *point, int32_t radius, int32_t hero, int32_t flags)
{
    if (!point || (GameInfoState.ExitFlags & 0x801))
        return;
    for (int32_t i = 0; i < 4; i++) {
        HeroSlot &h = Heroes[i];
        // The striker is spared, and so is a hero still recovering: SetBonkHeroHit starts that
        // count, which keeps a second blow from landing on a hero already knocked down.
        if (i == hero || !h.model_engine || hero_recovery(h) != 0 || h.flash_timer != 0)
            continue;
        const LongVector &p = h.model_engine->position;
        // A hero exactly at the radius is hit, as is a stool in the loop below.
        if (mode_xz_distance((int64_t)p.x - point->x, (int64_t)p.z - point->z) > radius)
            continue;
        knock_back(i, point);
    }
    if (!(flags & BONK_BLOW_STOOLS) || BonkEntryCur <= 0)
        return;
    // Walks the stool slots and not the crates, so a blow cannot smash a crate. One blow may score
    // several stools.
    for (const BonkEntry &s : BonkEntries) {
        NasObject *o = s.object;
        if (!o || !o->first_engine || !bonk_stool_risen(o))
            continue;
        const LongVector &q = o->first_engine->position;
        if (mode_xz_distance((int64_t)q.x - point->x, (int64_t)q.z - point->z) <= radius)
            BonkScoreStool(hero, o);
    }
}

void BonkSpawnShockwave(int32_t hero)
{
    if (hero < 0 || hero > 3)
        return;
    HeroSlot &h = Heroes[hero];
    EngineRecord *e = h.model_engine;
    if (!e)
        return;
    // The blow is centred on the mallet when the model has that point and on the hero's own
    // position otherwise. The second assignment makes the fallback independent of what a failed
    // search left in point.
    LongVector point = e->position;
    if (!h.model_part || !sub_find_point(e, h.model_part, MALLET_MASK, &point))
        point = e->position;
    NasObject *ring = CreateNAS(point.x, World_floor_level - RING_BELOW, point.z, BONK_SHOCKWAVE_TYPE, NAS_CREATE_DEFAULT);
    if (BonkSlots[hero].powerup == BONK_POWERUP_SHOCKWAVE) {
        PlaySfx(SFX_BIG_SHOCK, nullptr, &e->position, 4096, 7680, 0);
        // The large blow depends on its ring: when no ring could be created, nobody is struck and
        // the power-up is kept.
        if (ring) {
            pad_rumble_small(hero, 5);
            bonk_target_scale(ring) = BIG_SHOCK_SCALE;
            BonkMalletHit(&point, BIG_SHOCK_RADIUS, hero, BONK_BLOW_STOOLS);
            BonkHidePowerup(hero);
        }
    } else {
        // The ordinary shockwave passes no flags, so it knocks back heroes but scores no stools.
        // The target of the swing is handled separately by strike_target.
        BonkMalletHit(&point, SHOCK_RADIUS, hero, 0);
    }
    PlaySfx(BonkShockwaveSfx[hero], nullptr, &e->position, 4096, 7680, 0);
}

int32_t BonkHeroKickCollision(int32_t hero) { return mode_kick_collision(hero); }
