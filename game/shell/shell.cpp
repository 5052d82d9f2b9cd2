// The shell: machine start-up, the module loop, and one game step and one frame.
//
// The loop never returns in the game: ShellModules stays current for as long as the program
// runs, and a restart jumps back before machine_init. Each turn of the loop is one game step
// (shell_update) and one displayed frame (shell_render_dcache), paced by VSyncRate vertical
// blanks in FlipScreen: 2 blanks, so 30 steps a second.
#include "game/shell/shell.h"

#include <cstdio>
#include <cstdlib>

#include "game/shell/gameinfo.h"
#include "game/core/mal.h"
#include "game/core/maths.h"
#include "game/core/ovlsection.h"
#include "game/shell/pads.h"
#include "game/shell/process.h"
#include "game/shell/shellcalls.h"
#include "platform/crashlog.h"
#include "platform/data/card.h"
#include "platform/platform_host.h"
#include "platform/settings.h"
#include "render/layer/draw.h"
#include "render/layer/prims.h"
#include "sound/sound.h"

// Start-up runs down from machine_init through shell_init into RunModules, which then drives the
// three functions of ShellModules for as long as CurrentModule points at it. Those functions in
// turn call the process in EngineModule, so the game's work hangs on two tables: the module for
// the loop, the process for what a step and a frame contain. shell_init_heap must come before the
// loop, since it sets the EngineModule that shell_start_engine reads without a null check.
// Optional work of higher layers is reached through ShellCall, whose null slots are skipped.
OVL_GAME Module ShellModules = {shell_start_engine, shell_update, shell_render_dcache};
OVL_GAME Module *CurrentModule;
OVL_GAME Process *EngineModule;
OVL_GAME int32_t VSyncRate;
OVL_GAME uint8_t GameStepped;

OVL_GAME int32_t first_joypad = -1;
OVL_GAME int32_t PadRunEnd;
OVL_GAME int32_t joypad_idle_count;

OVL_GAME int32_t VideoMode;
OVL_GAME ScreenRecord vmode_512_ntsc = {0, 0, 512, 240, {0, 256, 512, 240}};
OVL_GAME ScreenRecord vmode_512_pal = {0, 0, 512, 256, {0, 256, 512, 256}};

// Starts at -1 so that level 0 also counts as a change and is logged on the first step.
OVL_GAME int32_t LogLevelLast = -1;
OVL_GAME ShellCalls ShellCall; // filled at start-up, before the sections are copied

int machine_init()
{
    maths_init();
    audio_reset();
    VideoMode = 0;
    PadCount = 0;
    for (Pad &pad : Pads) {
        pad.status = 0;
        pad.buttons = 0;
        for (int32_t &axis : pad.sticks)
            axis = 0;
        pad.motor_setup = 1;
        pad.motors.change = 0;
        pad.motors.stop = 0;
    }
    card_init();
    draw_clear();
    machine_init_sound();
    shell_init();
    // Reached only after RunModules has returned, which takes a null CurrentModule.
    machine_quit_sound();
    return 0;
}

void shell_init_heap()
{
    VSyncRate = 2;
    shell_lay_main_heap(HeapArena + MAL_MAIN_START);
    if (ShellCall.init_file)
        ShellCall.init_file();
    pads_init();
    EngineModule = &EngineEntry;
}

void shell_init()
{
    shell_init_heap();
    RunModules(&ShellModules);
}

void RunModules(Module *m)
{
    // A change of CurrentModule is noticed only after both calls of a turn: a module that replaces
    // itself in update still renders once. If its init already changes CurrentModule, neither is
    // called.
    while (m) {
        CurrentModule = m;
        if (m->init)
            m->init();
        while (CurrentModule == m) {
            if (m->update)
                m->update();
            if (m->render)
                m->render();
        }
        m = CurrentModule;
    }
}

void shell_start_engine()
{
    // Laying the heap drops every block in it, so it comes before the start-up calls below. A null
    // heap start keeps the layout made by shell_init_heap.
    if (EngineModule->heap_start)
        shell_lay_main_heap(EngineModule->heap_start);
    sound_init();
    if (ShellCall.nas_defaults)
        ShellCall.nas_defaults();
    if (EngineModule->init)
        EngineModule->init();
}

// The level's name for the log lines: its entry in LevelNames, or "mode %d" for a level
// without one.
static const char *mode_name(int32_t level)
{
    // One buffer shared by all calls: the text holds only until the next level without a name is
    // asked for.
    OVL_GAME static char number[16];
    if (level >= 0 && level < LEVEL_COUNT && LevelNames[level] && LevelNames[level][0])
        return LevelNames[level];
    snprintf(number, sizeof number, "mode %d", level);
    return number;
}

static void log_level()
{
    const GameInfo &g = GameInfoState;
    // Runs every step but prints only on a change of number, so starting the same level again adds
    // no line.
    if (g.LevelNumber == LogLevelLast)
        return;
    LogLevelLast = g.LevelNumber;
    char when[32];
    crashlog_time(when, sizeof when);
    printf("level: %s (mode %d) at %s: %d players%s, computer %d %d %d %d, heroes %d %d %d %d%s%s\n",
           mode_name(g.LevelNumber), g.LevelNumber, when, g.PlayerCount, g.Teams ? " in teams" : "",
           g.CpuPlayers[0], g.CpuPlayers[1], g.CpuPlayers[2], g.CpuPlayers[3], g.LevelHeroes[0],
           g.LevelHeroes[1], g.LevelHeroes[2], g.LevelHeroes[3], (g.GameKind & 4) ? ", Adventure" : "",
           HostCalls.online_players() ? ", online" : "");
}

void shell_update()
{
    Settings *s = settings();
    GameInfo &g = GameInfoState;
    // Without the cheat menu every cheat is gone again at each step's start.
    if (s->cheat_menu)
        g.CheatFlags |= 0x80010000u;
    else
        g.CheatFlags = 0x80000000u;
    GameStepped = 1;
    log_level();
    if (s->test_run && ShellCall.test_run)
        ShellCall.test_run();
    if (ShellCall.loader_update)
        ShellCall.loader_update();
    // The pads are read before the engine's update, which therefore acts on this step's buttons.
    pads_update();
    rand_step();
    sfx_update_all();
    music_update();
    if (EngineModule && EngineModule->update)
        EngineModule->update();
    if (ShellCall.step_end)
        ShellCall.step_end();
}

void shell_render_dcache()
{
    if (EngineModule && EngineModule->render)
        EngineModule->render(nullptr);
    FlipScreen(VSyncRate);
}

void shell_render()
{
    shell_render_dcache();
}

void FlipScreen(int32_t n)
{
    if (ShellCall.frame_overlay)
        ShellCall.frame_overlay();
    // Both heaps are stepped before FrameCount changes, because its parity tells which blocks the
    // current drawing may still use.
    mal_update(&MainHeap);
    if (DrawHeap.first)
        mal_update(&DrawHeap);
    HostCalls.wait_vblanks(n);
    draw_end_frame();
    FrameCount++;
    prims_update();
}

// With no button down the idle count leaves here as 1, not 0, since the closing pads_update
// already counts a step.
void pads_init()
{
    for (Pad &pad : Pads)
        pad_input_reset(&pad);
    first_joypad = -1;
    joypad_idle_count = 0;
    pads_update();
}

void pads_update()
{
    pads_read();
    PadRunEnd = 0;
    first_joypad = -1;
    uint32_t held = 0;
    for (int32_t i = 0; i < PAD_SLOTS; i++) {
        Pad *pad = &Pads[i];
        pad_read(pad);
        if (pad->status & PAD_CONNECTED) {
            if (first_joypad < 0)
                first_joypad = i;
            // Grows only while no slot is skipped: pads 0, 1 and 3 give 2, and pad 1 alone gives 0
            // although first_joypad is 1.
            if (i == PadRunEnd)
                PadRunEnd = i + 1;
            held |= pad->buttons;
        } else {
            // A pad pulled out with a button down must not keep it held.
            pad->buttons = 0;
        }
    }
    if (held)
        joypad_idle_count = 0;
    else
        joypad_idle_count++;
}

void game_log_state()
{
    if (!GameStepped) {
        printf("game: not started yet\n");
        return;
    }
    const GameInfo &g = GameInfoState;
    printf("game: %s (mode %d), level flags %X, exit flags %X, pause %X, frame %d\n", mode_name(g.LevelNumber),
           g.LevelNumber, g.GameKind, g.ExitFlags, g.PauseBits, g.LevelFrames);
    printf("game: %d players%s, computer %d %d %d %d, heroes %d %d %d %d, online players %d\n", g.PlayerCount,
           g.Teams ? " in teams" : "", g.CpuPlayers[0], g.CpuPlayers[1], g.CpuPlayers[2], g.CpuPlayers[3],
           g.LevelHeroes[0], g.LevelHeroes[1], g.LevelHeroes[2], g.LevelHeroes[3], HostCalls.online_players());
}

// Keeps the address and copies nothing, so the record must live as long as it is the current
// screen.
void ResetScreen(ScreenRecord *rec)
{
    ScreenRect = rec;
}

void SetScreen(ScreenRecord *rec)
{
    ScreenRect = rec;
}

void ClearScreens()
{
    if (ScreenRect)
        draw_clear();
}

void shell_run_flarn_demo()
{
    // exit never returns to machine_init, so its closing sound call would not be reached from
    // here.
    machine_quit_sound();
    fprintf(stderr, "The game asked to run the Flarn 3 demo, which the PC build can't.\n");
    fflush(stdout);
    exit(0);
}
