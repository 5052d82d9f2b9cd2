// The keg mode's objects: the barrel generator's pace and points, a barrel's growth and push,
// the coal's fall and life, the circle fire lighting coal, the flames' walk, spread and life,
// the flame sound's end, the pick-up and its generator, and the egg's pounce.
#include <string>

#include "keg_fixture.h"
#include "game/front/panel/panelclock.h"
#include "game/hero/herofields.h"
#include "game/hero/herohooks.h"
#include "game/shell/gameinfo.h"
#include "render/layer/subobject.h"

namespace kegtest {

namespace {

using KegObjects = KegLevel;

TEST_F(KegObjects, WithEightBarrelsTheGeneratorTriesEvery41FramesAndMakesNothing)
{
    empty();
    for (int i = 0; i < 8; i++)
        barrel(-2048 + 512 * i, -2048);
    NasObject *g = make(CHASE_BARREL_GENERATOR_TYPE, 0, 0, 0);
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(chase_word(g, GEN_COUNTDOWN), 60);
    chase_word(g, GEN_COUNTDOWN) = 1;
    const int made = ChaseBarrelCount;
    plot(g, 1);
    EXPECT_EQ(chase_word(g, GEN_COUNTDOWN), 41);
    plot(g, 40);
    EXPECT_EQ(chase_word(g, GEN_COUNTDOWN), 1);
    plot(g, 1);
    EXPECT_EQ(chase_word(g, GEN_COUNTDOWN), 41);
    EXPECT_EQ(ChaseBarrelCount, made);
}

// Its first barrel after 60 frames, on the grid of 512 inside 2049 of the centre, never within
// 512 of a hero; then 5 frames a standing barrel and one more before the next.
TEST_F(KegObjects, TheGeneratorPlacesBarrelsOnItsGrid)
{
    empty();
    at(0, 0, 0);
    NasObject *g = make(CHASE_BARREL_GENERATOR_TYPE, 0, 0, 0);
    plot(g, 59);
    EXPECT_EQ(ChaseBarrelCount, 0);
    for (int k = 1; k <= 7; k++) {
        plot(g, 1);
        ASSERT_EQ(ChaseBarrelCount, k);
        EXPECT_EQ(chase_word(g, GEN_COUNTDOWN), 5 * (k - 1) + 1);
        const LongVector &p = ChaseBarrels[k - 1]->first_engine->position;
        EXPECT_EQ((p.x + 2048) % 512, 0);
        EXPECT_EQ((p.z + 2048) % 512, 0);
        EXPECT_LE((int64_t)p.x * p.x + (int64_t)p.z * p.z, 2049 * 2049);
        EXPECT_FALSE(std::abs(p.x) <= 512 && std::abs(p.z) < 512) << "too near hero 0";
        plot(g, chase_word(g, GEN_COUNTDOWN) - 1);
    }
}

TEST_F(KegObjects, ABarrelGrowsInFiveFramesAndPushesHeroesOff)
{
    empty();
    NasObject *b = make(CHASE_BARREL_TYPE, 0, 0, 0);
    const int32_t scales[6] = {1000, 2000, 3000, 4000, 5000, 6000};
    for (int i = 0; i < 6; i++) {
        EXPECT_EQ(b->first_engine->rs.scale.x, scales[i]) << "frame " << i;
        EXPECT_EQ(chase_word(b, BARREL_GROWING), i < 5) << "frame " << i;
        plot(b, 1);
    }
    EXPECT_EQ(b->first_engine->rs.scale.y, 6000);
    // A hero 200 from it is moved 200 - 112 = 88 further out; one 300 away is left alone.
    const struct {
        int32_t x, z, wx, wz;
    } cases[] = {{200, 0, 288, 0}, {0, -150, 0, -188}, {300, 0, 300, 0}, {240, 240, 240, 240}};
    for (const auto &c : cases) {
        at(1, c.x, c.z);
        plot(b, 1);
        EXPECT_NEAR(Heroes[1].model_engine->position.x, c.wx, 1) << c.x << ", " << c.z;
        EXPECT_NEAR(Heroes[1].model_engine->position.z, c.wz, 1) << c.x << ", " << c.z;
    }
}

TEST_F(KegObjects, ASetOffBarrelBlowsUpInItsNextFrame)
{
    empty();
    NasObject *b = barrel(0, 0);
    int32_t delay = 0;
    CoalChainHit({0, 0, 0}, 0, 0, 300, &delay);
    EXPECT_EQ(ChaseBarrels[0], b);
    plot(b, 1);
    EXPECT_FALSE(alive(b));
    EXPECT_EQ(ChaseBarrels[0], nullptr);
}

TEST_F(KegObjects, ABarrelMadeWithAllSlotsFullIsNeverSetOff)
{
    empty();
    for (int i = 0; i < 8; i++)
        barrel(2000, -2000 + 400 * i);
    NasObject *extra = barrel(0, 0);
    ASSERT_NE(extra, nullptr);
    for (NasObject *s : ChaseBarrels)
        EXPECT_NE(s, extra);
    int32_t delay = 0;
    EXPECT_EQ(CoalChainHit({0, 0, 0}, 0, 0, 896, &delay), 0);
    EXPECT_EQ(chase_word(extra, BARREL_EXPLODING), 0);
    plot(extra, 10);
    EXPECT_TRUE(alive(extra));
}

// Dropped 220 above the floor, it falls 12, 24, 36 ... : still falling after five frames
// (at -40), lying at 0 on the sixth; gone after 60.
TEST_F(KegObjects, CoalFallsThenLiesUntilItsLifeEnds)
{
    empty();
    NasObject *c = make(CHASE_COAL_TYPE, 640, -220, 640);
    chase_grid_put(c);
    EXPECT_EQ(c->first_engine->first_sub->frame, 0x200F);
    plot(c, 5);
    EXPECT_EQ(c->first_engine->position.y, -40);
    EXPECT_EQ(chase_word(c, COAL_FALLING), 1);
    EXPECT_EQ(c->first_engine->rs.angles.x, 5 * 68);
    plot(c, 1);
    EXPECT_EQ(c->first_engine->position.y, 0);
    EXPECT_EQ(chase_word(c, COAL_FALLING), 0);
    EXPECT_EQ(c->first_engine->first_sub->frame, 0x2002);
    EXPECT_EQ(c->first_engine->rs.angles.x, 0);
    plot(c, 53);
    EXPECT_TRUE(alive(c));
    EXPECT_EQ(ChaseGrid[chase_cell(640, 640)], c);
    plot(c, 1);
    EXPECT_FALSE(alive(c));
    EXPECT_EQ(ChaseGrid[chase_cell(640, 640)], nullptr);
}

// A fire at angle 0 stands at (0, 2304); a coal in a cell next to it becomes two flames of the
// coal's owner.
TEST_F(KegObjects, TheCircleFireLightsCoalBesideIt)
{
    empty();
    NasObject *f = make(CHASE_FIRE_TYPE, 0, 0, 0);
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->first_engine->position.x, 0);
    EXPECT_EQ(f->first_engine->position.z, 2304);
    EXPECT_EQ(f->first_engine->rs.angles.y, 3072);
    NasObject *lit = coal(128 + 60, 2300, 3); // the cell of (fire x + 128, fire z)
    NasObject *far = coal(-600, 2300, 3);
    plot(f, 1);
    EXPECT_EQ(chase_word(f, FIRE_ANGLE), 12);
    EXPECT_EQ(f->first_engine->first_sub->frame, 0x4001);
    EXPECT_FALSE(is(lit, CHASE_COAL_TYPE));
    EXPECT_TRUE(is(far, CHASE_COAL_TYPE));
    EXPECT_EQ(count(CHASE_FLAME_TYPE), 2);
    const int32_t row = nas_find_type(CHASE_FLAME_TYPE);
    for (NasObject *o = NASActiveHead; o; o = o->active_next)
        if (o->type_index == row) {
            EXPECT_EQ(chase_word(o, FLAME_OWNER), 3);
            EXPECT_EQ(chase_word(o, FLAME_COUNTER), -13);
        }
    // The sub-model steps 0x4000 .. 0x4013 and around.
    f->first_engine->first_sub->frame = 0x4013;
    plot(f, 1);
    EXPECT_EQ(f->first_engine->first_sub->frame, 0x4000);
}

TEST_F(KegObjects, AFlameWithNoCoalBurnsInPlaceFifteenFrames)
{
    empty();
    NasObject *f = chase_make_flame(0, 0, 1, -13, 0, 0);
    plot(f, 14);
    EXPECT_TRUE(alive(f));
    EXPECT_EQ(ChaseFlameState[1], 10);
    plot(f, 1);
    EXPECT_FALSE(alive(f));
}

// Walking 20 a frame toward a coal 200 away, it snaps on when within 39 (the ninth frame); its
// life only runs from then on.
TEST_F(KegObjects, AWalkingFlameLivesOnlyOnceItArrives)
{
    empty();
    NasObject *f = chase_make_flame(0, 0, 2, 0, 200, 0);
    plot(f, 8);
    EXPECT_EQ(f->first_engine->position.x, 160);
    EXPECT_EQ(chase_word(f, FLAME_COUNTER), 0);
    plot(f, 1);
    EXPECT_EQ(f->first_engine->position.x, 200);
    EXPECT_EQ(chase_word(f, FLAME_COUNTER), -7);
    EXPECT_EQ(chase_word(f, FLAME_LIFE), 15);
    plot(f, 14);
    EXPECT_TRUE(alive(f));
    plot(f, 1);
    EXPECT_FALSE(alive(f));
}

// A free flame takes the first neighbouring coal itself (scaled by the coal's life) and sends
// a new flame to each of the others.
TEST_F(KegObjects, AFlameTakesTheFirstCoalAndSendsFlamesToTheOthers)
{
    const struct {
        int32_t life;
        int32_t scale;
    } cases[] = {{60, 4096}, {46, 4096}, {45, 4096}, {30, 3072}, {10, 1706}, {1, 1092}};
    for (const auto &c : cases) {
        SCOPED_TRACE("life " + std::to_string(c.life));
        empty();
        NasObject *first = coal(-128, 0, 1); // neighbour 1 (-128, 0) comes before 6 (128, 0)
        NasObject *second = coal(128, 0, 2);
        chase_word(first, COAL_LIFE) = c.life;
        NasObject *f = chase_make_flame(0, 0, 3, -13, 0, 0);
        CoalFlameSpread(f);
        EXPECT_FALSE(is(first, CHASE_COAL_TYPE));
        EXPECT_EQ(ChaseGrid[chase_cell(-128, 0)], nullptr);
        EXPECT_EQ(chase_word(f, FLAME_COUNTER), 0);
        EXPECT_EQ(chase_word(f, FLAME_OWNER), 1);
        EXPECT_EQ(chase_word(f, FLAME_TX), -128);
        EXPECT_EQ(f->first_engine->rs.scale.x, c.scale);
        EXPECT_TRUE(alive(second)) << "the other coal stays for the new flame";
        EXPECT_EQ(count(CHASE_FLAME_TYPE), 2);
        const int32_t row = nas_find_type(CHASE_FLAME_TYPE);
        for (NasObject *o = NASActiveHead; o; o = o->active_next)
            if (o->type_index == row && o != f) {
                EXPECT_EQ(chase_word(o, FLAME_OWNER), 2);
                EXPECT_EQ(chase_word(o, FLAME_COUNTER), -7);
                EXPECT_EQ(chase_word(o, FLAME_TX), 128);
                EXPECT_EQ(o->first_engine->position.x, 0);
            }
    }
}

TEST_F(KegObjects, NoSpreadOnceTheRoundIsOver)
{
    empty();
    NasObject *c = coal(128, 128, 0);
    NasObject *f = chase_make_flame(0, 0, 0, -13, 0, 0);
    ChaseRoundOver = 1;
    CoalFlameSpread(f);
    EXPECT_TRUE(alive(c));
    EXPECT_EQ(chase_word(f, FLAME_COUNTER), -13);
}

// A flame along a trail sets off the barrels it passes for its owner, and adds to the owner's
// chain count (at most 10).
TEST_F(KegObjects, AFlameSetsOffBarrelsForItsOwnerAndCountsTheChain)
{
    const struct {
        int32_t chain;
        int16_t score;
        int32_t after;
    } cases[] = {{0, 2, 2}, {4, 6, 6}, {9, 10, 10}};
    for (const auto &c : cases) {
        SCOPED_TRACE("chain " + std::to_string(c.chain));
        empty();
        ChaseFlameObj[1] = c.chain;
        barrel(100, 100);
        NasObject *f = chase_make_flame(0, 0, 1, -13, 0, 0);
        plot(f, 1);
        EXPECT_EQ(Heroes[1].score, c.score);
        EXPECT_EQ(ChaseFlameObj[1], c.after);
        EXPECT_EQ(ChaseHeroSlots[1].burning, 2);
    }
}

// The flame sound starts with the first burning frame and stops ten frames after the last
// flame, when the chain count goes back to 0.
TEST_F(KegObjects, TheFlameSoundEndsTenFramesAfterTheLastFlame)
{
    empty();
    NasObject *s = make(CHASE_FLAME_SFX_TYPE, 0, 0, 0);
    chase_word(s, SFX_HERO) = 2;
    ChaseFlameObj[2] = 6;
    ChaseFlameState[2] = 10;
    plot(s, 1);
    EXPECT_EQ(ChaseFlameSfxHandle[2], 10);
    EXPECT_EQ(ChaseFlameState[2], 10);
    plot(s, 9);
    EXPECT_EQ(ChaseFlameState[2], 1);
    EXPECT_EQ(ChaseFlameObj[2], 6);
    plot(s, 1);
    EXPECT_EQ(ChaseFlameState[2], 0);
    EXPECT_EQ(ChaseFlameObj[2], 0);
    EXPECT_EQ(ChaseFlameSfxHandle[2], 0);
}

// The first hero within 256 on x and 255 on z takes it (the round not over) and holds its kind.
TEST_F(KegObjects, AHeroTakesThePickUp)
{
    const struct {
        int32_t x, z;
        int32_t over;
        bool taken, gone;
    } cases[] = {{256, 0, 0, true, true},  {257, 0, 0, false, false}, {0, 255, 0, true, true},
                 {0, -256, 0, false, false}, {-256, -255, 0, true, true}, {0, 0, 1, false, true}};
    for (const auto &c : cases) {
        SCOPED_TRACE(std::to_string(c.x) + ", " + std::to_string(c.z));
        empty();
        NasObject *p = make(CHASE_PICKUP_TYPE, 1000, 0, 1000);
        ChasePickup = p;
        chase_word(p, PICKUP_KIND) = 2;
        at(3, 1000 + c.x, 1000 + c.z);
        ChaseRoundOver = c.over;
        plot(p, 1);
        EXPECT_EQ(ChaseHeroState[3].pickup, c.taken ? 2 : 0);
        EXPECT_EQ(alive(p), !c.gone);
        EXPECT_EQ(ChasePickup == nullptr, c.gone);
    }
}

TEST_F(KegObjects, ThePickUpBobs)
{
    empty();
    NasObject *p = make(CHASE_PICKUP_TYPE, 1000, 0, 1000);
    // At 0 it is put at -41 going up at 40, then slows by 8 a frame.
    plot(p, 1);
    EXPECT_EQ(p->first_engine->position.y, -41);
    const int32_t heights[5] = {-73, -97, -113, -121, -121};
    for (int i = 0; i < 5; i++) {
        plot(p, 1);
        EXPECT_EQ(p->first_engine->position.y, heights[i]) << "frame " << i;
    }
}

TEST_F(KegObjects, ThePickUpGeneratorWaitsTenSecondsAndMakesOneAtATime)
{
    empty();
    NasObject *g = make(CHASE_PU_GENERATOR_TYPE, 0, 0, 0);
    plot(g, 599);
    EXPECT_EQ(count(CHASE_PICKUP_TYPE), 0);
    plot(g, 1);
    ASSERT_EQ(count(CHASE_PICKUP_TYPE), 1);
    ASSERT_NE(ChasePickup, nullptr);
    const LongVector &p = ChasePickup->first_engine->position;
    EXPECT_EQ((p.x + 1792) % 256, 0);
    EXPECT_EQ((p.z + 1792) % 256, 0);
    EXPECT_GE(chase_word(ChasePickup, PICKUP_KIND), 1);
    EXPECT_LE(chase_word(ChasePickup, PICKUP_KIND), 2);
    EXPECT_EQ(chase_word(g, GEN_COUNTDOWN), 600);
    plot(g, 600);
    EXPECT_EQ(count(CHASE_PICKUP_TYPE), 1) << "one lies already";
}

// An egg circling, about to look around: it pounces only when the first hero in hero order
// within 1536 is a person.
TEST_F(KegObjects, TheEggPouncesOnlyWhenTheFirstHeroNearIsAPerson)
{
    const struct {
        uint8_t cpu0, cpu1;
        bool near0, near1;
        bool pounce;
    } cases[] = {{0, 0, true, true, true},   {1, 0, true, true, false}, {1, 0, false, true, true},
                 {1, 1, true, true, false},  {0, 1, false, true, false}, {0, 0, false, false, false}};
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << "cpu " << (int)c.cpu0 << (int)c.cpu1 << " near " << c.near0 << c.near1);
        empty();
        GameInfoState.CpuPlayers[0] = c.cpu0;
        GameInfoState.CpuPlayers[1] = c.cpu1;
        NasObject *egg = make(CHASE_EGG_TYPE, 0, 0, 0);
        ASSERT_NE(egg, nullptr);
        chase_word(egg, EGG_STATE) = EGG_CIRCLING;
        chase_word(egg, EGG_ANGLE) = 10; // it comes to angle 0, at (0, 2656)
        egg->first_engine->first_sub->frame = 0x4011;
        if (c.near0)
            at(0, 0, 2656 - 1500);
        if (c.near1)
            at(1, 100, 2656 - 1000);
        plot(egg, 1);
        EXPECT_EQ(egg->first_engine->position.z, 2656);
        EXPECT_EQ(chase_word(egg, EGG_STATE), c.pounce ? EGG_POUNCING : EGG_CIRCLING);
        EXPECT_EQ(egg->first_engine->first_sub->frame, c.pounce ? 0x4080 : 0x4000);
    }
}

// Landing, it hits the hero it found and every hero within 640, computer ones too; a person it
// hits is marked dead.
TEST_F(KegObjects, TheEggsLandingHitsEveryHeroNearAndKillsPeople)
{
    empty();
    GameInfoState.CpuPlayers[0] = 0;
    GameInfoState.CpuPlayers[1] = 1;
    GameInfoState.CpuPlayers[2] = 0;
    for (int h = 0; h < 3; h++)
        SetHeroAction(h, CHASE_ACT_IDLE);
    NasObject *egg = make(CHASE_EGG_TYPE, 0, 0, 0);
    chase_word(egg, EGG_STATE) = EGG_POUNCING;
    chase_word(egg, EGG_POUNCE) = 0; // toward +z, 80 a frame
    chase_word(egg, EGG_SPEED) = 20;
    egg->first_engine->position = {0, -10, 0};
    at(0, 0, 500);
    at(1, 600, 80);
    at(2, 0, 80 + 700);
    plot(egg, 1);
    EXPECT_NE(chase_word(egg, EGG_STATE), EGG_POUNCING) << "landed, and made again";
    EXPECT_EQ(Heroes[0].action, CHASE_ACT_HIT);
    EXPECT_EQ(ChaseHeroState[0].alive, 0);
    EXPECT_EQ(Heroes[1].action, CHASE_ACT_HIT);
    EXPECT_EQ(ChaseHeroState[1].alive, 1) << "a computer hero is hit, not killed";
    EXPECT_EQ(Heroes[2].action, CHASE_ACT_IDLE);
    EXPECT_EQ(count(CHASE_EGG_TYPE), 1) << "a new egg arrives";
}

// The egg arrives: 120 frames of waiting, then x - 85, rising at 160 and slowing by 12, one
// frame more each step until 0x4091, when it circles at height -300.
TEST_F(KegObjects, TheEggArrivesThenCircles)
{
    empty();
    NasObject *egg = make(CHASE_EGG_TYPE, 0, 0, 0);
    EXPECT_EQ(egg->first_engine->position.x, 1536);
    EXPECT_EQ(egg->first_engine->position.y, 300);
    EXPECT_EQ(egg->first_engine->position.z, 2656);
    plot(egg, 120);
    EXPECT_EQ(egg->first_engine->position.x, 1536);
    plot(egg, 1);
    EXPECT_EQ(egg->first_engine->position.x, 1536 - 85);
    EXPECT_EQ(egg->first_engine->position.y, 300 - 148);
    EXPECT_EQ(egg->first_engine->first_sub->frame, 0x4081);
    plot(egg, 15);
    EXPECT_EQ(chase_word(egg, EGG_STATE), EGG_ARRIVING);
    plot(egg, 1);
    EXPECT_EQ(chase_word(egg, EGG_STATE), EGG_CIRCLING);
    EXPECT_EQ(egg->first_engine->position.y, -300);
    EXPECT_EQ(egg->first_engine->first_sub->frame, 0x4000);
}

TEST_F(KegObjects, TheEggGoesAtTimeUp)
{
    empty();
    NasObject *egg = make(CHASE_EGG_TYPE, 0, 0, 0);
    plot(egg, 3);
    EXPECT_TRUE(alive(egg));
    Clock_Time = 0;
    plot(egg, 1);
    EXPECT_FALSE(alive(egg));
}

} // namespace

} // namespace kegtest
