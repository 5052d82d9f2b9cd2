// The boss-fight bot's rules on level 22 that its tests ask one by one (bossbot_polar.cpp).
//
//   polar_bot_floe_centre ()  the floe's centre (BearBot.mid_x, mid_z) again when the floe's
//                   stage differs from the one it belongs to: the mean of the 256-unit grid
//                   points on the ice from -3584 to 3328, in sixteenths; (0, 0) without ice
//   near_edge (x, z) -> 1 when a point 640 away in one of the eight directions is off the ice
//   bear_dodge (hero, object) -> the buttons that step player 1 sideways out of the object's
//                   way (0 when it isn't in it: more than 256 behind it or 512 to a side); the
//                   side kept in BearBot.side while it stays on the ice, else the side toward
//                   the centre, else the other
//   polar_bot_sight (aim x, aim y, boss moved, sight x, sight y) -> the rifle's buttons: the
//                   sight onto the aim point with the boss's motion led by 24 frames, Square on
//                   every second tick once it is there
//   polar_bot_guard (hero, bear) -> the way to the guard point between the centre and the bear
//                   (0 within 128 of it)
//
// Game thread only, test runs only.
#pragma once
#include <cstdint>

#include "game/core/geometry.h"

struct EngineRecord;

void polar_bot_floe_centre();
int32_t near_edge(int32_t x, int32_t z);
int32_t bear_dodge(const EngineRecord *hero, const EngineRecord *object);
int32_t polar_bot_sight(int32_t aim_x, int32_t aim_y, int32_t moved, int32_t sight_x, int32_t sight_y);
int32_t polar_bot_guard(const LongVector &hero, const LongVector &bear);
