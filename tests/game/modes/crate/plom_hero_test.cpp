// The crate mode's hero actions and collision hooks, on a bare crate arena: objects are plain
// objects of a type without code of its own (so that no crate step answers for them) carrying
// the crate record and an own body box; the actions' functions are called directly, with the
// hero step's count-down of the action timer done by hand where a timeline is checked.
#include "plom_fixture.h"

#include "game/core/maths.h"
#include "game/hero/heroanim.h"
#include "game/shell/gameinfo.h"
#include "render/layer/subobject.h"
#include "game/load/dbase.h"
#include "sound/sound.h"

namespace plomtest {

namespace {

// A solid object with a crate record and a body box of radius 128, 256 high.
NasObject *thing(int32_t x, int32_t z, uint16_t reacts, int16_t state = 1)
{
    NasObject *o = CreateNAS(x, World_floor_level, z, CRATE_BOSS_TYPE2, NAS_CREATE_DEFAULT);
    if (!o || !o->first_engine)
        return nullptr;
    CrateData *d = (CrateData *)AddObject(o);
    if (!d)
        return nullptr;
    o->data_ext = d;
    d->kind = CRATE_ORDINARY;
    d->holder = -1;
    d->state = state;
    d->reacts = reacts;
    d->events = 0;
    LinkObject(o);
    AddSolid(o, NAS_SOLID_BITS);
    SetEngineColBox(o->first_engine, 0, 0, 0, 128, -256, COLBOX_BODY);
    return o;
}

struct PlomHeroes : PlomLevel {
    void SetUp() override
    {
        PlomLevel::SetUp();
        load(0);
        bare();
        humans();
        VelocityCalc = 1;
        // Heroes 2 and 3 far off in the corners; 0 and 1 placed by each test.
        put(0, 0, 0);
        put(1, 1000, 0);
        put(2, 1600, 1600);
        put(3, -1600, 1600);
        for (int h = 0; h < 4; h++) {
            HeroSlot &s = Heroes[h];
            s.status = 0;
            s.held_object = nullptr;
            s.powerup = 0;
            if (s.motion) {
                s.motion->speed = 0;
                s.motion->push_speed = 0;
                s.motion->x_velocity = s.motion->z_velocity = 0;
                s.motion->mass = 256;
            }
        }
    }
    static void put(int h, int32_t x, int32_t z)
    {
        Heroes[h].model_engine->position = {x, World_floor_level, z};
        Heroes[h].model_engine->drawn = Heroes[h].model_engine->position;
    }
    static LongVector &at(int h) { return Heroes[h].model_engine->position; }
};

TEST_F(PlomHeroes, AHitDropsTheHeldCrateToTheHitterAndCostsTheWeapon)
{
    NasObject *o = thing(0, 200, REACT_HELD, 2);
    ASSERT_NE(o, nullptr);
    CrateData *d = crate_data(o);
    HeroSlot &h = Heroes[0];
    h.held_object = d;
    h.hit_attacker = 2;
    h.powerup = 25;
    hero_shots(h) = 2;
    SetHeroAction(0, HERO_ACT_CRATE_HIT);
    EXPECT_EQ(d->holder, 2) << "the dropped crate is credited to the hitter";
    EXPECT_EQ(d->state, 4) << "the dropped crate is tossed up and falls";
    EXPECT_EQ(h.held_object, nullptr);
    EXPECT_EQ(hero_recovery(h), 30);
    EXPECT_EQ(h.motion->may_move, 0);
    EXPECT_EQ(hero_shots(h), 0) << "a hit hero loses its shots";
    EXPECT_EQ(h.status & HERO_OUT, 0) << "a hero with health left stays in";
    EXPECT_EQ(h.sequence, 9);

    // The shield takes the recovery away; the boots are lost; at 0 health the hero is out.
    HeroSlot &s = Heroes[1];
    s.powerup = PLOM_SHIELD;
    s.stun_timer = 0;
    SetHeroAction(1, HERO_ACT_CRATE_HIT);
    EXPECT_EQ(s.stun_timer, 0) << "the shield's holder gets no recovery time";
    HeroSlot &b = Heroes[2];
    b.powerup = PLOM_BOOTS;
    b.health = 0;
    SetHeroAction(2, HERO_ACT_CRATE_HIT);
    EXPECT_EQ(b.powerup, 0) << "the boots are lost";
    EXPECT_EQ(b.status & HERO_OUT, HERO_OUT) << "a hit at 0 health puts the hero out";
}

TEST_F(PlomHeroes, AHeroHitAtNoHealthFallsDiesAndBecomesAnAngel)
{
    HeroSlot &h = Heroes[0];
    h.health = 0;
    SetHeroAction(0, HERO_ACT_CRATE_HIT);
    int frames = 0;
    while (h.sequence != 19 && frames < 20) {
        PlomHeroHit(0);
        frames++;
    }
    EXPECT_EQ(frames, 8) << "the hit's fall (event 8) comes on its eighth frame";
    EXPECT_EQ(h.sequence, 19) << "expected the dying sequence";
    EXPECT_EQ(hero_recovery(h), 70) << "40 frames added to the recovery";
    for (frames = 0; h.action != HERO_ACT_CRATE_DEAD && frames < 100; frames++)
        PlomHeroHit(0);
    ASSERT_EQ(h.action, HERO_ACT_CRATE_DEAD) << "the dying sequence ends in the dead action";
    EXPECT_EQ(hero_action_timer(h), 2);
    EXPECT_EQ(h.status & HERO_OUT, HERO_OUT);
    EXPECT_EQ(h.health, 0);
}

// On snow two bodies that meet exchange velocities by mass: masses 256 and 768, x velocities
// 40 and -8: v1' = ((256 - 768) * 40 + 2 * 768 * -8) / 1024 = -32, v2' = -32 + 40 + 8 = 16
// (momentum 4096 before and after). The first hero, 150 from the second (radii 100 + 100),
// backs off by 200 + 1 - 150 = 51 along -x.
TEST_F(PlomHeroes, OnSnowBumpingHeroesExchangeVelocitiesByMass)
{
    VelocityCalc = 3;
    put(1, 150, 0);
    Heroes[0].motion->x_velocity = 40;
    Heroes[1].motion->x_velocity = -8;
    Heroes[1].motion->mass = 768;
    EXPECT_EQ(PlomHeroKickCollision(0), 1);
    EXPECT_EQ(Heroes[0].motion->x_velocity, -32) << "expected -32, got " << Heroes[0].motion->x_velocity;
    EXPECT_EQ(Heroes[1].motion->x_velocity, 16) << "expected 16, got " << Heroes[1].motion->x_velocity;
    EXPECT_EQ(Heroes[0].motion->z_velocity, 0);
    EXPECT_EQ(at(0).x, -51) << "expected the hero moved back to -51, got " << at(0).x;
    EXPECT_EQ(at(1).x, 150);

    // A massless hero takes part in no exchange (but is still pushed apart).
    put(0, 0, 0);
    Heroes[1].motion->mass = 0;
    Heroes[0].motion->x_velocity = 40;
    Heroes[1].motion->x_velocity = -8;
    PlomHeroKickCollision(0);
    EXPECT_EQ(Heroes[0].motion->x_velocity, 40);
    EXPECT_EQ(Heroes[1].motion->x_velocity, -8);
}

TEST_F(PlomHeroes, ElsewhereAStillHeroIsNotPushedByARunningOne)
{
    put(1, 150, 0);
    Heroes[1].motion->speed = 30;
    Heroes[0].motion->x_velocity = 40;
    EXPECT_EQ(PlomHeroKickCollision(0), 0) << "the still hero does not give way";
    EXPECT_EQ(at(0).x, 0);
    EXPECT_EQ(at(1).x, 150);
    EXPECT_EQ(PlomHeroKickCollision(1), 1) << "the runner gives way";
    EXPECT_EQ(at(0).x, 0) << "the still hero stays where it is";
    EXPECT_EQ(at(1).x, 201) << "expected the runner backed off to 201, got " << at(1).x;
    EXPECT_EQ(Heroes[0].motion->x_velocity, 40) << "no velocity sharing off the sliding floors";
}

// A pick-up 200 away: within its radius 128 + 120, so the touch collects it; a still hero is
// not moved, a running one is pushed back to 248 + 1.
TEST_F(PlomHeroes, TouchingAFloatingPickupCollectsIt)
{
    NasObject *o = thing(200, 0, REACT_TOUCH | REACT_PASS, 1);
    ASSERT_NE(o, nullptr);
    CrateData *d = crate_data(o);
    EXPECT_EQ(PlomHeroKickCollision(0), 0);
    EXPECT_EQ(d->events, EVENT_TOUCHED);
    EXPECT_EQ(d->holder, 0);
    EXPECT_EQ(at(0).x, 0);
    d->events = 0;
    Heroes[0].motion->speed = 30;
    EXPECT_EQ(PlomHeroKickCollision(0), 1);
    EXPECT_EQ(d->events, EVENT_TOUCHED);
    EXPECT_EQ(at(0).x, -49) << "expected -49, got " << at(0).x;

    // Beyond the reach nothing happens.
    put(0, 0, 0);
    d->events = 0;
    d->holder = -1;
    o->first_engine->position.x = 248;
    PlomHeroKickCollision(0);
    EXPECT_EQ(d->events, 0);
    EXPECT_EQ(d->holder, -1);
}

// The hero heads along +z (motion heading 2048): the grab point is 256 ahead at (0, 256).
TEST_F(PlomHeroes, GrabTakesTheObjectAheadWithinTheConeAndReach)
{
    HeroSlot &h = Heroes[0];
    h.motion->direction = 2048;
    h.model_engine->rs.angles.y = 2048;
    struct Case {
        int32_t x, z, cone;
        uint16_t reacts;
        bool grabbed;
        const char *what;
    } cases[] = {
        {0, 400, 640, REACT_GRAB | REACT_HIT, true, "144 past the grab point"},
        {0, 511, 0, REACT_GRAB, true, "255 past it (65025)"},
        {0, 512, 0, REACT_GRAB, false, "256 past it (65536)"},
        {0, 400, 640, REACT_HIT, false, "no grab bit"},
        {200, 300, 640, REACT_GRAB, true, "off to the side, within the cone"},
        {200, 300, 256, REACT_GRAB, false, "off to the side, outside a narrow cone"},
        {200, 300, 0, REACT_GRAB, true, "off to the side, no cone"},
    };
    for (const Case &c : cases) {
        NasObject *o = thing(c.x, c.z, c.reacts);
        ASSERT_NE(o, nullptr);
        h.model_engine->rs.angles.y = 2048;
        h.motion->direction = 2048;
        CrateData *d = PlomHeroGrabObject(0, c.cone);
        EXPECT_EQ(d != nullptr, c.grabbed) << c.what;
        if (d) {
            EXPECT_EQ(d, crate_data(o)) << c.what;
            EXPECT_EQ(d->holder, 0) << c.what;
            EXPECT_EQ(d->events, EVENT_GRABBED) << c.what;
        }
        KillNAS(o);
    }
    // Within the cone the hero turns to what it grabbed.
    NasObject *o = thing(200, 300, REACT_GRAB);
    ASSERT_EQ(PlomGrabHook(0, 640), 1);
    EXPECT_EQ(h.model_engine->rs.angles.y, get_angle(-200, -300));
    EXPECT_EQ(h.motion->direction, get_angle(-200, -300));
    // Nothing is grabbed while something stands on it.
    crate_data(o)->events = 0;
    o->first_engine->partner = Heroes[1].model_engine;
    EXPECT_EQ(PlomGrabHook(0, 0), 0);
    o->first_engine->partner = nullptr;
}

// Positions far apart (a mod's map may put a hero or an object anywhere): the reach is the
// true distance, and a square too big for 64 bits never wraps round to near.
TEST_F(PlomHeroes, GrabReachHoldsForPositionsFarApart)
{
    HeroSlot &h = Heroes[0];
    h.motion->direction = 2048;
    h.model_engine->rs.angles.y = 2048;
    const struct {
        int32_t hero_x, x, z;
        bool grabbed;
        const char *what;
    } cases[] = {
        {2000000000, -2000000000, 256, false, "4e9 apart on x"},
        {-2000000000, 2000000000, 256, false, "4e9 apart the other way"},
        {2000000000, 2000000100, 256, true, "both far out, 100 apart"},
        {0, -2147483000, 256, false, "far on one side only"},
    };
    for (const auto &c : cases) {
        h.model_engine->position = {c.hero_x, World_floor_level, 0};
        NasObject *o = thing(c.x, c.z, REACT_GRAB);
        ASSERT_NE(o, nullptr);
        CrateData *d = PlomHeroGrabObject(0, 0);
        EXPECT_EQ(d != nullptr, c.grabbed) << c.what;
        KillNAS(o);
    }
}

TEST_F(PlomHeroes, TheThrowLeavesTheHandsOnEvent19NotOnThePress)
{
    NasObject *o = thing(0, 0, REACT_HELD, 2);
    ASSERT_NE(o, nullptr);
    CrateData *d = crate_data(o);
    HeroSlot &h = Heroes[0];
    h.held_object = d;
    SetHeroAction(0, HERO_ACT_CRATE_HOLD);
    Pads[0].game_pressed = 0x2000;
    Pads[0].hero_held = 0x2000;
    PlomHeroHold(0);
    ASSERT_EQ(h.action, HERO_ACT_CRATE_THROW) << "a newly pressed grab button throws";
    EXPECT_EQ(d->reacts & REACT_THROWN, REACT_THROWN);
    EXPECT_EQ(d->events, 0) << "the press alone throws nothing";
    Pads[0].game_pressed = Pads[0].hero_held = 0;
    int frames = 0;
    while (h.held_object && frames < 30) {
        PlomHeroThrow(0);
        frames++;
    }
    EXPECT_EQ(frames, 6) << "the crate leaves the hands on the throw's event 19";
    EXPECT_EQ(d->events, EVENT_THROWN);
    EXPECT_EQ(d->holder, 0);
    for (frames = 0; h.action == HERO_ACT_CRATE_THROW && frames < 30; frames++)
        PlomHeroThrow(0);
    EXPECT_EQ(h.action, HERO_ACT_IDLE) << "the throw ends in the idle action";
}

TEST_F(PlomHeroes, HoldForgetsACrateThatLeftTheHands)
{
    NasObject *o = thing(0, 0, REACT_HELD, 2);
    ASSERT_NE(o, nullptr);
    HeroSlot &h = Heroes[0];
    h.held_object = crate_data(o);
    SetHeroAction(0, HERO_ACT_CRATE_HOLD);
    crate_data(o)->state = 8;
    PlomHeroHold(0);
    EXPECT_EQ(h.held_object, nullptr);
    PlomHeroHold(0);
    EXPECT_EQ(h.action, HERO_ACT_IDLE) << "empty hands go back to idle";
}

// The anvil: 4096 above, falling 256 a frame, lands on frame 16 (squashing the hero); the
// action timer is held at 30 while it falls, then counts down to below 3 on frame 44.
TEST_F(PlomHeroes, TheAnvilFallsSquashesAndKills)
{
    HeroSlot &h = Heroes[0];
    put(0, 300, -500);
    SetHeroAction(0, 18);
    EngineRecord *icon = hero_icon_engine(h);
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(icon->position.y, World_floor_level - 4096);
    EXPECT_EQ(icon->position.x, 384) << "the cell centre";
    EXPECT_EQ(icon->position.z, -384);
    EXPECT_EQ(h.status & 0x2800, 0x2800);
    EXPECT_EQ(hero_action_timer(h), 60);
    EXPECT_EQ(h.motion->move_mode, 9);
    for (int f = 1; f <= 44; f++) {
        h.hold_timer--; // the hero step's count-down
        PlomHeroBigWeight(0);
        if (f < 16) {
            ASSERT_EQ(icon->position.y, World_floor_level - 4096 + 256 * f) << "frame " << f;
            ASSERT_EQ(h.hold_timer, 30) << "frame " << f;
            ASSERT_EQ(h.model_engine->rs.scale.y, 4096) << "frame " << f;
        } else if (f == 16) {
            EXPECT_EQ(icon->position.y, World_floor_level);
            EXPECT_EQ(h.model_engine->rs.scale.y, 256) << "squashed once the anvil is down";
            EXPECT_EQ(icon->position.x, 300) << "the anvil follows the hero";
        } else if (f < 44) {
            ASSERT_EQ(h.action, 18) << "frame " << f;
            ASSERT_EQ(h.hold_timer, 46 - f) << "frame " << f;
        }
    }
    EXPECT_EQ(h.action, HERO_ACT_CRATE_DEAD) << "dead once the action timer is below 3";
    EXPECT_EQ(h.model_engine->rs.scale.y, 4096);
}

TEST_F(PlomHeroes, WinnerAndLoserKeepHealthAndTheWinnerFinishesTheRound)
{
    NasObject *o = thing(0, 0, REACT_HELD, 2);
    ASSERT_NE(o, nullptr);
    HeroSlot &w = Heroes[0], &l = Heroes[1];
    w.held_object = crate_data(o);
    w.health = 0;
    w.status = HERO_WINNER | HERO_OUT;
    w.powerup = PLOM_BOOTS;
    at(0).y = World_floor_level - 700;
    SetHeroAction(0, HERO_ACT_CRATE_WINNER);
    EXPECT_EQ(w.status & HERO_OUT, 0);
    EXPECT_EQ(w.powerup, 0);
    EXPECT_EQ(w.held_object, nullptr);
    EXPECT_EQ(crate_data(o)->state, 4) << "the winner drops what it held";
    EXPECT_EQ(at(0).y, World_floor_level) << "the winner stands on the floor";
    l.health = 1;
    l.status = HERO_LOSER;
    SetHeroAction(1, HERO_ACT_CRATE_LOSER);
    EXPECT_EQ(l.sequence, 1);
    bool on_camera = false;
    for (NasObject *c = HeadOfCameras; c; c = c->camera_next)
        on_camera |= c == l.object;
    EXPECT_FALSE(on_camera) << "the loser is taken off the camera";
    PlomHeroLoser(1);
    EXPECT_EQ(l.health, 2);
    int frames = 0;
    while (!(GameInfoState.ExitFlags & 1) && frames < 3000) {
        PlomHeroWinner(0);
        frames++;
    }
    EXPECT_EQ(w.health, 2);
    EXPECT_NE(GameInfoState.ExitFlags & 1, 0) << "the winner's victory ends the round";
}

// The falling anvil's whistle (1107) is the anvil's own sound: it plays on the icon engine's
// voice, so that its landing (which stops the anvil's sounds) ends it.
TEST_F(PlomHeroes, TheAnvilsWhistleStopsWhenItLands)
{
    HeroSlot &h = Heroes[0];
    EngineRecord *icon = hero_icon_engine(h);
    ASSERT_NE(icon, nullptr);
    // The test bank has no sound 1107: give it one for the step.
    const uint8_t saved[2] = {SfxTable[1107][0], SfxTable[1107][1]};
    SfxTable[1107][0] = SfxTable[1107][1] = 0;
    SfxLastAsked = -1;
    SetHeroAction(0, 18);
    SfxTable[1107][0] = saved[0];
    SfxTable[1107][1] = saved[1];
    EXPECT_EQ(SfxLastAsked, 1107);
    ASSERT_NE(icon->sound_voice, nullptr) << "expected the whistle on the anvil's voice";
    for (int f = 1; f <= 16; f++)
        PlomHeroBigWeight(0);
    EXPECT_EQ(icon->position.y, World_floor_level);
    EXPECT_EQ(SfxLastAsked, 1109);
    EXPECT_EQ(icon->sound_voice, nullptr) << "the whistle ends as the anvil lands";
}

// The carry collision pushes the hero straight back along the line to the object: a crate
// 200 along +x is met head-on (bearing 3072, a multiple of 256) and the hero moves to
// 200 - (248 + 1) = -49 on x without the kick collision's random slip (no Random drawn).
TEST_F(PlomHeroes, CarryCollisionPushesStraightBackAndTouchesOnlyRestingOrSliding)
{
    NasObject *o = thing(200, 0, REACT_TOUCH, 1);
    ASSERT_NE(o, nullptr);
    CrateData *d = crate_data(o);
    SetRandomSeed(0x1234, 0x5678);
    const int32_t expected_next = Random(4096);
    SetRandomSeed(0x1234, 0x5678);
    PlomHeroCarryCollision(0);
    EXPECT_EQ(at(0).x, -49) << "expected -49, got " << at(0).x;
    EXPECT_EQ(at(0).z, 0) << "expected no slip to the side, got z " << at(0).z;
    EXPECT_EQ(Random(4096), expected_next) << "the carry collision draws no random number";
    EXPECT_EQ(d->events, EVENT_TOUCHED);
    EXPECT_EQ(d->holder, 0);

    // A crate in another state (flying, 8) is passed over.
    put(0, 0, 0);
    d->events = 0;
    d->holder = -1;
    d->state = 8;
    PlomHeroCarryCollision(0);
    EXPECT_EQ(at(0).x, 0);
    EXPECT_EQ(d->events, 0);
}

// The attack meets the first solid whose reacts share the bits, within the cone of the facing.
TEST_F(PlomHeroes, AttackMeetsTheObjectInFrontSharingTheBits)
{
    HeroSlot &h = Heroes[0];
    const CollisionBox *box = FindCollisionBox(h.model_engine, 0x400);
    ASSERT_NE(box, nullptr) << "the hero model has an attack box";
    h.model_engine->rs.angles.y = 2048; // facing +z
    h.model_engine->rs.dirty = 1;
    NasObject *o = thing(0, 150, REACT_HIT);
    ASSERT_NE(o, nullptr);
    CrateData *d = crate_data(o);
    EXPECT_EQ(PlomHero2ObjectCollision(0, REACT_GRAB, 0x400, 640), 0) << "no shared bit";
    EXPECT_EQ(d->events, 0);
    EXPECT_EQ(PlomHero2ObjectCollision(0, REACT_HIT, 0x400, 640), 1);
    EXPECT_EQ(d->events, REACT_HIT);
    EXPECT_EQ(d->holder, 0);
    // Well off to the side (72 degrees off the facing, still within the attack's reach ahead),
    // the object lies outside the cone, but is met with no cone.
    d->events = 0;
    d->holder = -1;
    o->first_engine->position = {180, World_floor_level, 60};
    EXPECT_EQ(PlomHero2ObjectCollision(0, REACT_HIT, 0x400, 640), 0) << "beside the hero";
    EXPECT_EQ(d->events, 0);
    EXPECT_EQ(PlomHero2ObjectCollision(0, REACT_HIT, 0x400, 0), 1) << "no cone";
}

// Carrying, every hero throws on the held button; holding, a person needs a new press and a
// computer player only the held button.
TEST_F(PlomHeroes, CarryThrowsOnTheHeldButtonAndBotsHoldToThrow)
{
    NasObject *o = thing(0, 0, REACT_HELD, 2);
    ASSERT_NE(o, nullptr);
    HeroSlot &h = Heroes[0];
    h.held_object = crate_data(o);
    SetHeroAction(0, HERO_ACT_CRATE_HOLD);
    Pads[0].game_pressed = 0;
    Pads[0].hero_held = 0x2000;
    PlomHeroHold(0);
    EXPECT_EQ(h.action, HERO_ACT_CRATE_HOLD) << "a person holding the button does not throw";
    GameInfoState.CpuPlayers[0] = 1;
    Pads[0].hero_held = 0x2000;
    PlomHeroHold(0);
    EXPECT_EQ(h.action, HERO_ACT_CRATE_THROW) << "a computer player throws on the held button";
    GameInfoState.CpuPlayers[0] = 0;
    crate_data(o)->reacts = REACT_HELD;
    SetHeroAction(0, HERO_ACT_CRATE_CARRY);
    EXPECT_EQ(h.sequence, 17);
    Pads[0].game_pressed = 0;
    Pads[0].hero_held = 0x2000;
    PlomHeroCarry(0);
    EXPECT_EQ(h.action, HERO_ACT_CRATE_THROW) << "carrying, a person throws on the held button";
    Pads[0].hero_held = 0;
}

// The pick-up flash: 22 steps a frame, then the closing row hides it for good.
TEST_F(PlomHeroes, PickupFlashStepsThroughItsTableThenHides)
{
    HeroSlot &h = Heroes[0];
    EngineRecord *fx = hero_effect_engine(h);
    ASSERT_NE(fx, nullptr);
    ASSERT_NE(fx->first_sub, nullptr);
    SetHeroAction(0, HERO_ACT_CRATE_PICKUP);
    EXPECT_EQ(h.motion->may_move, 0);
    PlomHeroPickup(0);
    EXPECT_EQ(fx->first_sub->rs.scale.x, 80 * 256);
    EXPECT_EQ(fx->first_sub->rs.scale.y, 48 * 256);
    EXPECT_NE(fx->first_sub->flags & SUB_VISIBLE, 0u);
    PlomHeroPickup(0);
    EXPECT_EQ(fx->first_sub->rs.scale.x, 56 * 256);
    for (int f = 3; f <= 11 && h.action == HERO_ACT_CRATE_PICKUP; f++)
        PlomHeroPickup(0);
    ASSERT_EQ(h.action, HERO_ACT_CRATE_PICKUP);
    EXPECT_EQ(fx->first_sub->rs.scale.x, 8 * 256) << "step 10 (8, 10, 8)";
    EXPECT_EQ(fx->first_sub->rs.scale.y, 10 * 256);
    // Past the table the flash stays hidden.
    SetHeroAction(0, HERO_ACT_CRATE_PICKUP);
    hero_flash_step(h) = 22;
    PlomHeroPickup(0);
    EXPECT_EQ(fx->first_sub->flags & SUB_VISIBLE, 0u);
    EXPECT_EQ(hero_flash_step(h), 22);
}

// Once the round is decided a dead hero shows its character's model again (none outside 1..8).
TEST_F(PlomHeroes, ADeadHeroShowsItsModelOnceTheRoundIsDecided)
{
    HeroSlot &h = Heroes[0];
    SetHeroAction(0, HERO_ACT_CRATE_DEAD);
    h.model_part->model = nullptr;
    GameInfoState.ExitFlags |= 0x0800;
    PlomHeroDead(0);
    ASSERT_GE(h.character, 1);
    ASSERT_LE(h.character, 8);
    EXPECT_EQ(h.model_part->model, &HeroModelBank[HeroHooks.HeroModels[h.character]]);
    const uint16_t c = h.character;
    h.character = 9;
    PlomHeroDead(0);
    EXPECT_EQ(h.model_part->model, nullptr);
    h.character = c;
    GameInfoState.ExitFlags &= (uint16_t)~0x0800;
}

} // namespace

} // namespace plomtest
