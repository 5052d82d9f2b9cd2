// The round-start labels: one start until they are switched off, the layouts by game kind, the
// phase of the turning player labels and the challenges' notice that never leaves.
#include <gtest/gtest.h>

#include "game/level/enginepool.h"
#include "game/level/labels.h"
#include "game/shell/gameinfo.h"
#include "game/shell/shell.h"
#include "render/layer/subobject.h"
#include "sound/sound.h"

namespace {

// Steps the labels through their states by calling UpdateScreenLabels a counted number of times,
// and reads the outcome from engine slot 3. The state is 0 after a start, 1 once the labels stand,
// 2 while they leave, 3 when they are done and -1 after a reset. The fixture saves the global game
// info, gives two players their characters and restores it afterwards; the labels are reset on
// both sides so that a test can't inherit a running start.
struct Labels : testing::Test {
    GameInfo kept = {};
    void SetUp() override
    {
        kept = GameInfoState;
        GameInfoState = {};
        GameInfoState.LevelHeroes[0] = 1;
        GameInfoState.LevelHeroes[1] = 8;
        GameInfoState.HandicapSteps[1] = 2;
        ResetScreenLabels();
        FrameCount = 0;
    }
    void TearDown() override
    {
        ResetScreenLabels();
        GameInfoState = kept;
    }
    // Gives null when the slot has no item n; the tests dereference the result, so the index must
    // exist.
    static SubObject *sub(int n)
    {
        SubObject *s = GetEngineSlot(3)->first_sub;
        while (s && n-- > 0)
            s = s->next;
        return s;
    }
};

TEST_F(Labels, StartsOnceAndTurnsOutWhenAsked)
{
    // A value no sound has, so that a request shows up and a missing one does too.
    SfxLastAsked = -1;
    ScreenLabelsStart();
    EXPECT_EQ(SfxLastAsked, 413);
    EXPECT_EQ(ScreenCount, 4);
    EXPECT_EQ(sub(6)->frame, 8200) << "player 0's name (character 1)";
    EXPECT_EQ(sub(7)->frame, 8221) << "character 8";
    // The 2 is HandicapSteps[1] from the fixture.
    EXPECT_EQ(sub(11)->frame, 8208) << "round wins 8206 + 2";
    EXPECT_EQ(sub(0)->flags & SUB_VISIBLE, 0u) << "the heading is hidden";
    SfxLastAsked = -1;
    ScreenLabelsStart();
    EXPECT_EQ(SfxLastAsked, -1) << "a second start while running does nothing";
    for (int n = 0; n < 21; n++)
        UpdateScreenLabels();
    EXPECT_EQ(ScreenLabelState.state, 1);
    // The angle follows FrameCount and not the number of updates: 22 have run by the next check,
    // yet the turn is 10 x 40 = 400.
    FrameCount = 10;
    UpdateScreenLabels();
    // 4096 / (4 + 1) = 819 apart, turning 40 a frame.
    EXPECT_EQ(sub(2)->rs.angles.y, 400);
    EXPECT_EQ(sub(3)->rs.angles.y, 819 + 400);
    EXPECT_EQ(sub(5)->rs.angles.y, 3 * 819 + 400);
    // Only a request; the next update acts on it and moves the state from 1 to 2.
    ScreenLabelState.leave = 1;
    UpdateScreenLabels();
    EXPECT_EQ(ScreenLabelState.state, 2);
    EXPECT_EQ(SfxLastAsked, 415);
    for (int n = 0; n < 20; n++)
        UpdateScreenLabels();
    EXPECT_EQ(ScreenLabelState.state, 3);
    EXPECT_EQ(sub(2)->flags & SUB_VISIBLE, 0u) << "player labels hidden when done";
    EXPECT_NE(sub(0)->flags & SUB_VISIBLE, 0u) << "the heading bobs";
    ScreenLabelsOff();
    ScreenLabelsStart();
    EXPECT_EQ(ScreenLabelState.state, 0) << "started again after the switch-off";
}

TEST_F(Labels, LayoutsByGameKind)
{
    // Kind 0x28 is 0x20 with 0x08 added, which changes the heading from 8225 to 8224. It also has
    // teams on yet keeps a count of 1, so the relic layout wins over the team one.
    const struct {
        const char *what;
        uint16_t kind;
        uint32_t teams;
        int16_t level;
        int32_t count;
        int heading_item;
        uint16_t heading;
    } cases[] = {
        {"crystal notice", 0x80, 0, 3, 0, 0, 8222},
        {"gem notice", 0x40, 0, 3, 0, 0, 8223},
        {"gold relic", 0x20, 0, 3, 1, 0, 8225},
        {"platinum relic, teams", 0x28, 1, 3, 1, 0, 8224},
        {"teams", 0x01, 1, 3, 2, 0, 8226},
        {"tie-breaker", 0x01, 0, 32, 2, 0, 8226},
    };
    for (const auto &c : cases) {
        // Needed for each case, since a start is ignored while the labels are running.
        ResetScreenLabels();
        GameInfoState.GameKind = c.kind;
        GameInfoState.Teams = c.teams;
        GameInfoState.LevelNumber = c.level;
        ScreenLabelsStart();
        EXPECT_EQ(ScreenCount, c.count) << c.what;
        EXPECT_EQ(sub(c.heading_item)->frame, c.heading) << c.what;
    }
}

TEST_F(Labels, ChallengeNoticeNeverLeavesAndResetStopsEverything)
{
    GameInfoState.GameKind = 0x40;
    ScreenLabelsStart();
    ScreenLabelState.leave = 1;
    // Well past the 21 updates in and 21 out that ordinary labels take.
    for (int n = 0; n < 60; n++)
        UpdateScreenLabels();
    EXPECT_EQ(ScreenLabelState.state, 1);
    ResetScreenLabels();
    const int32_t y = GetEngineSlot(3)->rs.angles.y;
    UpdateScreenLabels();
    EXPECT_EQ(ScreenLabelState.state, -1);
    EXPECT_EQ(GetEngineSlot(3)->rs.angles.y, y);
}

} // namespace
