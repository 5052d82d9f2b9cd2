// The flight's boss on the loaded level: it waits for the heroes, its path's events start and
// stop its weapons and end it, and its missiles home on their hero.
#include <gtest/gtest.h>

#include <cstring>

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

// The test path's events: missiles from frame 150 to 200, mines from 260 to 272, the end at 700
// (shrinking from 850), after which the heroes' fire button fires nothing.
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
    boss->general[1].i[1] = 0;
    PlotNitroBoss(boss);
    EXPECT_EQ(QXVBossDead, 1);
    EXPECT_EQ(QXVBossHitTimer, 1);
    const int32_t laser = nas_find_type(QXV_LASER_TYPE);
    const int32_t lasers = count(laser);
    Pads[0].game_pressed = PAD_SQUARE;
    QXVHeroFly(0);
    EXPECT_EQ(count(laser), lasers);
}

// The end (700) and shrinking (850) events act while the boss cruises; firing missiles or
// dropping mines, the end only marks it done for and returns it to cruising, and its climb,
// streaks and shrinking come from the next frame on.
TEST_F(QXVBoss, TheEndAndTheShrinkingWaitForTheCruise)
{
    NasObject *boss = K7ZBossNas;
    ASSERT_NE(boss, nullptr);
    Heroes[0].model_engine->position.z = -100000; // far behind: the boss holds its time
    struct Case {
        const char *what;
        int32_t frame, state;
        int32_t dead[2], hit[2], scale[2]; // after one frame, after two
    } cases[] = {
        {"cruising at the end", 710, 0, {1, 1}, {1, 1}, {6192, 6192}},
        {"firing at the end", 710, 1, {1, 1}, {0, 1}, {6192, 6192}},
        {"dropping mines at the end", 710, 2, {1, 1}, {0, 1}, {6192, 6192}},
        {"cruising while it shrinks", 860, 0, {0, 0}, {0, 0}, {6192 - 768, 6192 - 2 * 768}},
        {"firing while it shrinks", 860, 1, {0, 0}, {0, 0}, {6192, 6192}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        QXVBossDead = QXVBossHitTimer = 0;
        boss->general[1].i[0] = c.frame << 8;
        boss->general[1].i[1] = c.state;
        boss->first_engine->rs.scale = {6192, 6192, 6192};
        for (int f = 0; f < 2; f++) {
            PlotNitroBoss(boss);
            EXPECT_EQ(QXVBossDead, c.dead[f]) << "frame " << f + 1;
            EXPECT_EQ(QXVBossHitTimer, c.hit[f]) << "frame " << f + 1;
            EXPECT_EQ(boss->first_engine->rs.scale.x, c.scale[f]) << "frame " << f + 1;
        }
    }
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

// The way the boss faces: from the next key back to the key reached (the keys are 28 bytes from
// byte 76 of the track: x, y, z, frame, -, flags), or, at a holding key, from it back to the one
// before; a holding first key has no way.
TEST(QXVBossWay, FromTheNextKeyBack)
{
    uint8_t track[76 + 28 * 3] = {};
    const int32_t keys[3][6] = {{100, -500, 1000, 0, 0, 0}, {400, -900, 5000, 50, 0, 0}, {400, -900, 9000, 90, 0, 0x2000}};
    for (int32_t k = 0; k < 3; k++)
        for (int32_t w = 0; w < 6; w++)
            std::memcpy(track + 76 + 28 * k + 4 * w, &keys[k][w], 4);
    const struct {
        int32_t key;
        bool found;
        LongVector way;
    } cases[] = {
        {0, true, {-300, 400, -4000}},
        {1, true, {0, 0, -4000}},
        {2, true, {0, 0, -4000}}, // holds: from it back to key 1
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.key);
        LongVector way{};
        ASSERT_EQ(qxv_path_way(track, track + 76 + 28 * c.key, &way), c.found);
        EXPECT_EQ(way.x, c.way.x);
        EXPECT_EQ(way.y, c.way.y);
        EXPECT_EQ(way.z, c.way.z);
    }
    const int32_t hold = 0x2000;
    std::memcpy(track + 76 + 20, &hold, 4);
    LongVector way{};
    EXPECT_FALSE(qxv_path_way(track, track + 76, &way)) << "a holding first key";
}

// An eighth of the 12-bit signed way, the short way round.
TEST(QXVBossWay, TurningAPartOfTheWay)
{
    const struct {
        int32_t from, to, part, want;
    } cases[] = {
        {0, 800, 8, 100}, {100, 4000, 8, 76}, {4000, 100, 8, 4024}, {2048, 2048, 8, 2048}, {0, -400, 8, 4046},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << c.from << " to " << c.to);
        EXPECT_EQ(qxv_turn_toward(c.from, c.to, c.part), c.want);
    }
}

// Along the test path (straight on in z at one height) the boss faces back along it (yaw 2048,
// the way the heroes fly toward it) and levels its pitch.
TEST_F(QXVBoss, TheBossFacesAlongItsPath)
{
    NasObject *boss = K7ZBossNas;
    ASSERT_NE(boss, nullptr);
    EngineRecord *e = boss->first_engine;
    e->rs.angles.y = 0;
    e->rs.angles.x = 512;
    Heroes[0].model_engine->position.z = e->position.z - 100;
    QXVBossFollowPath(boss);
    EXPECT_EQ(e->rs.angles.y, 4096 - 2048 / 8) << "a half turn (-2048 the short way): an eighth of it";
    EXPECT_EQ(e->rs.angles.x, 512 - 512 / 8);
}

// A homing missile leaves a smoke puff on its second frame and every third frame after it.
TEST_F(QXVBoss, AMissileLeavesSmoke)
{
    const int32_t smoke = nas_find_type(QXV_SMOKE_TYPE);
    ASSERT_GE(smoke, 0);
    auto count = [smoke]() {
        int32_t n = 0;
        for (NasObject *o = NASActiveHead; o; o = o->active_next)
            n += o->type_index == smoke && (o->status & NAS_ALIVE);
        return n;
    };
    Heroes[0].model_engine->position = {0, -1152, 0};
    NasObject *o = CreateNAS(0, -1152, 30000, QXV_NITRO_MISSILE_TYPE, NAS_CREATE_DEFAULT);
    ASSERT_NE(o, nullptr);
    const int32_t wants[6] = {0, 1, 1, 1, 2, 2};
    int32_t made = 0;
    for (int32_t f = 0; f < 6; f++) {
        const int32_t before = count();
        plot(o, 1);
        made += count() > before;
        EXPECT_EQ(made, wants[f]) << "frame " << f + 1;
    }
}

} // namespace k7ztest
