// Calls between the race mode's parts that the rest of the game has no business with, and the
// seams its tests use.
//
//   RaceInitSpinners ()     the scenery of the track: the pieces hidden as walls (race_hazard.cpp)
//   race_ahead (hero, distance, out)   the point `distance` along the hero's heading
#pragma once
#include <cstdint>

#include "game/core/geometry.h"

struct NasObject;

void RaceInitSpinners();
void race_ahead(int32_t hero, int32_t distance, LongVector *out);
void RaceCycleModel();
// The shared script effect `effect` at the point: flags 1, or 5 with the model of asset entry
// `entry`; null when it couldn't be made.
NasObject *race_effect(int32_t effect, const LongVector &at, uint32_t flags, int32_t entry);
void race_shield_owner(NasObject *shield, int32_t hero); // null shield: nothing
void race_make_lava_hazards(); // the volcano or the Dac, on level 26
