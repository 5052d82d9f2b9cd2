// Processes and screen fades: fade timings, when a switch happens, what the
// switch flags skip, the clean-up and heap re-lay of a switch, and the
// engine's restart.
#include <gtest/gtest.h>

#include <string>

#include "game/shell/gameinfo.h"
#include "game/level/levelload.h"
#include "game/load/loader.h"
#include "game/core/mal.h"
#include "game/shell/process.h"
#include "game/shell/shell.h"
#include "pc/host/platform.h"
#include "render/layer/prims.h"

namespace {

std::string Log; // what the test processes and the stand-ins did, in order

void note(const char *what)
{
    Log += what;
    Log += ' ';
}

// A test process that writes "<name>.i", ".u", ".r", ".q" for its calls.
template <char N> struct Rec {
    static void say(char what)
    {
        const char text[] = {N, '.', what, 0};
        note(text);
    }
    static void init() { say('i'); }
    static void update() { say('u'); }
    static void render(ProcessController *) { say('r'); }
    static void quit() { say('q'); }
};

Process PA = {Rec<'A'>::init, Rec<'A'>::update, Rec<'A'>::render, Rec<'A'>::quit, nullptr};
Process PB = {Rec<'B'>::init, Rec<'B'>::update, Rec<'B'>::render, Rec<'B'>::quit, nullptr};
Process PEmpty = {nullptr, nullptr, nullptr, nullptr, nullptr};

void trace_standin(const char *name)
{
    std::string n = name;
    if (n == "prims_empty" || n == "sound_stop")
        note(name);
}

struct ProcessTest : testing::Test {
    void SetUp() override
    {
        DataPath = ZP_TESTDATA_DIR "/usa/ZIBBPLOM.DAT";
        mal_init(&MainHeap, HeapArena + MAL_MAIN_START, MAL_MAIN_BYTES);
        init_file();
        LoaderState.wait = 0;
        process_control_init(&ProcessControl, nullptr);
        ScreenFade = {0, 0, 0};
        Log.clear();
        CallTrace = trace_standin;
    }
    void TearDown() override
    {
        CallTrace = nullptr;
        loader_drain();
        PA.heap_start = nullptr;
        EXPECT_EQ(mal_check(&MainHeap), 1) << "tiling or free list broken";
    }
    // Runs UpdateProcess until Log shows B's init; returns that update's number (0: none in max).
    static int updates_until_b(int max)
    {
        for (int i = 1; i <= max; i++) {
            UpdateProcess();
            if (Log.find("B.i") != std::string::npos)
                return i;
        }
        return 0;
    }
};

struct FadeCase {
    const char *name;
    Fade start;
    int32_t steps;
    Fade expected[12];
};

TEST(Fade, RisesHoldsAndFallsByTheRules)
{
    const FadeCase cases[] = {
        {"512 from clear",
         {0, 512, 0},
         11,
         {{512, 512, 0}, {1024, 512, 0}, {1536, 512, 0}, {2048, 512, 0}, {2560, 512, 0}, {3072, 512, 0},
          {3584, 512, 0}, {4096, 512, 1}, {4096, 512, 2}, {4096, 512, 3}, {4096, 512, 4}}},
        {"-768 from faded",
         {4096, -768, 0},
         10,
         {{3328, -768, 0}, {2560, -768, 0}, {1792, -768, 0}, {1024, -768, 0}, {256, -768, 0}, {0, -768, 1},
          {0, -768, 2}, {0, 0, 3}, {0, 0, 3}, {0, 0, 3}}},
        {"768 overshooting", {3500, 768, 0}, 2, {{4096, 768, 1}, {4096, 768, 2}}},
        {"no step", {1234, 0, 7}, 2, {{1234, 0, 7}, {1234, 0, 7}}},
    };
    for (const FadeCase &c : cases) {
        Fade f = c.start;
        for (int i = 0; i < c.steps; i++) {
            int32_t level = fade_update(&f);
            const Fade &e = c.expected[i];
            EXPECT_EQ(level, e.level) << c.name << " step " << i + 1 << ": returned level";
            EXPECT_TRUE(f.level == e.level && f.step == e.step && f.count == e.count)
                << c.name << " step " << i + 1 << ": expected {" << e.level << ", " << e.step << ", " << e.count
                << "}, got {" << f.level << ", " << f.step << ", " << f.count << "}";
        }
    }
    Fade f = {1000, 0, 5};
    set_fade(&f, -768);
    EXPECT_TRUE(f.level == 1000 && f.step == -768 && f.count == 0)
        << "set_fade keeps the level and clears the count; got {" << f.level << ", " << f.step << ", "
        << f.count << "}";
}

TEST_F(ProcessTest, GotoSwitchesOnTheTenthUpdateAndIsIdempotent)
{
    process_control_init(&ProcessControl, &PA);
    GotoProcess(&PB, 512);
    Fade before = ScreenFade;
    int at = 0;
    for (int i = 1; i <= 12 && !at; i++) {
        UpdateProcess();
        if (i == 5 || i == 9) { // rising, then counting at 4096
            Fade was = ScreenFade;
            GotoProcess(&PB, 512); // already next: the fade must not start again
            EXPECT_TRUE(was.level == ScreenFade.level && was.count == ScreenFade.count)
                << "a second GotoProcess to the next process changed the fade";
        }
        if (Log.find("B.i") != std::string::npos)
            at = i;
    }
    EXPECT_EQ(before.step, 512);
    EXPECT_EQ(at, 10) << "8 steps up to 4096, then the third step there";
    // The old process updated 9 times, then quit, cleaned up, and B started and updated at once.
    std::string expected;
    for (int i = 0; i < 9; i++)
        expected += "A.u ";
    expected += "A.q prims_empty B.i B.u ";
    EXPECT_EQ(Log, expected);
    EXPECT_TRUE(ScreenFade.level == 4096 && ScreenFade.step == 512)
        << "the fade stays at 4096 with its step until the new process fades in";
    EXPECT_EQ(ProcessControl.previous, &PA);
    EXPECT_EQ(ProcessControl.next, nullptr);
}

TEST_F(ProcessTest, SwitchWithoutAFadeWaitsForAFadeInToStopAndSkipsTheCleanUp)
{
    process_control_init(&ProcessControl, &PA);
    ScreenFade = {4096, -768, 0};
    process_control_goto(&ProcessControl, &PB);
    // Reaches 0 on the 6th update and stops on its third update there, the 8th.
    EXPECT_EQ(updates_until_b(12), 8);
    EXPECT_EQ(Log.find("prims_empty"), std::string::npos) << "log: " << Log;
}

TEST_F(ProcessTest, GotoDuringAFadeInTurnsItUpAtOnce)
{
    process_control_init(&ProcessControl, &PA);
    ScreenFade = {4096, -768, 0};
    UpdateProcess();
    UpdateProcess(); // level 2560
    GotoProcess(&PB, 512);
    // 3072, 3584, 4096 (count 1), count 2, count 3: the switch.
    EXPECT_EQ(updates_until_b(12), 5);
}

TEST_F(ProcessTest, SwitchWhileNoFadeRunsHappensAtTheNextUpdate)
{
    process_control_init(&ProcessControl, &PA);
    process_control_goto(&ProcessControl, &PB);
    EXPECT_EQ(updates_until_b(3), 1);
    EXPECT_EQ(Log, "A.q B.i B.u ");
}

TEST_F(ProcessTest, ControllerWithoutAFadeNeverSwitches)
{
    ProcessController c = {&PA, &PB, nullptr, 0};
    for (int i = 0; i < 5; i++)
        process_control_update(&c, nullptr);
    EXPECT_EQ(c.current, &PA);
    EXPECT_EQ(Log, "A.u A.u A.u A.u A.u ");
}

TEST_F(ProcessTest, SwitchFlagsSkipWhatTheySay)
{
    struct Case {
        uint32_t flags;
        const char *expected; // the switching update, then one render
        uint32_t flags_after;
    } cases[] = {
        {0x00, "A.q B.i B.u B.r ", 0x00},
        {0x01, "B.i B.u B.r ", 0x01},       // interrupt: no quit
        {0x02, "A.q B.u B.r ", 0x02},       // back: no init
        {0x04, "A.q B.i B.u ", 0x04},       // no render
        {0x08, "A.q B.i B.r ", 0x08},       // no update, not even in the switching step
        {0x1D, "B.i B.u B.r ", 0x00},       // cleared at the switch, so only the interrupt acts
        {0x12, "A.q B.u B.r ", 0x00},       // the intro's way back: no init, flags cleared
    };
    for (const Case &k : cases) {
        Log.clear();
        ProcessController c = {&PA, &PB, nullptr, k.flags};
        Fade still = {0, 0, 0};
        process_control_update(&c, &still);
        process_control_render(&c);
        EXPECT_EQ(Log, k.expected) << "flags " << std::hex << k.flags;
        EXPECT_EQ(c.flags, k.flags_after) << "flags " << std::hex << k.flags;
        EXPECT_EQ(c.current, &PB);
        EXPECT_EQ(c.previous, &PA);
    }
}

TEST_F(ProcessTest, BackInterruptAndGotoSetNextAndFlags)
{
    ProcessController c = {&PB, nullptr, &PA, 0x1F};
    process_control_back(&c);
    EXPECT_TRUE(c.next == &PA && c.flags == 2);
    process_interrupt(&c, &PB);
    EXPECT_TRUE(c.next == &PB && c.flags == 1);
    process_control_goto(&c, &PA);
    EXPECT_TRUE(c.next == &PA && c.flags == 0);
    // Back resumes the previous process without its init.
    process_control_back(&c);
    Fade still = {0, 0, 0};
    process_control_update(&c, &still);
    EXPECT_EQ(Log, "B.q A.u ");
}

TEST_F(ProcessTest, NullControllersProcessesAndSlotsAreSkipped)
{
    Fade still = {0, 0, 0};
    process_control_update(nullptr, &still);
    process_control_render(nullptr);
    process_init(nullptr);
    process_quit(nullptr);
    process_control_goto(nullptr, &PA);
    set_fade(nullptr, 512);
    EXPECT_EQ(fade_update(nullptr), 0);
    ProcessController c = {&PA, &PEmpty, nullptr, 0};
    process_control_update(&c, &still); // A quits, the empty process runs nothing
    process_control_update(&c, &still);
    process_control_render(&c);
    process_init(&c);
    process_quit(&c);
    ProcessController none = {nullptr, nullptr, nullptr, 0};
    process_control_update(&none, &still);
    process_control_render(&none);
    EXPECT_EQ(Log, "A.q ");
}

TEST_F(ProcessTest, SwitchClearsOnlyTheDecidedBitOfTheExitFlags)
{
    GameInfoState.ExitFlags = 0x8801;
    ProcessController c = {&PA, &PB, nullptr, 0};
    Fade still = {0, 0, 0};
    process_control_update(&c, &still);
    EXPECT_EQ(GameInfoState.ExitFlags, 0x8800);
    GameInfoState.ExitFlags = 0x0001;
    process_control_update(&c, &still); // no switch pending: untouched
    EXPECT_EQ(GameInfoState.ExitFlags, 0x0001);
    GameInfoState.ExitFlags = 0;
}

TEST_F(ProcessTest, CleanUpAtTheEndOfAFadeRunsTheDeferredFreesOut)
{
    void *later = mal_alloc(64, &MainHeap);
    ASSERT_NE(later, nullptr);
    mal_free_later(later, &MainHeap, 100);
    ProcessController c = {&PA, &PB, nullptr, 0};
    Fade ended = {4096, 512, 3};
    process_control_update(&c, &ended);
    EXPECT_EQ(MainHeap.deferred, nullptr) << "the deferred frees must all have run";
    EXPECT_EQ(Log, "A.q prims_empty B.i B.u ");

    // Without a running fade the deferred block stays.
    later = mal_alloc(64, &MainHeap);
    mal_free_later(later, &MainHeap, 100);
    c = {&PA, &PB, nullptr, 0};
    Fade stopped = {0, 0, 3};
    process_control_update(&c, &stopped);
    EXPECT_NE(MainHeap.deferred, nullptr);
    while (mal_update_deferred(&MainHeap)) {
    }
}

uint8_t *RelayStart = HeapArena + (1 << 20);
MalBlock *FirstAtDelivery;
void on_delivery(void *data, void *)
{
    FirstAtDelivery = MainHeap.first;
    mal_free(data, &MainHeap);
}

TEST_F(ProcessTest, ProcessWithAHeapStartGetsTheHeapsLaidAfresh)
{
    PA.heap_start = nullptr;
    PB.heap_start = RelayStart;
    void *old_block = mal_alloc(4096, &MainHeap);
    ASSERT_NE(old_block, nullptr);
    ASSERT_NE(mal_alloc(256, &DrawHeap), nullptr);
    ASSERT_NE(smallnode_alloc(), nullptr);
    FirstAtDelivery = nullptr;
    ASSERT_NE(load_file_cb(&DatIndex[0], on_delivery, nullptr), nullptr);
    ASSERT_NE(loader_pending(), 0);

    ProcessController c = {&PA, &PB, nullptr, 0};
    Fade still = {0, 0, 0};
    process_control_update(&c, &still);
    PB.heap_start = nullptr;

    EXPECT_EQ(Log, "A.q sound_stop B.i B.u ");
    EXPECT_EQ(FirstAtDelivery, (MalBlock *)(HeapArena + MAL_MAIN_START)) << "the queue drains before the re-lay";
    EXPECT_EQ(loader_pending(), 0);
    MalBlock *first = MainHeap.first;
    ASSERT_EQ(first, (MalBlock *)RelayStart) << "the main heap starts at the process's heap start";
    EXPECT_EQ(first->owner, 0) << "one free block";
    EXPECT_EQ(mal_next_block(first), MainHeap.end) << "the blocks of the old layout are gone";
    EXPECT_EQ((uint8_t *)MainHeap.end, HeapArena + MAL_DRAW_START - sizeof(MalBlock))
        << "the main heap ends at arena byte 48 MiB";
    EXPECT_EQ(DrawHeap.first, (MalBlock *)(HeapArena + MAL_DRAW_START));
    EXPECT_EQ(mal_next_block(DrawHeap.first), DrawHeap.end) << "the draw heap is laid afresh";
    EXPECT_EQ(SmallNodeFree, &SmallNodePool[0]) << "the small-node chain is rebuilt";
    mal_init(&MainHeap, HeapArena + MAL_MAIN_START, MAL_MAIN_BYTES);
}

TEST_F(ProcessTest, RestartGameMakesTheTitlesLoadNext)
{
    static std::string order;
    static ScreenRecord *screen_at_prims;
    order.clear();
    CallTrace = [](const char *name) {
        order += name;
        order += ' ';
        if (std::string(name) == "prims_init")
            screen_at_prims = ScreenRect;
    };
    ProcessControl = {&PA, &PB, &PA, 0x1F};
    ScreenRect = &vmode_512_pal;
    GameInfoState.CheatFlags = 0x1234;
    IdleFrames = 77;
    FirstBootDone = 0;
    VideoMode = 0;
    RestartGame();
    EXPECT_EQ(order, "prims_init ResetEnginePool sound_init own_sound_start ");
    EXPECT_EQ(screen_at_prims, &vmode_512_ntsc) << "the screen is set before the pools";
    EXPECT_EQ(ScreenRect, &vmode_512_ntsc);
    EXPECT_TRUE(ProcessControl.current == nullptr && ProcessControl.next == &LevelLoadProcess &&
                ProcessControl.previous == nullptr && ProcessControl.flags == 0);
    EXPECT_TRUE(ScreenFade.level == 4096 && ScreenFade.step == 512 && ScreenFade.count == 0)
        << "got {" << ScreenFade.level << ", " << ScreenFade.step << ", " << ScreenFade.count << "}";
    EXPECT_EQ(GameInfoState.CheatFlags, 0x80000000u);
    EXPECT_EQ(GameInfoState.LevelNumber, 40);
    EXPECT_EQ(FirstBootDone, 1);
    EXPECT_EQ(IdleFrames, 0);
    EXPECT_TRUE(PrimsConfig.sets == 128 && PrimsConfig.links == 512 && PrimsConfig.nodes == 32);
    EXPECT_TRUE(GameOptions.music_volume == 70 && GameOptions.effects_volume == 100 && GameOptions.stereo == 1 &&
                GameOptions.rumble[0] == 1 && GameOptions.rumble[3] == 1);
    EXPECT_EQ(Log, "") << "the old processes are dropped, not quit";

    VideoMode = 1;
    RestartGame();
    EXPECT_EQ(ScreenRect, &vmode_512_pal);
    VideoMode = 0;
}

TEST(Process, ExitToTitlesAsksForLevel40)
{
    NextGameMode = 3;
    GameInfoState.ExitFlags = 0x0801;
    ExitToTitles();
    EXPECT_EQ(NextGameMode, 40);
    EXPECT_EQ(GameInfoState.ExitFlags, 0x8008);
    GameInfoState.ExitFlags = 0;
}

} // namespace
