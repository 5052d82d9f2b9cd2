// Whole runs of the program on the crate levels from the test archive: each level (0..3 and the
// tie-breaker 32) loads with its map scene, its pre-loaded props and (on snow) the penguin, and
// runs on; and, with every player a computer, a round of each ends in a result.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "program_fixture.h"

namespace {

using namespace progfix;

const std::string Archive = ZP_TESTDATA_DIR "/usa/ZIBBPLOM.DAT";

struct BankRow {
    int model, texture;
};
constexpr BankRow Bank[] = {
#include "game/load/model_bank.inc"
};

// The "files read" line of an archive row, as --log-files prints it.
std::string read_line(int row)
{
    char text[32];
    std::snprintf(text, sizeof text, "files read: %03X ", row);
    return text;
}

struct CrateRun {
    int mode;
    const char *name;
    int map_entry;
    bool penguin;
};
const CrateRun Runs[] = {
    {0, "JUNGLE PLOM", 0x24, false}, {1, "SPACE PLOM", 0x22, false}, {2, "SNOW PLOM", 0x26, true},
    {3, "DRAIN PLOM", 0x28, false},  {32, "TIE-BREAKER", 0x2A, false},
};

TEST(CrateLevelsRun, EachLevelLoadsItsSceneAndRuns)
{
    for (const CrateRun &r : Runs) {
        SCOPED_TRACE(r.name);
        Place place;
        ASSERT_TRUE(place.make());
        Ended end = run(place, {"--no-window", "--frames", "400", "--skip-intro", "--mode", std::to_string(r.mode),
                                "--log-files", "--data", Archive});
        ASSERT_FALSE(end.timed_out);
        EXPECT_EQ(end.code, 0) << end.err;
        const std::string level = std::string("level: ") + r.name + " (mode " + std::to_string(r.mode) + ")";
        const size_t at = end.out.find(level);
        ASSERT_NE(at, std::string::npos) << end.out;
        const std::string after = end.out.substr(at);
        EXPECT_NE(after.find("mode " + std::to_string(r.mode) + " loaded at vblank"), std::string::npos) << after;
        EXPECT_NE(after.find("400 vblanks"), std::string::npos) << after;
        // The map scene (texture file, then model) and the crate and pick-up props are read.
        const BankRow &map = Bank[r.map_entry];
        EXPECT_NE(after.find(read_line(map.texture)), std::string::npos) << "map scene textures\n" << after;
        EXPECT_NE(after.find(read_line(map.model)), std::string::npos) << "map scene model\n" << after;
        for (int entry : {23, 24})
            EXPECT_NE(after.find(read_line(Bank[entry].model)), std::string::npos) << "prop " << entry << "\n" << after;
        EXPECT_EQ(after.find(read_line(Bank[27].model)) != std::string::npos, r.penguin) << after;
    }
}

// A round of each crate level played by four computer players until the round is decided
// (exit flags 0x800) or finished (bit 0).
TEST(CrateLevelsRun, ARoundOfEachVariantEndsInAResult)
{
    GTEST_SKIP() << "needs the crate mode's round, crates, hero actions and computer player; until they are "
                    "in, no round is decided";
    for (const CrateRun &r : Runs) {
        SCOPED_TRACE(r.name);
        Place place;
        ASSERT_TRUE(place.make());
        Ended end = run(place, {"--no-window", "--frames", "6000", "--turbo", "--skip-intro", "--bot", "--mode",
                                std::to_string(r.mode), "--data", Archive});
        ASSERT_FALSE(end.timed_out);
        EXPECT_EQ(end.code, 0) << end.err;
        const size_t loaded = end.out.find("mode " + std::to_string(r.mode) + " loaded at vblank");
        ASSERT_NE(loaded, std::string::npos) << end.out;
        bool decided = false;
        for (size_t at = end.out.find("exit flags ", loaded); at != std::string::npos && !decided;
             at = end.out.find("exit flags ", at + 1)) {
            unsigned flags = 0;
            if (std::sscanf(end.out.c_str() + at, "exit flags %X", &flags) == 1)
                decided = (flags & 0x801) != 0;
        }
        EXPECT_TRUE(decided) << "no result on " << r.name << "\n" << end.out.substr(loaded);
    }
}

} // namespace
