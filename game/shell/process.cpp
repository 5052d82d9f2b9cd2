// Processes and screen fades: the controllers, the fade, the engine's own process.
//
// Every change of screen happens behind ScreenFade: GotoProcess starts the fade up and names
// the next process; the controller switches in the update in which the fade has spent its
// third step at 4096 (or at once when no fade runs), and the new process's init starts its own
// fade back down. A switch at the end of a fade also empties the primitive pools and compacts
// the main heap, and a process with a heap start gets the main heap laid afresh from there.
#include "game/shell/process.h"

#include "game/shell/gameinfo.h"
#include "game/core/mal.h"
#include "game/core/ovlsection.h"
#include "game/shell/shell.h"
#include "game/shell/shellcalls.h"
#include "render/layer/prims.h"
#include "sound/sound.h"


OVL_GAME Fade ScreenFade;
OVL_GAME ProcessController ProcessControl;
OVL_GAME ProcessController MenuProcessControl;
OVL_GAME ProcessController LoadingControl;
OVL_GAME Process EngineEntry = {RestartGame, UpdateProcess, RenderProcess, QuitProcess, HeapArena + MAL_MAIN_START};

OVL_GAME int32_t NextGameMode;
OVL_GAME int32_t FirstBootDone;
OVL_GAME int32_t IdleFrames;

void set_fade(Fade *fade, int32_t step)
{
    if (!fade)
        return;
    fade->step = step;
    fade->count = 0;
}

int32_t fade_update(Fade *fade)
{
    if (!fade)
        return 0;
    if (fade->step == 0)
        return fade->level;
    fade->level += fade->step;
    if (fade->step > 0) {
        // The step stays set: the fade holds at its end until a new one starts.
        if (fade->level >= 4096) {
            fade->level = 4096;
            fade->count++;
        }
    } else if (fade->level <= 0) {
        fade->level = 0;
        fade->count++;
        if (fade->count >= 3)
            fade->step = 0;
    }
    return fade->level;
}

void prims_empty_and_compact()
{
    prims_empty();
    while (mal_update_deferred(&MainHeap) != 0) {
    }
    mal_compact(&MainHeap);
}

// Lays the main heap from a process's heap start up to arena byte 48 MiB, after every sound
// and every read still queued has had its end (a read delivered afterwards would land in the
// new layout's blocks).
static void relay_main_heap(void *start)
{
    sound_stop();
    if (ShellCall.loader_drain)
        ShellCall.loader_drain();
    shell_lay_main_heap(start);
}

static void process_switch(ProcessController *c, Fade *fade)
{
    if (c->current) {
        if (!(c->flags & PROC_INTERRUPT) && c->current->quit)
            c->current->quit();
        // Only a switch at the end of a running fade cleans up; one made after a fade-in has
        // stopped (or without any fade) leaves the pools and the heap as they are.
        if (fade->step != 0 && fade->count >= 3)
            prims_empty_and_compact();
    }
    c->previous = c->current;
    c->current = c->next;
    c->next = nullptr;
    if (c->current->heap_start)
        relay_main_heap(c->current->heap_start);
    GameInfoState.ExitFlags &= (uint16_t)~1u;
    uint32_t flags = c->flags;
    if (flags & PROC_CLEAR)
        c->flags = 0;
    if (!(flags & PROC_BACK) && c->current->init)
        c->current->init();
}

void process_control_update(ProcessController *c, Fade *fade)
{
    if (!c)
        return;
    if (fade && c->next && (fade->step == 0 || fade->count >= 3))
        process_switch(c, fade);
    if (c->current && !(c->flags & PROC_NO_UPDATE) && c->current->update)
        c->current->update();
}

void process_control_render(ProcessController *c)
{
    if (!c || !c->current || !c->current->render || (c->flags & PROC_NO_RENDER))
        return;
    c->current->render(c);
}

void process_control_goto(ProcessController *c, Process *p)
{
    if (!c)
        return;
    c->next = p;
    c->flags = 0;
}

void process_interrupt(ProcessController *c, Process *p)
{
    if (!c)
        return;
    c->next = p;
    c->flags = PROC_INTERRUPT;
}

void process_control_back(ProcessController *c)
{
    if (!c)
        return;
    c->next = c->previous;
    c->flags = PROC_BACK;
}

void process_control_init(ProcessController *c, Process *p)
{
    if (!c)
        return;
    c->current = p;
    c->next = nullptr;
    c->previous = nullptr;
    c->flags = 0;
}

void process_init(ProcessController *c)
{
    if (c && c->current && c->current->init)
        c->current->init();
}

void process_quit(ProcessController *c)
{
    if (c && c->current && c->current->quit)
        c->current->quit();
}

void GotoProcess(Process *p, int32_t step)
{
    if (p == ProcessControl.next)
        return;
    set_fade(&ScreenFade, step);
    ProcessControl.next = p;
}

void ExitToTitles()
{
    NextGameMode = 40;
    GameInfoState.ExitFlags = 0x8008;
}

void UpdateProcess()
{
    fade_update(&ScreenFade);
    process_control_update(&ProcessControl, &ScreenFade);
}

void RenderProcess(ProcessController *)
{
    process_control_render(&ProcessControl);
}

void QuitProcess()
{
    process_quit(&ProcessControl);
}

void InitGraphics()
{
    ScreenRect = nullptr;
    ResetScreen(VideoMode ? &vmode_512_pal : &vmode_512_ntsc);
    GameInfoState.CheatFlags = 0x80000000u;
    prims_init(&DefaultLevelConfig);
    if (ShellCall.dbase_init_all)
        ShellCall.dbase_init_all();
    if (ShellCall.reset_engine_pool)
        ShellCall.reset_engine_pool();
    GraphicsMode = 0;
    IdleFrames = 0;
    InitGameOptions();
    InitGameState(&GameInfoState);
    sound_init();
    if (ShellCall.own_sound_start)
        ShellCall.own_sound_start();
}

void RestartGame()
{
    process_control_init(&ProcessControl, nullptr);
    InitGraphics();
    ScreenFade = {4096, 256, 3};
    FirstBootDone = 1;
    // Always true after the controller's reset above: the titles (level 40) load first.
    if (ProcessControl.next != ShellCall.level_load) {
        set_fade(&ScreenFade, 512);
        ProcessControl.next = ShellCall.level_load;
    }
}

void StartGame()
{
    RestartGame();
    process_control_update(&ProcessControl, &ScreenFade);
    process_control_render(&ProcessControl);
    process_quit(&ProcessControl);
}
