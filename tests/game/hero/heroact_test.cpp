// The common actions' attacks: who is hit and pushed, the cone of the kick and shoot, and the
// attack cooldown and fatigue.
#include "game/hero/hero_moves_fixture.h"

using namespace herotest;

// Hero 1 stands 150 from hero 0 (radii 100 + 100). The attack starts on the press and hits in
// the next step's frame; the spin pushes the victim along the way from it to the attacker
// (get_angle(-150, 0) = 3072), which its own move of that step turns into +48 in x.
TEST_F(Heroes4, SpinHitsAndPushesTheHeroBeside)
{
    pos(1) = Engines[1].drawn = {150, 0, 0};
    pos(2) = Engines[2].drawn = {-150, 0, 0};
    Heroes[2].flash_timer = 5; // still blinking: neither hit nor pushed
    want[0] = 0x8000;
    step();
    ASSERT_EQ(Heroes[0].action, HERO_ACT_SPIN) << "characters 1 and 2 spin";
    EXPECT_EQ(Heroes[0].attack_cooldown, 15);
    EXPECT_EQ(Heroes[1].hit_flags, 0) << "no hit in the press step";
    step();
    EXPECT_EQ(Heroes[1].hit_attacker, 0);
    EXPECT_EQ(Heroes[1].hit_flags, 0x8001);
    EXPECT_EQ(Heroes[1].hit_sound, 1094);
    EXPECT_EQ(Motions[1].push_direction, 3072);
    EXPECT_EQ(Motions[1].push_speed, 44) << "48, less 4 in its move";
    EXPECT_EQ(pos(1).x, 198);
    EXPECT_EQ(Heroes[2].hit_flags, 0) << "a flashing hero is not hit";
    EXPECT_EQ(Motions[2].push_speed, 0);
    EXPECT_EQ(Engines[0].rs.angles.y, -341) << "the spin turns 341 a step";
    EXPECT_EQ(Engines[0].rs.scale.x, HeroSquashCycle[(4096 - 341) / 341]);
}

// The kick (characters 5, 6, 0, 9) and the shoot hit only within 511 of the attacker's
// direction; the victim is turned to face the attacker and pushed along its direction.
TEST_F(Heroes4, KickHitsOnlyInFront)
{
    const struct {
        const char *what;
        uint16_t character;
        int32_t victim_x;
        int hit;
    } cases[] = {
        {"kick, in front", 5, 150, 1},
        {"kick, behind", 6, -150, 0},
        {"shoot, in front", 3, 150, 1},
        {"no character kicks", 0, 150, 1},
    };
    for (const auto &c : cases) {
        build(0, c.character);
        build(1, 1);
        pos(1) = Engines[1].drawn = {c.victim_x, 0, 0};
        Motions[0].direction = 3072; // the way the stick points right
        want[0] = 0x8000;
        step(0);
        want[0] = 0;
        EXPECT_TRUE(Heroes[0].action == HERO_ACT_KICK || Heroes[0].action == HERO_ACT_SHOOT) << c.what;
        step(0);
        EXPECT_EQ(Heroes[1].hit_flags != 0, c.hit != 0) << c.what;
        if (c.hit) {
            EXPECT_EQ(Motions[1].direction, 3072 ^ 2048) << c.what << ": turned to face the attacker";
            EXPECT_EQ(Motions[1].push_direction, 3072) << c.what;
        }
    }
}

// Mashing attack as fast as the cooldowns allow (the attack ended at once each time): the
// cooldowns are 15, 30, 40, 40 and the next attack starts in the step whose timers bring the
// cooldown to 0; while it runs, the attack button is taken out of the game's held word.
TEST_F(Heroes4, AttackCooldownAndFatigue)
{
    std::vector<int> starts, cooldowns;
    for (int n = 1; n <= 100; n++) {
        Pads[0].game_held &= ~0x8000; // pressed anew every step
        want[0] = 0x8000;
        step(0);
        if (Heroes[0].action == HERO_ACT_SPIN) {
            starts.push_back(n);
            cooldowns.push_back(Heroes[0].attack_cooldown);
            SetHeroAction(0, HERO_ACT_IDLE);
        } else if (Heroes[0].attack_cooldown) {
            EXPECT_EQ(Pads[0].game_held & 0x8000, 0) << "step " << n;
        }
    }
    EXPECT_EQ(cooldowns, (std::vector<int>{15, 30, 40, 40}));
    EXPECT_EQ(starts, (std::vector<int>{1, 16, 46, 86}));
}

// Taunt while held; the pick-up of the first press of a level goes to the role's action even
// with nothing grabbed, later ones need a grab; on level 30 the button does nothing.
TEST_F(Heroes4, TauntAndPickUp)
{
    want[0] = 0x1000;
    step(0);
    EXPECT_EQ(Heroes[0].action, HERO_ACT_TAUNT);
    EXPECT_EQ(Motions[0].may_move, 0);
    build(1, 2);
    want[1] = 0x2000;
    step(1);
    EXPECT_EQ(Heroes[1].action, HeroActPickup) << "the grab wait is still 0";
    build(2, 2);
    want[2] = 0;
    step(2);
    want[2] = 0x2000;
    step(2);
    EXPECT_EQ(Heroes[2].action, HERO_ACT_IDLE) << "nothing grabbed after a step without a press";
    GameInfoState.LevelNumber = 30;
    build(3, 2);
    want[3] = 0x2000;
    step(3);
    EXPECT_EQ(Heroes[3].action, HERO_ACT_IDLE);
}
