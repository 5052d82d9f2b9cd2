// The tank mode's mines by hand-worked values: the fuse's frames and its end, who a blast hurts
// and how much, the crystal challenge's deadly mines, setting mines off from a distance, the
// water mine that arms only once no tank is near, drifts and bobs, and the swamp crystal
// challenge's torpedo that hunts each person's boat.
#include <gtest/gtest.h>

#include "game/core/maths.h"
#include "game/modes/tank/tank_objects.h"
#include "tank_fixture.h"

namespace {

using tanktest::TankLevel;

struct TankMinesTest : TankLevel {
    // A free cell centre of the level's move map, away from the arena's edges when it can be.
    static void free_cell(int32_t *x, int32_t *z)
    {
        for (int32_t cz = 1; cz < TankMapHeight - 1; cz++)
            for (int32_t cx = 1; cx < TankMapWidth - 1; cx++)
                if (!GetSandbagValueMiss(cx * 512 + 256, cz * 512 + 256) &&
                    !GetSandbagValueMiss(cx * 512 + 768, cz * 512 + 256) &&
                    !GetSandbagValueMiss(cx * 512 - 256, cz * 512 + 256)) {
                    *x = cx * 512 + 256;
                    *z = cz * 512 + 256;
                    return;
                }
        *x = *z = 256;
    }
    static NasObject *mine_at(int32_t x, int32_t z)
    {
        // Laid at the tank's height + 20: the mine's own init takes 20 off.
        return CreateNAS(x, 20, z, TANK_MINE_TYPE, NAS_CREATE_DEFAULT);
    }
    static uint16_t frame(NasObject *o) { return o->first_engine->first_sub->frame; }
    static bool listed(NasObject *o)
    {
        for (NasObject *m : TankMines)
            if (m == o)
                return true;
        return false;
    }
};

TEST_F(TankMinesTest, TheFuseShowsItsQuartersAndEndsOnTheHundredAndTwentiethFrame)
{
    // The fuse starts at 120 and shows frame [min(fuse / 30, 3)] after each frame's count.
    const struct Case {
        uint16_t kind;
        int frames;
        uint16_t frame; // 0: gone
    } cases[] = {
        {0, 1, 8197},      {0, 30, 8197},    {0, 31, 8196},   {0, 60, 8196},  {0, 61, 8195},
        {0, 91, 8194},     {0, 119, 8194},   {0, 120, 0},
        // METAL FOX's crystal challenge shows the big frames.
        {0x80, 1, 8212},   {0x80, 31, 8213}, {0x80, 61, 8214}, {0x80, 91, 8215},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << "kind " << c.kind << " after " << c.frames);
        open(8, c.kind);
        for (int h = 0; h < 4; h++)
            away(h);
        int32_t x, z;
        free_cell(&x, &z);
        NasObject *m = mine_at(x, z);
        ASSERT_TRUE(alive(m));
        EXPECT_EQ(m->first_engine->position.y, 0);
        EXPECT_TRUE(listed(m));
        for (int f = 0; f < c.frames && alive(m); f++)
            PlotMine(m);
        if (c.frame) {
            ASSERT_TRUE(alive(m));
            EXPECT_EQ(frame(m), c.frame);
        } else {
            EXPECT_FALSE(alive(m));
            EXPECT_FALSE(listed(m));
        }
        TearDown();
        SetUp();
    }
}

TEST_F(TankMinesTest, ABlastHurtsTheTankOnItOrEveryTankNearOnTheOpenArenas)
{
    // The mine's own box is 250 across x and 249 across z; on SWAMP, JUNGLE FOX and the boss
    // level the blast also reaches 768 / 767 (a recoiling tank takes nothing more); DESERT and
    // METAL FOX throw shrapnel instead. A person starts with 99 and takes 60.
    const struct Case {
        int16_t level;
        uint16_t kind;
        int32_t dx, dz;
        int32_t health;
    } cases[] = {
        {6, 0, 250, 249, 39},  {6, 0, -250, -249, 39}, {6, 0, 251, 0, 99},  {6, 0, 0, 250, 99},
        {7, 0, 250, 249, 39},  {7, 0, 700, 700, 39},   {7, 0, 769, 0, 99},  {7, 0, 0, 768, 99},
        {8, 0x80, 200, 0, 0},  {8, 0, 200, 0, 39},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << "level " << c.level << " kind " << c.kind << " at " << c.dx << ", " << c.dz);
        open(c.level, c.kind);
        others_away(0);
        int32_t x, z;
        free_cell(&x, &z);
        at(0, x + c.dx, z + c.dz);
        SetHeroAction(0, TANK_ACT_MOVE);
        NasObject *m = mine_at(x, z);
        ASSERT_TRUE(alive(m));
        tank_counter(m, 0) = 1;
        PlotMine(m);
        EXPECT_FALSE(alive(m));
        EXPECT_EQ(TA_players[0].health, c.health);
        TearDown();
        SetUp();
    }
}

TEST_F(TankMinesTest, DesertAndMetalMinesThrowFourShrapnelBitsThatHitTanksInTheirPath)
{
    open(6);
    for (int h = 0; h < 4; h++)
        away(h);
    int32_t x, z;
    free_cell(&x, &z);
    NasObject *m = mine_at(x, z);
    tank_counter(m, 0) = 1;
    PlotMine(m);
    EXPECT_EQ(count(TANK_SHRAPNEL_TYPE), 4);
    // The bit thrown along +x starts 250 out and steps 2 x 250 a frame: a tank 1000 out is met
    // on its second step of the first frame (750 out, 250 short of the tank).
    NasObject *bit = nullptr;
    const int32_t row = nas_find_type(TANK_SHRAPNEL_TYPE);
    for (NasObject *o = NASActiveHead; o; o = o->active_next)
        if (o->type_index == row && o->first_engine->position.x == x + 250 && o->first_engine->position.z == z)
            bit = o;
    ASSERT_NE(bit, nullptr);
    EXPECT_EQ(tank_word(bit, 0), 250);
    EXPECT_EQ(tank_word(bit, 1), 0);
    at(0, x + 1000, z);
    SetHeroAction(0, TANK_ACT_MOVE);
    PlotShrapnelBit(bit);
    EXPECT_FALSE(alive(bit));
    EXPECT_EQ(TA_players[0].health, 39);
}

TEST_F(TankMinesTest, MinesInTheBoxAreSetOffOnTheirNextFrame)
{
    const struct Case {
        int32_t dx, dz, r;
        int fuse;
    } cases[] = {
        {256, 256, 256, 1}, {-256, 0, 256, 1}, {257, 0, 256, 119}, {0, 300, 256, 119},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.dx << ", " << c.dz);
        open(6);
        for (int h = 0; h < 4; h++)
            away(h);
        NasObject *m = mine_at(2048, 2048);
        PlotMine(m); // 119
        TriggerTankMinesNear(2048 + c.dx, 2048 + c.dz, c.r);
        EXPECT_EQ(tank_counter(m, 0), c.fuse);
        TearDown();
        SetUp();
    }
}

TEST_F(TankMinesTest, AWaterMineArmsOnlyOnceNoTankIsNearThenGoesOff)
{
    // Hero 0 lays it under itself: it does not go off while the tank stays in its box (400 across
    // x, 399 across z); it arms on the first frame with no tank there and then goes off for the
    // first tank in the box: 60, or 1200 for a person in the crystal challenge.
    const struct Case {
        uint16_t kind;
        int32_t health;
    } cases[] = {{0, 39}, {0x80, 0}};
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << "kind " << c.kind);
        open(5, c.kind);
        others_away(0);
        at(0, 2048, 2048);
        SetHeroAction(0, TANK_ACT_MOVE);
        NasObject *w = CreateNAS(2048, 20, 2048, TANK_WATER_MINE_TYPE, NAS_CREATE_DEFAULT);
        ASSERT_TRUE(alive(w));
        EXPECT_EQ(tank_counter(w, 1), 1);
        for (int f = 0; f < 10; f++)
            PlotWaterMine(w);
        ASSERT_TRUE(alive(w));
        EXPECT_EQ(TA_players[0].health, 99);
        at(0, 2048 + 1000, 2048);
        PlotWaterMine(w);
        EXPECT_EQ(tank_counter(w, 1), 0);
        const LongVector &p = w->first_engine->position;
        at(0, p.x + 390, p.z - 390);
        TA_players[0].velX = 40;
        PlotWaterMine(w);
        EXPECT_FALSE(alive(w));
        EXPECT_EQ(TA_players[0].health, c.health);
        EXPECT_EQ(TA_players[0].velX, 0);
        TearDown();
        SetUp();
    }
}

TEST_F(TankMinesTest, AWaterMineDriftsOnACircleAndBobs)
{
    open(5);
    for (int h = 0; h < 4; h++)
        away(h);
    NasObject *w = CreateNAS(2048, 20, 2048, TANK_WATER_MINE_TYPE, NAS_CREATE_DEFAULT);
    ASSERT_TRUE(alive(w));
    tank_counter(w, 0) = 1020; // its angle: 1024 after the frame's turn, sin 4096, cos 0
    PlotWaterMine(w);
    // x += 4096 x 7 >> 12 = 7; z += 0; y += the bob's first entry, -3.
    EXPECT_EQ(w->first_engine->position.x, 2055);
    EXPECT_EQ(w->first_engine->position.z, 2048);
    EXPECT_EQ(w->first_engine->position.y, -3);
    PlotWaterMine(w);
    EXPECT_EQ(w->first_engine->position.y, -5);
}

// In the swamp's crystal challenge each person's boat gets a torpedo whose first word, the whole
// of it, is its target (where a water mine keeps its owner, so the hunted person lays no water
// mine while it runs); it waits 90 frames, then closes 9 a frame and, within 351, leaves its
// target at 1 and deals 1200. Every boat also gets a wake whose word is its hero.
TEST_F(TankMinesTest, TheSwampTorpedoHuntsItsPersonAndBlocksItsWaterMines)
{
    open(5, 0x80);
    others_away(0);
    TA_InitHero(0);
    NasObject *t = first(TANK_TORPEDO_TYPE);
    NasObject *wake = first(TANK_WAKE_TYPE);
    ASSERT_TRUE(alive(t));
    ASSERT_TRUE(alive(wake));
    EXPECT_EQ(tank_word(t, 0), 0) << "the torpedo's target word";
    EXPECT_EQ(tank_word(wake, 0), 0) << "the wake's hero word";
    EXPECT_TRUE(listed(t));

    TankPlayer &p = TA_players[0];
    SetHeroAction(0, TANK_ACT_MOVE);
    p.mines = 3;
    p.mineDelay = 0;
    press(0, TANK_PAD_CIRCLE);
    UpdateTankHeroWeapons(0);
    press(0, 0);
    EXPECT_EQ(p.mines, 3) << "a hunted person laid a water mine";

    at(0, 2176 + 3000, 2176);
    const LongVector &tp = t->first_engine->position;
    const int32_t x0 = tp.x;
    for (int f = 0; f < 90; f++)
        PlotTorpedo(t);
    EXPECT_EQ(tp.x, x0) << "it waits its 90 frames";
    PlotTorpedo(t);
    EXPECT_EQ(tp.x, x0 + 9) << "then closes 9 a frame";
    at(0, tp.x + 340, tp.z);
    Heroes[0].flash_timer = 0;
    PlotTorpedo(t);
    EXPECT_FALSE(alive(t));
    EXPECT_FALSE(listed(t));
    EXPECT_LE(p.health, 0) << "1200 after the health was left at 1";
}

} // namespace
