// A whole battle as a player goes through it, in one run of the program driven by player 1's
// presses: from the titles through the main menu (battle), the players menu (one person), the
// character select (the computer picks the other three), the level select (the crate arenas),
// team mode and the battle options (two cups to win) into the jungle arena; rounds played
// (the person does nothing and is knocked out, the computer players fight on) until a hero
// has won the match; then the battle end menu three times: play again (the same arena loads
// no new level, a new match starts), change arena (back to the level select, on to space),
// and quit to the titles, from which the menus start a new battle on snow.
//
// The presses are at fixed vblanks: a run is the same every time, and the test first checks
// that each match was over before the presses meant for its end menu.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "program_fixture.h"

namespace {

using namespace progfix;

const std::string Archive = ZP_TESTDATA_DIR "/usa/ZIBBPLOM.DAT";

// Console pad bits, as --press takes them (base 16).
const char *const Down = "40", *const Left = "80", *const Right = "20", *const Cross = "4000";

struct Press {
    int at;
    const char *bits;
};

// The menus from the main menu into a battle on the crate arena `row` rows down the list; the
// first press at `at`. With `two_cups` the battle options are set to two cups to win.
std::vector<Press> into_battle(int at, int row, bool two_cups)
{
    std::vector<Press> p = {{at, Down}, {at + 30, Cross}, {at + 60, Cross}, {at + 100, Cross}};
    at += 400; // the computer players pick their heroes in turn
    for (int r = 0; r < row; r++, at += 30)
        p.push_back({at, Down});
    p.push_back({at, Cross});      // level select
    p.push_back({at + 40, Cross}); // team mode: every hero for himself
    if (two_cups)
        p.push_back({at + 70, Left});
    p.push_back({at + 100, Cross}); // battle options: start
    return p;
}

// The presses that let a round start once the level has loaded.
void start_round(std::vector<Press> &p, int at)
{
    for (int i = 0; i < 3; i++)
        p.push_back({at + 30 * i, Cross});
}

// The battle end menu's choice `row` (0 play again, 1 rules, 2 change arena, 3 quit).
void end_menu(std::vector<Press> &p, int at, int row)
{
    for (int r = 0; r < row; r++, at += 30)
        p.push_back({at, Down});
    p.push_back({at, Cross});
}

// The words of a turbo run of `frames` vblanks from the titles with these presses.
std::vector<std::string> run_args(const std::vector<Press> &presses, int frames)
{
    std::vector<std::string> args = {"--no-window", "--frames", std::to_string(frames), "--turbo", "--skip-intro"};
    for (const Press &p : presses)
        args.insert(args.end(), {"--press", std::to_string(p.at), p.bits});
    args.insert(args.end(), {"--data", Archive});
    return args;
}

// When the first menu is pressed (the titles have loaded and faded in), when each round is
// started, and when each end menu is pressed; each end menu comes well after its match was over.
constexpr int MenusAt = 140, RoundAt = MenusAt + 800;
constexpr int ReplayAt = 20000, ChangeArenaAt = 38000, TitlesAt = 56000, LastFrame = 58000;

struct Line {
    std::string text;
    size_t at;
};

// Every line of the log that starts with `head`, in order.
std::vector<Line> lines_from(const std::string &out, const std::string &head)
{
    std::vector<Line> lines;
    for (size_t at = 0; at < out.size();) {
        const size_t end = out.find('\n', at);
        const std::string line = out.substr(at, end == std::string::npos ? std::string::npos : end - at);
        if (line.compare(0, head.size(), head) == 0)
            lines.push_back({line, at});
        if (end == std::string::npos)
            break;
        at = end + 1;
    }
    return lines;
}

struct Flags {
    unsigned flags;
    int vblank;
    size_t at;
};

std::vector<Flags> exit_flags(const std::string &out)
{
    std::vector<Flags> all;
    for (const Line &l : lines_from(out, "exit flags ")) {
        unsigned f = 0;
        int v = -1;
        const size_t vat = l.text.find("at vblank ");
        if (std::sscanf(l.text.c_str(), "exit flags %X", &f) == 1 && vat != std::string::npos &&
            std::sscanf(l.text.c_str() + vat, "at vblank %d", &v) == 1)
            all.push_back({f, v, l.at});
    }
    return all;
}

// The rounds decided between two places of the log: each "exit flags 800" (a winner), then
// 801 (the round over); returns the vblank of the last round's end, -1 if there was none.
int rounds_between(const std::vector<Flags> &flags, size_t from, size_t to, int *rounds)
{
    int last = -1;
    *rounds = 0;
    bool decided = false;
    for (const Flags &f : flags) {
        if (f.at < from || f.at >= to)
            continue;
        if (f.flags == 0x800)
            decided = true;
        if (f.flags == 0x801 && decided) {
            ++*rounds;
            last = f.vblank;
            decided = false;
        }
    }
    return last;
}

TEST(BattleFlowRun, TitlesToABattleResultAndEachChoiceOfTheEndMenu)
{
    std::vector<Press> presses = into_battle(MenusAt, 0, true);
    start_round(presses, RoundAt);
    end_menu(presses, ReplayAt, 0);
    end_menu(presses, ChangeArenaAt, 2);
    // The level select again, at the row it was left on: one down to space.
    for (const Press &p : std::vector<Press>{{ChangeArenaAt + 400, Down},
                                              {ChangeArenaAt + 430, Cross},
                                              {ChangeArenaAt + 460, Cross},
                                              {ChangeArenaAt + 490, Cross}})
        presses.push_back(p);
    start_round(presses, ChangeArenaAt + 900);
    end_menu(presses, TitlesAt, 3);
    for (const Press &p : into_battle(TitlesAt + 400, 2, false))
        presses.push_back(p);

    Place place;
    ASSERT_TRUE(place.make());
    Ended end = run(place, run_args(presses, LastFrame));
    ASSERT_FALSE(end.timed_out);
    ASSERT_EQ(end.code, 0) << end.err;
    const std::string &out = end.out;

    // The levels, in order: the titles, jungle (the battle options' start, exit flags 8008),
    // the battle menu's titles (the end menu's change arena: 8002 with the decided round's
    // 800), space, the titles (quit: 8008 with 800), snow. Play again loads no level.
    struct Want {
        const char *level;
        unsigned flags;
    };
    const Want want[] = {{"level: TITLES (mode 40)", 0},      {"level: JUNGLE PLOM (mode 0)", 0x8008},
                         {"level: mode 41 (mode 41)", 0x8802}, {"level: SPACE PLOM (mode 1)", 0x8008},
                         {"level: TITLES (mode 40)", 0x8808},  {"level: SNOW PLOM (mode 2)", 0x8008}};
    const std::vector<Line> levels = lines_from(out, "level: ");
    ASSERT_EQ(levels.size(), std::size(want)) << out;
    for (size_t i = 0; i < levels.size(); i++) {
        SCOPED_TRACE(levels[i].text);
        EXPECT_EQ(levels[i].text.compare(0, std::string(want[i].level).size(), want[i].level), 0)
            << "expected " << want[i].level << ", got " << levels[i].text;
        // One person (player 1) against three computer players, whatever the round left.
        EXPECT_NE(levels[i].text.find(i == 0 ? "1 players, computer 0 0 0 0" : "1 players, computer 0 1 1 1"),
                  std::string::npos);
        const size_t next = out.find("exit flags ", levels[i].at);
        unsigned f = 0xFFFF;
        ASSERT_NE(next, std::string::npos);
        std::sscanf(out.c_str() + next, "exit flags %X", &f);
        EXPECT_EQ(f, want[i].flags) << "expected exit flags " << std::hex << want[i].flags << ", got " << f;
    }

    // The rounds: every round of a match ends in a result and the next starts (1000, the
    // countdown) until one hero has two cups; then the end menu waits for its choice.
    const std::vector<Flags> flags = exit_flags(out);
    struct Match {
        size_t from, to;
        int menu_at;
        const char *name;
    };
    size_t replay_at = out.size();
    for (const Flags &f : flags)
        if (f.at > levels[1].at && f.vblank > ReplayAt) {
            replay_at = f.at;
            break;
        }
    const Match matches[] = {{levels[1].at, replay_at, ReplayAt, "jungle"},
                             {replay_at, levels[2].at, ChangeArenaAt, "jungle, played again"},
                             {levels[3].at, levels[4].at, TitlesAt, "space"}};
    for (const Match &m : matches) {
        SCOPED_TRACE(m.name);
        int rounds = 0;
        const int over = rounds_between(flags, m.from, m.to, &rounds);
        ASSERT_GE(rounds, 2) << "two cups take two rounds at least\n" << out.substr(m.from, m.to - m.from);
        EXPECT_LE(rounds, 5) << "with two cups to win, five rounds decide among four heroes";
        ASSERT_LT(over, m.menu_at) << "the match must be over before its end menu is pressed";
        int countdowns = 0;
        for (const Flags &f : flags)
            if (f.at >= m.from && f.at < m.to && f.flags == 0x1000)
                countdowns++;
        EXPECT_EQ(countdowns, rounds - 1 + (m.from == replay_at ? 1 : 0))
            << "each round after the first starts with the countdown";
    }
    // The run ends on snow, in its round, and nothing after it is left over.
    EXPECT_NE(out.find("mode 2 loaded at vblank", levels[5].at), std::string::npos) << out.substr(levels[5].at);
    EXPECT_NE(out.find(std::to_string(LastFrame) + " vblanks", levels[5].at), std::string::npos);
    // Every level of the flow, the titles loaded again after a level among them, takes its
    // mode text and effect banks from the test archive without a refusal.
    for (const Line &l : lines_from(out, ""))
        EXPECT_TRUE(l.text.find("refused") == std::string::npos && l.text.find("is not used") == std::string::npos)
            << "expected no refusal, got \"" << l.text << "\"";
}

// Once the person is knocked out, the panel asks him to press cross to force the victory: a
// press ends the round at once (the hero with the most health wins), although the hero step
// keeps clearing the game's buttons of a hero who is out. The message comes 240 steps after the
// person is out. In this run the person walks right into the fight for ten seconds from vblank
// 1100, is out at 2432, and the computer players would decide the round at 3362; cross is
// pressed every 100 vblanks from 3090, and the round's result must follow a press within a few
// steps.
TEST(BattleFlowRun, APersonOutForcesTheVictoryWithCross)
{
    std::vector<Press> presses = into_battle(MenusAt, 0, true);
    start_round(presses, RoundAt);
    for (int at = 1100; at <= 1700; at += 4)
        presses.push_back({at, Right});
    std::vector<int> cross_at;
    for (int at = 3090; at < 7000; at += 100) {
        presses.push_back({at, Cross});
        cross_at.push_back(at);
    }
    Place place;
    ASSERT_TRUE(place.make());
    Ended end = run(place, run_args(presses, 7000));
    ASSERT_FALSE(end.timed_out);
    ASSERT_EQ(end.code, 0) << end.err;
    const size_t loaded = end.out.find("mode 0 loaded at vblank");
    ASSERT_NE(loaded, std::string::npos) << end.out;
    int decided = -1;
    for (const Flags &f : exit_flags(end.out))
        if (f.at > loaded && f.flags == 0x800) {
            decided = f.vblank;
            break;
        }
    ASSERT_GE(decided, 0) << "the first round never ended\n" << end.out.substr(loaded);
    int after = 1 << 30;
    for (int at : cross_at)
        if (at <= decided && decided - at < after)
            after = decided - at;
    EXPECT_LE(after, 16) << "the round was decided at vblank " << decided << ", " << after
                         << " vblanks after the last cross; expected within 16";
}

} // namespace
