// The test automation's state in the common game data.
#include "game/shell/botstate.h"

#include "game/core/ovlsection.h"

OVL_GAME int32_t LoopStep;
OVL_GAME LoopSquare next_loop_square;
OVL_GAME AdventureState Adventure;
