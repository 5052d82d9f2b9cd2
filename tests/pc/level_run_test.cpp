// Whole runs of the program through the level load: a headless run lands on the titles and a
// level asked for with --mode is started through them; a level the game can't place ends the
// run with the fatal metrics message and exit code 1.
#include <gtest/gtest.h>

#include <string>

#include "program_fixture.h"

namespace {

using namespace progfix;

const std::string Archive = ZP_TESTDATA_DIR "/usa/ZIBBPLOM.DAT";

class LevelRun : public testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(place.make()); }
    Place place;
};

TEST_F(LevelRun, ModeStartsTheLevelThroughTheTitles)
{
    // Without the intro, which the titles' first load would play first (intro_run_test.cpp).
    Ended end = run(place, {"--no-window", "--frames", "200", "--skip-intro", "--mode", "5", "--data", Archive});
    ASSERT_FALSE(end.timed_out) << end.out;
    EXPECT_EQ(end.code, 0) << end.err;
    auto titles = end.out.find("level: TITLES (mode 40) at ");
    auto level = end.out.find("level: SWAMP FOX (mode 5) at ");
    ASSERT_NE(titles, std::string::npos) << end.out;
    ASSERT_NE(level, std::string::npos) << "expected the titles to start level 5; got:\n" << end.out;
    EXPECT_LT(titles, level);
    EXPECT_NE(end.out.find(": 1 players, computer 0 0 0 0, heroes 1 3 5 7, Adventure\n", level), std::string::npos)
        << end.out;
    EXPECT_EQ(last_line(end.out), "200 vblanks");
}

// The test log says when each load ends, the titles' and then the level's, whether the load
// shows its loading screen or happens in one step.
TEST_F(LevelRun, TheLogSaysWhenEachLoadEnds)
{
    for (const char *quick : {"--skip-intro", "--skip-loading"}) {
        SCOPED_TRACE(quick);
        Ended end = run(place, {"--no-window", "--frames", "600", "--skip-intro", quick, "--mode", "0", "--data",
                                Archive});
        ASSERT_FALSE(end.timed_out) << end.out;
        EXPECT_EQ(end.code, 0) << end.err;
        const size_t titles = end.out.find("mode 40 loaded at vblank ");
        const size_t started = end.out.find("mode 0 at vblank ");
        ASSERT_NE(titles, std::string::npos) << end.out;
        ASSERT_NE(started, std::string::npos) << end.out;
        EXPECT_LT(titles, started);
        EXPECT_NE(end.out.find("mode 0 loaded at vblank ", started), std::string::npos) << end.out;
    }
}

TEST_F(LevelRun, LevelWithoutADefinitionEndsWithTheFatalMetricsError)
{
    Ended end = run(place, {"--no-window", "--frames", "300", "--skip-intro", "--mode", "45", "--data", Archive});
    ASSERT_FALSE(end.timed_out) << end.out;
    EXPECT_EQ(end.code, 1) << "stdout:\n" << end.out << "stderr:\n" << end.err;
    EXPECT_NE(end.err.find("FATAL METRICS ERROR !!!!\nUNABLE TO CONTINUE..!!\nLEV 45 WORLD 0\n"), std::string::npos)
        << end.err;
    EXPECT_EQ(end.out.find("vblanks"), std::string::npos) << "the run must end at the error, not at its frames";
}

// Numbers that name no level: one equal to a mode kind's key (which the arena table also
// holds) and one past the 16-bit level number. Neither may start a level.
TEST_F(LevelRun, NumbersThatNameNoLevelEndWithTheFatalMetricsError)
{
    const struct {
        const char *mode;
        const char *line;
    } cases[] = {
        {"260", "LEV 260 WORLD 0\n"},
        {"270", "LEV 270 WORLD 0\n"},
        {"65536", "LEV 32767 WORLD 0\n"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string("--mode ") + c.mode);
        Ended end = run(place, {"--no-window", "--frames", "300", "--skip-intro", "--mode", c.mode, "--data", Archive});
        ASSERT_FALSE(end.timed_out) << end.out;
        EXPECT_EQ(end.code, 1) << "stdout:\n" << end.out << "stderr:\n" << end.err;
        EXPECT_NE(end.err.find(std::string("FATAL METRICS ERROR !!!!\nUNABLE TO CONTINUE..!!\n") + c.line),
                  std::string::npos)
            << end.err;
        const size_t titles = end.out.find("mode 40 loaded at vblank ");
        ASSERT_NE(titles, std::string::npos) << end.out;
        EXPECT_EQ(end.out.find(" loaded at vblank ", end.out.find('\n', titles)), std::string::npos)
            << "no level but the titles may load:\n" << end.out;
    }
}

} // namespace
