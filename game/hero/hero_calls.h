// What the hero code calls in the modules around it.
//
// The extra heroes' calls, the hero code's and the modes' rules' alike, go through
// ExtraHeroCalls (game/core/extra_calls.h), which heroes/ fills at start-up; while an entry is
// empty the game plays on as with no extra hero.
#pragma once
#include <cstdint>

#include "game/core/extra_calls.h"

