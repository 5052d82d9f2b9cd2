// Whole runs of the program on the ball levels 14 to 17 from the test archive: with every
// player a computer a round of each ends with a winner, and in the crystal challenge (one
// person who never plays against three bots) the challenge fails once the person has conceded
// every goal; both runs of each give the same fingerprint lines, and none prints a refusal or
// an "out of range" line for the mode's data.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "program_fixture.h"

namespace {

using namespace progfix;

const std::string Archive = ZP_TESTDATA_DIR "/usa/ZIBBPLOM.DAT";

TEST(BallLevelsRun, ARoundOfEachLevelAndItsCrystalChallengeEndsInAResult)
{
    for (const int mode : {14, 15, 16, 17}) {
        for (const bool crystal : {false, true}) {
            const std::string name = "mode " + std::to_string(mode) + (crystal ? ", crystal challenge" : "");
            SCOPED_TRACE(name);
            std::vector<std::string> args = {"--no-window", "--frames", "12000", "--turbo", "--skip-intro",
                                             "--fingerprints", "150", "--mode", std::to_string(mode)};
            if (crystal)
                args.insert(args.end(), {"--level-flags", "80", "--press", "400", "4000", "--press", "420", "4000"});
            else
                args.push_back("--bot");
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
                size_t decided = flags.size();
                for (size_t i = 0; i < flags.size() && decided == flags.size(); i++)
                    if (flags[i] & 0x801)
                        decided = i;
                ASSERT_LT(decided, flags.size()) << "no result\n" << end.out.substr(loaded);
                EXPECT_EQ(flags[decided] & 0x801, crystal ? 0x001u : 0x800u)
                    << "expected " << (crystal ? "a failed challenge" : "a winner") << ", got exit flags " << std::hex
                    << flags[decided];
                EXPECT_TRUE(containing(end.out, "out of range").empty()) << containing(end.out, "out of range")[0];
                EXPECT_TRUE(containing(end.out, "refused").empty()) << containing(end.out, "refused")[0];
                p = starting_with(end.out, "fp ");
            }
            EXPECT_GE(prints[0].size(), 20u) << "expected a fingerprint line every 150 steps";
            EXPECT_EQ(prints[0], prints[1]) << "two runs of " << name << " differ";
        }
    }
}

} // namespace
