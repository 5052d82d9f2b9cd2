// Achievements: the per-step evaluation of the game's progress for the achievements host.
//
//   achievements_step ()   once per game step, after the engine's update and before the step's
//                          fingerprint
//
// The host pipe and its rules come with the achievements module; until then a step tells
// nobody anything. Game thread only.
#pragma once

void achievements_step();
