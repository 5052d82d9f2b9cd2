// The test automation's state in the common game data.
#include "game/shell/botstate.h"

#include "game/core/ovlsection.h"

OVL_GAME int32_t LoopStep;
OVL_GAME LoopSquare next_loop_square;
OVL_GAME AdventureState Adventure;
OVL_GAME TestRunMemory TestRun = {-1, 0, 0, 0, 0, 0, 0};
alignas(16) OVL_GAME unsigned char BossBotRoom[BOSS_BOT_ROOM_BYTES];
