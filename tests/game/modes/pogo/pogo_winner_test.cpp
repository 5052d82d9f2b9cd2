// The pogo mode's winner rules by the game kind's challenge: the rank rule without one, the
// crystal holder of levels 10 and 12 (the score rule on 11 and 13), the gem challenge's score
// rule with humans and computers, the team score rule and the relic count-down.
#include <gtest/gtest.h>

#include <cstring>
#include <span>

#include "game/front/panel/panelclock.h"
#include "../../door_kinds.h"
#include "game/hero/hero.h"
#include "game/modes/pogo/pogo.h"
#include "game/shell/gameinfo.h"

namespace {

constexpr uint16_t W = 0x200, L = 0x400, D = 0x100;

struct Case {
    const char *name;
    uint16_t kind;
    int16_t level;
    int32_t hero;           // the hook's: -1 time is up
    uint8_t cpu[4];
    int16_t scores[4];
    uint8_t crystal[4];     // holds the crystal in action 59
    uint16_t exit;          // exit flags after
    uint16_t status[4];     // statuses after
    uint8_t winner;         // the winner's character after (characters are hero + 1)
};

void start(const Case &c)
{
    std::memset(&GameInfoState, 0, sizeof GameInfoState);
    GameInfoState.GameKind = c.kind;
    GameInfoState.LevelNumber = c.level;
    Clock_flags = 0;
    for (int32_t h = 0; h < 4; h++) {
        Heroes[h] = HeroSlot{};
        Heroes[h].score = c.scores[h];
        Heroes[h].character = (uint16_t)(h + 1);
        Heroes[h].partner = -1;
        Heroes[h].action = c.crystal[h] ? POGO_ACT_DAZED : POGO_ACT_IDLE;
        GameInfoState.CpuPlayers[h] = c.cpu[h];
        PogoPlay[h] = PogoPlayer{};
        PogoPlay[h].flags = c.crystal[h];
    }
}

TEST(PogoWinner, SoloRoundsByTheChallengesRules)
{
    const Case cases[] = {
        {"rank: a clear leader, computer or not", 0, 10, -1, {1, 1, 0, 1}, {4, 9, 2, 2}, {}, 0x800, {L, W, L, L}, 2},
        {"rank: a tie for first is a draw", 0, 10, -1, {0, 1, 1, 1}, {9, 9, 2, 2}, {}, 0x001, {D, D, D, D}, 0},
        {"rank: heroes still in play decide nothing", 0, 10, 2, {0, 1, 1, 1}, {9, 1, 2, 2}, {}, 0, {0, 0, 0, 0}, 0},
        {"crystal 10: the higher human holder; others tied, computers lose", 0x80, 10, 3, {0, 0, 1, 0},
         {0, 0, 0, 0}, {1, 0, 0, 1}, 0x001, {D, D, L, 0}, 0},
        {"crystal 10: a computer holder ends nothing", 0x80, 10, 3, {0, 1, 1, 1}, {0, 0, 0, 0}, {0, 1, 0, 0}, 0,
         {0, 0, 0, 0}, 0},
        {"crystal 12: nobody holds it, time up: the score rule", 0x80, 12, -1, {0, 1, 1, 1}, {8, 3, 2, 1}, {}, 0x800,
         {W, L, L, L}, 1},
        {"crystal 11: the score rule, a computer first: no winner", 0x80, 11, -1, {0, 1, 1, 1}, {3, 8, 2, 1}, {},
         0x001, {D, L, L, L}, 0},
        {"gem: a human first alone wins", door::GEM, 13, -1, {1, 0, 1, 1}, {3, 8, 2, 1}, {}, 0x800, {L, W, L, L}, 2},
        {"gem: tie at the top, humans tied", door::GEM, 13, -1, {0, 0, 1, 1}, {8, 8, 2, 1}, {}, 0x001, {D, D, L, L}, 0},
        {"gem: before the time is up nothing", door::GEM, 13, 1, {0, 0, 1, 1}, {9, 8, 2, 1}, {}, 0, {0, 0, 0, 0}, 0},
        {"relic: a human reaches 0, every human wins", door::RELIC, 10, 1, {0, 0, 1, 1}, {0, 5, 7, 9}, {}, 0x800,
         {W, W, L, L}, 1},
        {"platinum relic: the same", door::PLATINUM, 10, 1, {0, 0, 1, 1}, {0, 5, 7, 9}, {}, 0x800, {W, W, L, L}, 1},
        {"gem: a human on 0 is no winner yet", door::GEM, 10, 1, {0, 0, 1, 1}, {0, 5, 7, 9}, {}, 0, {0, 0, 0, 0}, 0},
        {"relic: a computer reaches 0 first: no winner", door::RELIC, 10, 1, {0, 0, 1, 1}, {3, 5, 0, 9}, {}, 0x001,
         {D, D, L, L}, 0},
        {"relic: the highest-numbered at 0 counts", door::RELIC, 10, 1, {0, 0, 0, 1}, {0, 5, 7, 0}, {}, 0x001,
         {D, D, D, L}, 0},
        {"relic: nobody at 0 while heroes play", door::RELIC, 10, 1, {0, 0, 1, 1}, {3, 5, 7, 9}, {}, 0, {0, 0, 0, 0}, 0},
        {"relic: time up, nobody at 0", door::RELIC, 10, -1, {0, 0, 1, 1}, {3, 5, 7, 9}, {}, 0x001, {D, D, L, L}, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        start(c);
        PogoHeroChooseWinner(c.hero, 1);
        EXPECT_EQ(GameInfoState.ExitFlags, c.exit);
        for (int32_t h = 0; h < 4; h++)
            EXPECT_EQ(Heroes[h].status, c.status[h]) << "hero " << h;
        EXPECT_EQ(GameInfoState.Winner, c.winner);
        if ((c.kind & 0xE0) == 0x20 && c.exit) { // the relic doors
            EXPECT_EQ(Clock_flags & 0x200, 0x200);
        }
    }
}

TEST(PogoWinner, ADecidedRoundIsLeftAlone)
{
    for (uint16_t exit : {0x800, 0x001}) {
        Case c = {"decided", 0, 10, -1, {0, 1, 1, 1}, {9, 1, 1, 1}, {}, 0, {}, 0};
        start(c);
        GameInfoState.ExitFlags = exit;
        PogoHeroChooseWinner(-1, 1);
        EXPECT_EQ(GameInfoState.ExitFlags, exit);
        EXPECT_EQ(Heroes[0].status, 0);
    }
}

// A team round: team A heroes 0 and 1 (leader 0), team B 2 and 3 (leader 2).
struct TeamCase {
    const char *name;
    uint8_t cpu[4];
    int16_t scores[4];
    uint16_t exit;
    uint16_t status[4];
    uint8_t winner, partner;
};

// Plays each case as a team round of that kind on that level, the hook called for `hero`; the
// winner's partner byte is checked where the round was won, or on every case with `partner_always`.
void check_team_rounds(std::span<const TeamCase> cases, uint16_t kind, int16_t level, int32_t hero, bool partner_always)
{
    for (const TeamCase &t : cases) {
        SCOPED_TRACE(t.name);
        Case c = {t.name, kind, level, hero, {}, {}, {}, 0, {}, 0};
        for (int h = 0; h < 4; h++) {
            c.cpu[h] = t.cpu[h];
            c.scores[h] = t.scores[h];
        }
        start(c);
        GameInfoState.Teams = 1;
        GameInfoState.TeamLeaderA = 0;
        GameInfoState.TeamLeaderB = 2;
        Heroes[0].partner = 1;
        Heroes[1].partner = 0;
        Heroes[2].partner = 3;
        Heroes[3].partner = 2;
        PogoHeroChooseWinner(hero, 1);
        EXPECT_EQ(GameInfoState.ExitFlags, t.exit);
        for (int32_t h = 0; h < 4; h++)
            EXPECT_EQ(Heroes[h].status, t.status[h]) << "hero " << h;
        EXPECT_EQ(GameInfoState.Winner, t.winner);
        if (partner_always || t.exit == 0x800) {
            EXPECT_EQ(GameInfoState.WinnerPartner, t.partner);
        }
    }
    std::memset(&GameInfoState, 0, sizeof GameInfoState);
}

TEST(PogoWinner, TeamScoreRuleNeedsAHumanLeaderAhead)
{
    const TeamCase cases[] = {
        {"a human-led team ahead wins", {0, 1, 1, 1}, {5, 4, 3, 3}, 0x800, {W, W, L, L}, 1, 2},
        {"the computer-led team ahead: no winner", {0, 0, 1, 1}, {1, 1, 5, 5}, 0x001, {D, D, L, L}, 0, 0},
        {"equal totals: no winner", {0, 1, 0, 1}, {2, 4, 3, 3}, 0x001, {D, L, D, L}, 0, 0},
    };
    check_team_rounds(cases, door::GEM, 12, -1, false);
}

// The relic count-down with teams: the team whose leader and partner are both at 0 is done; a
// human-led one wins with both winner bytes (the leader's and its partner's characters), every
// human a winner and every computer a loser.
TEST(PogoWinner, TeamRelicWinTakesBothWinnerBytes)
{
    const TeamCase cases[] = {
        {"team A, human-led, at 0", {0, 1, 1, 1}, {0, 0, 3, 3}, 0x800, {W, L, L, L}, 1, 2},
        {"team B, human-led, at 0", {1, 1, 0, 1}, {2, 2, 0, 0}, 0x800, {L, L, W, L}, 3, 4},
        {"team B, computer-led, at 0: no winner", {0, 1, 1, 1}, {2, 2, 0, 0}, 0x001, {D, L, L, L}, 0, 0},
    };
    check_team_rounds(cases, door::RELIC, 10, 1, true);
}

} // namespace
