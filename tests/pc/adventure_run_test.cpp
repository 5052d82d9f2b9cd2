// The adventure auto-player in runs of the program, headless, unpaced and drawing nothing:
// single awards of non-boss levels replayed with --challenge; a save that such a run made,
// loaded with --adventure-load and played on with --adventure-resume; the end of an adventure
// from a save that holds everything but nine trophies in all five warp rooms, played through
// room doors, levels, the save after eight awards and the last save, twice with the same log;
// and a whole adventure from the titles, twice with the same log.
#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

#include "platform/data/card.h"
#include "platform/data/saves.h"
#include "program_fixture.h"

namespace {

using namespace progfix;

const std::string Archive = ZP_TESTDATA_DIR "/usa/ZIBBPLOM.DAT";

// Headless and unpaced, drawing nothing: the auto-player's runs are about the game's state.
std::vector<std::string> args_of(const std::string &saves, std::vector<std::string> more)
{
    std::vector<std::string> a = {"--no-window", "--no-draw", "--turbo", "--frames", "2000000", "--saves", saves};
    a.insert(a.end(), more.begin(), more.end());
    a.insert(a.end(), {"--data", Archive});
    return a;
}

// The auto-player's own lines, in order.
std::vector<std::string> adventure_lines(const std::string &out)
{
    std::vector<std::string> got;
    for (const std::string &l : lines_of(out))
        if (l.rfind("adventure: ", 0) == 0 || l.rfind("round: ", 0) == 0)
            got.push_back(l);
    return got;
}

int count_starting(const std::vector<std::string> &lines, const std::string &prefix)
{
    int n = 0;
    for (const std::string &l : lines)
        n += l.rfind(prefix, 0) == 0;
    return n;
}

struct Challenge {
    int level, kind;
    int choice;    // the door choice that the tries name
    int most_tries; // the award is won within this many tries (0: as many as it takes)
};

void PrintTo(const Challenge &c, std::ostream *os)
{
    *os << "level " << c.level << " kind " << c.kind;
}

class ChallengeRun : public testing::TestWithParam<Challenge> {};

TEST_P(ChallengeRun, EndsWhenItsAwardIsWon)
{
    const Challenge c = GetParam();
    Place place;
    ASSERT_TRUE(place.make());
    const std::string saves = place.root.path() + "/saves";
    const Ended e =
        run(place, args_of(saves, {"--challenge", std::to_string(c.level), std::to_string(c.kind)}), 0, {}, 280);
    ASSERT_EQ(e.code, 0) << e.err;
    const std::vector<std::string> got = adventure_lines(e.out);
    ASSERT_FALSE(got.empty());
    EXPECT_EQ(got.back().rfind("adventure: challenge won", 0), 0u) << got.back();
    const std::string tried = "adventure: try ";
    const std::string of = " of level " + std::to_string(c.level) + " challenge " + std::to_string(c.choice);
    int tries = 0;
    for (const std::string &l : got)
        if (l.rfind(tried, 0) == 0) {
            tries++;
            EXPECT_NE(l.find(of), std::string::npos) << "only the challenge's level and door: " << l;
        }
    EXPECT_GE(tries, 1);
    if (c.most_tries > 0) {
        EXPECT_LE(tries, c.most_tries) << "expected the award within " << c.most_tries << " tries, got " << tries;
    }
    // Every award but this one was given at the start (33 levels' four, four bosses; for kinds
    // 4 to 7 the level's relic is gold rather than missing), then saved before the first try.
    // The run ends in the room where the award is first seen, before it is logged.
    EXPECT_EQ(count_starting(got, "adventure: won award "), 33 * 4 + 4 - (c.kind < 4 ? 1 : 0));
    EXPECT_EQ(count_starting(got, "adventure: saved"), 1);
}

// Quick wins of each mode kind the test data's computer players win within a few tries, and the
// drains' gold relic: its 0:30 clock is won only against opponents held still (from the
// twenty-fifth try), with the edge crates' weapons. The keg's crystal is won before the
// opponents are weakened (the seventh try): player 1 runs out of the egg's landing, which
// otherwise ends nearly every round with no winner. The space arena's platinum relic is won
// within six tries against opponents held still: player 1 no longer stops facing away from a
// crate it presses toward (the 60th try when it did).
INSTANTIATE_TEST_SUITE_P(Levels, ChallengeRun,
                         testing::Values(Challenge{16, 1, 1, 0}, Challenge{1, 3, 3, 0}, Challenge{1, 4, 4, 30},
                                         Challenge{3, 3, 3, 0},
                                         Challenge{10, 1, 1, 0}, Challenge{14, 1, 1, 0}, Challenge{15, 2, 2, 0},
                                         Challenge{19, 2, 2, 0}, Challenge{27, 2, 2, 0}, Challenge{30, 1, 1, 0},
                                         Challenge{30, 2, 2, 6}, Challenge{6, 0, 0, 0}, Challenge{17, 5, 4, 0}),
                         [](const testing::TestParamInfo<Challenge> &i) {
                             return "level" + std::to_string(i.param.level) + "kind" + std::to_string(i.param.kind);
                         });

TEST(AdventureRun, LoadsASaveItMadeThenResumesIt)
{
    Place place;
    ASSERT_TRUE(place.make());
    const std::string saves = place.root.path() + "/saves";
    // A challenge run saves all its awards but level 16's gem into the first slot.
    const Ended made = run(place, args_of(saves, {"--challenge", "16", "1"}), 0, {}, 280);
    ASSERT_EQ(made.code, 0) << made.err;
    ASSERT_EQ(access((saves + "/slot1.sav").c_str(), F_OK), 0) << made.out;

    // Loaded from the titles, intro and all: one line per award held, then the end.
    const Ended load = run(place, args_of(saves, {"--adventure-load"}), 0, {}, 280);
    ASSERT_EQ(load.code, 0) << load.err;
    const std::vector<std::string> loaded = adventure_lines(load.out);
    ASSERT_GE(loaded.size(), 2u);
    EXPECT_EQ(loaded[0], "adventure: loaded");
    EXPECT_EQ(count_starting(loaded, "adventure: won award "), 33 * 4 + 4 - 1);
    EXPECT_EQ(count_starting(loaded, "adventure: won award 2 1 of level 16"), 0) << "its gem is not held";
    EXPECT_EQ(loaded.back().find("trophies 33 relics 33 crystals 33 gems 32 bosses 4 stage 2"),
              loaded.back().find(" trophies ") + 1)
        << loaded.back();
    EXPECT_EQ(count_starting(loaded, "adventure: try "), 0) << "nothing is played";

    // Resumed: the gem is played, saved, and nothing is left.
    const Ended resumed = run(place, args_of(saves, {"--adventure-resume"}), 0, {}, 280);
    ASSERT_EQ(resumed.code, 0) << resumed.err;
    const std::vector<std::string> got = adventure_lines(resumed.out);
    ASSERT_FALSE(got.empty());
    EXPECT_EQ(got[0], "adventure: loaded");
    EXPECT_GE(count_starting(got, "adventure: try 1 of level 16 challenge 1"), 1);
    EXPECT_EQ(count_starting(got, "adventure: won award 2 1 of level 16"), 1);
    EXPECT_EQ(got.back(), "adventure: nothing left to win, 0 of it against weak opponents");
}

// All five rooms' awards won but these levels' trophies; every boss beaten.
SaveSlot near_the_end()
{
    SaveSlot s;
    memset(&s, 0, sizeof s);
    InitGameState(&s.Game);
    s.Game.LevelNumber = 33;
    s.Game.CurrentWarpRoom = 0;
    s.Game.SecretLevel = 2;
    s.Game.CreditsSeen = 1;
    memcpy(s.Game.SaveName, "NEAREND ", 8);
    for (int v = 0; v < 33; v++) {
        s.Game.Trophies[v] = s.Game.Gems[v] = s.Game.Crystals[v] = 1;
        s.Game.Relics[v] = 2;
    }
    for (int v : {4, 9, 22, 31})
        s.Game.BossesBeaten[v] = 1;
    for (int v : {14, 19, 15, 16, 3, 17, 30, 10, 6})
        s.Game.Trophies[v] = 0;
    memcpy(s.HeroChoice, s.Game.HeroChoice, 4);
    return s;
}

TEST(AdventureRun, PlaysOnToTheEndFromASaveNearIt)
{
    std::vector<std::string> logs[2];
    for (std::vector<std::string> &log : logs) {
        Place place;
        ASSERT_TRUE(place.make());
        const std::string saves = place.root.path() + "/saves";
        saves_set_folder(saves.c_str());
        memset(CardSlots, 0, sizeof CardSlots);
        CardSlots[0] = near_the_end();
        card_save();
        saves_set_folder(nullptr);

        const Ended e = run(place, args_of(saves, {"--adventure-resume"}), 0, {}, 280);
        ASSERT_EQ(e.code, 0) << e.err;
        log = adventure_lines(e.out);
        ASSERT_FALSE(log.empty());
        EXPECT_EQ(log.back(), "adventure: nothing left to win, 0 of it against weak opponents");
        size_t first_room = 0;
        while (first_room < log.size() && log[first_room].rfind("adventure: vblank ", 0) != 0)
            first_room++;
        EXPECT_EQ(count_starting(std::vector<std::string>(log.begin(), log.begin() + first_room),
                                 "adventure: won award 0 1 of level "),
                  33 - 9)
            << "the trophies held are logged at the load";
        EXPECT_EQ(count_starting(std::vector<std::string>(log.begin() + first_room, log.end()),
                                 "adventure: won award 0 1 of level "),
                  9);
        // Eight won: to the save point first; the ninth, then the last save.
        EXPECT_EQ(count_starting(log, "adventure: saved"), 2);
        // Every room was walked into.
        const std::string out = e.out;
        for (const char *room : {"(mode 34)", "(mode 35)", "(mode 36)", "(mode 37)"})
            EXPECT_NE(out.find(room), std::string::npos) << room;
    }
    EXPECT_EQ(logs[0], logs[1]) << "two runs, one log";
}

} // namespace

namespace {

// A whole adventure from the titles: every level door, room door, save and boss fight, until
// nothing is left (some 21 million vblanks over the test data); two runs side by side give one
// log. It runs in the normal build only: with the sanitizers a run takes many times as long,
// past what the suite may spend. Its wall time is printed (and measured in bench/).
TEST(AdventureRun, WholeAdventureFromTheTitles)
{
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "a whole adventure is for the normal build: with the sanitizers it outlasts the suite's time";
#endif
    Place places[2];
    std::string saves[2];
    for (int i = 0; i < 2; i++) {
        ASSERT_TRUE(places[i].make());
        saves[i] = places[i].root.path() + "/saves";
    }
    auto args = [](const std::string &saves) {
        return std::vector<std::string>{"--no-window", "--no-draw", "--turbo", "--frames", "60000000", "--saves",
                                        saves,         "--adventure", "--data", Archive};
    };
    const auto started = std::chrono::steady_clock::now();
    Ended ends[2];
    std::thread second([&] { ends[1] = run(places[1], args(saves[1]), 0, {}, 1200); });
    ends[0] = run(places[0], args(saves[0]), 0, {}, 1200);
    second.join();
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    std::printf("a whole adventure: %.0f s for two runs side by side\n", seconds);
    std::vector<std::string> logs[2];
    for (int i = 0; i < 2; i++) {
        SCOPED_TRACE(i);
        ASSERT_FALSE(ends[i].timed_out);
        ASSERT_EQ(ends[i].code, 0) << ends[i].err;
        logs[i] = adventure_lines(ends[i].out);
        ASSERT_FALSE(logs[i].empty());
        EXPECT_EQ(logs[i].back().rfind("adventure: nothing left to win, ", 0), 0u) << logs[i].back();
        EXPECT_EQ(count_starting(logs[i], "adventure: won award 4 1 of level "), 4) << "the four bosses";
    }
    EXPECT_EQ(logs[0], logs[1]) << "two runs, one log";
}

} // namespace
