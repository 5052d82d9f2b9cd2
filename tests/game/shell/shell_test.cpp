// The shell's game step and frame, one at a time: the cheat word, the level
// line, the pad scan, the seeds, the save-state flag, the
// order of a step and a frame, the module loop's turns, the screens, and the
// fault report's lines.
#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

#include "game/shell/gameinfo.h"
#include "game/level/levelexit.h"
#include "game/level/levelload.h"
#include "game/load/loader.h"
#include "game/core/mal.h"
#include "game/core/maths.h"
#include "game/shell/pads.h"
#include "game/shell/process.h"
#include "game/text/mouse.h"
#include "game/shell/shell.h"
#include "game/shell/shellcalls.h"
#include "game/shell/fingerprint.h"
#include "game/objects/naslist.h"
#include "pc/shellcalls.h"
#include "pc/autoplay/autoplay.h"
#include "pc/host/platform.h"
#include "platform/settings.h"
#include "game/shell/shell_fixture.h"

namespace {

using namespace shellfix;


TEST_F(ShellStep, CheatWordIsResetEachStepUnlessTheCheatMenuIsAllowed)
{
    struct Case {
        int32_t cheat_menu, test_run;
        uint32_t cheats, before, expected;
    } cases[] = {
        {0, 0, 0, 0x00000004, 0x80000000},
        {0, 0, 0, 0xFFFFFFFF, 0x80000000},
        {1, 0, 0, 0x00000004, 0x80010004},
        {1, 0, 0, 0x00000000, 0x80010000},
        {0, 1, 0x20, 0x00000004, 0x80000020}, // the test run's cheats after the reset
    };
    for (const Case &c : cases) {
        settings()->cheat_menu = c.cheat_menu;
        settings()->test_run = c.test_run;
        settings()->cheats = c.cheats;
        TestRun.lastMode = GameInfoState.LevelNumber;
        GameInfoState.CheatFlags = c.before;
        step();
        EXPECT_EQ(GameInfoState.CheatFlags, c.expected)
            << "cheat_menu " << c.cheat_menu << ", before " << std::hex << c.before << ": expected " << c.expected
            << ", got " << GameInfoState.CheatFlags;
    }
}

TEST_F(ShellStep, LevelLineOncePerChangeWithNameOrModeNumber)
{
    struct Case {
        int16_t level;
        uint16_t kind;
        uint32_t teams;
        uint8_t cpu0;
        std::string expected_head; // up to " at "
        std::string expected_tail; // after the time
    } cases[] = {
        {5, 0x14, 0, 0, std::string("level: ") + LevelNames[5] + " (mode 5)",
         ": 1 players, computer 0 0 0 0, heroes 1 3 5 7, Adventure\n"},
        {5, 0x14, 0, 0, "", ""}, // the same level again: no line
        {41, 0x01, 1, 1, "level: mode 41 (mode 41)", ": 1 players in teams, computer 1 0 0 0, heroes 1 3 5 7\n"},
        {45, 0x02, 0, 0, "level: mode 45 (mode 45)", ": 1 players, computer 0 0 0 0, heroes 1 3 5 7\n"},
        {5, 0x04, 0, 0, std::string("level: ") + LevelNames[5] + " (mode 5)",
         ": 1 players, computer 0 0 0 0, heroes 1 3 5 7, Adventure\n"}, // entered again after another
    };
    for (const Case &c : cases) {
        GameInfoState.LevelNumber = c.level;
        GameInfoState.GameKind = c.kind;
        GameInfoState.Teams = c.teams;
        GameInfoState.CpuPlayers[0] = c.cpu0;
        std::string out = step();
        if (c.expected_head.empty()) {
            EXPECT_EQ(out, "") << "level " << c.level << " logged twice";
            continue;
        }
        std::regex time(R"( at \d{4}-\d\d-\d\d \d\d:\d\d:\d\d)");
        std::string expected = c.expected_head + " at T" + c.expected_tail;
        EXPECT_EQ(std::regex_replace(out, time, " at T"), expected) << "level " << c.level;
    }
    GameInfoState.Teams = 0;
    GameInfoState.CpuPlayers[0] = 0;
}

// Pad words by slot for the test's host source: -1 means no pad there.
int32_t HostWords[4];
const HostPadSource TestPads = {
    [](int32_t pad) { return pad >= 0 && pad < 4 ? HostWords[pad] : -1; },
    [](int32_t, uint8_t *) { return 0; },
    [](int32_t) { return 0; },
    [](int32_t, int32_t, int32_t) {},
};

TEST_F(ShellStep, PadScanFindsTheFirstPadAndTheRunFromPad0)
{
    NoWindow = 0;
    HostPads = &TestPads;
    struct Case {
        int32_t words[4];
        int32_t first, run;
    } cases[] = {
        {{0, 0, -1, 0}, 0, 2},
        {{-1, -1, 0, -1}, 2, 0},
        {{-1, -1, -1, -1}, -1, 0},
        {{0, 0, 0, 0}, 0, 4},
        {{0, -1, -1, -1}, 0, 1},
    };
    for (const Case &c : cases) {
        for (int i = 0; i < 4; i++)
            HostWords[i] = c.words[i];
        pads_update();
        EXPECT_TRUE(first_joypad == c.first && PadRunEnd == c.run)
            << "pads " << c.words[0] << " " << c.words[1] << " " << c.words[2] << " " << c.words[3] << ": expected "
            << c.first << " and " << c.run << ", got " << first_joypad << " and " << PadRunEnd;
    }

    // The idle count grows while no connected pad holds a button.
    HostWords[0] = 0, HostWords[1] = 0, HostWords[2] = -1, HostWords[3] = -1;
    joypad_idle_count = 0;
    pads_update();
    pads_update();
    EXPECT_EQ(joypad_idle_count, 2);
    HostWords[1] = PAD_CROSS;
    pads_update();
    EXPECT_EQ(joypad_idle_count, 0);
    EXPECT_EQ(Pads[1].buttons, PAD_CROSS);
    HostWords[1] = -1; // unplugged: its word is cleared
    pads_update();
    EXPECT_EQ(Pads[1].buttons, 0u);
    EXPECT_EQ(joypad_idle_count, 1);
}

TEST(Shell, SeedStep)
{
    struct Case {
        uint32_t a, b, a1, b1;
    } cases[] = {
        {1, 2, 3, 5},
        {3, 5, 8, 13},
        {0x80000000, 0, 0x80000000, 0x80000001},          // the top bit of the new A is added
        {0xFFFFFFFF, 1, 0, 1},                             // wraps
        {0x7FFFFFFF, 1, 0x80000000, 0x80000002},
    };
    for (const Case &c : cases) {
        SetRandomSeed(c.a, c.b);
        uint32_t r = rand_step();
        EXPECT_TRUE(RandomSeedA == c.a1 && RandomSeedB == c.b1 && r == c.a1)
            << std::hex << "from " << c.a << ", " << c.b << ": expected " << c.a1 << ", " << c.b1 << ", got "
            << RandomSeedA << ", " << RandomSeedB;
    }
}

TEST_F(ShellStep, SaveStatesOnlyInALoadedLevelWithAnIdleQueue)
{
    struct Case {
        int32_t stage;
        int16_t level;
        bool read_queued;
        const char *expected;
    } cases[] = {
        {9, 5, false, "savestate_step 1"},
        {9, 40, false, "savestate_step 0"}, // the titles
        {7, 5, false, "savestate_step 0"},  // still loading
        {9, 5, true, "savestate_step 0"},   // a read queued
    };
    for (const Case &c : cases) {
        LevelLoadStage = c.stage;
        GameInfoState.LevelNumber = c.level;
        LogLevelLast = c.level;
        if (c.read_queued) {
            ASSERT_NE(load_file_cb(&DatIndex[0], [](void *data, void *) { mal_free(data, &MainHeap); }, nullptr),
                      nullptr);
        }
        Trace.clear();
        step();
        std::string flag;
        for (const Call &k : Trace)
            if (k.name.find("savestate_step") == 0)
                flag = k.name;
        EXPECT_EQ(flag, c.expected) << "stage " << c.stage << ", level " << c.level;
        loader_drain();
    }
    LevelLoadStage = 0;
}

Process Probe = {nullptr, [] { trace("P.update"); }, [](ProcessController *) { trace("P.render"); }, nullptr,
                 nullptr};
int32_t FrameAtEnd, VblanksAtEnd;
MalBlock *DeferredAtStrip, *DeferredAtWait;

TEST_F(ShellStep, StepAndFrameRunInTheirOrder)
{
    process_control_init(&ProcessControl, &Probe);
    settings()->test_run = 1;
    settings()->adventure = 1;
    TestRun.lastMode = GameInfoState.LevelNumber;
    LogLevelLast = GameInfoState.LevelNumber;
    void *later = mal_alloc(64, &MainHeap);
    mal_free_later(later, &MainHeap, 1); // the flip's heap step frees it, before the wait
    FrameCount = 6;
    Vblanks = 20;
    SetRandomSeed(1, 2);
    CallTrace = [](const char *name) {
        trace(name);
        std::string n = name;
        if (n == "AdventurePlayerUpdate") {
            EXPECT_EQ(RandomSeedA, 1u) << "the hooks run before the seed step";
        }
        if (n == "savestate_text_draw")
            DeferredAtStrip = MainHeap.deferred;
        if (n == "platform_wait_vblanks")
            DeferredAtWait = MainHeap.deferred;
        if (n == "draw_end_frame")
            FrameAtEnd = FrameCount, VblanksAtEnd = Vblanks;
    };
    step();
    shell_render_dcache();
    EXPECT_EQ(frame_trace(7), "AdventurePlayerUpdate sfx_update_all music_update P.update achievements_step "
                              "platform_step_done savestate_step 0 P.render online_strip_draw savestate_text_draw "
                              "platform_wait_vblanks draw_end_frame prims_update ");
    EXPECT_EQ(SeedAtSfx, 3u) << "seeds stepped once before the sound update";
    EXPECT_NE(DeferredAtStrip, nullptr);
    EXPECT_EQ(DeferredAtWait, nullptr) << "the heaps' frame step runs before the wait";
    EXPECT_TRUE(FrameAtEnd == 6 && VblanksAtEnd == 22) << "the wait comes before the frame is counted";
    EXPECT_EQ(FrameCount, 7);
    EXPECT_EQ(GameStepped, 1);
}

// Without the program's side of the table (a program of the lower libraries only) every upper
// call is its own nothing: the step, the frame, a restart and the fingerprint run their own
// pieces, in their order, and reach nothing above the shell.
TEST_F(ShellStep, WithoutTheUpperCallsTheShellRunsItsOwnPiecesOnly)
{
    const ShellCalls filled = ShellCall;
    ShellCall = {};
    process_control_init(&ProcessControl, &Probe);
    settings()->test_run = 1;
    settings()->adventure = 1;
    TestRun.lastMode = GameInfoState.LevelNumber;
    LogLevelLast = GameInfoState.LevelNumber;
    FrameCount = 6;
    CallTrace = [](const char *name) { trace(name); };
    const std::string out = step();
    shell_render_dcache();
    const std::string seen = frame_trace(7);
    const uint32_t fp = fingerprint_step();
    const uint32_t again = fingerprint_step();
    RestartGame();
    Process *const next = ProcessControl.next;
    ShellCall = filled;

    EXPECT_EQ(seen, "sfx_update_all music_update P.update P.render platform_wait_vblanks draw_end_frame "
                    "prims_update ")
        << "expected the shell's own pieces only";
    EXPECT_EQ(out, "") << "expected no test-run lines without the test run's step";
    EXPECT_NE(fp, again) << "the fingerprint still chains over the steps";
    EXPECT_EQ(next, nullptr) << "a restart names no level load it doesn't know";
}

// The main heap's listeners are told in the order they registered, each once however often it
// registers: a listener registered after the program's sees the objects already forgotten.
int32_t ListenerTold;
int32_t HeapLiveWhenTold;
void count_listener()
{
    ListenerTold++;
    HeapLiveWhenTold = NasHeapLive;
}

TEST_F(ShellStep, HeapListenersAreToldInTheirOrderAndOnce)
{
    shell_heap_listen(count_listener);
    shell_heap_listen(count_listener);
    shell_calls_fill(); // the program's listeners again: none is added twice
    NasHeapLive = 1;
    ListenerTold = 0;
    HeapLiveWhenTold = -1;
    shell_lay_main_heap(HeapArena + MAL_MAIN_START);
    EXPECT_EQ(ListenerTold, 1) << "expected one call, got " << ListenerTold;
    EXPECT_EQ(HeapLiveWhenTold, 0) << "expected the objects' listener (registered first) to have run";
    EXPECT_EQ(NasHeapLive, 0);
}

// The first half of the step, each piece seen from the next: the test-run hooks see the load
// queue's pause and the seeds untouched; the pad scan (its first read of the host's pads) sees
// the queue stepped and the seeds not yet; the sound update sees the pads scanned and the seeds
// stepped once. Moving loader_update, the pad scan or the seed step anywhere else in the step
// breaks one of these.
struct Seen {
    int32_t wait = -1;
    uint32_t seed = 0;
    int32_t pad_reads = 0;
};
Seen AtHooks, AtPadScan, AtSound;
int32_t PadReads;
const HostPadSource OrderPads = {
    [](int32_t pad) {
        if (PadReads++ == 0) {
            trace("pad scan");
            AtPadScan = {LoaderState.wait, RandomSeedA, 0};
        }
        return pad == 0 ? 0 : -1;
    },
    [](int32_t, uint8_t *) { return 0; },
    [](int32_t) { return 0; },
    [](int32_t, int32_t, int32_t) {},
};

TEST_F(ShellStep, QueuePadsAndSeedsStepInTheirOrder)
{
    process_control_init(&ProcessControl, &Probe);
    settings()->test_run = 1;
    settings()->adventure = 1; // AdventurePlayerUpdate is the last traced test-run hook
    TestRun.lastMode = GameInfoState.LevelNumber;
    LogLevelLast = GameInfoState.LevelNumber;
    NoWindow = 0;
    HostPads = &OrderPads;
    PadReads = 0;
    AtHooks = AtPadScan = AtSound = {};
    LoaderState.wait = 3; // loader_update counts this pause down by one
    SetRandomSeed(1, 2);  // the seed step makes A 3
    CallTrace = [](const char *name) {
        trace(name);
        std::string n = name;
        if (n == "AdventurePlayerUpdate")
            AtHooks = {LoaderState.wait, RandomSeedA, PadReads};
        if (n == "sfx_update_all")
            AtSound = {LoaderState.wait, RandomSeedA, PadReads};
    };
    step();
    const std::string head = "AdventurePlayerUpdate pad scan sfx_update_all music_update P.update ";
    EXPECT_EQ(frame_trace(1).substr(0, head.size()), head);
    EXPECT_TRUE(AtHooks.wait == 3 && AtHooks.seed == 1 && AtHooks.pad_reads == 0)
        << "the test-run hooks come first: expected pause 3, seed 1, no pad read; got pause " << AtHooks.wait
        << ", seed " << AtHooks.seed << ", " << AtHooks.pad_reads << " pad reads";
    EXPECT_TRUE(AtPadScan.wait == 2 && AtPadScan.seed == 1)
        << "the pad scan comes after loader_update and before the seed step: expected pause 2, seed 1; got pause "
        << AtPadScan.wait << ", seed " << AtPadScan.seed;
    EXPECT_TRUE(AtSound.wait == 2 && AtSound.seed == 3 && AtSound.pad_reads > 0)
        << "the seeds are stepped once, after the pad scan and before the sound: expected pause 2, seed 3, pads read; "
           "got pause "
        << AtSound.wait << ", seed " << AtSound.seed << ", " << AtSound.pad_reads << " pad reads";
    EXPECT_EQ(LoaderState.wait, 2) << "one loader step in the step";
    EXPECT_EQ(first_joypad, 0) << "pad 0 scanned";
}

TEST_F(ShellStep, GameLogStateBeforeAndAfterTheFirstStep)
{
    GameStepped = 0;
    testing::internal::CaptureStdout();
    game_log_state();
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "game: not started yet\n");
    step();
    GameInfoState.LevelNumber = 44;
    GameInfoState.ExitFlags = 0x8008;
    GameInfoState.PauseBits = 0x10;
    GameInfoState.LevelFrames = 123;
    GameInfoState.Teams = 1;
    testing::internal::CaptureStdout();
    game_log_state();
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              std::string("game: ") + LevelNames[44] +
                  " (mode 44), level flags 14, exit flags 8008, pause 10, frame 123\n"
                  "game: 1 players in teams, computer 0 0 0 0, heroes 1 3 5 7, online players 0\n");
    GameInfoState.ExitFlags = 0;
    GameInfoState.PauseBits = 0;
    GameInfoState.Teams = 0;
}

int ModuleTurns;
Module Second = {[] { trace("2.init"); }, [] { trace("2.update"); }, [] { CurrentModule = nullptr; }};
Module First = {[] { trace("1.init"); }, [] {
                    trace("1.update");
                    if (++ModuleTurns == 2)
                        CurrentModule = &Second;
                },
                [] { trace("1.render"); }};

TEST(Shell, RunModulesRunsEachModuleUntilAnotherIsCurrent)
{
    Trace.clear();
    FrameCount = -1; // every call traced as frame 0
    ModuleTurns = 0;
    RunModules(&First);
    EXPECT_EQ(frame_trace(0), "1.init 1.update 1.render 1.update 1.render 2.init 2.update ");
    EXPECT_EQ(CurrentModule, nullptr);
    RunModules(nullptr); // returns at once
    FrameCount = 0;
}

TEST(Shell, ScreensAndTheirClear)
{
    Trace.clear();
    CallTrace = trace;
    FrameCount = -1;
    ScreenRect = nullptr;
    ClearScreens();
    EXPECT_EQ(frame_trace(0), "") << "no screen record: nothing to clear";
    ResetScreen(&vmode_512_ntsc);
    EXPECT_EQ(ScreenRect, &vmode_512_ntsc);
    ClearScreens();
    EXPECT_EQ(frame_trace(0), "draw_clear ");
    SetScreen(&vmode_512_pal);
    EXPECT_TRUE(ScreenRect->width == 512 && ScreenRect->height == 256 && ScreenRect->second.y == 256);
    EXPECT_TRUE(vmode_512_ntsc.width == 512 && vmode_512_ntsc.height == 240 && vmode_512_ntsc.second.y == 256);
    CallTrace = nullptr;
    FrameCount = 0;
}

TEST(ShellDeathTest, FlarnDemoEndsTheProgramWithItsLine)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(shell_run_flarn_demo(), testing::ExitedWithCode(0),
                "^The game asked to run the Flarn 3 demo, which the PC build can't.\n$");
}

} // namespace
