// The gem mode's winner rules by challenge: the puffs rule (no challenge), the score rule
// (gem and crystal challenges) and the countdown rule (relic), in single and team play, with
// the results worked out from the rules by hand.
#include <string>

#include "dino_fixture.h"
#include "../../door_kinds.h"
#include "game/front/panel/panelclock.h"
#include "game/hero/hero.h"
#include "game/shell/gameinfo.h"

namespace dinotest {

// Runs the winner rules over tables of hand-worked rounds. Each Case gives the kind, teams,
// computer players and scores; check loads them into the shared GameInfoState, Heroes and
// Clock_flags, makes one DinoChooseWinner call and compares the result bits, winner and exit
// flags. Since check clears the earlier results first, the cases don't depend on their order. The
// last test sets its own state, because it needs a round that is already over when the rules are
// called.
struct DinoWinner : DinoLevel {
    struct Case {
        const char *what;
        uint16_t kind;
        uint32_t teams;
        uint8_t cpu[4];
        int16_t score[4];
        int32_t hero;            // the call's hero (-1: time up)
        uint16_t status[4];      // the result bits wanted (0xFF00 of each status)
        uint8_t winner, partner; // characters
        uint16_t exit;           // ExitFlags & 0x801 wanted
        bool clock_tally;        // Clock_flags 0x200
    };
    void check(const Case &c)
    {
        SCOPED_TRACE(c.what);
        GameInfoState.GameKind = c.kind;
        GameInfoState.Teams = c.teams;
        // Leaders 0 and 2, with the partners set below as h ^ 1, make heroes 0 and 1 team A and
        // heroes 2 and 3 team B.
        GameInfoState.TeamLeaderA = 0;
        GameInfoState.TeamLeaderB = 2;
        GameInfoState.ExitFlags = 0;
        GameInfoState.Winner = GameInfoState.WinnerPartner = 0;
        Clock_flags = 0;
        for (int h = 0; h < 4; h++) {
            // Only the high byte carries the result, so the low byte is kept and left out of the
            // comparison.
            Heroes[h].status &= 0x00FF;
            // Characters run from 1 to 4, which leaves 0 in Winner to mean nobody.
            Heroes[h].character = (uint16_t)(h + 1);
            Heroes[h].score = c.score[h];
            Heroes[h].partner = (int16_t)(h ^ 1);
            GameInfoState.CpuPlayers[h] = c.cpu[h];
        }
        // The same function is called for relic too, so the kind set above is what selects the
        // rule.
        DinoChooseWinner(c.hero, 1);
        for (int h = 0; h < 4; h++)
            EXPECT_EQ(Heroes[h].status & 0xFF00, c.status[h]) << "hero " << h;
        EXPECT_EQ(GameInfoState.Winner, c.winner);
        // The partner is compared only when a team has won; elsewhere the case's 0 is just a
        // filler.
        if (c.teams && c.winner) {
            EXPECT_EQ(GameInfoState.WinnerPartner, c.partner);
        }
        // 0x800 goes with a winner, 1 with a round that ends without one, and 0 with a round still
        // open.
        EXPECT_EQ(GameInfoState.ExitFlags & 0x801, c.exit);
        EXPECT_EQ((Clock_flags & 0x200) != 0, c.clock_tally);
    }
};

TEST_F(DinoWinner, PuffsRule)
{
    // Teams compare sums, not the best single score: with {3, 2, 4, 0} team A wins 5 to 4 although
    // hero 2 has the highest score.
    const Case cases[] = {
        {"the best scorer wins, the others vanish", 0, 0, {1, 1, 1, 1}, {5, 3, 2, 1}, -1,
         {0x200, 0x8400, 0x8400, 0x8400}, 1, 0, 0x800, false},
        {"a computer player can win", 0, 0, {0, 1, 0, 0}, {0, 7, 2, 1}, -1, {0x8400, 0x200, 0x8400, 0x8400}, 2, 0, 0x800,
         false},
        {"a tie for the best: no winner", 0, 0, {0, 1, 0, 0}, {4, 4, 0, 0}, -1, {0x100, 0x100, 0x100, 0x100}, 0, 0, 1,
         false},
        {"only at time up", 0, 0, {0, 1, 0, 0}, {5, 3, 2, 1}, 2, {0, 0, 0, 0}, 0, 0, 0, false},
        {"teams: the higher total wins", 0, 1, {0, 1, 1, 1}, {3, 2, 4, 0}, -1, {0x200, 0x200, 0x8400, 0x8400}, 1, 2,
         0x800, false},
        {"teams: team B ahead", 0, 1, {0, 1, 1, 1}, {0, 1, 0, 2}, -1, {0x8400, 0x8400, 0x200, 0x200}, 3, 4, 0x800,
         false},
        {"teams: equal totals", 0, 1, {0, 1, 1, 1}, {3, 2, 4, 1}, -1, {0x100, 0x100, 0x100, 0x100}, 0, 0, 1, false},
    };
    for (const Case &c : cases)
        check(c);
}

TEST_F(DinoWinner, ScoreRuleOnlyAPersonWins)
{
    // A computer player on top doesn't pass the win to the next person: with {1, 3, 2, 1} hero 1
    // leads, so all four heroes get 0x100. In team play a person leading is enough, and the
    // computer partner shares the win.
    const Case cases[] = {
        {"a person alone on the best score", door::GEM, 0, {0, 1, 1, 1}, {6, 3, 2, 1}, -1, {0x200, 0x8400, 0x8400, 0x8400},
         1, 0, 0x800, false},
        {"a computer player alone on the best score", door::GEM, 0, {0, 1, 1, 1}, {1, 3, 2, 1}, -1,
         {0x100, 0x100, 0x100, 0x100}, 0, 0, 1, false},
        {"a tie for the best", 0x80, 0, {0, 0, 1, 1}, {4, 4, 2, 1}, -1, {0x100, 0x100, 0x100, 0x100}, 0, 0, 1, false},
        {"teams: a person's team ahead", 0x80, 1, {0, 1, 1, 1}, {3, 2, 4, 0}, -1, {0x200, 0x200, 0x8400, 0x8400}, 1, 2,
         0x800, false},
        {"teams: a computer's team ahead", door::GEM, 1, {0, 1, 1, 1}, {0, 0, 4, 0}, -1, {0x100, 0x100, 0x100, 0x100}, 0, 0,
         1, false},
        {"teams: team B led by a person ahead of team A led by a person", door::GEM, 1, {0, 1, 0, 1}, {1, 0, 4, 0}, -1,
         {0x8400, 0x8400, 0x200, 0x200}, 3, 4, 0x800, false},
    };
    for (const Case &c : cases)
        check(c);
}

TEST_F(DinoWinner, CountdownRuleTheFirstPersonOn0Wins)
{
    // The call's hero need not be the one on 0: the first case passes 1 and hero 0 wins. In the
    // second, heroes 0 and 3 are both on 0, and the computer player in slot 3 ends the round
    // without a winner. In the last, team A is on 0 but its leader, hero 0, is a computer player,
    // so hero 1 being a person doesn't win it.
    const Case cases[] = {
        {"a person on 0", door::RELIC, 0, {0, 1, 1, 1}, {0, 3, 2, 1}, 1, {0x200, 0x8400, 0x8400, 0x8400}, 1, 0, 0x800, true},
        {"a computer player in slot 3 is looked at first", door::RELIC, 0, {0, 1, 1, 1}, {0, 3, 2, 0}, 1,
         {0x100, 0x8400, 0x8400, 0x8400}, 0, 0, 1, true},
        {"nobody on 0 yet", door::RELIC, 0, {0, 1, 1, 1}, {4, 3, 2, 1}, 1, {0, 0, 0, 0}, 0, 0, 0, false},
        {"nobody on 0 at time up", door::RELIC, 0, {0, 1, 1, 1}, {4, 3, 2, 1}, -1, {0x100, 0x8400, 0x8400, 0x8400}, 0, 0, 1,
         true},
        {"teams: a person's team on 0 wins with its computer member", door::RELIC, 1, {0, 1, 1, 1}, {0, 0, 4, 5}, 0,
         {0x200, 0x8400, 0x8400, 0x8400}, 1, 0, 0x800, true},
        {"teams: team B's person on 0", door::RELIC, 1, {0, 1, 0, 1}, {4, 0, 0, 0}, 0, {0x200, 0x8100, 0x200, 0x8100}, 3, 0,
         0x800, true},
        {"teams: a computer's team on 0", door::RELIC, 1, {1, 0, 0, 1}, {0, 0, 3, 3}, 0, {0x8400, 0x100, 0x100, 0x8400}, 0, 0,
         1, true},
    };
    for (const Case &c : cases)
        check(c);
}

TEST_F(DinoWinner, ADecidedOrFinishedRoundIsLeftAlone)
{
    // Both ways a round can be over are tried: won (0x800) and ended without a winner (0x001).
    for (uint16_t exit : {0x800, 0x001})
        for (uint16_t kind : {uint16_t(0), door::GEM, door::RELIC}) {
            GameInfoState.GameKind = kind;
            GameInfoState.ExitFlags = exit;
            for (int h = 0; h < 4; h++) {
                Heroes[h].status &= 0x00FF;
                // Scores 0 to 3 put hero 3 alone on the best and hero 0 on 0, so there is a result
                // to give if the exit flags were ignored.
                Heroes[h].score = (int16_t)h;
            }
            DinoChooseWinner(-1, 1);
            DinoChooseWinnerTeam(-1, 1);
            for (int h = 0; h < 4; h++)
                EXPECT_EQ(Heroes[h].status & 0xFF00, 0) << "exit " << exit << " kind " << kind;
        }
    GameInfoState.ExitFlags = 0;
    GameInfoState.GameKind = 0;
}

} // namespace dinotest
