// The modes' registry: what each mode hands over to the engine's tables at start-up.
//
//   RegisterModes ()   every mode's arena definition rows, hero action rows and object types
//                      into their places (game/level/levelload.h, game/hero/herohooks.h,
//                      game/objects/nas.h); called once by the
//                      program's start-up (and the tests' and benchmarks' mains) before the
//                      game's data is first copied. Calling it again changes nothing.
//
// The engine (everything under game/ outside game/modes/) names no mode: a new mode adds its
// register call here. Game thread only.
#pragma once
#include "game/level/arenadefs.h"

void RegisterModes();

// The modes' entries in the arena definitions, by mode kind (each mode defines its own in its
// folder; the crate mode's are in game/modes/crate/plom.h too).
ZP_ARENA_MODE(PLOM_PREMAP, plom_shell_info, PLOMSetUp);             // crate throwing (260)
ZP_ARENA_MODE(MOKKO_PREMAP, mokko_shell_info, MOKKOSetUp);          // the first boss (261)
ZP_ARENA_MODE(TANK_PREMAP, tank_shell_info, TA_SetUp);              // tank (262)
ZP_ARENA_MODE(POGO_PREMAP, POGO_shell_info, POGOSetUp);             // pogo painting (263)
ZP_ARENA_MODE(ARKENOID_PREMAP, arkenoid_shell_info, AR_SetUp);      // ball (264)
ZP_ARENA_MODE(POLAR_PREMAP, polar_shell_info, POLARSetUp);          // ice push (265)
extern const PrimCounts polar_shell_info_b;                         // its levels 18, 20..22
ZP_ARENA_MODE(RACE_PREMAP, race_shell_info, RACESetUp);             // race (266)
ZP_ARENA_MODE(SPIN_PREMAP, spin_shell_info, SPINSetUp);             // ring (259)
ZP_ARENA_MODE(DINO_PREMAP, dino_shell_info, DINOSetUp);             // gem (267)
ZP_ARENA_MODE(BONK_PREMAP, bonk_shell_info, BONKSetUp);             // mallet (270)
ZP_ARENA_MODE(K7Z_PREMAP, k7z_shell_info, K7ZSetUp);                // the final boss (268)
ZP_ARENA_MODE(CHASE_PREMAP, chase_shell_info, CHASESetUp);          // keg (269)
