// The keg mode's round: what InitialiseCHASE makes and sets by game kind (the clock, the
// objects, the relic scores, the run speeds), each hero's start, the arena rule, and the
// round's end once a hero wins.
#include <string>
#include <vector>

#include "keg_fixture.h"
#include "../../door_kinds.h"
#include "game/front/panel/panelclock.h"
#include "game/hero/herohooks.h"
#include "game/level/levelload.h"
#include "game/shell/gameinfo.h"

namespace kegtest {

namespace {

using KegRound = KegLevel;

TEST_F(KegRound, InitByGameKind)
{
    const struct {
        uint16_t kind;
        uint32_t teams;
        int variant;
        uint32_t time; // packed m:ss
        int eggs;
        int16_t cpu_score, human_score; // -1: the scores start at 0
    } cases[] = {
        {0x01, 0, 0, 0x130, 0, -1, -1},
        {door::CRYSTAL, 0, 1, 0x130, 1, -1, -1},
        {door::GEM, 0, 0, 0x130, 0, -1, -1},
        {door::RELIC, 0, 0, 0x100, 0, 120, 130},
        {door::RELIC, 1, 0, 0x40, 0, 120, 140},
        {door::PLATINUM, 0, 0, 0x100, 0, 120, 130},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE("kind " + std::to_string(c.kind) + " teams " + std::to_string(c.teams));
        TearDown();
        ModeLevel::SetUp();
        load(CHASE_LEVEL, c.kind);
        EXPECT_EQ(GameInfoState.LevelVariant, c.variant);
        GameInfoState.Teams = c.teams;
        const uint8_t cpu[4] = {1, 0, 1, 0};
        for (int h = 0; h < 4; h++) {
            GameInfoState.CpuPlayers[h] = cpu[h];
            Heroes[h].score = 0;
        }
        bare();
        InitialiseCHASE();
        EXPECT_EQ(Clock_Time >> 8, c.time);
        EXPECT_EQ(Clock_flags, 0x81C0 | 0x400);
        EXPECT_EQ(count(CHASE_BARREL_GENERATOR_TYPE), 1);
        EXPECT_EQ(count(CHASE_FIRE_TYPE), 2);
        EXPECT_EQ(count(CHASE_PU_GENERATOR_TYPE), 1);
        EXPECT_EQ(count(CHASE_EGG_TYPE), c.eggs);
        EXPECT_EQ(ChaseArenaRadius, 2360);
        EXPECT_EQ(ChaseArenaShrink, 1668);
        EXPECT_EQ(ChaseRoundOver, 0);
        EXPECT_EQ(World_floor_level, 0);
        for (int h = 0; h < 4; h++) {
            const int16_t want = c.cpu_score < 0 ? 0 : cpu[h] ? c.cpu_score : c.human_score;
            EXPECT_EQ(Heroes[h].score, want) << "hero " << h;
        }
    }
    GameInfoState.Teams = 0;
}

// The two fires stand half a turn apart on the circle of 2304.
TEST_F(KegRound, TheFiresStandOppositeOnTheirCircle)
{
    bare();
    InitialiseCHASE();
    const int32_t row = nas_find_type(CHASE_FIRE_TYPE);
    std::vector<LongVector> at;
    for (NasObject *o = NASActiveHead; o; o = o->active_next)
        if (o->type_index == row)
            at.push_back(o->first_engine->position);
    ASSERT_EQ(at.size(), 2u);
    EXPECT_NEAR(at[0].x, -at[1].x, 2);
    EXPECT_NEAR(at[0].z, -at[1].z, 2);
    for (const LongVector &p : at)
        EXPECT_NEAR(mode_xz_distance(p.x, p.z), 2304, 2);
}

// A person runs 35 slowly and 60 fast; a computer hero (2 S + 68) 35 / 100 and 60 / 100, S
// being hero 3's skill.
TEST_F(KegRound, RunSpeedsByPersonAndSkill)
{
    const struct {
        int16_t skill;
        int16_t slow, fast;
    } cases[] = {{16, 35, 60}, {0, 23, 40}, {31, 45, 78}, {10, 30, 52}};
    for (const auto &c : cases) {
        SCOPED_TRACE("skill " + std::to_string(c.skill));
        bare();
        const uint8_t cpu[4] = {0, 1, 1, 1};
        for (int h = 0; h < 4; h++)
            GameInfoState.CpuPlayers[h] = cpu[h];
        AiPlayerSkill[3][0] = c.skill;
        InitialiseCHASE();
        for (int h = 0; h < 4; h++) {
            const int16_t *row = HeroHooks.RunSpeeds + 3 * Heroes[h].character;
            EXPECT_EQ(row[0], cpu[h] ? c.slow : 35) << "hero " << h;
            EXPECT_EQ(row[1], cpu[h] ? c.fast : 60) << "hero " << h;
        }
    }
}

TEST_F(KegRound, KeepInBoundsLeavesTheInnerSquareAndPullsBackPastTheRim)
{
    const struct {
        int32_t x, z;
        int moved;
        int32_t wx, wz; // where it ends (within 1)
    } cases[] = {
        {1668, 1668, 0, 1668, 1668},   // the square's corner: 2358 from the centre, never tested
        {1668, -1668, 0, 1668, -1668},
        {1700, 1700, 1, 1669, 1669},   // 2404 from the centre: 44 inward along the diagonal
        {2000, 0, 0, 2000, 0},         // outside the square, inside the circle
        {3000, 0, 1, 2360, 0},
        {0, -2500, 1, 0, -2360},
        {-2360, 0, 0, -2360, 0},       // on the rim
    };
    EngineRecord e{};
    for (const auto &c : cases) {
        SCOPED_TRACE(std::to_string(c.x) + ", " + std::to_string(c.z));
        e.position = {c.x, 0, c.z};
        EXPECT_EQ(CHASE_KeepInBounds(&e), c.moved);
        EXPECT_NEAR(e.position.x, c.wx, 1);
        EXPECT_NEAR(e.position.z, c.wz, 1);
    }
}

TEST_F(KegRound, EachHeroStartsAliveWithItsFlameSoundAndAFreshComputerPlayer)
{
    for (int h = 0; h < 4; h++) {
        SCOPED_TRACE("hero " + std::to_string(h));
        EXPECT_EQ(Heroes[h].action, CHASE_ACT_IDLE);
        EXPECT_EQ(ChaseHeroState[h].alive, 1);
        EXPECT_EQ(ChaseHeroState[h].pickup, 0);
        EXPECT_EQ(ChaseFlameObj[h], 0);
        ASSERT_NE(ChaseFlameTimer[h], nullptr);
        EXPECT_EQ(chase_alive(h), 1);
    }
    ChaseHeroSlots[2] = {CHASE_BOT_BARREL, 40, 0x8000, 5, 6, 7, nullptr, nullptr, 2, 0};
    GameInfoState.CpuPlayers[2] = 1;
    Heroes[2].score = 33;
    ChaseInitHero(2);
    EXPECT_EQ(ChaseHeroSlots[2].mode, CHASE_BOT_PAUSE);
    EXPECT_EQ(ChaseHeroSlots[2].countdown, 1);
    EXPECT_EQ(ChaseHeroSlots[2].burning, 0);
    EXPECT_EQ(ChaseHeroSlots[2].heading, 0);
    EXPECT_EQ(Heroes[2].score, 0);
    EXPECT_EQ(Heroes[2].model_engine->rs.angles.y, 1024);
}

// The generators and the pick-up's making stop once a hero has won.
TEST_F(KegRound, AWinnerEndsTheGenerators)
{
    bare();
    InitialiseCHASE();
    run(2);
    ASSERT_EQ(count(CHASE_BARREL_GENERATOR_TYPE), 1);
    SetHeroAction(0, CHASE_ACT_WINNER);
    EXPECT_EQ(ChaseRoundOver, 1);
    LevelSpecs.Update = nullptr;
    run(2);
    EXPECT_EQ(count(CHASE_BARREL_GENERATOR_TYPE), 0);
    EXPECT_EQ(count(CHASE_PU_GENERATOR_TYPE), 0);
    EXPECT_EQ(count(CHASE_FIRE_TYPE), 2) << "the fires circle on";
}

} // namespace

} // namespace kegtest
