// Laying the main heap again, and telling whoever kept addresses into it.
//
// The heap knows nothing of the modules above it: when the main heap is laid again (the shell's
// start, the engine module's start, a process with a heap start, a level load) every block in it
// and in the draw heap is gone at once, nothing is freed one by one, and the modules that held
// addresses of such blocks must drop them. They are told here, in this one place, right after
// the heap is laid, so that none of them is ever reached through an address of the old layout:
// each registered itself at start-up (shell_heap_listen), and they are told in that order.
#include "game/shell/shell.h"

#include "game/core/mal.h"
#include "game/core/ovlsection.h"
#include "game/shell/shellcalls.h"

// Registered at start-up, before the sections are copied, so a restart keeps them.
OVL_GAME static void (*HeapListeners[SHELL_HEAP_LISTENERS])();
OVL_GAME static int HeapListenerCount;

void shell_heap_listen(void (*forget)())
{
    if (!forget || HeapListenerCount >= SHELL_HEAP_LISTENERS)
        return;
    for (int i = 0; i < HeapListenerCount; i++)
        if (HeapListeners[i] == forget)
            return; // registered already: each is told once
    HeapListeners[HeapListenerCount++] = forget;
}

void shell_main_heap_laid()
{
    for (int i = 0; i < HeapListenerCount; i++)
        HeapListeners[i]();
}

void shell_lay_main_heap(void *start)
{
    uint32_t from = (uint32_t)((uint8_t *)start - HeapArena);
    mal_init(&MainHeap, start, (uint32_t)MAL_DRAW_START - from);
    shell_main_heap_laid();
}
