// The built program in a window on the private X server, for the window tests: each test gets
// a fresh Place and the display's environment; run_with (args, timeout_s) runs the program on
// the test archive (or data) in a 640 x 480 window, the given words first.
#pragma once
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "pc/program_fixture.h"

namespace winfix {

inline const std::string Archive = ZP_TESTDATA_DIR "/usa/ZIBBPLOM.DAT";

struct ProgramWindow : ::testing::Test {
    void SetUp() override
    {
        ASSERT_TRUE(place.make());
        const char *display = std::getenv("DISPLAY");
        ASSERT_NE(display, nullptr) << "runs under scripts/with-display";
        env = {std::string("DISPLAY=") + display};
    }
    progfix::Ended run_with(std::vector<std::string> args, int timeout_s = 60)
    {
        args.insert(args.end(), {"--data", data, "--window", "640", "480"});
        return progfix::run(place, args, 0, env, timeout_s);
    }
    progfix::Place place;
    std::string data = Archive; // the archive run_with plays
    std::vector<std::string> env;
};

} // namespace winfix
