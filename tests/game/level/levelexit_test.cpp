// The choice of the next level when a level is quit, for every game kind, and the warp-room
// calls around it: the way back to the warp room, the best open door, the gateway's level,
// the next cup arena and the exit countdown.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "game/front/hub/hub.h"
#include "game/level/cupmenu.h"
#include "game/level/levelexit.h"
#include "game/level/levelload.h"
#include "game/level/retry.h"
#include "game/level/scene.h"
#include "game/shell/gameinfo.h"
#include "game/shell/process.h"
#include "game/shell/shell.h"
#include "sound/sound.h"

namespace {

std::vector<std::string> Trace;

// Stands for the level loader that the exit countdown made next before the quit.
Process EarlierNext = {nullptr, nullptr, nullptr, nullptr, nullptr};

constexpr int32_t Room = 2;        // CurrentWarpRoom in every case: warp room 35
// Rooms count from level 33, so this is 33 + Room: 2 gives 35 here, and the warp-room test below
// gets 36 from room 3. Change the two constants together.
constexpr int32_t RoomLevel = 35;
// Level 12 is no boss level, so it loads without a scene, and it differs from the fixed
// destinations 35, 37 and 40 to 43. A case that ends on 12 therefore got there through
// NextGameMode.
constexpr int32_t NextMode = 12;   // NextGameMode unless a case sets another

// The functions under test take their input from globals and leave their result there. The
// table-driven tests call SetUp themselves for each row, because gtest runs it just once per test.
struct NextLevel : testing::Test {
    void SetUp() override
    {
        GraphicsMode = 0;
        InitGameOptions();
        // Comes before the writes below, so that the cases start from the reset state and change
        // only what they name. The hero test relies on it: its first row expects the heroes 1, 3,
        // 5, 7 that it never sets.
        ResetGameState();
        GameInfoState.CurrentWarpRoom = Room;
        GameInfoState.CupIndex = 0;
        GameInfoState.CupArena = 0;
        NextGameMode = NextMode;
        ProcessControl = {};
        // A marker no real process shares: if it is still here after the exit, the exit left the
        // next process alone.
        ProcessControl.next = &EarlierNext;
        // Cleared, as are the skip process and the scene below, so that a value found after the
        // exit was put there by that exit.
        ScreenFade = {};
        SceneSkipProcess = nullptr;
        SceneLevelConfig.scene = nullptr;
        Trace.clear();
        CallTrace = [](const char *name) { Trace.push_back(name); };
    }
    void TearDown() override { CallTrace = nullptr; }
};

constexpr const ScriptSceneDef *NoScene = nullptr;

// Each row sets the globals, runs one exit and compares level, next process, scene and cup arena.
// Rows come in the order of precedence they pin down: for instance 0x8208 asks for both a replay
// and NextGameMode, and NextGameMode wins.
TEST_F(NextLevel, EachGameKindChoosesItsNextLevel)
{
    // Rows fill this by position, inputs first and want_ fields last, so a field inserted in the
    // middle shifts the values of every row.
    struct Case {
        const char *what;
        int16_t level;
        // 0x8000 asks for the exit; without it (0x0009) nothing changes, whatever else is set.
        // 0x0008 goes to NextGameMode, 0x0200 asks for a replay and 0x0001 marks a win: 0x8001
        // moves a tournament on, 0x8000 loses it.
        uint16_t exit;
        // Bits: 1 battle, 2 tournament, 4 adventure. A challenge bit, 0x20 or 0x40, sends even a
        // battle or tournament to the warp room: 0x41 ends on 35 where 1 ends on 41. Bits above
        // the low byte don't count here, so 0x101 acts as 1.
        uint16_t kind;        // GameKind
        // Cup 1 runs through levels 19, 18, 20, 21. Winning at arena 0 loads 18 and sets arena 1;
        // winning at arena 3 loads the podium, 43, and the arena stays 3.
        uint8_t cup, arena;   // CupIndex, CupArena
        // A mask of sides: 1, 2, or 3 for both. After the final boss, 1 and 2 lead to level 37
        // with their own scenes, while 3 leads to the tie-breaker, level 32.
        int16_t side_a;
        // A character number, read for the tie-breaker. Only a winner on side 1 gets scene A; 0
        // and the out-of-range 200 fall to scene B like side 2.
        uint8_t winner;
        uint8_t boss31;       // BossesBeaten[31]
        // Wider than the 16-bit level number, so the result is clamped. 65536 + 33 would wrap to
        // 33, a real warp room; the row expects 32767 instead.
        int32_t next_mode;    // NextGameMode
        int16_t want_level;
        // EarlierNext means untouched, LevelLoadProcess a load, RetryProcess the same level again
        // without a load, ScriptSceneProcess a scene before the load.
        Process *want_next;   // ProcessControl's next after the exit
        const ScriptSceneDef *want_scene;
        uint8_t want_arena;
    } cases[] = {
        {"no exit asked", 5, 0x0009, 1, 0, 0, 1, 0, 0, NextMode, 5, &EarlierNext, NoScene, 0},
        {"to NextGameMode", 5, 0x8008, 1, 0, 0, 1, 0, 0, NextMode, NextMode, &LevelLoadProcess, NoScene, 0},
        {"to NextGameMode from the titles", 40, 0x8008, 0x14, 0, 0, 1, 0, 0, 33, 33, &LevelLoadProcess, NoScene, 0},
        {"NextGameMode wins over a replay", 5, 0x8208, 1, 0, 0, 1, 0, 0, NextMode, NextMode, &LevelLoadProcess,
         NoScene, 0},
        {"titles: nothing more", 40, 0x8000, 0x14, 0, 0, 1, 0, 0, NextMode, 40, &EarlierNext, NoScene, 0},
        {"battle menu: no replay", 41, 0x8200, 1, 0, 0, 1, 0, 0, NextMode, 41, &EarlierNext, NoScene, 0},
        {"podium to the titles", 43, 0x8000, 2, 0, 0, 1, 0, 0, NextMode, 40, &LevelLoadProcess, NoScene, 0},
        {"podium to the titles, also on 0x8002", 43, 0x8002, 2, 0, 0, 1, 0, 0, NextMode, 40, &LevelLoadProcess,
         NoScene, 0},
        {"hub pause quit: the current room", 34, 0x8002, 4, 0, 0, 1, 0, 0, NextMode, RoomLevel, &LevelLoadProcess,
         NoScene, 0},
        {"hub, other flags: NextGameMode", 34, 0x8003, 4, 0, 0, 1, 0, 0, NextMode, NextMode, &LevelLoadProcess,
         NoScene, 0},
        {"hub: no replay", 34, 0x8200, 4, 0, 0, 1, 0, 0, NextMode, NextMode, &LevelLoadProcess, NoScene, 0},
        {"replay without loading", 5, 0x8201, 1, 0, 0, 1, 0, 0, NextMode, 5, &RetryProcess, NoScene, 0},
        {"replay of the tie-breaker", 32, 0x8201, 4, 0, 0, 1, 1, 0, NextMode, 32, &RetryProcess, NoScene, 0},
        {"replay of the final boss", 31, 0x8201, 4, 0, 0, 1, 0, 1, NextMode, 31, &RetryProcess, NoScene, 0},
        {"replay of a tournament arena", 19, 0x8201, 2, 1, 0, 1, 0, 0, NextMode, 19, &RetryProcess, NoScene, 0},
        {"tie-breaker, winner on side 1", 32, 0x8001, 4, 0, 0, 1, 1, 0, NextMode, 37, &ScriptSceneProcess,
         &LevelExitMsgsA, 0},
        {"tie-breaker, winner on side 2", 32, 0x8001, 4, 0, 0, 1, 3, 0, NextMode, 37, &ScriptSceneProcess,
         &LevelExitMsgsB, 0},
        {"tie-breaker, no winner", 32, 0x8001, 4, 0, 0, 1, 0, 0, NextMode, 37, &ScriptSceneProcess,
         &LevelExitMsgsB, 0},
        {"tie-breaker, winner past the characters", 32, 0x8001, 4, 0, 0, 1, 200, 0, NextMode, 37,
         &ScriptSceneProcess, &LevelExitMsgsB, 0},
        {"final boss lost", 31, 0x8000, 4, 0, 0, 1, 0, 1, NextMode, RoomLevel, &EarlierNext, NoScene, 0},
        {"final boss won, no boss mark", 31, 0x8001, 4, 0, 0, 1, 0, 0, NextMode, RoomLevel, &EarlierNext, NoScene,
         0},
        {"final boss won, side 1", 31, 0x8001, 4, 0, 0, 1, 0, 1, NextMode, 37, &ScriptSceneProcess,
         &LevelExitMsgsA, 0},
        {"final boss won, mixed sides", 31, 0x8001, 4, 0, 0, 3, 0, 1, NextMode, 32, &ScriptSceneProcess,
         &LevelExitMsgsC, 0},
        {"final boss won, side 2", 31, 0x8001, 4, 0, 0, 2, 0, 1, NextMode, 37, &ScriptSceneProcess,
         &LevelExitMsgsB, 0},
        {"battle: the battle menu", 5, 0x8001, 1, 0, 0, 1, 0, 0, NextMode, 41, &LevelLoadProcess, NoScene, 0},
        {"battle, boss bit above the low byte", 5, 0x8001, 0x101, 0, 0, 1, 0, 0, NextMode, 41, &LevelLoadProcess,
         NoScene, 0},
        {"battle with a challenge bit: the warp room", 5, 0x8001, 0x41, 0, 0, 1, 0, 0, NextMode, RoomLevel,
         &LevelLoadProcess, NoScene, 0},
        {"tournament won, first arena", 19, 0x8001, 2, 1, 0, 1, 0, 0, NextMode, 18, &LevelLoadProcess, NoScene, 1},
        {"tournament won, third arena", 20, 0x8001, 2, 1, 2, 1, 0, 0, NextMode, 21, &LevelLoadProcess, NoScene, 3},
        {"tournament won, last arena: podium", 21, 0x8001, 2, 1, 3, 1, 0, 0, NextMode, 43, &LevelLoadProcess,
         NoScene, 3},
        {"tournament lost, first arena", 19, 0x8000, 2, 1, 0, 1, 0, 0, NextMode, 42, &LevelLoadProcess, NoScene, 0},
        {"tournament lost, last arena", 21, 0x8000, 2, 1, 3, 1, 0, 0, NextMode, 42, &LevelLoadProcess, NoScene, 3},
        {"tournament won, cup past the table", 19, 0x8001, 2, 9, 0, 1, 0, 0, NextMode, 42, &LevelLoadProcess,
         NoScene, 0},
        {"tournament with a challenge bit: the warp room", 19, 0x8001, 0x22, 1, 0, 1, 0, 0, NextMode, RoomLevel,
         &LevelLoadProcess, NoScene, 0},
        {"adventure round", 5, 0x8001, 4, 0, 0, 1, 0, 0, NextMode, RoomLevel, &LevelLoadProcess, NoScene, 0},
        {"adventure trophy round", 5, 0x8000, 0x14, 0, 0, 1, 0, 0, NextMode, RoomLevel, &LevelLoadProcess, NoScene,
         0},
        // A NextGameMode past the 16-bit level number names no level: never level 0 by wrapping.
        {"NextGameMode too big for a level number", 40, 0x8008, 0x14, 0, 0, 1, 0, 0, 65536, 32767,
         &LevelLoadProcess, NoScene, 0},
        {"NextGameMode far below any level", 40, 0x8008, 0x14, 0, 0, 1, 0, 0, -65536 - 33, -32768,
         &LevelLoadProcess, NoScene, 0},
        {"hub to a NextGameMode too big", 34, 0x8003, 4, 0, 0, 1, 0, 0, 65536 + 33, 32767, &LevelLoadProcess,
         NoScene, 0},
    };
    for (const Case &c : cases) {
        // Without this a row after a scene row would still find its scene, skip process and fade
        // step, and could pass or fail on them.
        SetUp();
        GameInfo &g = GameInfoState;
        g.LevelNumber = c.level;
        g.ExitFlags = c.exit;
        g.GameKind = c.kind;
        g.CupIndex = c.cup;
        g.CupArena = c.arena;
        g.SideA = c.side_a;
        g.Winner = c.winner;
        g.BossesBeaten[31] = c.boss31;
        NextGameMode = c.next_mode;
        HandleLevelExit();
        SCOPED_TRACE(c.what);
        EXPECT_EQ(g.LevelNumber, c.want_level) << "expected level " << c.want_level << ", got " << g.LevelNumber;
        EXPECT_EQ(ProcessControl.next, c.want_next);
        EXPECT_EQ(SceneLevelConfig.scene, c.want_scene);
        EXPECT_EQ(g.CupArena, c.want_arena) << "expected arena " << (int)c.want_arena << ", got " << (int)g.CupArena;
        // Only rows with a scene check the skip process and the fade; for the others the table
        // makes no claim about either.
        if (c.want_scene) {
            EXPECT_EQ(SceneSkipProcess, &LevelLoadProcess) << "the level loader follows the scene";
            EXPECT_EQ(ScreenFade.step, 512);
        }
    }
}

// The expected scene comes from PickModeVariant itself, so this proves that the exit hands that
// choice on, not which scene belongs to which side.
TEST_F(NextLevel, BossLevelsPlayTheirTalkFirst)
{
    // Each boss level reached through NextGameMode plays its scene by SideA, then loads.
    for (int32_t level : {4, 9, 22, 31}) {
        for (int16_t side : {1, 2, 3}) {
            SetUp();
            GameInfoState.SideA = side;
            GameInfoState.LevelNumber = RoomLevel;
            GameInfoState.ExitFlags = 0x8008;
            NextGameMode = level;
            // Asked after SideA is set, as the choice depends on it, and before the exit changes
            // the level number.
            const ScriptSceneDef *scene = PickModeVariant(level);
            // A null scene would equal the null that SetUp leaves, and the comparison below would
            // pass without any scene having been set.
            ASSERT_NE(scene, nullptr) << "level " << level;
            HandleLevelExit();
            SCOPED_TRACE("level " + std::to_string(level) + ", side " + std::to_string(side));
            EXPECT_EQ(GameInfoState.LevelNumber, level);
            EXPECT_EQ(ProcessControl.next, &ScriptSceneProcess);
            EXPECT_EQ(SceneLevelConfig.scene, scene);
            EXPECT_EQ(SceneSkipProcess, &LevelLoadProcess);
        }
    }
    // Other levels load at once.
    SetUp();
    GameInfoState.ExitFlags = 0x8008;
    NextGameMode = 10;
    HandleLevelExit();
    EXPECT_EQ(ProcessControl.next, &LevelLoadProcess);
    EXPECT_EQ(SceneLevelConfig.scene, nullptr);
}

// An exit copies the choices into the level's heroes and partners. With kind bit 0x20 it then
// replaces the opponents, on a replay (0x8200) as well as on a win.
TEST_F(NextLevel, HeroesAreTakenFromTheChoicesAndRelicRoundsPickOpponents)
{
    struct Case {
        uint16_t exit, kind;
        // A pick builds on the copy: player 1 keeps the chosen character 2 and only the other
        // places change.
        bool copied, picked;
    } cases[] = {
        {0x0008, 0x28, false, false}, // no exit: nothing at all
        {0x8008, 0x14, true, false},
        {0x8001, 0x24, true, true},   // the relic challenge
        {0x8001, 0x2C, true, true},   // the platinum relic challenge
        {0x8200, 0x21, true, true},
    };
    for (const Case &c : cases) {
        SetUp();
        // Unlike the reset values, so a missing copy shows.
        const uint8_t heroes[4] = {2, 4, 6, 8}, partners[4] = {1, 0, 3, 2};
        memcpy(GameInfoState.HeroChoice, heroes, 4);
        memcpy(GameInfoState.PartnerChoice, partners, 4);
        GameInfoState.LevelNumber = 5;
        GameInfoState.ExitFlags = c.exit;
        GameInfoState.GameKind = c.kind;
        NextGameMode = 0; // a crate arena: candidates 4, 7, 6, 1, 3, 7
        HandleLevelExit();
        SCOPED_TRACE("exit " + std::to_string(c.exit) + ", kind " + std::to_string(c.kind));
        // Picked for player 1 on character 2: 4, then 7 and 6.
        const uint8_t start[4] = {1, 3, 5, 7}, none[4] = {0xFF, 0xFF, 0xFF, 0xFF}, opponents[4] = {2, 4, 7, 6};
        // Picked is tested first because those rows are copied too. Heroes 2, 4, 6, 8 become 2, 4,
        // 7, 6: the second place is 4 either way, so the last two prove the pick.
        EXPECT_EQ(memcmp(GameInfoState.LevelHeroes, c.picked ? opponents : c.copied ? heroes : start, 4), 0);
        // Partners stay as chosen even when the opponents are picked.
        EXPECT_EQ(memcmp(GameInfoState.LevelPartners, c.copied ? partners : none, 4), 0);
    }
}

// The return writes NextGameMode and the flags 0x8008, then takes the ordinary exit: room 3 gives
// 33 + 3 = 36. The process does all of this in init and has no other hook.
TEST_F(NextLevel, ReturnToWarpRoomLoadsTheCurrentRoom)
{
    EXPECT_EQ(WarpReturnProcess.init, &ReturnToWarpRoom);
    EXPECT_EQ(WarpReturnProcess.update, nullptr);
    EXPECT_EQ(WarpReturnProcess.render, nullptr);
    EXPECT_EQ(WarpReturnProcess.quit, nullptr);
    GameInfoState.CurrentWarpRoom = 3;
    GameInfoState.LevelNumber = 40;
    ReturnToWarpRoom();
    EXPECT_EQ(NextGameMode, 36);
    EXPECT_EQ(GameInfoState.ExitFlags, 0x8008);
    EXPECT_EQ(GameInfoState.LevelNumber, 36);
    EXPECT_EQ(ProcessControl.next, &LevelLoadProcess);
}

// The result is a door index from 0 to 3, or -1 for none, not a level number. A closed door
// doesn't hide a later one: with bosses 4 and 9 beaten, door 1 is shut and the answer is 2.
TEST_F(NextLevel, BestDoorIsTheHighestOpenOne)
{
    // Room 33's doors lead to 34, 35, 36, 37: opened by the bosses of 4, 22, 9 and 31.
    struct Case {
        int16_t level;
        std::vector<int> bosses;
        // 0x80002000 opens the doors with no boss beaten, but gives level 5 none, as it is no warp
        // room.
        uint32_t cheats;
        int32_t want;
    } cases[] = {
        {33, {}, 0, -1},          {33, {4}, 0, 0},         {33, {4, 9}, 0, 2},
        {33, {22}, 0, 1},         {33, {4, 22, 9, 31}, 0, 3}, {33, {}, 0x80002000u, 3},
        {35, {}, 0, 0},           // its first door leads to 33, which is always open
        {36, {4, 22}, 0, 2},      // 33, 34, 35 open; 37 not
        {38, {4, 22, 9, 31}, 0, -1}, // a demo hub has no doors
        {5, {}, 0x80002000u, -1},    // no warp room
    };
    for (const Case &c : cases) {
        SetUp();
        GameInfoState.LevelNumber = c.level;
        GameInfoState.CheatFlags = c.cheats;
        // Leaves only the bosses the row lists; the array is indexed by the boss's level number.
        memset(GameInfoState.BossesBeaten, 0, sizeof GameInfoState.BossesBeaten);
        for (int b : c.bosses)
            GameInfoState.BossesBeaten[b] = 1;
        EXPECT_EQ(WarpRoomBestLevel(), c.want) << "level " << c.level;
    }
}

// Gateway selects a slot of HubGateways. A slot without an item, an item of another kind, and an
// index outside the slots, negative or too large, all give -1.
TEST_F(NextLevel, GatewayModeIsTheLevelOfALevelGateway)
{
    WarpRoomItem *gateways = WarpRooms[2].gateways; // room 35
    HubGateways[3].item = &gateways[6];              // gateway 7: level 9
    HubGateways[4].item = &gateways[7];              // item 11, kind 5
    HubGateways[5].item = nullptr;
    struct Case {
        int8_t gateway;
        int32_t want;
    } cases[] = {{3, 9}, {4, -1}, {5, -1}, {-1, -1}, {12, -1}, {127, -1}};
    for (const Case &c : cases) {
        GameInfoState.Gateway = c.gateway;
        EXPECT_EQ(GatewayMode(), c.want) << "gateway " << (int)c.gateway;
    }
    // SetUp doesn't touch these slots, so the pointers into WarpRooms would otherwise remain for
    // later tests.
    for (HubGateway &g : HubGateways)
        g = {};
}

// The call steps CupArena first and returns the level it lands on, so the first answer from arena
// 0 is 11, not 10.
TEST_F(NextLevel, CupNextArenaAdvancesToThePodium)
{
    GameInfoState.CupIndex = 2; // arenas 10, 11, 12, 13
    GameInfoState.CupArena = 0;
    const int32_t want[] = {11, 12, 13, 43, 43};
    for (int32_t w : want)
        EXPECT_EQ(CupNextArena(), w);
    // The index stops at the last arena, which is why the fifth call gives the podium again
    // instead of reading past the cup's four levels.
    EXPECT_EQ(GameInfoState.CupArena, 3);
    GameInfoState.CupIndex = 7; // past the table: back to the tournament menu
    GameInfoState.CupArena = 0;
    EXPECT_EQ(CupNextArena(), 42);
    EXPECT_EQ(GameInfoState.CupArena, 0);
}

// The fade starts on the step that uses up the delay: 10 gives step 10, and 0 still takes one
// step. A pending switch or a missing 0x8000 holds everything back.
TEST_F(NextLevel, ExitDelayCountsDownThenFadesOut)
{
    struct Case {
        uint16_t exit;
        int16_t delay;
        bool pending;       // another switch is pending
        int32_t fade_step;  // the step at which the fade starts, 0 for none in 12 steps
        int32_t music;      // MusicRequest after
    } cases[] = {
        {0x8002, 10, false, 10, -1},
        {0x8002, 0, false, 1, -1},
        {0x8200, 3, false, 3, 7}, // a replay keeps the music
        {0x8002, 3, true, 0, 7},
        {0x0002, 3, false, 0, 7},
    };
    for (const Case &c : cases) {
        SetUp();
        GameInfoState.ExitFlags = c.exit;
        GameInfoState.ExitDelay = c.delay;
        ProcessControl.next = c.pending ? &EarlierNext : nullptr;
        // A known request, so that 7 afterwards means the music was left alone and -1 that the
        // countdown replaced it.
        music_request(7);
        int32_t started = 0;
        // Twelve steps outlast the longest delay, 10. The loop ends at the first fade, so the
        // checks below see the state at that very step.
        for (int32_t step = 1; step <= 12 && !started; step++) {
            UpdateExitDelay();
            if (ScreenFade.step == 512)
                started = step;
        }
        SCOPED_TRACE("exit " + std::to_string(c.exit) + ", delay " + std::to_string(c.delay));
        EXPECT_EQ(started, c.fade_step);
        // A replay, too, gets the level loader here; it is HandleLevelExit that later puts
        // RetryProcess in its place.
        EXPECT_EQ(ProcessControl.next, c.pending ? &EarlierNext : (c.fade_step ? &LevelLoadProcess : nullptr));
        EXPECT_EQ(MusicRequest, c.music);
    }
}

} // namespace
