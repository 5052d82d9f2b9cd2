// The modes' data that the engine reaches.
#include "game/level/modecalls.h"

#include "game/load/navigate.h"

// 128 streaks of 24 bytes; the final boss mode fills in the callbacks.
FxDef QXVSparkFxDef = {128, 128 * 24, nullptr, nullptr};
