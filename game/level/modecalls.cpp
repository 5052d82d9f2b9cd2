// The modes' data that the engine reaches.
#include "game/level/modecalls.h"

#include "game/core/ovlsection.h"
#include "game/load/navigate.h"

// 128 streaks of 24 bytes. The final boss mode fills in the callbacks at start-up, before the
// game's data is first copied (game/core/ovlsection.h), so a restart keeps them.
OVL_GAME FxDef QXVSparkFxDef = {128, 128 * 24, nullptr, nullptr};
