// Processes and screen fades: every screen or phase of the game is a Process,
// run one at a time by a ProcessController that switches to the next one only
// behind a screen fade.
//
// Records
//   Process               {init, update, render, quit, heap start}; a null slot is skipped
//   ProcessController     current, next (a pending switch), previous, switch flags
//   Fade                  level 0 (clear) .. 4096 (faded), step per update, count at an end
//   ProcessControl        the engine's controller (level load, level, scenes, intro)
//   MenuProcessControl    the menus inside a level; LoadingControl the loading screens (run
//                         without a fade, so it never switches: its current is set directly)
//   EngineEntry           {RestartGame, UpdateProcess, RenderProcess, QuitProcess, arena byte 8}
// Fades
//   set_fade (fade, step)        step := step, count := 0; the level keeps its value
//   fade_update (fade) -> level  one step; at 4096 (rising) or 0 (falling) the count grows;
//                                a falling fade stops (step 0) on its third step at 0
// Controllers
//   process_control_update (c, fade)   a switch when fade is set, next is set and the fade's
//                                step is 0 or its count >= 3; then the current process's update
//                                (also in the switching step) unless flag 8
//   process_control_render (c)   the current render with c, unless flag 4
//   process_control_goto (c, p)  next := p, flags 0; process_interrupt (c, p): flags 1 (no quit)
//   process_control_back (c)     next := previous, flags 2 (no init)
//   process_control_init (c, p)  current := p, the rest cleared; no init runs
//   process_init (c), process_quit (c)   the current process's init or quit
// The engine's process
//   GotoProcess (p, step)        when p isn't ProcessControl's next already: ScreenFade starts
//                                with step and p becomes next (flags untouched)
//   ExitToTitles ()              NextGameMode 40, ExitFlags 0x8008
//   UpdateProcess (), RenderProcess (), QuitProcess ()   ProcessControl with ScreenFade
//   RestartGame ()               the engine's init: the game from its start, titles next
//   StartGame ()                 RestartGame, one update and render, then the current quit
//   InitGraphics ()              RestartGame's resets of the screen, game state, options and
//                                sound, without touching the process controller
//   prims_empty_and_compact ()   the clean-up of a switch at the end of a fade
//
// Null controllers, processes and slots are skipped everywhere. Game thread only.
#pragma once
#include <cstdint>

struct ProcessController;

struct Process {
    void (*init)();
    void (*update)();
    void (*render)(ProcessController *runner);
    void (*quit)();
    void *heap_start; // the main heap is laid again from here when the process becomes current
};

// Switch flags, read when the switch happens.
enum : uint32_t {
    PROC_INTERRUPT = 0x01, // the old process's quit is not called
    PROC_BACK = 0x02,      // the new process's init is not called
    PROC_NO_RENDER = 0x04,
    PROC_NO_UPDATE = 0x08,
    PROC_CLEAR = 0x10,     // every flag is cleared at the switch
};

struct ProcessController {
    Process *current;
    Process *next;     // a pending switch, null when none
    Process *previous;
    uint32_t flags;
};

struct Fade {
    int32_t level; // 0 clear .. 4096 fully faded
    int32_t step;  // added each update; 0 while no fade runs
    int32_t count; // updates spent at an end of the range
};

extern Fade ScreenFade;
extern ProcessController ProcessControl;
extern ProcessController MenuProcessControl;
extern ProcessController LoadingControl;
extern Process EngineEntry;

extern int32_t NextGameMode;  // the level an exit with flag 8 goes to
extern int32_t FirstBootDone; // set by RestartGame; the first titles load plays the intro
extern int32_t IdleFrames;    // the titles' demo counter

void set_fade(Fade *fade, int32_t step);
int32_t fade_update(Fade *fade);

void process_control_update(ProcessController *c, Fade *fade);
void process_control_render(ProcessController *c);
void process_control_goto(ProcessController *c, Process *p);
void process_interrupt(ProcessController *c, Process *p);
void process_control_back(ProcessController *c);
void process_control_init(ProcessController *c, Process *p);
void process_init(ProcessController *c);
void process_quit(ProcessController *c);

void GotoProcess(Process *p, int32_t step);
void ExitToTitles();
void UpdateProcess();
void RenderProcess(ProcessController *runner = nullptr); // runner unused: always ProcessControl
void QuitProcess();
void RestartGame();
void StartGame();
void InitGraphics();
void prims_empty_and_compact();
