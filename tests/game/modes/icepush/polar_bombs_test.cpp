// Level 21's bombs on the test arena: the bomb maker's timing (a bomb on its 183rd frame, none
// once play has stopped), the pick-up within 300 by the first hero in order, the carried bomb's
// ride and its ends, the throw by character, the hits (the first hero within reach, never the
// thrower, a rider losing its bear and a hero on foot blown up), and a flight that lands and
// explodes on the ice or sinks in the water.
#include <string>

#include "game/level/levelfx.h"
#include "game/load/dbase.h"
#include "game/modes/icepush/polar_bombs.h"
#include "game/modes/icepush/polar_polarai_util.h"
#include "game/objects/naslist.h"
#include "polar_fixture.h"

namespace polartest {

constexpr LongVector Far[4] = {{-1500, 0, -1500}, {1500, 0, -1500}, {-1500, 0, 1500}, {1500, 0, 1500}};

struct PolarBombs : PolarLevel {
    PolarBombs() { level = POLAR_LEVEL_MANIC; }
    int32_t level_makers = 0;
    BombMakerRecord level_maker{};
    void SetUp() override
    {
        PolarLevel::SetUp();
        level_makers = count(PlotBombMaker);
        if (BombMakerRecord *m = polar_bomb_maker())
            level_maker = *m;
        arena(Far);
        for (int h = 0; h < 4; h++) {
            Heroes[h].character = (uint16_t)(h + 1);
            Heroes[h].flash_timer = 0;
            polar_hero_ext(h)->hasBomb = 0;
        }
    }
    static int count(NasFn update)
    {
        int n = 0;
        for (NasObject *o = NASActiveHead; o; o = o->active_next)
            n += o->update == update;
        return n;
    }
    static int alive(NasObject *o)
    {
        for (NasObject *p = NASActiveHead; p; p = p->active_next)
            if (p == o)
                return 1;
        return 0;
    }
    // The arena bare with the heroes at `at` and a new bomb maker.
    static void arena(const LongVector (&at)[4])
    {
        place(at);
        CreateNAS(0, 0, 0, POLAR_BOMB_MAKER_TYPE, NAS_CREATE_DEFAULT);
    }
    static void put(int h, int32_t x, int32_t z) { Heroes[h].model_engine->position = {x, 0, z}; }
    static LyingBombRecord *lying(NasObject *o) { return (LyingBombRecord *)FindExtension(o, POLAR_EFFECT_EXT_TYPE); }
    static ThrownBombRecord *thrown(NasObject *o) { return (ThrownBombRecord *)FindExtension(o, POLAR_EFFECT_EXT_TYPE); }
};

TEST_F(PolarBombs, TheLevelHasOneMakerWaitingWithItsTimer)
{
    EXPECT_EQ(level_makers, 1);
    EXPECT_EQ(level_maker.state, BOMB_MAKER_WAITING);
    EXPECT_LE(level_maker.timer, 180); // the level's load may have run a frame or so
    EXPECT_GE(level_maker.timer, 170);
    EXPECT_EQ(level_maker.live, 0);
    const BombMakerRecord *m = polar_bomb_maker(); // the fixture's new one
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->state, BOMB_MAKER_WAITING);
    EXPECT_EQ(m->timer, 180);
    EXPECT_EQ(m->live, 0);
    EXPECT_NE(PolarHooks.throw_bomb, nullptr);
}

TEST_F(PolarBombs, TheMakerDropsABombOnItsFrameWhilePlayRuns)
{
    // The timer runs 180 down to -1 over 181 frames; on frame 182 (already below 0) it turns to
    // dropping with one bomb live, and frame 183 makes the bomb. Once play has stopped none.
    struct Case {
        int32_t clock, frames, bombs, state, live;
    } cases[] = {
        {0, 181, 0, BOMB_MAKER_WAITING, 0}, {0, 182, 0, BOMB_MAKER_DROP, 1}, {0, 183, 1, BOMB_MAKER_WAITING, 1},
        {0, 400, 1, BOMB_MAKER_WAITING, 1}, {1, 400, 0, BOMB_MAKER_WAITING, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE("clock " + std::to_string(c.clock) + " frames " + std::to_string(c.frames));
        NasObject *maker = CreateNAS(0, 0, 0, POLAR_BOMB_MAKER_TYPE, NAS_CREATE_DEFAULT);
        ASSERT_NE(maker, nullptr);
        const int before = count(PlotBombGFX);
        PolarClock = c.clock;
        for (int f = 0; f < c.frames; f++)
            PlotBombMaker(maker);
        BombMakerRecord *m = polar_bomb_maker();
        ASSERT_NE(m, nullptr);
        EXPECT_EQ(count(PlotBombGFX) - before, c.bombs);
        EXPECT_EQ(m->state, c.state);
        EXPECT_EQ(m->live, c.live);
        if (c.bombs) {
            EXPECT_EQ(m->timer, 90);
        }
        PolarClock = 0;
        KillNAS(maker);
    }
}

TEST_F(PolarBombs, TheFirstHeroWithin300PicksTheBombUp)
{
    // Squared distance at most 89999: 299 (89401) is in, 300 (90000) is out. A hero that
    // already has a bomb, or that carries the transmuter's sparks or weight, destroys it.
    struct Case {
        const char *name;
        LongVector at[4];
        int32_t out, has_bomb, barred; // out: the hero out; has_bomb, barred: of hero 0
        int32_t carrier, state;        // carrier -1: none; state -1: the bomb destroyed
    } cases[] = {
        {"299 away", {{299, 0, 0}, Far[1], Far[2], Far[3]}, -1, 0, -1, 0, 1},
        {"300 away", {{300, 0, 0}, Far[1], Far[2], Far[3]}, -1, 0, -1, -1, 0},
        {"first in order", {Far[0], {0, 0, 200}, {100, 0, 0}, Far[3]}, -1, 0, -1, 1, 1},
        {"out passed over", {{100, 0, 0}, Far[1], {0, 0, 250}, Far[3]}, 0, 0, -1, 2, 1},
        {"already has one", {{100, 0, 0}, {0, 0, 200}, Far[2], Far[3]}, -1, 1, -1, 0, -1},
        {"sparks", {{100, 0, 0}, Far[1], Far[2], Far[3]}, -1, 0, BEAM_SPARKS, 0, -1},
        {"weight", {{100, 0, 0}, Far[1], Far[2], Far[3]}, -1, 0, BEAM_WEIGHT, 0, -1},
        {"shrink no bar", {{100, 0, 0}, Far[1], Far[2], Far[3]}, -1, 0, BEAM_SHRINK, 0, 1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        arena(c.at);
        for (int h = 0; h < 4; h++)
            polar_hero_ext(h)->hasBomb = 0;
        polar_hero_ext(0)->hasBomb = c.has_bomb;
        if (c.out >= 0)
            Heroes[c.out].status |= HERO_OUT;
        NasObject *machine = nullptr;
        if (c.barred >= 0) {
            machine = CreateNAS(0, -900, 0, POLAR_TRANSMUTER_TYPE, NAS_CREATE_DEFAULT);
            ASSERT_NE(polar_beam_record(), nullptr);
            polar_beam_record()->effect = c.barred;
            polar_beam_record()->carried = 0;
        }
        BombMakerRecord *m = polar_bomb_maker();
        ASSERT_NE(m, nullptr);
        m->live = 1;
        NasObject *bomb = CreateNAS(0, 0, 0, POLAR_LYING_BOMB_TYPE, NAS_CREATE_DEFAULT);
        ASSERT_NE(bomb, nullptr);
        PlotBombGFX(bomb);
        if (c.state < 0) {
            EXPECT_FALSE(alive(bomb));
            EXPECT_EQ(m->live, 0);
            EXPECT_EQ(polar_hero_ext(0)->hasBomb, c.has_bomb);
        } else {
            ASSERT_TRUE(alive(bomb));
            EXPECT_EQ(lying(bomb)->state, c.state);
            EXPECT_EQ(m->live, 1);
            if (c.carrier >= 0) {
                EXPECT_EQ(lying(bomb)->carrier, c.carrier);
                EXPECT_EQ(polar_hero_ext(c.carrier)->hasBomb, 1);
                EXPECT_EQ(PolarCarriedBomb[c.carrier], bomb);
            }
            KillNAS(bomb);
        }
        if (machine)
            KillNAS(machine);
        PolarBeamOwner = nullptr;
    }
}

TEST_F(PolarBombs, TheComputerPlayerSeesOnlyABombLyingOnTheIce)
{
    // The round's start hands the computer player the bombs' own search: a carried bomb is
    // not on the ice; the one lying there is, wherever it lies.
    EXPECT_EQ(PolarAIBombOnIce, polar_bomb_on_ice);
    arena(Far);
    LongVector at{};
    EXPECT_EQ(polar_bomb_on_ice(&at), 0) << "no bomb yet";
    NasObject *carried = CreateNAS(-800, 0, 400, POLAR_LYING_BOMB_TYPE, NAS_CREATE_DEFAULT);
    ASSERT_NE(carried, nullptr);
    lying(carried)->state = 1;
    EXPECT_EQ(polar_bomb_on_ice(&at), 0) << "a carried bomb is not on the ice";
    NasObject *bomb = CreateNAS(500, 0, 700, POLAR_LYING_BOMB_TYPE, NAS_CREATE_DEFAULT);
    ASSERT_NE(bomb, nullptr);
    ASSERT_EQ(polar_bomb_on_ice(&at), 1);
    EXPECT_EQ(at.x, 500);
    EXPECT_EQ(at.z, 700);
    KillNAS(bomb);
    KillNAS(carried);
    EXPECT_EQ(polar_bomb_on_ice(&at), 0) << "the bombs gone";
}

TEST_F(PolarBombs, ACarriedBombRidesOverItsHeroUntilItEnds)
{
    // Over the hero by 600 (character 1) or 768 (others) x the hero's scale / 4096, at half size.
    struct Case {
        uint16_t character;
        int32_t scale;
        int32_t end; // 0 rides on, 1 carrier out, 2 carrier won, 3 thrown (hasBomb 0)
        int32_t y, has_bomb;
    } cases[] = {
        {1, 4096, 0, -600, 1}, {3, 4096, 0, -768, 1}, {1, 8192, 0, -1200, 1}, {6, 2048, 0, -384, 1},
        {2, 4096, 1, 0, 1},    {2, 4096, 2, 0, 0},    {2, 4096, 3, 0, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE("character " + std::to_string(c.character) + " end " + std::to_string(c.end));
        arena(Far);
        put(0, 100, 0);
        HeroSlot &h = Heroes[0];
        h.character = c.character;
        h.model_engine->rs.scale = {c.scale, c.scale, c.scale};
        h.model_engine->rs.scale_on = 1;
        PolarHeroExt *x = polar_hero_ext(0);
        x->hasBomb = 0;
        BombMakerRecord *m = polar_bomb_maker();
        ASSERT_NE(m, nullptr);
        m->live = 1;
        NasObject *bomb = CreateNAS(0, 0, 0, POLAR_LYING_BOMB_TYPE, NAS_CREATE_DEFAULT);
        ASSERT_NE(bomb, nullptr);
        PlotBombGFX(bomb);
        ASSERT_EQ(lying(bomb)->state, 1);
        h.model_engine->position = {400, 0, -300};
        if (c.end == 1)
            h.status |= HERO_OUT;
        if (c.end == 2)
            h.status |= HERO_WINNER;
        if (c.end == 3)
            x->hasBomb = 0;
        PlotBombGFX(bomb);
        if (c.end) {
            EXPECT_FALSE(alive(bomb));
            EXPECT_EQ(m->live, 0);
            EXPECT_EQ(x->hasBomb, c.has_bomb);
            if (c.end == 3) {
                EXPECT_EQ(PolarCarriedBomb[0], nullptr);
            }
        } else {
            ASSERT_TRUE(alive(bomb));
            const EngineRecord *e = bomb->first_engine;
            EXPECT_EQ(e->position.x, 400);
            EXPECT_EQ(e->position.z, -300);
            EXPECT_EQ(e->position.y, c.y);
            EXPECT_EQ(e->rs.scale.x, 2048);
            EXPECT_EQ(m->live, 1);
            KillNAS(bomb);
        }
        h.model_engine->rs.scale = {4096, 4096, 4096};
    }
}

TEST_F(PolarBombs, TheThrowByCharacter)
{
    // The target D ahead along the facing (x - sin(yaw) D, z - cos(yaw) D), the bomb made
    // 256 over the hero with the hero's yaw.
    struct Case {
        uint16_t character;
        int16_t yaw;
        int32_t speed;
        LongVector target;
    } cases[] = {
        {1, 0, 86, {500, 0, 200 - 1792}},    {4, 1024, 86, {500 - 1792, 0, 200}},
        {5, 2048, 106, {500, 0, 200 + 2048}}, {8, 3072, 106, {500 + 2048, 0, 200}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE("character " + std::to_string(c.character));
        place(Far);
        HeroSlot &h = Heroes[0];
        h.character = c.character;
        h.model_engine->position = {500, 0, 200};
        h.model_engine->rs.angles.y = c.yaw;
        polar_hero_ext(0)->hasBomb = 1;
        const int before = count(PlotPolarBomb);
        PolarThrowBomb(0);
        ASSERT_EQ(count(PlotPolarBomb), before + 1);
        NasObject *o = nullptr;
        for (NasObject *p = NASActiveHead; p; p = p->active_next)
            if (p->update == PlotPolarBomb)
                o = p;
        ThrownBombRecord *b = thrown(o);
        ASSERT_NE(b, nullptr);
        EXPECT_EQ(polar_hero_ext(0)->hasBomb, 0);
        EXPECT_EQ(b->owner, 0);
        EXPECT_EQ(b->arc.horizontal_speed, c.speed);
        EXPECT_EQ(b->arc.gravity, 2);
        EXPECT_EQ(b->target.x, c.target.x);
        EXPECT_EQ(b->target.y, c.target.y);
        EXPECT_EQ(b->target.z, c.target.z);
        EXPECT_EQ(o->first_engine->position.y, -256);
        EXPECT_EQ(b->start.y, -256);
        EXPECT_EQ(o->first_engine->rs.angles.y, c.yaw);
        KillNAS(o);
    }
}

TEST_F(PolarBombs, TheBombButtonThrowsACarriedBomb)
{
    // Riding or on foot, a hero with a bomb that presses circle throws it (action 83); one
    // without a bomb throws nothing.
    struct Case {
        int32_t on_foot, has_bomb, thrown;
    } cases[] = {{0, 1, 1}, {1, 1, 1}, {0, 0, 0}};
    for (const Case &c : cases) {
        SCOPED_TRACE("on foot " + std::to_string(c.on_foot) + " bomb " + std::to_string(c.has_bomb));
        arena(Far);
        polar_hero_ext(0)->onFoot = c.on_foot;
        if (c.on_foot)
            SetHeroAction(0, POLAR_ACT_FOOT_IDLE);
        polar_hero_ext(0)->hasBomb = c.has_bomb;
        const int before = count(PlotPolarBomb);
        Pads[0].game_pressed = POLAR_BOMB_BUTTON;
        frame(0);
        EXPECT_EQ(count(PlotPolarBomb) - before, c.thrown);
        EXPECT_EQ(polar_hero_ext(0)->hasBomb, 0);
    }
}

TEST_F(PolarBombs, AHitTakesTheFirstHeroInReachButNeverTheThrower)
{
    struct Case {
        const char *name;
        LongVector at[4];
        int64_t reach2;
        int32_t flash, pinned; // hero 1's flash timer; hero 1's action 77 when 1
        int32_t hit;           // the hero hit, -1 none
    } cases[] = {
        {"first in order", {{0, 0, 0}, {299, 0, 0}, {100, 0, 0}, Far[3]}, 90000, 0, 0, 1},
        {"300 is out of the direct reach", {{0, 0, 0}, {300, 0, 0}, Far[2], Far[3]}, 90000, 0, 0, -1},
        {"469 in the blast", {{0, 0, 0}, {0, 0, 469}, Far[2], Far[3]}, 220900, 0, 0, 1},
        {"470 out of the blast", {{0, 0, 0}, {0, 0, 470}, Far[2], Far[3]}, 220900, 0, 0, -1},
        {"only the thrower", {{0, 0, 0}, Far[1], Far[2], Far[3]}, 220900, 0, 0, -1},
        {"flashing passed over", {{0, 0, 0}, {100, 0, 0}, {0, 0, 200}, Far[3]}, 90000, 5, 0, 2},
        {"pinned passed over", {{0, 0, 0}, {100, 0, 0}, Far[2], {0, 0, 150}}, 90000, 0, 1, 3},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        place(c.at);
        for (int h = 0; h < 4; h++)
            Heroes[h].flash_timer = 0;
        Heroes[1].flash_timer = (int16_t)c.flash;
        if (c.pinned)
            SetHeroAction(1, POLAR_ACT_WEIGHT);
        NasObject *o = CreateNAS(0, 0, 0, POLAR_THROWN_BOMB_TYPE, NAS_CREATE_DEFAULT);
        ASSERT_NE(thrown(o), nullptr);
        thrown(o)->owner = 0;
        EXPECT_EQ(PolarBombHitHeroes(o, c.reach2), c.hit >= 0 ? 1 : 0);
        for (int h = 0; h < 4; h++)
            EXPECT_EQ(Heroes[h].action == POLAR_ACT_HIT, h == c.hit) << "hero " << h;
        KillNAS(o);
    }
}

TEST_F(PolarBombs, ARiderLosesItsBearAndAHeroOnFootIsBlownUp)
{
    struct Case {
        int32_t on_foot;
        int16_t bomb_yaw;
        int32_t action, direction, flash, mass_drop, bears;
    } cases[] = {
        {0, 0, POLAR_ACT_HIT, 2048, 60, 70, 1},
        {0, 3072, POLAR_ACT_HIT, 1024, 60, 70, 1},
        {1, 1024, POLAR_ACT_DEAD, 2048, 0, 0, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE("on foot " + std::to_string(c.on_foot) + " yaw " + std::to_string(c.bomb_yaw));
        place(Far);
        put(1, 100, 100);
        Heroes[1].flash_timer = 0;
        polar_hero_ext(1)->onFoot = c.on_foot;
        const int32_t mass = Heroes[1].motion->mass;
        const int bears = count(PlotBearDeath);
        NasObject *o = CreateNAS(0, 0, 0, POLAR_THROWN_BOMB_TYPE, NAS_CREATE_DEFAULT);
        thrown(o)->owner = 0;
        o->first_engine->rs.angles.y = c.bomb_yaw;
        ASSERT_EQ(PolarBombHitHeroes(o, 90000), 1);
        HeroSlot &h = Heroes[1];
        EXPECT_EQ(h.action, c.action);
        EXPECT_EQ(h.motion->direction, c.direction);
        EXPECT_EQ(h.flash_timer, c.flash);
        EXPECT_EQ(mass - h.motion->mass, c.mass_drop);
        EXPECT_EQ(count(PlotBearDeath) - bears, c.bears);
        if (c.on_foot) {
            EXPECT_EQ(h.model_engine->rs.angles.y, 2048);
        }
        KillNAS(o);
    }
}

TEST_F(PolarBombs, AFlightExplodesOnTheIceOrSinksInTheWater)
{
    // Thrown along -z by character 1 (1792 ahead at 86 a frame: about 21 frames). From z 1000 it
    // comes down near z -792 on the floe (half width 2304) and explodes for 31 frames, the
    // blast knocking hero 1 (waiting there) off its bear. From z -1000 it is over the water
    // past -2304 and sinks: no explosion, nobody hit.
    struct Case {
        int32_t from_z;
        bool explodes;
        int32_t hero1_z;
    } cases[] = {{1000, true, -792}, {-1000, false, -1700}};
    for (const Case &c : cases) {
        SCOPED_TRACE("from " + std::to_string(c.from_z));
        place(Far);
        put(0, 0, c.from_z);
        put(1, 300, c.hero1_z);
        Heroes[0].model_engine->rs.angles.y = 0;
        Heroes[0].character = 1;
        polar_hero_ext(0)->hasBomb = 1;
        PolarThrowBomb(0);
        NasObject *o = nullptr;
        for (NasObject *p = NASActiveHead; p; p = p->active_next)
            if (p->update == PlotPolarBomb)
                o = p;
        ASSERT_NE(o, nullptr);
        const int explosions = count(PlotSimpleExplosion);
        int landed_at = -1, frames = 0;
        LongVector where{};
        for (; frames < 100 && alive(o); frames++) {
            PlotPolarBomb(o);
            if (alive(o) && landed_at < 0 && thrown(o)->state == 1) {
                landed_at = frames + 1;
                where = o->first_engine->position;
            }
        }
        EXPECT_FALSE(alive(o));
        if (c.explodes) {
            EXPECT_GE(landed_at, 19);
            EXPECT_LE(landed_at, 23);
            EXPECT_EQ(where.y, 0);
            EXPECT_NEAR(where.z, c.from_z - 1792, 100);
            EXPECT_EQ(frames - landed_at, 31);
            EXPECT_EQ(count(PlotSimpleExplosion) - explosions, 1);
            EXPECT_EQ(Heroes[1].action, POLAR_ACT_HIT);
        } else {
            EXPECT_EQ(landed_at, -1);
            EXPECT_LT(frames, 30);
            EXPECT_EQ(count(PlotSimpleExplosion), explosions);
            EXPECT_EQ(Heroes[1].action, POLAR_ACT_IDLE);
        }
    }
}

} // namespace polartest

namespace polartest {

TEST_F(PolarBombs, ABombOverTheWaterGoesDownToTheWatersFloorAndSinks)
{
    // Thrown along -z from z -1000 (character 1: 1792 at 86 a frame) or -500 (character 5:
    // 2048 at 106): the arc's frame count is 1792 / 86 = 20 (2048 / 106 = 19), its first
    // vertical speed 256 / 20 - 10 x 2 = -8 (256 / 19 - 9 x 2 = -5), so after k frames the
    // height is -256 - 8k + k(k - 1) (-256 - 5k + k(k - 1)). It leaves the floe (half width
    // 2304) before it comes down, so its floor is the water's 256: it passes the ice's level
    // on frame 22 (20), goes on under it (230 deep after frame 27; 219 after frame 25), and
    // comes down to 256 on frame 28 (26), where it sinks: killed, no landing effect, no
    // explosion.
    struct Case {
        uint16_t character;
        int32_t from_z, frames, deepest_alive;
    } cases[] = {{1, -1000, 28, 230}, {5, -500, 26, 219}};
    for (const Case &c : cases) {
        SCOPED_TRACE("character " + std::to_string(c.character));
        place(Far);
        put(0, 0, c.from_z);
        Heroes[0].model_engine->rs.angles.y = 0;
        Heroes[0].character = c.character;
        polar_hero_ext(0)->hasBomb = 1;
        PolarThrowBomb(0);
        NasObject *o = nullptr;
        for (NasObject *p = NASActiveHead; p; p = p->active_next)
            if (p->update == PlotPolarBomb)
                o = p;
        ASSERT_NE(o, nullptr);
        const int explosions = count(PlotSimpleExplosion);
        NasFn effect_update = nullptr;
        const LongVector far_off = {0, 0, 0};
        if (NasObject *fx = SpawnModelFx(1, &far_off, &HeroModelBank[POLAR_EFFECTS_ENTRY])) {
            effect_update = fx->update;
            KillNAS(fx);
        }
        ASSERT_NE(effect_update, nullptr);
        const int effects = count(effect_update);
        int frames = 0;
        int32_t deepest = -1000;
        for (; frames < 100 && alive(o); frames++) {
            PlotPolarBomb(o);
            if (alive(o)) {
                EXPECT_EQ(thrown(o)->state, 0);
                deepest = o->first_engine->position.y > deepest ? o->first_engine->position.y : deepest;
            }
        }
        EXPECT_FALSE(alive(o));
        EXPECT_EQ(frames, c.frames);
        EXPECT_EQ(deepest, c.deepest_alive);
        EXPECT_EQ(count(PlotSimpleExplosion), explosions);
        EXPECT_EQ(count(effect_update), effects);
    }
}

} // namespace polartest
