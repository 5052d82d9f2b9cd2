// Whole runs of the program with the boss-fight bot (--aim) on the first boss fight (4) and the
// tank boss (9) from the test archive: the bot plays player 1 (its hurt lines on level 4, the
// tank map once on level 9); once the fight is won (by --boss-beat here) it presses on through
// the win screens and the run ends as soon as the game has left the fight, with "boss test:
// back in mode" and status 0; two runs log alike. A fight that makes no progress for --stall
// blanks (a lost round whose end menu nobody answers) is reported with the stall line and the
// state lines, and the run ends 6 blanks later.
// Left to the bot alone, the tank boss is won after a few lost rounds, each answered with a retry;
// left to itself, the bot wins the first boss fight.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "pc/program_fixture.h"

namespace {

using namespace progfix;

const std::string Archive = ZP_TESTDATA_DIR "/usa/ZIBBPLOM.DAT";

TEST(BossBotRun, AWonFightEndsTheRunOnceTheGameHasLeftIt)
{
    const struct Case {
        const char *mode;
        const char *beat;
        const char *state_line; // one of the level's own state lines
    } cases[] = {{"4", "900", "  mokko hero at "}, {"9", "2000", "  fox hero at "}};
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string("mode ") + c.mode);
        const std::vector<std::string> args = {"--no-window", "--turbo", "--skip-intro", "--mode",   c.mode, "--aim",
                                               "--boss-beat", c.beat,    "--frames",     "12000",    "--data", Archive};
        std::vector<std::string> logs[2];
        for (auto &log : logs) {
            Place place;
            ASSERT_TRUE(place.make());
            Ended end = run(place, args);
            ASSERT_FALSE(end.timed_out);
            EXPECT_EQ(end.code, 0) << end.err;
            const std::vector<std::string> back = starting_with(end.out, "boss test: back in mode ");
            ASSERT_EQ(back.size(), 1u) << end.out.substr(end.out.size() > 3000 ? end.out.size() - 3000 : 0);
            EXPECT_TRUE(starting_with(end.out, "12000 vblanks").empty()) << "the run went on to its limit";
            EXPECT_FALSE(starting_with(end.out, c.state_line).empty());
            // Player 1 stays the bot's: the level's own line names no computer player 1.
            EXPECT_TRUE(containing(end.out, "computer 1 ").empty()) << containing(end.out, "computer 1 ")[0];
            log = game_lines(end.out);
        }
        EXPECT_EQ(logs[0], logs[1]) << "two runs differ";
    }
}

TEST(BossBotRun, TheTankBossIsBeatenByTheBotAloneOverItsRetries)
{
    // No --boss-beat: the bot fights the decks and the brothers itself. A lost round's end menu
    // is answered with Cross (try again): the fight starts again with both brothers, and each
    // loss makes the player's rockets hit harder, until the bot wins and the game goes back to
    // the warp room.
    const std::vector<std::string> args = {"--no-window", "--turbo", "--skip-intro", "--mode", "9", "--aim",
                                           "--frames",    "20000",   "--data",       Archive};
    std::vector<std::string> logs[2];
    for (auto &log : logs) {
        Place place;
        ASSERT_TRUE(place.make());
        Ended end = run(place, args);
        ASSERT_FALSE(end.timed_out);
        EXPECT_EQ(end.code, 0) << end.err;
        EXPECT_TRUE(starting_with(end.out, "boss beaten at ").empty());
        const std::vector<std::string> back = starting_with(end.out, "boss test: back in mode 33 ");
        ASSERT_EQ(back.size(), 1u) << end.out.substr(end.out.size() > 3000 ? end.out.size() - 3000 : 0);
        // Lost rounds first (the brothers win: exit flags 1), then the won one (0x801).
        const std::vector<std::string> lost = starting_with(end.out, "exit flags 1, ");
        const std::vector<std::string> won = starting_with(end.out, "exit flags 801, ");
        EXPECT_GE(lost.size(), 1u);
        ASSERT_EQ(won.size(), 1u);
        EXPECT_FALSE(starting_with(end.out, "  fox status 0, qel 0 zuk 0;").empty()) << "both brothers dead";
        // The panel's pieces are drawn with frames they were given over the retries too: the
        // renderer has nothing to complain of, and every line of the run is compared.
        EXPECT_TRUE(containing(end.out, "UNKNOWN FRAME").empty()) << containing(end.out, "UNKNOWN FRAME")[0];
        log = game_lines(end.out);
    }
    EXPECT_EQ(logs[0], logs[1]) << "two runs differ";
}

// Left to itself, the bot wins the first boss fight: the boss's health falls by its three hits
// (20, 15, 10, 5) and the column takes the rest, the run ends as the game leaves the fight with
// status 0, and two runs log alike.
TEST(BossBotRun, TheBotAloneWinsTheFirstBossFight)
{
    const std::vector<std::string> args = {"--no-window", "--turbo", "--skip-intro", "--mode", "4", "--aim",
                                           "--frames",    "20000",   "--data",       Archive};
    std::vector<std::string> logs[2];
    for (auto &log : logs) {
        Place place;
        ASSERT_TRUE(place.make());
        Ended end = run(place, args);
        ASSERT_FALSE(end.timed_out);
        EXPECT_EQ(end.code, 0) << end.err;
        ASSERT_EQ(starting_with(end.out, "boss test: back in mode ").size(), 1u)
            << end.out.substr(end.out.size() > 3000 ? end.out.size() - 3000 : 0);
        EXPECT_TRUE(starting_with(end.out, "20000 vblanks").empty()) << "the run went on to its limit";
        // Never lost on the way: no exit with the lost flag alone, and the won fight's lines.
        EXPECT_TRUE(starting_with(end.out, "exit flags 1,").empty()) << starting_with(end.out, "exit flags 1,")[0];
        EXPECT_FALSE(starting_with(end.out, "exit flags 800, boss health 5,").empty());
        EXPECT_FALSE(containing(end.out, "boss health 0 flags A000").empty() &&
                     starting_with(end.out, "exit flags 801, boss health 0,").empty());
        log = game_lines(end.out);
    }
    EXPECT_EQ(logs[0], logs[1]) << "two runs differ";
}

TEST(BossBotRun, TheTankMapIsPrintedOnceARun)
{
    Place place;
    ASSERT_TRUE(place.make());
    Ended end = run(place, {"--no-window", "--turbo", "--skip-intro", "--mode", "9", "--aim", "--frames", "2400",
                            "--data", Archive});
    ASSERT_FALSE(end.timed_out);
    EXPECT_EQ(end.code, 0) << end.err;
    const std::vector<std::string> rows = starting_with(end.out, "  map z ");
    ASSERT_FALSE(rows.empty());
    // The top row first, then every row below it down to z 0, each once: the boss arena's 8
    // rows of 9 cells, from the row of z 3584 (the one whose centre is TankArenaMaxZ).
    ASSERT_EQ(rows.size(), 8u);
    EXPECT_EQ(rows.front().substr(0, 16), "  map z   3584: ");
    EXPECT_EQ(rows.back().substr(0, 16), "  map z      0: ");
    for (const std::string &r : rows)
        EXPECT_EQ(r.size(), 16u + 9u) << "expected 9 cells, got \"" << r << "\"";
    for (size_t i = 0; i + 1 < rows.size(); i++)
        EXPECT_GT(std::stoi(rows[i].substr(8, 6)), std::stoi(rows[i + 1].substr(8, 6))) << rows[i];
    EXPECT_GE(starting_with(end.out, "  fox status ").size(), 2u) << "expected the state lines more than once";
}

TEST(BossBotRun, AFightWithoutProgressIsReportedAndEndsTheRun)
{
    // No bot on the tank boss: player 1 stands still and loses the round, and the lost round's
    // end menu then waits for an answer that never comes.
    Place place;
    ASSERT_TRUE(place.make());
    Ended end = run(place, {"--no-window", "--turbo", "--skip-intro", "--mode", "9", "--stall", "600", "stall.png",
                            "--frames", "30000", "--data", Archive});
    ASSERT_FALSE(end.timed_out);
    EXPECT_EQ(end.code, 0) << end.err;
    const std::vector<std::string> stalled = starting_with(end.out, "stalled: no progress since vblank ");
    ASSERT_FALSE(stalled.empty()) << last_line(end.out);
    int since = 0, at = 0;
    ASSERT_EQ(sscanf(stalled[0].c_str(), "stalled: no progress since vblank %d, at %d:", &since, &at), 2) << stalled[0];
    EXPECT_GT(at - since, 600);
    EXPECT_LE(at - since, 603) << "reported late";
    // The state lines follow the stall line, and the run ends 6 blanks after the first report.
    const size_t first = end.out.find("stalled: ");
    EXPECT_NE(end.out.find("  fox status ", first), std::string::npos);
    EXPECT_FALSE(starting_with(end.out, std::to_string(at + 6) + " vblanks").empty()) << last_line(end.out);
}

} // namespace
