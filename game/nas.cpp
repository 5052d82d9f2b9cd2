// Game objects (so far only the extension heap's flag).
#include "game/nas.h"

int32_t NasHeapLive;
