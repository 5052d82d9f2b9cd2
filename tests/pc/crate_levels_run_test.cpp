// Whole runs of the program on the crate levels from the test archive: each level (0..3 and the
// tie-breaker 32) loads with its map scene, its pre-loaded props and (on snow) the penguin, and
// runs on, with its mode text and effect banks taken without a refusal (as the battle menu's);
// and, with every player a computer, a round of each ends in a result.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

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

// The lines in which the game refuses a file of the archive (a mode text file, an effect bank,
// a song, a music file): the test archive follows the game's tables, so it has none.
std::vector<std::string> refusals(const std::string &out)
{
    std::vector<std::string> found;
    for (size_t at = 0; at < out.size();) {
        size_t end = out.find('\n', at);
        if (end == std::string::npos)
            end = out.size();
        const std::string line = out.substr(at, end - at);
        if (line.find("refused") != std::string::npos || line.find("is not used") != std::string::npos)
            found.push_back(line);
        at = end + 1;
    }
    return found;
}

// Each crate level and the battle menu (level 41, which loads the titles' banks with its own)
// read their mode text file and every effect bank of the level without a refusal.
TEST(CrateLevelsRun, TheLevelsFindTheirTextAndBanksInTheArchive)
{
    for (const int mode : {0, 1, 2, 3, 32, 41}) {
        SCOPED_TRACE("mode " + std::to_string(mode));
        Place place;
        ASSERT_TRUE(place.make());
        Ended end = run(place, {"--no-window", "--frames", "400", "--turbo", "--skip-intro", "--bot", "--mode",
                                std::to_string(mode), "--data", Archive});
        ASSERT_FALSE(end.timed_out);
        EXPECT_EQ(end.code, 0) << end.err;
        const size_t loaded = end.out.find("mode " + std::to_string(mode) + " loaded at vblank");
        ASSERT_NE(loaded, std::string::npos) << end.out;
        const std::vector<std::string> lines = refusals(end.out);
        EXPECT_TRUE(lines.empty()) << "expected no refusal, got \"" << (lines.empty() ? "" : lines[0]) << "\"";
    }
}

std::vector<std::string> fingerprint_lines(const std::string &out)
{
    std::vector<std::string> lines;
    for (size_t at = out.find("fp "); at != std::string::npos; at = out.find("\nfp ", at + 1)) {
        const size_t start = out[at] == '\n' ? at + 1 : at;
        lines.push_back(out.substr(start, out.find('\n', start) - start));
    }
    return lines;
}

// A round of each crate level played by computer players until the round is decided (exit
// flags 0x800, then finished, bit 0), twice with the same fingerprint lines. The plain
// variants are four bots (player 1 by --bot); the crystal and relic challenges (game kind 0x80,
// 0x40) are one person who never plays (the intro pages closed by a press) against three bots:
// they knock him out, or the relic challenge's shorter clock runs out, and the challenge ends
// failed (finished without a decision).
TEST(CrateLevelsRun, ARoundOfEachVariantEndsInAResult)
{
    struct Variant {
        int mode;
        const char *challenge; // the game kind's challenge bit (hex), or null
    };
    const Variant variants[] = {{0, nullptr}, {1, nullptr}, {2, nullptr}, {3, nullptr}, {32, nullptr},
                                {0, "80"},    {1, "80"},    {2, "80"},    {3, "80"},    {0, "40"},
                                {1, "40"},    {2, "40"},    {3, "40"}};
    for (const Variant &v : variants) {
        const std::string name =
            "mode " + std::to_string(v.mode) + (v.challenge ? std::string(", challenge ") + v.challenge : "");
        SCOPED_TRACE(name);
        std::vector<std::string> args = {"--no-window", "--frames", "8000", "--turbo", "--skip-intro",
                                         "--fingerprints", "150", "--mode", std::to_string(v.mode)};
        if (v.challenge)
            args.insert(args.end(),
                        {"--level-flags", v.challenge, "--press", "400", "4000", "--press", "420", "4000"});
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
            const size_t loaded = end.out.find("mode " + std::to_string(v.mode) + " loaded at vblank");
            ASSERT_NE(loaded, std::string::npos) << end.out;
            const std::vector<unsigned> flags = exit_flags_after(end.out, loaded);
            size_t decided = flags.size(), finished = flags.size();
            for (size_t i = 0; i < flags.size(); i++) {
                if (decided == flags.size() && (flags[i] & 0x801))
                    decided = i;
                if (i >= decided && finished == flags.size() && (flags[i] & 1))
                    finished = i;
            }
            ASSERT_LT(decided, flags.size()) << "no result on " << name << "\n" << end.out.substr(loaded);
            if (v.challenge)
                EXPECT_EQ(flags[decided] & 0x801, 0x001u) << "the challenge fails, expected exit flags 1, got "
                                                         << std::hex << flags[decided];
            else
                EXPECT_EQ(flags[decided] & 0x801, 0x800u) << "a winner decides the round, expected exit flags 800, "
                                                         << "got " << std::hex << flags[decided];
            EXPECT_LT(finished, flags.size()) << "the round never finished after its result";
            p = fingerprint_lines(end.out);
        }
        EXPECT_GE(prints[0].size(), 15u) << "expected a fingerprint line every 150 steps";
        EXPECT_EQ(prints[0], prints[1]) << "two runs of " << name << " differ";
    }
}

} // namespace
