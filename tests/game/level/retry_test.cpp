// The in-level process: the level's start, its steps and exit countdown, its
// drawing with the combined fade, its end and the choice of the next level;
// the warp-room and level tables it reads.
#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "game/camera/camera.h"
#include "game/front/hub/hub.h"
#include "game/shell/gameinfo.h"
#include "game/level/levelexit.h"
#include "game/level/levelload.h"
#include "game/core/mal.h"
#include "game/shell/process.h"
#include "game/level/retry.h"
#include "game/shell/shell.h"
#include "render/layer/view.h"
#include "sound/sound.h"

namespace {

// A snapshot taken at the moment of a call. The fade and viewport change several times while one
// frame is drawn, so looking at them afterwards would only show their last values.
struct TraceEntry {
    std::string name;
    int32_t fade;         // RenderState's fade when the call was made
    Viewport *viewport;   // the viewport current when the call was made
};
std::vector<TraceEntry> Trace;

// Installed as CallTrace by the fixture. It appends, so the order of Trace is the order of the
// calls.
void record(const char *name)
{
    Trace.push_back({name, RenderState.fade, CurrentViewport});
}

// The traced calls among `names`, in the order they were made.
std::vector<std::string> calls(const std::set<std::string> &names)
{
    // Repeated calls are kept, and a name that was never traced simply doesn't appear. A test can
    // therefore put a name in the set and leave it out of the expected list to assert that the
    // call wasn't made.
    std::vector<std::string> out;
    for (const TraceEntry &e : Trace)
        if (names.count(e.name))
            out.push_back(e.name);
    return out;
}

// These are globals because the lambdas in MenuScreen capture nothing, which lets them convert to
// plain function pointers.
int MenuInits, MenuQuits;
Process MenuScreen = {[] { MenuInits++; }, nullptr, nullptr, [] { MenuQuits++; }, nullptr};
// Every slot is null because only the address matters: it is set as a pending process and
// compared, not run.
Process OtherProcess = {nullptr, nullptr, nullptr, nullptr, nullptr};

constexpr int16_t TankLevel = 5; // a mode's level (kind 262)

// The tests with tables call SetUp again by hand for each row, so everything a row may change has
// to be set here and not just once per test.
struct Retry : testing::Test {
    void SetUp() override
    {
        mal_init(&MainHeap, HeapArena + (1 << 20), 4096);
        GraphicsMode = 0;
        InitGameOptions();
        ResetGameState();
        // Set after ResetGameState so that the reset can't overwrite it.
        GameInfoState.LevelNumber = TankLevel;
        ScreenFade = {0, 0, 0};
        GameSceneFade = 0;
        process_control_init(&ProcessControl, nullptr);
        process_control_init(&MenuProcessControl, nullptr);
        MenuInits = MenuQuits = 0;
        RenderHook = RenderGameScene;
        // A recognisable value: tests tell a song left alone (still 7) from one stopped (-1) or
        // newly asked for (1).
        MusicRequest = 7; // a song already playing
        // When a test calls SetUp again the hook is still in place from the first time, so this
        // clear also drops whatever the set-up calls above recorded.
        Trace.clear();
        CallTrace = record;
    }
    void TearDown() override { CallTrace = nullptr; }
};

TEST_F(Retry, ExitFadesOutAfterItsDelay)
{
    // The fade-out starts in step 1 for a delay of 0 or 1, and otherwise in the step equal to the
    // delay, so 10 gives step 10. Flags without 0x8000 ask for no exit, whatever the delay.
    struct Case {
        uint16_t flags;
        int16_t delay;
        int fade_step; // the step (1-based) in which the fade-out starts; 0 never
    } cases[] = {
        {0x8002, 0, 1}, {0x8002, 1, 1}, {0x8008, 2, 2}, {0x8002, 10, 10}, {0x0008, 0, 0}, {0x0208, 3, 0},
    };
    for (const Case &c : cases) {
        SetUp();
        GameInfoState.ExitFlags = c.flags;
        GameInfoState.ExitDelay = c.delay;
        int started = 0;
        // Twelve steps outlast the longest delay in the table, 10, so a row that expects 0 has had
        // time to go wrong. The loop ends at the first step that leaves a process pending.
        for (int step = 1; step <= 12 && !started; step++) {
            UpdateGame();
            if (ProcessControl.next)
                started = step;
        }
        EXPECT_EQ(started, c.fade_step) << "flags " << std::hex << c.flags << std::dec << ", delay " << c.delay
                                        << ": fade-out step";
        if (c.fade_step) {
            EXPECT_EQ(ProcessControl.next, &LevelLoadProcess);
            EXPECT_EQ(ScreenFade.step, 512);
            EXPECT_EQ(MusicRequest, -1) << "the music stops with the exit";
        } else {
            EXPECT_EQ(ScreenFade.step, 0);
            EXPECT_EQ(MusicRequest, 7);
        }
    }
}

TEST_F(Retry, ExitWaitsWhileAnotherSwitchIsPendingWithoutCountingDown)
{
    GameInfoState.ExitFlags = 0x8002;
    GameInfoState.ExitDelay = 2;
    ProcessControl.next = &OtherProcess;
    // Five steps are more than the delay of 2, so a countdown that ran behind the pending switch
    // would have finished by now.
    for (int i = 0; i < 5; i++)
        UpdateGame();
    EXPECT_EQ(ProcessControl.next, &OtherProcess);
    EXPECT_EQ(GameInfoState.ExitDelay, 2) << "the delay counts only once nothing is pending";
    EXPECT_EQ(ScreenFade.step, 0);

    ProcessControl.next = nullptr;
    // With the way clear, this step takes the delay from 2 to 1 and the next one starts the exit.
    UpdateGame();
    EXPECT_EQ(ProcessControl.next, nullptr) << "one step of the delay is left";
    UpdateGame();
    EXPECT_EQ(ProcessControl.next, &LevelLoadProcess);
    EXPECT_EQ(ScreenFade.step, 512);
}

TEST_F(Retry, ReplayKeepsTheMusicAndRebuildsWithoutLoading)
{
    // 0x8200 is the exit request 0x8000 together with the replay flag 0x200.
    GameInfoState.ExitFlags = 0x8200;
    UpdateGame();
    EXPECT_EQ(ProcessControl.next, &LevelLoadProcess);
    EXPECT_EQ(MusicRequest, 7) << "a replay keeps the song";

    // UpdateGame has already queued LevelLoadProcess; QuitGame replaces it with RetryProcess
    // because of the replay flag.
    QuitGame();
    EXPECT_EQ(ProcessControl.next, &RetryProcess) << "the level runs again instead of loading";
    EXPECT_EQ(GameInfoState.LevelNumber, TankLevel);

    // Emptied so that the count below holds only what this InitRetry did.
    Trace.clear();
    InitRetry();
    EXPECT_EQ(MusicRequest, 7);
    EXPECT_EQ(calls({"InitialiseLevel"}).size(), 1u) << "the level is built again in place";
    EXPECT_EQ(GameInfoState.ExitFlags & 0x200, 0) << "the replay flag lasts one start";

    // The first start used up the replay flag, so this second call takes the ordinary path without
    // any change to the flags here.
    Trace.clear();
    InitRetry();
    EXPECT_EQ(MusicRequest, 1) << "a start without replay asks for the level's song";
    EXPECT_TRUE(calls({"InitialiseLevel"}).empty());
}

TEST_F(Retry, StartClearsTheExitAndStartsTheRoundByModeKind)
{
    // The first row shows the flag rules: 0x880B loses 0x8000, 0x2 and 0x1, keeps 0x800 and 0x8,
    // and gains 0x1000, giving 0x1808. The rows that are not a mode gain no 0x1000.
    struct Case {
        int16_t level;
        uint16_t flags, flags_after;
        std::vector<std::string> extra; // StartWinSequence or HubStartCredits
    } cases[] = {
        {TankLevel, 0x880B, 0x1808, {"StartWinSequence"}},
        {44, 0x0000, 0x1000, {"StartWinSequence"}}, // the scripted scenes count as a mode
        {40, 0x8003, 0x0000, {}},                    // titles
        {33, 0x8002, 0x0000, {}},                    // a warp room
        {43, 0x0000, 0x0000, {}},                    // the podium is a hub level
        {37, 0x0800, 0x0800, {"HubStartCredits"}},   // the secret warp room
    };
    for (const Case &c : cases) {
        SetUp();
        GameInfoState.LevelNumber = c.level;
        GameInfoState.ExitFlags = c.flags;
        // This and the values below are leftovers that differ from what a start should leave, so
        // each check fails if InitRetry skips its reset.
        ScreenFade = {4096, 512, 5};
        GameSceneFade = 1234;
        FirstBootDone = 1;
        GameViewport.clear_red = 10;
        GameViewport.clear_green = 20;
        GameViewport.clear_blue = 30;
        GameViewport.clear_flag = 1;
        process_control_init(&MenuProcessControl, &MenuScreen);
        InitRetry();
        SCOPED_TRACE("level " + std::to_string(c.level));
        EXPECT_EQ(GameInfoState.ExitFlags, c.flags_after);
        EXPECT_EQ(ScreenFade.level, 4096);
        EXPECT_EQ(ScreenFade.step, -768);
        EXPECT_EQ(ScreenFade.count, 0);
        EXPECT_EQ(GameSceneFade, 0);
        EXPECT_EQ(FirstBootDone, 0);
        // The OR is 0 only if all three colours are 0.
        EXPECT_EQ(GameViewport.clear_red | GameViewport.clear_green | GameViewport.clear_blue, 0);
        EXPECT_EQ(GameViewport.clear_flag, 0);
        EXPECT_EQ(MenuInits, 1) << "the menus over the level start with it";
        std::vector<std::string> want = {"UpdateCamera", "ResetScreenLabels"};
        want.insert(want.end(), c.extra.begin(), c.extra.end());
        // InitialiseLevel is in the filter but not in `want`: no row carries the replay flag
        // 0x200, so none may build the level here.
        EXPECT_EQ(calls({"InitialiseLevel", "UpdateCamera", "ResetScreenLabels", "StartWinSequence",
                         "HubStartCredits"}),
                  want);
    }
}

TEST_F(Retry, SecretLevelRules)
{
    // SecretLevel is only ever raised: level 36 lifts it to at least 1, and a trophy total of 25
    // lifts it to at least 2 on either level. A higher value stays, as in the row that goes from 3
    // to 3.
    struct Case {
        int16_t level;
        int trophy_bytes; // trophy bytes set to `value`
        uint8_t value;
        int32_t before, after;
    } cases[] = {
        {36, 0, 1, 0, 1},         {36, 0, 1, -1, 1},       {36, 0, 1, 2, 2},
        {TankLevel, 25, 1, 0, 2}, {TankLevel, 25, 1, 1, 2}, {TankLevel, 24, 1, 0, 0},
        {TankLevel, 24, 1, 1, 1}, {TankLevel, 25, 1, 2, 2}, {TankLevel, 25, 1, 3, 3},
        {36, 25, 1, 0, 2},        {TankLevel, 13, 2, 0, 2}, // byte values count: 13 x 2 = 26
    };
    for (const Case &c : cases) {
        SetUp();
        GameInfoState.LevelNumber = c.level;
        GameInfoState.SecretLevel = c.before;
        for (int i = 0; i < c.trophy_bytes; i++)
            GameInfoState.Trophies[i] = c.value;
        InitRetry();
        EXPECT_EQ(GameInfoState.SecretLevel, c.after)
            << "level " << c.level << ", " << c.trophy_bytes << " trophy bytes of " << (int)c.value << ", before "
            << c.before;
    }
}

TEST_F(Retry, StepRunsLevelThenLabelsScriptsAndMenus)
{
    // Values that a step must overwrite, for both cameras; without them the checks below could
    // pass on what was there before.
    MainGfxCamera.distance = 5;
    MainGfxCamera.position.z = 99;
    HudCamera.distance = 5;
    HudCamera.position.z = 99;
    // The frame count is compared with its value before the step, so the test doesn't depend on
    // how many steps earlier tests ran.
    int32_t frames = GameFrameCount;
    GameInfoState.LevelFrames = 41;
    UpdateGame();
    EXPECT_EQ(GameFrameCount, frames + 1);
    EXPECT_EQ(GameInfoState.LevelFrames, 42u);
    EXPECT_EQ(MainGfxCamera.distance, 2048);
    EXPECT_EQ(MainGfxCamera.position.z, 0);
    EXPECT_EQ(HudCamera.distance, 1036);
    EXPECT_EQ(HudCamera.position.z, 0);
    // UpdatePause and RenderLevel are in the filter but not in the expected list, so the test also
    // fails if a step makes either call.
    EXPECT_EQ(calls({"UpdatePause", "UpdateLevel", "RenderLevel", "map_update", "UpdateScreenLabels",
                     "scripts_update"}),
              (std::vector<std::string>{"UpdateLevel", "map_update", "UpdateScreenLabels",
                                        "scripts_update"}));
}

// 4096 - (4096 - screen) * (4096 - scene) / 4096, truncated.
TEST_F(Retry, CombinedFadeOfTheGameScene)
{
    // For screen 1024 and scene 2048 the sum is 3072 x 2048 / 4096 = 1536, and 4096 - 1536 = 2560.
    // Either fade at 4096 makes its factor 0 and the result full.
    struct Case {
        int32_t screen, scene, combined;
    } cases[] = {
        {4096, 0, 4096}, {4096, 2048, 4096}, {0, 4096, 4096}, {1000, 4096, 4096},
        {0, 0, 0},       {1000, 0, 1000},    {1024, 2048, 2560},
        {200, 200, 391}, // 3896 * 3896 / 4096 = 3705.77, truncated to 3705
    };
    for (const Case &c : cases) {
        ScreenFade.level = c.screen;
        GameSceneFade = c.scene;
        // No row expects -1, so a call that failed to store the fade can't pass on the value left
        // by the row before.
        RenderState.fade = -1;
        EXPECT_EQ(SetGameViewport(), c.combined) << "screen " << c.screen << ", scene " << c.scene;
        EXPECT_EQ(RenderState.fade, c.combined);
        EXPECT_EQ(CurrentViewport, &GameViewport);
        EXPECT_EQ(CurrentCamera, &MainCamera);
    }
}

TEST_F(Retry, DrawingSceneThenOverlayThenPauseAndMenus)
{
    // These two fades combine to 2560, which differs from both, so the checks below can tell which
    // fade each part was drawn with.
    ScreenFade.level = 1024;
    GameSceneFade = 2048;
    PrimDepthTest = 1;
    GameSceneCounts[0] = GameSceneCounts[1] = 3;
    RenderGame(&ProcessControl);
    // The viewport is set three times: before the scene, before the overlay and once more at the
    // end. RenderPause is filtered for but not expected.
    EXPECT_EQ(calls({"gfx_set_viewport", "scripts_render", "RenderAllNas", "draw_map_scene", "DrawLevelHud",
                     "RenderScreenLabels", "RenderPause"}),
              (std::vector<std::string>{"gfx_set_viewport", "scripts_render", "RenderAllNas", "draw_map_scene",
                                        "gfx_set_viewport", "DrawLevelHud", "RenderScreenLabels",
                                        "gfx_set_viewport"}));
    // This loop would pass silently if a call were missing; the order check above is what proves
    // that both were made.
    for (const TraceEntry &e : Trace) {
        if (e.name == "RenderAllNas") {
            EXPECT_EQ(e.fade, 2560) << "objects are drawn with the combined fade";
            EXPECT_EQ(e.viewport, &GameViewport);
        }
        if (e.name == "DrawLevelHud") {
            EXPECT_EQ(e.fade, 1024) << "the HUD is drawn with the screen fade alone";
            EXPECT_EQ(e.viewport, &MainViewport);
        }
    }
    // The last viewport change must leave the overlay's camera and the plain screen fade current,
    // not the scene's combined fade.
    EXPECT_EQ(CurrentCamera, &MainGfxCamera);
    EXPECT_EQ(RenderState.fade, 1024);
    EXPECT_EQ(PrimDepthTest, 0);
    EXPECT_EQ(GameSceneCounts[0] | GameSceneCounts[1], 0);
}

TEST_F(Retry, QuitEndsTheLevelAndChoosesTheNext)
{
    // With 0x8008 the next level is NextGameMode, 40. With 0x8002 it comes from CurrentWarpRoom:
    // row 1 is level 34. A replay keeps the level, except from hub level 33, which goes to 40 as
    // well.
    struct Case {
        int16_t level;
        uint16_t flags;
        int16_t level_after;
        Process *next;
        bool heroes_copied;
    } cases[] = {
        {TankLevel, 0x0008, TankLevel, nullptr, false}, // no exit asked: nothing
        {TankLevel, 0x8008, 40, &LevelLoadProcess, true},
        {33, 0x8008, 40, &LevelLoadProcess, true},
        {TankLevel, 0x8200, TankLevel, &RetryProcess, true},
        {33, 0x8200, 40, &LevelLoadProcess, true},        // no replay of a hub level
        {TankLevel, 0x8002, 34, &LevelLoadProcess, true}, // the adventure: back to warp room 34
    };
    for (const Case &c : cases) {
        SetUp();
        GameInfoState.LevelNumber = c.level;
        GameInfoState.ExitFlags = c.flags;
        NextGameMode = 40;
        GameInfoState.CurrentWarpRoom = 1;
        // Chosen to differ from the values the level arrays start with, so a copy can be told from
        // no copy.
        const uint8_t heroes[4] = {2, 4, 6, 8}, partners[4] = {1, 0, 3, 2};
        memcpy(GameInfoState.HeroChoice, heroes, 4);
        memcpy(GameInfoState.PartnerChoice, partners, 4);
        process_control_init(&MenuProcessControl, &MenuScreen);
        QuitGame();
        SCOPED_TRACE("level " + std::to_string(c.level) + ", flags " + std::to_string(c.flags));
        // The menus, scripts and level are shut down in every row, including the one without
        // 0x8000 that chooses no next process.
        EXPECT_EQ(MenuQuits, 1);
        EXPECT_EQ(calls({"scripts_kill_all", "QuitLevel"}), (std::vector<std::string>{"scripts_kill_all", "QuitLevel"}));
        EXPECT_EQ(GameInfoState.LevelNumber, c.level_after);
        EXPECT_EQ(ProcessControl.next, c.next);
        // What LevelHeroes and LevelPartners hold after SetUp, and must still hold when no exit
        // was asked.
        const uint8_t start[4] = {1, 3, 5, 7}, none[4] = {0xFF, 0xFF, 0xFF, 0xFF};
        EXPECT_EQ(memcmp(GameInfoState.LevelHeroes, c.heroes_copied ? heroes : start, 4), 0);
        EXPECT_EQ(memcmp(GameInfoState.LevelPartners, c.heroes_copied ? partners : none, 4), 0);
    }
}

TEST(LevelExit, WarpRoomIndexOfEachHubLevel)
{
    // Level 33 is also in rows 5 to 7; the first row counts.
    const struct {
        int32_t level, row;
    } hubs[] = {{33, 0}, {34, 1}, {35, 2}, {36, 3}, {37, 4}, {38, 8}, {39, 9}};
    // Runs one past each end of the level range, so -1 and LEVEL_COUNT must also answer -1, as
    // every level outside the table of hubs does.
    for (int32_t level = -1; level <= LEVEL_COUNT; level++) {
        int32_t want = -1;
        for (auto &h : hubs)
            if (h.level == level)
                want = h.row;
        EXPECT_EQ(WarpRoomIndex(level), want) << "level " << level;
    }
    // The result points into WarpRooms itself, and is null for a level that is no warp room, such
    // as 40.
    EXPECT_EQ(WarpRoomOfMode(35), &WarpRooms[2]);
    EXPECT_EQ(WarpRoomOfMode(40), nullptr);
}

TEST(LevelExit, WarpRoomModeStaysInsideTheTable)
{
    GameInfoState.CurrentWarpRoom = 3;
    EXPECT_EQ(WarpRoomMode(), 36);
    // Past the end of the table, so the answer falls back to the level of row 0, which is 33.
    GameInfoState.CurrentWarpRoom = 200; // from a damaged save
    EXPECT_EQ(WarpRoomMode(), 33);
}

TEST(LevelExit, ResetClearsBitThreeOfGatewaysOnly)
{
    // Bit 3 has the value 8: 0xF becomes 0x7 and 0x8 becomes 0, with the lower bits untouched. The
    // door's 0xB has the bit too and must keep it.
    WarpRooms[3].gateways[7].flags = 0xF;  // room 36's gateway to level 31
    WarpRooms[9].gateways[0].flags = 0x8;  // a demo gateway
    WarpRooms[1].doors[2].flags = 0xB;     // a door is no gateway
    HubHeroRing = {5, 6, 7, 8, 9};
    ResetWarpRooms();
    EXPECT_EQ(WarpRooms[3].gateways[7].flags, 0x7);
    EXPECT_EQ(WarpRooms[9].gateways[0].flags, 0x0);
    EXPECT_EQ(WarpRooms[1].doors[2].flags, 0xB);
    EXPECT_EQ(HubHeroRing.moving, 0);
    EXPECT_EQ(HubHeroRing.angle, 0);
    EXPECT_EQ(HubHeroRing.radius, 1024);
    // WarpRooms is a global that other tests read, and ResetWarpRooms clears just the one bit, so
    // the flags have to be put back by hand.
    WarpRooms[3].gateways[7].flags = 3; // the start values, for the tests that follow
    WarpRooms[9].gateways[0].flags = 3;
    WarpRooms[1].doors[2].flags = 3;
}

} // namespace
