// Achievements: the per-step evaluation of the game's progress for the achievements host.
//
//   achievements_start () -> On   once at start-up: starts the client; 1 when it is on
//   achievements_step ()   once per game step, after the engine's update and before the step's
//                          fingerprint
//
// The host pipe and its rules come with the achievements module; until then the client never
// starts and a step tells nobody anything. Game thread only.
#pragma once
#include <cstdint>

int32_t achievements_start();
void achievements_step();
