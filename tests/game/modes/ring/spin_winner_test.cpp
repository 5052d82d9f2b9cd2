// The ring mode's end of a round: the ranking into the podium order and the winner by score,
// by the relic challenge's count-down to 0 and by the crystal challenge's knock-out.
#include <gtest/gtest.h>

#include <cstring>

#include "game/hero/hero.h"
#include "../../door_kinds.h"
#include "game/modes/ring/spin.h"
#include "game/shell/gameinfo.h"

namespace {

struct Case {
    const char *name;
    uint16_t kind;       // the game kind's challenge bits
    int32_t hero;        // the hook's hero: -1 time is up
    int16_t scores[4];
    uint16_t status0;    // hero 0's status before
    uint16_t exit;       // exit flags after
    uint16_t status[4];  // statuses after
    uint8_t winner;      // the winner's character byte after
    uint8_t places[4];   // the podium order (score rule only)
};

void start(const Case &c)
{
    std::memset(&GameInfoState, 0, sizeof GameInfoState);
    GameInfoState.GameKind = c.kind;
    for (int32_t h = 0; h < 4; h++) {
        Heroes[h].score = c.scores[h];
        Heroes[h].status = h == 0 ? c.status0 : 0;
        Heroes[h].character = (uint16_t)(h + 5);
        Heroes[h].partner = -1;
    }
}

TEST(SpinWinner, SoloRoundsByTheRules)
{
    const uint16_t W = HERO_WINNER, L = HERO_LOSER, D = 0x100, O = HERO_OUT;
    // A winner by score raises 0x800 and leaves bit 0 to the victory; a round without one
    // raises the hook's bits.
    const Case cases[] = {
        {"a clear leader", 0, -1, {5, 3, 3, 3}, 0, 0x800, {W, L, L, L}, 5, {0, 1, 2, 3}},
        {"the last hero leads, ties keep index order", 0, -1, {1, 2, 2, 9}, 0, 0x800, {L, L, L, W}, 8, {3, 1, 2, 0}},
        {"equal best scores draw", 0, -1, {3, 7, 7, 2}, 0, 0x001, {D, D, D, D}, 0, {1, 2, 0, 3}},
        // A draw adds its mark to what a hero's status already holds (an out hero stays out).
        {"a draw keeps an out hero out", 0, -1, {3, 7, 7, 2}, O, 0x001, {O | D, D, D, D}, 0, {1, 2, 0, 3}},
        {"a hero still in play decides nothing", 0, 2, {9, 0, 0, 0}, 0, 0, {0, 0, 0, 0}, 0, {0, 0, 0, 0}},
        {"relic: hero 0 at 0 first wins", door::RELIC, 2, {0, 4, 4, 4}, 0, 0x001, {W, L, L, L}, 5, {0, 0, 0, 0}},
        {"platinum relic: the same", door::PLATINUM, 2, {0, 4, 4, 4}, 0, 0x001, {W, L, L, L}, 5, {0, 0, 0, 0}},
        {"gem: a hero at 0 decides nothing", door::GEM, 2, {0, 4, 4, 4}, 0, 0, {0, 0, 0, 0}, 0, {0, 0, 0, 0}},
        {"relic: hero 1 at 0 first, no winner", door::RELIC, 2, {5, 0, 3, 3}, 0, 0x001, {L, L, L, L}, 0, {0, 0, 0, 0}},
        {"relic: hero 3 at 0, no winner", door::RELIC, 2, {0, 4, 4, 0}, 0, 0x001, {L, L, L, L}, 0, {0, 0, 0, 0}},
        {"relic: nobody at 0 yet", door::RELIC, 2, {1, 4, 4, 4}, 0, 0, {0, 0, 0, 0}, 0, {0, 0, 0, 0}},
        {"relic: time up, no winner", door::RELIC, -1, {1, 4, 4, 4}, 0, 0x001, {L, L, L, L}, 0, {0, 0, 0, 0}},
        {"crystal: hero 0 knocked out, no winner", 0x80, 1, {9, 0, 0, 0}, O, 0x001, {O, L, L, L}, 0, {0, 0, 0, 0}},
        {"crystal: hero 0 still in, a hero in play", 0x80, 1, {9, 0, 0, 0}, 0, 0, {0, 0, 0, 0}, 0, {0, 0, 0, 0}},
        // At time-up with hero 0 still in, the score decides: hero 0 leading wins, anyone
        // else leading ends the round with no winner.
        {"crystal: time up, hero 0 leads", 0x80, -1, {9, 0, 0, 0}, 0, 0x800, {W, L, L, L}, 5, {0, 0, 0, 0}},
        {"crystal: time up, another leads", 0x80, -1, {1, 9, 0, 0}, 0, 0x001, {L, L, L, L}, 0, {0, 0, 0, 0}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        start(c);
        SpinChooseWinner(c.hero, 1);
        EXPECT_EQ(GameInfoState.ExitFlags, c.exit);
        for (int32_t h = 0; h < 4; h++)
            EXPECT_EQ(Heroes[h].status, c.status[h]) << "hero " << h;
        EXPECT_EQ(GameInfoState.Winner, c.winner);
        if (c.kind == 0 && c.hero == -1) {
            for (int32_t i = 0; i < 4; i++)
                EXPECT_EQ(GameInfoState.Places[i], c.places[i]) << "place " << i;
        }
        // Once decided, a second call changes nothing.
        const uint16_t exit = GameInfoState.ExitFlags;
        if (exit) {
            SpinChooseWinner(-1, 1);
            EXPECT_EQ(GameInfoState.ExitFlags, exit);
        }
    }
    for (HeroSlot &h : Heroes)
        h.status = 0, h.score = 0;
    std::memset(&GameInfoState, 0, sizeof GameInfoState);
}

// Team play, teams {0, 1} (leader 0) and {2, 3} (leader 2), characters 5..8: the team totals
// decide at time-up, and the winning leader's partner wins with it.
TEST(SpinWinner, TeamRoundsByTheRules)
{
    const uint16_t W = HERO_WINNER, L = HERO_LOSER, D = 0x100, O = HERO_OUT;
    struct TeamCase {
        const char *name;
        uint16_t kind;
        int32_t hero;
        int16_t scores[4];
        uint16_t status0;
        uint16_t exit;
        uint16_t status[4];
        uint8_t winner, partner; // the winner's character byte and the next one
        int32_t totals[2];       // team A's and team B's, -1 not asked
    } cases[] = {
        // 5 + 3 against 2 + 2: leader 0 and its partner win, leader 2 and its partner lose.
        {"team A's total leads", 0, -1, {5, 3, 2, 2}, 0, 0x800, {W, W, L, L}, 5, 6, {8, 4}},
        // 1 + 1 against 3 + 4.
        {"team B's total leads", 0, -1, {1, 1, 3, 4}, 0, 0x800, {L, L, W, W}, 7, 8, {2, 7}},
        {"equal totals draw", 0, -1, {4, 2, 3, 3}, 0, 0x001, {D, D, D, D}, 0, 0, {6, 6}},
        {"equal totals, the out leader stays out", 0, -1, {4, 2, 3, 3}, O, 0x001, {O | D, D, D, D}, 0, 0, {6, 6}},
        // The leader already out: the partner's character is the winner's, the partner wins.
        {"team A leads, its leader out", 0, -1, {5, 3, 2, 2}, O, 0x800, {O, W, L, L}, 6, 0, {8, 4}},
        // Counting down: team A's leader at 0 wins with its partner.
        {"relic: team A's leader at 0", door::RELIC, 3, {0, 0, 30, 0}, 0, 0x001, {W, W, L, L}, 5, 0, {-1, -1}},
        {"relic: team B's leader at 0, no winner", door::RELIC, 3, {5, 0, 0, 0}, 0, 0x001, {L, L, L, L}, 0, 0, {-1, -1}},
        // The crystal round needs both of the first team out to end early.
        {"crystal: hero 0 out, hero 1 still in", 0x80, 2, {0, 0, 0, 0}, O, 0, {O, 0, 0, 0}, 0, 0, {-1, -1}},
        // At time-up a leader other than 0 or 1 ends the crystal round with no winner.
        {"crystal: time up, team B leads", 0x80, -1, {1, 1, 5, 5}, 0, 0x001, {L, L, L, L}, 0, 0, {2, 10}},
    };
    for (const TeamCase &c : cases) {
        SCOPED_TRACE(c.name);
        std::memset(&GameInfoState, 0, sizeof GameInfoState);
        GameInfoState.GameKind = c.kind;
        GameInfoState.Teams = 1;
        GameInfoState.TeamLeaderA = 0;
        GameInfoState.TeamLeaderB = 2;
        for (int32_t h = 0; h < 4; h++) {
            Heroes[h].score = c.scores[h];
            Heroes[h].status = h == 0 ? c.status0 : 0;
            Heroes[h].character = (uint16_t)(h + 5);
            Heroes[h].partner = (int16_t)(h ^ 1);
        }
        SpinBestScore = SpinBestHero = -1;
        SpinChooseWinner(c.hero, 1);
        EXPECT_EQ(GameInfoState.ExitFlags, c.exit);
        for (int32_t h = 0; h < 4; h++)
            EXPECT_EQ(Heroes[h].status, c.status[h]) << "hero " << h;
        EXPECT_EQ(GameInfoState.Winner, c.winner);
        EXPECT_EQ(GameInfoState.WinnerPartner, c.partner);
        if (c.totals[0] >= 0) {
            EXPECT_EQ(SpinBestScore, c.totals[0]);
            EXPECT_EQ(SpinBestHero, c.totals[1]);
        }
    }
    for (HeroSlot &h : Heroes)
        h.status = 0, h.score = 0, h.partner = 0;
    std::memset(&GameInfoState, 0, sizeof GameInfoState);
}

// The relic challenge counts down: the lowest score ranks first.
TEST(SpinWinner, RelicRanksTheLowestFirst)
{
    start({"", door::RELIC, -1, {6, 2, 9, 2}, 0, 0, {}, 0, {}});
    EXPECT_EQ(SpinRankHeroes(), 1);
    const uint8_t places[4] = {1, 3, 0, 2};
    for (int32_t i = 0; i < 4; i++)
        EXPECT_EQ(GameInfoState.Places[i], places[i]) << "place " << i;
    std::memset(&GameInfoState, 0, sizeof GameInfoState);
}

} // namespace
