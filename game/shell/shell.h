// The shell: the machine start-up, the module loop that never returns, and the
// fixed order of work of one game step and one displayed frame.
//
// Start-up
//   machine_init () -> 0         maths, sound reset, pads, memory cards, screen, sound banks,
//                                then shell_init; returns only if the loop ever ends
//   shell_init ()                shell_init_heap, then RunModules on ShellModules
//   shell_init_heap ()           VSyncRate 2, the main heap over its whole range, the load queue,
//                                the pads (pads_init); EngineModule := EngineEntry
// The loop
//   RunModules (m)               runs modules while CurrentModule is set: init once, then update
//                                and render while CurrentModule stays the same; null returns
//   ShellModules                 {shell_start_engine, shell_update, shell_render_dcache}
//   shell_start_engine ()        the main heap again at the engine's heap start,
//                                sound_init, SetNasDefaults, then the engine's init
// Laying the main heap (shell_heap.cpp)
//   shell_lay_main_heap (start)  the main heap from start (in the arena) up to the draw heap at
//                                48 MiB, the draw heap afresh, then shell_main_heap_laid; every
//                                point of the game that lays the main heap calls this
//   shell_main_heap_laid ()      tells the modules that kept addresses into the heaps that they
//                                are gone: the objects (extension heap, pool, lists), the
//                                sub-object pool, the triggers, the primitive pools and the
//                                small owner nodes
//   shell_update ()              one game step (the order is in shell.cpp)
//   shell_render_dcache ()       the engine's render, then FlipScreen (VSyncRate); shell_render
//                                is the same step under its second name
//   FlipScreen (n)               strips, heap compaction, n vblanks, the end of the frame
// Pieces of the step
//   rand_step () -> A            the seed step (maths.h), once a step
//   pads_init (), pads_update () the pad reset and the pad scan (first_joypad, PadRunEnd,
//                                joypad_idle_count)
// Screens
//   ResetScreen (rec), SetScreen (rec)   ScreenRect := rec
//   ClearScreens ()              draw_clear when a screen record is current
// Reports
//   game_log_state ()            the fault report's "game: " lines
//   shell_run_flarn_demo ()      the intro's request for another game's demo: the sound machine
//                                stops, a line on standard error, exit code 0
//
// Game thread only.
#pragma once
#include <cstdint>

#include "game/core/calltrace.h" // call_trace, for the shell's users
#include "render/screenrect.h"   // ScreenRecord and ScreenRect, which the shell sets

struct Process;

struct Module {
    void (*init)();
    void (*update)();
    void (*render)();
};

extern Module ShellModules;
// The module being run. Only RunModules writes it in the game; a test stops the loop by
// setting it to null (see ClockTestHook in pc/host/clock.h).
extern Module *CurrentModule;
extern Process *EngineModule;  // always EngineEntry
extern int32_t VSyncRate;      // vertical blanks per displayed frame: 2 (scripted scenes 3)
extern uint8_t GameStepped;    // 1 from the first game step on

// Displayed frames, incremented once per flip (defined with the heap, game/core/mal.h). Its
// parity decides which heap blocks the drawing of the current frame may still be using.
extern int32_t FrameCount;

extern int32_t first_joypad;      // the first connected pad, -1 when none is
extern int32_t PadRunEnd;         // connected pads in an unbroken run from pad 0
extern int32_t joypad_idle_count; // steps in a row with no button down on any connected pad

extern int32_t VideoMode; // 0 NTSC (always), 1 PAL
extern ScreenRecord vmode_512_ntsc;
extern ScreenRecord vmode_512_pal;

// The level log's memory, kept across steps.
extern int32_t LogLevelLast; // the level number last logged; -1 at start

int machine_init();
void shell_init();
void shell_init_heap();
void RunModules(Module *m);
void shell_start_engine();
void shell_lay_main_heap(void *start);
void shell_main_heap_laid();
void shell_update();
void shell_render_dcache();
void shell_render();
void FlipScreen(int32_t n);
void pads_init();
void pads_update();
void game_log_state();
void ResetScreen(ScreenRecord *rec);
void SetScreen(ScreenRecord *rec);
void ClearScreens();
[[noreturn]] void shell_run_flarn_demo();
