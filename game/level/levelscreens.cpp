// The level's screens' slots and their null twins (game/level/levelscreens.h).
#include "game/level/levelscreens.h"

#include "game/core/ovlsection.h"

namespace {

void none() {}
void none_snap(int32_t) {}
const void *no_pause_pages(uint32_t) { return nullptr; }
int32_t level_runs() { return 1; }
const WarpRoomItem *no_gateway(int32_t) { return nullptr; }
void no_viewport(Viewport *) {}
void centre_zero(int32_t *x, int32_t *y)
{
    *x = 0;
    *y = 0;
}
const char *no_mode_name(uint32_t, int32_t) { return ""; }

} // namespace

constexpr LevelScreenCalls LevelScreensNone = {
    none, none, none, none,
    no_pause_pages, level_runs, none_snap, none,
    none, none, none, no_gateway,
    none, none, no_viewport, centre_zero, none, none, no_mode_name,
};

// Filled at start-up, before the sections are copied, so a restart keeps it.
OVL_GAME LevelScreenCalls LevelScreens = LevelScreensNone;
