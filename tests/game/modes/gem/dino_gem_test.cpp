// The gem's states: a throw (its speed along the thrower's facing, its value by the zone, the
// lift while the button is held), the bounces to rest, a knock, the contacts of two loose gems
// (pushed apart, velocities exchanged elastically), the pick-up and the arena's rim.
#include <cstdlib>
#include <string>

#include "dino_fixture.h"
#include "game/hero/hero.h"
#include "game/shell/gameinfo.h"
#include "sound/sound.h"

namespace dinotest {

using DinoGemTest = DinoLevel;

// dino_elastic replaces both velocities in place and takes the two masses first. The unequal cases
// show what it keeps: masses 512 and 256 at speeds 90 and 0 have a momentum of 46080, and 512 * 30
// + 256 * 120 is 46080 again. The speed difference only changes sign, 90 - 0 becoming 30 - 120.
TEST(DinoElastic, ExchangesMomentumByMass)
{
    struct Case {
        int32_t m, n, p, q, want_p, want_q;
    } cases[] = {
        {256, 256, 100, -20, -20, 100}, // equal masses swap
        {256, 256, 0, 64, 64, 0},
        {512, 256, 90, 0, 30, 120},     // (256 * 90) / 768 = 30; 30 + 90 - 0
        {256, 512, 0, 90, 120, 30},     // (2 * 512 * 90) / 768 = 120; 120 + 0 - 90
    };
    for (const Case &c : cases) {
        int32_t p = c.p, q = c.q;
        dino_elastic(c.m, c.n, p, q);
        EXPECT_EQ(p, c.want_p) << c.m << "/" << c.n;
        EXPECT_EQ(q, c.want_q) << c.m << "/" << c.n;
    }
}

// A throw takes two steps: DinoHeroTestShoot empties the hero's hands and leaves the gem in
// GEM_THROWN, and the gem's own next update turns that into flight with its velocity, value and
// lift time. A full turn is 4096, so the four facings are quarter turns, each giving 210 along one
// axis.
TEST_F(DinoGemTest, AThrowLeavesAlongTheFacingWithTheZonesValue)
{
    struct Case {
        int32_t x, z;
        int16_t facing;
        int32_t vx, vz, value;
    } cases[] = {
        {0, -2000, 0, 0, -210, 5},    // a facing points back along the path: facing 0 throws toward -z
        {0, -500, 2048, 0, 210, 3},
        {300, 500, 1024, -210, 0, 2},
        {0, 2000, 3072, 210, 0, 1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::to_string(c.x) + ", " + std::to_string(c.z));
        empty();
        hero_at(0, c.x, c.z, c.facing);
        NasObject *o = gem(0, c.x, c.z, GEM_CARRIED);
        DinoGem *g = dino_gem(o);
        g->holder = 0;
        dino_hero(0)->carrying = 1;
        dino_hero(0)->gem = o;
        press(0, PAD_SQUARE);
        EXPECT_EQ(DinoHeroTestShoot(0), 1);
        EXPECT_EQ(Heroes[0].action, DINO_ACT_THROW);
        EXPECT_EQ(g->state, GEM_THROWN);
        EXPECT_EQ(dino_hero(0)->carrying, 0);
        o->update(o);
        EXPECT_EQ(g->state, GEM_FLYING);
        EXPECT_EQ(g->vx, c.vx);
        EXPECT_EQ(g->vz, c.vz);
        EXPECT_EQ(g->value, c.value);
        EXPECT_EQ(g->lift_time, 4);
        // y shrinks as things rise, so this is 512 above -16.
        EXPECT_EQ(o->first_engine->position.y, -16 - 512);
    }
}

// The order within a frame decides the sums: the lift goes on the speed before the move and
// gravity after it. So 24 is moved, gravity leaves 16, the next lift makes 40, and so on; without
// the lift the first frame moves 0. A computer player gets the lift with no button held.
TEST_F(DinoGemTest, TheThrowerLiftsTheGemWhileHoldingTheButton)
{
    // Lift 6144 a frame for 4 frames, gravity 2048, heights in 256ths: a lifted gem rises
    // 24 + 40 + 56 + 72 = 192 in four frames; one let go falls 0 + 8 + 16 + 24 = 48.
    struct Case {
        const char *what;
        uint8_t computer;
        int32_t held;
        int32_t rise;
    } cases[] = {{"a computer player", 1, 0, -192}, {"a person holding", 0, PAD_SQUARE, -192}, {"a person let go", 0, 0, 48}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        empty();
        GameInfoState.CpuPlayers[1] = c.computer;
        hero_at(1, 0, 0, 0);
        Heroes[1].action = DINO_ACT_THROW; // as the throw leaves it: not one to catch it
        NasObject *o = gem(0, 0, 0, GEM_THROWN);
        dino_gem(o)->holder = 1;
        o->update(o);
        const int32_t start = o->first_engine->position.y;
        for (int f = 0; f < 4; f++) {
            Pads[1].hero_held = c.held;
            o->update(o);
        }
        EXPECT_EQ(o->first_engine->position.y - start, c.rise);
    }
}

TEST_F(DinoGemTest, FiveBouncesAndTheGemLiesLoose)
{
    empty();
    // Even the nearest hero is about 2625 away, far past the 512 within which a gem is taken, so
    // none can pick it up and cut the bounces short.
    for (int h = 0; h < 4; h++)
        hero_at(h, -2000 + 100 * h, 2000, 0); // nobody near
    NasObject *o = gem(0, 0, 0, GEM_FALLING);
    DinoGem *g = dino_gem(o);
    g->holder = 2;
    g->vertical_speed = 40;
    g->gravity = 8;
    g->vx = 16;
    g->vz = 0;
    int bounces = 0;
    for (int f = 0; f < 400 && g->state == GEM_FALLING; f++) {
        const int32_t vx = g->vx, before = g->bounces;
        o->update(o);
        if (g->bounces != before) {
            bounces++;
            EXPECT_EQ(o->first_engine->position.y, -64) << "put back on its floor";
            // The fifth bounce changes the state, so the halving is checked for the first four:
            // 16, 8, 4, 2, 1.
            if (g->state == GEM_FALLING) {
                EXPECT_EQ(g->vx, vx / 2) << "half its speed";
            }
        }
    }
    EXPECT_EQ(bounces, 5);
    EXPECT_EQ(g->state, GEM_LOOSE);
    // Hero numbers run from 0 to 3, so 5 names no hero: a gem at rest has lost its thrower.
    EXPECT_EQ(g->holder, 5);
    EXPECT_EQ(g->vx, 0);
}

TEST_F(DinoGemTest, AKnockSendsTheGemFlyingUp)
{
    empty();
    hero_at(0, -2000, 2000, 0);
    NasObject *o = gem(0, 0, 0, GEM_KNOCKED);
    DinoGem *g = dino_gem(o);
    o->update(o);
    EXPECT_EQ(g->state, GEM_FALLING);
    EXPECT_EQ(g->vertical_speed, -96);
    EXPECT_EQ(g->gravity, 8);
    // The two parts add up to 64 along an axis and to about 90 on a diagonal, so a tolerance of 30
    // admits any direction.
    EXPECT_NEAR(std::abs(g->vx) + std::abs(g->vz), 64, 30) << "64 in a random direction";
    EXPECT_EQ(g->bounces, 0);
}

TEST_F(DinoGemTest, TwoLooseGemsPushApartAndSwapVelocities)
{
    empty();
    for (int h = 0; h < 4; h++)
        hero_at(h, -2000 + 100 * h, 2000, 0);
    NasObject *a = gem(0, 0, 0, GEM_LOOSE), *b = gem(1, 300, 0, GEM_LOOSE);
    dino_gem(a)->vx = 40;
    dino_gem(b)->vx = -10;
    // Called by itself rather than through the update, which also slows a loose gem and would
    // spoil the exact swap.
    DinoGemPhysics(a);
    EXPECT_EQ(a->first_engine->position.x, -(520 - 300)) << "moved away by 520 - distance";
    EXPECT_EQ(dino_gem(a)->vx, -10);
    EXPECT_EQ(dino_gem(b)->vx, 40);
    // A gem not yet in play is no obstacle.
    NasObject *c = gem(2, -300, 0, GEM_WAITING);
    const int32_t x = a->first_engine->position.x;
    DinoGemPhysics(a);
    // c is only 80 from a at -220, well inside 520, so it is the waiting state that keeps a from
    // being pushed.
    EXPECT_EQ(a->first_engine->position.x, x);
    EXPECT_EQ(c->first_engine->position.x, -300);
}

// DinoGemCarrier both answers and acts: it returns the hero's number or -1, and on a take it also
// sets the gem's state and holder and the hero's gem. The limit is exclusive, 512 being too far,
// and height counts as well as ground distance.
TEST_F(DinoGemTest, TheFirstFreeHeroWithin512TakesIt)
{
    struct Case {
        const char *what;
        int32_t dx, dy;
        bool carrying, throwing;
        bool taken;
    } cases[] = {
        {"beside it", 400, 0, false, false, true},
        {"512 away", 512, 0, false, false, false},
        {"high above", 0, -600, false, false, false},
        {"already carrying", 100, 0, true, false, false},
        {"while throwing", 100, 0, false, true, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        empty();
        for (int h = 0; h < 4; h++)
            hero_at(h, -2000 + 100 * h, 2000, 0);
        hero_at(3, c.dx, 0, 0);
        Heroes[3].model_engine->position.y = -64 + c.dy;
        dino_hero(3)->carrying = c.carrying;
        if (c.throwing)
            Heroes[3].action = DINO_ACT_THROW;
        NasObject *o = gem(0, 0, 0, GEM_LOOSE);
        EXPECT_EQ(DinoGemCarrier(o), c.taken ? 3 : -1);
        EXPECT_EQ(dino_gem(o)->state, c.taken ? GEM_CARRIED : GEM_LOOSE);
        if (c.taken) {
            EXPECT_EQ(dino_gem(o)->holder, 3);
            EXPECT_EQ(dino_hero(3)->gem, o);
            EXPECT_EQ(o->first_engine->rs.scale.x, 2048);
            // Carried 1024 over the holder's head.
            o->update(o);
            EXPECT_EQ(o->first_engine->position.y, Heroes[3].model_engine->position.y - 1024);
        }
    }
}

TEST_F(DinoGemTest, TheRimPutsAGemBackAndTurnsItsVelocity)
{
    empty();
    for (int h = 0; h < 4; h++)
        hero_at(h, -1000 + 100 * h, 0, 0);
    NasObject *o = gem(0, 2800, 0, GEM_LOOSE);
    dino_gem(o)->vx = 60;
    // Clears what an earlier sound left, so that 1740 below can come only from this update.
    SfxLastAsked = -1;
    o->update(o);
    // A step of 60 from 2800 would end near 2860, past the rim.
    EXPECT_EQ(o->first_engine->position.x, 2812);
    EXPECT_EQ(SfxLastAsked, 1740);
    EXPECT_LT(dino_gem(o)->vx, 0) << "reflected back inward";
    EXPECT_EQ(std::abs(dino_gem(o)->vx), 58) << "its speed kept (less the loose gem's slowing)";
}

} // namespace dinotest
