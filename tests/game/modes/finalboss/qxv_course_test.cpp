// The flight's course on the loaded level: the records read from the map, the asteroids and
// big mines against the heroes and the lasers, and what team play hides.
#include <gtest/gtest.h>

#include "game/hero/herohooks.h"
#include "game/shell/gameinfo.h"
#include "render/layer/mapscene.h"
#include "render/layer/subobject.h"
#include "tests/game/modes/finalboss/k7z_fixture.h"

namespace k7ztest {

namespace {

struct QXVCourse : K7ZLevel {
    static SubObject *piece(int32_t kind)
    {
        for (int32_t n = 0; MapScene && n < MapScene->sub_count; n++)
            if (qxv_kind(&MapScene->subs[n]) == kind && qxv_special(&MapScene->subs[n]) == 0)
                return &MapScene->subs[n];
        return nullptr;
    }
    static NasObject *laser_at(const SubObject *s)
    {
        NasObject *o = CreateNAS(s->x, s->y, s->z - 100, QXV_LASER_TYPE, NAS_CREATE_DEFAULT);
        return o;
    }
    static int32_t lasers()
    {
        int32_t n = 0;
        for (NasObject *o = QXVLasers; o; o = o->group_next)
            n++;
        return n;
    }
};

} // namespace

// The test course holds two orbiting asteroids (kinds 5 and 8) and one spinner; each asteroid
// record starts with 3 laser hits, the small reach (937024 squared) and no hit.
TEST_F(QXVCourse, RecordsAreReadFromTheMap)
{
    EXPECT_EQ(QXVAsteroidCount, 2);
    EXPECT_EQ(QXVMineCount, 1);
    for (int32_t r = 0; r < QXVAsteroidCount; r++) {
        EXPECT_EQ(QXVAsteroids[r].lasers, 3);
        EXPECT_EQ(QXVAsteroids[r].radius_sq, 937024);
        EXPECT_EQ(QXVAsteroids[r].reach, 2048);
        EXPECT_EQ(QXVAsteroids[r].hit, 0);
    }
}

// An asteroid takes five laser hits (the fifth destroys it); a big mine takes none.
TEST_F(QXVCourse, LasersBreakAsteroidsNotBigMines)
{
    SubObject *s = piece(5);
    ASSERT_NE(s, nullptr);
    for (int32_t shot = 1; shot <= 5; shot++) {
        SCOPED_TRACE(shot);
        ASSERT_NE(laser_at(s), nullptr);
        QXVAsteroidHitHero(s, 0);
        EXPECT_EQ(lasers(), 0) << "the laser is spent";
        EXPECT_EQ(QXVAsteroids[0].hit, shot == 5 ? 1 : 0);
    }
    QXVAsteroids[1].big = 1;
    QXVAsteroids[1].radius_sq = 4840000;
    SubObject *b = piece(8);
    ASSERT_NE(b, nullptr);
    for (int32_t shot = 1; shot <= 6; shot++) {
        laser_at(b);
        QXVAsteroidHitHero(b, 1);
    }
    EXPECT_EQ(QXVAsteroids[1].hit, 0);
}

// What a hero that flies into an asteroid or a big mine loses: the small or the big damage
// (57 and 230 at tweak 0), nothing in the hit action already; with the no-harm cheat armed a big
// mine doesn't react and an asteroid bursts without damage.
TEST_F(QXVCourse, WhatAHeroLosesToTheCourse)
{
    const struct {
        bool big;
        uint32_t cheats;
        bool already_hit;
        int16_t health_after;
        int32_t hit_after;
    } cases[] = {
        {false, 0, false, 255 - 57, 1},           {true, 0, false, 255 - 230, 1},
        {false, 0, true, 255, 1},                 {true, 0, true, 255, 1},
        {false, 0x80000001u, false, 255, 1},      {true, 0x80000001u, false, 255, 0},
    };
    SubObject *s = piece(5);
    ASSERT_NE(s, nullptr);
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << "big " << c.big << " cheats " << c.cheats << " hit " << c.already_hit);
        GameInfoState.CheatFlags = c.cheats;
        QXVAsteroids[0].big = c.big;
        QXVAsteroids[0].radius_sq = c.big ? 4840000 : 937024;
        QXVAsteroids[0].hit = 0;
        Heroes[0].status = 0;
        Heroes[0].health = 255;
        SetHeroAction(0, c.already_hit ? QXV_ACT_HIT : QXV_ACT_FLY);
        Heroes[0].model_engine->position = {s->x + 300, s->y, s->z};
        QXVAsteroidHitHero(s, 0);
        EXPECT_EQ(Heroes[0].health, c.health_after);
        EXPECT_EQ(QXVAsteroids[0].hit, c.hit_after);
    }
}

// Kind 8 pieces are shown only outside team play.
TEST_F(QXVCourse, TeamPlayHidesTheLonePlayPieces)
{
    SubObject *s = piece(8);
    ASSERT_NE(s, nullptr);
    for (uint32_t teams : {0u, 1u}) {
        SCOPED_TRACE(teams);
        GameInfoState.Teams = teams;
        Heroes[0].model_engine->position = {0, -1152, s->z - 1000};
        QXVUpdateAsteroids();
        EXPECT_EQ((s->flags & SUB_VISIBLE) != 0, teams == 0);
    }
    GameInfoState.Teams = 0;
}

// A spinner that was hit turns toward its resting pose by its frame: an eighth of the signed
// difference a frame, on the x or y rotation; another frame doesn't turn.
TEST_F(QXVCourse, AHitSpinnerTurnsToRest)
{
    SubObject s{};
    const struct {
        uint16_t frame;
        int16_t x, y, want_x, want_y;
    } cases[] = {
        {20483, 0, 0, 128, 0},        // toward x 1024: 0 - (0 - 1024) / 8
        {20491, 0, 0, 4096 - 128, 0}, // toward x 3072: the short way round, -1024
        {20484, 0, 2048, 0, 2048 + 128},
        {20506, 0, 1024, 0, 1024},    // at rest already
        {8196, 100, 100, 100, 100},   // not a spinner's frame
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.frame);
        s.frame = c.frame;
        s.rs.angles.x = c.x;
        s.rs.angles.y = c.y;
        QXVTurnAsteroid(&s);
        EXPECT_EQ(s.rs.angles.x, c.want_x);
        EXPECT_EQ(s.rs.angles.y, c.want_y);
    }
}

} // namespace k7ztest
