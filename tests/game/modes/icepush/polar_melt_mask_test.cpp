// The melting mask on level 20: its set-up, its pause, its flight to a goal, the segment it
// melts on arrival, the melting's end, and its leaving when the floe is melted through or the
// round is decided, worked out by hand.
#include <cstdlib>

#include "game/modes/icepush/polar_melt.h"
#include "game/objects/nas.h"
#include "polar_fixture.h"

namespace polartest {

constexpr LongVector Far[4] = {{-1500, 0, -1500}, {1500, 0, -1500}, {-1500, 0, 1500}, {1500, 0, 1500}};

struct PolarMask : PolarLevel {
    NasObject *mask = nullptr;
    EngineRecord *e = nullptr;
    BeamRecord *b = nullptr;
    MaskRecord *m = nullptr;
    PolarMask() { level = POLAR_LEVEL_MELT; }
    void SetUp() override
    {
        PolarLevel::SetUp();
        place(Far);
        mask = CreateNAS(500, -600, 700, POLAR_MASK_TYPE, NAS_CREATE_DEFAULT);
        ASSERT_NE(mask, nullptr);
        e = mask->first_engine;
        m = polar_mask_record(mask);
        b = (BeamRecord *)FindExtension(mask, POLAR_BEAM_EXT_TYPE);
        ASSERT_NE(e, nullptr);
        ASSERT_NE(m, nullptr);
        ASSERT_NE(b, nullptr);
    }
    void TearDown() override
    {
        PolarMeltSectors = nullptr;
        PolarLevel::TearDown();
    }
    void plot(int n)
    {
        for (int i = 0; i < n; i++)
            PlotPazoPolarMask(mask);
    }
    // Flying from the centre towards (gx, gz), not turning.
    void fly_to(int32_t gx, int32_t gz)
    {
        b->state = MASK_FLYING;
        e->position.x = e->position.z = 0;
        m->goal_x = gx;
        m->goal_z = gz;
        m->spin = m->spinAim = 0;
    }
};

TEST_F(PolarMask, StartsPausingAtTheCentreWithAGoalOnTheRim)
{
    EXPECT_EQ(PolarBeamOwner, mask);
    EXPECT_EQ(e->position.x, 0);
    EXPECT_EQ(e->position.z, 0);
    EXPECT_EQ(b->state, MASK_PAUSING);
    EXPECT_EQ(b->interval, 90);
    EXPECT_EQ(b->victim, -1);
    EXPECT_EQ(m->meltTimer, 300);
    EXPECT_EQ(m->spin, 12);
    EXPECT_EQ(m->spinAim, 12);
    EXPECT_EQ(m->spinStep, 1);
    // The four first goals, at 2216 from the centre at -22.5, 67.5, 157.5 and 247.5 degrees.
    struct Goal {
        int32_t x, z;
    } goals[] = {{-848, 2047}, {2047, 848}, {848, -2047}, {-2047, -848}};
    bool one = false;
    for (const Goal &g : goals)
        one |= std::abs(m->goal_x - g.x) <= 1 && std::abs(m->goal_z - g.z) <= 1;
    EXPECT_TRUE(one) << m->goal_x << ", " << m->goal_z;
    ASSERT_NE(PolarMeltSectors, nullptr);
    for (int32_t s = 0; s < MELT_SEGMENTS; s++)
        EXPECT_EQ(PolarMeltSectors[s].form, MELT_INTACT) << s;
}

TEST_F(PolarMask, PausesNinetyOneFramesThenFlies)
{
    plot(91);
    EXPECT_EQ(b->state, MASK_PAUSING);
    plot(1);
    EXPECT_EQ(b->state, MASK_FLYING);
}

TEST_F(PolarMask, TheGoalOverASegmentsSide)
{
    // goalAngle (256 w + 4032) & 0xFC0; the goal 2216 out at that angle.
    struct Case {
        int32_t w, angle, x, z;
    } cases[] = {{1, 192, 643, 2120}, {4, 960, 2205, 216}, {0, 4032, -216, 2205}, {16, 4032, -216, 2205},
                 {9, 2240, -643, -2120}};
    for (const Case &c : cases) {
        polar_mask_goal(m, c.w);
        EXPECT_EQ(m->goalAngle, c.angle) << c.w;
        EXPECT_NEAR(m->goal_x, c.x, 2) << c.w;
        EXPECT_NEAR(m->goal_z, c.z, 2) << c.w;
    }
}

TEST_F(PolarMask, FliesToItsGoalAndMeltsTheSegmentUnderIt)
{
    // To (600, -300) by 32 a frame on each axis: x settles at 576, z at -288; the 17th frame
    // starts at (512, -288), in sector 5 (an angle of about 1358), and ends within 64 of the goal.
    fly_to(600, -300);
    plot(16);
    EXPECT_EQ(b->state, MASK_FLYING);
    EXPECT_EQ(e->position.x, 512);
    EXPECT_EQ(e->position.z, -288);
    plot(1);
    EXPECT_EQ(b->state, MASK_MELTING);
    EXPECT_EQ(m->meltTimer, 60);
    struct Want {
        int32_t s, form;
    } want[] = {{5, MELT_THROUGH}, {4, MELT_NOTCH_HIGH}, {6, MELT_NOTCH_LOW}, {3, MELT_INTACT}, {7, MELT_INTACT}};
    for (const Want &w : want) {
        EXPECT_EQ(m->segment[w.s].form, w.form) << w.s;
        EXPECT_EQ(PolarMeltSectors[w.s].form, w.form) << w.s;
    }
    EXPECT_EQ(m->spin, 0);
    EXPECT_TRUE(m->spinAim == 12 || m->spinAim == -12);
    // The melting lasts 61 frames (the timer from 60 down past 0); the pictures run meanwhile.
    plot(60);
    EXPECT_EQ(b->state, MASK_MELTING);
    EXPECT_EQ(m->segment[5].counter, 116);
    plot(1);
    EXPECT_EQ(b->state, MASK_FLYING);
    EXPECT_EQ(m->meltTimer, 240);
}

TEST_F(PolarMask, LeavesWhenTheFloeIsMeltedThroughOrTheRoundIsDecided)
{
    struct Case {
        const char *name;
        int32_t clock, all_but_five;
    } cases[] = {{"the last segment melted", 0, 1}, {"the round decided", 1, 0}};
    for (const Case &c : cases) {
        for (PolarMaskSegment &s : m->segment)
            s = c.all_but_five ? PolarMaskSegment{1, MELT_THROUGH, 116, 0x4000} : PolarMaskSegment{};
        m->segment[5] = {};
        fly_to(600, -300);
        PolarClock = c.clock;
        plot(c.clock ? 1 : 17);
        EXPECT_EQ(b->state, MASK_LEAVING) << c.name;
        const int32_t y = e->position.y;
        plot(3);
        EXPECT_EQ(e->position.y, y - 48) << c.name;
        EXPECT_EQ(b->state, MASK_LEAVING) << c.name;
        PolarClock = 0;
    }
}

} // namespace polartest
