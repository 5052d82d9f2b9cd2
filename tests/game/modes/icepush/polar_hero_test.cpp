// The ice-push heroes' actions on the test arena: the attack's charge and its lunge by
// character, the meter's regrowth, being dazed for 182 frames or dropping out of a decided
// round, losing the bear to a hit and being out when hit on foot, the winner who takes no other
// action, and a dazed hero that goes in sinking.
#include <string>

#include "game/core/maths.h"
#include "game/objects/naslist.h"
#include "heroes/play/extra_which.h"
#include "polar_fixture.h"

namespace polartest {

constexpr LongVector Apart[4] = {{-800, 0, -800}, {800, 0, -800}, {-800, 0, 800}, {800, 0, 800}};

struct PolarHeroes : PolarLevel {
    void SetUp() override
    {
        PolarLevel::SetUp();
        place(Apart);
    }
    // The pad pointing right (stick angle 1024): the wanted direction 3072.
    static void point_right(int h)
    {
        Heroes[h].motion->direction = 3072;
        Pads[h].hero_held = 0;
    }
};

TEST_F(PolarHeroes, TheAttackNeedsItsCharge)
{
    struct Case {
        uint16_t character;
        int32_t on_foot, meter;
        bool attacks;
        int32_t meter_after;
    } cases[] = {
        {1, 0, 256, true, 128}, {1, 0, 127, false, 127}, {3, 0, 255, false, 255}, {3, 0, 256, true, 0},
        {5, 0, 180, true, 0},   {7, 0, 128, true, 0},    {3, 1, 128, true, 0},   // on foot: 128 for all
    };
    for (const Case &c : cases) {
        SCOPED_TRACE("character " + std::to_string(c.character) + " meter " + std::to_string(c.meter));
        place(Apart);
        HeroSlot &h = Heroes[0];
        h.character = c.character;
        PolarHeroExt *x = polar_hero_ext(0);
        x->onFoot = c.on_foot;
        x->meter = c.meter;
        Pads[0].game_pressed = POLAR_ATTACK_BUTTON;
        EXPECT_EQ(PolarTestAttack(0), c.attacks ? 1 : 0);
        EXPECT_EQ(h.action == POLAR_ACT_ATTACK, c.attacks);
        EXPECT_EQ(x->meter, c.meter_after);
    }
}

TEST_F(PolarHeroes, TheLungeByCharacter)
{
    // By the attack's frame, after that frame's slide: the velocity along x (the pad points
    // right); z stays 0. A lunge without a push brakes at once by the braking step (1, or 3
    // after characters 3 and 4's lunge).
    struct Case {
        uint16_t character;
        int32_t on_foot;
        int32_t vx[10]; // after frames 1..10
    } cases[] = {
        {1, 0, {90, 90, 90, 90, 90, 90, 90, 90, 90, 90}},           // at frame 1, pushed on
        {7, 0, {75, 75, 75, 75, 75, 75, 75, 75, 75, 75}},
        {5, 0, {0, 0, 0, 0, 0, 104, 103, 102, 101, 100}},         // still until frame 6's 105
        {3, 0, {0, 0, 0, 0, 0, 0, 0, 0, 0, 127}},                 // the long wind-up to 130
        {3, 1, {70, 70, 70, 70, 70, 70, 70, 70, 70, 70}},         // on foot the generic lunge
    };
    for (const Case &c : cases) {
        SCOPED_TRACE("character " + std::to_string(c.character) + " on foot " + std::to_string(c.on_foot));
        place(Apart);
        HeroSlot &h = Heroes[0];
        h.character = c.character;
        polar_hero_ext(0)->onFoot = c.on_foot;
        point_right(0);
        SetHeroAction(0, POLAR_ACT_ATTACK);
        for (int f = 0; f < 10; f++) {
            frame(0);
            PolarInitHeroEngine(0);
            ASSERT_EQ(h.action, POLAR_ACT_ATTACK) << "frame " << f + 1;
            EXPECT_EQ(h.motion->x_velocity, c.vx[f]) << "frame " << f + 1;
            EXPECT_EQ(h.motion->z_velocity, 0) << "frame " << f + 1;
        }
    }
}

TEST_F(PolarHeroes, TheAttackEffectsRideWithTheHero)
{
    struct Case {
        uint16_t character;
        int32_t frame;  // the attack's frame that makes it, 0 none
        uint32_t type;
        int32_t up;     // its height over the hero
    } cases[] = {{3, 10, POLAR_PACK_TYPE, 420}, {4, 10, POLAR_PACK_TYPE, 420}, {7, 7, POLAR_TAIL_TYPE, 520},
                 {8, 7, POLAR_TAIL_TYPE, 420}, {1, 0, 0, 0}, {5, 0, 0, 0}, {9, 0, 0, 0}};
    for (const Case &c : cases) {
        SCOPED_TRACE("character " + std::to_string(c.character));
        place(Apart);
        HeroSlot &h = Heroes[0];
        h.character = c.character;
        point_right(0);
        SetHeroAction(0, POLAR_ACT_ATTACK);
        PolarHeroExt *x = polar_hero_ext(0);
        x->attackFx = nullptr;
        for (int f = 1; f <= 11; f++) {
            frame(0);
            if (f < c.frame || c.frame == 0)
                EXPECT_EQ(x->attackFx, nullptr) << "frame " << f;
            else
                ASSERT_NE(x->attackFx, nullptr) << "frame " << f;
        }
        if (!c.frame)
            continue;
        NasObject *fx = x->attackFx;
        fx->update(fx);
        EXPECT_EQ(fx->general[0].i[0], 0) << "the hero it rides with";
        EXPECT_EQ(fx->first_engine->position.x, h.model_engine->position.x);
        EXPECT_EQ(fx->first_engine->position.y, h.model_engine->position.y - c.up);
        // The tail spins about x in z-y-x order; the pack turns as the hero does.
        EXPECT_EQ(fx->first_engine->rs.order, c.type == POLAR_TAIL_TYPE ? ROT_ZYX : ROT_XYZ);
        // The attack ends after its twelfth frame; the effect with it.
        frame(0);
        ASSERT_NE(h.action, POLAR_ACT_ATTACK);
        EXPECT_EQ(x->attackFx, nullptr);
        bool alive = false;
        fx->update(fx);
        for (NasObject *o = NASActiveHead; o; o = o->active_next)
            alive |= o == fx;
        EXPECT_FALSE(alive);
    }
}

// A player who plays an extra hero in hero 3's or 7's place makes no attack effect: the pack
// and the tail are the base heroes' own.
TEST_F(PolarHeroes, AnExtraHeroMakesNoAttackEffect)
{
    for (uint16_t character : {3, 4, 7, 8}) {
        SCOPED_TRACE("character " + std::to_string(character));
        place(Apart);
        HeroSlot &h = Heroes[0];
        h.character = character;
        PlayerExtra[0] = 1;
        point_right(0);
        SetHeroAction(0, POLAR_ACT_ATTACK);
        PolarHeroExt *x = polar_hero_ext(0);
        x->attackFx = nullptr;
        for (int f = 1; f <= 11; f++) {
            frame(0);
            EXPECT_EQ(x->attackFx, nullptr) << "frame " << f;
        }
        PlayerExtra[0] = 0;
    }
}

TEST_F(PolarHeroes, TheAttackEndsAfterItsTwelveFrames)
{
    HeroSlot &h = Heroes[1];
    SetHeroAction(1, POLAR_ACT_ATTACK);
    int frames = 0;
    while (h.action == POLAR_ACT_ATTACK && frames < 50) {
        frame(1);
        frames++;
    }
    EXPECT_EQ(frames, 12);
    EXPECT_EQ(h.action, POLAR_ACT_IDLE);
}

TEST_F(PolarHeroes, TheMeterRegrowsByFourToFull)
{
    struct Case {
        int32_t meter, after;
    } cases[] = {{0, 4}, {100, 104}, {253, 256}, {256, 256}};
    for (const Case &c : cases) {
        polar_hero_ext(2)->meter = c.meter;
        frame(2);
        EXPECT_EQ(polar_hero_ext(2)->meter, c.after) << "from " << c.meter;
    }
}

TEST_F(PolarHeroes, ADazedHeroStays182Frames)
{
    HeroSlot &h = Heroes[0];
    testing::internal::CaptureStdout();
    SetHeroAction(0, POLAR_ACT_DAZED);
    const std::string log = testing::internal::GetCapturedStdout();
    EXPECT_EQ(log.find("out of range"), std::string::npos) << "the daze's stars: " << log;
    EXPECT_EQ(h.motion->mass, 512);
    int frames = 0;
    while (h.action == POLAR_ACT_DAZED && frames < 400) {
        frame(0);
        frames++;
    }
    EXPECT_EQ(frames, 182);
    EXPECT_EQ(h.action, POLAR_ACT_IDLE);
    EXPECT_EQ(h.motion->mass, 256) << "character 1's mass back";
}

TEST_F(PolarHeroes, ADazedHeroDropsOutOfADecidedRound)
{
    HeroSlot &h = Heroes[0];
    SetHeroAction(0, POLAR_ACT_DAZED);
    PolarRoundState = 1;
    int frames = 0;
    while (h.action == POLAR_ACT_DAZED && frames < 400) {
        frame(0);
        frames++;
    }
    // It spins from frame 31 on; the decided round puts it out then.
    EXPECT_EQ(frames, 32);
    EXPECT_EQ(h.action, POLAR_ACT_OUT);
    EXPECT_NE(h.status & HERO_OUT, 0);
}

TEST_F(PolarHeroes, AHitTakesTheBearOrPutsOut)
{
    struct Case {
        int32_t on_foot;
        bool out;
        int32_t action_after;
    } cases[] = {{0, false, POLAR_ACT_FOOT_IDLE}, {1, true, POLAR_ACT_OUT}};
    for (const Case &c : cases) {
        SCOPED_TRACE("on foot " + std::to_string(c.on_foot));
        place(Apart);
        HeroSlot &h = Heroes[0];
        polar_hero_ext(0)->onFoot = c.on_foot;
        SetHeroAction(0, POLAR_ACT_HIT);
        EXPECT_EQ((h.status & HERO_OUT) != 0, c.out);
        EXPECT_EQ(polar_hero_ext(0)->onFoot, 1);
        for (int n = 0; n < 16 && h.action == POLAR_ACT_HIT; n++)
            frame(0);
        EXPECT_EQ(h.action, c.action_after);
        if (!c.out) {
            // On foot the hero weighs 70 less and slides on steps of 4 and 2.
            EXPECT_EQ(h.motion->mass, 256 - 70);
            EXPECT_EQ(h.motion->x_step_up, 4);
            EXPECT_EQ(h.motion->x_step_down, 2);
        }
    }
}

TEST_F(PolarHeroes, TheWinnerTakesNoOtherAction)
{
    const int32_t actions[] = {POLAR_ACT_IDLE, POLAR_ACT_RUN, POLAR_ACT_ATTACK, POLAR_ACT_FOOT_IDLE};
    for (int32_t a : actions) {
        place(Apart);
        HeroSlot &h = Heroes[3];
        h.status |= HERO_WINNER;
        SetHeroAction(3, a);
        EXPECT_EQ(h.action, POLAR_ACT_WINNER) << "asked for " << a;
        h.model_engine->position.x = 2500; // off the ice: the winner stays in its action
        frame(3);
        EXPECT_EQ(h.action, POLAR_ACT_WINNER) << "asked for " << a;
    }
}

TEST_F(PolarHeroes, ADazedHeroOffTheIceSinks)
{
    HeroSlot &h = Heroes[0];
    SetHeroAction(0, POLAR_ACT_DAZED);
    h.model_engine->position = {2400, 0, 0};
    frame(0);
    ASSERT_EQ(h.action, POLAR_ACT_OFF_ICE);
    EXPECT_EQ(h.model_engine->position.y, 0);
    frame(0);
    EXPECT_EQ(h.model_engine->position.y, 96);
    EXPECT_NE(h.status & HERO_OUT, 0);
    EXPECT_EQ(polar_hero_ext(0)->sinking, 1);
}

} // namespace polartest

namespace polartest {

// A blown-up hero: a puff of smoke 128 to its side and 512 above at once, another 384 above
// on its second frame, a third on the other side 256 above with the burst on its fourth, and
// out on its 60th.
TEST_F(PolarHeroes, ABlownUpHeroPuffsSmokeAndBursts)
{
    struct Puff {
        int32_t frame; // 0 the action's start
        int32_t dx, up;
    } puffs[] = {{0, 128, 512}, {2, 128, 384}, {4, -128, 256}};
    Heroes[0].model_engine->position = {-800, 0, -800};
    auto newest = [](NasFn update) -> NasObject * {
        NasObject *last = nullptr;
        for (NasObject *o = NASActiveHead; o; o = o->active_next)
            if (o->update == update)
                last = o; // the active list takes the newest last
        return last;
    };
    auto count = [](NasFn update) {
        int n = 0;
        for (NasObject *o = NASActiveHead; o; o = o->active_next)
            n += o->update == update;
        return n;
    };
    const int poofs = count(PlotSmokePoof);
    SetHeroAction(0, POLAR_ACT_DEAD);
    EXPECT_NE(Heroes[0].status & HERO_OUT, 0);
    int seen = 0;
    for (int f = 0; f <= 60; f++) {
        SCOPED_TRACE("frame " + std::to_string(f));
        if (f > 0)
            frame(0);
        const int n = count(PlotSmokePoof) - poofs;
        while (seen < 3 && puffs[seen].frame == f) {
            NasObject *p = newest(PlotSmokePoof);
            ASSERT_NE(p, nullptr);
            EXPECT_EQ(n, seen + 1);
            EXPECT_EQ(p->first_engine->position.x, -800 + puffs[seen].dx);
            EXPECT_EQ(p->first_engine->position.y, -puffs[seen].up);
            EXPECT_EQ(p->first_engine->position.z, -800);
            seen++;
        }
        if (f == 3) {
            EXPECT_EQ(n, 2);
            EXPECT_EQ(count(PlotSimpleExplosion), 0);
        }
        if (f == 4) {
            EXPECT_EQ(count(PlotSimpleExplosion), 1);
        }
        if (f < 60) {
            EXPECT_EQ(Heroes[0].action, POLAR_ACT_DEAD);
        }
    }
    EXPECT_EQ(seen, 3);
    EXPECT_EQ(Heroes[0].action, POLAR_ACT_OUT);
}

} // namespace polartest
