// The flight's boss on the loaded level: it waits for the heroes, its path's events start and
// stop its weapons and end it, and its missiles home on their hero.
#include <gtest/gtest.h>

#include "game/hero/herohooks.h"
#include "game/shell/gameinfo.h"
#include "game/shell/pads.h"
#include "tests/game/modes/finalboss/k7z_fixture.h"

namespace k7ztest {

using QXVBoss = K7ZLevel;

// The path time grows by 1024 a frame only while the reference hero is within 8191 in z of the
// boss; with every hero out it grows by the forward speed.
TEST_F(QXVBoss, TheBossWaitsForTheHeroes)
{
    NasObject *boss = K7ZBossNas;
    ASSERT_NE(boss, nullptr);
    const struct {
        int32_t behind;
        uint16_t status;
        int32_t grows;
    } cases[] = {{8000, 0, 1024}, {8191, 0, 1024}, {8192, 0, 0}, {20000, 0, 0}, {20000, HERO_OUT, 256}};
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << c.behind << " status " << c.status);
        Heroes[0].status = c.status;
        Heroes[0].model_engine->position.z = boss->first_engine->position.z - c.behind;
        const int32_t before = boss->general[1].i[0];
        QXVBossFollowPath(boss);
        EXPECT_EQ(boss->general[1].i[0] - before, c.grows);
    }
    Heroes[0].status = 0;
}

// The test path's events: missiles from frame 150 to 200, mines from 260 to 272, the end at 700,
// after which the heroes' fire button fires nothing.
TEST_F(QXVBoss, PathEventsArmAndEndTheBoss)
{
    NasObject *boss = K7ZBossNas;
    ASSERT_NE(boss, nullptr);
    const int32_t missile = nas_find_type(QXV_NITRO_MISSILE_TYPE), mine = nas_find_type(QXV_NITRO_MINE_TYPE);
    auto count = [](int32_t type) {
        int32_t n = 0;
        for (NasObject *o = NASActiveHead; o; o = o->active_next)
            n += o->type_index == type;
        return n;
    };
    const struct {
        int32_t frame, state;
    } cases[] = {{100, 0}, {160, 1}, {210, 0}, {265, 2}, {280, 0}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.frame);
        boss->general[1].i[0] = c.frame << 8;
        Heroes[0].model_engine->position.z = -100000; // far behind: the boss holds its time
        PlotNitroBoss(boss);
        EXPECT_EQ(boss->general[1].i[1], c.state);
    }
    boss->general[1].i[0] = 160 << 8;
    boss->general[1].i[1] = 0;
    PlotNitroBoss(boss);
    PlotNitroBoss(boss);
    EXPECT_GE(count(missile), 1);
    boss->general[1].i[0] = 265 << 8;
    boss->general[1].i[1] = 0;
    PlotNitroBoss(boss);
    PlotNitroBoss(boss);
    EXPECT_GE(count(mine), 1);
    // The end event: the boss is done for and the lasers are refused.
    boss->general[1].i[0] = 710 << 8;
    PlotNitroBoss(boss);
    EXPECT_EQ(QXVBossDead, 1);
    EXPECT_EQ(QXVBossHitTimer, 1);
    const int32_t laser = nas_find_type(QXV_LASER_TYPE);
    const int32_t lasers = count(laser);
    Pads[0].game_pressed = PAD_SQUARE;
    QXVHeroFly(0);
    EXPECT_EQ(count(laser), lasers);
}

// A missile turns at once toward its hero and, within 512 (the height taken 256 higher), costs
// it the small damage (57 at tweak 0) and is gone.
TEST_F(QXVBoss, AMissileHomesAndStrikes)
{
    EngineRecord *h = Heroes[0].model_engine;
    h->position = {0, -1152, 5000};
    NasObject *o = CreateNAS(0, -1152 - 256, 5000 + 2000, QXV_NITRO_MISSILE_TYPE, NAS_CREATE_DEFAULT);
    ASSERT_NE(o, nullptr);
    Heroes[0].health = 255;
    SetHeroAction(0, QXV_ACT_FLY);
    for (int i = 0; i < 20 && (o->status & NAS_ALIVE); i++)
        plot(o, 1);
    EXPECT_FALSE(o->status & NAS_ALIVE);
    EXPECT_EQ(Heroes[0].health, 255 - 57);
    EXPECT_EQ(Heroes[0].action, QXV_ACT_HIT);
}

} // namespace k7ztest
