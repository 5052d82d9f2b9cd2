// The title menus: walking the chains with scripted presses, the resumed chains of levels 41
// and 42, the main menu's cursor and hint, the players menu's counts, the idle attract sequence
// and the command-line start.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "game/core/maths.h"
#include "game/front/enginepool.h"
#include "game/front/menus.h"
#include "game/front/titles.h"
#include "game/level/cupmenu.h"
#include "game/level/levelexit.h"
#include "game/level/levelload.h"
#include "game/level/scene.h"
#include "game/objects/nas.h"
#include "game/shell/gameinfo.h"
#include "game/shell/pads.h"
#include "game/shell/process.h"
#include "game/shell/shell.h"
#include "pc/settings.h"
#include "render/subpool.h"
#include "sound/sound.h"

namespace {

// Starts each test on the main menu of level 40 with two pads and no input, then lets the test
// drive the menus one frame at a time. Nothing runs between the calls of step, so a test can count
// frames exactly.
struct Titles : testing::Test {
    static void SetUpTestSuite() { maths_init(); }
    void SetUp() override
    {
        SetNasDefaults();
        ResetEnginePool();
        GraphicsMode = 0;
        InitGameOptions();
        ResetGameState();
        *settings() = Settings{};
        // -1 means no start was asked for on the command line. A level number here would make the
        // first frame leave the menus, as the podium test does with 43.
        settings()->mode = -1;
        settings()->launcher = 0;
        memset(Pads, 0, sizeof Pads);
        PadRunEnd = 2;
        ProcessControl = {};
        ScreenFade = {};
        IdleFrames = 0;
        // The level number has to be in place before TitlesInitLevel, which picks the starting
        // screen from it: 40 gives the main menu, while 41 and 42 resume further along a chain.
        GameInfoState.LevelNumber = 40;
        TitlesInitLevel();
        process_init(&MenuProcessControl);
    }

    // One frame of the menus with pad 0 newly pressing `buttons`.
    void step(uint32_t buttons = 0)
    {
        Pads[0].pad_pressed = (int32_t)buttons;
        // Cleared before the update, so that -1 afterwards means this frame asked for no sound.
        SfxLastAsked = -1;
        process_control_update(&MenuProcessControl, &ScreenFade);
        Pads[0].pad_pressed = 0;
    }
    // A press, then the frame in which the runner switches to the screen it asked for.
    void press(uint32_t buttons)
    {
        // The sound belongs to the frame of the press, and the second step resets SfxLastAsked to
        // -1, so it is saved in between and put in LastSound. Tests that call step directly read
        // SfxLastAsked instead.
        step(buttons);
        const int32_t sound = SfxLastAsked;
        step();
        LastSound = sound;
    }
    Process *screen() const { return MenuProcessControl.current; }
    int32_t LastSound = -1;
};

// Turns a screen's address into text, so that a failed comparison prints the screen names rather
// than two pointers.
const char *name(const Process *p)
{
    static const struct {
        const Process *p;
        const char *name;
    } names[] = {{&MainMenu, "MainMenu"},       {&PlayersMenu, "PlayersMenu"},     {&NewLoadMenu, "NewLoadMenu"},
                 {&CharSelect, "CharSelect"},   {&LevelSelect, "LevelSelect"},     {&TeamMode, "TeamMode"},
                 {&BattleOptions, "BattleOptions"}, {&TournamentSelect, "TournamentSelect"},
                 {&TitlesLeave, "TitlesLeave"}, {&OptionsScreen, "OptionsScreen"}, {&SettingsMenu, "SettingsMenu"}};
    for (const auto &n : names)
        if (n.p == p)
            return n.name;
    return p ? "another process" : "none";
}

TEST_F(Titles, BattleChainWalksForwardAndBackOneStepAtEachScreen)
{
    ASSERT_STREQ(name(screen()), "MainMenu");
    // The cursor starts on the first row, so one DOWN reaches the second.
    press(PAD_DOWN); // BATTLE MODE
    press(PAD_CROSS);
    ASSERT_STREQ(name(screen()), "PlayersMenu");
    EXPECT_EQ(LastSound, 402);
    EXPECT_EQ(GameInfoState.GameKind & 0xFF, 1);
    EXPECT_EQ(GameInfoState.MaxPlayers, 4);
    const char *forward[] = {"CharSelect", "LevelSelect", "TeamMode", "BattleOptions"};
    const char *at = "PlayersMenu";
    // Each round goes forward, back and forward again, which checks both directions of one link
    // and still ends a screen further on. In the first, PlayersMenu goes to CharSelect, back to
    // PlayersMenu, then to CharSelect again, which becomes `at`.
    for (const char *next : forward) {
        press(PAD_CROSS);
        EXPECT_STREQ(name(screen()), next) << "CROSS on " << at;
        EXPECT_EQ(LastSound, 402) << "CROSS on " << at;
        press(PAD_TRIANGLE);
        EXPECT_STREQ(name(screen()), at) << "TRIANGLE on " << next;
        EXPECT_EQ(LastSound, 900) << "TRIANGLE on " << next;
        press(PAD_CROSS);
        at = next;
    }
    // The loop ended on BattleOptions, four links past PlayersMenu, so four presses undo it and a
    // fifth leaves the chain.
    press(PAD_TRIANGLE);
    press(PAD_TRIANGLE);
    press(PAD_TRIANGLE);
    press(PAD_TRIANGLE);
    EXPECT_STREQ(name(screen()), "PlayersMenu");
    press(PAD_TRIANGLE);
    EXPECT_STREQ(name(screen()), "MainMenu");
    EXPECT_EQ(GameInfoState.LevelNumber, 40) << "the main menu's init runs again";
}

TEST_F(Titles, AdventureAndTournamentChainsStepBackToTheMainMenu)
{
    press(PAD_CROSS); // ADVENTURE MODE
    ASSERT_STREQ(name(screen()), "NewLoadMenu");
    // Adventure allows two players and sets Teams to 1, where a battle allows four and leaves
    // Teams at 0.
    EXPECT_EQ(GameInfoState.MaxPlayers, 2);
    EXPECT_EQ(GameInfoState.Teams, 1u);
    press(PAD_CROSS);
    EXPECT_STREQ(name(screen()), "PlayersMenu");
    press(PAD_CROSS);
    EXPECT_STREQ(name(screen()), "CharSelect");
    press(PAD_TRIANGLE);
    press(PAD_TRIANGLE);
    EXPECT_STREQ(name(screen()), "NewLoadMenu");
    press(PAD_TRIANGLE);
    EXPECT_STREQ(name(screen()), "MainMenu");

    // Coming back along the chain put the cursor on the first row again, so TOURNAMENT is two rows
    // down. Returning from the options keeps the row instead.
    press(PAD_DOWN);
    press(PAD_DOWN); // TOURNAMENT
    press(PAD_CROSS);
    ASSERT_STREQ(name(screen()), "PlayersMenu");
    EXPECT_EQ(GameInfoState.GameKind & 0xFF, 2);
    press(PAD_TRIANGLE);
    EXPECT_STREQ(name(screen()), "MainMenu") << "the element before the tournament chain is the main menu";
    // The step back lands on index 5 of AdventureChain, so that entry has to stay the main menu.
    // Adding or removing entries before it would break this walk.
    EXPECT_EQ(MenuChainPos, &AdventureChain[5]);
}

TEST_F(Titles, ResumedChainsStartAtTheirScreenAndWalkBackAsFromTheStart)
{
    const struct {
        int16_t level;
        const char *first;
        std::vector<const char *> back;
    } cases[] = {
        {41, "LevelSelect", {"CharSelect", "PlayersMenu", "MainMenu"}},
        {42, "TournamentSelect", {"CharSelect", "PlayersMenu", "MainMenu"}},
    };
    for (const auto &c : cases) {
        GameInfoState.LevelNumber = c.level;
        // Called again on the running fixture for each case; the resumed screen is already current
        // before any frame has run.
        TitlesInitLevel();
        EXPECT_STREQ(name(screen()), c.first) << "level " << c.level;
        EXPECT_EQ(GameInfoState.MaxPlayers, 4) << "level " << c.level;
        for (const char *back : c.back) {
            // Asks for the step back directly instead of through a TRIANGLE press, so a single
            // frame is enough to make the switch.
            MenuChainBack();
            step();
            EXPECT_STREQ(name(screen()), back) << "level " << c.level;
        }
    }
}

TEST_F(Titles, OptionsInterruptTheMainMenuWhichKeepsItsCursor)
{
    press(PAD_DOWN);
    press(PAD_DOWN);
    press(PAD_DOWN);
    press(PAD_CROSS);
    ASSERT_STREQ(name(screen()), "OptionsScreen");
    press(PAD_TRIANGLE);
    ASSERT_STREQ(name(screen()), "MainMenu");
    // The cursor stayed on OPTIONS: one more DOWN reaches EXIT, the launcher pages.
    press(PAD_DOWN);
    // If the cursor had gone back to the first row, the DOWN would have stopped on BATTLE MODE and
    // this CROSS would open PlayersMenu.
    press(PAD_CROSS);
    EXPECT_STREQ(name(screen()), "SettingsMenu");
}

TEST_F(Titles, MainMenuEndsDoNotMoveButShowTheHintAgain)
{
    step(PAD_UP);
    EXPECT_EQ(SfxLastAsked, -1) << "UP on the first row is silent";
    // The hint is found by its place in the sub-object list of engine slot 0, so this index
    // depends on the order in which the menu's sub-objects are linked.
    SubObject *hint = sub_nth(6, GetEngineSlot(0)->first_sub);
    EXPECT_TRUE(hint->flags & SUB_VISIBLE);
    // The UP frame was the first of the 90, so 89 more still show the hint and the one after them
    // hides it.
    for (int i = 0; i < 89; i++)
        step();
    EXPECT_TRUE(hint->flags & SUB_VISIBLE) << "shown for 90 frames";
    step();
    EXPECT_FALSE(hint->flags & SUB_VISIBLE);
    // From the first row, DOWN goes to the second and UP then has a row to return to.
    step(PAD_DOWN | PAD_UP);
    EXPECT_EQ(SfxLastAsked, 400) << "DOWN is taken before UP and both move";
}

TEST_F(Titles, PlayersMenuOffersTheConnectedPadsUpToTheLimit)
{
    press(PAD_DOWN);
    press(PAD_CROSS); // battle, two pads connected
    ASSERT_STREQ(name(screen()), "PlayersMenu");
    EXPECT_EQ(GameInfoState.PlayerCount, 1);
    step(PAD_UP);
    EXPECT_EQ(GameInfoState.PlayerCount, 1) << "no wrap below 1";
    step(PAD_DOWN);
    EXPECT_EQ(GameInfoState.PlayerCount, 2);
    step(PAD_DOWN);
    EXPECT_EQ(GameInfoState.PlayerCount, 2) << "3 and 4 are dimmed with two pads";
    // The two places without a chosen player are marked as computer players: with PlayerCount 2
    // the flags are 0, 0, 1, 1.
    const uint8_t cpu[4] = {0, 0, 1, 1};
    EXPECT_EQ(memcmp(GameInfoState.CpuPlayers, cpu, 4), 0);
    EXPECT_EQ(GameInfoState.Teams, 0u) << "a battle has no partners";
    EXPECT_EQ(GameInfoState.PartnerChoice[0], 0xFF);

    PadRunEnd = 0;
    step(PAD_CROSS);
    EXPECT_STREQ(name(screen()), "PlayersMenu") << "no pad: CROSS is ignored";
}

TEST_F(Titles, IdleAttractRunsDemosOfTenAndFourteenBetweenIntroductions)
{
    struct Seen {
        int16_t level;
        bool scene;
        int32_t demo;
    };
    std::vector<Seen> seen;
    for (int round = 0; round < 4; round++) {
        // Emptied each round, so that a null `next` shows that no process has been asked for yet.
        ProcessControl = {};
        joypad_idle_count = 900;
        step();
        ASSERT_EQ(ProcessControl.next, nullptr) << "round " << round << ": nothing before 901 idle frames";
        joypad_idle_count = 901;
        GameInfoState.DemoPlaying = 0;
        step();
        EXPECT_EQ(joypad_idle_count, 0);
        EXPECT_EQ(ScreenFade.step, 512);
        const bool scene = ProcessControl.next != &LevelLoadProcess;
        seen.push_back({GameInfoState.LevelNumber, scene, (int32_t)GameInfoState.DemoTimeLeft});
        // A demo leaves 10 or 14 here. Going back to 40 lets the next round show that an
        // introduction leaves the level number alone.
        GameInfoState.LevelNumber = 40;
    }
    ASSERT_EQ(seen.size(), 4u);
    // Demos and introductions take turns, and the demo level changes from 10 to 14. The 0 in the
    // introduction rows is a filler that is not compared.
    const Seen want[] = {{10, false, 900}, {40, true, 0}, {14, false, 900}, {40, true, 0}};
    for (int i = 0; i < 4; i++) {
        EXPECT_EQ(seen[i].level, want[i].level) << "attract " << i;
        EXPECT_EQ(seen[i].scene, want[i].scene) << "attract " << i;
        if (!want[i].scene) {
            EXPECT_EQ(seen[i].demo, 900) << "attract " << i;
        }
    }
    // Goes up once per attract and not per frame: eight frames ran in the four rounds.
    EXPECT_EQ(IdleFrames, 4);
}

TEST_F(Titles, CommandLineStartOfThePodiumSeatsATournament)
{
    // The mode holds the number of the level to start; the next frame takes it without a press.
    settings()->mode = 43;
    step();
    EXPECT_EQ(ProcessControl.next, &LevelLoadProcess);
    EXPECT_EQ(GameInfoState.LevelNumber, 43);
    EXPECT_EQ(GameInfoState.GameKind & 0xFF, 2);
    const uint8_t heroes[4] = {1, 2, 3, 4}, wins[4] = {4, 3, 2, 1};
    EXPECT_EQ(memcmp(GameInfoState.LevelHeroes, heroes, 4), 0);
    EXPECT_EQ(memcmp(GameInfoState.Wins, wins, 4), 0);
    // The largest signed 32-bit value, where an idle demo gets 900.
    EXPECT_EQ(GameInfoState.DemoTimeLeft, 2147483647);
    EXPECT_EQ(settings()->mode, -1) << "used up";
}

} // namespace
