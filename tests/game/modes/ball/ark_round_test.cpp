// The ball mode's round rules: the goal rule (who is charged, the cheats, red balls, the team
// relic challenge's leaders, knocking out), the finish-round rule, the last stand that picks
// the computer heroes' victim when every person is out, the census of pick-ups and the step of
// the model set's animated textures.
#include "ark_fixture.h"
#include "../../door_kinds.h"
#include "game/hero/heroai.h"
#include "game/load/dbase.h"
#include "game/modes/shared/crate.h"
#include "render/textures/textureset.h"
#include "tools/testdata/testdata.h"

#include "game/modes/ball/ball_premap.inc"

#include <vector>

namespace arktest {

struct ArkRound : ArkLevel {
    void SetUp() override
    {
        ArkLevel::SetUp();
        load(14);
        empty();
    }
};

TEST_F(ArkRound, AGoalChargesTheHeroOfTheSideCrossed)
{
    struct Case {
        const char *what;
        uint32_t cheat;
        int32_t hero;
        int16_t score, health;
        bool red, out_before;
        int16_t want_score, want_health, want_shown;
        bool want_out;
        int16_t want_side;
    } cases[] = {
        {"east hero, 5 goals left", 0, 2, 5, 5, false, false, 4, 4, 4, false, 2},
        {"north hero, 5 goals left", 0, 1, 5, 5, false, false, 4, 4, 4, false, 1},
        {"the last goal knocks out", 0, 3, 1, 1, false, false, 0, 0, 0, true, 3},
        {"already at 0: no counter changes", 0, 0, 0, 5, false, false, 0, 5, 0, true, 0},
        {"no-harm cheat: nothing changes", 0x80000001u, 2, 1, 5, false, false, 1, 5, 99, false, 2},
        {"no-death cheat: 0 but in play", 0x80000002u, 2, 1, 1, false, false, 0, 0, 0, false, 2},
        {"a red ball: no goal", 0, 2, 5, 5, true, false, 5, 5, 99, false, -1},
        {"a hero out of play: no goal", 0, 2, 5, 5, false, true, 5, 5, 99, true, -1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        GameInfoState.CheatFlags = c.cheat;
        ArkBallCount = -1;
        HeroSlot &h = Heroes[c.hero];
        h.score = c.score;
        h.shown_score = 99;
        h.health = c.health;
        h.status = c.out_before ? HERO_OUT : 0;
        NasObject *b = ball(0, 0, BALL_ROLL);
        ASSERT_NE(b, nullptr);
        ark_data(b)->kind = c.red ? ARK_RED_BALL_KIND : ARK_BALL_KIND;
        ArkGoalRule(c.hero, b);
        EXPECT_EQ(h.score, c.want_score);
        EXPECT_EQ(h.health, c.want_health);
        EXPECT_EQ(h.shown_score, c.want_shown) << "the panel shows the score after a change";
        EXPECT_EQ((h.status & HERO_OUT) != 0, c.want_out);
        EXPECT_EQ(ArkBallCount, c.want_side) << "the side of the last goal";
        KillNAS(b);
        GameInfoState.CheatFlags = 0;
    }
}

TEST_F(ArkRound, TheTeamRelicChallengeChargesTheTeamLeaders)
{
    GameInfoState.GameKind = door::RELIC;
    GameInfoState.Teams = 1;
    GameInfoState.TeamLeaderA = 0;
    GameInfoState.TeamLeaderB = 2;
    const uint8_t cpu[4] = {0, 0, 1, 1};
    for (int h = 0; h < 4; h++) {
        GameInfoState.CpuPlayers[h] = cpu[h];
        Heroes[h].status = 0;
    }
    Heroes[0].partner = 1;
    Heroes[1].partner = 0;
    Heroes[2].partner = 3;
    Heroes[3].partner = 2;
    Heroes[0].score = 18;
    Heroes[1].score = 0;
    Heroes[2].score = 1;
    Heroes[3].score = 0;
    // A goal through the side of hero 1 (a person, 0 goals, in play) costs the leader of team A.
    ArkGoalRule(1, nullptr);
    EXPECT_EQ(Heroes[0].score, 17);
    EXPECT_EQ(Heroes[1].score, 0);
    EXPECT_EQ(Heroes[1].status & HERO_OUT, 0) << "hero 1 plays on at 0 goals";
    // Through hero 3's side (a computer hero) the leader of team B, whose last goal it is: he
    // and his partner are out.
    ArkGoalRule(3, nullptr);
    EXPECT_EQ(Heroes[2].score, 0);
    EXPECT_NE(Heroes[2].status & HERO_OUT, 0);
    EXPECT_NE(Heroes[3].status & HERO_OUT, 0) << "the partner goes out with the leader";
    EXPECT_EQ(Heroes[0].status & HERO_OUT, 0);
}

TEST_F(ArkRound, FinishRoundKeepsTheLeaderByHealth)
{
    struct Case {
        const char *what;
        bool in_play[4];
        int16_t health[4], score[4];
        int32_t leader; // -1 nobody: nothing happens
    } cases[] = {
        {"hero 0 out, healths 5, 7, 7: the first 7 leads", {false, true, true, true}, {0, 5, 7, 7}, {0, 5, 7, 7}, 2},
        {"hero 0 leads on its health", {true, true, true, true}, {9, 5, 7, 7}, {9, 5, 7, 7}, 0},
        {"hero 0 at health 0 does not lead", {true, true, false, false}, {0, 3, 0, 0}, {2, 3, 0, 0}, 1},
        {"nobody in play", {false, false, false, false}, {0, 0, 0, 0}, {0, 0, 0, 0}, -1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        for (int h = 0; h < 4; h++) {
            Heroes[h].status = c.in_play[h] ? 0 : HERO_OUT;
            Heroes[h].health = c.health[h];
            Heroes[h].score = c.score[h];
        }
        FinishArkLevel();
        for (int h = 0; h < 4; h++) {
            const bool knocked = c.in_play[h] && c.leader >= 0 && h != c.leader;
            EXPECT_EQ((Heroes[h].status & HERO_OUT) != 0, !c.in_play[h] || knocked) << "hero " << h;
            EXPECT_EQ(Heroes[h].score, knocked ? 0 : c.score[h]) << "hero " << h;
            EXPECT_EQ(Heroes[h].health, knocked ? 0 : c.health[h]) << "hero " << h;
        }
    }
}

TEST_F(ArkRound, TheLastStandPicksTheHeroWithFewestGoals)
{
    struct Case {
        const char *what;
        bool in_play[4];
        int16_t score[4];
        int32_t chosen;
    } cases[] = {
        {"the fewest", {true, true, true, true}, {9, 4, 6, 8}, 1},
        {"a tie keeps the first", {false, true, true, true}, {0, 5, 5, 7}, 1},
        {"hero 0 with 99 goals is not chosen", {true, false, false, false}, {99, 0, 0, 0}, -1},
        {"hero 0 with 98 goals is", {true, false, false, false}, {98, 0, 0, 0}, 0},
        // A round without any person (a --bot run) is in its last stand from the start: with
        // the start goals alike, hero 0 is the one the others aim at.
        {"every hero at the start goals", {true, true, true, true}, {15, 15, 15, 15}, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        HeroesAllOut = 1;
        ArkBallTimer = -1;
        for (int h = 0; h < 4; h++) {
            Heroes[h].status = c.in_play[h] ? 0 : HERO_OUT;
            Heroes[h].score = c.score[h];
            AiPlayerSkill[h][0] = 16;
            AiPlayerSkill[h][2] = 16;
        }
        ArkLastStand();
        EXPECT_EQ(ArkBallTimer, c.chosen);
        for (int h = 0; h < 4; h++) {
            EXPECT_EQ(AiPlayerSkill[h][0], h == c.chosen ? 0 : 32) << "hero " << h;
            EXPECT_EQ(AiPlayerSkill[h][2], h == c.chosen ? 32 : 4) << "hero " << h;
        }
    }
    // Chosen once: not again until the goal rule knocks the chosen hero out.
    AiPlayerSkill[1][0] = 7;
    ArkLastStand();
    EXPECT_EQ(AiPlayerSkill[1][0], 7);
    HeroesAllOut = 0;
}

TEST_F(ArkRound, TheCensusCountsPickupsByKind)
{
    struct Case {
        uint16_t kind;
        int32_t word;      // the word of PickupCounts that counts it, 0 none
        bool crate_word_1; // kinds 18..21 also count in CrateCounts[1]
    } cases[] = {{16, 0, false}, {17, 1, false}, {18, 2, true}, {21, 5, true}, {22, 6, false}, {28, 12, false}, {29, 0, false}};
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << "kind " << c.kind);
        NasObject *o = ball(0, 0, BALL_WAIT);
        ASSERT_NE(o, nullptr);
        ark_data(o)->kind = c.kind;
        CrateCounts[1] = 0;
        ArkCensus();
        EXPECT_EQ(PickupCounts[0], c.word ? 1 : 0);
        EXPECT_EQ(PickupCounts[c.word ? c.word : 1], c.word ? 1 : 0);
        EXPECT_EQ(CrateCounts[1], c.crate_word_1 ? 1 : 0);
        KillNAS(o);
    }
}

// Every step of the level's update steps the model set's animated textures once: the test
// data's glow texture shows frame (steps x 128) / 256 of its four, so a new one every two steps.
TEST_F(ArkRound, TheModelSetsTexturesStepEveryFrame)
{
    TextureSet &set = HeroModelBank[ArkModelSet].textures;
    ASSERT_NE(set.textures, nullptr);
    ASSERT_NE(set.anim_table, nullptr) << "the ball entry's texture file has its animation table";
    std::vector<int32_t> frames, steps; // the texels' offsets shown and the steps they came at
    int32_t last = set.textures[0].texels;
    for (int step = 1; step <= 16; step++) {
        AR_UpdateLevel();
        const int32_t now = set.textures[0].texels;
        if (now != last) {
            frames.push_back(now);
            steps.push_back(step);
        }
        last = now;
    }
    ASSERT_EQ(frames.size(), 8u) << "expected a new frame every two steps";
    for (size_t i = 1; i < steps.size(); i++)
        EXPECT_EQ(steps[i] - steps[i - 1], 2) << "expected two steps apart, got " << steps[i] - steps[i - 1];
    for (size_t i = 0; i + TdBallGlowFrames < frames.size(); i++)
        EXPECT_EQ(frames[i], frames[i + TdBallGlowFrames]) << "a cycle of " << TdBallGlowFrames << " frames";
    for (int32_t i = 1; i < TdBallGlowFrames; i++)
        EXPECT_NE(frames[0], frames[i]) << "frame " << i;
}

TEST_F(ArkRound, TheContoursFollowTheFloorAndItsTilt)
{
    EngineRecord e{};
    World_floor_level = 30;
    e.position = {1000, -66, -500};
    EXPECT_EQ(GetArkContour(&e), -96);
    // Tilt z 512 (sin 2896), tilt x 1024 (sin 4096): the plane at (1000, -500) lies at
    // 30 + 2896 * 1000 / 4096 - 4096 * -500 / 4096 = 30 + 707 + 500 = 1237.
    ArkFloorTiltZ = 512;
    ArkFloorTiltX = 1024;
    EXPECT_EQ(GetArkPIContour(&e), -66 - 1237);
    ArkFloorTiltZ = ArkFloorTiltX = 0;
    World_floor_level = 0;
}

} // namespace arktest
