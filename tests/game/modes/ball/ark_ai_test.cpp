// The ball mode's computer player: the crossing of a ball's path with a goal line worked
// through the shifted products by hand, the weighted choice of the hero to aim at, the kick
// when a ball lies within reach and would cross the target's goal, the walk home, wait and
// taunt when no ball comes, and the aim error's table.
#include "ark_fixture.h"
#include "game/core/maths.h"
#include "game/hero/heroai.h"
#include "game/shell/pads.h"

namespace arktest {

TEST(ArkAiCross, ABallsPathCrossesAGoalLine)
{
    maths_init();
    struct Case {
        const char *what;
        int32_t px, pz, heading;
        int32_t found, x, z;
    } cases[] = {
        // Straight south from the centre onto the south line (z = -1952): r = -32768,
        // D = -65536, t = 128, x = -2048 + 4096 * 128 / 256 = 0.
        {"straight at the south line", 0, 0, 0, 1, 0, -1952},
        // Heading 512 from (1000, 0): r = 181 * -191 - (-122) * 181 = -12489, D = -46336,
        // t = 69, x = -2048 + 4096 * 69 / 256 = -944.
        {"on the diagonal", 1000, 0, 512, 1, -944, -1952},
        {"going away north", 0, 0, 2048, 0, 0, 0},
        {"beside the line's end", 3000, 0, 0, 0, 0, 0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        int32_t x = 0, z = 0;
        EXPECT_EQ(ark_segment_cross(c.px, c.pz, c.heading, -2048, -1952, 2048, -1952, &x, &z), c.found);
        if (c.found) {
            EXPECT_EQ(x, c.x);
            EXPECT_EQ(z, c.z);
        }
    }
}

struct ArkAi : ArkLevel {
    void SetUp() override
    {
        ArkLevel::SetUp();
        load(14);
        empty();
        for (int h = 0; h < 4; h++) {
            GameInfoState.CpuPlayers[h] = 1;
            Heroes[h].status = 0;
            Heroes[h].partner = -1;
            AiPlayerSkill[h][0] = 16;
            AiPlayerSkill[h][2] = 16;
        }
        ArkBotSkill = 0;
    }
};

TEST_F(ArkAi, TheTargetIsAWeightedChoiceOfTheOthers)
{
    // Weights 0 (bot), 10, 0, 30: hero 1 one time in four, hero 3 otherwise; never the bot.
    AiPlayerSkill[1][2] = 10;
    AiPlayerSkill[2][2] = 0;
    AiPlayerSkill[3][2] = 30;
    int counts[4] = {};
    for (int i = 0; i < 400; i++) {
        const int32_t t = PickArkPlayer(0);
        ASSERT_GE(t, 1);
        counts[t]++;
    }
    EXPECT_EQ(counts[2], 0);
    EXPECT_GT(counts[1], 60);
    EXPECT_LT(counts[1], 140);
    // The partner is never a target; nobody to aim at gives -1.
    Heroes[0].partner = 3;
    for (int i = 0; i < 50; i++)
        EXPECT_EQ(PickArkPlayer(0), 1);
    Heroes[1].status = HERO_OUT;
    EXPECT_EQ(PickArkPlayer(0), -1);
}

// The crossing test turns the ball's heading by the aim error: heading - e + Random(e), with
// e = ArkAimAngles[32 - skill - bonus] (held at 0). With the seeds 0, 0 every Random is 0, so
// a ball at the centre heading 0 (straight at the south line) is tested along -e: for e = 256
// Q = (1567, -3784), r = 236 * -128 - (-122) * -98 = -42164, D = -(236 * 256) = -60416,
// t = 256 * r / D = 178, x = -2048 + 4096 * 178 / 256 = 800; e = 320: r = -43562,
// D = -57600, t = 193, x = 1040; e = 384: t = 210, x = 1312; e = 448: t = 228, x = 1600. From
// e = 576 the turned path passes beyond the line's end, and 10012 (skill 0) turns it away.
TEST_F(ArkAi, TheAimErrorShrinksWithSkill)
{
    struct Case {
        int16_t skill, bonus;
        int32_t found, x;
    } cases[] = {{32, 0, 1, 800}, {40, 0, 1, 800},  {31, 0, 1, 1040}, {16, 14, 1, 1312},
                 {29, 0, 1, 1600}, {27, 0, 0, 0},   {16, 0, 0, 0},    {0, 0, 0, 0}};
    const LongVector centre = {0, -96, 0};
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << "skill " << c.skill << " bonus " << c.bonus);
        AiPlayerSkill[0][0] = c.skill;
        ArkBotSkill = c.bonus;
        SetRandomSeed(0, 0);
        LongVector out = {0, 0, 0};
        EXPECT_EQ(ArkBotAimA(0, &centre, &out, 0), c.found);
        if (c.found) {
            EXPECT_EQ(out.x, c.x) << "expected the crossing at x " << c.x << ", got " << out.x;
            EXPECT_EQ(out.z, -1952);
        }
    }
    ArkBotSkill = 0;
}

TEST_F(ArkAi, ABallWithinReachThatWouldCrossTheTargetsGoalIsKicked)
{
    // The south bot with a ball 300 north of it; kicked away (heading 2048, toward +z) it
    // crosses the north hero's inner goal, not the east hero's.
    Heroes[0].model_engine->position = {0, -128, -2176};
    Heroes[0].attack_cooldown = 0;
    AiPlayerSkill[1][0] = 40; // the target's own aim error decides the crossing test's spread
    AiPlayerSkill[2][0] = 40;
    NasObject *b = ball(0, -1876, BALL_ROLL);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(ArkBotCanHit(0, 1, 500, -512, 512, 0), 1);
    EXPECT_EQ(ArkBotCanHit(0, 2, 500, -512, 512, 0), 0);
    EXPECT_EQ(ArkBotCanHit(0, 2, 500, -512, 512, 1), 1) << "the loose kick takes any ball";
    EXPECT_EQ(ArkBotCanHit(0, 1, 200, -512, 512, 0), 0) << "out of reach";
    Heroes[0].attack_cooldown = 5;
    EXPECT_EQ(ArkBotCanHit(0, 1, 500, -512, 512, 0), 0) << "not while the cooldown runs";
}

TEST_F(ArkAi, WithNoBallComingTheBotWalksHomeWaitsAndTaunts)
{
    ArkAiRecord *r = ark_ai(2);
    ASSERT_NE(r, nullptr);
    r->state = 0;
    r->target = -1;
    Heroes[2].model_engine->position = {2176, -128, 0};
    Ark_HeroBot(2);
    // The east bot's home: its x, and z within 512 of its line's centre.
    EXPECT_EQ(r->state, 4);
    EXPECT_EQ(r->home_x, 2176);
    EXPECT_GE(r->home_z, -512);
    EXPECT_LT(r->home_z, 512);
    // At home: a wait of 30 to 89 frames, then the taunt.
    Heroes[2].model_engine->position.z = r->home_z;
    Ark_HeroBot(2);
    EXPECT_EQ(r->state, 5);
    EXPECT_GE(r->timer, 30);
    EXPECT_LT(r->timer, 90);
    for (int i = 0; i < 100 && r->state == 5; i++)
        Ark_HeroBot(2);
    EXPECT_EQ(r->state, 21);
    EXPECT_NE(r->pad & PAD_TRIANGLE, 0u);
}

TEST_F(ArkAi, ABotMovesTowardWhereABallWillCross)
{
    // A ball rolling straight at the south line at x = 1200: the bot steers right (+x).
    AiPlayerSkill[0][0] = 40;
    Heroes[0].model_engine->position = {0, -128, -2176};
    NasObject *b = ball(1200, 0, BALL_ROLL);
    ASSERT_NE(b, nullptr);
    roll(b, 0, 60);
    ArkAiRecord *r = ark_ai(0);
    r->state = 3;
    r->target = -1;
    AiPlayerSkill[1][2] = AiPlayerSkill[2][2] = AiPlayerSkill[3][2] = 0; // no target
    Ark_HeroBot(0);
    EXPECT_EQ(r->state, 3);
    EXPECT_NE(r->pad & PAD_RIGHT, 0u);
    EXPECT_EQ(r->pad & PAD_LEFT, 0u);
}

} // namespace arktest
