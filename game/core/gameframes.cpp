// The game frame counter in the common game data.
#include "game/core/gameframes.h"

#include "game/core/ovlsection.h"

OVL_GAME int32_t GameFrameCount;
