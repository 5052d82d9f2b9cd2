// A test run (--no-window) that ends in failure shows no message box: the box would wait for a
// player who isn't there (a box that can't open may still fork a helper, and a forked helper of
// a busy process can hang the program's end). Every way of asking for one on this system goes
// through a dialog program found on the PATH or the forked X box; the runs here put a dialog
// program of the test's own first on the PATH, and it notes every call.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "program_fixture.h"

namespace {

using namespace progfix;

const std::string Archive = ZP_TESTDATA_DIR "/usa/ZIBBPLOM.DAT";

bool write_file(const std::string &path, const std::string &text, bool runnable)
{
    std::ofstream f(path, std::ios::binary);
    f << text;
    f.close();
    return f.good() && (!runnable || chmod(path.c_str(), 0755) == 0);
}

std::string read_file(const std::string &path)
{
    std::ifstream f(path, std::ios::binary);
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
}

TEST(QuietEnd, AFailingTestRunAsksForNoBox)
{
    struct Case {
        const char *what;
        std::vector<std::string> args; // after --no-window
        const char *said;              // a line of its output or error
    } cases[] = {
        {"an online start that fails", {"--data", Archive, "--online-local", "--join", "KQ7M-2XPU"},
         "online: That code isn't right"},
        {"a replay that can't start", {"--data", Archive, "--replay", "not-a-record.txt"},
         "isn't a game's record"},
        {"a fatal error", {"--data", "junk.dat"}, "Copy ZIBBPLOM.DAT again"},
    };
    for (const Case &c : cases) {
        Place place;
        ASSERT_TRUE(place.make());
        const std::string tools = place.root.path() + "/tools", asked = place.root.path() + "/asked";
        ASSERT_EQ(mkdir(tools.c_str(), 0755), 0);
        ASSERT_TRUE(write_file(tools + "/zenity", "#!/bin/sh\necho \"$@\" >> '" + asked + "'\nexit 1\n", true));
        ASSERT_TRUE(write_file(tools + "/kdialog", "#!/bin/sh\necho \"$@\" >> '" + asked + "'\nexit 1\n", true));
        const std::string program = place.root.path() + "/run.sh";
        ASSERT_TRUE(write_file(program, "#!/bin/sh\nPATH='" + tools + "':\"$PATH\" exec '" + Program + "' \"$@\"\n", true));
        ASSERT_TRUE(write_file(place.cwd + "/not-a-record.txt", "zibboplom online 2\n", false));
        ASSERT_TRUE(write_file(place.cwd + "/junk.dat", std::string(70000, '\x5A'), false));

        std::vector<std::string> args = {"--no-window"};
        args.insert(args.end(), c.args.begin(), c.args.end());
        Ended e = run(place, args, 0, {}, 60, program);
        EXPECT_FALSE(e.timed_out) << c.what;
        EXPECT_EQ(e.code, 1) << c.what << "\n" << e.out << e.err;
        EXPECT_NE((e.out + e.err).find(c.said), std::string::npos) << c.what << "\n" << e.out << e.err;
        EXPECT_EQ(read_file(asked), "") << c.what << ": a box was asked for";
    }
}

} // namespace
