// The modes' registry: what each mode hands over to the engine's tables at start-up.
//
//   RegisterModes ()   every mode's hero action rows and object types into their places
//                      (game/hero/herohooks.h, game/objects/nas.h); called once by the
//                      program's start-up (and the tests' and benchmarks' mains) before the
//                      game's data is first copied. Calling it again changes nothing.
//
// The engine (everything under game/ outside game/modes/) names no mode: a new mode adds its
// register call here. Game thread only.
#pragma once

void RegisterModes();
