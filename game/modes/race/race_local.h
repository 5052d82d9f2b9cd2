// Calls between the race mode's parts that the rest of the game has no business with, and the
// seams its tests use.
//
//   RaceInitSpinners ()     the scenery of the track: the pieces hidden as walls (race_hazard.cpp)
//   race_ahead (hero, distance, out)   the point `distance` along the hero's heading
#pragma once
#include <cstdint>

#include <cstddef>

#include "game/core/geometry.h"
#include "game/modes/race/race.h"

struct NasObject;

void RaceInitSpinners();
// Hero `hero` was moved from `from` outside its move (a bump's push, a barrel's push, the
// return after a fall): a crossing of the finish line on the way counts as one.
void race_moved(int32_t hero, const LongVector &from);
void race_ahead(int32_t hero, int32_t distance, LongVector *out);
void RaceCycleModel();
void race_pistons_reset(); // the piston records over the pieces found, all down
// The shared script effect `effect` at the point: flags 1, or 5 with the model of asset entry
// `entry`; null when it couldn't be made.
NasObject *race_effect(int32_t effect, const LongVector &at, uint32_t flags, int32_t entry);
void race_shield_owner(NasObject *shield, int32_t hero); // null shield: nothing
void race_make_lava_hazards(); // the volcano or the Dac, on level 26

// Positions read from a map scene a mod may replace can lie anywhere in 32 bits: sums are held
// within 32 bits, and the direction of a difference is taken from the difference halved until
// it fits.
inline int32_t race_sat(int64_t v) { return v > INT32_MAX ? INT32_MAX : v < INT32_MIN ? INT32_MIN : (int32_t)v; }
int32_t race_angle_to(int64_t dx, int64_t dz);
void race_piece_turned(SubObject *piece); // its matrix rebuilt from its angles (race_piston.cpp)
// dx^2 + dz^2 (+ dy^2), held at INT64_MAX for differences past 2^30.
inline int64_t race_sq(int64_t dx, int64_t dz, int64_t dy = 0)
{
    constexpr int64_t far = (int64_t)1 << 30;
    if (dx > far || dx < -far || dz > far || dz < -far || dy > far || dy < -far)
        return INT64_MAX;
    return dx * dx + dz * dz + dy * dy;
}

// A fall's bounce record: RaceHeroExt's fallVel, fallGravity, fallFloor, bounceFactor, bounceFlags
// and bounceReset in that order.
static_assert(offsetof(RaceHeroExt, bounceReset) - offsetof(RaceHeroExt, fallVel) == 5 * sizeof(int32_t),
              "the fall's words are a bounce record");
inline RaceBounce *race_fall_bounce(RaceHeroExt *x) { return (RaceBounce *)&x->fallVel; }
