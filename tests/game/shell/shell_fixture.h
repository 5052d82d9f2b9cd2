// The shell's tests share this: a trace of the stand-ins' calls by frame, the seed rule worked
// out on its own, and the shell's state put back to a fresh start over the test archive.
#pragma once
#include "pc/overlays.h"
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/core/mal.h"
#include "game/core/maths.h"
#include "game/shell/process.h"
#include "game/shell/gameinfo.h"
#include "game/load/loader.h"
#include "game/level/levelload.h"
#include "game/shell/shell.h"
#include "pc/autoplay/autoplay.h"
#include "pc/host/platform.h"
#include "platform/settings.h"
#include "pc/testrun.h"

namespace shellfix {

// One traced call with the frame it belongs to: 0 before the first step, else FrameCount + 1
// (prims_update comes right after the flip has counted its frame).
struct Call {
    std::string name;
    int32_t frame;
};
inline std::vector<Call> Trace;
inline uint32_t SeedAtSfx; // RandomSeedA when the step's sound update ran

inline void trace(const char *name)
{
    std::string n = name;
    int32_t frame = !GameStepped ? 0 : n == "prims_update" ? FrameCount : FrameCount + 1;
    Trace.push_back({n, frame});
    if (n == "sfx_update_all")
        SeedAtSfx = RandomSeedA;
}

// The names traced in one frame, space-separated.
inline std::string frame_trace(int32_t frame)
{
    std::string s;
    for (const Call &c : Trace)
        if (c.frame == frame)
            s += c.name + " ";
    return s;
}

inline int count_traced(const char *name)
{
    int n = 0;
    for (const Call &c : Trace)
        n += c.name == name;
    return n;
}

// Independent of the code under test: the seed rule, n times.
inline void step_seeds(uint32_t &a, uint32_t &b, int n)
{
    for (int i = 0; i < n; i++) {
        a = a + b;
        b = b + a + (a >> 31);
    }
}

inline void reset_shell_state()
{
    // As a restart does: every game global back to its first value, the arena cleared.
    overlays_init();
    overlays_restart();
    DataPath = ZP_TESTDATA_DIR "/usa/ZIBBPLOM.DAT";
    *settings() = Settings{};
    LogLevelLast = -1;
    TestRun = {-1, 0, 0, 0, 0, 0, 0};
    BossState = {};
    FrameCount = 0;
    Vblanks = 0;
    GameStepped = 0;
    // Pad 0 reads no scripted or automatic bits.
    NumPresses = NumSticks = MacroSteps = MacroLength = 0;
    BotButtons = MouseButtons = 0;
    Epoch = 0;
    // The headless runs here have no window and no --frames (a hook ends them): without turbo
    // they would keep real time.
    Turbo = 1;
    TurboFrom = 0;
    Trace.clear();
    CallTrace = trace;
}

// A fresh shell over the test archive for each case: the heap laid, the queue idle, no process,
// a new game state; step () runs one game step with standard output captured.
struct ShellStep : testing::Test {
    void SetUp() override
    {
        reset_shell_state();
        shell_init_heap();
        LoaderState.wait = 0;
        process_control_init(&ProcessControl, nullptr);
        ScreenFade = {0, 0, 0};
        InitGameState(&GameInfoState);
        LevelLoadStage = 0;
        Trace.clear();
        // The auto-player's step shows in the trace where it runs.
        AdventureStepWatch = [] { call_trace("AdventurePlayerUpdate"); };
    }
    void TearDown() override
    {
        AdventureStepWatch = nullptr;
        CallTrace = nullptr;
        NoWindow = 1;
        HostPads = nullptr;
        StopAt = -1;
        Stalled = 0;
        loader_drain();
        GameInfoState.GameKind = 0x14;
        EXPECT_EQ(mal_check(&MainHeap), 1) << "tiling or free list broken";
    }
    // One step with standard output captured.
    static std::string step()
    {
        testing::internal::CaptureStdout();
        shell_update();
        return testing::internal::GetCapturedStdout();
    }
};

} // namespace shellfix
