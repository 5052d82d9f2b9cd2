// The first boss fight's dealers: the 256 drop points (shuffled at init), the search for a free
// one, the crate dealer (kinds dealt in turn from the shuffled mix, while the attack plan lets
// crates in) and the health dealer (bursts of pick-ups by the level's retry count).
#include "game/core/maths.h"
#include "game/hero/hero.h"
#include "game/modes/firstboss/mokko.h"
#include "game/modes/shared/crate.h"
#include "game/objects/collide.h"
#include "game/shell/gameinfo.h"

namespace {

// MokkoCrateMaster is the frame step: it counts down to the next crate, places one if the limits
// allow, then lets the health side run. Both dealers read the same table of points, so
// MokkoShuffleDropPoints has to fill it first. Crates walk the table in order from MokkoDropPos,
// while health picks entries at random. Both consult the arena grid before dropping, but with
// different ideas of a free cell.
constexpr uint16_t EXIT_DECIDED = 0x801;
constexpr uint32_t HEALTH_PICKUP_TYPE = 0x20C;
constexpr int32_t DROP_HEIGHT = 2048, SWAPS = 600, ENOUGH_LOOKED = 10;

int32_t cell_byte(int32_t x, int32_t z) { return ArenaGrid[crate_grid_cell(x, z)] & 0xFF; }

// Non-empty cells of the eight around the cell of (x, z), clamped at the grid's border.
int32_t busy_neighbours(int32_t x, int32_t z)
{
    const int32_t centre = crate_grid_cell(x, z);
    const int32_t col = centre % ARENA_GRID_SIDE, row = centre / ARENA_GRID_SIDE;
    int32_t n = 0;
    for (int32_t dr = -1; dr <= 1; dr++)
        for (int32_t dc = -1; dc <= 1; dc++) {
            if (!dr && !dc)
                continue;
            const int32_t c = col + dc < 0 ? 0 : col + dc >= ARENA_GRID_SIDE ? ARENA_GRID_SIDE - 1 : col + dc;
            const int32_t r = row + dr < 0 ? 0 : row + dr >= ARENA_GRID_SIDE ? ARENA_GRID_SIDE - 1 : row + dr;
            n += (ArenaGrid[r * ARENA_GRID_SIDE + c] & 0xFF) != 0;
        }
    return n;
}

void drop_health()
{
    if (MokkoPickupDelay) {
        MokkoPickupDelay--;
        return;
    }
    const int32_t *p = MokkoDropPoints[Random(MOKKO_DROP_POINTS) & 255];
    // Low values, 1 to 15, do not stop a pick-up, though they do rule a point out for crates.
    // Returning here leaves the delay at zero and the burst count unspent.
    if (cell_byte(p[0], p[1]) > 15)
        return; // a hero stands there: another point next frame
    CreateNAS(p[0], World_floor_level - DROP_HEIGHT, p[1], HEALTH_PICKUP_TYPE, NAS_CREATE_DEFAULT);
    MokkoPickupActive--;
    MokkoPickupDelay = (uint16_t)(2 + Random(4));
}

void deal_health()
{
    const int32_t allowed = MokkoPickupRates[mokko_retry_count()];
    if (allowed == 0) {
        MokkoPickupTimer = 99;
        MokkoPickupActive = 0;
        return;
    }
    // The timer runs on while a burst is being dropped, so a new burst needs both the timer run
    // out and the last burst spent.
    if (MokkoPickupTimer) {
        MokkoPickupTimer--;
        if (MokkoPickupActive > 0)
            drop_health();
        if (MokkoPickupTimer)
            return;
    }
    if (MokkoPickupActive > 0) {
        drop_health();
        return;
    }
    if (PickupCounts[0] < allowed) {
        MokkoPickupActive = (int16_t)allowed;
        MokkoPickupTimer = (int16_t)(300 + 30 * Random(10));
    } else {
        // Enough pick-ups are lying about: count again 60 frames later.
        MokkoPickupTimer = 60;
    }
}

} // namespace

void MokkoShuffleDropPoints()
{
    for (int32_t i = 0; i < 16; i++)
        for (int32_t j = 0; j < 16; j++) {
            int32_t *p = MokkoDropPoints[i * 16 + j];
            // Eight middle rows get fixed coordinates, such as i = 3 giving z = -1152 and i = 10
            // giving 640; the other rows draw theirs. All results lie on the same 256-unit steps,
            // so several entries may name one spot.
            p[1] = i >= 3 && i <= 10 ? 256 * i - 1920 : 256 * Random(9) - 1152;
            p[0] = j >= 4 && j <= 11 ? 256 * j - 1920 : 256 * Random(9) - 896;
        }
    for (int32_t n = 0; n < SWAPS; n++) {
        const int32_t a = (Random(16) & 15) * 16 + (Random(16) & 15);
        const int32_t b = (Random(16) & 15) * 16 + (Random(16) & 15);
        for (int32_t k = 0; k < 2; k++) {
            const int32_t t = MokkoDropPoints[a][k];
            MokkoDropPoints[a][k] = MokkoDropPoints[b][k];
            MokkoDropPoints[b][k] = t;
        }
    }
}

// Returns a pointer into the table, or null when no point has an empty cell; MokkoDropPos then
// stays put. A point with no busy neighbours wins at once, otherwise the least crowded of the
// first ten empty ones, the earliest on a tie.
const int32_t *MokkoFindDropPoint()
{
    const uint32_t start = MokkoDropPos & 255u;
    uint32_t at = start;
    // Eight neighbours at most, so a start of 9 lets the first empty point become the best so far.
    int32_t best = -1, best_count = 9, looked = 0;
    do {
        const int32_t *p = MokkoDropPoints[at];
        if (cell_byte(p[0], p[1]) == 0) {
            const int32_t n = busy_neighbours(p[0], p[1]);
            if (n == 0) {
                best = (int32_t)at;
                break;
            }
            if (n < best_count) {
                best_count = n;
                best = (int32_t)at;
            }
            if (++looked >= ENOUGH_LOOKED)
                break;
        }
        at = (at + 1) & 255u;
    } while (at != start);
    if (best < 0)
        return nullptr;
    MokkoDropPos = (uint16_t)((best + 1) & 255);
    return MokkoDropPoints[best];
}

void MokkoCrateMaster()
{
    if (GameInfoState.ExitFlags & EXIT_DECIDED)
        return;
    if (MokkoCrateTimer) {
        MokkoCrateTimer--;
    } else if (CrateCounts[0] < MokkoMaxCrates[0]) {
        // Set before the search, so a failed search also waits, and it uses up no entry of the
        // mix.
        MokkoCrateTimer = (int16_t)(15 + Random(15));
        if (const int32_t *p = MokkoFindDropPoint()) {
            MokkoCrateMixPos = (uint16_t)(MokkoCrateMixPos & 63);
            int32_t kind = MokkoCrateMix[MokkoCrateMixPos];
            MokkoCrateMixPos = (uint16_t)((MokkoCrateMixPos + 1) & 63);
            // The mix has already moved on, so a 6 turned into a 4 here is spent, not put off.
            if (kind == 6 && CrateCounts[6] >= 4)
                kind = 4;
            CreateMKCrate(p[0], 0, p[1], kind);
        }
    } else {
        MokkoCrateTimer = (int16_t)(5 + Random(40));
    }
    deal_health();
}
