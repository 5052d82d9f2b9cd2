// The asteroid roll on the loaded level: thrown from (hero 0's x, -256, 6912) toward (x, 0, 2304)
// at 160 a frame with gravity 12, it bounces on the floor (y 0) with 200/256 of its speeds and
// ends at its fourth landing or once it is more than 10240 from the course's origin.
#include <gtest/gtest.h>

#include "game/hero/hero.h"
#include "tests/game/modes/finalboss/k7z_fixture.h"

namespace k7ztest {

using QXVRoll = K7ZLevel;

// The throw: 4608 to go at 160 a frame is 28 frames, so the rise is 256 / 28 - 14 * 12 = -159;
// straight back along z at -160. Worked frame by frame: it lands at frames 29 (z 2272), 55, 78
// and 99, the last ending it.
TEST_F(QXVRoll, TheRockIsThrownAndBouncesFourTimes)
{
    Heroes[0].model_engine->position = {300, -1152, 0};
    NasObject *o = CreateNAS(0, 0, 0, QXV_ROLL_TYPE, NAS_CREATE_DEFAULT);
    ASSERT_NE(o, nullptr);
    EngineRecord *e = o->first_engine;
    EXPECT_EQ(e->position.x, 300);
    EXPECT_EQ(e->position.y, -256);
    EXPECT_EQ(e->position.z, 6912);
    EXPECT_EQ(o->general[1].i[0], -159);
    EXPECT_EQ(o->general[1].i[1], 0);
    EXPECT_EQ(o->general[2].i[0], -160);
    const struct {
        int32_t frame, landings;
        bool alive;
    } cases[] = {{28, 0, true}, {29, 1, true}, {54, 1, true}, {55, 2, true}, {78, 3, true}, {98, 3, true}, {99, 4, false}};
    int32_t frame = 0;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.frame);
        for (; frame < c.frame; frame++)
            plot(o, 1);
        EXPECT_EQ((o->status & NAS_ALIVE) != 0, c.alive);
        if (!c.alive)
            break;
        EXPECT_EQ(o->general[2].i[1], c.landings);
        if (c.frame == 29) {
            EXPECT_EQ(e->position.y, 0);
            EXPECT_EQ(e->position.z, 2272);
            EXPECT_EQ(o->general[1].i[0], -147) << "up again with 200/256 of its speed";
            EXPECT_EQ(o->general[2].i[0], -125);
        }
        EXPECT_EQ(e->next_engine->position.z, e->position.z) << "the shadow goes with it";
        EXPECT_EQ(e->next_engine->position.y, 0);
    }
}

// Far from the course's origin the rock is gone at once.
TEST_F(QXVRoll, AFarRockEnds)
{
    const struct {
        int32_t z;
        bool alive;
    } cases[] = {{9000, true}, {10500, false}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.z);
        NasObject *o = CreateNAS(0, 0, 0, QXV_ROLL_TYPE, NAS_CREATE_DEFAULT);
        ASSERT_NE(o, nullptr);
        o->first_engine->position = {0, -2000, c.z};
        plot(o, 1);
        EXPECT_EQ((o->status & NAS_ALIVE) != 0, c.alive);
        if (o->status & NAS_ALIVE)
            KillNAS(o);
    }
}

} // namespace k7ztest
