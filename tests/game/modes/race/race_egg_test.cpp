// The egg and the rolling barrel worked out by hand: the egg dropped 150 behind its owner,
// rolling back at 128 a frame less 4 a frame, crawling at 32 once stopped, off the walls by
// the mirrored direction, dazing the first hero within 158; the rolling barrel's throw and
// touch; and the draw a crystal-challenge hit makes.
#include <gtest/gtest.h>

#include "game/modes/race/race.h"
#include "game/objects/naslist.h"
#include "game/shell/gameinfo.h"
#include "game/shell/pads.h"
#include "race_fixture.h"

namespace racetest {

namespace {

RaceEggRec *egg(NasObject *o) { return (RaceEggRec *)o->data_ext; }

NasObject *drop_egg(int h)
{
    NasObject *o = CreateNAS(0, -32, 0, RACE_EGG_TYPE, NAS_CREATE_DEFAULT);
    race_egg_owner(o, h);
    return o;
}

} // namespace

using RaceEgg = RaceLevel;

using RaceReflect = RaceLevel;

TEST_F(RaceReflect, TheTravelMirroredInTheWall)
{
    race(RACE_LEVEL_DOT);
    struct Case {
        int32_t yaw, wall, out;
    } cases[] = {
        {3072, 2048, 1024}, // heading +x into a wall facing -x: back along -x
        {2048, 3072, 0},    // heading +z into a wall facing -z: back along -z
        {2560, 2048, 1536}, // heading +x +z at 45 degrees: on along +z, x reversed
    };
    for (const Case &c : cases)
        EXPECT_EQ(RaceReflectAngle(c.yaw, c.wall), c.out) << c.yaw << " off " << c.wall;
}

TEST_F(RaceEgg, FiringDropsAnEgg)
{
    race(RACE_LEVEL_DOT);
    park();
    RaceEggCount = 0;
    race_ext(0)->items = RACE_ITEM_EGG;
    Pads[0].hero_held = RACE_PAD_CIRCLE;
    RaceHeroUsePickup(0);
    EXPECT_EQ(race_ext(0)->items, 0u);
    EXPECT_EQ(RaceEggCount, 1);
    Pads[0].hero_held = 0;
}

TEST_F(RaceEgg, TheEggRollsBackSlowsAndCrawls)
{
    race(RACE_LEVEL_DOT);
    park();
    // The owner, hero 0, at (1500, 1000) heading -z (yaw 0); the others far away.
    for (int h = 1; h < 4; h++)
        place(h, -2500, 500 * h);
    NasObject *o = drop_egg(0);
    ASSERT_NE(o, nullptr);
    EngineRecord *e = o->first_engine;
    o->update(o);
    EXPECT_EQ(egg(o)->state, 2);
    EXPECT_EQ(e->rs.angles.y, 2048);
    EXPECT_EQ(e->position.x, 1500);
    EXPECT_EQ(e->position.z, 1150) << "150 behind the owner";
    o->update(o);
    EXPECT_EQ(e->position.z, 1278) << "128 on";
    EXPECT_EQ(egg(o)->speed, 124);
    o->update(o);
    EXPECT_EQ(e->position.z, 1402) << "124 on";
    // 120, 116, ..., 4 (30 frames): the speed is gone on the last of them (the walls turn it
    // on the way).
    for (int i = 0; i < 29; i++)
        o->update(o);
    EXPECT_EQ(egg(o)->state, 2);
    EXPECT_EQ(egg(o)->speed, 4);
    o->update(o);
    EXPECT_EQ(egg(o)->state, 1);
    // The crawl, in the open: 32 a frame.
    e->position = {2000, -32, 0};
    e->rs.angles.y = 2048;
    egg(o)->wanted = 2048;
    o->update(o);
    EXPECT_EQ(e->position.x, 2000);
    EXPECT_EQ(e->position.z, 32) << "the crawl";
    KillNAS(o);
}

TEST_F(RaceEgg, AWallTurnsTheEgg)
{
    race(RACE_LEVEL_DOT);
    park();
    NasObject *o = drop_egg(0);
    ASSERT_NE(o, nullptr);
    o->update(o);
    // Rolling +x toward the outer wall (its side facing +x at 3000), to 72 from it: it comes
    // back along -x.
    EngineRecord *e = o->first_engine;
    e->position = {2800, -32, 0};
    e->rs.angles.y = 3072;
    egg(o)->wanted = 3072;
    o->update(o);
    EXPECT_EQ(egg(o)->wanted, 1024);
    KillNAS(o);
}

TEST_F(RaceEgg, TheEggDazesTheFirstHeroWithin158)
{
    struct Case {
        int32_t dx;
        bool dazed;
    } cases[] = {{157, true}, {158, false}};
    for (const Case &c : cases) {
        race(RACE_LEVEL_DOT);
        park();
        NasObject *o = drop_egg(0);
        ASSERT_NE(o, nullptr);
        o->update(o);
        EngineRecord *e = o->first_engine;
        egg(o)->state = 1; // crawling +z from (0, 0)
        e->position = {0, -32, 0};
        e->rs.angles.y = 2048;
        egg(o)->wanted = 2048;
        place(1, c.dx, 32);
        RaceEggCount = 1;
        o->update(o);
        EXPECT_EQ(Heroes[1].action == RACE_ACT_DAZED, c.dazed) << c.dx;
        EXPECT_EQ((o->status & NAS_ALIVE) == 0, c.dazed) << c.dx;
        EXPECT_EQ(RaceEggCount, c.dazed ? 0 : 1) << c.dx;
        if (o->status & NAS_ALIVE)
            KillNAS(o);
    }
}

using RaceBarrelRoll = RaceLevel;

TEST_F(RaceBarrelRoll, ThrownTowardTheTrackAndBurstingAtAHero)
{
    struct Case {
        uint16_t kind;
        int32_t hero_z; // hero 0 (a person) at (0, floor, z), the barrel starting at z 6912
        bool dazed, draw;
    } cases[] = {
        {0x01, 6912 - 160, true, false},
        {0x01, 5800, false, false},
        {0x81, 6912 - 160, true, true}, // the crystal challenge: a person's hero touched
    };
    for (const Case &c : cases) {
        race(RACE_LEVEL_TOXIC, c.kind);
        park();
        GameInfoState.CpuPlayers[0] = 0;
        GameInfoState.ExitFlags = 0;
        place(0, 0, c.hero_z);
        NasObject *o = CreateNAS(0, 0, 0, RACE_BARREL_ROLL_TYPE, NAS_CREATE_DEFAULT);
        ASSERT_NE(o, nullptr);
        RaceBarrelRollRec *r = (RaceBarrelRollRec *)o->data_ext;
        EXPECT_EQ(o->first_engine->position.z, 6912);
        EXPECT_EQ(r->arc.gravity, 12);
        EXPECT_EQ(r->arc.horizontal_speed, 160);
        // 2304 out, within 512 of +z: at least 2304 cos 45 degrees along +z.
        EXPECT_GE(r->target.z, 1629);
        EXPECT_LE(r->target.x, 1629);
        EXPECT_GE(r->target.x, -1629);
        o->update(o);
        EXPECT_EQ(Heroes[0].action == RACE_ACT_DAZED, c.dazed) << c.hero_z;
        EXPECT_EQ((o->status & NAS_ALIVE) == 0, c.dazed) << c.hero_z;
        EXPECT_EQ((GameInfoState.ExitFlags & 1) != 0, c.draw) << c.hero_z;
        if (o->status & NAS_ALIVE)
            KillNAS(o);
        GameInfoState.ExitFlags = 0;
    }
}

using RaceDraw = RaceLevel;

TEST_F(RaceDraw, AHitThatEndsTheRaceAsADraw)
{
    struct Case {
        uint16_t exit_before;
        uint32_t cheats;
        uint16_t exit_after;
    } cases[] = {
        {0, 0, 1},
        {0, 0x800, 0x201},    // the loop-level cheat
        {0x800, 0, 0x800},    // already won: nothing
    };
    for (const Case &c : cases) {
        race(RACE_LEVEL_DOT);
        park();
        GameInfoState.ExitFlags = c.exit_before;
        GameInfoState.CheatFlags = c.cheats;
        GameInfoState.Winner = 5;
        race_end_draw();
        EXPECT_EQ(GameInfoState.ExitFlags, c.exit_after) << std::hex << c.exit_before;
        if (!c.exit_before) {
            EXPECT_EQ(GameInfoState.Winner, 0);
            for (int h = 0; h < 4; h++)
                EXPECT_NE(Heroes[h].status & 0x100, 0) << h;
        }
        GameInfoState.ExitFlags = 0;
        GameInfoState.CheatFlags = 0;
    }
}

} // namespace racetest

namespace racetest {

using RaceMissileDraw = RaceLevel;

// On DOT DASH under the crystal challenge a missile's hit on a person's hero ends the race at
// once as a draw; a computer hero hit, or the normal race, goes on.
TEST_F(RaceMissileDraw, APersonsHeroHitOnDotDashUnderTheCrystalChallenge)
{
    struct Case {
        uint16_t kind;
        uint8_t victim_cpu;
        bool draw;
    } cases[] = {{0x81, 0, true}, {0x81, 1, false}, {0x01, 0, false}};
    for (const Case &c : cases) {
        race(RACE_LEVEL_DOT, c.kind);
        park();
        GameInfoState.ExitFlags = 0;
        GameInfoState.CpuPlayers[0] = c.victim_cpu;
        // Hero 1 at (1500, 1000) heading -z fires; hero 0 160 ahead of the missile's first step.
        place(1, 1500, 1000);
        place(0, 1500, 700);
        Heroes[1].model_engine->rs.angles.y = 0;
        race_ext(1)->items = RACE_ITEM_MISSILE;
        Pads[1].hero_held = RACE_PAD_CIRCLE;
        RaceHeroUsePickup(1);
        Pads[1].hero_held = 0;
        NasObject *missile = nullptr;
        for (NasObject *o = NASActiveHead; o; o = o->active_next)
            if ((o->status & NAS_ALIVE) && o->update == PlotRaceMissile)
                missile = o;
        ASSERT_NE(missile, nullptr);
        missile->update(missile);
        EXPECT_EQ(Heroes[0].action, RACE_ACT_DAZED);
        EXPECT_EQ((GameInfoState.ExitFlags & 1) != 0, c.draw) << std::hex << c.kind << " cpu " << int(c.victim_cpu);
        GameInfoState.ExitFlags = 0;
        GameInfoState.CpuPlayers[0] = 0;
    }
}

} // namespace racetest
