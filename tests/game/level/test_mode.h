// The tests' own mode: an arena definition, a pre-load record and a set-up that fills every
// hook with a recorder, so that a level can be chosen, loaded stage by stage from the test
// archive, run, decided and left through the in-level process. It is no part of the game.
//
//   TestLevel                 the level number the test table places (5, a tank level, whose
//                             overlay and kind the game tables give)
//   TestArenaDefs             {TestLevel: 20 slots from 2, 16 KB, 40 sub-objects}, then the
//                             game's rows, ended by 999
//   TestMode                  what the hooks saw: calls in order, steps run, the step at which
//                             the mode decides the round (-1 never) and the level it asks for
//   TestMapEntry, TestPreload, TestFurther   the asset entries the test mode's level loads
//   test_mode_reset ()        TestMode cleared; ArenaDefs := TestArenaDefs
//   LevelLoadFixture          the archive opened, the overlays copied, the main heap laid, the
//                             process controllers empty, the stand-ins traced into TestMode,
//                             four pads plugged in, the test level's intro pages seen
#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/core/mal.h"
#include "game/core/maths.h"
#include "game/front/frontscreens.h"
#include "game/level/arenadefs.h"
#include "game/level/level.h"
#include "game/level/levelload.h"
#include "game/load/loader.h"
#include "game/shell/gameinfo.h"
#include "game/shell/pads.h"
#include "game/shell/process.h"
#include "game/shell/shell.h"
#include "pc/overlays.h"
#include "pc/host/platform.h"
#include "platform/settings.h"

namespace testmode {

constexpr int16_t TestLevel = 5;
constexpr int16_t TestMapEntry = 50, TestPreloadEntry = 70, TestFurtherEntry = 60;

struct TestModeState {
    std::vector<std::string> calls;
    int32_t steps = 0;
    int32_t decide_at = -1;  // the mode's Update sets the exit at this step
    int32_t next_level = 40; // NextGameMode of that exit
};
inline TestModeState TestMode;

inline void note(const char *name)
{
    TestMode.calls.push_back(name);
}

inline void test_first_init() { note("FirstInit"); }
inline void test_init() { note("Init"); }
inline void test_quit() { note("Quit"); }
inline void test_update()
{
    note("Update");
    TestMode.steps++;
    if (TestMode.steps == TestMode.decide_at) {
        GameInfoState.ExitFlags |= 0x8008 | 0x1; // decided, exit to NextGameMode
        GameInfoState.ExitDelay = 3;
        NextGameMode = TestMode.next_level;
    }
}

inline void TestModeSetUp()
{
    note("SetUp");
    LevelSpecs.FirstInit = test_first_init;
    LevelSpecs.Init = test_init;
    LevelSpecs.ReInit = test_init;
    LevelSpecs.Update = test_update;
    LevelSpecs.Quit = test_quit;
}

inline const int16_t TestPreload[] = {TestPreloadEntry, -1};
inline const int16_t TestFurther[] = {TestFurtherEntry, -1};
inline const LevelRecordRow TestLevelRecords[] = {{TestMapEntry, 1, nullptr, TestFurther}};
inline const PreLoadRecord TestPremap = {TestPreload, TestLevelRecords, nullptr, 1};

inline const ArenaDef TestArenaDefs[] = {
    {(uint16_t)TestLevel, 20, 2, 16, 40, &TestPremap, nullptr, TestModeSetUp},
    {257, 4, 0, 4, 64, &TITLES_PREMAP, &titles_shell_info, TitlesSetUp},
    {ARENA_END_KEY, 0, 0, 0, 0, nullptr, nullptr, nullptr},
};

inline void test_mode_reset()
{
    TestMode = TestModeState{};
    ArenaDefs = TestArenaDefs;
}

inline void trace(const char *name)
{
    note(name);
}

struct LevelLoadFixture : testing::Test {
    void SetUp() override
    {
        DataPath = ZP_TESTDATA_DIR "/usa/ZIBBPLOM.DAT";
        overlays_init();
        maths_init();
        settings_reset_for_tests();
        mal_init(&MainHeap, HeapArena + MAL_MAIN_START, MAL_MAIN_BYTES);
        init_file();
        LoaderState.wait = 0;
        GraphicsMode = 0;
        ResetGameState();
        process_control_init(&ProcessControl, nullptr);
        process_control_init(&MenuProcessControl, nullptr);
        process_control_init(&LoadingControl, nullptr);
        ScreenFade = {0, 0, 0};
        FirstBootDone = 0;
        ModeOverlayLoaded = nullptr;
        test_mode_reset();
        CallTrace = trace;
        // Four pads plugged in: a missing pad would hold the level on the controller screen.
        PadCount = 4;
        for (int32_t p = 0; p < 4; p++)
            Pads[p].status = PAD_CONNECTED;
        // The test level's intro pages seen in every kind of play: a first play would hold the
        // level on them until a press.
        GameInfoState.ChallengeShown[TestLevel] = 0xF8;
    }
    void TearDown() override
    {
        CallTrace = nullptr;
        ArenaDefs = DefaultArenaDef;
        loader_drain();
        EXPECT_EQ(mal_check(&MainHeap), 1) << "tiling or free list broken";
    }
    // The calls among `names`, in order.
    static std::vector<std::string> calls_of(std::initializer_list<const char *> names)
    {
        std::vector<std::string> out;
        for (const std::string &c : TestMode.calls)
            for (const char *n : names)
                if (c == n)
                    out.push_back(c);
        return out;
    }
    static int count_of(const char *name)
    {
        int n = 0;
        for (const std::string &c : TestMode.calls)
            n += c == name;
        return n;
    }
    // One game step as the shell runs it: the loader's step, then the engine's process update.
    static void step()
    {
        loader_update();
        UpdateProcess();
    }
};

} // namespace testmode
