// The ring mode's end of a round: the ranking into the podium order and the winner by score,
// by the relic challenge's count-down to 0 and by the crystal challenge's knock-out.
#include <gtest/gtest.h>

#include <cstring>

#include "game/hero/hero.h"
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
        {"a hero still in play decides nothing", 0, 2, {9, 0, 0, 0}, 0, 0, {0, 0, 0, 0}, 0, {0, 0, 0, 0}},
        {"relic: hero 0 at 0 first wins", 0x40, 2, {0, 4, 4, 4}, 0, 0x001, {W, L, L, L}, 5, {0, 0, 0, 0}},
        {"relic: hero 1 at 0 first, no winner", 0x40, 2, {5, 0, 3, 3}, 0, 0x001, {L, L, L, L}, 0, {0, 0, 0, 0}},
        {"relic: hero 3 at 0, no winner", 0x40, 2, {0, 4, 4, 0}, 0, 0x001, {L, L, L, L}, 0, {0, 0, 0, 0}},
        {"relic: nobody at 0 yet", 0x40, 2, {1, 4, 4, 4}, 0, 0, {0, 0, 0, 0}, 0, {0, 0, 0, 0}},
        {"relic: time up, no winner", 0x40, -1, {1, 4, 4, 4}, 0, 0x001, {L, L, L, L}, 0, {0, 0, 0, 0}},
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

// The relic challenge counts down: the lowest score ranks first.
TEST(SpinWinner, RelicRanksTheLowestFirst)
{
    start({"", 0x40, -1, {6, 2, 9, 2}, 0, 0, {}, 0, {}});
    EXPECT_EQ(SpinRankHeroes(), 1);
    const uint8_t places[4] = {1, 3, 0, 2};
    for (int32_t i = 0; i < 4; i++)
        EXPECT_EQ(GameInfoState.Places[i], places[i]) << "place " << i;
    std::memset(&GameInfoState, 0, sizeof GameInfoState);
}

} // namespace
