// Whole runs of the program on the tank levels 5 to 8 from the test archive, played by a
// computer player, and their crystal-challenge versions (the challenge's opening pressed away): a round of each ends with a winner,
// both runs of each give the same fingerprint lines, and none prints a refusal or an "out of
// range" line for the mode's data.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "program_fixture.h"

namespace {

using namespace progfix;

const std::string Archive = ZP_TESTDATA_DIR "/usa/ZIBBPLOM.DAT";

TEST(TankLevelsRun, ARoundOfEachLevelEndsWithAWinner)
{
    for (const int mode : {5, 6, 7, 8}) {
        for (const bool crystal : {false, true}) {
            const std::string name = "mode " + std::to_string(mode) + (crystal ? ", crystal challenge" : "");
            SCOPED_TRACE(name);
            std::vector<std::string> args = {"--no-window", "--frames", "8000", "--turbo", "--skip-intro",
                                             "--fingerprints", "150", "--bot", "--mode", std::to_string(mode)};
            // The opening pressed away once the level is in (JUNGLE FOX's loads by vblank 412).
            if (crystal)
                args.insert(args.end(), {"--level-flags", "80", "--press", "500", "4000", "--press", "520", "4000"});
            args.insert(args.end(), {"--data", Archive});
            std::vector<std::string> prints[2];
            for (auto &p : prints) {
                Place place;
                ASSERT_TRUE(place.make());
                Ended end = run(place, args);
                ASSERT_FALSE(end.timed_out);
                EXPECT_EQ(end.code, 0) << end.err;
                const size_t loaded = end.out.find("mode " + std::to_string(mode) + " loaded at vblank");
                ASSERT_NE(loaded, std::string::npos) << end.out;
                const std::vector<unsigned> flags = exit_flags_after(end.out, loaded);
                bool decided = false;
                for (unsigned f : flags)
                    decided |= (f & 0x801) != 0;
                EXPECT_TRUE(decided) << "no result\n" << end.out.substr(loaded);
                EXPECT_TRUE(containing(end.out, "out of range").empty()) << containing(end.out, "out of range")[0];
                EXPECT_TRUE(containing(end.out, "refused").empty()) << containing(end.out, "refused")[0];
                EXPECT_TRUE(containing(end.out, "UNKNOWN FRAME").empty());
                p = starting_with(end.out, "fp ");
            }
            EXPECT_GE(prints[0].size(), 10u) << "expected a fingerprint line every 150 steps";
            EXPECT_EQ(prints[0], prints[1]) << "two runs of " << name << " differ";
        }
    }
}

} // namespace
