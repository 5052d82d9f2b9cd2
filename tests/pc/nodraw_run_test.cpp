// --no-draw in runs of the program: a headless run that places and colours no vertices leaves
// the game's state as it was, step for step. The ice-push boss level is the hard case: its
// weather's particles draw themselves and take the game's random numbers as they do.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "program_fixture.h"

namespace {

using namespace progfix;

const std::string Archive = ZP_TESTDATA_DIR "/usa/ZIBBPLOM.DAT";

struct Level {
    const char *what;
    std::vector<std::string> args;
};

TEST(NoDrawRun, LeavesTheStateFingerprintsAsTheyWere)
{
    const Level levels[] = {
        {"the ice-push boss and its weather", {"--mode", "22", "--aim"}},
        {"a crate round of computer players", {"--mode", "2", "--bot"}},
        {"a pogo round and its painted tiles", {"--mode", "11", "--bot"}},
        {"the titles and the warp rooms", {"--adventure"}},
    };
    for (const Level &l : levels) {
        SCOPED_TRACE(l.what);
        std::vector<std::string> prints[2];
        for (int unseen = 0; unseen < 2; unseen++) {
            Place place;
            ASSERT_TRUE(place.make());
            std::vector<std::string> args = {"--no-window", "--turbo", "--skip-intro", "--frames", "6000",
                                             "--fingerprints", "30", "--saves", place.root.path() + "/saves"};
            if (unseen)
                args.push_back("--no-draw");
            args.insert(args.end(), l.args.begin(), l.args.end());
            args.insert(args.end(), {"--data", Archive});
            const Ended e = run(place, args);
            ASSERT_FALSE(e.timed_out);
            ASSERT_EQ(e.code, 0) << e.err;
            prints[unseen] = starting_with(e.out, "fp ");
        }
        EXPECT_GE(prints[0].size(), 90u) << "a print every 30 steps of some 3000";
        EXPECT_EQ(prints[0], prints[1]);
    }
}

} // namespace
