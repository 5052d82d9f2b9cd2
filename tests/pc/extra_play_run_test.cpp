// The built program with a pack hero in play: player 1 plays the test pack's blue_fox in a crate
// round, in base hero 2's place, drawn from its on-foot model; the round is decided like any
// other, and two runs give the same fingerprint lines.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "program_fixture.h"

namespace {

using namespace progfix;

const std::string Archive = ZP_TESTDATA_DIR "/usa/ZIBBPLOM.DAT";
const std::string HeroMods = ZP_TESTDATA_DIR "/heromods";

std::vector<std::string> fingerprint_lines(const std::string &out)
{
    return starting_with(out, "fp ");
}

TEST(ExtraPlayRun, APackHeroPlaysACrateRound)
{
    const std::vector<std::string> args = {"--no-window", "--frames", "8000", "--turbo", "--skip-intro",
                                           "--fingerprints", "150", "--mode", "0", "--bot", "--data", Archive,
                                           "--mods-dir", HeroMods, "--mod", "testheroes", "--extra-hero", "0",
                                           "blue_fox"};
    std::vector<std::string> prints[2];
    for (auto &p : prints) {
        Place place;
        ASSERT_TRUE(place.make());
        Ended end = run(place, args, 0, {"ZIBBOPLOM_HERO_CACHE=0"});
        ASSERT_FALSE(end.timed_out);
        EXPECT_EQ(end.code, 0) << end.err;
        const size_t loaded = end.out.find("mode 0 loaded at vblank");
        ASSERT_NE(loaded, std::string::npos) << end.out;
        const std::vector<std::string> said = starting_with(end.out, "extra heroes: ");
        ASSERT_GE(said.size(), 2u) << end.out;
        EXPECT_EQ(said[0], "extra heroes: player 1 is blue_fox, in hero 2's place: no model loaded")
            << "the titles load no hero model";
        for (size_t i = 1; i < said.size(); i++)
            EXPECT_EQ(said[i], "extra heroes: player 1 is blue_fox, in hero 2's place: on foot")
                << "every start of the crate round draws the pack's on-foot model";
        const std::vector<unsigned> flags = exit_flags_after(end.out, loaded);
        bool decided = false;
        for (unsigned f : flags)
            decided = decided || (f & 0x800);
        EXPECT_TRUE(decided) << "no winner decided the round\n" << end.out.substr(loaded);
        EXPECT_EQ(end.err.find("--extra-hero"), std::string::npos) << end.err;
        p = fingerprint_lines(end.out);
    }
    EXPECT_GE(prints[0].size(), 15u) << "expected a fingerprint line every 150 steps";
    EXPECT_EQ(prints[0], prints[1]) << "two runs with the pack hero differ";
}

} // namespace
