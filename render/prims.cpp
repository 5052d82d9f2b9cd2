// The drawing layer's primitive lists (not laid out yet: nothing is held).
#include "render/prims.h"

#include "game/core/mal.h"
#include "game/core/ovlsection.h"
#include "game/shell/shell.h"

const PrimCounts DefaultLevelConfig = {128, 512, 32};
OVL_GAME PrimCounts PrimsConfig;
OVL_GAME int32_t PrimsGeneration;

// The pools themselves come with the drawing layer; the draw heap is laid afresh already,
// since every block in it belongs to the layout being replaced.
void prims_init(const PrimCounts *counts)
{
    standin_trace("prims_init");
    PrimsGeneration++;
    PrimsConfig = *counts;
    mal_init(&DrawHeap, HeapArena + MAL_DRAW_START, MAL_DRAW_BYTES);
    MalGiveBackRoom = prims_empty_back; // the main heap's room check may empty the back half
}

// Nothing is held yet; the pools' blocks will be forgotten here when they exist.
void prims_forget()
{
}

// No copies are held yet.
void prims_empty()
{
    standin_trace("prims_empty");
}

void prims_empty_back()
{
}

// No sets age yet: they come with the drawing layer.
void prims_update()
{
    standin_trace("prims_update");
}

// The sprite pool comes with the drawing layer.
void primpool_free()
{
}
