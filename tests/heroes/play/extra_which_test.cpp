// Which hero a player plays: the three rule queries with no extra hero, with one in a base
// hero's place, and for other players and hero numbers.
#include "heroes/play/extra_which.h"

#include "heroes/extra_fixture.h"

namespace {

using ExtraWhich = ExtraTest;

// A tank level: the main table holds the tank models 62..69, the alternative (when set) the
// on-foot ones.
const uint16_t TankModels[10] = {0, 62, 63, 64, 65, 66, 67, 68, 69, 0};
const uint16_t FootModels[10] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 0};

TEST_F(ExtraWhich, NoExtraHeroAnswersTheGamesOwn)
{
    ModelsFrom = TankModels;
    for (int32_t player = -1; player <= 4; player++)
        for (int32_t hero = 1; hero <= 8; hero++) {
            EXPECT_EQ(extra_hero_of(player), 0) << "player " << player;
            EXPECT_EQ(extra_hero_like(player, hero), hero) << "player " << player << " hero " << hero;
            EXPECT_EQ(extra_hero_looks(player, hero), hero) << "player " << player << " hero " << hero;
        }
}

TEST_F(ExtraWhich, ThePlayersBaseHeroTakesTheKindsValues)
{
    PlayerExtra[2] = 1, PlayerBase[2] = 3;
    ModelsFrom = TankModels;
    Def[0].kinds[4].like = 6, Def[0].kinds[4].looks = 7;
    Def[0].kinds[0].like = 2, Def[0].kinds[0].looks = 0;
    struct Case {
        const uint16_t *flag;
        int32_t like_kind4, looks_kind4, player, hero, like, looks;
        const char *what;
    } cases[] = {
        {nullptr, 6, 7, 2, 3, 6, 7, "the tank kind's values"},
        {nullptr, 6, 7, 2, 5, 5, 5, "another hero than the base hero is passed through"},
        {nullptr, 6, 7, 1, 3, 3, 3, "another player"},
        {nullptr, 0, 1, 2, 3, 3, 1, "like below 1 gives the hero, looks of 1 gives 1"},
        {nullptr, -2, 0, 2, 3, 3, 1, "looks of 0 gives 1"},
        {FootModels, 6, 7, 2, 3, 2, 1, "the alternative table's on-foot model chooses the kind"},
    };
    for (const Case &c : cases) {
        FlagFrom = c.flag;
        Def[0].kinds[4].like = c.like_kind4, Def[0].kinds[4].looks = c.looks_kind4;
        EXPECT_EQ(extra_hero_of(2), 1) << c.what;
        EXPECT_EQ(extra_hero_like(c.player, c.hero), c.like) << c.what;
        EXPECT_EQ(extra_hero_looks(c.player, c.hero), c.looks) << c.what;
    }
    ModelsFrom = nullptr;
    EXPECT_EQ(extra_hero_like(2, 3), 3) << "a level without a model table";
    EXPECT_EQ(extra_hero_of(4), 0);
    EXPECT_EQ(extra_hero_of(-1), 0);
}

} // namespace
