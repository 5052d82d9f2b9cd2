// What the shell's step, frame and restart call in the layers above it. The shell knows
// nothing of those layers: the program fills this table once at start-up (and the tests'
// entry point does the same), and every slot left null is that piece's "nothing here", so a
// program that links only the lower libraries runs the step without it.
//
// ShellCalls (one record, ShellCall)
//   test_run ()           a test run's work of the step: progress lines, stall detection, the
//                         automatic players and the boss-fight bots (the program's own)
//   step_end ()           after the engine's update: achievements, the state fingerprint handed
//                         to the platform, save states
//   frame_overlay ()      at each flip, before the heap steps: the online strip and the
//                         save-state message
//   loader_update ()      the load queue's step, once a step before the pads
//   loader_drain ()       every queued read to its end, before the main heap is laid again
//   init_file ()          the load queue at the shell's start
//   nas_defaults ()       the objects' defaults at the engine's start
//   menu_mouse_step ()    the menus' mouse, stepped before the pads are read (its pad bits go
//                         into pad 0's word)
//   dbase_init_all (), reset_engine_pool (), own_sound_start ()
//                         InitGraphics' resets of the databases and the engine pool, and the
//                         own sound of online play
//   fingerprint_heroes (), fingerprint_objects ()
//                         the state fingerprint's hero and object parts (game/shell/fingerprint.h)
//   level_load            the level load process RestartGame starts with (the titles first)
// Heap listeners (shell_heap.cpp)
//   shell_heap_listen (forget)   forget is called each time the main heap is laid again, after
//                                the listeners registered before it; at most SHELL_HEAP_LISTENERS,
//                                and one registered again is still told once
//
// Game thread only.
#pragma once
#include <cstdint>

struct Process;

struct ShellCalls {
    void (*test_run)();
    void (*step_end)();
    void (*frame_overlay)();
    int (*loader_update)(); // its result is the loader's own
    void (*loader_drain)();
    void (*init_file)();
    void (*nas_defaults)();
    void (*menu_mouse_step)();
    void (*dbase_init_all)();
    void (*reset_engine_pool)();
    void (*own_sound_start)();
    uint32_t (*fingerprint_heroes)();
    uint32_t (*fingerprint_objects)();
    Process *level_load;
};
// In the common game data, filled before the sections are copied: a restart keeps it.
extern ShellCalls ShellCall;

constexpr int SHELL_HEAP_LISTENERS = 8;
void shell_heap_listen(void (*forget)());
