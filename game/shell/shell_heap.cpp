// Laying the main heap again, and telling whoever kept addresses into it.
//
// The heap knows nothing of the modules above it: when the main heap is laid again (the shell's
// start, the engine module's start, a process with a heap start, a level load) every block in it
// and in the draw heap is gone at once, nothing is freed one by one, and the modules that held
// addresses of such blocks must drop them. They are told here, in this one place, right after
// the heap is laid, so that none of them is ever reached through an address of the old layout.
#include "game/shell/shell.h"

#include "game/core/mal.h"
#include "game/load/loader.h"
#include "game/objects/naslist.h"
#include "game/objects/trigger.h"
#include "render/prims.h"
#include "render/subpool.h"

void shell_main_heap_laid()
{
    nas_forget();     // the extension heap (NasHeapLive 0), the object pool, its lists and heads
    subpool_init(0);  // the sub-object pool
    ForgetTriggers(); // the trigger array
    prims_forget();   // the primitive pools, in both heaps
    smallnode_init(); // the small owner nodes, whose slots owned blocks of the old layout
}

void shell_lay_main_heap(void *start)
{
    uint32_t from = (uint32_t)((uint8_t *)start - HeapArena);
    mal_init(&MainHeap, start, (uint32_t)MAL_DRAW_START - from);
    shell_main_heap_laid();
}
