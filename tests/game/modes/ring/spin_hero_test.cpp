// The ring's heroes on a bare ring arena: the pre-move's facing, turns and run speeds, the
// flip and its jump rows, the knock-down (health back to 20 when it lands, the dying sequence
// into the dead action when health had run out), the power-up's upkeep, the loser's burst and
// the shadow. Values are worked by hand from the rules.
#include <gtest/gtest.h>

#include "game/hero/herofields.h"
#include "game/hero/herohooks.h"
#include "game/load/dbase.h"
#include "game/modes/ring/spin.h"
#include "game/shell/gameinfo.h"
#include "game/shell/pads.h"
#include "spin_fixture.h"

namespace {

struct SpinHero : spintest::SpinLevel {
    void SetUp() override
    {
        SpinLevel::SetUp();
        load(SPIN_LEVEL);
        bare();
        humans();
        GameInfoState.ExitFlags = 0;
        GameInfoState.CheatFlags = 0;
        for (int h = 0; h < 4; h++) {
            HeroSlot &s = Heroes[h];
            s.status = 0;
            s.health = 20;
            s.powerup = s.powerup_timer = 0;
            s.model_engine->position = {1000 * h - 1500, -16, 0};
            SetHeroAction(h, HERO_ACT_IDLE);
        }
    }
};

TEST_F(SpinHero, PreMoveTurnsThePadIntoFacingAndSpeed)
{
    struct Case {
        const char *name;
        int32_t held;
        int32_t stick;
        int16_t timer;
        uint8_t gear;
        uint16_t want_direction;
        int32_t want_speed;
    } cases[] = {
        // Stick right (1024): facing 1024 + 2048; gear 1 runs at the second speed, 50.
        {"stick right", 0x20, 1024, 0, 1, 3072, 50},
        // Gear 2 runs at the third speed: 50 + skill 20 / 4 = 55.
        {"stick up, top gear", 0x10, 0, 0, 2, 2048, 55},
        {"turn left", 0x100, 0, 0, 1, 1000 - 256, 0},
        {"turn right", 0x200, 0, 0, 1, 1000 + 256, 0},
        {"both turns: none", 0x300, 0, 0, 1, 1000, 0},
        {"held in place by the timer", 0x20, 1024, 5, 1, 1000, 0},
    };
    const int hero = 1;
    HeroSlot &h = Heroes[hero];
    AiPlayerSkill[hero][0] = 20;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Pads[hero].status = PAD_CONNECTED;
        Pads[hero].hero_held = c.held;
        Pads[hero].stick_angle = c.stick;
        hero_action_timer(h) = c.timer;
        h.motion->direction = 1000;
        h.motion->may_move = 1;
        h.motion->speed_gear = c.gear;
        SpinPreMoveHero(hero);
        EXPECT_EQ(h.motion->direction, c.want_direction);
        EXPECT_EQ(h.motion->speed, c.want_speed);
        EXPECT_EQ(SpinRunSpeeds[h.character * 3 + 2], 55);
    }
    hero_action_timer(h) = 0;
}

// The cross button flips: a person with the character's jump row (1..4: 128, 128, 6, 11; 5..8:
// 128, 128, 8, 13), a computer hero with row 0 (136, 136, 9, 11).
TEST_F(SpinHero, TheCrossButtonFlips)
{
    struct Case {
        int hero;
        uint16_t character;
        bool cpu;
        int32_t speed, top;
        int16_t gravity, slowing;
    } cases[] = {
        {0, 2, false, 128, 128, 6, 11},
        {2, 6, false, 128, 128, 8, 13},
        {3, 6, true, 136, 136, 9, 11},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << "hero " << c.hero);
        HeroSlot &h = Heroes[c.hero];
        h.character = c.character;
        GameInfoState.CpuPlayers[c.hero] = c.cpu;
        Pads[c.hero].game_pressed = 0;
        EXPECT_EQ(SpinHeroTestFlip(c.hero), 0);
        EXPECT_EQ(h.action, HERO_ACT_IDLE);
        Pads[c.hero].game_pressed = 0x4000;
        EXPECT_EQ(SpinHeroTestFlip(c.hero), 1);
        EXPECT_EQ(h.action, 52);
        EXPECT_EQ(h.motion->vertical_speed, c.speed);
        EXPECT_EQ(h.motion->top_fall_speed, c.top);
        EXPECT_EQ(h.motion->gravity, c.gravity);
        EXPECT_EQ(h.motion->rise_slowing, c.slowing);
        EXPECT_EQ(h.motion->rising, 0xFFFF);
        EXPECT_EQ(h.motion->may_move, 1);
        Pads[c.hero].game_pressed = 0;
    }
    EXPECT_EQ(SpinNoAttack(0), 0);
}

// A knock-down: 30 frames of guard, power-up frames gone, held in place; when it lands the
// health is 20 again and the hero is back to idle, unless its health had run out: then it dies
// (action 56, out), or with the no-death cheat gets up.
TEST_F(SpinHero, AKnockDownLandsAndTheHeroGetsUpOrDies)
{
    struct Case {
        const char *name;
        int16_t health;
        uint32_t cheats;
        int want_action;
        int16_t want_health;
    } cases[] = {
        {"health left", 5, 0, HERO_ACT_IDLE, 20},
        {"no health", 0, 0, 56, 0},
        {"no health, no-death cheat", 0, 2, HERO_ACT_IDLE, 20},
    };
    const int hero = 2;
    HeroSlot &h = Heroes[hero];
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        GameInfoState.CheatFlags = c.cheats;
        SetHeroAction(hero, HERO_ACT_IDLE);
        h.status = 0;
        h.health = c.health;
        h.powerup = SPIN_GRIP;
        h.powerup_timer = 100;
        SetHeroAction(hero, HeroActHit);
        EXPECT_EQ(h.action, 51);
        EXPECT_EQ(hero_recovery(h), 30);
        EXPECT_EQ(h.powerup_timer, 0);
        EXPECT_EQ(h.motion->may_move, 0);
        EXPECT_EQ(SpinHitDone[hero], 0);
        for (int f = 0; f < 200 && (h.action == 51); f++)
            SpinHeroHit(hero);
        EXPECT_EQ(h.action, c.want_action);
        EXPECT_EQ(h.health, c.want_health);
        EXPECT_EQ((h.status & HERO_OUT) != 0, c.want_action == 56);
        // The knocked-down hero loses its power-up at the next upkeep.
        SpinHero_ExtraEffects(hero);
        EXPECT_EQ(h.powerup, 0);
    }
    GameInfoState.CheatFlags = 0;
}

// The upkeep counts the power-up down and ends it at 0; the magnet caps the dropper's batch
// clock at 30; the effect turns 170 a frame.
TEST_F(SpinHero, ThePowerUpIsKeptThenEnds)
{
    struct Case {
        int16_t powerup, frames;
        int16_t big_drop;
        int16_t want_powerup, want_frames, want_big_drop;
    } cases[] = {
        {SPIN_MAGNET, 10, 70, SPIN_MAGNET, 9, 30},
        {SPIN_GRIP, 10, 70, SPIN_GRIP, 9, 70},
        {SPIN_MAGNET, 1, 20, 0, 0, 20},
        {0, 0, 70, 0, 0, 70},
    };
    const int hero = 0;
    HeroSlot &h = Heroes[hero];
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << "power-up " << c.powerup << " frames " << c.frames);
        h.powerup = c.powerup;
        h.powerup_timer = c.frames;
        SpinBigDrop = c.big_drop;
        EngineRecord *fx = hero_effect_engine(h);
        const int16_t yaw = fx ? fx->rs.angles.y : 0;
        SpinHero_ExtraEffects(hero);
        EXPECT_EQ(h.powerup, c.want_powerup);
        EXPECT_EQ(h.powerup_timer, c.want_frames);
        EXPECT_EQ(SpinBigDrop, c.want_big_drop);
        if (fx && c.powerup) {
            EXPECT_EQ(fx->rs.angles.y, (yaw + 170) & 4095);
            EXPECT_EQ(fx->position.x, h.model_engine->position.x);
            EXPECT_EQ((fx->flags & ENG_VISIBLE) != 0, c.want_powerup != 0);
        }
    }
}

// A loser shrinks by 96 a frame once the round is decided and bursts when the next scale would
// be below 769: 4096 - 34 x 96 = 832 after 34 frames, the 35th bursts it.
TEST_F(SpinHero, ALoserBurstsThirtyFiveFramesAfterTheEnd)
{
    const int hero = 3;
    HeroSlot &h = Heroes[hero];
    h.status |= HERO_LOSER;
    SetHeroAction(hero, HeroActLoser);
    EXPECT_EQ(h.action, 55);
    EXPECT_EQ(h.model_engine->rs.scale.x, 4096);
    SpinHeroLose(hero);
    EXPECT_EQ(h.model_engine->rs.scale.x, 4096) << "no shrinking before the round is decided";
    GameInfoState.ExitFlags |= 0x800;
    for (int f = 0; f < 34; f++)
        SpinHeroLose(hero);
    EXPECT_EQ(h.model_engine->rs.scale.x, 832);
    EXPECT_FALSE(h.status & HERO_GONE);
    SpinHeroLose(hero);
    EXPECT_TRUE(h.status & HERO_GONE);
    EXPECT_GE(h.health, 2);
    GameInfoState.ExitFlags = 0;
}

// Each hero's shadow is its own frame of the balloons' entry, at 3584 of scale.
TEST_F(SpinHero, ShadowsByHero)
{
    const uint16_t frames[4] = {0x2013, 0x2012, 0x2010, 0x2011};
    for (int hero = 0; hero < 4; hero++) {
        SpinCreateShadow(hero);
        EngineRecord *s = Heroes[hero].shadow_engine;
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(s->first_sub->frame, frames[hero]);
        EXPECT_EQ(s->first_sub->model, &HeroModelBank[25]);
        EXPECT_EQ(s->rs.scale.x, 3584);
        EXPECT_EQ(s->flags & 0x8021, 0x8021u);
    }
}

} // namespace
