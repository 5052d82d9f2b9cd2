// The built program with a window on the private X server: it opens, plays its frames and
// closes cleanly; scripted pretend pads log their comings and goings; Esc ends an automatic
// test; game-clock sound on the dummy driver ends with its queue line.
#include <gtest/gtest.h>

#include <cstdio>

#include <cstdlib>
#include <string>
#include <vector>

#include "window_fixture.h"

namespace {

using namespace progfix;

class WindowRun : public winfix::ProgramWindow {};

TEST_F(WindowRun, PlaysItsFramesInAWindowAndClosesCleanly)
{
    Ended end = run_with({"--frames", "30"});
    ASSERT_FALSE(end.timed_out) << end.out;
    EXPECT_EQ(end.code, 0) << end.err;
    // A window was opened, so no fallback line: only the renderer's one line on its device.
    EXPECT_EQ(end.err.rfind("gfx: vulkan on ", 0), 0u) << end.err;
    EXPECT_EQ(end.err.find('\n'), end.err.size() - 1) << "one line: " << end.err;
    EXPECT_EQ(last_line(end.out), "30 vblanks");
    EXPECT_EQ(starting_with(end.out, "controller: none plugged in").size(), 1u);
    EXPECT_EQ(starting_with(end.out, "sound queue:").size(), 0u) << "no sound device in a test run without --sound";
    EXPECT_EQ(place.left(), "");
}

TEST_F(WindowRun, PretendPadsArePluggedUnpluggedAndReplugged)
{
    Ended end = run_with({"--pretend-pads", "2", "--pad-unplug", "2", "10", "--pad-unplug", "1", "12", "--pad-plug",
                          "2", "20", "--pad-plug", "3", "30", "--pad-plug", "1", "40", "--frames", "50"});
    ASSERT_FALSE(end.timed_out) << end.out;
    EXPECT_EQ(end.code, 0) << end.err;
    const std::vector<std::string> expected = {
        "pads: Pretend pad 1 is player 1 at vblank 0",
        "pads: Pretend pad 2 is player 2 at vblank 0",
        "pads: Pretend pad 2 is out: no controller for player 2 at vblank 10",
        "pads: Pretend pad 1 is out: no controller for player 1 at vblank 12",
        "pads: Pretend pad 2 is player 2 at vblank 20",
        "pads: Pretend pad 3 is player 1 at vblank 30",
        "pads: Pretend pad 1 is player 3 at vblank 40",
    };
    EXPECT_EQ(starting_with(end.out, "pads: "), expected);
    std::vector<std::string> controllers = starting_with(end.out, "controller: ");
    ASSERT_EQ(controllers.size(), expected.size()) << end.out;
    EXPECT_EQ(controllers[0], "controller: Pretend pad 1 (standard, 1209:00C0, connection unknown, pretend) is player 1");
    EXPECT_EQ(controllers[2],
              "controller: Pretend pad 2 (standard, 1209:00C1, connection unknown, pretend) is out: no controller for "
              "player 2");
    EXPECT_EQ(last_line(end.out), "50 vblanks");
}

TEST_F(WindowRun, EscEndsAModeRunWithExitZero)
{
    Ended end = run_with({"--mode", "0", "--key-press", "20", "Escape", "--frames", "600"});
    ASSERT_FALSE(end.timed_out) << end.out;
    EXPECT_EQ(end.code, 0) << end.err;
    EXPECT_EQ(last_line(end.out), "sdl: Esc closed the test");
    EXPECT_EQ(end.out.find("600 vblanks"), std::string::npos);

    Ended plain = run_with({"--key-press", "20", "Escape", "--frames", "30"});
    EXPECT_EQ(last_line(plain.out), "30 vblanks") << "Esc ends only an automatic test";
}

TEST_F(WindowRun, GameClockSoundEndsWithTheQueueLine)
{
    Ended end = run_with({"--sound", "--game-clock-sound", "--frames", "30"});
    ASSERT_FALSE(end.timed_out) << end.out;
    EXPECT_EQ(end.code, 0) << end.err;
    std::string last = last_line(end.out);
    EXPECT_EQ(last.rfind("sound queue: 30 vblanks, ", 0), 0u) << "got " << last;
    // How often the device found the queue empty or a push found it too full depends on how
    // busy the machine is (the dummy device plays in real time); each is at most once a vblank.
    int empty = -1, full = -1;
    const size_t at = last.find("found empty ");
    ASSERT_NE(at, std::string::npos) << "got " << last;
    ASSERT_EQ(std::sscanf(last.c_str() + at, "found empty %d times and too full %d", &empty, &full), 2)
        << "got " << last;
    EXPECT_TRUE(empty >= 0 && empty <= 30 && full >= 0 && full <= 30) << "got " << last;
}

} // namespace
