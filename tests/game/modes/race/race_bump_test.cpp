// The touches of the race, worked out by hand: the bump sound of two heroes touching (by the
// touching hero's s^2 after the exchange of velocities, one random draw on every touch), the
// tag passing on touch past the guard, and DOT DASH's bumper turning a hero 824 off its normal.
#include <gtest/gtest.h>

#include "game/core/maths.h"
#include "game/modes/race/race.h"
#include "race_fixture.h"
#include "sound/sound.h"
#include "tools/testdata/testdata.h"

namespace racetest {

using RaceTouch = RaceLevel;

// s^2 = (velX^2 + velZ^2) / 256 of the touching hero once the velocities are exchanged, so in
// whole units u it is 256 u^2: over 405000 from u = 40 (409600; 39 gives 389376), on the water
// track over 1102500 from u = 66 (1115136; 65 gives 1081600). Hero 0 drives slowly (10 a frame)
// into hero 1 from behind, so neither rams.
TEST_F(RaceTouch, BumpSounds)
{
    struct Case {
        int16_t level;
        int32_t other; // hero 1's speed toward -z, whole units
        int32_t first; // the first sound of the four, -1 none
    } cases[] = {
        {RACE_LEVEL_TOXIC, 39, -1},   {RACE_LEVEL_TOXIC, 40, 1600}, {RACE_LEVEL_TOXIC, 70, 1600},
        {RACE_LEVEL_WATER, 40, -1},   {RACE_LEVEL_WATER, 65, -1},   {RACE_LEVEL_WATER, 66, 1653},
    };
    for (const Case &c : cases) {
        TearDown();
        ModeLevel::SetUp();
        race(c.level);
        park();
        place(0, 2000, 0);
        place(1, 2000, -200);
        race_ext(0)->velZ = -10 * 256;
        race_ext(1)->velZ = -c.other * 256;
        // The seeds after one draw: the touch makes exactly one, sound or none.
        SetRandomSeed(0x1357, 0x2468);
        const int32_t r = Random(4);
        const uint32_t a = RandomSeedA, b = RandomSeedB;
        SetRandomSeed(0x1357, 0x2468);
        SfxLastAsked = -1;
        EXPECT_EQ(RaceHeroCollide(0), 1);
        const int32_t expected = c.first < 0 ? -1 : c.first + r;
        EXPECT_EQ(SfxLastAsked, expected) << "level " << c.level << ", " << c.other << " a frame: expected sound "
                                          << expected << ", got " << SfxLastAsked;
        EXPECT_EQ(RandomSeedA, a) << "level " << c.level << ", " << c.other << ": one draw a touch";
        EXPECT_EQ(RandomSeedB, b) << "level " << c.level << ", " << c.other << ": one draw a touch";
        EXPECT_EQ(Heroes[0].action, RACE_ACT_IDLE) << "no ram";
        EXPECT_EQ(Heroes[1].action, RACE_ACT_IDLE) << "no ram";
    }
}

TEST_F(RaceTouch, TheTagPassesOnTouch)
{
    struct Case {
        const char *name;
        int32_t time;           // RaceTagTime
        uint32_t items0, items1; // held before (hero 0 touches hero 1)
        int32_t guard0, guard1;
        uint32_t items0_after, items1_after;
        int32_t guard0_after, guard1_after;
        bool sound;
    } cases[] = {
        {"passed on", 300, RACE_ITEM_TAG, 0, 0, 0, 0, RACE_ITEM_TAG, 15, 0, true},
        {"the other is guarded", 300, RACE_ITEM_TAG, 0, 0, 4, RACE_ITEM_TAG, 0, 0, 4, false},
        {"taken from the other", 300, 0, RACE_ITEM_TAG, 0, 0, RACE_ITEM_TAG, 0, 0, 15, true},
        {"the toucher is guarded", 300, 0, RACE_ITEM_TAG, 6, 0, 0, RACE_ITEM_TAG, 6, 0, false},
        {"the tag's time is out", 0, RACE_ITEM_TAG, 0, 0, 0, RACE_ITEM_TAG, 0, 0, 0, false},
    };
    race(RACE_LEVEL_TOXIC);
    for (const Case &c : cases) {
        park();
        place(0, 2000, 0);
        place(1, 2000, -200);
        RaceTagTime = c.time;
        RaceHeroExt *a = race_ext(0), *b = race_ext(1);
        a->items = c.items0;
        b->items = c.items1;
        a->tagGuard = c.guard0;
        b->tagGuard = c.guard1;
        SfxLastAsked = -1;
        EXPECT_EQ(RaceHeroCollide(0), 1) << c.name;
        EXPECT_EQ(a->items, c.items0_after) << c.name << ": hero 0 expected items " << c.items0_after << ", got " << a->items;
        EXPECT_EQ(b->items, c.items1_after) << c.name << ": hero 1 expected items " << c.items1_after << ", got " << b->items;
        EXPECT_EQ(a->tagGuard, c.guard0_after) << c.name << ": hero 0's guard";
        EXPECT_EQ(b->tagGuard, c.guard1_after) << c.name << ": hero 1's guard";
        EXPECT_EQ(SfxLastAsked == 1108, c.sound) << c.name << ": last sound " << SfxLastAsked;
        // The other hero's own step in the same frame finds the new holder guarded: no pass back.
        if (c.sound) {
            RaceHeroCollide(1);
            EXPECT_EQ(a->items, c.items0_after) << c.name << ": passed back";
            EXPECT_EQ(b->items, c.items1_after) << c.name << ": passed back";
        }
    }
    RaceTagTime = 0;
}

// DOT DASH's bumper (TdRaceBumperPart at (TdRaceBumperX, 0, 0), half TdRaceBumperHalf): its +x
// face at x -2550 has the normal angle n = 1024. A hero moving at angle m that comes within 220
// of it leaves along u = n + 824 when (m - n) mod 4096 is at most 2048, else n - 824, at 200/256
// of its speed, faces u + 2048 and, when (m - n) mod 4096 lies in 1537 to 2559, sounds 1612 + r.
TEST_F(RaceTouch, TheBumperTurnsAHero)
{
    struct Case {
        const char *name;
        int16_t level;
        int32_t vx, vz;   // whole units a frame, held by the target
        bool bounce;
        int32_t speed, u; // after it: the speed (1/256 units) and the direction
        bool sound;
    } cases[] = {
        // m = 3072 straight at the face: m - n = 2048, u = 1848; 80 x 256 x 200 / 256.
        {"head on", RACE_LEVEL_DOT, -80, 0, true, 16000, 1848, true},
        // m = 3584: m - n = 2560, u = 200; |v| = 40 root 2 x 256 = 14482, 200/256 of it 11314.
        {"at a slant", RACE_LEVEL_DOT, -40, 40, true, 11314, 200, false},
        // The other tracks have no bumper: the hero drives on.
        {"no bumper elsewhere", RACE_LEVEL_TOXIC, -80, 0, false, 0, 0, false},
    };
    for (const Case &c : cases) {
        TearDown();
        ModeLevel::SetUp();
        humans();
        race(c.level);
        park();
        place(0, TdRaceBumperX + TdRaceBumperHalf + 250, 0);
        RaceHeroExt *x = race_ext(0);
        HeroMotion *m = Heroes[0].motion;
        x->velX = c.vx * 256;
        x->velZ = c.vz * 256;
        m->x_target = c.vx;
        m->z_target = c.vz;
        m->x_step_up = m->z_step_up = 768;
        // The seeds after one draw: the bounce makes exactly one, sound or none.
        SetRandomSeed(0x1357, 0x2468);
        const int32_t r = Random(4);
        const uint32_t a = RandomSeedA;
        SetRandomSeed(0x1357, 0x2468);
        SfxLastAsked = -1;
        RaceMoveHero(0);
        if (!c.bounce) {
            EXPECT_EQ(x->velX, c.vx * 256) << c.name;
            EXPECT_EQ(x->velZ, c.vz * 256) << c.name;
            EXPECT_EQ(SfxLastAsked, -1) << c.name;
            continue;
        }
        const int32_t vx = (c.speed * table_sin(c.u)) >> 12, vz = (c.speed * table_cos(c.u)) >> 12;
        EXPECT_EQ(x->velX, vx) << c.name << ": expected velX " << vx << ", got " << x->velX;
        EXPECT_EQ(x->velZ, vz) << c.name << ": expected velZ " << vz << ", got " << x->velZ;
        EXPECT_EQ(m->direction, (c.u + 2048) & 4095) << c.name << ": the wanted facing";
        EXPECT_EQ(m->x_target, 0) << c.name << ": a wall push stops the target";
        EXPECT_EQ(m->z_target, 0) << c.name;
        const int32_t sound = c.sound ? 1612 + r : -1;
        EXPECT_EQ(SfxLastAsked, sound) << c.name << ": expected sound " << sound << ", got " << SfxLastAsked;
        EXPECT_EQ(RandomSeedA, a) << c.name << ": one draw a bounce";
    }
}

} // namespace racetest
