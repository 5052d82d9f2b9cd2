// The tank as a hero: the damage a tank takes (by skill, the heroes-out rule, the cheats, the
// flash and recoil guards), the recoil bounce, death, the winner check, the victory's spin and
// the round's end when a human player skips the wait, by hand-worked values.
#include <gtest/gtest.h>

#include "game/hero/heroai.h"
#include "game/shell/gameinfo.h"
#include "tank_fixture.h"

namespace {

using tanktest::TankLevel;

// Each case deals one hit to hero 0, who starts with 99 health. The hit is checked through its
// result: the health left, the out bit, and the recoil and flash that begin in the same call.
TEST_F(TankLevel, DamageFollowsSkillHeroesOutAndTheCheats)
{
    const struct Case {
        const char *what;
        int cpu;
        int16_t skill;
        // Non-zero triples the plain amount and leaves the skill scale out: 20 x 3 = 60 takes 99
        // to 39, where the scaled 25 x 3 would leave 24.
        int all_out;
        // Bit 31 switches the cheats on; with it, bit 0 keeps a person's health whole and bit 1
        // stops the health at 2.
        uint32_t cheats;
        int32_t amount;
        // Health stops at 0 however large the hit: 9999 does not leave it negative.
        int32_t want_health;
        bool out;
    } cases[] = {
        {"a person takes it as it is", 0, 16, 0, 0, 20, 79, false},
        // 20 x ((32 - 16) x 150 / 32 + 50) / 100 = 20 x 125 / 100 = 25
        {"a computer player of skill 16", 1, 16, 0, 0, 20, 74, false},
        // 20 x ((2 x 150) / 32 + 50) / 100 = 20 x 59 / 100 = 11
        {"a computer player of skill 30", 1, 30, 0, 0, 20, 88, false},
        {"once the humans are out: three times", 1, 16, 1, 0, 20, 39, false},
        {"400 or more is used as it is", 1, 30, 0, 0, 400, 0, true},
        {"a kill", 0, 16, 0, 0, 9999, 0, true},
        {"no harm for a person", 0, 16, 0, 0x80000001u, 60, 99, false},
        {"no death: 2 left", 0, 16, 0, 0x80000002u, 9999, 2, false},
        {"the cheat bits need bit 31", 0, 16, 0, 0x00000002u, 9999, 0, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        open(6);
        // This has to follow open, which makes every player a person again.
        GameInfoState.CpuPlayers[0] = (uint8_t)c.cpu;
        AiPlayerSkill[0][0] = c.skill;
        HeroesAllOut = c.all_out;
        GameInfoState.CheatFlags = c.cheats;
        SetHeroAction(0, TANK_ACT_MOVE);
        DamageTankHero(0, c.amount);
        EXPECT_EQ(TA_players[0].health, c.want_health);
        // The health is held twice, in the tank's record and in the shared hero record, and a hit
        // must leave both the same.
        EXPECT_EQ(Heroes[0].health, c.want_health);
        EXPECT_EQ((Heroes[0].status & HERO_OUT) != 0, c.out);
        // Recoil and flash start even when a cheat takes the harm away, so the case that stays at
        // 99 expects them too.
        EXPECT_EQ(Heroes[0].action, TANK_ACT_RECOIL);
        EXPECT_EQ(Heroes[0].flash_timer, 60);
        // open does not clear the cheat bits, so they are cleared here before they can reach the
        // next case.
        GameInfoState.CheatFlags = 0;
        HeroesAllOut = 0;
        // The level is rebuilt for each case. The last SetUp pairs with the TearDown that the test
        // framework runs after the body.
        TearDown();
        SetUp();
    }
}

// Each case sets one guard and leaves the others open, so a refused hit can only come from that
// guard. One level serves them all because no hit should land.
TEST_F(TankLevel, NoDamageWhileFlashingRecoilingOrTheRoundIsOver)
{
    const struct Case {
        const char *what;
        int16_t flash;
        int32_t action;
        int32_t over;
    } cases[] = {
        {"flashing", 5, TANK_ACT_MOVE, 0},
        {"already in recoil", 0, TANK_ACT_RECOIL, 0},
        {"the round decided", 0, TANK_ACT_MOVE, -1},
        {"a victory started", 0, TANK_ACT_MOVE, 2},
    };
    open(6);
    for (const Case &c : cases) {
        TA_players[0].health = 99;
        Heroes[0].action = (uint16_t)c.action;
        Heroes[0].flash_timer = c.flash;
        TankLevelOver = c.over;
        DamageTankHero(0, 50);
        EXPECT_EQ(TA_players[0].health, 99) << c.what;
    }
    // The last case left the round decided; that is undone so that the out bit is the only guard
    // left to refuse the hit.
    TankLevelOver = 0;
    Heroes[0].flash_timer = 0;
    Heroes[0].action = TANK_ACT_MOVE;
    Heroes[0].status |= HERO_OUT;
    DamageTankHero(0, 50);
    EXPECT_EQ(TA_players[0].health, 99) << "a hero out of play";
}

TEST_F(TankLevel, TheRecoilBouncesAndReturnsToThePreviousAction)
{
    open(6);
    SetHeroAction(0, TANK_ACT_MOVE);
    DamageTankHero(0, 10);
    ASSERT_EQ(Heroes[0].action, TANK_ACT_RECOIL);
    // bounceVel -100, +12 a frame: y -88, -164, -228, -280.
    const int32_t ys[4] = {-88, -164, -228, -280};
    for (int32_t y : ys) {
        // The speed changes before the height does: -100 + 12 = -88 gives y -88, then -76 gives
        // -164. Up is negative.
        TankHeroRecoil(0);
        EXPECT_EQ(Heroes[0].model_engine->position.y, y);
        EXPECT_EQ(tank_sub(0, 2)->y, -y / 2) << "the hull sinks half as far";
    }
    // Down again: the landing bounces up at half the speed.
    Heroes[0].model_engine->position.y = -10;
    // Falling at 30 from 10 above the floor, the frame's speed is 42 and would reach y 32, below
    // the floor, so the height is set to 0 and the speed turned round.
    TA_players[0].bounceVel = 30;
    TankHeroRecoil(0);
    EXPECT_EQ(Heroes[0].model_engine->position.y, 0);
    EXPECT_EQ(TA_players[0].bounceVel, -21) << "-(30 + 12) / 2";
    // The limit of 100 frames makes a recoil that never settles fail the check below instead of
    // hanging the test.
    for (int i = 0; i < 100 && Heroes[0].action == TANK_ACT_RECOIL; i++)
        TankHeroRecoil(0);
    EXPECT_EQ(Heroes[0].action, TANK_ACT_MOVE) << "back to the action it was hit in";
}

// The fatal hit still starts a recoil; only when that ends does the out bit send the tank to its
// death instead of back to moving.
TEST_F(TankLevel, AnOutTankDiesAndIsDead)
{
    open(6);
    SetHeroAction(0, TANK_ACT_MOVE);
    DamageTankHero(0, 9999);
    for (int i = 0; i < 100 && Heroes[0].action == TANK_ACT_RECOIL; i++)
        TankHeroRecoil(0);
    ASSERT_EQ(Heroes[0].action, TANK_ACT_DIE);
    for (int i = 0; i < 100 && Heroes[0].action == TANK_ACT_DIE; i++)
        TankHeroDie(0);
    ASSERT_EQ(Heroes[0].action, TANK_ACT_DEAD);
    EXPECT_EQ(Heroes[0].status & 0x6000, 0x6000);
    EXPECT_EQ(Heroes[0].health, 0);
    EXPECT_EQ(tank_sub(0, 1)->flags & SUB_VISIBLE, 0u) << "the gun hidden";
    EXPECT_EQ(tank_sub(0, 2)->flags & SUB_VISIBLE, 0u) << "the hull hidden";
    EXPECT_FALSE(tank_hero_present(0)) << "no longer an obstacle";
}

TEST_F(TankLevel, TheWinnerCheckStartsTheVictoryAndTheVictorySpinsTheTurret)
{
    open(6);
    SetHeroAction(2, TANK_ACT_MOVE);
    Heroes[2].status |= HERO_WINNER;
    TankHeroMove(2);
    EXPECT_EQ(Heroes[2].action, TANK_ACT_VICTORY);
    EXPECT_EQ(TankLevelOver, 3) << "hero index + 1";
    // Both angles are read before the spin. Two frames turn the model by 2 x 21 = 42 and its part
    // 2 by as much the other way, so the turns cancel; the mask wraps at 4096, a full turn.
    const int32_t yaw = Heroes[2].model_engine->rs.angles.y, hull = tank_sub(2, 2)->rs.angles.y;
    TankHeroVictory(2);
    TankHeroVictory(2);
    EXPECT_EQ(Heroes[2].model_engine->rs.angles.y, (yaw + 42) & 4095);
    EXPECT_EQ(tank_sub(2, 2)->rs.angles.y, (hull - 42) & 4095) << "the hull holds still on the ground";
    // The exit flags' decided bits stop the round for the others.
    TankLevelOver = 0;
    // The winner check above left 3 in TankLevelOver, so it was cleared first to show that this
    // bit alone gives -1.
    GameInfoState.ExitFlags = 0x0800;
    SetHeroAction(1, TANK_ACT_MOVE);
    TankHeroMove(1);
    EXPECT_EQ(TankLevelOver, -1);
}

// FinishTankLevel only marks the losing tanks in their out field; the mark takes effect in the
// tank's own next move, as the end of the test shows.
TEST_F(TankLevel, FinishingTheRoundKeepsTheHealthiestTank)
{
    const struct Case {
        int32_t health[4];
        uint16_t status[4];
        int keep; // -1: nothing happens
    } cases[] = {
        {{99, 50, 99, 40}, {0, 0, 0, 0}, 0},            // a tie: the lower index
        {{40, 60, 60, 10}, {0, 0, 0, 0}, 1},
        {{99, 60, 70, 10}, {HERO_OUT, 0, 0, 0}, 2},     // hero 0 is not in play
        {{0, 0, 0, 0}, {0, 0, 0, 0}, -1},               // nobody with health
        {{0, 5, 0, 0}, {0, 0, 0, 0}, 1},
        // A hero out of play with the most health is the candidate all the same: the others
        // in play are marked.
        {{50, 40, 80, 10}, {0, 0, HERO_OUT, 0}, 2},
    };
    open(6);
    for (const Case &c : cases) {
        for (int h = 0; h < 4; h++) {
            TA_players[h].health = c.health[h];
            // Marks stay until cleared, so those of the case before would spoil this one.
            TA_players[h].out = 0;
            Heroes[h].status = c.status[h];
        }
        FinishTankLevel();
        for (int h = 0; h < 4; h++) {
            // A mark needs a tank to keep, and goes only to others still in play. A tank with no
            // health is marked too, as in the case of 0, 5, 0, 0.
            const bool marked = c.keep >= 0 && h != c.keep && c.status[h] == 0;
            EXPECT_EQ(TA_players[h].out, marked ? 1 : 0) << "keep " << c.keep << " hero " << h;
        }
    }
    // A marked tank is destroyed by its next move.
    for (int h = 0; h < 4; h++)
        Heroes[h].status = 0;
    TA_players[1].out = 1;
    TA_players[1].health = 50;
    SetHeroAction(1, TANK_ACT_MOVE);
    TankHeroMove(1);
    EXPECT_EQ(TA_players[1].health, 0);
    EXPECT_NE(Heroes[1].status & HERO_OUT, 0);
}

// The rule is a latch: TA_UpdateLevel sets HeroesAllOut once no human is in play and does not take
// it back when one returns.
TEST_F(TankLevel, TheHumansOutRuleTurnsOnWithTheLastHumanOut)
{
    open(6);
    GameInfoState.CpuPlayers[0] = 0;
    for (int h = 1; h < 4; h++)
        GameInfoState.CpuPlayers[h] = 1;
    GameInfoState.Teams = 0;
    HeroesAllOut = 0;
    LevelSpecs.Update = TA_UpdateLevel;
    TA_UpdateLevel();
    EXPECT_EQ(HeroesAllOut, 0) << "a human still in play";
    Heroes[0].status |= HERO_OUT;
    TA_UpdateLevel();
    EXPECT_EQ(HeroesAllOut, 1);
    for (int h = 0; h < 4; h++) {
        // The new skills go to all four heroes, the human's entry included.
        EXPECT_EQ(AiPlayerSkill[h][0], 30);
        EXPECT_EQ(AiPlayerSkill[h][2], 16);
    }
    Heroes[0].status &= (uint16_t)~HERO_OUT;
    TA_UpdateLevel();
    EXPECT_EQ(HeroesAllOut, 1) << "it stays on";
    LevelSpecs.Update = nullptr;
}

} // namespace
