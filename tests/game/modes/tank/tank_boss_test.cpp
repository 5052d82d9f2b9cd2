// The boss tank by hand-worked values: its phases from the first entry (90 frames, 150, the rise
// of 30 a frame from 2000 to the floor, 30 more), the checkpoint it leaves for a retry, the deck
// that has to be destroyed (two hits a gun, by a blast within the gun's box) before the shudder
// and the sink to the next deck, the sight test and the skill that holds the turrets' fire.
#include <gtest/gtest.h>

#include "game/hero/hero.h"
#include "game/modes/tank/tank_boss.h"
#include "game/modes/tank/tank_objects.h"
#include "tank_fixture.h"

namespace {

using tanktest::TankLevel;

struct TankBoss : TankLevel {
    NasObject *boss = nullptr;
    void make(int32_t start)
    {
        open(9);
        for (int h = 0; h < 4; h++)
            away(h);
        TankBossStartStatus = start;
        boss = tank_make(2304, 2000, 4320, TANK_BOSS_TYPE);
        ASSERT_TRUE(alive(boss));
    }
    // The tank's steps, and its first deck's (the guns roll out as the tank lands).
    void steps(int n)
    {
        for (int i = 0; i < n; i++) {
            PlotTankBoss(boss);
            for (int k = 0; k < 3; k++)
                if (NasObject *g = TankBossZibboTurrets[k]; g && alive(g))
                    PlotTankBossZibboTurret(g);
        }
    }
};

TEST_F(TankBoss, TheTankRisesThroughItsOpeningPhasesAndSetsTheCheckpoint)
{
    make(1);
    EXPECT_EQ(TankBossStartStatus, 44);
    EXPECT_EQ(boss->first_engine->position.y, 2000);
    for (NasObject *t : {TankBossZibboTurrets[0], TankBossZibboTurrets[1], TankBossZibboTurrets[2],
                         TankBossVadrikTurrets[0], TankBossVadrikTurrets[3], TankBossRocketTurrets[1]})
        EXPECT_TRUE(alive(t));
    const struct Step {
        int frames;
        uint32_t status;
        int32_t y;
    } timeline[] = {
        {89, 1, 2000}, {1, 44, 2000}, {149, 44, 2000}, {1, 45, 2000},
        // 30 a frame: 2000 - 30 x 66 = 20 after 66 frames, then below 0: the floor.
        {66, 45, 20}, {1, 46, 0}, {29, 46, 0}, {1, 47, 0},
    };
    for (const Step &s : timeline) {
        steps(s.frames);
        EXPECT_EQ(TankBossStatus, s.status) << "after " << s.frames;
        EXPECT_EQ(boss->first_engine->position.y, s.y) << "after " << s.frames;
    }
}

TEST_F(TankBoss, ARetryStartsFromTheCheckpoint)
{
    const struct Case {
        int32_t start;
        uint32_t status;
        int frames_to_next;
        uint32_t next;
        bool turrets;
    } cases[] = {{44, 44, 60, 45, true}, {58, 58, 60, 0, false}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.start);
        make(c.start);
        EXPECT_EQ(TankBossStatus, c.status);
        EXPECT_EQ(alive(TankBossZibboTurrets[0]), c.turrets);
        steps(c.frames_to_next - 1);
        EXPECT_EQ(TankBossStatus, c.status);
        steps(1);
        EXPECT_EQ(TankBossStatus, c.next);
        TearDown();
        SetUp();
    }
}

TEST_F(TankBoss, EachGunOfTheDeckTakesTwoHitsThenTheTankShuddersAndSinksADeck)
{
    make(1);
    steps(90 + 150 + 67 + 30);
    ASSERT_EQ(TankBossStatus, 47u);
    EXPECT_EQ(TankBossZibboTurrets[0]->general[0].s[1], 0); // rolled out: no hit yet
    // A blast within 592 / 512 / 1280 of a gun hits it: 8198 after the first, 8200 after the second.
    NasObject *g = TankBossZibboTurrets[0];
    const LongVector p = g->first_engine->position;
    CheckMineToBoss(p.x + 592, p.y + 512, p.z - 1280);
    EXPECT_EQ(g->general[0].s[1], 1);
    EXPECT_EQ(g->first_engine->first_sub->frame, 8198);
    CheckMineToBoss(p.x + 593, p.y, p.z);
    EXPECT_EQ(g->general[0].s[1], 1);
    CheckMineToBoss(p.x, p.y, p.z);
    EXPECT_EQ(g->general[0].s[1], 2);
    EXPECT_EQ(g->first_engine->first_sub->frame, 8200);
    CheckMineToBoss(p.x, p.y, p.z); // destroyed: no more
    EXPECT_EQ(g->general[0].s[1], 2);
    steps(5);
    EXPECT_EQ(TankBossStatus, 47u); // two guns stand
    for (int i = 1; i < 3; i++) {
        const LongVector q = TankBossZibboTurrets[i]->first_engine->position;
        CheckMineToBoss(q.x, q.y, q.z);
        CheckMineToBoss(q.x, q.y, q.z);
    }
    steps(1);
    EXPECT_EQ(TankBossStatus, 48u);
    // The shudder (45 frames) adds TankBossBob[countdown & 15] for countdowns 45 down to 1.
    static const int32_t Bob[16] = {10, -20, 10, -20, 10, 0, 20, -10, 20, -20, 30, 0, -20, 20, -10, 0};
    int32_t y = 0;
    for (int c = 45; c >= 1; c--)
        y += Bob[c & 15];
    steps(45);
    EXPECT_EQ(TankBossStatus, 49u);
    EXPECT_EQ(boss->first_engine->position.y, y);
    // Then 10 a frame down to 694, where the first deck goes and the second comes to the floor.
    const int sink = (694 - y + 9) / 10;
    steps(sink - 1);
    EXPECT_EQ(TankBossStatus, 49u);
    steps(1);
    EXPECT_EQ(TankBossStatus, 50u);
    EXPECT_EQ(boss->first_engine->position.y, 694);
    EXPECT_EQ(TankBossZibboTurrets[0], nullptr);
    steps(51);
    EXPECT_EQ(TankBossStatus, 51u);
}

TEST_F(TankBoss, ATurretSeesATargetWithinTwentyOfItsYaw)
{
    make(1);
    // From (0, 4032) the fixed point (0, 1792) lies along direction 0.
    const struct Case {
        int32_t yaw;
        int32_t sees;
    } cases[] = {{0, 1}, {20, 1}, {21, 0}, {4076, 1}, {4075, 0}, {2048, 0}};
    for (const Case &c : cases) {
        TankBossSightedHero = -1;
        EXPECT_EQ(TankTurretSees(2, 2, 0, 4032, c.yaw), c.sees) << c.yaw;
        EXPECT_EQ(TankBossSightedHero, c.sees ? 2 : -1) << c.yaw;
    }
    TankLevelOver = 1;
    EXPECT_EQ(TankTurretSees(2, 2, 0, 4032, 0), 0);
}

TEST_F(TankBoss, WithHeroThreesSkillAt32TheTurretsNeverFire)
{
    make(1);
    AiPlayerSkill[3][0] = 32;
    EngineRecord *e = TankBossZibboTurrets[0]->first_engine;
    int found = 0;
    for (int i = 0; i < 200; i++) {
        e->rs.angles.y = (int16_t)(i * 20);
        found += TankBossTurretFindTarget(e) >= 0;
    }
    EXPECT_EQ(found, 0);
}

} // namespace

namespace {

struct TankBrothers : TankBoss {
    NasObject *qel = nullptr, *zuk = nullptr;
    void make_all(int32_t start)
    {
        make(start);
        if (HasFatalFailure())
            return;
        TankBossStartStatus = start;
        zuk = tank_make(1536, 0, 2304, TANK_ZUK_TYPE);
        qel = tank_make(3072, 0, 2304, TANK_QEL_TYPE);
        ASSERT_TRUE(alive(qel));
        ASSERT_TRUE(alive(zuk));
    }
    void frame()
    {
        PlotTankBoss(boss);
        PlotQel(qel);
        PlotZuk(zuk);
    }
};

TEST_F(TankBrothers, OnceTheTankIsGoneTheyRiseDriveInAndBecomeHeroesThreeAndTwo)
{
    make_all(58);
    EXPECT_EQ(qel->first_engine->position.y, 1152);
    EXPECT_EQ(qel->first_engine->position.z, 4097);
    frame(); // the tank's status is still 58: placed under the floor
    EXPECT_EQ(qel->first_engine->position.x, 3328);
    EXPECT_EQ(zuk->first_engine->position.x, 1024);
    EXPECT_EQ(TankBossZibboTurrets[0], qel);
    EXPECT_EQ(TankBossZibboTurrets[1], zuk);
    EXPECT_EQ(Heroes[3].character, HERO_NOT_PLAYED_CHARACTER);
    // 60 frames to the brothers' phase (they rise on its first frame); then 20 a frame up from
    // 1152: below 0 on the 58th.
    for (int f = 0; f < 59; f++)
        frame();
    ASSERT_EQ(TankBossStatus, 0u);
    for (int f = 0; f < 56; f++)
        frame();
    EXPECT_EQ(qel->first_engine->position.y, 1152 - 57 * 20);
    frame();
    EXPECT_LT(qel->first_engine->position.y, 0);
    // Driving in, 60 a frame from 4097; hero 0 in the lane is kept 512 ahead.
    at(0, 3328 + 511, 4000);
    frame();
    EXPECT_EQ(qel->first_engine->position.z, 4097 - 60);
    EXPECT_EQ(Heroes[0].model_engine->position.z, 4097 - 60 - 512);
    away(0);
    for (int f = 0; f < 3; f++)
        frame();
    EXPECT_NE(Heroes[3].object, qel);
    frame(); // 4097 - 300 = 3797: at most 3840, a hero
    EXPECT_EQ(Heroes[3].object, qel);
    EXPECT_EQ(Heroes[2].object, zuk);
    EXPECT_EQ(QelState, 59);
    EXPECT_EQ(ZukState, 59);
    EXPECT_EQ(Heroes[3].partner, 2);
    EXPECT_EQ(Heroes[2].partner, 3);
    EXPECT_EQ(qel->first_engine->position.z, 3840);
    EXPECT_EQ(qel->first_engine->position.x, 3328);
    EXPECT_EQ(TA_players[3].speed, 26);
    EXPECT_EQ(TA_players[3].health, 99);
    EXPECT_EQ(Heroes[3].action, TANK_ACT_MOVE);
    EXPECT_TRUE(tank_hero_present(3)); // they count once the tank is gone
}

TEST_F(TankBrothers, TheFightIsOverOnlyWhenBothAreDead)
{
    make_all(58);
    for (int f = 0; f < 61; f++)
        frame();
    ASSERT_EQ(TankBossStatus, 0u);
    BossState.status = 0;
    QelState = 38;
    ZukState = 59;
    PlotTankBoss(boss);
    EXPECT_EQ(BossState.status & 0x8000, 0);
    ZukState = 38;
    PlotTankBoss(boss);
    EXPECT_EQ(BossState.status & 0x8000, 0x8000);
}

} // namespace

namespace {

// A brother's recoil that ends while it is marked out goes straight to dying; otherwise it
// resumes its previous action.
TEST_F(TankBrothers, ARecoilEndsInDyingOnlyForABrotherMarkedOut)
{
    const struct Case {
        bool out;
        uint16_t action;
    } cases[] = {{true, TANK_ACT_DIE}, {false, TANK_ACT_MOVE}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.out);
        make_all(58);
        for (int f = 0; f < 60 + 58 + 5; f++)
            frame();
        ASSERT_EQ(Heroes[3].object, qel);
        Heroes[3].action = TANK_ACT_MOVE;
        SetQelZukMode(3, TANK_ACT_RECOIL);
        ASSERT_EQ(Heroes[3].action, TANK_ACT_RECOIL);
        if (c.out)
            Heroes[3].status |= HERO_OUT;
        for (int f = 0; f < 40 && Heroes[3].action == TANK_ACT_RECOIL; f++)
            PlotQel(qel);
        EXPECT_EQ(Heroes[3].action, c.action);
        if (c.out) { // 30 frames of dying, then dead: its state word 38, a ghost from then on
            for (int f = 0; f < 29; f++)
                PlotQel(qel);
            EXPECT_EQ(QelState, 59);
            PlotQel(qel);
            PlotQel(qel);
            EXPECT_EQ(QelState, 38);
            EXPECT_EQ(Heroes[3].action, TANK_ACT_DEAD);
            for (int f = 0; f < 60; f++)
                PlotQel(qel);
        }
        TearDown();
        SetUp();
    }
}

} // namespace
