// What the engine reaches of the modes' own data, as stand-ins until the
// modes land (each goes to its mode's folder then).
//
//   QXVSparkFxDef              the speed streaks of level 31 (a particle effect that the
//                              weather object takes there, game/effects.h); until the level
//                              lands its streaks are neither placed nor drawn
#pragma once

struct FxDef;

extern const FxDef QXVSparkFxDef;

