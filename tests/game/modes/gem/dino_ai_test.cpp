// The gem mode's computer player: the steering bits and stick angles, the ray tests, the
// victim's draw, the rams it tries, the tasks with and without a gem, the flee task's end and
// a dazed hero's pad.
#include <string>

#include "dino_fixture.h"
#include "game/hero/hero.h"
#include "game/shell/gameinfo.h"
#include "render/layer/subobject.h"

namespace dinotest {

// Puts heroes and gems at chosen places in the gem arena and checks which task, plan and pad input
// the computer player comes to. SetUp leaves the arena without gems, makes all four heroes
// computer-played with no task or plan, and turns teams off. The tests fill in the hero's bot
// record, then call either a single routine or DinoAI_Think, which picks or continues the task and
// writes the hero's pad. Gems live in the shared DinoGems table, and a carried gem has to be
// entered on the gem and on its hero alike, since gem() sets just the state.
struct DinoAi : DinoLevel {
    void SetUp() override
    {
        DinoLevel::SetUp();
        empty();
        for (int h = 0; h < 4; h++) {
            // The row runs x -2400, -800, 800, 2400 at z 2400, so a hero put at the centre has
            // nobody nearer than about 2500 until a test moves one.
            hero_at(h, -2400 + 1600 * h, 2400, 0);
            GameInfoState.CpuPlayers[h] = 1;
            Heroes[h].ai->think = 0;
            Heroes[h].ai->own_a[6] = 0;
            AiPlayerSkill[h][2] = 16;
            dino_bot(h)->think = nullptr;
            dino_bot(h)->plan = DINO_PLAN_NONE;
        }
        GameInfoState.Teams = 0;
    }
    // Sets just the status bit; the model keeps its place on the arena.
    static void out(int h) { Heroes[h].status |= HERO_OUT; }
};

TEST(DinoRay, ASegmentAgainstACircle)
{
    // The ray is a segment, not an endless line: a circle past either end counts only if it
    // reaches back over that end. Both functions have to agree on every row.
    struct Case {
        int32_t cx, cz, r;
        int hit;
    } cases[] = {
        {100, 500, 200, 1}, // beside the middle of the ray
        {300, 500, 200, 0}, // 300 to the side
        {0, 1300, 200, 0},  // 300 past its end
        {0, 1150, 200, 1},  // 150 past its end
        {0, -150, 200, 1},  // around its start
        {0, -250, 200, 0},  // behind it
    };
    const LongVector start = {0, 0, 0}, ray = {0, 0, 1000};
    for (const Case &c : cases) {
        const LongVector centre = {c.cx, 0, c.cz};
        EXPECT_EQ(DinoRayHit(&start, &ray, &centre, c.r), c.hit) << c.cx << ", " << c.cz;
        LongVector at = {};
        EXPECT_EQ(DinoRayHitB(&start, &ray, &centre, c.r, &at), c.hit) << c.cx << ", " << c.cz;
    }
    // The meeting point is the nearer one: a circle of 200 at (0, 500) is met at (0, 300).
    const LongVector centre = {0, 0, 500};
    // The ray crosses this circle at z 300 and again at z 700; 2 units of rounding are allowed.
    LongVector at = {};
    ASSERT_EQ(DinoRayHitB(&start, &ray, &centre, 200, &at), 1);
    EXPECT_NEAR(at.z, 300, 2);
    EXPECT_EQ(at.x, 0);
}

TEST_F(DinoAi, SteersByEighthsTowardTheTarget)
{
    // Bits are 0x10 for +z, 0x20 for +x, 0x40 for -z and 0x80 for -x, and a diagonal has two of
    // them. The stick goes round in 4096 from +z through +x in steps of 512: (700, 900) lies at
    // about 431 and is given as 512. A model's facing counts differently, with 0 toward -z.
    struct Case {
        int32_t x, z;
        uint32_t bits;
        int32_t stick;
    } cases[] = {
        {0, 900, 0x10, 0},       {700, 900, 0x30, 512},   {700, 0, 0x20, 1024},  {700, -900, 0x60, 1536},
        {0, -900, 0x40, 2048},   {-700, -900, 0xC0, 2560}, {-700, 0, 0x80, 3072}, {-700, 900, 0x90, 3584},
    };
    for (const Case &c : cases) {
        hero_at(0, 0, 0, 0);
        DinoBot *b = dino_bot(0);
        // The routine is called without DinoAI_Think, so both ends of the way are given here.
        b->own = {0, 0, 0};
        b->target = {c.x, 0, c.z};
        *(uint32_t *)(void *)Heroes[0].ai->own_a = 0;
        DinoAI_SteerToTarget(0);
        // own_a is read as raw bytes: the button word at 0, the 16-bit stick angle at 4. The word
        // was cleared before the call, so bits of the previous case can't stay in it.
        EXPECT_EQ(*(uint32_t *)(void *)Heroes[0].ai->own_a & 0xF0, c.bits) << c.x << ", " << c.z;
        EXPECT_EQ(*(uint16_t *)(void *)(Heroes[0].ai->own_a + 4), c.stick) << c.x << ", " << c.z;
    }
}

TEST_F(DinoAi, NoVictimWhenEveryOtherHeroIsOut)
{
    out(1);
    out(2);
    out(3);
    // The victim is drawn at random, so one call would prove little; repeating it shows that a
    // hero who is out doesn't come up.
    for (int k = 0; k < 20; k++)
        EXPECT_EQ(DinoAI_PickVictim(0), -1);
    EXPECT_EQ(DinoAI_ShotBlocked(0), 0);
    Heroes[2].status &= (uint16_t)~HERO_OUT;
    for (int k = 0; k < 20; k++)
        EXPECT_EQ(DinoAI_PickVictim(0), 2) << "the one hero left carries the whole weight";
}

TEST_F(DinoAi, RamsOnlyAVictimRightInFront)
{
    struct Case {
        const char *what;
        int32_t x, z;
        uint32_t teams;
        int blocked;
    } cases[] = {
        {"in front", 0, -600, 0, 1},
        {"behind", 0, 600, 0, 0},
        {"to the side", 600, -200, 0, 0},
        {"too far", 0, -1100, 0, 0},
        {"a team mate in front", 0, -600, 1, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // The leaders and partners are set in each case but matter only with Teams on: the first
        // and the last row differ in nothing else, and the last one gives no ram.
        GameInfoState.Teams = c.teams;
        GameInfoState.TeamLeaderA = 0;
        GameInfoState.TeamLeaderB = 2;
        Heroes[0].partner = 1;
        Heroes[1].partner = 0;
        hero_at(0, 0, 0, 0); // facing 0: its path and rays go toward -z
        hero_at(1, c.x, c.z, 0);
        // Leaves hero 1 as the sole candidate, so the random draw can't change the result.
        out(2);
        out(3);
        EXPECT_EQ(DinoAI_ShotBlocked(0), c.blocked);
    }
    GameInfoState.Teams = 0;
}

TEST_F(DinoAi, WithoutAGemItChasesTheNearestAndRunsNoPlan)
{
    hero_at(0, 0, 0, 0);
    // Gem 1 is about 583 away, gem 0 is 2000. Gem 2 lies right under the hero but is still
    // waiting, so it must not be taken.
    gem(0, 2000, 0, GEM_LOOSE);
    gem(1, 500, 300, GEM_LOOSE);
    gem(2, 0, 0, GEM_WAITING);
    DinoAI_Think(0);
    DinoBot *b = dino_bot(0);
    EXPECT_EQ(b->think, &DinoAI_ChaseGem);
    EXPECT_EQ(b->target_gem, 1);
    EXPECT_EQ(b->plan, DINO_PLAN_NONE);
    EXPECT_EQ(b->target.x, 500);
    EXPECT_EQ(Pads[0].hero_held & 0xF0, 0x30) << "toward +x, +z";
    EXPECT_EQ(Pads[0].stick_angle, 512);
}

TEST_F(DinoAi, WithAGemItNeverChasesAndDrawsAPlan)
{
    int flee = 0, back = 0;
    for (int k = 0; k < 40; k++) {
        hero_at(0, 0, 0, 0);
        NasObject *o = gem(0, 0, 0, GEM_CARRIED);
        dino_gem(o)->holder = 0;
        dino_hero(0)->carrying = 1;
        dino_hero(0)->gem = o;
        // The same loose gem that the empty-handed hero goes for, here as a bait that must be
        // ignored.
        gem(1, 500, 300, GEM_LOOSE);
        DinoBot *b = dino_bot(0);
        // Task and plan are cleared so that each round draws afresh instead of going on with the
        // last one.
        b->think = nullptr;
        b->plan = DINO_PLAN_NONE;
        DinoAI_Think(0);
        EXPECT_NE(b->think, &DinoAI_ChaseGem);
        EXPECT_NE(b->think, &DinoAI_GuardGem);
        ASSERT_TRUE(b->plan == DINO_PLAN_RETURN || b->plan == DINO_PLAN_FLEE || b->plan == DINO_PLAN_SHOOT)
            << "plan " << b->plan;
        back += b->plan == DINO_PLAN_RETURN;
        // A flee with nobody near turns into a shot, so both plans count as a drawn flee.
        flee += b->plan != DINO_PLAN_RETURN;
        // The table holds plain pointers: once the gems are killed, its entries are cleared so
        // that the next round doesn't meet dead objects.
        KillNAS(o);
        KillNAS(DinoGems[1]);
        DinoGems[0] = DinoGems[1] = nullptr;
    }
    // At even odds, 5 or fewer out of 40 comes up less than once in a million runs, so chance
    // alone hardly fails this.
    EXPECT_GT(flee, 5) << "half the draws flee";
    EXPECT_GT(back, 5) << "half carry it back";
}

TEST_F(DinoAi, TheFleeEndsAtOnceWithNobodyNearAndTheShotFollows)
{
    hero_at(0, 0, 0, 0);
    NasObject *o = gem(0, 0, 0, GEM_CARRIED);
    dino_gem(o)->holder = 0;
    dino_hero(0)->carrying = 1;
    dino_hero(0)->gem = o;
    DinoBot *b = dino_bot(0);
    b->plan = DINO_PLAN_FLEE;
    b->plan_time = 60;
    b->think = DinoAI_Wander;
    // 60 frames are left on the plan, yet one call ends it, because the nearest hero stands about
    // 2500 away. The routine itself puts the next task in its own place.
    DinoAI_Wander(0);
    EXPECT_EQ(b->think, &DinoAI_ShootGem);
    EXPECT_EQ(b->plan, DINO_PLAN_SHOOT);
}

TEST_F(DinoAi, AShotAtTheGoalWhenTheAimingRayMeetsIt)
{
    ASSERT_NE(DinoGoal, nullptr);
    DinoGoal->x = 0;
    DinoGoal->z = 2816;
    // At 2150 the ray is 102 units, about 9 degrees, off and passes some 595 from the goal, inside
    // the 768. At 0 it points the other way.
    struct Case {
        int16_t facing;
        bool shoots;
    } cases[] = {{2048, true}, {2150, true}, {2300, false}, {0, false}, {1024, false}};
    for (const Case &c : cases) {
        // A facing of 2048 moves and aims toward +z; the goal 3816 ahead is met within 768 by a
        // ray up to 11 degrees (about 130) off, not at 2300 (1431 to its side).
        hero_at(0, 0, -1000, c.facing);
        NasObject *o = gem(0, 0, -1000, GEM_CARRIED);
        dino_gem(o)->holder = 0;
        dino_hero(0)->carrying = 1;
        dino_hero(0)->gem = o;
        DinoBot *b = dino_bot(0);
        b->think = DinoAI_ShootGem;
        b->plan = DINO_PLAN_SHOOT;
        // Starts from a value other than 8, so the 8 expected after the throw can't be a leftover.
        b->aim = 3;
        DinoAI_Think(0);
        EXPECT_EQ((Pads[0].hero_held & 0x8000) != 0, c.shoots) << "facing " << c.facing;
        if (c.shoots) {
            // The throw drops the task and the plan, so the next DinoAI_Think has to choose again.
            EXPECT_EQ(b->think, nullptr);
            EXPECT_EQ(b->plan, DINO_PLAN_NONE);
            EXPECT_EQ(b->aim, 8);
        }
        KillNAS(o);
        DinoGems[0] = nullptr;
    }
}

TEST_F(DinoAi, ADazedHerosPadIsLeftAlone)
{
    hero_at(1, 0, 0, 0);
    gem(0, 900, 0, GEM_LOOSE);
    Heroes[1].hold_timer = 2;
    // A mark outside the direction bits: the whole word stays equal to it only if the pad isn't
    // written.
    Pads[1].hero_held = 0x0004;
    DinoAI_Think(1);
    EXPECT_EQ(Pads[1].hero_held, 0x0004);
    // With the timer at 0 the same call writes the pad, which shows that the daze alone held it
    // back. The gem lies toward +x, hence 0x20.
    Heroes[1].hold_timer = 0;
    DinoAI_Think(1);
    EXPECT_EQ(Pads[1].hero_held & 0xF0, 0x20);
}

} // namespace dinotest

namespace dinotest {

// The carry-back plan: the hero heads for (0, -2816) across from the goal's rest place, takes
// up the carry plan within 512 of it, and the carry plan holds only inside the 5-point zone
// (the test map's z <= -1400); outside it the hero flees for 60 frames.
TEST_F(DinoAi, TheCarryBackPlanEndsInTheFivePointZone)
{
    // From (600, -1000) the far point is about 1900 away, so the hero keeps returning; at (0,
    // -2400) it is 416, under 512, and the plan changes while the direction stays down. In the
    // carry rows z -2000 is inside the zone and -1300 is 100 outside its edge.
    struct Case {
        const char *what;
        int32_t plan, x, z;
        int32_t want_plan;
        uint32_t bits; // the direction bits written
    } cases[] = {
        {"on its way back", DINO_PLAN_RETURN, 600, -1000, DINO_PLAN_RETURN, PAD_LEFT | PAD_DOWN},
        {"416 from the far point", DINO_PLAN_RETURN, 0, -2400, DINO_PLAN_CARRY, PAD_DOWN},
        {"carrying in the 5-point zone", DINO_PLAN_CARRY, 300, -2000, DINO_PLAN_CARRY, PAD_LEFT | PAD_UP},
        {"carrying outside it", DINO_PLAN_CARRY, 300, -1300, DINO_PLAN_FLEE, 0},
    };
    ASSERT_NE(DinoGoal, nullptr);
    DinoGoal->x = 0;
    DinoGoal->z = 2816;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        hero_at(0, c.x, c.z, 0); // facing 0: aimed away from the goal
        NasObject *o = gem(0, c.x, c.z, GEM_CARRIED);
        dino_gem(o)->holder = 0;
        dino_hero(0)->carrying = 1;
        dino_hero(0)->gem = o;
        DinoBot *b = dino_bot(0);
        b->plan = c.plan;
        // With the plan given and no task, DinoAI_Think goes on from that plan instead of drawing
        // one.
        b->think = nullptr;
        b->aim = 8;
        DinoAI_Think(0);
        EXPECT_EQ(b->plan, c.want_plan);
        EXPECT_EQ(Pads[0].hero_held & PAD_DPAD, c.bits);
        EXPECT_EQ(Pads[0].hero_held & PAD_SQUARE, 0u) << "no throw away from the goal";
        // The change to fleeing sets a fresh 60 frames, and no direction is held yet in the frame
        // of the change.
        if (c.want_plan == DINO_PLAN_FLEE) {
            EXPECT_EQ(b->plan_time, 60);
        }
        KillNAS(o);
        DinoGems[0] = nullptr;
    }
}

} // namespace dinotest
