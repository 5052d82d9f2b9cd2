// The boss-fight bot's rules by hand-worked cases: the aim's one or two buttons, the first boss
// fight's step off a tile the floor wave reaches, the tank boss's strafe, its target by the
// fight's status and its sideways sweep, and the progress number's parts.
#include <gtest/gtest.h>

#include <cstring>

#include "game/hero/hero.h"
#include "render/engine.h"
#include "game/modes/firstboss/mokko.h"
#include "game/modes/tank/tank.h"
#include "game/modes/tank/tank_boss.h"
#include "pc/autoplay/bossbot_state.h"
#include "game/shell/gameinfo.h"
#include "pc/autoplay/autoplay.h"
#include "pc/autoplay/bossbot_local.h"
#include "pc/host/platform.h"

namespace {

constexpr int UP = 0x10, RIGHT = 0x20, DOWN = 0x40, LEFT = 0x80;

TEST(BossBotAim, OneButtonNearAnAxisTwoOtherwise)
{
    // The limit is 5/12 of the larger offset, by integer division: 22.6 degrees off an axis.
    const struct Case {
        int32_t dx, dz;
        int32_t buttons;
    } cases[] = {
        {0, 0, 0},          {100, 0, RIGHT},       {100, 41, RIGHT},     {100, 42, RIGHT | UP},
        {-120, -50, LEFT},  {-120, -51, LEFT | DOWN}, {0, -7, DOWN},     {12, 5, RIGHT},
        {12, 6, RIGHT | UP}, {-6, 12, LEFT | UP},  {-5, 12, UP},         {2000000000, -2000000000, RIGHT | DOWN},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(aim_at(c.dx, c.dz), c.buttons) << "aim at " << c.dx << "," << c.dz;
        EXPECT_EQ(steer(c.dx, c.dz), c.buttons) << "steer to " << c.dx << "," << c.dz;
    }
}

TEST(BossBotStep, PlayerOneIsNeverLeftToTheComputerHeroWhileTheBotPlays)
{
    // A level started from the command line is a demo: its start makes every player a
    // computer one, whose pad would replace what the bot presses.
    GameInfo &g = GameInfoState;
    const GameInfo saved = g;
    const struct Case {
        const char *what;
        int16_t level;
        uint16_t exit;
    } cases[] = {{"first boss", 4, 0}, {"tank boss", 9, 0}, {"a decided fight", 4, 0x8008}, {"no level of its own", 12, 0}};
    for (const Case &c : cases) {
        g.LevelNumber = c.level;
        g.ExitFlags = c.exit;
        g.CpuPlayers[0] = 1;
        g.CpuPlayers[1] = 1;
        BossBotUpdate();
        EXPECT_EQ(g.CpuPlayers[0], 0) << c.what;
        EXPECT_EQ(g.CpuPlayers[1], 1) << c.what << ": the other players stay the computer's";
    }
    g = saved;
    BotTicks = 0;
    platform_bot_buttons(0);
}

// --- Level 4: the floor ------------------------------------------------------------------------

struct MokkoFloor : ::testing::Test {
    MokkoWaveRow rows[4] = {};
    void SetUp() override
    {
        std::memset((void *)MokkoTiles, 0, sizeof MokkoTiles);
        MokkoFloorWaveCur = rows;
    }
    void TearDown() override
    {
        std::memset((void *)MokkoTiles, 0, sizeof MokkoTiles);
        MokkoFloorWaveCur = nullptr;
    }
    // The tile of column c and row r (0 to 6 from the floor's -z side).
    static MokkoTile &tile(int c, int r) { return MokkoTiles[c][r + 1]; }
    // A running row along +x on row r, now on column c.
    static MokkoWaveRow along_x(int c, int r) { return {1, 1, 10, 0, 1, 0, (int16_t)c, (int16_t)(r + 1), 5, 1}; }
};

TEST_F(MokkoFloor, APlayerTheWaveReachesInTwoStepsLeavesForANeighbourItMissesForSix)
{
    // Player 1 stands on column 3, row 3 (the centre tile, centre 0,0).
    const struct Case {
        const char *what;
        int32_t x, z;
        std::initializer_list<MokkoWaveRow> waves;
        std::initializer_list<std::pair<int, int>> pits, busy;
        int leaves;
        int32_t buttons;
    } cases[] = {
        // The wave on row 3 at column 1: the centre in two steps; (2,3) in one, (4,3) in three:
        // the first neighbour it misses is (3,4), whose centre is 512 along +z.
        {"two steps away", 0, 0, {along_x(1, 3)}, {}, {}, 1, UP},
        {"off the centre", 10, -20, {along_x(1, 3)}, {}, {}, 1, UP},
        {"the next neighbour a pit", 0, 0, {along_x(1, 3)}, {{3, 4}}, {}, 1, DOWN},
        {"three steps away", 0, 0, {along_x(0, 3)}, {}, {}, 0, 0},
        {"a stopped row", 0, 0, {{1, 1, 10, 0, 1, 0, 1, 4, 5, 0}}, {}, {}, 0, 0},
        {"the own tile dropping", 0, 0, {}, {}, {{3, 3}}, 1, LEFT},
        {"the own tile a pit", 0, 0, {}, {{3, 3}}, {}, 1, LEFT},
        // Rows 2, 3 and 4 all swept within six steps: the first standable neighbour the wave is
        // not on now; (2,3) is a pit, so (4,3).
        {"all swept soon", 0, 0, {along_x(0, 2), along_x(0, 3), along_x(0, 4)}, {{3, 3}, {2, 3}}, {}, 1, RIGHT},
        {"off the floor", 1792, 0, {along_x(1, 3)}, {}, {}, 0, 0},
    };
    for (const Case &c : cases) {
        SetUp();
        size_t n = 0;
        for (const MokkoWaveRow &w : c.waves)
            rows[n++] = w;
        rows[n] = {};
        for (auto [col, row] : c.pits)
            tile(col, row).pit = MOKKO_PIT;
        for (auto [col, row] : c.busy)
            tile(col, row).step = 3;
        int32_t buttons = 0;
        EXPECT_EQ(mokko_dodge(c.x, c.z, &buttons), c.leaves) << c.what;
        EXPECT_EQ(buttons, c.buttons) << c.what;
    }
}

TEST_F(MokkoFloor, TheWaveCoversItsCellNowAndTheNextOnesStepByStep)
{
    rows[0] = {1, 1, 10, 0, 1, -1, 2, 6, 5, 1}; // along +x and -z from column 2, row 5
    const struct Case {
        int c, r, steps, covered;
    } cases[] = {{2, 5, 0, 1}, {3, 4, 0, 0}, {3, 4, 1, 1}, {5, 2, 2, 0}, {5, 2, 3, 1}, {1, 6, 6, 0}};
    for (const Case &c : cases)
        EXPECT_EQ(mokko_wave_covers(c.c, c.r, c.steps), c.covered) << c.c << "," << c.r << " within " << c.steps;
}

// Thrown only within the throw's reach: player 1's throw (113 a frame less 6 a frame, 32 up less
// 9 a frame, then down from hand height) comes down some 900 units on, so beyond 999 the hero
// walks on toward the boss.
TEST(MokkoThrow, ACrateIsLinedUpOnTheShortAxisThenThrownWhenTheBossIsOpen)
{
    constexpr int CIRCLE = 0x2000;
    EngineRecord hero{}, boss{};
    const struct Case {
        int32_t dx, dz; // from the hero to the boss
        uint32_t tick;
        int32_t open;
        int32_t buttons;
    } cases[] = {
        // Mostly along x: first |dz| to 384, then a few ticks toward it and Circle on tick 8.
        {800, 500, 8, 1, UP},       {800, 384, 8, 1, CIRCLE}, {800, 384, 9, 1, 0},
        {800, 384, 2, 1, RIGHT},    {800, 384, 3, 1, 0},      {-900, -100, 8, 0, 0},
        {-900, -100, 16 + 1, 1, LEFT}, {1000, 0, 8, 1, RIGHT}, {999, -384, 8, 1, CIRCLE},
        {2000, 384, 8, 1, RIGHT},   {-6144, 0, 8, 1, LEFT},
        // Mostly along z: first |dx| under 385.
        {384, 900, 8, 1, CIRCLE},   {385, 900, 8, 1, RIGHT},  {-385, -900, 8, 1, LEFT},
        {-100, -1000, 8, 1, DOWN},  {0, -800, 1, 1, DOWN},    {0, 999, 24, 1, CIRCLE},
        {0, 3000, 8, 1, UP},        {100, -6144, 8, 1, DOWN},
    };
    for (const Case &c : cases) {
        hero.position = {100, 0, -200};
        boss.position = {100 + c.dx, 0, -200 + c.dz};
        BotTicks = c.tick;
        EXPECT_EQ(throw_at(&hero, &boss, c.open), c.buttons) << c.dx << "," << c.dz << " tick " << c.tick;
    }
    EXPECT_EQ(throw_at(&hero, nullptr, 1), 0);
    BotTicks = 0;
}

// --- Level 9 -----------------------------------------------------------------------------------

struct TankBot : ::testing::Test {
    NasObject turrets[9] = {};
    EngineRecord engines[12] = {};
    void SetUp() override
    {
        BotTicks = 0;
        FoxBot = {};
        TankBossStatus = 0;
        for (int i = 0; i < 9; i++) {
            turrets[i].status = NAS_ALIVE;
            turrets[i].first_engine = &engines[i];
        }
        for (int i = 0; i < 3; i++)
            TankBossZibboTurrets[i] = &turrets[i];
        for (int i = 0; i < 4; i++)
            TankBossVadrikTurrets[i] = &turrets[3 + i];
        for (int i = 0; i < 2; i++)
            TankBossRocketTurrets[i] = &turrets[7 + i];
    }
    void TearDown() override
    {
        std::memset((void *)TankBossZibboTurrets, 0, sizeof TankBossZibboTurrets);
        std::memset((void *)TankBossVadrikTurrets, 0, sizeof TankBossVadrikTurrets);
        std::memset((void *)TankBossRocketTurrets, 0, sizeof TankBossRocketTurrets);
        std::memset((void *)Heroes, 0, sizeof Heroes);
        TankBossStatus = 0;
        BotTicks = 0;
        FoxBot = {};
    }
    static void flags(NasObject *o, int16_t v) { o->general[0].s[1] = v; }
};

TEST_F(TankBot, AtStatusZeroATarget1500AwayIsStrafedOn24OfEvery128Ticks)
{
    int right = 0, left = 0;
    for (uint32_t t = 0; t < 512; t++) {
        BotTicks = t;
        const int32_t b = tank_move(1500, 0, 0, 0);
        EXPECT_TRUE(b == 0 || b == RIGHT || b == LEFT) << "tick " << t;
        (b == RIGHT ? right : b == LEFT ? left : right) += b != 0;
        if (t < 256)
            EXPECT_NE(b, LEFT) << "tick " << t;
        else
            EXPECT_NE(b, RIGHT) << "tick " << t;
    }
    EXPECT_EQ(right, 48);
    EXPECT_EQ(left, 48);
    // Within a period the strafe is ticks 0 to 23.
    const struct Case {
        uint32_t tick;
        int32_t buttons;
    } ticks[] = {{0, RIGHT}, {23, RIGHT}, {24, 0}, {127, 0}, {128, RIGHT}, {256, LEFT}, {279, LEFT}, {280, 0}};
    for (const Case &c : ticks) {
        BotTicks = c.tick;
        EXPECT_EQ(tank_move(0, -1500, 0, 0), c.buttons) << "tick " << c.tick;
    }
}

TEST_F(TankBot, AtStatusZeroAFarTargetIsApproachedAndANearOneLeft)
{
    BotTicks = 40; // not a strafing tick
    const struct Case {
        int32_t dx, dz;
        int32_t buttons;
    } cases[] = {{2305, 0, RIGHT}, {2305, 300, RIGHT | UP}, {-100, -3000, DOWN},  {200, 2400, UP},
                 {2304, 0, 0},     {1023, 0, LEFT},         {-500, 700, RIGHT | DOWN}, {100, -200, 0}};
    for (const Case &c : cases)
        EXPECT_EQ(tank_move(c.dx, c.dz, 0, 0), c.buttons) << c.dx << "," << c.dz;
}

TEST_F(TankBot, OtherStatusesTurnTowardATargetCloseAhead)
{
    TankBossStatus = 47;
    const struct Case {
        int32_t dx, dz;
        int32_t buttons;
    } cases[] = {{768, 0, 0}, {769, 0, RIGHT}, {-769, 1792, LEFT}, {-2000, -4000, LEFT}, {0, 1000, 0}};
    for (const Case &c : cases)
        EXPECT_EQ(tank_move(c.dx, c.dz, 0, 0), c.buttons) << c.dx << "," << c.dz;
}

TEST_F(TankBot, ASweepThatMakesNoHeadwayTurnsRound)
{
    // A target far ahead; the tank stands still at (1000, 500). At tick 32 it has come from z 0:
    // no sweep. At tick 64 it made no headway: a sweep of 40 to the left (the direction starts
    // at 0). x has not moved since tick 48, so once 19 ticks are left (tick 84) it turns round;
    // at tick 96 still no headway: 40 more to the right, and at tick 116 back to the left.
    TankBossStatus = 1;
    const struct Case {
        uint32_t tick;
        int32_t buttons;
    } want[] = {{32, UP}, {63, UP}, {64, UP | LEFT}, {65, LEFT}, {84, LEFT}, {85, RIGHT}, {96, RIGHT},
                      {116, RIGHT}, {117, LEFT}};
    size_t next = 0;
    for (uint32_t t = 1; t <= 117 && next < std::size(want); t++) {
        BotTicks = t;
        const int32_t b = tank_move(0, 3000, 1000, 500);
        if (t == want[next].tick) {
            EXPECT_EQ(b, want[next].buttons) << "tick " << t;
            next++;
        }
    }
    EXPECT_EQ(next, std::size(want));
}

TEST_F(TankBot, TheTargetFollowsTheFightsStatus)
{
    Heroes[2].model_engine = &engines[10];
    Heroes[3].model_engine = &engines[11];
    const struct Case {
        const char *what;
        int32_t status;
        std::initializer_list<std::pair<int, int16_t>> flagged; // turret index, flag word
        uint16_t status3, status4; // of hero records 2 and 3 (slots 3 and 4)
        const EngineRecord *target;
    } cases[] = {
        {"first deck, first gun destroyed", 47, {{0, 2}, {1, 1}}, 0, 0, &engines[1]},
        {"first deck, all destroyed", 49, {{0, 2}, {1, 2}, {2, 2}}, 0, 0, nullptr},
        {"second deck", 50, {{0, 2}}, 0, 0, &engines[3]},
        {"second deck, three gone", 54, {{3, 2}, {4, 2}, {5, 2}}, 0, 0, &engines[6]},
        {"rockets", 56, {{7, 2}}, 0, 0, &engines[8]},
        {"the brothers", 0, {}, 0, 0, &engines[11]},
        // A brother's status word: 0x80 in play, 0x2000 marked out (dying), 0x6000 dead.
        {"slot 4 marked out", 58, {}, 0x80, 0x2080, &engines[10]},
        {"slot 4 dead, slot 3 fighting", 0, {}, 0x80, 0x6080, &engines[10]},
        {"slot 3 dead, slot 4 fighting", 0, {}, 0x6080, 0x80, &engines[11]},
        {"both dead", 0, {}, 0x6080, 0x6080, nullptr},
        {"slot 3 dying, slot 4 dead", 45, {}, 0x2080, 0x6080, nullptr},
    };
    for (const Case &c : cases) {
        for (NasObject &o : turrets)
            flags(&o, 0);
        for (auto [i, v] : c.flagged)
            flags(&turrets[i], v);
        TankBossStatus = c.status;
        Heroes[2].status = c.status3;
        Heroes[3].status = c.status4;
        EXPECT_EQ(fox_target(), c.target) << c.what;
    }
}

TEST_F(TankBot, TheTurretTurnsTowardTheTargetAndFiresOnceLinedUp)
{
    // Up (+z) is angle 0 for the target; a tank whose heading is 2048 off it is lined up.
    const struct Case {
        int32_t heading;
        uint32_t tick;
        int32_t buttons;
    } cases[] = {{2048, 8, 0x8000},       {2048, 9, 0},           {2048 - 32, 8, 0x8000}, {2048 - 33, 8, 0x0800 | 0x8000},
                 {2048 + 127, 16, 0x0400 | 0x8000}, {2048 + 128, 16, 0x0400}, {0, 8, 0x0400}, {1000, 3, 0x0800}};
    for (const Case &c : cases) {
        BotTicks = c.tick;
        EXPECT_EQ(tank_aim(0, 1000, c.heading), c.buttons) << "heading " << c.heading << " tick " << c.tick;
    }
}

// --- The progress number -----------------------------------------------------------------------

TEST_F(TankBot, TheProgressNumberAddsEachLevelsParts)
{
    const BossRecord saved = BossState;
    const int16_t level = GameInfoState.LevelNumber;
    NasObject minion;

    // Level 4: health 15 and status 0, minions in slots 0 and 2: 0xF00 + 1 and 3 times 0x10000.
    GameInfoState.LevelNumber = 4;
    BossState.health = 15;
    BossState.status = 0;
    MokkoMinionSlots[0].object = &minion;
    MokkoMinionSlots[2].object = &minion;
    EXPECT_EQ(CheatFightProgress(), 0x40F00);
    MokkoMinionSlots[0].object = MokkoMinionSlots[2].object = nullptr;

    // Level 9: won (0x8000), status 51, slot 4 at 5 and slot 3 at 2; the first deck's guns all
    // destroyed (2 each), one gun of the second deck hit once (3), the rockets untouched.
    GameInfoState.LevelNumber = 9;
    BossState.health = 0;
    BossState.status = 0x8000;
    TankBossStatus = 51;
    Heroes[3].health = 5;
    Heroes[2].health = 2;
    for (int i = 0; i < 3; i++)
        flags(&turrets[i], 2);
    flags(&turrets[3], 1);
    EXPECT_EQ(CheatFightProgress(), 0x2000000 + 0x500000 + 0x330000 + 0x8000 + 6 + 3);

    // A level without parts of its own: the boss record alone.
    GameInfoState.LevelNumber = 31;
    BossState.health = 7;
    BossState.status = 0x200;
    EXPECT_EQ(CheatFightProgress(), 0x900);

    BossState = saved;
    GameInfoState.LevelNumber = level;
}

} // namespace
