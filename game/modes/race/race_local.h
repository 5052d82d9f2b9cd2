// Calls between the race mode's parts that the rest of the game has no business with, and the
// seams its tests use.
//
//   RaceInitSpinners ()     the scenery of the track: the pieces hidden as walls (race_hazard.cpp)
//   race_ahead (hero, distance, out)   the point `distance` along the hero's heading
#pragma once
#include <cstdint>

#include "game/core/geometry.h"

void RaceInitSpinners();
void race_ahead(int32_t hero, int32_t distance, LongVector *out);
void RaceCycleModel();
