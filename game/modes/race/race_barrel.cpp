// TOXIC DASH's barrels: pieces of the map scene (frame 0x5006) that burst when a hero drives
// into them, dazing it, and come back at their place some three to four seconds later.
#include <cstdio>
#include <cstring>

#include "game/core/maths.h"
#include "game/core/ovlsection.h"
#include "game/hero/hero.h"
#include "game/modes/race/race.h"
#include "game/modes/race/race_local.h"
#include "render/layer/subobject.h"
#include "sound/sound.h"

#include "game/modes/race/race_premap.inc"

// Keeps a table of the barrels found in the map scene and runs each between two states, 1 standing
// and 2 burst. RaceInitBarrels has to fill the table before RaceUpdateBarrels can do anything. For
// a standing barrel the update calls RaceBarrelHitHero, which pushes heroes out and trades speed
// through RaceBarrelBump; a touch then hides the barrel and starts its respawn count. The pieces
// belong to the scene and are only pointed to, so showing and hiding is done with the piece's
// visible flag.
OVL_MODE(race) RaceBarrel RaceBarrels[RACE_BARRELS_MAX];
OVL_MODE(race) int32_t RaceBarrelCount;

namespace {

constexpr uint16_t BARREL_FRAME = 0x5006;
constexpr int32_t BARREL_REACH = 384, BURST_RISE = 210, COMEBACK_FX = 4;

} // namespace

void RaceInitBarrels()
{
    RaceBarrelCount = 0;
    std::memset(RaceBarrels, 0, sizeof RaceBarrels);
    for (int32_t i = 0; i < race_scene_pieces() && RaceBarrelCount < RACE_BARRELS_MAX; i++) {
        SubObject *piece = race_scene_piece(i);
        if (!piece || piece->frame != BARREL_FRAME)
            continue;
        RaceBarrel &b = RaceBarrels[RaceBarrelCount++];
        b.pair[0] = b.pair[1] = 0x0500;
        b.mass = 128;
        b.piece = piece;
        b.state = 1;
        b.home = {piece->x, piece->y, piece->z};
    }
    std::printf("%d  barrels found\n", RaceBarrelCount);
}

// Per axis, in whole units: the hero (mass 256) against the barrel (128), the hero's new speed
// in 1/256 units; the barrel keeps that less the speed difference.
void RaceBarrelBump(int32_t hero, RaceBarrel *barrel)
{
    RaceHeroExt *x = race_ext(hero);
    if (!x || !barrel)
        return;
    int32_t *hv[2] = {&x->velX, &x->velZ};
    int32_t *bv[2] = {&barrel->velX, &barrel->velZ};
    for (int32_t k = 0; k < 2; k++) {
        const int64_t uh = *hv[k] / 256, ub = *bv[k] / 256;
        // An elastic hit. A hero at 30 units (7680) against a resting barrel gives (7680 - 3840) *
        // 256 / 384 = 2560, or 10 units, and the barrel gets 2560 + 30 * 256 = 10240, or 40 units.
        // Momentum is kept: 256 * 30 = 256 * 10 + 128 * 40.
        const int64_t nh = (256 * uh + 128 * (2 * ub - uh)) * 256 / 384;
        *hv[k] = race_sat(nh);
        *bv[k] = race_sat(nh - (ub - uh) * 256);
    }
}

// Returns 1 when the barrel had to be moved, and 0 when its place was free or it has no piece.
// Each standing barrel closer than 384 pushes the piece out to that distance, in table order, so a
// later push starts from where an earlier one left it.
int32_t RaceBarrelSpaceFree(RaceBarrel *barrel)
{
    SubObject *p = barrel ? barrel->piece : nullptr;
    if (!p)
        return 0;
    int32_t pushed = 0;
    for (int32_t i = 0; i < RaceBarrelCount && i < RACE_BARRELS_MAX; i++) {
        const RaceBarrel &o = RaceBarrels[i];
        if (&o == barrel || o.state != 1 || !o.piece)
            continue;
        const int64_t dx = (int64_t)p->x - o.piece->x, dz = (int64_t)p->z - o.piece->z;
        if (race_sq(dx, dz) >= (int64_t)BARREL_REACH * BARREL_REACH)
            continue;
        const int32_t a = race_angle_to(dx, dz);
        p->x = race_sat((int64_t)o.piece->x + ((table_sin(a) * BARREL_REACH) >> 12));
        p->z = race_sat((int64_t)o.piece->z + ((table_cos(a) * BARREL_REACH) >> 12));
        pushed = 1;
    }
    return pushed;
}

// Does not stop at the first hero: each one in reach is put back on the 384 circle and bumped. A
// hero already off the track is spared only the sound and the daze.
int32_t RaceBarrelHitHero(RaceBarrel *barrel)
{
    const SubObject *p = barrel ? barrel->piece : nullptr;
    if (!p)
        return 0;
    int32_t touched = 0;
    for (int32_t h = 0; h < 4; h++) {
        EngineRecord *e = Heroes[h].model_engine;
        if (!e)
            continue;
        const int64_t dx = (int64_t)e->position.x - p->x, dz = (int64_t)e->position.z - p->z;
        if (race_sq(dx, dz) >= (int64_t)BARREL_REACH * BARREL_REACH)
            continue;
        touched = 1;
        const int32_t a = race_angle_to(dx, dz);
        // Copied before the push, because race_moved is given the place the hero came from.
        const LongVector from = e->position;
        e->position.x = race_sat((int64_t)p->x + ((table_sin(a) * BARREL_REACH) >> 12));
        e->position.z = race_sat((int64_t)p->z + ((table_cos(a) * BARREL_REACH) >> 12));
        race_moved(h, from);
        RaceBarrelBump(h, barrel);
        if (Heroes[h].action != RACE_ACT_OFFTRACK) {
            race_sfx(1635 + Random(2));
            race_daze(h);
        }
    }
    return touched;
}

void RaceUpdateBarrels()
{
    for (int32_t i = 0; i < RaceBarrelCount && i < RACE_BARRELS_MAX; i++) {
        RaceBarrel &b = RaceBarrels[i];
        if (!b.piece)
            continue;
        if (b.state == 1) {
            b.frame_a = b.frame_b = 0;
            if (RaceBarrelHitHero(&b)) {
                b.state = 2;
                b.respawn = 180 + Random(60);
                b.piece->flags &= ~SUB_VISIBLE;
                const LongVector at = {b.piece->x, race_sat((int64_t)b.piece->y - BURST_RISE), b.piece->z};
                race_effect(1, at, 5, RaceEffectsEntry);
            }
        } else if (b.state == 2) {
            if (b.respawn == COMEBACK_FX)
                race_effect(9, b.home, 1, 0);
            // Tested before it is decremented, so a count of 180 brings the barrel back on the
            // 182nd update, five updates after the comeback effect. Heroes are tested again from
            // the update after that.
            if (b.respawn-- < 0) {
                b.piece->flags |= SUB_VISIBLE;
                b.state = 1;
            }
        }
    }
}
