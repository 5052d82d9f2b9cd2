// What the podium's files share: the score panel's layout and the sine of the trophy's sway.
#pragma once
#include <cstdint>

#include "game/level/enginepool.h"

extern const PlaceRecord PodiumScorePanel[];

// The sine of k x FrameCount in 4.12: the cosine column a quarter turn on.
int32_t podium_sine(int32_t k);
