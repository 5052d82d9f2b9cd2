// The keg mode's coal grid and scoring: the cells of the grid, the coal a hero drops (where it
// lies, how long it lives, the coal it replaces), the chain scoring of barrels (2, 4, 6, 8 and
// then 10 along a chain, 20 and 10 for the special barrels, the strict square, the relic
// count-down and a team mate paying the rest) and the hits on heroes near a point.
#include <string>

#include "keg_fixture.h"
#include "../../door_kinds.h"
#include "game/hero/herofields.h"
#include "game/hero/herohooks.h"
#include "game/shell/gameinfo.h"
#include "render/layer/subobject.h"

namespace kegtest {

namespace {

using KegScore = KegLevel;

TEST(ChaseGrid, CellsOfTheSquare)
{
    const struct {
        int32_t x, z, cell;
    } cases[] = {
        {-2560, -2560, 0},   {-2433, -2560, 0},  {-2432, -2560, 1}, {2559, 2559, 1599}, {0, 0, 20 * 40 + 20},
        {-1, -1, 19 * 40 + 19}, {0, -2560, 20}, {-2560, 128 - 2560, 40}, {2560, 0, -1}, {-2561, 0, -1},
        {0, 2560, -1},       {0, -2561, -1},
    };
    for (const auto &c : cases)
        EXPECT_EQ(chase_cell(c.x, c.z), c.cell) << c.x << ", " << c.z;
}

// Where a dropped coal lies: the character's distance in the direction yaw + angle, its height
// above the hero; x and z held inside the grid.
TEST_F(KegScore, DroppedCoalLiesBehindTheHero)
{
    const struct {
        uint16_t character;
        int16_t yaw;
        int32_t hx, hz;
        int32_t x, z, y;
    } cases[] = {
        {1, 900, 0, 0, 0, 130, -220},      // angle -900: yaw 900 drops it straight ahead (+z)
        {3, 2996, 0, 0, 0, 100, -200},     // angle 1100
        {5, 1500 + 1024, 0, 0, 130, 0, -250}, // angle -1500, toward +x
        {6, 1500 + 3072, 100, 200, -30, 200, -300},
        {2, 1200 + 1024, 2500, 0, 2559, 0, -250}, // held at the grid's edge
        {8, 1100 + 2048, 0, -2500, 0, -2559, -300},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE("character " + std::to_string(c.character));
        empty();
        Heroes[0].character = c.character;
        Heroes[0].model_engine->position = {c.hx, 0, c.hz};
        Heroes[0].model_engine->rs.angles.y = c.yaw;
        GameInfoState.CpuPlayers[0] = 0;
        NasObject *coal = ChaseSpawnCoal(0);
        ASSERT_NE(coal, nullptr);
        const LongVector &p = coal->first_engine->position;
        EXPECT_NEAR(p.x, c.x, 1);
        EXPECT_NEAR(p.z, c.z, 1);
        EXPECT_EQ(p.y, c.y);
        EXPECT_EQ(chase_word(coal, COAL_OWNER), 0);
        EXPECT_EQ(chase_word(coal, COAL_LIFE), 60);
        EXPECT_EQ(ChaseGrid[chase_cell(p.x, p.z)], coal);
        EXPECT_EQ(coal->first_engine->rs.angles.y, c.yaw);
    }
}

// A computer hero's coal lives skill 60 / 16 frames.
TEST_F(KegScore, ComputerCoalLivesByItsSkill)
{
    const struct {
        uint8_t cpu;
        int16_t skill;
        int32_t life;
    } cases[] = {{0, 5, 60}, {1, 16, 60}, {1, 8, 30}, {1, 31, 116}, {1, 0, 0}};
    for (const auto &c : cases) {
        SCOPED_TRACE("skill " + std::to_string(c.skill));
        empty();
        GameInfoState.CpuPlayers[1] = c.cpu;
        AiPlayerSkill[1][0] = c.skill;
        at(1, 0, 0);
        NasObject *coal = ChaseSpawnCoal(1);
        ASSERT_NE(coal, nullptr);
        EXPECT_EQ(chase_word(coal, COAL_LIFE), c.life);
    }
}

TEST_F(KegScore, ACoalInAHeldCellReplacesTheOldOne)
{
    empty();
    NasObject *old = coal(300, 300, 2);
    NasObject *other = coal(300 + 128, 300, 2);
    ASSERT_TRUE(alive(old));
    NasObject *fresh = coal(300 + 40, 300 + 40, 1); // the same 128-unit cell
    EXPECT_FALSE(alive(old)) << "the replaced coal vanishes at once";
    EXPECT_TRUE(alive(other));
    EXPECT_EQ(ChaseGrid[chase_cell(300, 300)], fresh);
}

// A row of barrels 256 apart: the flame at the first sets off the rest, one from the other.
TEST_F(KegScore, AChainScoresTwoFourSixEightThenTen)
{
    empty();
    const int32_t xs[6] = {200, 456, 712, 968, 1224, 1480};
    NasObject *b[6];
    for (int i = 0; i < 6; i++)
        ASSERT_NE(b[i] = barrel(xs[i], 0), nullptr);
    int32_t delay = 0;
    const int32_t gained = CoalChainHit({0, 0, 0}, 1, 0, 300, &delay);
    EXPECT_EQ(Heroes[1].score, 2 + 4 + 6 + 8 + 10 + 10);
    EXPECT_EQ(gained, 12) << "two a barrel";
    EXPECT_EQ(delay, 60) << "each floating score 10 frames after the one before";
    for (int i = 0; i < 6; i++)
        EXPECT_EQ(chase_word(b[i], BARREL_EXPLODING), 1) << "barrel " << i;
    for (int h : {0, 2, 3})
        EXPECT_EQ(Heroes[h].score, 0);
}

TEST_F(KegScore, ChainPointsByBaseSiblingsAndSpecialBarrels)
{
    struct Barrel {
        int32_t x, z;
        uint16_t frame;
    };
    const struct {
        const char *what;
        int32_t base, half;
        Barrel barrels[3];
        int n;
        int16_t score;
        int32_t gained;
    } cases[] = {
        {"two apart, siblings", 0, 300, {{200, 0, 0x2001}, {-200, 0, 0x2001}}, 2, 2 + 4, 4},
        {"two close: the second through the first", 0, 300, {{100, 0, 0x2001}, {-100, 0, 0x2001}}, 2, 2 + 4, 4},
        {"the owner's chain count as base", 6, 300, {{0, 250, 0x2001}}, 1, 8, 2},
        {"a base near the top", 9, 300, {{0, 250, 0x2001}}, 1, 10, 2},
        {"a 20-point barrel in a chain", 0, 300, {{200, 0, 0x2001}, {456, 0, 0x2016}, {712, 0, 0x2001}}, 3,
         2 + 20 + 10, 6},
        {"a 10-point barrel first", 4, 300, {{0, 0, 0x2017}, {256, 0, 0x2001}}, 2, 10 + 10, 4},
        {"the square is strict", 0, 300, {{300, 0, 0x2001}, {0, -300, 0x2001}}, 2, 0, 0},
        {"just inside", 0, 300, {{299, 299, 0x2001}}, 1, 2, 2},
        {"a detonation's square", 0, 896, {{895, -895, 0x2001}, {-895, 895, 0x2001}, {896, 0, 0x2001}}, 3,
         2 + 4, 4},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        empty();
        for (int i = 0; i < c.n; i++) {
            NasObject *b = barrel(c.barrels[i].x, c.barrels[i].z);
            ASSERT_NE(b, nullptr);
            b->first_engine->first_sub->frame = c.barrels[i].frame;
        }
        int32_t delay = 0;
        EXPECT_EQ(CoalChainHit({0, 0, 0}, 2, c.base, c.half, &delay), c.gained);
        EXPECT_EQ(Heroes[2].score, c.score);
    }
}

TEST_F(KegScore, GrowingOrExplodingBarrelsAreNotSetOff)
{
    empty();
    NasObject *growing = make(CHASE_BARREL_TYPE, 100, 0, 0);
    NasObject *exploding = barrel(-100, 0);
    chase_word(exploding, BARREL_EXPLODING) = 1;
    int32_t delay = 0;
    EXPECT_EQ(CoalChainHit({0, 0, 0}, 0, 0, 300, &delay), 0);
    EXPECT_EQ(chase_word(growing, BARREL_EXPLODING), 0);
    EXPECT_EQ(Heroes[0].score, 0);
}

// The relic challenge takes the points off; in team play a score too small gives 0 and the
// partner pays the rest.
TEST_F(KegScore, RelicPointsAreTakenOff)
{
    const struct {
        uint32_t teams;
        int16_t score, partner_score;
        int16_t want, partner_want;
    } cases[] = {{0, 130, 120, 128, 120}, {0, 1, 120, -1, 120}, {1, 1, 50, 0, 49}, {1, 140, 50, 138, 50}};
    for (const auto &c : cases) {
        SCOPED_TRACE("teams " + std::to_string(c.teams) + " score " + std::to_string(c.score));
        TearDown();
        ModeLevel::SetUp();
        load(CHASE_LEVEL, door::RELIC);
        empty();
        GameInfoState.Teams = c.teams;
        Heroes[0].partner = 2;
        Heroes[0].score = c.score;
        Heroes[2].score = c.partner_score;
        barrel(0, 100);
        barrel(1000, 1000);
        int32_t delay = 0;
        CoalChainHit({0, 0, 0}, 0, 0, 300, &delay);
        EXPECT_EQ(Heroes[0].score, c.want);
        EXPECT_EQ(Heroes[2].score, c.partner_want);
    }
    GameInfoState.Teams = 0;
}

// Every 8th barrel made is worth 10, every 32nd 20; the rest count along the chain.
TEST_F(KegScore, TheBarrelCountPicksTheSpecialBarrels)
{
    const struct {
        int32_t made_before;
        uint16_t frame;
        int32_t points;
    } cases[] = {{0, 0x2001, 0}, {6, 0x2001, 0}, {7, 0x2017, 10}, {15, 0x2017, 10}, {23, 0x2017, 10},
                 {31, 0x2016, 20}, {32, 0x2001, 0}, {63, 0x2016, 20}, {39, 0x2017, 10}};
    for (const auto &c : cases) {
        SCOPED_TRACE("barrel " + std::to_string(c.made_before + 1));
        empty();
        ChaseBarrelCount = c.made_before;
        NasObject *b = make(CHASE_BARREL_TYPE, 0, 0, 0);
        ASSERT_NE(b, nullptr);
        EXPECT_EQ(ChaseBarrelCount, c.made_before + 1);
        EXPECT_EQ(b->first_engine->first_sub->frame, c.frame);
        EXPECT_EQ(chase_barrel_points(b), c.points);
        EXPECT_EQ(chase_word(b, BARREL_CLAIM), -23);
        EXPECT_EQ(ChaseBarrels[0], b);
    }
}

// Every other hero within the square (inclusive) is hit, unless it blinks, has a result or
// is out, or the round is over.
TEST_F(KegScore, HitsOnHeroesNearAPoint)
{
    const struct {
        const char *what;
        int32_t x, z;
        int16_t flash;
        uint16_t status;
        int32_t over;
        bool hit;
    } cases[] = {
        {"inside", 500, -500, 0, 0, 0, true},       {"on the edge", 896, 896, 0, 0, 0, true},
        {"just outside", 897, 0, 0, 0, 0, false},   {"blinking", 0, 0, 5, 0, 0, false},
        {"a winner", 0, 0, 0, 0x200, 0, false},     {"out", 0, 0, 0, 0x2000, 0, false},
        {"round over", 0, 0, 0, 0, 1, false},       {"no result (not among 0xFA00)", 0, 0, 0, 0x100, 0, true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        empty();
        SetHeroAction(1, CHASE_ACT_IDLE);
        SetHeroAction(0, CHASE_ACT_IDLE);
        at(1, c.x, c.z);
        at(0, 0, 0);
        Heroes[1].flash_timer = c.flash;
        const uint16_t status = Heroes[1].status;
        Heroes[1].status = c.status;
        ChaseRoundOver = c.over;
        ChaseHitHeroesNear({0, 0, 0}, 0, 896);
        EXPECT_EQ(Heroes[1].action == CHASE_ACT_HIT, c.hit);
        EXPECT_EQ(Heroes[0].action, CHASE_ACT_IDLE) << "the hero itself is never hit";
        Heroes[1].status = status;
        Heroes[1].flash_timer = 0;
    }
}

} // namespace

} // namespace kegtest
