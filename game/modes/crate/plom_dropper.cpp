// The crate dropper, once a frame while the round runs: crates kept up to the variant's cap,
// health pick-ups now and then and in showers, the power-up pick-ups of space and snow, the
// drains' edge crates, and the tumbler of the jungle's crystal challenge.
//
// Each countdown runs to 0 and acts on the frame it reaches 0; an act that could not be done
// (no free drop point, a pick-up that could not be made) leaves it at 0 and is tried again on
// the next frame.
#include "game/core/maths.h"
#include "game/hero/hero.h"
#include "game/modes/crate/plom_round_local.h"
#include "game/objects/collide.h"
#include "game/objects/naslist.h"

constexpr uint32_t HEALTH_PICKUP_TYPE = 0x20C;
constexpr int32_t PICKUP_DROP_Y = -2048;

// 1 when the countdown has reached 0 (after this frame's step).
static int32_t count_down(int16_t &timer)
{
    if (timer > 0)
        timer--;
    return timer <= 0;
}

static void keep_crates()
{
    if (!count_down(PlomCrateTimer))
        return;
    const int32_t b = CrateCounts[0];
    const int32_t c = PlomMaxCrates[plom_heroes_in_play() - 1];
    const int32_t most = c < 4 ? c : 4;
    if (b < c) {
        if (c - b < most) {
            PlomDropCrates(1 + Random(c - b));
            PlomCrateTimer = (int16_t)(8 + Random(20));
        } else {
            PlomDropCrates(most);
            PlomCrateTimer = (int16_t)(2 + Random(10));
        }
    } else {
        PlomCrateTimer = (int16_t)(5 + Random(40));
    }
}

static void health_pickups()
{
    count_down(PlomRainTimer);
    if (PickupCounts[0] > 2 || !count_down(PlomPickupTimer))
        return;
    int32_t *p = PlomFindDropPoint(&PlomDropPos);
    if (!p)
        return;
    if (PlomMakeObject(p[0], World_floor_level, p[1], HEALTH_PICKUP_TYPE, 0x11))
        PlomPickupTimer = (int16_t)(10 + Random(30));
}

static void health_rain()
{
    if (PlomRainCount > 0) {
        if (!count_down(PlomRainDelay))
            return;
        const int32_t *p = PlomDropPoints[Random(256)];
        if (plom_cell_byte(p[0], p[1]) > 15)
            return;
        if (PlomMakeObject(p[0], PICKUP_DROP_Y, p[1], HEALTH_PICKUP_TYPE, 0x11)) {
            PlomRainCount--;
            PlomRainDelay = (int16_t)(2 + Random(4));
        }
        return;
    }
    if (PlomRainTimer > 0)
        return;
    if (PickupCounts[0] > 4) {
        PlomRainTimer = 60;
        return;
    }
    PlomRainCount = (int16_t)(6 + Random(4));
    PlomRainDelay = 0;
    PlomRainTimer = (int16_t)(900 + 30 * Random(20));
}

static void powerup_pickups()
{
    if (!count_down(PlomPowerupTimer))
        return;
    for (int32_t k = KIND_SHIELD; k <= KIND_SLOWMO; k++)
        if (PickupCounts[k - 16]) {
            PlomPowerupTimer = (int16_t)(150 + 30 * Random(10));
            return;
        }
    const int32_t kind = KIND_SHIELD + Random(4);
    for (int32_t h = 0; h < 4; h++)
        if (plom_hero_in_play(h) && Heroes[h].powerup == kind)
            return; // someone has it already: another try next frame
    const int32_t *p = PlomDropPoints[Random(256)];
    if (plom_cell_byte(p[0], p[1]) != 0)
        return;
    if (PlomMakeObject(p[0], PICKUP_DROP_Y, p[1], SHIELD_PICKUP_TYPE + (kind - KIND_SHIELD), 0x11))
        PlomPowerupTimer = (int16_t)(300 + 30 * Random(10));
}

// The nearest cell of an edge line (fixed row or column) whose grid byte is empty, trying
// +1, -1, +2, -2 ... up to 8 cells from the start; the start when none is.
static int32_t nearest_free(int32_t start, int32_t fixed, int32_t along_row)
{
    for (int32_t d = 0; d <= 16; d++) {
        const int32_t step = (d + 1) / 2;
        const int32_t at = start + ((d & 1) ? step : -step);
        if (at < 0 || at >= ARENA_GRID_SIDE)
            continue;
        const int32_t cell = along_row ? fixed * ARENA_GRID_SIDE + at : at * ARENA_GRID_SIDE + fixed;
        if ((ArenaGrid[cell] & 0xFF) == 0)
            return at;
    }
    return start;
}

int32_t PlomDropEdgeCrates()
{
    if (CrateCounts[CRATE_OPENS])
        return 0;
    const int32_t r = Random(12);
    const int32_t a = (1408 - 256 * r) >> 8, b = (256 * r - 1408) >> 8;
    const int32_t centre = 1408 - 256 * r;
    const int32_t weapon_crate = Random(4);
    // {the line's fixed world coordinate, its grid row or column, 1 along a row, the start
    //  cell along it, the start coordinate kept when the cell found lies outside the arena}
    struct Line {
        int32_t fixed, grid, along_row, start, keep;
    };
    const Line lines[4] = {
        {-1792, 9 - (-1792 >> 8), 1, a + 10, centre},
        {1536, 9 - (1536 >> 8), 1, b + 10, -centre},
        {-1792, 10 + (-1792 >> 8), 0, 9 - b, -centre},
        {1536, 10 + (1536 >> 8), 0, 9 - a, centre},
    };
    for (int32_t i = 0; i < 4; i++) {
        const Line &l = lines[i];
        const int32_t at = nearest_free(l.start, l.grid, l.along_row);
        int32_t x, z;
        if (l.along_row) {
            z = l.fixed;
            x = at >= 2 && at <= 17 ? 256 * at - 2560 : l.keep;
        } else {
            x = l.fixed;
            z = at >= 2 && at <= 17 ? 2304 - 256 * at : l.keep;
        }
        NasObject *o = PlomMakeCrate(x, 0, z, CRATE_OPENS, -1);
        PlomDrainsEdges[i] = o;
        if (!o)
            continue;
        AddToGroup(&PlomCrateList, o);
        if (CrateData *d = crate_data(o)) {
            if (i == weapon_crate) {
                d->contents = PlomDrainsEdgeCrates[PlomDrainsEdgePos % 18];
                PlomDrainsEdgePos = (uint16_t)((PlomDrainsEdgePos + 1) % 18);
            } else {
                d->contents = KIND_HEALTH;
            }
        }
    }
    return 1;
}

void PlomCrateMaster()
{
    if (!plom_round_running())
        return;
    keep_crates();
    health_pickups();
    const int32_t level = plom_level();
    if (level != PLOM_DRAINS)
        health_rain();
    if (level == PLOM_SPACE || level == PLOM_SNOW)
        powerup_pickups();
    if (level == PLOM_DRAINS && count_down(PlomPowerupTimer))
        PlomDropEdgeCrates();
    if (level == PLOM_JUNGLE && plom_crystal()) {
        if (PlomTumblerTimer > 0)
            PlomTumblerTimer--;
        if (PlomTumblerTimer <= 0) {
            PlomMakeObject(0, World_floor_level, 0, PLOM_TUMBLER_TYPE, 0x11);
            PlomTumblerTimer = 30 + Random(90);
        }
    }
}

void PlomWeaponCollected(NasObject *crate, int32_t hero, int32_t kind)
{
    PlomGivePowerup(hero, kind);
    PlomPowerupTimer = (int16_t)(60 + 30 * Random(6));
    for (NasObject *o = PlomCrateList, *next; o; o = next) {
        next = o->group_next;
        if (o == crate)
            continue;
        CrateData *d = crate_data(o);
        if (!d)
            KillTriggerNas(o);
        else if (d->state == CS_START || d->state == CS_REST)
            d->state = CS_VANISHING;
    }
}
