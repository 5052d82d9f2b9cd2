// The panel's pieces on their own: health bar units and widths, a boss bar's icons after the
// level is started again, the big team score's count, and the round-end message of a round
// without a winner.
#include "game/front/panel/panel.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "game/core/maths.h"
#include "game/front/panel/panelresults.h"
#include "game/hero/hero.h"
#include "game/level/labels.h"
#include "game/hero/herowin.h"
#include "game/level/retry.h"
#include "game/load/dbase.h"
#include "game/objects/nas.h"
#include "game/shell/gameinfo.h"
#include "sound/sound.h"

namespace {

struct Panel : testing::Test {
    GameInfo kept = {};
    void SetUp() override
    {
        maths_init();
        kept = GameInfoState;
        GameInfoState = {};
        std::memset((void *)Heroes, 0, sizeof Heroes);
        for (int h = 0; h < 4; h++)
            Heroes[h].character = (uint16_t)(h + 1);
        Init_Panel();
    }
    void TearDown() override
    {
        GameInfoState = kept;
        std::memset((void *)Heroes, 0, sizeof Heroes);
        PanelCtrl = 0;
    }
};

TEST_F(Panel, HealthBarsByLevel)
{
    struct Case {
        int16_t level, health;
        int32_t units;
    };
    const Case cases[] = {{0, 20, 31}, {0, 1, 1}, {0, 10, 15}, {5, 93, 31}, {5, 30, 10}, {31, 255, 31}, {31, 80, 10}};
    for (const Case &c : cases) {
        GameInfoState.LevelNumber = c.level;
        EXPECT_EQ(panel_health_units(c.level, c.health), c.units) << "level " << c.level << " health " << c.health;
        Init_Panel();
        InitIcons4();
        InitHealthIcons();
        Heroes[1].health = c.health;
        UpdatePanel();
        const SubObject &fill = IconParts[1][3], &back = IconParts[1][4];
        // The bar starts at HealthIconPos x + 28 = 20; two pixels a unit.
        EXPECT_EQ(panel_bar_corner_x(&fill, 1), 20 + 2 * c.units) << "fill's right edge, health " << c.health;
        EXPECT_EQ(panel_bar_corner_x(&back, 0), 20 + 2 * c.units) << "back's left edge";
        EXPECT_EQ(panel_bar_corner_x(&back, 1), 84) << "back's right edge stays";
        EXPECT_EQ((fill.flags & SUB_VISIBLE) != 0, c.units != 0);
        EXPECT_EQ((back.flags & SUB_VISIBLE) != 0, c.units < 31) << "health " << c.health;
    }
}

TEST_F(Panel, ABossBarIsGoneWhenTheLevelStartsAgain)
{
    // One player against a boss: the boss's slots hold no hero when the level starts, and the
    // boss mode lays its bars on them later (the tank boss's two brothers on icons 2 and 3
    // once they come in, the other bosses on icon 3). A retry starts the level again; until
    // the mode lays its bars anew, those icons have only their hidden items, and the frames
    // that follow must leave them so.
    struct Case {
        int16_t level;
        int32_t brothers; // 1: the tank boss's two bars, 0: one boss bar on icon 3
        int32_t own_edge; // the player's fill's right edge at health 20
    };
    // Health bars from 20 on, two pixels a unit: 31 units on the first boss, 20 / 3 on the
    // tank boss, 20 / 8 on the final boss; the ice-push boss's power bar from 8, empty.
    const Case cases[] = {{4, 0, 20 + 62}, {9, 1, 20 + 12}, {22, 0, 8}, {31, 0, 20 + 4}};
    for (const Case &c : cases) {
        SCOPED_TRACE("level " + std::to_string(c.level));
        GameInfoState.LevelNumber = c.level;
        for (int h = 1; h < 4; h++)
            Heroes[h].character = HERO_NOT_PLAYED_CHARACTER;
        Heroes[2].health = Heroes[3].health = 10;
        BossState.health = 10;
        Init_Panel();
        Setup_panel();
        if (c.brothers)
            InitPowerupIcons(&Heroes[2].health, &Heroes[3].health);
        else
            InitBossHealthIcons();
        for (int f = 0; f < 4; f++, GameFrameCount++)
            UpdatePanel();
        ASSERT_TRUE(IconParts[3][3].flags & SUB_VISIBLE) << "the boss's bar is shown in the fight";

        Setup_panel(); // the retry
        for (int f = 0; f < 4; f++, GameFrameCount++)
            UpdatePanel();
        for (int i = c.brothers ? 2 : 3; i < 4; i++) {
            EXPECT_EQ(pHeroHealth[i], nullptr) << "icon " << i << " keeps the last fight's bar";
            for (int p = 2; p < ICON_PARTS; p++) {
                const SubObject &part = IconParts[i][p];
                EXPECT_FALSE(part.flags & SUB_VISIBLE) << "icon " << i << " item " << p << " shown";
                EXPECT_EQ(part.model, &HeroModelBank[PanelModelEntry]) << "icon " << i << " item " << p;
                EXPECT_EQ(part.frame, SubEngineTemplate.frame) << "icon " << i << " item " << p;
            }
        }
        // The player's own bar goes on as before.
        Heroes[0].health = 20;
        UpdatePanel();
        EXPECT_EQ(panel_bar_corner_x(&IconParts[0][3], 1), c.own_edge);
    }
    GameFrameCount = 0;
}

TEST_F(Panel, BigScoreCountsWithoutOvershoot)
{
    GameInfoState.Teams = 1;
    GameInfoState.TeamLeaderA = 0;
    GameInfoState.TeamLeaderB = 1;
    const uint8_t partners[4] = {2, 0xFF, 0, 0xFF}; // team B's leader has no partner
    std::memcpy(GameInfoState.LevelPartners, partners, 4);
    Heroes[0].score = 45;
    Heroes[2].score = 30;
    Heroes[1].score = 12;
    InitBigScore();
    int32_t steps = 0, by2 = 0, by3 = 0;
    uint16_t last = 0;
    while (BigScore_teamA < 75 && steps < 200) {
        UpdateBigScore();
        steps++;
        by2 += BigScore_teamA - last == 2;
        by3 += BigScore_teamA - last == 3;
        EXPECT_LE(BigScore_teamA, 75) << "no overshoot";
        if (BigScore_teamA <= 45) {
            EXPECT_EQ(Heroes[0].shown_score, 45 - BigScore_teamA) << "the leader's counter empties first";
            EXPECT_EQ(Heroes[2].shown_score, 30);
        } else if (BigScore_teamA < 75) {
            EXPECT_EQ(Heroes[0].shown_score, 0);
            EXPECT_EQ(Heroes[2].shown_score, 75 - BigScore_teamA);
        }
        last = BigScore_teamA;
    }
    // Gap 75: +3 while 61 or more (5 steps, gap 60), +2 while above 30 (15 steps), then +1.
    EXPECT_EQ(by3, 5);
    EXPECT_EQ(by2, 15);
    EXPECT_EQ(steps, 50);
    EXPECT_EQ(BigScore_teamB, 12) << "a leader without a partner counts its own score once";
    EXPECT_STREQ(left_score, "075");
    EXPECT_STREQ(right_score, "012");
    EXPECT_EQ(Heroes[0].shown_score, 0);
    EXPECT_EQ(Heroes[2].shown_score, 0);
}

TEST_F(Panel, NoWinnerMessageGrowsSoundsAndSways)
{
    struct Case {
        uint16_t kind;
        int32_t state;
        uint16_t frame;
        int16_t seq_step;
    };
    const Case cases[] = {{0x1, 5, 0x2006, 4}, {0x14, 5, 0x2006, 4}, {0x44, 6, 0x201B, 30}, {0x104, 6, 0x201B, 30}};
    for (const Case &c : cases) {
        GameInfoState.GameKind = c.kind;
        GameInfoState.LevelNumber = 4;
        GameInfoState.LevelTuning[4] = 30;
        GameInfoState.HandicapSteps[0] = 2;
        InitCountdown();
        WinCounterAnim = 0;
        WinSeqStep = 4;
        RecordWin();
        EXPECT_EQ(WinCounterState, c.state) << "kind " << c.kind;
        EXPECT_EQ(WinSeqStep, c.seq_step) << "kind " << c.kind;
        EXPECT_EQ(GameInfoState.HandicapSteps[0], c.state == 5 ? 2 : 0) << "cups kept only without a challenge";
        EXPECT_EQ(GameInfoState.LevelTuning[4], (c.kind & 0x100) ? 31 : 30) << "a boss loss adds 2, at most 31";
        SfxLastAsked = -1;
        int32_t sounded = -1;
        for (int32_t call = 1; call <= 100; call++) {
            GameFrameCount = call;
            UpdateWinCounter(0);
            if (call == 1) {
                EXPECT_TRUE(counter_sub.flags & SUB_VISIBLE) << "put up in the first call";
                EXPECT_EQ(counter_sub.frame, c.frame);
            }
            if (SfxLastAsked == 431 && sounded < 0)
                sounded = call;
        }
        EXPECT_EQ(sounded, 22) << "431 in the message's 22nd step, kind " << c.kind;
        EXPECT_EQ(WinCounterState, 12);
        EXPECT_EQ(counter_sub.rs.scale.x, 4089) << "the easing stops once the gap is below 8";
        // The swing at step 100: cos of (100 * 32 + 3072) & 0xFE0, in whole degrees.
        const int32_t v = table_cos((100 * 32 + 3072) & 0xFE0);
        const int32_t deg = (24 * v) >= 0 ? 24 * v / 4096 : -((-24 * v + 4095) / 4096);
        EXPECT_EQ(counter_sub.rs.angles.y, deg * 4096 / 360);
    }
}

// The result states that show the winner ask the labels standing since the round's end to
// leave, which turns them out with sound 415; the tie-breaker's human win keeps them standing.
TEST_F(Panel, ResultStatesSendTheWinnerLabelsOut)
{
    struct Case {
        uint16_t state;
        int16_t level;
        uint8_t cpu;
        int32_t leave;
    };
    const Case cases[] = {{4, 3, 0, 1}, {5, 3, 1, 1}, {5, 3, 0, 1}, {5, 32, 0, 0}, {6, 3, 0, 1}, {7, 3, 0, 1},
                          {8, 3, 0, 1}};
    for (const Case &c : cases) {
        GameInfoState.LevelNumber = c.level;
        GameInfoState.CpuPlayers[1] = c.cpu;
        ScreenLabelState = {1, 1, 0, 0, 0}; // running and shown since the round's end
        CupMode = c.state;
        CupTimer = 0;
        CupWinner = 1;
        Cups_Update();
        EXPECT_EQ(ScreenLabelState.leave, c.leave)
            << "state " << c.state << " level " << c.level << ": expected leave " << c.leave << ", got "
            << ScreenLabelState.leave;
    }
    ScreenLabelState = {0, -1, 0, 0, 0};
    CupMode = 0;
}

} // namespace
