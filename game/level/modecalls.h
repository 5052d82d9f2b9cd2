// What the engine reaches of the modes' own data: records the engine holds and reads, whose
// callbacks the modes fill in when they register.
//
//   QXVSparkFxDef              the speed streaks of level 31 (a particle effect that the
//                              weather object takes there, game/level/effects.h): 128
//                              streaks of 24 bytes; the final boss mode gives it its init
//                              and drawing (without them the streaks are neither placed
//                              nor drawn)
#pragma once

struct FxDef;

extern FxDef QXVSparkFxDef;
