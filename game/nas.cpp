// Game objects (so far only the extension heap's flag and the active list's head).
#include "game/nas.h"

#include "game/shell.h"

int32_t NasHeapLive;
NasObject *NASActiveHead;

// The templates come with the object system; until then there is nothing to fill.
void SetNasDefaults()
{
    standin_trace("SetNasDefaults");
}
