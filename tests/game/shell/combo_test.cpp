// The widescreen combination on player 1's pad: typed in time it toggles the framing, and
// only real, newly pressed buttons advance it.
#include "game/shell/combo.h"
#include "sound/sound.h"

#include "game/shell/pads_fixture.h"

namespace {

using namespace padfix;

// Right, Left, Left three times over, then Right, Left, Left, Left, Right, Left.
const int32_t kCombo[15] = {PAD_RIGHT, PAD_LEFT, PAD_LEFT, PAD_RIGHT, PAD_LEFT,  PAD_LEFT, PAD_RIGHT, PAD_LEFT,
                            PAD_LEFT,  PAD_RIGHT, PAD_LEFT, PAD_LEFT, PAD_LEFT, PAD_RIGHT, PAD_LEFT};

class ComboTest : public PadTest {
protected:
    void SetUp() override
    {
        PadTest::SetUp();
        ComboSeqs[0].progress = 0;
        ComboSeqs[0].start = 0;
        WideScreen = 0;
        screen_aspect[0] = 4;
        screen_aspect[1] = 3;
    }
    // One step of pad 0 with these buttons held, as the titles run it.
    static void hold(uint32_t buttons)
    {
        Pads[0].buttons = buttons;
        pad_read(&Pads[0]);
        combo_check_all();
    }
    // A press and its release, at the given frame.
    static void press(int32_t frame, uint32_t buttons)
    {
        FrameCount = frame;
        hold(buttons);
        hold(0);
    }
    // Presses from entry `from` of the combination, one every 4 frames from frame `at`.
    static int32_t type(int from, int to, int32_t at)
    {
        for (int i = from; i < to; i++, at += 4)
            press(at, (uint32_t)kCombo[i]);
        return at;
    }
};

TEST_F(ComboTest, FifteenPressesToggleTheFraming)
{
    SfxLastAsked = -1;
    type(0, 14, 0);
    EXPECT_EQ(WideScreen, 0) << "one press short";
    EXPECT_EQ(ComboSeqs[0].progress, 14);
    EXPECT_EQ(SfxLastAsked, -1);
    press(60, PAD_LEFT); // the last press 60 frames after the first: still in time
    EXPECT_EQ(WideScreen, 1);
    EXPECT_EQ(SfxLastAsked, 402) << "a completed sequence plays its sound";
    EXPECT_EQ(screen_aspect[0], 16);
    EXPECT_EQ(screen_aspect[1], 9);
    EXPECT_EQ(ComboSeqs[0].progress, 0);

    type(0, 15, 100);
    EXPECT_EQ(WideScreen, 0) << "typed again it toggles back";
    EXPECT_EQ(screen_aspect[0], 4);
    EXPECT_EQ(screen_aspect[1], 3);
}

TEST_F(ComboTest, SixtyOneFramesIsTooLate)
{
    SfxLastAsked = -1;
    type(0, 14, 0);
    press(61, PAD_LEFT);
    EXPECT_EQ(WideScreen, 0);
    EXPECT_EQ(SfxLastAsked, -1) << "a late sequence plays nothing";
    EXPECT_EQ(screen_aspect[0], 4);
    EXPECT_EQ(ComboSeqs[0].progress, 0) << "a late sequence starts over";
}

TEST_F(ComboTest, WrongButtonResetsAndRightRestarts)
{
    int32_t at = type(0, 10, 0);
    ASSERT_EQ(ComboSeqs[0].progress, 10);
    press(at, PAD_CROSS);
    EXPECT_EQ(ComboSeqs[0].progress, 0) << "a wrong button after ten";

    at = type(0, 10, 200);
    press(at, PAD_RIGHT); // entry 10 is Left; Right is the first entry
    EXPECT_EQ(ComboSeqs[0].progress, 1) << "Right restarts at the second entry";
    EXPECT_EQ(ComboSeqs[0].start, at) << "with a new start frame";
    type(1, 15, at + 4);
    EXPECT_EQ(WideScreen, 1) << "the restarted sequence completes";
}

TEST_F(ComboTest, ExpectedButtonAmongOthersCounts)
{
    press(0, PAD_RIGHT | PAD_CROSS);
    EXPECT_EQ(ComboSeqs[0].progress, 1);
}

TEST_F(ComboTest, HoldingDoesNotCountAgain)
{
    press(0, PAD_RIGHT);
    FrameCount = 4;
    for (int i = 0; i < 5; i++)
        hold(PAD_LEFT);
    EXPECT_EQ(ComboSeqs[0].progress, 2) << "a held Left counts once";
    hold(0);
    press(8, PAD_LEFT);
    EXPECT_EQ(ComboSeqs[0].progress, 3);
}

TEST_F(ComboTest, ForcedButtonsDoNotAdvance)
{
    for (int i = 0; i < 15; i++) {
        FrameCount = i * 2;
        set_joypad(0, kCombo[i]);
        hold(0);
        hold(0);
    }
    EXPECT_EQ(ComboSeqs[0].progress, 0);
    EXPECT_EQ(WideScreen, 0);
}

TEST_F(ComboTest, CheatMenuEnable)
{
    GameInfoState.CheatFlags = 0x4;
    cheat_menu_enable();
    EXPECT_EQ(GameInfoState.CheatFlags, 0x80010004u);
}

} // namespace
