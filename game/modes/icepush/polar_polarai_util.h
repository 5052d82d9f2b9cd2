// The ice-push computer player's own small questions, shared by its files (polar_polarai*.cpp).
//   present (h)      the hero has its object and engine and is in the round
//   out (h)          not present, out, or in the out action
//   mate (a, b)      team partners with teams on
//   dist2 (a, b), dist2_to (a, x, z)   squared distances in x and z
//   heroes_out ()    heroes out of the four
//   outside_safe (h) beyond the safe radius round PolarCentre
//   set_goal (h, b, x, z)  the goal, noting the hero's own position
//   ahead (h, x, z, r)     the circle (x, z, r) lies ahead along the hero's facing
//   nearest_opponent (h)   the nearest other hero in play that is no partner, -1 none
//   beam_position (at)     the transmuter's or mask's position, 0 without one
//   attack_hero, flee_from, go_idle   the decision's state changes
#pragma once
#include <cstdint>

#include "game/core/geometry.h"

struct PolarBotExt;

extern int32_t (*PolarAIBombOnIce)(LongVector *at); // the first bomb lying on the ice; null or 0 none

namespace polarai {
int32_t valid(int32_t h);
int32_t present(int32_t h);
int32_t out(int32_t h);
int32_t mate(int32_t hero, int32_t other);
int32_t dist2(int32_t a, int32_t b);
int32_t dist2_to(int32_t a, int32_t x, int32_t z);
int32_t heroes_out();
int32_t on_foot(int32_t hero);
int32_t outside_safe(int32_t hero);
void set_goal(int32_t hero, PolarBotExt *b, int32_t x, int32_t z);
void go_idle(int32_t hero);
int32_t ahead(int32_t hero, int32_t x, int32_t z, int32_t radius);
int32_t nearest_opponent(int32_t hero);
int32_t beam_position(LongVector *at);
void attack_hero(int32_t hero, PolarBotExt *b, int32_t j);
void flee_from(int32_t hero, PolarBotExt *b, int32_t j, int32_t steer, int32_t time, int32_t state);
} // namespace polarai
