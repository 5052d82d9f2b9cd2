// Whole runs through the first-boot intro: a headless run plays the intro while the titles'
// first load waits, then the load goes on and the titles level is loaded; with --skip-intro
// the intro is over at its first update and the load goes on at once.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "program_fixture.h"

namespace {

using namespace progfix;

const std::string Archive = ZP_TESTDATA_DIR "/usa/ZIBBPLOM.DAT";

// The vblank of the first line "<prefix> at vblank N", -1 when there is none.
int vblank_of(const std::string &out, const std::string &prefix)
{
    auto at = out.find("\n" + prefix + " at vblank ");
    if (at == std::string::npos)
        return -1;
    int v = -1;
    std::sscanf(out.c_str() + at + prefix.size() + 11, "%d", &v);
    return v;
}

struct IntroRun {
    int start, over, loaded;
};

class IntroRunTest : public testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(place.make()); }
    IntroRun play(bool skip)
    {
        std::vector<std::string> args = {"--no-window", "--frames", "900", "--data", Archive};
        if (skip)
            args.push_back("--skip-intro");
        Ended end = run(place, args);
        EXPECT_FALSE(end.timed_out) << end.out;
        EXPECT_EQ(end.code, 0) << end.err;
        EXPECT_EQ(last_line(end.out), "900 vblanks");
        auto titles = end.out.find("level: TITLES (mode 40) at ");
        EXPECT_NE(titles, std::string::npos) << end.out;
        EXPECT_EQ(end.out.find("level: ", titles + 1), std::string::npos) << "only the titles: " << end.out;
        IntroRun r = {vblank_of(end.out, "intro"), vblank_of(end.out, "intro over"),
                      vblank_of(end.out, "mode 40 loaded")};
        EXPECT_NE(r.start, -1) << "the titles' first load runs the intro:\n" << end.out;
        EXPECT_NE(r.over, -1) << end.out;
        EXPECT_NE(r.loaded, -1) << "the titles level is loaded after the intro:\n" << end.out;
        EXPECT_LT(r.over, r.loaded) << end.out;
        return r;
    }
    Place place;
};

// The intro's 327 updates at 2 vblanks each: the pictures' 1 + 90 + 140, then two scenes of a
// 30-frame script (29 updates after the one that started it) and 20 steps counted from the
// update in which it ended (19 more), 48 each.
TEST_F(IntroRunTest, PlaysTheIntroThenLoadsTheTitles)
{
    IntroRun full = play(false);
    ASSERT_FALSE(HasFailure());
    EXPECT_EQ(full.over - full.start, 2 * 327)
        << "expected the intro to last 654 vblanks, got " << full.over - full.start;

    IntroRun skipped = play(true);
    ASSERT_FALSE(HasFailure());
    EXPECT_EQ(skipped.start, full.start) << "the load hands over to the intro at the same point";
    EXPECT_EQ(skipped.over - skipped.start, 2) << "--skip-intro: over at its first update";
    EXPECT_EQ(skipped.loaded - skipped.over, full.loaded - full.over)
        << "the suspended load goes on the same way after the intro";
}

} // namespace
