// The pause menu driven by scripted presses: its rows per game kind, where quitting and
// leaving go, the end menus, and a pause that leaves the level's state as it was.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/level/enginepool.h"
#include "game/front/panel/panelresults.h"
#include "game/front/pause/pause.h"
#include "game/hero/hero.h"
#include "game/front/pause/pausestats.h"
#include "game/front/save/savemenu.h"
#include "game/core/maths.h"
#include "game/level/levelexit.h"
#include "game/level/retry.h"
#include "game/shell/fingerprint.h"
#include "game/shell/gameinfo.h"
#include "game/shell/pads.h"
#include "game/shell/process.h"
#include "game/shell/shell.h"
#include "game/text/mouse.h"
#include "game/level/test_mode.h"

namespace {

std::vector<std::string> Traced;

struct Pause : testing::Test {
    void SetUp() override
    {
        ResetGameState();
        InitGameOptions();
        GameInfoState.LevelNumber = 5; // a mode's level
        GameInfoState.PlayerCount = 2;
        GameInfoState.GameKind = 0x4 | 0x10; // adventure, trophy challenge
        PadCount = 4;
        for (int32_t p = 0; p < PAD_SLOTS; p++) {
            Pads[p].status = p < 4 ? (uint32_t)PAD_CONNECTED : 0u;
            Pads[p].pad_held = Pads[p].pad_pressed = 0;
        }
        PausePad = PauseChoice = PauseLastChoice = PauseTextHold = 0;
        StatsPageShown = 0;
        StatsPageWanted = 0;
        Traced.clear();
        CallTrace = [](const char *name) { Traced.push_back(name); };
    }
    void TearDown() override { CallTrace = nullptr; }
    // One step with pad `pad` newly pressing `buttons`; returns UpdatePause's answer.
    static int32_t press(uint32_t buttons, int32_t pad = 0)
    {
        Pads[pad].pad_pressed = (int32_t)buttons;
        Pads[pad].pad_held = (int32_t)buttons;
        const int32_t runs = UpdatePause();
        Pads[pad].pad_pressed = Pads[pad].pad_held = 0;
        return runs;
    }
    static uint32_t state() { return GameInfoState.PauseBits & PAUSE_STATE_MASK; }
    // Pauses, moves down `row` rows and chooses.
    static void choose(int32_t row)
    {
        ASSERT_EQ(press(PAD_START), 0) << "Start pauses";
        for (int32_t i = 0; i < row; i++)
            press(PAD_DOWN);
        press(PAD_CROSS);
    }
};

TEST_F(Pause, StartPausesHoldsTheLevelAndStartAgainResumes)
{
    EXPECT_EQ(UpdatePause(), 1) << "nobody paused: the level runs";
    EXPECT_EQ(press(PAD_START, 1), 0);
    EXPECT_EQ(GameInfoState.PauseBits & 0xFF, 0x1u);
    EXPECT_EQ(PausePad, 1);
    EXPECT_EQ(PauseFlashItem, 1);
    EXPECT_EQ(StatsPageShown, 1) << "page 1 of the statistics comes up at the pause";
    EXPECT_EQ(press(0), 0) << "held while paused";
    EXPECT_EQ(press(PAD_START, 0), 0) << "another pad's Start does nothing";
    EXPECT_EQ(GameInfoState.PauseBits & PAUSE_ON, PAUSE_ON);
    press(PAD_START, 1);
    EXPECT_EQ(GameInfoState.PauseBits & PAUSE_ON, 0u);
    EXPECT_EQ(press(0), 1) << "resumed";
    // Select and Start together never pause.
    EXPECT_EQ(press(PAD_START | PAD_SELECT), 1);
    // After the round is decided (round not running, no countdown) Start does nothing.
    GameInfoState.PauseBits |= PAUSE_ROUND_OFF;
    EXPECT_EQ(press(PAD_START), 1);
    EXPECT_EQ(GameInfoState.PauseBits & PAUSE_ON, 0u);
    // During the start countdown it pauses.
    GameInfoState.ExitFlags |= 0x1000;
    EXPECT_EQ(press(PAD_START), 0);
}

TEST_F(Pause, AnOutHeroCannotPauseExceptPlayerOne)
{
    Heroes[1].status = 0x800;
    EXPECT_EQ(press(PAD_START, 1), 1);
    Heroes[0].status = 0x800;
    EXPECT_EQ(press(PAD_START, 0), 0);
    Heroes[0].status = Heroes[1].status = 0;
}

// The last row the cursor reaches, and where each row leads, per game kind.
TEST_F(Pause, MainMenuRowsPerGameKind)
{
    struct Case {
        const char *what;
        uint16_t kind;
        int16_t level;
        bool cheats;
        int32_t last;
        std::vector<uint32_t> leads; // the state each row opens (0x1 bit off: unpaused)
    } cases[] = {
        {"adventure", 0x14, 5, false, 3, {0, PAUSE_RULES, PAUSE_OPTIONS, PAUSE_EXIT}},
        {"adventure, cheats", 0x14, 5, true, 4, {0, PAUSE_RULES, PAUSE_OPTIONS, PAUSE_EXIT, PAUSE_CHEATS}},
        {"tie-breaker", 0x4, 32, false, 3, {0, PAUSE_RULES, PAUSE_OPTIONS, PAUSE_QUIT}},
        {"battle", 0x1, 5, false, 4, {0, PAUSE_RULES, PAUSE_OPTIONS, PAUSE_EXIT, PAUSE_QUIT}},
        {"tournament, cheats", 0x2, 5, true, 5,
         {0, PAUSE_RULES, PAUSE_OPTIONS, PAUSE_EXIT, PAUSE_QUIT, PAUSE_CHEATS}},
    };
    for (const Case &c : cases) {
        for (size_t row = 0; row < c.leads.size(); row++) {
            SetUp();
            GameInfoState.GameKind = c.kind;
            GameInfoState.LevelNumber = c.level;
            GameInfoState.CheatFlags = c.cheats ? 0x80010000u : 0;
            EXPECT_EQ(pause_last_row(), c.last) << c.what;
            choose((int32_t)row);
            EXPECT_EQ(state(), c.leads[row]) << c.what << ", row " << row;
            EXPECT_EQ((GameInfoState.PauseBits & PAUSE_ON) != 0, row != 0) << c.what << ", row " << row;
            if (c.leads[row] == PAUSE_EXIT || c.leads[row] == PAUSE_QUIT) {
                EXPECT_EQ(PauseChoice, 1) << c.what << ": NO is selected first";
            }
        }
        // The cursor stops at the last row.
        SetUp();
        GameInfoState.GameKind = c.kind;
        GameInfoState.LevelNumber = c.level;
        GameInfoState.CheatFlags = c.cheats ? 0x80010000u : 0;
        press(PAD_START);
        for (int32_t i = 0; i < 9; i++)
            press(PAD_DOWN);
        EXPECT_EQ(PauseChoice, c.last) << c.what;
    }
}

TEST_F(Pause, HubMenuHasSaveGameInAWarpRoom)
{
    GameInfoState.LevelNumber = 33; // a warp room
    choose(2);
    EXPECT_EQ(GameInfoState.PauseBits & PAUSE_ON, 0u) << "the save screen ends the pause";
    EXPECT_EQ(GameInfoState.ExitFlags & 0x200, 0x200) << "the level starts again after saving";
    EXPECT_EQ(ProcessControl.next, &SaveScreenProcess) << "the save screen is next";
    SetUp();
    GameInfoState.LevelNumber = 33;
    choose(3);
    EXPECT_EQ(state(), PAUSE_HUB | PAUSE_QUIT) << "the row after SAVE GAME is QUIT GAME";
    SetUp();
    GameInfoState.LevelNumber = 38; // a hub without warp-room saving
    choose(2);
    EXPECT_EQ(state(), PAUSE_HUB | PAUSE_QUIT);
}

TEST_F(Pause, QuitAndExitGoWhereTheyShould)
{
    // EXIT ARENA, yes: the level ends back to the warp room.
    choose(3);
    press(PAD_LEFT);
    press(PAD_CROSS);
    EXPECT_EQ(GameInfoState.PauseBits & PAUSE_LEAVING, PAUSE_LEAVING);
    EXPECT_EQ(GameInfoState.ExitFlags & 0x8002, 0x8002);
    EXPECT_EQ(press(0), 0) << "leaving: the level is held";
    // EXIT ARENA, no (Cross on the first choice NO): back to the menu.
    SetUp();
    choose(3);
    press(PAD_CROSS);
    EXPECT_EQ(state(), 0u);
    EXPECT_EQ(GameInfoState.PauseBits & PAUSE_ON, PAUSE_ON);
    // Triangle backs out too.
    choose(3);
    press(PAD_TRIANGLE);
    EXPECT_EQ(state(), 0u);
    // QUIT GAME (battle), yes: the titles.
    SetUp();
    GameInfoState.GameKind = 0x1;
    choose(4);
    press(PAD_LEFT);
    press(PAD_CROSS);
    EXPECT_EQ(NextGameMode, 40);
    EXPECT_EQ(GameInfoState.ExitFlags & 0x8008, 0x8008);
}

TEST_F(Pause, LeavingATrophyChallengeWithTwoCupsCountsALoss)
{
    GameInfoState.HandicapSteps[1] = 2; // a hero with two cups this match
    GameInfoState.LevelTuning[5] = 2;
    choose(3);
    press(PAD_LEFT);
    press(PAD_CROSS);
    EXPECT_EQ(GameInfoState.LevelTuning[5], 3);
    SetUp();
    GameInfoState.HandicapSteps[1] = 2;
    GameInfoState.LevelTuning[5] = 3;
    choose(3);
    press(PAD_LEFT);
    press(PAD_CROSS);
    EXPECT_EQ(GameInfoState.LevelTuning[5], 3) << "the count stops at 3";
}

TEST_F(Pause, BattleEndMenuReplaysOrChangesTheArena)
{
    // The end menus keep the level running and take pad 0's Cross or Start.
    GameInfoState.GameKind = 0x1;
    GameInfoState.PauseBits = PAUSE_ON | PAUSE_END_BATTLE | PAUSE_ROUND_OFF;
    CupTimer = 900;
    EXPECT_EQ(press(0), 1);
    EXPECT_EQ(CupTimer, 900u) << "the menu holds the round result";
    EXPECT_EQ(press(PAD_START), 1);
    EXPECT_EQ(GameInfoState.PauseBits & (PAUSE_ON | PAUSE_END_BATTLE), 0u) << "replay unpauses";
    EXPECT_EQ(CupTimer, 0u) << "the round result replays";
    GameInfoState.PauseBits = PAUSE_ON | PAUSE_END_BATTLE | PAUSE_ROUND_OFF;
    press(PAD_DOWN);
    press(PAD_DOWN);
    press(PAD_CROSS);
    EXPECT_EQ(GameInfoState.PauseBits, PAUSE_ROUND_OFF | PAUSE_LEAVING) << "change arena";
    EXPECT_EQ(GameInfoState.ExitFlags & 0x8002, 0x8002);
    // Adventure end menu: the choice goes to the round result.
    GameInfoState.PauseBits = PAUSE_ON | PAUSE_END_LOST | PAUSE_ROUND_OFF;
    GameInfoState.ExitFlags = 0;
    PauseChoice = 0;
    press(PAD_DOWN);
    press(PAD_DOWN);
    EXPECT_EQ(PauseChoice, 1);
    CupTimer = 900;
    EXPECT_EQ(press(PAD_CROSS), 1);
    EXPECT_EQ(GameInfoState.PauseBits & ~PAUSE_WAS_ON, PAUSE_ROUND_OFF);
    EXPECT_EQ(CupTimer, 0u) << "the round result acts on the choice";
}

TEST_F(Pause, AnEndMenuOpenedOverADemoIsAnswered)
{
    // A level started as a demo keeps its demo bit when its round ends and the end menu opens.
    const struct Case {
        const char *what;
        uint16_t kind;
        uint32_t menu;
    } cases[] = {
        {"battle end", 0x1, PAUSE_END_BATTLE},
        {"adventure lost", 0x4, PAUSE_END_LOST},
        {"boss fight lost", 0x4 | 0x100, PAUSE_END_ADVENTURE},
    };
    for (const Case &c : cases) {
        SetUp();
        GameInfoState.GameKind = c.kind;
        GameInfoState.PauseBits = PAUSE_ON | c.menu | PAUSE_DEMO | PAUSE_ROUND_OFF;
        CupTimer = 900;
        EXPECT_EQ(press(0), 1) << c.what << ": the level runs under the menu";
        EXPECT_EQ(CupTimer, 900u) << c.what << ": the menu holds the round result";
        EXPECT_EQ(press(PAD_CROSS), 1) << c.what;
        EXPECT_EQ(GameInfoState.PauseBits & PAUSE_ON, 0u) << c.what << ": the menu is answered";
        EXPECT_EQ(CupTimer, 0u) << c.what << ": the round result acts on the first row";
        EXPECT_EQ(PauseChoice, 0) << c.what;
    }
    // The demo alone runs on.
    SetUp();
    GameInfoState.PauseBits = PAUSE_DEMO;
    EXPECT_EQ(press(PAD_CROSS), 1);
    EXPECT_EQ(GameInfoState.PauseBits & PAUSE_ON, 0u);
}

TEST_F(Pause, SoundPageSetsTheVolumesInFives)
{
    choose(2);
    ASSERT_EQ(state(), PAUSE_OPTIONS);
    press(PAD_CROSS); // SOUND
    ASSERT_EQ(PauseLastChoice, 1);
    GameOptions.music_volume = 90;
    press(PAD_DOWN);
    press(PAD_RIGHT);
    press(PAD_RIGHT);
    EXPECT_EQ(GameOptions.music_volume, 100) << "95, then 100, and no further";
    press(PAD_RIGHT);
    EXPECT_EQ(GameOptions.music_volume, 100);
    GameOptions.effects_volume = 5;
    press(PAD_DOWN);
    press(PAD_LEFT);
    press(PAD_LEFT);
    EXPECT_EQ(GameOptions.effects_volume, 0);
    press(PAD_TRIANGLE);
    EXPECT_EQ(PauseLastChoice, 0);
    EXPECT_EQ(state(), PAUSE_OPTIONS);
}

TEST_F(Pause, PagesWithoutAListCloseOnTheNextCross)
{
    // The intro banner (0x41) with no page list: held until Cross, then the game runs.
    GameInfoState.PauseBits = PAUSE_ON | PAUSE_PAGES | PAUSE_ROUND_OFF;
    EXPECT_EQ(press(0), 0);
    EXPECT_EQ(press(PAD_CROSS), 0);
    EXPECT_EQ(GameInfoState.PauseBits, PAUSE_ROUND_OFF);
    // Rules from the menu: closing them hides the menu texts for one drawn list.
    GameInfoState.PauseBits = 0;
    choose(1);
    ASSERT_EQ(state(), PAUSE_RULES);
    press(PAD_CROSS);
    EXPECT_EQ(state(), 0u);
    EXPECT_EQ(PauseTextHold, 0) << "the held list was drawn in that step";
}

// The secret room's intro banner stands over a running level: no mouse rows come with it, so
// a click there is not taken by a page that turns nothing.
TEST_F(Pause, SecretRoomBannerRegistersNoMouseRows)
{
    GameInfoState.LevelNumber = LEVEL_SECRET_ROOM;
    GameInfoState.PauseBits = PAUSE_ON | PAUSE_PAGES | PAUSE_ROUND_OFF;
    menu_mouse_reset();
    DrawPauseMenu();
    EXPECT_EQ(MenuMouse.NumLists, 0) << "expected no mouse list, got " << MenuMouse.NumLists;
    GameInfoState.LevelNumber = 3;
    DrawPauseMenu();
    EXPECT_EQ(MenuMouse.NumLists, 1) << "another level's pages take a click to turn";
    menu_mouse_reset();
}

// Statistics of a test save: 7 trophies, 12 gems, no crystals, 3 relics of which 1 platinum.
TEST_F(Pause, StatisticsPagesShowTheCountsOfTheSave)
{
    for (int32_t l = 0; l < 7; l++)
        GameInfoState.Trophies[l] = 1;
    for (int32_t l = 0; l < 12; l++)
        GameInfoState.Gems[l + 10] = 1;
    GameInfoState.Relics[1] = 1;
    GameInfoState.Relics[2] = 2;
    GameInfoState.Relics[3] = 1;
    GameInfoState.SecretLevel = 2;
    press(PAD_START);
    EXPECT_EQ(StatsPageShown, 1);
    EXPECT_STREQ(PauseDigits, "07");
    EXPECT_STREQ(PauseDigits2, "12");
    EXPECT_STREQ(PauseDigits3, "00");
    EXPECT_STREQ(PauseDigits4, "03");
    EXPECT_STREQ(PauseDigits5, "01");
    // The strip rises 32 a held step from 500 and rests at 350.
    const int32_t ys[] = {468, 436, 404, 372, 350, 350};
    for (int32_t y : ys) {
        DrawPauseMenu();
        UpdatePauseSlide(0);
        EXPECT_EQ(GetEngineSlot(4)->position.y, y);
    }
    // Triangle in a trophy challenge turns to the cups of this match.
    GameInfoState.HandicapSteps[0] = 2;
    GameInfoState.HandicapSteps[3] = 1;
    Pads[0].pad_pressed = PAD_TRIANGLE;
    DrawPauseMenu();
    UpdatePauseSlide(0);
    Pads[0].pad_pressed = 0;
    EXPECT_EQ(StatsPageWanted, 3);
    for (int32_t i = 0; i < 8 && StatsPageShown != 3; i++) {
        DrawPauseMenu();
        UpdatePauseSlide(0);
    }
    EXPECT_EQ(StatsPageShown, 3);
    EXPECT_STREQ(PauseDigits, "02");
    EXPECT_STREQ(PauseDigits2, "00");
    EXPECT_STREQ(PauseDigits4, "01");
    // Resuming takes the strip away in the first running step.
    UpdatePauseSlide(1);
    EXPECT_EQ(StatsPageShown, 0);
}

TEST_F(Pause, StatisticsPageByKindOfPlay)
{
    struct Case {
        const char *what;
        uint16_t kind;
        int16_t level;
        uint16_t shown;
        int32_t page3, page1, bonus;
    } cases[] = {
        {"trophy challenge", 0x14, 5, 1, 1, 1, 0},
        {"gem challenge", 0x44, 5, 1, 0, 1, 0},
        {"boss fight", 0x104, 5, 1, 0, 1, 0},
        {"battle", 0x1, 5, 3, 1, 0, 0},
        {"tournament", 0x2, 5, 3, 1, 0, 1},
        {"hub", 0x4, 33, 1, 0, 1, 0},
    };
    for (const Case &c : cases) {
        SetUp();
        GameInfoState.GameKind = c.kind;
        GameInfoState.LevelNumber = c.level;
        press(PAD_START);
        EXPECT_EQ(StatsPageShown, c.shown) << c.what;
        EXPECT_EQ(StatsHasPage3, c.page3) << c.what;
        EXPECT_EQ(StatsHasPage1, c.page1) << c.what;
        EXPECT_EQ(StatsHasBonus, c.bonus) << c.what;
    }
}

} // namespace

// A pause and resume in a running level leaves its state as a run without the pause.
namespace testmode {

struct PauseRun : LevelLoadFixture {
    // Runs the test level for `steps` running steps, pausing with Start before running step
    // `pause_at` for `held` steps; the fingerprint chain over the running steps.
    uint32_t run(int32_t steps, int32_t pause_at, int32_t held)
    {
        // Both runs start alike: the same seeds and step counts, silent and still (the pause's
        // menu sounds and its motor stop are in the fingerprint's sound and pad parts, and an
        // earlier test in this process may have left the options on or a stop word standing).
        SetRandomSeed(0x00C587C1u, 0x0573CEC9u);
        GameOptions = GameInfoState.OptionsCopy = GameOptionsRecord{};
        for (Pad &pad : Pads)
            pad.motors.stop = 0;
        FrameCount = GameFrameCount = 0;
        GameInfoState.LevelNumber = TestLevel;
        ProcessControl.next = &LevelLoadProcess;
        for (int i = 0; i < 600 && ProcessControl.current != &RetryProcess; i++)
            step();
        EXPECT_EQ(ProcessControl.current, &RetryProcess);
        fingerprint_start();
        int32_t ran = 0, guard = 0;
        while (ran < steps && guard++ < 1000) {
            if (ran == pause_at && held > 0) {
                Pads[0].pad_pressed = Pads[0].pad_held = PAD_START;
                step();
                Pads[0].pad_pressed = Pads[0].pad_held = 0;
                EXPECT_EQ(GameInfoState.PauseBits & 1, 1u) << "paused";
                for (int32_t h = 1; h < held; h++)
                    step();
                Pads[0].pad_pressed = Pads[0].pad_held = PAD_START;
                step();
                Pads[0].pad_pressed = Pads[0].pad_held = 0;
                // The pause stopped the motors; the shell's next pad read takes the stop
                // word back (no pad read runs in this loop).
                for (int32_t p = 0; p < PAD_SLOTS; p++) {
                    EXPECT_EQ(Pads[p].motors.stop, 1) << "the pause stops every pad's motors";
                    Pads[p].motors.stop = 0;
                }
                held = 0;
                continue;
            }
            step();
            fingerprint_step();
            ran++;
        }
        return All;
    }
};

TEST_F(PauseRun, PauseAndResumeLeaveTheGameStateUntouched)
{
    const uint32_t plain = run(40, -1, 0);
    const int32_t steps_plain = TestMode.steps;

    TearDown();
    SetUp();
    const uint32_t paused = run(40, 12, 30);
    EXPECT_EQ(TestMode.steps, steps_plain) << "the mode's update ran only in running steps";
    EXPECT_EQ(paused, plain) << "fingerprints differ: expected " << plain << ", got " << paused;
}

} // namespace testmode
