// The hero collision step of the modes whose heroes swing or walk among solids (mallet, keg):
// the mallet's BonkHeroKickCollision and the keg's ChaseHeroKickCollision are this one step.
//   mode_kick_collision (hero) -> 1 when hero n touched anything:
//     bodies (mask 0x40) against every other hero with a status below 0x800: unless n stands
//       still while the other moves (and VelocityCalc is neither 2 nor 3), overlapping bodies
//       push n R - d + 1 straight away, and the HeroesTouched hook runs for each of the two
//       that holds a power-up;
//     n's mallet box (mask 1, its centre through the model's transform) and what n carries
//       (the held object's position, radius 128, 256 high) against the other's body: the push
//       goes to the other while n stands still, else back to n;
//     n's body against every solid with the pushing bit (0x200) but the carried object and
//       n's own model: within the solid's radius + 120, n is pushed out while it moves (its
//       speed or a knock-back) or VelocityCalc is 2 or 3, a push on an exact axis turned by a
//       random -8..7; a solid whose record lets bodies touch it (REACT_TOUCH) notes n as its
//       holder and raises EVENT_TOUCHED.
// Distances are the 4.12 root of the squared ground distance / 64, worked in 64 bits.
// Game thread only.
#pragma once
#include <cstdint>

int32_t mode_kick_collision(int32_t hero);
