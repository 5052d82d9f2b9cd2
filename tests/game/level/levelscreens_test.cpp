// The level with no screens over it: while the front hasn't filled LevelScreens, every slot
// answers as a missing screen does, so a program or test that links no front still runs the
// level's calls without a crash.
#include <gtest/gtest.h>

#include "game/front/hub/hub.h"
#include "game/level/levelexit.h"
#include "game/level/levelscreens.h"
#include "game/shell/gameinfo.h"

namespace {

struct NoScreens : testing::Test {
    LevelScreenCalls filled{};
    void SetUp() override
    {
        filled = LevelScreens;
        LevelScreens = LevelScreensNone;
    }
    void TearDown() override { LevelScreens = filled; }
};

TEST_F(NoScreens, EverySlotAnswersAsAMissingScreen)
{
    EXPECT_EQ(LevelScreens.update_pause(), 1) << "expected the level to run every step";
    for (uint32_t language = 0; language < 5; language++)
        EXPECT_EQ(LevelScreens.pause_menu_sets(language), nullptr) << "language " << language;
    for (int32_t kind : {257, 260, 270})
        EXPECT_STREQ(LevelScreens.mode_type_text(0, kind), "") << "kind " << kind;
    int32_t x = 7, y = 7;
    LevelScreens.titles_menu_centre(&x, &y);
    EXPECT_EQ(x, 0);
    EXPECT_EQ(y, 0);
    void (*const plain[])() = {
        LevelScreens.init_panel,       LevelScreens.step_panel,         LevelScreens.update_panel,
        LevelScreens.draw_hud,         LevelScreens.render_pause,       LevelScreens.start_win_sequence,
        LevelScreens.start_credits,    LevelScreens.reset_hub_ring,     LevelScreens.animate_titles,
        LevelScreens.render_titles,    LevelScreens.menu_chain_next,    LevelScreens.menu_chain_back,
    };
    for (void (*call)() : plain) {
        ASSERT_NE(call, nullptr);
        call();
    }
    LevelScreens.update_pause_slide(1);
    LevelScreens.titles_viewport(nullptr);
}

// Without the hub's table there is no gateway, even where the hub's own table holds one.
TEST_F(NoScreens, NoGatewayWithoutTheHub)
{
    HubGateways[3].item = &WarpRooms[2].gateways[6]; // gateway 7 of room 35: level 9
    for (int8_t gateway : {3, 0, -1, 12}) {
        GameInfoState.Gateway = gateway;
        EXPECT_EQ(GatewayMode(), -1) << "gateway " << (int)gateway;
    }
    LevelScreens = filled;
    GameInfoState.Gateway = 3;
    EXPECT_EQ(GatewayMode(), 9) << "expected the hub's gateway once the front filled the table";
    HubGateways[3] = {};
}

} // namespace
