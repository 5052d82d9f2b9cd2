// The action switch and the per-frame hero step: queued hits resolved the next step with the
// damage tables, the stun, the carry of fractions, power-up 18, the kill flag, the help column
// and the falloff of computer heroes in the adventure, knock-outs, and the camera list.
#include <gtest/gtest.h>

#include "game/objects/collide.h"
#include "hero_fixture.h"

namespace {

using namespace herotest;

int32_t Entered[4];
void enter_counting(int32_t h) { Entered[h]++; }

TEST_F(HeroLevel, SetHeroActionRunsTheEnterFunctionAtOnce)
{
    HeroActionTable[HERO_ACT_GEM] = {enter_counting, nullptr};
    Heroes[2].action = 5;
    Entered[2] = 0;
    SetHeroAction(2, HERO_ACT_GEM);
    EXPECT_EQ(Heroes[2].previous_action, 5);
    EXPECT_EQ(Heroes[2].action, HERO_ACT_GEM);
    EXPECT_EQ(Entered[2], 1);
    SetHeroAction(2, HeroActHit);
    EXPECT_EQ(Heroes[2].previous_action, HERO_ACT_GEM);
    EXPECT_EQ(Heroes[2].stun_timer, 10) << "the hit row's enter function ran";
    EXPECT_EQ(HeroActHit, 13);
    EXPECT_EQ(HeroActDead, 19);
    EXPECT_EQ(HeroActWinner, 20);
}

// Hits in a battle (help column 0): class 1 256, 2 512, 3 768, 5 1280, 8 2048.
TEST_F(HeroLevel, QueuedHitsLandInTheNextStep)
{
    GameInfoState.GameKind = 1;
    HitStun = 0;
    struct Hit {
        uint32_t flags;
        int32_t attacker;
    };
    const struct {
        const char *what;
        Hit hits[3];
        int16_t health;
        uint16_t carry;
        int16_t attacker; // HeroLastHarm's source: the queued attacker before the step
    } cases[] = {
        {"one class 1 hit", {{0x0001, 1}}, 19, 0, 1},
        {"the greater of two lands", {{0x0001, 1}, {0x0003, 2}}, 17, 0, 2},
        {"an equal one is dropped", {{0x0002, 1}, {0x0002, 3}}, 18, 0, 1},
        {"a weaker one is dropped", {{0x0008, 3}, {0x0005, 1}}, 12, 0, 3},
        {"its own damage 0x80", {{0x0880, 2}}, 20, 0x80, 2},
        {"class 9 does nothing", {{0x0009, 2}}, 20, 0, -1},
        {"class 12 has no row: nothing", {{0x000C, 2}}, 20, 0, -1},
    };
    for (const auto &c : cases) {
        Heroes[0].health = 20;
        Heroes[0].damage_carry = 0;
        Heroes[0].flash_timer = 0;
        for (const Hit &hit : c.hits)
            if (hit.flags)
                HeroTakeHit(0, 0, hit.attacker, hit.flags, 0);
        EXPECT_EQ(Heroes[0].hit_attacker, c.attacker) << c.what;
        ProcessHeroes();
        EXPECT_EQ(Heroes[0].health, c.health) << c.what;
        EXPECT_EQ(Heroes[0].damage_carry, c.carry) << c.what;
        EXPECT_EQ(Heroes[0].hit_flags, 0) << c.what << ": the queue is cleared";
        EXPECT_EQ(Heroes[0].hit_attacker, -1) << c.what;
    }
}

// A computer hero in the adventure with skill word 26 takes HitFalloff[2][2] = 384 from a
// class 2 hit: 19 with carry 128, 18 with carry 256, then 16 with carry 128.
TEST_F(HeroLevel, FractionsAreCarriedIntoTheNextHit)
{
    GameInfoState.GameKind = 4;
    GameInfoState.CpuPlayers[1] = 1;
    AiPlayerSkill[1][0] = 26;
    HitStun = 0;
    const int16_t health[3] = {19, 18, 16};
    const uint16_t carry[3] = {128, 256, 128};
    for (int k = 0; k < 3; k++) {
        HeroTakeHit(1, 0, 0, 0x0002, 0);
        EXPECT_EQ(Heroes[1].hit_damage, 384) << "hit " << k;
        ProcessHeroes();
        EXPECT_EQ(Heroes[1].health, health[k]) << "hit " << k;
        EXPECT_EQ(Heroes[1].damage_carry, carry[k]) << "hit " << k;
        EXPECT_EQ(HeroLastHarm[1], 384);
    }
    // Its own damage (below 256) is row 0 of the falloff: nothing is queued.
    HeroTakeHit(1, 0, 0, 0x08FF, 0);
    EXPECT_EQ(Heroes[1].hit_flags, 0);
}

// The help column of a human in the adventure: i = 32 - (skill + HandicapSteps), column
// HitScale[i] - Handicap[0]; class 5 is 1280, 1024, 768, 512 by column.
TEST_F(HeroLevel, HumansInTheAdventureGetTheHelpColumn)
{
    GameInfoState.GameKind = 4;
    const struct {
        int16_t skill;
        uint8_t steps, handicap;
        int32_t all_out;
        uint16_t damage;
    } cases[] = {
        {16, 0, 0, 0, 768},  // i 16: column 2
        {16, 0, 1, 0, 1024}, // column 1
        {16, 2, 0, 0, 1024}, // i 14: column 1
        {19, 0, 0, 0, 1280}, // i 13: column 0
        {0, 0, 0, 0, 512},   // i 32 clamped to 31: column 3
        {30, 5, 0, 0, 1280}, // i -3 clamped to 0: column 0
        {16, 0, 5, 0, 1280}, // column below 0: 0
        {16, 0, 0, 1, 1280}, // every hero left is a computer: column 0
    };
    for (const auto &c : cases) {
        AiPlayerSkill[0][0] = c.skill;
        GameInfoState.HandicapSteps[0] = c.steps;
        GameInfoState.Handicap[0] = c.handicap;
        HeroesAllOut = c.all_out;
        Heroes[0].hit_damage = 0;
        HeroTakeHit(0, 0, 1, 0x0005, 0);
        EXPECT_EQ(Heroes[0].hit_damage, c.damage) << "skill " << c.skill << ", steps " << (int)c.steps
                                                  << ", handicap " << (int)c.handicap;
    }
    Heroes[0].hit_damage = 0;
}

// A hit during a stun lands only with a higher strength class; the stun runs out into the
// blinking, or into the knock-out without health.
TEST_F(HeroLevel, StunStrengthAndKnockOut)
{
    GameInfoState.GameKind = 1;
    HitStun = 10;
    HeroTakeHit(2, 0, 0, 0x0101, 0);
    ProcessHeroes();
    EXPECT_EQ(Heroes[2].health, 19);
    EXPECT_EQ(Heroes[2].stun_timer, 9) << "the stun counts in the landing step";
    EXPECT_EQ(Heroes[2].stun_strength, 0x100);
    HeroTakeHit(2, 0, 0, 0x0102, 0);
    ProcessHeroes();
    EXPECT_EQ(Heroes[2].health, 19) << "as strong as the stun: no hit";
    HeroTakeHit(2, 0, 0, 0x0201, 0);
    ProcessHeroes();
    EXPECT_EQ(Heroes[2].health, 18) << "stronger than the stun";
    EXPECT_EQ(Heroes[2].stun_timer, 9) << "the new hit's action stunned again";
    for (int k = 0; k < 9; k++)
        ProcessHeroes();
    EXPECT_EQ(Heroes[2].stun_timer, 0);
    // The stun ends into 40 frames of blinking, of which the same step counts the first.
    EXPECT_EQ(Heroes[2].flash_timer, 39);

    // One point left, a hit of 256: 0, hit action, out only when the stun (10) runs out.
    Heroes[3].health = 1;
    HeroTakeHit(3, 0, 0, 0x0001, 0);
    ProcessHeroes();
    EXPECT_EQ(Heroes[3].health, 0);
    EXPECT_EQ(Heroes[3].action, HeroActHit);
    for (int k = 2; k < 10; k++) {
        ProcessHeroes();
        ASSERT_EQ(Heroes[3].status & HERO_OUT, 0) << "still stunned in step " << k;
    }
    ProcessHeroes();
    EXPECT_EQ(Heroes[3].status & HERO_OUT, HERO_OUT) << "out in the tenth step";
    EXPECT_EQ(Heroes[3].action, HeroActDead);
    EXPECT_EQ(HeroesSidelined, 1);
    EXPECT_EQ(HeroesInPlay, 3);
}

TEST_F(HeroLevel, NoDeathCheatKeepsAHeroAtNoHealthPlaying)
{
    GameInfoState.GameKind = 1;
    GameInfoState.CheatFlags = 0x0002;
    Heroes[1].health = 1;
    HeroTakeHit(1, 0, 0, 0x0001, 0);
    for (int k = 0; k < 12; k++)
        ProcessHeroes();
    EXPECT_EQ(Heroes[1].health, 0);
    EXPECT_EQ(Heroes[1].status, 0);
    EXPECT_EQ(HeroesInPlay, 4);
}

TEST_F(HeroLevel, ShieldKillAndBusyHeroes)
{
    GameInfoState.GameKind = 1;
    Heroes[0].powerup = 18;
    Heroes[0].powerup_timer = 50;
    HeroTakeHit(0, 0, 1, 0x0008, 0);
    HeroTakeHit(1, 0, 0, 0x1000, 0);
    EXPECT_EQ(Heroes[1].hit_damage, 0xFFFF);
    Heroes[2].status = 0x0100;
    HeroTakeHit(2, 0, 0, 0x0008, 0);
    EXPECT_EQ(Heroes[2].hit_flags, 0) << "a busy hero takes no hit";
    ProcessHeroes();
    EXPECT_EQ(Heroes[0].health, 20) << "power-up 18 absorbs the hit";
    EXPECT_EQ(Heroes[0].powerup_timer, 0);
    EXPECT_EQ(Heroes[0].action, HeroActHit);
    EXPECT_EQ(Heroes[1].health, 0) << "the kill flag";
    EXPECT_EQ(Heroes[1].status & HERO_OUT, HERO_OUT);
    EXPECT_EQ(Heroes[1].action, HeroActDead);
    GameInfoState.CheatFlags = 0x0001;
    HeroTakeHit(3, 0, 0, 0x0008, 0);
    EXPECT_EQ(Heroes[3].hit_flags, 0) << "the no-harm cheat";
}

// Power-up 21 runs the move steps only on odd frame counts.
int32_t Moves[4];
void count_moves(int32_t h) { Moves[h]++; }

TEST_F(HeroLevel, SlowPowerUpMovesEverySecondFrame)
{
    HeroHooks.PreMoveHero = count_moves;
    Heroes[0].powerup = 21;
    for (int &m : Moves)
        m = 0;
    for (int k = 0; k < 6; k++) {
        GameFrameCount = k;
        ProcessHeroes();
    }
    EXPECT_EQ(Moves[0], 3);
    EXPECT_EQ(Moves[1], 6);
}

TEST_F(HeroLevel, GoneHeroLeavesTheCameraList)
{
    Heroes[1].status = HERO_GONE;
    ProcessHeroes();
    EXPECT_FALSE(on_camera_list(1));
    EXPECT_EQ(Heroes[1].model_engine->flags, 0u);
    EXPECT_TRUE(on_camera_list(0));
    EXPECT_EQ(HeroesInPlay, 3);
}

int32_t no_floor(EngineRecord *) { return CONTOUR_NONE; }

// Over a hole the shadow keeps the hero's height; over the floor it lies on it.
TEST_F(HeroLevel, ShadowOverAHoleStaysAtTheHero)
{
    EngineRecord *shadow = Heroes[0].shadow_engine;
    ASSERT_NE(shadow, nullptr);
    Heroes[0].model_engine->position = {300, -100, 200};
    UpdateHeroShadow(0);
    EXPECT_EQ(shadow->position.y, World_floor_level) << "the floor under the hero";
    auto kept = LevelSpecs.GetContour;
    LevelSpecs.GetContour = no_floor;
    UpdateHeroShadow(0);
    LevelSpecs.GetContour = kept;
    EXPECT_EQ(shadow->position.x, 300);
    EXPECT_EQ(shadow->position.y, -100) << "no floor: the hero's own height";
}

} // namespace
