// Stand-ins for the modes' data that the engine reaches.
#include "game/level/modecalls.h"

#include "game/load/navigate.h"

// 128 streaks; the size of each one's record comes with the level's code.
const FxDef QXVSparkFxDef = {128, 128 * 16, nullptr, nullptr};
