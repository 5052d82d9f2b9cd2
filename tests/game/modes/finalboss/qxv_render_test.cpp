// The flight's drawing on the loaded level: its render hook, the speed streaks' effect taken by
// the weather object, the streaks' placing, their speed level and their grey.
#include <gtest/gtest.h>

#include "game/level/retry.h"
#include "game/level/effects.h"
#include "render/layer/subobject.h"
#include "tests/game/modes/finalboss/k7z_fixture.h"

namespace k7ztest {

using QXVRender = K7ZLevel;

TEST_F(QXVRender, TheFlightDrawsThroughItsHookAndTakesTheStreaks)
{
    EXPECT_EQ(RenderHook, &QXVInitCamera);
    const int32_t weather = nas_find_type(WEATHER_TYPE);
    SubObject *streaks = nullptr;
    for (NasObject *o = NASActiveHead; o; o = o->active_next)
        if (o->type_index == weather && o->first_engine && o->first_engine->first_sub)
            streaks = o->first_engine->first_sub;
    ASSERT_NE(streaks, nullptr);
    EXPECT_EQ(streaks->draw, &QXVDrawSparks);
    EXPECT_EQ(streaks->fx_value, QXV_SPARKS);
    EXPECT_EQ(QXVSparkScale, 256);
    // Each streak starts within x -8191..8191, y -4095..4095, z 0..16383, its trail 64 on.
    const QXVSpark *p = (const QXVSpark *)streaks->fx_slot[0];
    ASSERT_NE(p, nullptr);
    for (int32_t i = 0; i < QXV_SPARKS; i++, p++) {
        SCOPED_TRACE(i);
        EXPECT_GT(p->x, -8192);
        EXPECT_LT(p->x, 8192);
        EXPECT_GT(p->y, -4096);
        EXPECT_LT(p->y, 4096);
        EXPECT_GE(p->z, 0);
        EXPECT_LT(p->z, 16384);
        EXPECT_EQ(p->x1, p->x + 64);
        EXPECT_EQ(p->y1, p->y + 64);
    }
    to_balls();
    EXPECT_EQ(RenderHook, &RenderGameScene) << "the ball phase draws the scene as usual";
}

// The speed level moves by 32 toward the alpha level and stops there.
TEST(QXVStreaks, TheSpeedLevelFollowsTheAlpha)
{
    const struct {
        int32_t scale, alpha, want;
    } cases[] = {{256, 256, 256}, {256, 1024, 288}, {1000, 1024, 1024}, {1024, 256, 992}, {270, 256, 256}};
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << c.scale << " toward " << c.alpha);
        EXPECT_EQ(qxv_spark_scale_step(c.scale, c.alpha), c.want);
    }
}

// A streak's grey is (-(z >> 6)) & 255: bright near, dark far; black while the picture fades.
TEST(QXVStreaks, TheGreyByDepth)
{
    const struct {
        int32_t z, fade, want;
    } cases[] = {{0, 0, 0}, {63, 0, 0}, {64, 0, 255}, {6400, 0, 156}, {16383, 0, 1}, {16384, 0, 0}, {6400, 512, 0}};
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << c.z << " fade " << c.fade);
        EXPECT_EQ(qxv_spark_grey(c.z, c.fade), c.want);
    }
}

} // namespace k7ztest
