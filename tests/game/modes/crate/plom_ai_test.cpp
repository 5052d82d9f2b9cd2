// The crate mode's computer player: its choices, look-ahead, carrying, shots and pad output,
// on objects, hero fields and grid bytes the tests set up by hand.
#include <cstring>

#include "plom_ai_helpers.h"

namespace plomtest {

TEST_F(PlomAi, PickVictimDrawsByWeight)
{
    AiPlayerSkill[1][2] = 16;
    AiPlayerSkill[2][2] = 48;
    AiPlayerSkill[3][2] = 0;
    int counts[4] = {0, 0, 0, 0};
    for (int i = 0; i < 4000; i++) {
        const int v = PlomAI_PickVictim(0);
        ASSERT_TRUE(v >= 1 && v <= 2) << "expected victim 1 or 2, got " << v;
        counts[v]++;
    }
    EXPECT_NEAR(counts[2], 3000, 150) << "weight 48 of 64: expected about 3000 of 4000, got " << counts[2];
    // Hero 99 asks for anyone: hero 0's own weight counts then.
    AiPlayerSkill[0][2] = 16;
    AiPlayerSkill[1][2] = AiPlayerSkill[2][2] = 0;
    EXPECT_EQ(PlomAI_PickVictim(99), 0);
    EXPECT_EQ(PlomAI_PickVictim(0), -1) << "all rivals' weights 0";
    Heroes[1].status = HERO_OUT;
    AiPlayerSkill[1][2] = 100;
    EXPECT_EQ(PlomAI_PickVictim(0), -1) << "a hero out is no victim";
}

TEST_F(PlomAi, PickVictimGoesForTheSleepingPenguinOneTimeInTen)
{
    NasObject *p = thing(0, 1000, KIND_PENGUIN, 1, REACT_HIT);
    PlomPenguinObj = crate_data(p);
    PlomPenguinEng = p->first_engine;
    int penguin = 0;
    for (int i = 0; i < 2000; i++)
        penguin += PlomAI_PickVictim(0) == PLOM_AI_PENGUIN;
    EXPECT_NEAR(penguin, 200, 60) << "expected about 200 of 2000, got " << penguin;
    PlomPenguinObj->state = 3; // spinning: never
    penguin = 0;
    for (int i = 0; i < 200; i++)
        penguin += PlomAI_PickVictim(0) == PLOM_AI_PENGUIN;
    EXPECT_EQ(penguin, 0);
    PlomPenguinObj->state = 1;
    for (int i = 0; i < 200; i++)
        ASSERT_NE(PlomAI_PickVictim(99), PLOM_AI_PENGUIN) << "only a hero's question may name the penguin";
}

// Skill 16, rivals 2687 away (so l = 0, h' = 8, and no rival scores): health at 1000 scores
// (3584 - 1000) * (u + 8) with u = 4 * (16 - 16) + weight[health]; a resting crate at 1000
// scores (4096 - |1000 - e|) * 40, at most 163840.
TEST_F(PlomAi, ChooseTargetWeighsHealthByTheHerosHealth)
{
    NasObject *health = thing(1000, 0, KIND_HEALTH, 1, REACT_TOUCH);
    NasObject *crate = thing(-1000, 0, CRATE_ORDINARY);
    for (int i = 0; i < 50; i++) {
        Heroes[0].health = 0; // 2584 * 108 = 279072
        ai(0)->target_object = nullptr;
        ASSERT_EQ(PlomAI_ChooseTarget(0), 1);
        ASSERT_EQ(ai(0)->target_object, health) << "at health 0 the health pick-up wins (round " << i << ")";
        EXPECT_EQ(ai(0)->target, -1);
        Heroes[0].health = 20; // 2584 * -2: below any crate
        ai(0)->target_object = nullptr;
        ASSERT_EQ(PlomAI_ChooseTarget(0), 1);
        ASSERT_EQ(ai(0)->target_object, crate) << "at full health the crate wins (round " << i << ")";
    }
    EXPECT_EQ(PlomAIHealthWeights[0], 100);
}

TEST_F(PlomAi, ChooseTargetWithARivalCloseGoesForTheFarthest)
{
    // Rival 1 at 500 (nearer than 768): l = 8, h' = 0, so only the far scores count:
    // 8 * 500 = 4000 for rival 1, 8 * 2687 = 21496 for rivals 2 and 3 (the first one wins).
    put(1, 0, 500);
    int far = 0;
    for (int i = 0; i < 60; i++) {
        ai(0)->target = -1;
        ASSERT_EQ(PlomAI_ChooseTarget(0), 1);
        const int t = ai(0)->target;
        ASSERT_TRUE(t == 2 || (t >= 7 && t <= 15)) << "expected rival 2 or a wander point, got " << t;
        far += t == 2;
    }
    // The wander threshold (u = -10: -3840 + 16384 = 12544, when drawn) is below 21496.
    EXPECT_EQ(far, 60);
    // Going for a hero already, the scores are shifted by 6: 21496 >> 6 = 335, still above 20
    // but below a drawn threshold (one time in six).
    int again = 0;
    for (int i = 0; i < 60; i++) {
        ai(0)->target = 2;
        ASSERT_EQ(PlomAI_ChooseTarget(0), 1);
        const int t = ai(0)->target;
        ASSERT_TRUE(t == 2 || (t >= 7 && t <= 15)) << "expected rival 2 or a wander point, got " << t;
        again += t == 2;
    }
    EXPECT_NEAR(again, 50, 9);
}

// The same set-up as above, going for rival 2 already (a score of 335): only a drawn wander
// threshold (at least 4352 on every arena) beats it, so the bot wanders one time in the arena's
// odds: 6 on the jungle, 3 on space, 4 on snow, 8 on the drains, 6 in the tie-breaker.
TEST_F(PlomAi, WanderThresholdIsDrawnAtTheArenasOdds)
{
    const struct {
        int32_t variant, odds;
    } arenas[] = {{PLOM_JUNGLE, 6}, {PLOM_SPACE, 3}, {PLOM_SNOW, 4}, {PLOM_DRAINS, 8},
                  {PLOM_JUNGLE + 4, 6}, {PLOM_DRAINS + 4, 8}, {PLOM_TIEBREAK_VARIANT, 6}};
    put(1, 0, 500);
    constexpr int calls = 3600;
    for (const auto &a : arenas) {
        GameInfoState.LevelVariant = a.variant;
        int wander = 0;
        for (int i = 0; i < calls; i++) {
            ai(0)->target = 2;
            ASSERT_EQ(PlomAI_ChooseTarget(0), 1);
            wander += ai(0)->target >= 7 && ai(0)->target <= 15;
        }
        EXPECT_NEAR(wander, calls / a.odds, 90) << "variant " << a.variant << ": expected one time in " << a.odds;
    }
}

TEST_F(PlomAi, EscapeAngleFleesTheAnvilAndTheSpinningPenguin)
{
    Heroes[1].powerup = KIND_ANVIL;
    put(1, 500, 0); // from it toward hero 0: -x, bearing 3072
    EXPECT_EQ(PlomAI_EscapeAngle(0), 3072);
    put(1, 1100, 0);
    EXPECT_EQ(PlomAI_EscapeAngle(0), 0) << "an anvil 1100 away is no danger";
    Heroes[1].status = HERO_OUT;
    put(1, 500, 0);
    EXPECT_EQ(PlomAI_EscapeAngle(0), 0) << "an anvil carrier out of play is no danger";

    NasObject *p = thing(0, 1400, KIND_PENGUIN, 3, REACT_HIT);
    PlomPenguinObj = crate_data(p);
    PlomPenguinEng = p->first_engine;
    EXPECT_EQ(PlomAI_EscapeAngle(0), 2048);
    p->first_engine->position.z = 1600;
    EXPECT_EQ(PlomAI_EscapeAngle(0), 0);
    p->first_engine->position.z = 1400;
    PlomPenguinObj->state = 1;
    EXPECT_EQ(PlomAI_EscapeAngle(0), 0) << "a sleeping penguin is no danger";
}

TEST_F(PlomAi, ScanAheadSamplesTwoLinesAndFillsPastTheEdge)
{
    // Looking along +z from (0, 1000): lines at x = -120 and +120, samples at z = 1352, 1608,
    // 1864; 2120 lies past the edge.
    put(0, 0, 1000, 2048);
    cell(-120, 1352) = 0x0005;
    cell(120, 1352) = 0x0087;  // hero 0's own mark over kind 7: 7 is left
    cell(-120, 1608) = 0x00A5; // hero 1's mark stays
    cell(120, 1864) = 0x00FF;
    PlomAI_ScanAhead(0);
    const uint8_t want[2][8] = {{5, 0xA5, 0, 254, 254, 254, 254, 254}, {7, 0, 255, 254, 254, 254, 254, 254}};
    for (int l = 0; l < 2; l++)
        for (int n = 0; n < 8; n++)
            EXPECT_EQ(ai(0)->scan[l][n], want[l][n]) << "line " << l << " sample " << n;
    // From the centre all seven samples lie on the grid.
    put(0, 0, 0, 2048);
    cell(120, 352 + 6 * 256) = 0x0003;
    PlomAI_ScanAhead(0);
    EXPECT_EQ(ai(0)->scan[1][6], 3);
    EXPECT_EQ(ai(0)->scan[1][7], 254);
}

TEST_F(PlomAi, HazardAndAvoidAheadReadTheLines)
{
    PlomAiRecord *r = ai(0);
    auto lines = [&](std::initializer_list<uint8_t> left, std::initializer_list<uint8_t> right) {
        std::memset(r->scan, 0, sizeof r->scan);
        int n = 0;
        for (uint8_t s : left)
            r->scan[0][n++] = s;
        n = 0;
        for (uint8_t s : right)
            r->scan[1][n++] = s;
    };
    const struct {
        std::initializer_list<uint8_t> left, right;
        int hazard;
    } hazards[] = {
        {{0, 0, 0}, {0, 0, 0}, 0}, {{0, 0, 0}, {0, 0, 255}, 1}, {{0, 0x47}, {0}, 1}, {{0x14}, {0}, 1},
        {{0x05, 0x55}, {0x16}, 1}, {{0x05, 0x08}, {0x40}, 0}, {{0, 0, 0, 255}, {0}, 0},
    };
    for (const auto &c : hazards) {
        lines(c.left, c.right);
        EXPECT_EQ(PlomAI_HazardAhead(0), c.hazard) << "left " << (int)r->scan[0][0] << "," << (int)r->scan[0][1];
    }

    lines({0, 255}, {0});
    EXPECT_EQ(PlomAI_AvoidAhead(0), 0) << "the first pair clear";
    EXPECT_EQ(r->pad_bits, 0u);

    // Blocked right ahead while holding: thrown now.
    NasObject *held = thing(2000, -2000, CRATE_ORDINARY);
    Heroes[0].held_object = crate_data(held);
    lines({255}, {0});
    r->pad_bits = 0;
    EXPECT_EQ(PlomAI_AvoidAhead(0), 1);
    EXPECT_EQ(r->state, 13);
    EXPECT_TRUE(r->pad_bits & PLOM_AI_GRAB);
    Heroes[0].held_object = nullptr;

    // Blocked, then two clear pairs: jump.
    r->pad_bits = 0;
    r->state = 3;
    Heroes[0].motion->may_move = 0;
    EXPECT_EQ(PlomAI_AvoidAhead(0), 0);
    EXPECT_EQ(r->pad_bits, PLOM_AI_JUMP);
    EXPECT_EQ(Heroes[0].motion->may_move, 1);
    EXPECT_EQ(r->state, 3);

    // A danger in the second pair (or the arena's end) too: sidestep by 796.
    for (uint8_t second : {(uint8_t)0x06, (uint8_t)254}) {
        lines({0x15}, {0, second});
        r->state = 3;
        r->target = 2;
        Heroes[0].model_engine->rs.angles.y = 2048;
        EXPECT_EQ(PlomAI_AvoidAhead(0), 1);
        EXPECT_EQ(Heroes[0].model_engine->rs.angles.y, 2048 + 796);
        EXPECT_EQ(r->state, 5);
        EXPECT_EQ(r->previous_state, 3);
        EXPECT_EQ(r->short_timer, 30);
        EXPECT_EQ(r->target, -1);
    }
}

TEST_F(PlomAi, CarrierThrowsAtOnceWhenBlockedOrTheFuseIsShort)
{
    PlomAiRecord *r = ai(0);
    NasObject *held = thing(2000, -2000, CRATE_ORDINARY, 3, 0);
    HeroSlot &h = Heroes[0];
    h.action = HERO_ACT_CRATE_CARRY;
    h.held_object = crate_data(held);
    put(1, 0, 1900); // the victim 1900 ahead: R = 1280 - 512 = 768, farther than R + 768: walk on
    r->state = 12;
    r->target = 1;
    Plom_HeroBot(0);
    EXPECT_EQ(r->state, 12) << "nothing ahead, victim out of range";
    EXPECT_FALSE(r->pad_bits & PLOM_AI_GRAB);
    EXPECT_EQ(r->bearing, 0) << "walks toward the victim along +z";
    EXPECT_EQ(Pads[0].forced_buttons & PAD_DPAD, PAD_UP);

    NasObject *block = thing(0, 256, CRATE_ORDINARY); // 256 ahead along the facing
    Plom_HeroBot(0);
    EXPECT_EQ(r->state, 13);
    EXPECT_EQ(r->short_timer, 5);
    EXPECT_TRUE(Pads[0].forced_buttons & PLOM_AI_GRAB) << "thrown at once with an object ahead";
    KillNAS(block);

    // A burning crate with no fuse left: thrown unless Random(4) draws 0.
    crate_data(held)->kind = CRATE_BURNING;
    crate_data(held)->timer = 0;
    int thrown = 0;
    for (int i = 0; i < 40; i++) {
        r->state = 12;
        r->short_timer = 0;
        Plom_HeroBot(0);
        thrown += r->state == 13 && (r->pad_bits & PLOM_AI_GRAB);
    }
    EXPECT_NEAR(thrown, 30, 8);
    crate_data(held)->timer = 100;
    r->state = 12;
    Plom_HeroBot(0);
    EXPECT_EQ(r->state, 12) << "a long fuse is carried on";
}

TEST_F(PlomAi, CheckShotFiresTheRingInReachAndMissilesByBearing)
{
    PlomAiRecord *r = ai(0);
    HeroSlot &h = Heroes[0];
    h.powerup = KIND_SHOCK;
    h.powerup_words[HERO_WORD_SHOTS] = 3;
    put(1, 0, 570); // 570 * 570 = 324900 < 0x51000
    r->state = 3;
    r->target = 1;
    EXPECT_EQ(PlomAI_CheckShot(0, -1, 0, r, 1), 1);
    EXPECT_TRUE(r->pad_bits & PLOM_AI_ATTACK);
    EXPECT_EQ(r->state, 1);
    EXPECT_EQ(r->target, -1);
    r->pad_bits = 0;
    put(1, 0, 580); // 336400: out of reach
    EXPECT_EQ(PlomAI_CheckShot(0, -1, 0, r, 1), 0);
    put(1, 0, 570);
    EXPECT_EQ(PlomAI_CheckShot(0, 1, 0, r, 1), 0) << "the partner is spared";
    h.attack_cooldown = 4;
    EXPECT_EQ(PlomAI_CheckShot(0, -1, 0, r, 1), 0) << "cooling down";
    h.attack_cooldown = 0;
    h.powerup_words[HERO_WORD_SHOTS] = 0;
    EXPECT_EQ(PlomAI_CheckShot(0, -1, 0, r, 1), 0) << "no shots";

    h.powerup = KIND_HOMER;
    h.powerup_words[HERO_WORD_SHOTS] = 2;
    r->state = 3;
    EXPECT_EQ(PlomAI_CheckShot(0, -1, 1000, r, 2), 1) << "a missile finds a rival by bearing";
    EXPECT_EQ(r->state, 1);
    EXPECT_EQ(r->pad_bits, PLOM_AI_ATTACK);
}

TEST_F(PlomAi, BotPressesDirectionBitsAndBearing)
{
    PlomAiRecord *r = ai(0);
    put(1, 1500, 0); // rival 1 along +x: bearing 1024
    r->state = 3;
    r->target = 1;
    Plom_HeroBot(0);
    EXPECT_EQ(r->state, 3);
    EXPECT_EQ(r->bearing, 1024);
    EXPECT_EQ(Pads[0].stick_angle, 1024);
    EXPECT_TRUE(Pads[0].forced);
    EXPECT_EQ(Pads[0].forced_buttons & PAD_DPAD, PAD_RIGHT) << "direction bits of bearing 1024";
    EXPECT_NE(r->drive, 0) << "the pad is driven";
    const int32_t eighths[8] = {0x10, 0x30, 0x20, 0x60, 0x40, 0xC0, 0x80, 0x90};
    for (int i = 0; i < 8; i++)
        EXPECT_EQ(DirPadBits[i], eighths[i]) << "eighth " << i;

    // A hit hero waits without input.
    Heroes[0].action = HERO_ACT_CRATE_HIT;
    Plom_HeroBot(0);
    EXPECT_EQ(r->state, 6);
    EXPECT_EQ(r->target, -1);
    EXPECT_EQ(Pads[0].forced_buttons, 0);

    // While the result shows nothing is pressed.
    Heroes[0].action = HERO_ACT_IDLE;
    r->state = 3;
    r->target = 1;
    Pads[0].forced = 0;
    GameInfoState.PauseBits |= 0x4000000u;
    Plom_HeroBot(0);
    EXPECT_EQ(Pads[0].forced, 0);
    GameInfoState.PauseBits &= ~0x4000000u;
}

} // namespace plomtest
