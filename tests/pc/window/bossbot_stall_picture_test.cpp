// The stall report's screenshot: the built program in a window on the private X server plays
// the tank boss fight of the test archive without the bot; player 1 stands still and loses, the
// lost round's end menu then waits without progress, and the report takes its picture once and
// ends the run.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "picture_fixture.h"

namespace {

using namespace picfix;

using StallPicture = LevelPicture;

TEST_F(StallPicture, AStalledFightLeavesOnePictureAndEndsTheRun)
{
    const std::string shot = place.root.path() + "/stalled.png";
    progfix::Ended end = run_with({"--skip-intro", "--skip-loading", "--turbo", "--mode", "9", "--stall", "600", shot,
                                   "--frames", "30000"},
                                  240);
    ASSERT_FALSE(end.timed_out);
    EXPECT_EQ(end.code, 0) << end.err;
    EXPECT_FALSE(progfix::starting_with(end.out, "stalled: ").empty()) << progfix::last_line(end.out);
    EXPECT_TRUE(progfix::starting_with(end.out, "30000 vblanks").empty()) << "the run went on to its limit";
    Picture p;
    ASSERT_TRUE(pngfix::read_png(shot, &p)) << "no picture at " << shot;
    EXPECT_GE(p.w, 320);
    EXPECT_GE(p.h, 240);
    std::remove(shot.c_str());
}

} // namespace
