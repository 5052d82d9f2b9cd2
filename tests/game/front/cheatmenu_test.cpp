// The cheat menu's pages: moving, the level selector's rows, the flags and awards they change,
// going back and closing.
#include <gtest/gtest.h>

#include "game/front/pause/pause.h"
#include "game/hero/hero.h"
#include "game/shell/gameinfo.h"
#include "game/shell/pads.h"
#include "game/shell/process.h"
#include "game/front/cheatmenu.h"
#include "sound/sound.h"

namespace {

// Every test starts on page 0 with the cursor on row 0 and pad 0 in charge. The helpers drive the
// menu only through button presses, so a test reaches a page the way a player would.
struct Cheat : testing::Test {
    void SetUp() override
    {
        ResetGameState();
        CheatMenu = CheatMenuState{};
        PausePad = 0;
        // Not zero, so that a later 0 shows that closing the menu reset it.
        PauseChoice = 3;
        // Closing the menu leaves 1 here, while starting a level leaves 0; the tests tell the two
        // exits apart by this.
        GameInfoState.PauseBits = 0x00010001;
    }
    // One press is one update. The bits are cleared on pad 0 by number because the update itself
    // can move PausePad, as starting a level sets it to 2; PausePad must therefore be 0 on entry.
    static void press(uint32_t bits)
    {
        Pads[PausePad].pad_pressed = (int32_t)bits;
        CheatMenuUpdate();
        Pads[0].pad_pressed = 0;
    }
    static void down(int n)
    {
        for (int i = 0; i < n; i++)
            press(PAD_DOWN);
    }
};

TEST_F(Cheat, TheLevelSelectorSkipsTheTieBreaker)
{
    // Level 32 has no row, so from row 32 on the level is the row plus one: 31 gives 31, 32 gives
    // 33.
    struct Case {
        int32_t row, level;
    } cases[] = {{0, 0}, {31, 31}, {32, 33}, {36, 37}};
    for (const Case &c : cases) {
        // The previous case closed the menu and left its exit flags set, so each case starts
        // afresh.
        SetUp();
        press(PAD_CROSS); // LEVEL SELECTOR
        ASSERT_EQ(CheatMenu.Page, 1);
        down(c.row);
        if (c.row == 36)
            down(1); // the cursor stops at the last row
        ASSERT_EQ(CheatMenu.Cursor, c.row);
        // The window scrolls just enough to keep the cursor on its seventh line: row 7 gives 1,
        // row 36 gives 30.
        EXPECT_EQ(CheatMenu.FirstRow, c.row >= 7 ? c.row - 6 : 0) << "seven rows shown, row " << c.row;
        press(PAD_CROSS);
        EXPECT_EQ(NextGameMode, c.level) << "row " << c.row;
        EXPECT_EQ(GameInfoState.ExitFlags, 0x8008);
        EXPECT_EQ(PausePad, 2);
        EXPECT_EQ(GameInfoState.PauseBits, 0u) << "unpaused, the menu closed";
        EXPECT_EQ(CheatMenu.Page, 0);
        EXPECT_EQ(PauseChoice, 0);
        PausePad = 0;
    }
}

// The flag page's rows in order, with the cheat flag each switches.
const struct {
    const char *name;
    // Each row has a single bit of its own.
    uint32_t flag;
} FlagRows[13] = {
    {"NO AI BOTS", 0x0100}, {"NO HARM HERO", 0x0001}, {"NO DEATH", 0x0002},   {"FREEZE TIME", 0x0040},
    {"NO RUMBLE", 0x0080},  {"LIMIT CAMERA", 0x0200}, {"HEALTH NUMS", 0x0400}, {"LOOP LEVEL", 0x0800},
    {"FORCE DEATH", 0x0004}, {"NUMBERS", 0x0010},     {"NO WINNERS", 0x0020}, {"NO HOLES", 0x1000},
    {"ALL HUB LEVELS", 0x2000},
};

TEST_F(Cheat, FlagRowsToggleTheirCheatFlags)
{
    press(PAD_DOWN);
    press(PAD_CROSS); // CHEAT FLAGS
    ASSERT_EQ(CheatMenu.Page, 2);
    for (int32_t row = 0; row < 13; row++) {
        ASSERT_EQ(CheatMenu.Cursor, row);
        EXPECT_STREQ(CheatFlagRows[row].name, FlagRows[row].name) << "row " << row;
        const uint32_t before = GameInfoState.CheatFlags;
        // Left and right both toggle, so the rows alternate between them; CROSS then has to undo
        // either.
        press(row % 2 ? PAD_LEFT : PAD_RIGHT);
        // The exclusive or leaves just the bits that changed, so a row that also touched another
        // flag fails.
        EXPECT_EQ(GameInfoState.CheatFlags ^ before, FlagRows[row].flag) << FlagRows[row].name;
        press(PAD_CROSS);
        EXPECT_EQ(GameInfoState.CheatFlags, before) << FlagRows[row].name << " toggled back";
        press(PAD_DOWN);
    }
    EXPECT_EQ(CheatMenu.Cursor, 12) << "the last row";
    EXPECT_EQ(CheatMenu.FirstRow, 6);
    // Cleared so that the 405 below can only come from the TRIANGLE press.
    SfxLastAsked = -1;
    press(PAD_TRIANGLE);
    EXPECT_EQ(SfxLastAsked, 405);
    EXPECT_EQ(CheatMenu.Page, 0);
    EXPECT_EQ(CheatMenu.Cursor, 1) << "back on CHEAT FLAGS";
    EXPECT_EQ(CheatMenu.FirstRow, 0);
}

TEST_F(Cheat, AwardPagesEditTheirAwardArrays)
{
    down(2);
    press(PAD_CROSS); // TWEAK AWARDS
    ASSERT_EQ(CheatMenu.Page, 3);
    press(PAD_LEFT);
    EXPECT_EQ(CheatMenu.Award, 4) << "left from TROPHY gives BOSS";
    press(PAD_RIGHT);
    EXPECT_EQ(CheatMenu.Award, 0) << "right from BOSS gives TROPHY";
    // The cursor on row 5 selects element 5 of the award array, and it stays there while the kind
    // changes.
    down(5);
    struct Case {
        int32_t award;
        const char *name;
        uint8_t *bytes;
        // The value after each of three presses: relics step through 1, 2 and back to 0, the
        // others switch between 1 and 0.
        uint8_t seen[3];
    } cases[] = {
        {0, "TROPHY", GameInfoState.Trophies, {1, 0, 1}},  {1, "GEM", GameInfoState.Gems, {1, 0, 1}},
        {2, "RELIC", GameInfoState.Relics, {1, 2, 0}},     {3, "CRYSTAL", GameInfoState.Crystals, {1, 0, 1}},
        {4, "BOSS", GameInfoState.BossesBeaten, {1, 0, 1}},
    };
    for (const Case &c : cases) {
        EXPECT_STREQ(CheatAwardKinds[c.award].name, c.name) << "award " << c.award;
        while (CheatMenu.Award != c.award)
            press(PAD_RIGHT);
        for (int i = 0; i < 3; i++) {
            press(PAD_CROSS);
            EXPECT_EQ(c.bytes[5], c.seen[i]) << c.name << " press " << i + 1;
        }
    }
}

TEST_F(Cheat, ExitAndBackOnTheMainPageClose)
{
    // More presses than there are rows: the cursor stops at the end and does not wrap.
    down(5);
    EXPECT_EQ(CheatMenu.Cursor, 3) << "EXIT is the main page's last row";
    press(PAD_CROSS);
    EXPECT_EQ(CheatMenu.Page, 0);
    EXPECT_EQ(CheatMenu.Cursor, 0);
    EXPECT_EQ(PauseChoice, 0);
    EXPECT_EQ(GameInfoState.PauseBits, 1u) << "still paused, the menu closed";
    // Puts the open menu's bits back by hand, so that TRIANGLE has something to close.
    GameInfoState.PauseBits = 0x00010001;
    press(PAD_TRIANGLE);
    EXPECT_EQ(GameInfoState.PauseBits, 1u);
}

TEST_F(Cheat, TheHeroHealthReaderReadsHeroZero)
{
    const int16_t keep = Heroes[0].health;
    Heroes[0].health = 13;
    // Differs from hero 0's value, so reading the wrong hero would give 7.
    Heroes[1].health = 7;
    EXPECT_EQ(CheatHeroHealth(), 13) << "hero 0's health";
    Heroes[0].health = keep;
}

} // namespace
