// The heroes' default movement: the pad turned into a wanted direction and speed, the model
// turned toward it, the horizontal move in one of the move modes, the jump and the fall, the
// snap onto the floor contour and the test of a hero's box against the other heroes' bodies.
//
// Tables (hook slots RunSpeeds and JumpEnts point at them by default; herohooks.h)
//   DefaultRunSpeeds[30]       three per character row 0..9 (normal run, held-object run,
//                              the bonus of power-up 19), indexed by the base character
//   DefaultJumpEnts[36]        {take-off speed, top fall speed, gravity, rise slowing}: row 0
//                              every computer hero, rows 1..8 the characters
// Hooks (defaults; herohooks.h)
//   DefPreMoveHero (hero)      speed and direction from the pad (or the AI's drive word)
//   DefHeroFacing (hero)       the yaw turns a quarter of the way to the direction
//   DefMoveHero (hero)         facing, the jump or fall, then the move mode's horizontal move
// Shared routines
//   HeroApplyJump (hero)       the rise (cut short when a human lets the jump button go) and
//                              the fall; nothing on the ground (top fall speed 0)
//   HeroMovedDist (hero) -> 1 when the hero was snapped onto the floor, else 0
//   HeroTestBox (hero, kind) -> the first other hero (0..3) whose body the hero's box of that
//                              kind touches, -1 none; the HeroesTouched hook runs for holders
//                              of a power-up
//   hero_ease_velocity (velocity, target, step)   one axis's velocity toward its target by the
//                              step, stopping at it (move mode 3, the modes' sliding floors)
// The character whose behaviour the rules use, when an extra hero plays it, comes from
// extra_call_like (game/core/extra_calls.h).
// Game thread only; every routine takes a hero 0..4 whose record has a model engine and a
// motion record (a hero without them is left alone).
#pragma once
#include <cstdint>

#include "game/hero/herohooks.h"

void HeroApplyJump(int32_t hero);
int32_t HeroMovedDist(int32_t hero);
int32_t HeroTestBox(int32_t hero, uint32_t kind);
void hero_ease_velocity(int32_t &velocity, int32_t target, int32_t step);
