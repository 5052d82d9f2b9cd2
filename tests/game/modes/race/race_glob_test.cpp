// TOXIC DASH's globs worked out by hand: the central glob's wait, swell and throw (three track
// globs on the throw's 22nd frame), and a track glob's landing points, its sitting time, its
// touch, its roll against the racing direction and its end.
#include <gtest/gtest.h>

#include "game/modes/race/race.h"
#include "game/objects/naslist.h"
#include "race_fixture.h"

namespace racetest {

namespace {

int track_globs()
{
    int n = 0;
    for (NasObject *o = RaceObjects; o; o = o->group_next)
        n += o->update == PlotTrackGlob;
    return n;
}

void kill_track_globs()
{
    while (RaceObjects)
        KillNAS(RaceObjects);
}

RaceGlobRec *glob(NasObject *o) { return (RaceGlobRec *)o->data_ext; }
RaceTrackGlobRec *track(NasObject *o) { return (RaceTrackGlobRec *)o->data_ext; }

} // namespace

using RaceGlobs = RaceLevel;

TEST_F(RaceGlobs, TheCentralGlobWaitsSwellsAndThrows)
{
    race(RACE_LEVEL_TOXIC);
    park();
    kill_track_globs();
    NasObject *o = CreateNAS(0, 196, 0, RACE_GLOB_TYPE, NAS_CREATE_DEFAULT);
    ASSERT_NE(o, nullptr);
    RaceGlobRec *g = glob(o);
    EXPECT_EQ(g->state, 3);
    EXPECT_GE(g->wait, 240);
    EXPECT_LT(g->wait, 330);
    // A wait of 0: the next frame takes it to -1, the one after finds it below 0.
    g->wait = 0;
    o->update(o);
    EXPECT_EQ(g->state, 3);
    o->update(o);
    EXPECT_EQ(g->state, 0);
    EXPECT_GE(g->wait, 450);
    EXPECT_LT(g->wait, 600);
    int frames = 0;
    while (g->state == 0 && frames < 400) {
        o->update(o);
        frames++;
    }
    ASSERT_EQ(g->state, 1) << "the swell ends at its script's event";
    EXPECT_GT(frames, 60) << "the swell outlasts its sound at 60";
    EXPECT_EQ(g->counter, 0);
    for (int i = 0; i < 21; i++)
        o->update(o);
    EXPECT_EQ(track_globs(), 0) << "21 frames into the throw";
    o->update(o);
    EXPECT_EQ(track_globs(), 3) << "the 22nd frame throws three";
    frames = 0;
    while (g->state != 3 && frames < 400) {
        o->update(o);
        frames++;
    }
    EXPECT_EQ(g->state, 3) << "the throw and the settling end at their events";
    kill_track_globs();
    KillNAS(o);
}

TEST_F(RaceGlobs, NoSwellOnceTheRaceIsOver)
{
    race(RACE_LEVEL_TOXIC);
    park();
    NasObject *o = CreateNAS(0, 196, 0, RACE_GLOB_TYPE, NAS_CREATE_DEFAULT);
    ASSERT_NE(o, nullptr);
    glob(o)->wait = -5;
    RaceOver = 1;
    o->update(o);
    EXPECT_EQ(glob(o)->state, 3);
    RaceOver = 0;
    KillNAS(o);
}

TEST_F(RaceGlobs, TrackGlobsLandAtThreePointsInTurn)
{
    race(RACE_LEVEL_TOXIC);
    park();
    kill_track_globs();
    RaceTrackGlobCount = 0;
    // 1792 (cos θ, -sin θ) for θ = 1536, 1024, 512.
    const LongVector points[4] = {{-1267, 0, -1267}, {0, 0, -1792}, {1267, 0, -1267}, {-1267, 0, -1267}};
    for (const LongVector &p : points) {
        NasObject *o = CreateNAS(-512, -668, -512, RACE_TRACK_GLOB_TYPE, NAS_CREATE_DEFAULT);
        ASSERT_NE(o, nullptr);
        EXPECT_EQ(track(o)->target.x, p.x);
        EXPECT_EQ(track(o)->target.z, p.z);
        EXPECT_EQ(track(o)->life, 90);
        int frames = 0;
        while (track(o)->state == 0 && frames < 100) {
            o->update(o);
            frames++;
        }
        EXPECT_EQ(track(o)->state, 1);
        EXPECT_EQ(o->first_engine->position.y, 0);
        EXPECT_NEAR(o->first_engine->position.x, p.x, 64);
        EXPECT_NEAR(o->first_engine->position.z, p.z, 64);
    }
    EXPECT_EQ(track_globs(), 4);
    kill_track_globs();
}

TEST_F(RaceGlobs, ATrackGlobSitsRollsAndGoes)
{
    race(RACE_LEVEL_TOXIC);
    park();
    kill_track_globs();
    NasObject *o = CreateNAS(0, 0, -1792, RACE_TRACK_GLOB_TYPE, NAS_CREATE_DEFAULT);
    ASSERT_NE(o, nullptr);
    RaceTrackGlobRec *r = track(o);
    EngineRecord *e = o->first_engine;
    r->state = 1;
    e->position = {0, 0, -1792};
    // Life 90 down to 0 and -1: the 92nd frame finds it below 0.
    for (int i = 0; i < 91; i++)
        o->update(o);
    EXPECT_EQ(r->state, 1);
    o->update(o);
    EXPECT_EQ(r->state, 2);
    // At angle 2048 round the origin it rolls toward +x (falling angles): 32 a frame.
    e->position = {0, 0, -1792};
    o->update(o);
    EXPECT_EQ(e->position.x, 32);
    EXPECT_EQ(e->position.z, -1792);
    // Just past angle 0 (on the +z side): the roll takes it below 0, to 4095 and the last
    // quarter, and it rolls off along +z.
    e->position = {10, 0, 1792};
    o->update(o);
    EXPECT_EQ(r->state, 3);
    e->position = {0, 0, 2784};
    o->update(o);
    EXPECT_EQ(e->position.z, 2816);
    EXPECT_NE(o->status & NAS_ALIVE, 0u) << "2816 out is not beyond";
    o->update(o);
    EXPECT_EQ(o->status & NAS_ALIVE, 0u) << "2848 out is";
}

TEST_F(RaceGlobs, ATrackGlobDazesTheFirstHeroWithin256)
{
    struct Case {
        int32_t hero_x;
        bool dazed;
    } cases[] = {{255, true}, {256, false}};
    for (const Case &c : cases) {
        race(RACE_LEVEL_TOXIC);
        park();
        kill_track_globs();
        NasObject *o = CreateNAS(0, 0, -1792, RACE_TRACK_GLOB_TYPE, NAS_CREATE_DEFAULT);
        ASSERT_NE(o, nullptr);
        track(o)->state = 1;
        o->first_engine->position = {0, 0, -1792};
        place(0, c.hero_x, -1792);
        o->update(o);
        EXPECT_EQ(Heroes[0].action == RACE_ACT_DAZED, c.dazed) << c.hero_x;
        EXPECT_EQ((o->status & NAS_ALIVE) == 0, c.dazed) << c.hero_x;
        if (o->status & NAS_ALIVE)
            KillNAS(o);
    }
}

TEST_F(RaceGlobs, TrackGlobsGoWhenTheRaceIsOver)
{
    race(RACE_LEVEL_TOXIC);
    park();
    NasObject *o = CreateNAS(0, 0, -1792, RACE_TRACK_GLOB_TYPE, NAS_CREATE_DEFAULT);
    ASSERT_NE(o, nullptr);
    RaceOver = 1;
    o->update(o);
    EXPECT_EQ(o->status & NAS_ALIVE, 0u);
    RaceOver = 0;
}

} // namespace racetest
