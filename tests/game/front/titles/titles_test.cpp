// The title menus: walking the chains with scripted presses, the resumed chains of levels 41
// and 42, the main menu's cursor and hint, the players menu's counts, the idle attract sequence
// and the command-line start.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "game/core/maths.h"
#include "game/level/enginepool.h"
#include "game/front/titles/menus.h"
#include "game/front/pause/pausetext.h"
#include "game/front/titles/titles.h"
#include "game/level/cupmenu.h"
#include "game/level/levelexit.h"
#include "game/level/levelload.h"
#include "game/level/scene.h"
#include "game/objects/nas.h"
#include "game/shell/gameinfo.h"
#include "game/shell/pads.h"
#include "game/shell/process.h"
#include "game/shell/shell.h"
#include "pc/launcher/launcher.h"
#include "pc/host/platform.h"
#include "platform/settings.h"
#include "game/text/screenitems.h"
#include "render/layer/subpool.h"
#include "sound/sound.h"

namespace {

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
        settings()->mode = -1;
        settings()->launcher = 0;
        memset(Pads, 0, sizeof Pads);
        PadRunEnd = 2;
        ProcessControl = {};
        ScreenFade = {};
        IdleFrames = 0;
        DataPath = ZP_TESTDATA_DIR "/usa/ZIBBPLOM.DAT"; // the options screen asks it for its languages
        GameInfoState.LevelNumber = 40;
        TitlesInitLevel();
        process_init(&MenuProcessControl);
    }

    // One frame of the menus with pad 0 newly pressing `buttons`.
    void step(uint32_t buttons = 0)
    {
        Pads[0].pad_pressed = (int32_t)buttons;
        SfxLastAsked = -1;
        process_control_update(&MenuProcessControl, &ScreenFade);
        Pads[0].pad_pressed = 0;
    }
    // A press, then the frame in which the runner switches to the screen it asked for.
    void press(uint32_t buttons)
    {
        step(buttons);
        const int32_t sound = SfxLastAsked;
        step();
        LastSound = sound;
    }
    Process *screen() const { return MenuProcessControl.current; }
    int32_t LastSound = -1;
};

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

// What a walk meets at each screen of the battle chain: the sound of the press that confirms it,
// the frames it then takes to step on, and the sound of TRIANGLE on it.
struct ChainScreen {
    const char *name;
    int32_t confirm_sound, confirm_frames, back_sound;
};
const ChainScreen BattleScreens[] = {
    {"PlayersMenu", 402, 0, 900},
    // CROSS picks player 0's hero (its pick sound last); the three computer players pick 16, 31
    // and 46 frames later and the chain steps on 121 frames after the pick.
    {"CharSelect", 905, 121, 900},
    {"LevelSelect", 402, 0, 402}, // the level select steps back with the confirm sound
    {"TeamMode", 402, 0, 900},
    {"BattleOptions", 402, 0, 900},
};

const ChainScreen &battle_screen(const char *name)
{
    for (const ChainScreen &s : BattleScreens)
        if (std::string(s.name) == name)
            return s;
    return BattleScreens[0];
}

// CROSS on the screen, the frames it takes, and the frame in which the runner switches.
void confirm(Titles &t, const ChainScreen &s)
{
    t.step(PAD_CROSS);
    const int32_t sound = SfxLastAsked;
    const MenuChainEntry *at = MenuChainPos;
    for (int32_t i = 1; i < s.confirm_frames; i++)
        t.step();
    if (s.confirm_frames) {
        EXPECT_EQ(MenuChainPos, at) << s.name << " steps on " << s.confirm_frames << " frames after CROSS, not before";
        t.step();
    }
    t.step();
    t.LastSound = sound;
}

TEST_F(Titles, BattleChainWalksForwardAndBackOneStepAtEachScreen)
{
    ASSERT_STREQ(name(screen()), "MainMenu");
    press(PAD_DOWN); // BATTLE MODE
    press(PAD_CROSS);
    ASSERT_STREQ(name(screen()), "PlayersMenu");
    EXPECT_EQ(LastSound, 402);
    EXPECT_EQ(GameInfoState.GameKind & 0xFF, 1);
    EXPECT_EQ(GameInfoState.MaxPlayers, 4);
    const char *forward[] = {"CharSelect", "LevelSelect", "TeamMode", "BattleOptions"};
    const char *at = "PlayersMenu";
    for (const char *next : forward) {
        confirm(*this, battle_screen(at));
        EXPECT_STREQ(name(screen()), next) << "CROSS on " << at;
        EXPECT_EQ(LastSound, battle_screen(at).confirm_sound) << "CROSS on " << at;
        press(PAD_TRIANGLE);
        EXPECT_STREQ(name(screen()), at) << "TRIANGLE on " << next;
        EXPECT_EQ(LastSound, battle_screen(next).back_sound) << "TRIANGLE on " << next;
        confirm(*this, battle_screen(at));
        at = next;
    }
    press(PAD_TRIANGLE);
    press(PAD_TRIANGLE);
    press(PAD_TRIANGLE);
    press(PAD_TRIANGLE);
    EXPECT_STREQ(name(screen()), "PlayersMenu");
    press(PAD_TRIANGLE);
    EXPECT_STREQ(name(screen()), "MainMenu");
    EXPECT_EQ(GameInfoState.LevelNumber, 40) << "the main menu's init runs again";
}

// The whole battle chain with choices made on each screen, the level it starts, and the titles
// the battle's end comes back to: the level select, whose way back is the chain's.
TEST_F(Titles, BattleChainStartsTheChosenLevelAndItsEndResumesAtTheLevelSelect)
{
    press(PAD_DOWN);
    press(PAD_CROSS);
    ASSERT_STREQ(name(screen()), "PlayersMenu");
    confirm(*this, battle_screen("PlayersMenu")); // one human player, three computer players
    ASSERT_STREQ(name(screen()), "CharSelect");
    confirm(*this, battle_screen("CharSelect"));
    ASSERT_STREQ(name(screen()), "LevelSelect");
    bool seen[9] = {};
    for (int32_t p = 0; p < 4; p++) {
        const uint8_t hero = GameInfoState.HeroChoice[p];
        ASSERT_TRUE(hero >= 1 && hero <= 8) << "player " << p << " has hero " << (int)hero;
        EXPECT_FALSE(seen[hero]) << "hero " << (int)hero << " picked twice";
        seen[hero] = true;
    }
    press(PAD_DOWN); // the first battle type's second arena, level 1
    confirm(*this, battle_screen("LevelSelect"));
    ASSERT_STREQ(name(screen()), "TeamMode");
    EXPECT_EQ(NextGameMode, 1);
    press(PAD_RIGHT); // TEAM BATTLE
    EXPECT_EQ(GameInfoState.Teams, 1u);
    const uint8_t partners[4] = {1, 0, 3, 2};
    EXPECT_EQ(memcmp(GameInfoState.PartnerChoice, partners, 4), 0);
    confirm(*this, battle_screen("TeamMode"));
    ASSERT_STREQ(name(screen()), "BattleOptions");
    const uint16_t cups = GameInfoState.WinsNeeded;
    press(PAD_RIGHT);
    EXPECT_EQ(GameInfoState.WinsNeeded, cups + 1);

    // CROSS ends the titles level; its exit loads the chosen arena.
    step(PAD_CROSS);
    EXPECT_EQ(SfxLastAsked, 402);
    EXPECT_EQ(GameInfoState.ExitFlags, 0x8008);
    EXPECT_STREQ(name(screen()), "BattleOptions") << "the titles stay until the level ends";
    for (int32_t i = 0; i < 300 && !ProcessControl.next; i++)
        UpdateExitDelay();
    EXPECT_EQ(ProcessControl.next, &LevelLoadProcess) << "the exit's countdown ends the titles";
    ProcessControl.next = nullptr;
    process_quit(&MenuProcessControl);
    HandleLevelExit();
    EXPECT_EQ(GameInfoState.LevelNumber, 1) << "the arena the level select chose";
    EXPECT_NE(ProcessControl.next, nullptr) << "the level loader, or a scene before it";
    EXPECT_EQ(memcmp(GameInfoState.LevelHeroes, GameInfoState.HeroChoice, 4), 0);

    // The battle ends: back to the titles as level 41, at the level select.
    ProcessControl = {};
    GameInfoState.ExitFlags = 0x8001;
    HandleLevelExit();
    ASSERT_EQ(GameInfoState.LevelNumber, 41);
    EXPECT_EQ(ProcessControl.next, &LevelLoadProcess);
    ScreenFade = {}; // the exit's fade-out is over once the titles have loaded again
    TitlesInitLevel();
    process_init(&MenuProcessControl);
    step();
    EXPECT_STREQ(name(screen()), "LevelSelect");
    EXPECT_EQ(MenuChainPos, &BattleChain[3]);
    for (const char *back : {"CharSelect", "PlayersMenu", "MainMenu"}) {
        const char *from = name(screen());
        press(PAD_TRIANGLE);
        EXPECT_STREQ(name(screen()), back) << "TRIANGLE on " << from;
        EXPECT_EQ(LastSound, battle_screen(from).back_sound) << "TRIANGLE on " << from;
    }
}

TEST_F(Titles, AdventureAndTournamentChainsStepBackToTheMainMenu)
{
    press(PAD_CROSS); // ADVENTURE MODE
    ASSERT_STREQ(name(screen()), "NewLoadMenu");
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

    press(PAD_DOWN);
    press(PAD_DOWN); // TOURNAMENT
    press(PAD_CROSS);
    ASSERT_STREQ(name(screen()), "PlayersMenu");
    EXPECT_EQ(GameInfoState.GameKind & 0xFF, 2);
    press(PAD_TRIANGLE);
    EXPECT_STREQ(name(screen()), "MainMenu") << "the element before the tournament chain is the main menu";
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
        TitlesInitLevel();
        EXPECT_STREQ(name(screen()), c.first) << "level " << c.level;
        EXPECT_EQ(GameInfoState.MaxPlayers, 4) << "level " << c.level;
        for (const char *back : c.back) {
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
    press(PAD_CROSS);
    EXPECT_STREQ(name(screen()), "SettingsMenu");
}

// A run without the launcher pages (their slot unfilled): the titles start at the main menu even
// with the launcher asked for, and the main menu's EXIT plays its sound and stays.
TEST_F(Titles, WithoutTheLauncherPagesTheMainMenuStays)
{
    Process *const pages = TitlesLauncher;
    TitlesLauncher = nullptr;
    settings()->launcher = 1;
    GameInfoState.LevelNumber = 40;
    TitlesInitLevel();
    process_init(&MenuProcessControl);
    step();
    EXPECT_STREQ(name(screen()), "MainMenu") << "the start with the launcher asked for";
    for (int32_t k = 0; k < 4; k++)
        press(PAD_DOWN);
    press(PAD_CROSS);
    EXPECT_STREQ(name(screen()), "MainMenu") << "EXIT without the launcher pages";
    EXPECT_EQ(LastSound, 402);
    TitlesLauncher = pages;
}

TEST_F(Titles, MainMenuEndsDoNotMoveButShowTheHintAgain)
{
    step(PAD_UP);
    EXPECT_EQ(SfxLastAsked, -1) << "UP on the first row is silent";
    SubObject *hint = sub_nth(6, GetEngineSlot(0)->first_sub);
    EXPECT_TRUE(hint->flags & SUB_VISIBLE);
    for (int i = 0; i < 89; i++)
        step();
    EXPECT_TRUE(hint->flags & SUB_VISIBLE) << "shown for 90 frames";
    step();
    EXPECT_FALSE(hint->flags & SUB_VISIBLE);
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
    const uint8_t cpu[4] = {0, 0, 1, 1};
    EXPECT_EQ(memcmp(GameInfoState.CpuPlayers, cpu, 4), 0);
    EXPECT_EQ(GameInfoState.Teams, 0u) << "a battle has no partners";
    EXPECT_EQ(GameInfoState.PartnerChoice[0], 0xFF);

    // The pads go away: the count drops to none, and the box (item 0) keeps its colours.
    PanelItem before, after;
    sub_panel(sub_nth(0, GetEngineSlot(0)->first_sub), &before);
    PadRunEnd = 0;
    step(PAD_CROSS);
    EXPECT_STREQ(name(screen()), "PlayersMenu") << "no pad: CROSS is ignored";
    EXPECT_EQ(GameInfoState.PlayerCount, 0);
    sub_panel(sub_nth(0, GetEngineSlot(0)->first_sub), &after);
    EXPECT_EQ(memcmp(&before, &after, sizeof before), 0) << "no highlight written over the box";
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
        GameInfoState.LevelNumber = 40;
    }
    ASSERT_EQ(seen.size(), 4u);
    const Seen want[] = {{10, false, 900}, {40, true, 0}, {14, false, 900}, {40, true, 0}};
    for (int i = 0; i < 4; i++) {
        EXPECT_EQ(seen[i].level, want[i].level) << "attract " << i;
        EXPECT_EQ(seen[i].scene, want[i].scene) << "attract " << i;
        if (!want[i].scene) {
            EXPECT_EQ(seen[i].demo, 900) << "attract " << i;
        }
    }
    EXPECT_EQ(IdleFrames, 4);
}

TEST_F(Titles, CommandLineStartOfThePodiumSeatsATournament)
{
    settings()->mode = 43;
    step();
    EXPECT_EQ(ProcessControl.next, &LevelLoadProcess);
    EXPECT_EQ(GameInfoState.LevelNumber, 43);
    EXPECT_EQ(GameInfoState.GameKind & 0xFF, 2);
    const uint8_t heroes[4] = {1, 2, 3, 4}, wins[4] = {4, 3, 2, 1};
    EXPECT_EQ(memcmp(GameInfoState.LevelHeroes, heroes, 4), 0);
    EXPECT_EQ(memcmp(GameInfoState.Wins, wins, 4), 0);
    EXPECT_EQ(GameInfoState.DemoTimeLeft, 2147483647);
    EXPECT_EQ(settings()->mode, -1) << "used up";
}

// Any level asked for on the command line starts at the main menu's first frame, as a test run
// with no end; a game kind given with it makes player 0 a human player of that kind against
// three computer players.
TEST_F(Titles, CommandLineStartBeginsTheAskedLevelAtOnce)
{
    const struct {
        int32_t mode, level_flags, hero0;
        uint8_t demo, humans;
    } cases[] = {{5, 0, 0, 1, 0}, {0, 0, 3, 1, 0}, {30, 1, 6, 0, 1}};
    for (const auto &c : cases) {
        PauseTexts[35] = "DEMO";
        ResetGameState();
        GameInfoState.LevelNumber = 40;
        process_init(&MenuProcessControl);
        process_control_init(&MenuProcessControl, &MainMenu);
        ProcessControl = {};
        settings()->mode = c.mode;
        settings()->level_flags = c.level_flags;
        settings()->heroes[0] = c.hero0;
        step(); // the main menu's init
        step(); // its first update
        EXPECT_EQ(ProcessControl.next, &LevelLoadProcess) << "--mode " << c.mode;
        EXPECT_EQ(GameInfoState.LevelNumber, c.mode) << "--mode " << c.mode;
        EXPECT_EQ(GameInfoState.DemoPlaying, c.demo) << "--mode " << c.mode;
        EXPECT_EQ(GameInfoState.DemoTimeLeft, 2147483647) << "--mode " << c.mode;
        if (c.hero0) {
            EXPECT_EQ(GameInfoState.HeroChoice[0], c.hero0) << "--mode " << c.mode;
            EXPECT_EQ(GameInfoState.LevelHeroes[0], c.hero0) << "--mode " << c.mode;
        }
        if (c.level_flags) {
            EXPECT_EQ(GameInfoState.GameKind & c.level_flags, c.level_flags) << "--mode " << c.mode;
            EXPECT_EQ(GameInfoState.PlayerCount, c.humans) << "--mode " << c.mode;
            EXPECT_EQ(GameInfoState.CpuPlayers[0], 0) << "--mode " << c.mode;
            for (int p = 1; p < 4; p++)
                EXPECT_EQ(GameInfoState.CpuPlayers[p], 1) << "--mode " << c.mode << ": player " << p << " a computer";
        }
        EXPECT_EQ(settings()->mode, -1) << "--mode " << c.mode << ": used up";
        EXPECT_STREQ(PauseTexts[35], "TESTING") << "--mode " << c.mode << ": the pause texts' demo banner";
    }
    // An attract demo later in the same run shows the banner's own text again.
    GameInfoState.LevelNumber = 40;
    ProcessControl = {};
    IdleFrames = 0; // a demo, not the introduction
    joypad_idle_count = 901;
    step();
    ASSERT_EQ(ProcessControl.next, &LevelLoadProcess);
    EXPECT_STREQ(PauseTexts[35], "DEMO") << "expected the attract demo's banner, got the command line's";
    PauseTexts[35] = "DEMO";
    settings()->heroes[0] = 0;
    settings()->level_flags = 0;
}

} // namespace
