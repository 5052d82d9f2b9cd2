// Whole runs of the program on the ice-push boss level (22) from the test archive, played by a
// computer player: left to itself the fight ends lost (the boss keeps throwing its bears and the
// hero goes into the water: the round finished, not decided), and with the boss beaten at a
// given blank it ends won (decided, then finished); both runs of each give the same fingerprint
// lines, and none prints a refusal or an "out of range" line for the mode's data. Played by the
// boss-fight bot alone (--aim), the fight is lost and tried again until the bot wins it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "program_fixture.h"

namespace {

using namespace progfix;

const std::string Archive = ZP_TESTDATA_DIR "/usa/ZIBBPLOM.DAT";

TEST(PolarBossRun, TheFightEndsLostOrWon)
{
    struct Case {
        const char *name;
        const char *beat;   // the blank at which the boss is beaten, null never
        const char *frames; // the run's length
        unsigned first, last; // the first and last exit flags after the load, masked by 0x801
    } cases[] = {{"left alone", nullptr, "13000", 0x001, 0x001},
                   {"boss beaten", "1000", "2400", 0x800, 0x801}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> args = {"--no-window", "--frames",       c.frames, "--turbo", "--skip-intro",
                                         "--fingerprints", "100", "--bot", "--mode", "22"};
        if (c.beat)
            args.insert(args.end(), {"--boss-beat", c.beat});
        args.insert(args.end(), {"--data", Archive});
        std::vector<std::string> prints[2];
        for (auto &p : prints) {
            Place place;
            ASSERT_TRUE(place.make());
            Ended end = run(place, args);
            ASSERT_FALSE(end.timed_out);
            EXPECT_EQ(end.code, 0) << end.err;
            const size_t loaded = end.out.find("mode 22 loaded at vblank");
            ASSERT_NE(loaded, std::string::npos) << end.out;
            // The level's own lines: up to the next level's start (a won round goes on to the
            // warp room, whose flags are its own).
            const std::string level = end.out.substr(0, end.out.find("level: ", loaded));
            std::vector<unsigned> flags;
            for (unsigned f : exit_flags_after(level, loaded))
                if (f & 0x801)
                    flags.push_back(f & 0x801);
            ASSERT_FALSE(flags.empty()) << "no result\n" << end.out.substr(loaded);
            EXPECT_EQ(flags.front(), c.first);
            EXPECT_EQ(flags.back(), c.last);
            EXPECT_TRUE(containing(end.out, "out of range").empty()) << containing(end.out, "out of range")[0];
            EXPECT_TRUE(containing(end.out, "refused").empty()) << containing(end.out, "refused")[0];
            EXPECT_TRUE(containing(end.out, "UNKNOWN FRAME").empty());
            p = starting_with(end.out, "fp ");
        }
        EXPECT_GE(prints[0].size(), 5u) << "expected a fingerprint line every 100 steps";
        EXPECT_EQ(prints[0], prints[1]) << "two runs of " << c.name << " differ";
    }
}

TEST(PolarBossRun, TheBotAloneBeatsTheBossOverItsRetries)
{
    // No --boss-beat: the bot takes up the rifles and shoots the bear boss itself (three hits of
    // 7 from 20). A lost round's end menu is answered with Cross (try again) and the fight starts
    // over at full health, until a round is won and the game goes back to the warp room.
    const std::vector<std::string> args = {"--no-window", "--turbo", "--skip-intro", "--mode", "22", "--aim",
                                           "--frames",    "40000",   "--data",       Archive};
    std::vector<std::string> logs[2];
    for (auto &log : logs) {
        Place place;
        ASSERT_TRUE(place.make());
        Ended end = run(place, args);
        ASSERT_FALSE(end.timed_out);
        EXPECT_EQ(end.code, 0) << end.err;
        const std::vector<std::string> back = starting_with(end.out, "boss test: back in mode 33 ");
        ASSERT_EQ(back.size(), 1u) << end.out.substr(end.out.size() > 3000 ? end.out.size() - 3000 : 0);
        EXPECT_TRUE(starting_with(end.out, "boss beaten at ").empty());
        // Lost rounds first (the hero in the water: exit flags 1), then the won one (0x801), the
        // boss's health down to 0 on the way.
        EXPECT_GE(starting_with(end.out, "exit flags 1, ").size(), 1u);
        ASSERT_EQ(starting_with(end.out, "exit flags 801, ").size(), 1u);
        EXPECT_FALSE(starting_with(end.out, "exit flags 800, boss health 0,").empty());
        EXPECT_FALSE(starting_with(end.out, "  dir ").empty()) << "the level's state lines";
        EXPECT_TRUE(containing(end.out, "out of range").empty()) << containing(end.out, "out of range")[0];
        for (const std::string &l : game_lines(end.out))
            if (l.rfind("UNKNOWN FRAME NUM ", 0) != 0)
                log.push_back(l);
    }
    EXPECT_EQ(logs[0], logs[1]) << "two runs differ";
}

} // namespace
