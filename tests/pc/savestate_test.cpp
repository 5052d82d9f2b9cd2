// Save states in a level of the tests' own mode: F1 then F2 (twice) bring the game back to the
// saved step, a new level drops the state, and the refusals and messages: outside a level,
// before any save, in a replay, with save states off; the message's two seconds.
#include <gtest/gtest.h>

#include <string>

#include "game/level/retry.h"
#include "game/shell/fingerprint.h"
#include "game/level/test_mode.h"
#include "pc/savestate.h"

namespace {

using namespace testmode;

struct SaveState : LevelLoadFixture {
    void SetUp() override
    {
        LevelLoadFixture::SetUp();
        settings_defaults();
        settings()->save_states = 1;
        Replaying = 0;
        platform_set_count(Vblanks, 1000);
    }
    void TearDown() override
    {
        savestate_drop();
        Replaying = 0;
        LevelLoadFixture::TearDown();
    }
    // One game step as the shell runs it: the engine, the fingerprint, then the save state.
    static uint32_t shell_step()
    {
        step();
        uint32_t fp = fingerprint_step();
        const GameInfo &g = GameInfoState;
        savestate_step(LevelLoadStage == 9 && g.LevelNumber != 40 && loader_pending() == 0);
        platform_set_count(Vblanks, Vblanks + 2);
        return fp;
    }
    // A key, then the step that carries it out; what that step logged.
    static std::string key_step(int which)
    {
        savestate_key(which);
        testing::internal::CaptureStdout();
        shell_step();
        return testing::internal::GetCapturedStdout();
    }
    static void play_into_level()
    {
        GameInfoState.LevelNumber = TestLevel;
        ProcessControl.next = &LevelLoadProcess;
        for (int i = 0; i < 600 && ProcessControl.current != &RetryProcess; i++)
            shell_step();
        ASSERT_EQ(ProcessControl.current, &RetryProcess) << "the level never started";
        for (int i = 0; i < 3; i++)
            shell_step();
    }
    // The log line of a message shown in the step just run.
    static std::string line(const char *message)
    {
        return std::string("save state: ") + message + " at vblank " + std::to_string(Vblanks - 2) + "\n";
    }
    static std::string shown()
    {
        const char *m = savestate_message();
        return m ? m : "(none)";
    }
};

TEST_F(SaveState, LoadBringsTheSavedStepBackEveryTime)
{
    ASSERT_NO_FATAL_FAILURE(play_into_level());
    std::string said = key_step(2);
    EXPECT_EQ(said, line("NO STATE SAVED IN THIS LEVEL"));
    EXPECT_EQ(shown(), "NO STATE SAVED IN THIS LEVEL");

    said = key_step(1);
    EXPECT_EQ(said, line("STATE SAVED"));
    EXPECT_EQ(shown(), "STATE SAVED");
    ASSERT_EQ(savestate_kept(), 1);
    const uint32_t after_save = shell_step();

    uint32_t loaded[2];
    for (uint32_t &fp : loaded) {
        uint32_t before = 0;
        for (int i = 0; i < 5; i++)
            before = shell_step();
        EXPECT_NE(before, after_save) << "the game must have moved on before the load";
        said = key_step(2);
        EXPECT_EQ(said, line("STATE LOADED"));
        EXPECT_EQ(shown(), "STATE LOADED");
        fp = shell_step();
    }
    EXPECT_EQ(loaded[0], after_save) << std::hex << "expected the step after the save, " << after_save << ", got "
                                     << loaded[0];
    EXPECT_EQ(loaded[1], loaded[0]) << std::hex << "expected the second load to give " << loaded[0] << ", got "
                                    << loaded[1];
    EXPECT_EQ(savestate_kept(), 1) << "a load keeps the state";
    EXPECT_EQ(ProcessControl.current, &RetryProcess);
}

TEST_F(SaveState, ANewLevelDropsTheStateAndTheTitlesRefuse)
{
    TestMode.decide_at = 8; // the round ends and the exit goes to the titles (40)
    ASSERT_NO_FATAL_FAILURE(play_into_level());
    key_step(1);
    ASSERT_EQ(savestate_kept(), 1);
    for (int i = 0; i < 1200 && !(ProcessControl.current == &RetryProcess && GameInfoState.LevelNumber == 40); i++)
        shell_step();
    ASSERT_EQ(GameInfoState.LevelNumber, 40);
    EXPECT_EQ(savestate_kept(), 0) << "the level load drops the state";
    for (int which : {1, 2}) {
        std::string said = key_step(which);
        EXPECT_EQ(said, line("SAVE STATES ARE FOR LEVELS")) << "key " << which;
        EXPECT_EQ(shown(), "SAVE STATES ARE FOR LEVELS");
    }
    EXPECT_EQ(savestate_kept(), 0);
}

TEST_F(SaveState, RefusedInAReplayAndIgnoredWhenOff)
{
    ASSERT_NO_FATAL_FAILURE(play_into_level());
    Replaying = 1;
    EXPECT_EQ(key_step(1), "save state: none in a replay\n");
    EXPECT_EQ(shown(), "(none)") << "nothing is shown in a replay";
    EXPECT_EQ(savestate_kept(), 0);
    Replaying = 0;

    settings()->save_states = 0;
    EXPECT_EQ(key_step(1), "") << "with save states off a key does nothing at all";
    EXPECT_EQ(savestate_kept(), 0);
    // A key asked while on, carried out after the setting went off: still nothing.
    settings()->save_states = 1;
    savestate_key(1);
    settings()->save_states = 0;
    testing::internal::CaptureStdout();
    shell_step();
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    EXPECT_EQ(savestate_kept(), 0);
    EXPECT_EQ(shown(), "(none)");
    EXPECT_EQ(savestate_ever_on(), 1) << "save states were on at some step";
}

TEST(SaveStateFlags, EverOnStaysOnceTheSettingWasOn)
{
    settings_defaults();
    settings()->save_states = 1;
    EXPECT_EQ(savestate_ever_on(), 1);
    settings()->save_states = 0;
    EXPECT_EQ(savestate_ever_on(), 1) << "expected 1 after the setting went off again";
}

TEST_F(SaveState, MessageLastsOneHundredAndTwentyVblanks)
{
    LevelLoadStage = 0; // no level loaded
    key_step(1);
    const int32_t at = Vblanks - 2;
    const struct {
        int32_t later;
        const char *expected;
    } cases[] = {{0, "SAVE STATES ARE FOR LEVELS"}, {119, "SAVE STATES ARE FOR LEVELS"}, {120, "(none)"},
                 {0, "(none)"}};
    for (const auto &c : cases) {
        platform_set_count(Vblanks, at + c.later);
        EXPECT_EQ(shown(), c.expected) << c.later << " vblanks after";
    }
    // A restart sets the count back to 0: the message ends at once.
    key_step(1);
    platform_set_count(Vblanks, 0);
    EXPECT_EQ(shown(), "(none)");
}

} // namespace
