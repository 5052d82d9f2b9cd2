// The gem mode's round: the set-up by challenge and teams, the third gem's appearance, the
// goal's pendulum swing, the zones' values and the scoring of a gem that touches the goal (the
// no-score window, the bounce limit, the relic count-down, the crystal challenge's colours).
#include <string>

#include "dino_fixture.h"
#include "../../door_kinds.h"
#include "game/front/panel/panelclock.h"
#include "game/hero/hero.h"
#include "game/shell/gameinfo.h"
#include "render/layer/mapscene.h"
#include "render/layer/subobject.h"
#include "sound/sound.h"

namespace dinotest {

using DinoRound = DinoLevel;

TEST_F(DinoRound, SetUpByChallengeAndTeams)
{
    struct Case {
        uint16_t kind;
        uint32_t teams;
        uint32_t clock;
        int16_t person, computer; // the starting scores
    } cases[] = {
        {0x00, 0, 0x130, 0, 0}, {door::GEM, 0, 0x130, 0, 0},  {0x80, 0, 0x130, 0, 0},
        {door::RELIC, 0, 0x100, 20, 15}, {door::RELIC, 1, 0x45, 20, 15},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE("kind " + std::to_string(c.kind) + " teams " + std::to_string(c.teams));
        GameInfoState.GameKind = c.kind;
        GameInfoState.Teams = c.teams;
        const uint8_t cpu[4] = {0, 1, 1, 0};
        for (int h = 0; h < 4; h++)
            GameInfoState.CpuPlayers[h] = cpu[h];
        empty();
        InitialiseDINO();
        EXPECT_EQ(Clock_flags & 0x81C0, 0x81C0);
        for (int h = 0; h < 4; h++) {
            EXPECT_EQ(Heroes[h].score, cpu[h] ? c.computer : c.person) << "hero " << h;
            EXPECT_EQ(Heroes[h].action, DINO_ACT_IDLE);
            ASSERT_NE(dino_hero(h), nullptr);
            EXPECT_EQ(dino_hero(h)->daze, 30);
            ASSERT_NE(dino_bot(h), nullptr);
            EXPECT_EQ(dino_bot(h)->aim, 8);
            EXPECT_EQ(dino_bot(h)->target_gem, -1);
            EXPECT_EQ(Heroes[h].motion->x_step_up, 9) << "the idle action's steps";
            EXPECT_EQ(Heroes[h].motion->mass, 256);
        }
        // Gems 0 and 1 appear at once at (+-1024, 0), gem 2 waits at (0, 512).
        const int32_t x[3] = {1024, -1024, 0}, z[3] = {0, 0, 512}, state[3] = {7, 7, 6};
        for (int i = 0; i < 3; i++) {
            ASSERT_NE(DinoGems[i], nullptr) << "gem " << i;
            EXPECT_EQ(DinoGems[i]->first_engine->position.x, x[i]);
            EXPECT_EQ(DinoGems[i]->first_engine->position.z, z[i]);
            EXPECT_EQ(dino_gem(DinoGems[i])->state, state[i]);
            EXPECT_EQ(dino_gem(DinoGems[i])->holder, 5);
            EXPECT_EQ(dino_gem(DinoGems[i])->value, 1);
        }
        EXPECT_EQ(DinoGems[1]->first_engine->first_sub->frame, 8194);
        EXPECT_EQ(DinoGems[2]->first_engine->first_sub->frame, 8195);
        ASSERT_NE(DinoGoal, nullptr) << "the map's goal";
        EXPECT_EQ(DinoTargetA, nullptr) << "the plain arena has no targets";
    }
}

TEST_F(DinoRound, TheClockOfEachChallenge)
{
    struct Case {
        uint16_t kind;
        uint32_t teams;
        uint32_t time; // m:ss in BCD
    } cases[] = {{0, 0, 0x130},           {door::RELIC, 0, 0x100}, {door::RELIC, 1, 0x045},
                 {door::PLATINUM, 0, 0x100}, {door::GEM, 0, 0x130},   {0x80, 1, 0x130}};
    for (const Case &c : cases) {
        GameInfoState.GameKind = c.kind;
        GameInfoState.Teams = c.teams;
        empty();
        InitialiseDINO();
        EXPECT_EQ(Clock_Time >> 8, c.time) << "kind " << c.kind << " teams " << c.teams;
    }
}

TEST_F(DinoRound, TheThirdGemAppearsAfter1350FramesOfPlay)
{
    empty();
    InitialiseDINO();
    NasObject *third = DinoGems[2];
    ASSERT_NE(third, nullptr);
    GameInfoState.PauseBits = 0;
    for (int f = 1; f < 1350; f++)
        UpdateDINO();
    EXPECT_EQ(dino_gem(third)->state, GEM_WAITING) << "after 1349 frames";
    UpdateDINO();
    EXPECT_EQ(dino_gem(third)->state, GEM_APPEARING) << "at 1350";
    // Frames while the level flags are raised do not count.
    empty();
    InitialiseDINO();
    GameInfoState.PauseBits = 0x4000000;
    for (int f = 0; f < 1400; f++)
        UpdateDINO();
    EXPECT_EQ(DinoGemTimer, 0);
    GameInfoState.PauseBits = 0;
}

TEST_F(DinoRound, TheGoalSwingsBetweenMinus768And768)
{
    empty();
    InitialiseDINO();
    ASSERT_NE(DinoGoal, nullptr);
    // Phase p gives b = cos (p) * 3 / 16: 768 at 0, 0 at a quarter, -768 (3328) at a half.
    struct Case {
        uint16_t phase, b;
    } cases[] = {{0, 768}, {1024, 0}, {2048, 3328}, {3072, 0}};
    for (const Case &c : cases) {
        DinoScoreFlag = c.phase;
        DinoScoreGems();
        EXPECT_EQ(DinoScoreB, c.b) << "phase " << c.phase;
        EXPECT_EQ(DinoScoreFlag, (c.phase + 12) & 4095);
    }
    // The goal is placed at the last frame's b on the circle of 2816: b 768 puts it at
    // (2816 sin 67.5, 2816 cos 67.5) = (2602, 1078), turned 768 and 1536 about its axes.
    DinoScoreB = 768;
    DinoScoreGems();
    EXPECT_NEAR(DinoGoal->x, 2602, 3);
    EXPECT_NEAR(DinoGoal->z, 1078, 3);
    EXPECT_EQ(DinoGoal->rs.angles.y, 768);
    EXPECT_EQ(DinoGoal->rs.angles.z, 1536);
    DinoScoreB = 0;
    DinoScoreGems();
    EXPECT_EQ(DinoGoal->x, 0);
    EXPECT_EQ(DinoGoal->z, 2816);
}

TEST_F(DinoRound, TheSwingSoundAtTheEndsEvery90Frames)
{
    empty();
    InitialiseDINO();
    DinoScoreFlag = 0; // b = 768: an end of the swing
    DinoScoreDelay = 0;
    SfxLastAsked = -1;
    DinoScoreGems();
    EXPECT_EQ(SfxLastAsked, 1727);
    EXPECT_EQ(DinoScoreDelay, 90);
    SfxLastAsked = -1;
    DinoScoreFlag = 0;
    DinoScoreGems();
    EXPECT_NE(SfxLastAsked, 1727) << "not again while the delay runs";
    EXPECT_EQ(DinoScoreDelay, 89);
}

TEST_F(DinoRound, ZoneValuesOfTheMap)
{
    // The test map's bands: z <= -1400 is worth 5, z <= 0 3, z <= 1400 2, the rest 1.
    struct Case {
        int32_t x, z, value;
    } cases[] = {{0, -2600, 5}, {800, -1500, 5}, {0, -1000, 3}, {-600, -1, 3},
                 {0, 100, 2},   {900, 1399, 2},  {0, 1500, 1}, {0, 2800, 1}};
    for (const Case &c : cases) {
        const LongVector p = {c.x, -16, c.z};
        EXPECT_EQ(dino_zone_value(&p), c.value) << c.x << ", " << c.z;
    }
}

// A gem in flight thrown by hero `thrower`, right at the goal's rest place.
struct Shot {
    int32_t state, bounces, no_score, value;
};

static NasObject *shot_at_goal(int thrower, const Shot &s)
{
    NasObject *o = DinoLevel::gem(0, 0, 2600, s.state);
    DinoGem *g = dino_gem(o);
    g->holder = thrower;
    g->bounces = s.bounces;
    g->no_score = s.no_score;
    g->value = s.value;
    g->vx = 0;
    g->vz = 100;
    DinoScoreB = 0;
    return o;
}

TEST_F(DinoRound, AGemScoresOnceByItsValue)
{
    struct Case {
        const char *what;
        uint16_t kind;
        Shot shot;
        int16_t score, want;
    } cases[] = {
        {"a 5", 0, {GEM_FLYING, 0, 0, 5}, 4, 9},
        {"a 1 after one bounce", 0, {GEM_FLYING, 1, 0, 1}, 4, 5},
        {"two bounces: no more", 0, {GEM_FLYING, 2, 0, 3}, 4, 4},
        {"in its no-score window", 0, {GEM_FLYING, 0, 5, 3}, 4, 4},
        {"lying loose", 0, {GEM_LOOSE, 0, 0, 3}, 4, 4},
        {"falling after a knock", 0, {GEM_FALLING, 0, 0, 3}, 4, 4},
        {"gem challenge", door::GEM, {GEM_FLYING, 0, 0, 2}, 0, 2},
        {"relic: down", door::RELIC, {GEM_FLYING, 0, 0, 3}, 20, 17},
        {"relic: never below 0", door::RELIC, {GEM_FLYING, 0, 0, 5}, 3, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        empty();
        GameInfoState.GameKind = c.kind;
        InitialiseDINO();
        empty();
        Heroes[1].score = c.score;
        NasObject *o = shot_at_goal(1, c.shot);
        DinoScoreGems();
        EXPECT_EQ(Heroes[1].score, c.want);
        if (c.want != c.score) {
            EXPECT_EQ(dino_gem(o)->no_score, 20);
            EXPECT_LT(dino_gem(o)->vz, 0) << "bounced back off the goal";
            // Once: the window keeps the same gem from scoring on the next frames.
            DinoScoreB = 0;
            DinoScoreGems();
            EXPECT_EQ(Heroes[1].score, c.want);
        }
    }
    GameInfoState.GameKind = 0;
}

TEST_F(DinoRound, RelicTeamPartnerPaysOnceTheThrowerIsOn0)
{
    empty();
    GameInfoState.GameKind = door::RELIC;
    GameInfoState.Teams = 1;
    InitialiseDINO();
    empty();
    Heroes[1].partner = 3;
    Heroes[1].score = 2;
    Heroes[3].score = 10;
    shot_at_goal(1, {GEM_FLYING, 0, 0, 5});
    DinoScoreGems();
    EXPECT_EQ(Heroes[1].score, 0);
    EXPECT_EQ(Heroes[3].score, 5);
    GameInfoState.GameKind = 0;
    GameInfoState.Teams = 0;
}

TEST_F(DinoRound, CrystalColoursCountForPeopleOnly)
{
    struct Case {
        const char *what;
        uint8_t computer;
        int32_t current, previous, value;
        int16_t want;
    } cases[] = {
        {"a 2 on colour 0", 0, 0, 0, 2, 2},
        {"a 3 on colour 1", 0, 1, 1, 3, 3},
        {"a 5 on colour 2", 0, 2, 2, 5, 5},
        {"a 3 on colour 0: nothing", 0, 0, 0, 3, 0},
        {"a 1 counts for no colour", 0, 1, 1, 1, 0},
        {"the colour before, still counting", 0, 1, 0, 2, 2},
        {"a computer player scores any value", 1, 0, 0, 5, 5},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        empty();
        GameInfoState.GameKind = 0x80;
        InitialiseDINO();
        empty();
        GameInfoState.CpuPlayers[2] = c.computer;
        Heroes[2].score = 0;
        DinoTargetTimer = c.current;
        DinoScoreTimer = c.previous;
        shot_at_goal(2, {GEM_FLYING, 0, 0, c.value});
        DinoScoreGems();
        EXPECT_EQ(Heroes[2].score, c.want);
    }
    GameInfoState.GameKind = 0;
}

// The crystal challenge's own arena, with its targets and lights.
struct DinoCrystal : DinoLevel {
    void SetUp() override
    {
        ModeLevel::SetUp();
        load(DINO_LEVEL, 0x80);
    }
};

TEST_F(DinoCrystal, CrystalTargetsChangeEvery180FramesAndThePreviousCounts30More)
{
    EXPECT_EQ(GameInfoState.LevelVariant, 1);
    for (int k = 0; k < 3; k++) {
        EXPECT_NE(DinoTargetObjs[k], nullptr) << "target " << k;
        EXPECT_NE(DinoTargetObjsB[k], nullptr) << "light " << k;
    }
    EXPECT_EQ(DinoTargetA, DinoTargetObjs[0]);
    empty();
    InitialiseDINO();
    DinoTargetDelay = 0;
    DinoTargetTimer = 1;
    DinoUpdateTargets(); // the countdown passes 0: a new colour, not the old one
    EXPECT_NE(DinoTargetTimer, 1);
    EXPECT_EQ(DinoScoreTimer, 1);
    EXPECT_EQ(DinoTargetDelay, 180);
    EXPECT_EQ(DinoTargetD, DinoTargetObjs[DinoTargetTimer]);
    for (int f = 0; f < 29; f++)
        DinoUpdateTargets();
    EXPECT_EQ(DinoScoreTimer, 1) << "29 frames after the change the old colour still counts";
    DinoUpdateTargets();
    DinoUpdateTargets();
    EXPECT_EQ(DinoScoreTimer, DinoTargetTimer) << "then only the new one";
    // The lit target pulses at 3/8 of |cos|, the others halve.
    EXPECT_GT(DinoTargetSize[DinoTargetTimer], 0);
    EXPECT_LE(DinoTargetSize[DinoTargetTimer], 4096 * 3 / 8);
    SfxLastAsked = -1;
    DinoTargetDelay = 16;
    DinoUpdateTargets();
    DinoUpdateTargets();
    EXPECT_EQ(SfxLastAsked, 1743) << "the warning at 15 frames before a change";
    GameInfoState.GameKind = 0;
}

} // namespace dinotest

namespace dinotest {

// The level's own effect bank holds the mode's sounds: each plays.
TEST_F(DinoRound, TheModesSoundsPlay)
{
    for (int32_t n : {1700, 1708, 1713, 1714, 1715, 1719, 1723, 1726, 1727, 1728, 1732, 1740, 1741, 1742, 1743, 1744}) {
        SfxInstance *v = PlaySfx(n, nullptr, nullptr, 4096, 7680, 0);
        EXPECT_NE(v, nullptr) << "sound " << n;
        if (v)
            StopSfx(v);
    }
}

} // namespace dinotest

namespace dinotest {

TEST_F(DinoRound, TheGoalsBoxTest)
{
    ASSERT_NE(DinoGoal, nullptr);
    DinoScoreB = 0;
    DinoScoreGems(); // the goal at rest: (0, 2816), not turned
    ASSERT_EQ(DinoGoal->x, 0);
    ASSERT_EQ(DinoGoal->z, 2816);
    // The test map's goal box is the post's square, x and z from -200 to 200 in the piece's own
    // frame: a point touches while it is less than 384 outside the box (512 in mode 2), and the
    // answer is its distance from the box's centre. Turned 512 (an eighth of a turn), the box
    // reaches 283 along the axes, so a point 600 out, 400 outside the square unturned, is only
    // 317 outside it.
    struct Case {
        const char *what;
        int32_t dx, dz, yaw, mode, want;
        LongVector moved; // mode 0: where the point is pushed to (from the goal's place)
    } cases[] = {
        {"300 outside the near side", 0, -500, 0, 0, 500, {0, 0, -592}},
        {"383 outside", 0, -583, 0, 0, 583, {0, 0, -592}},
        {"384 outside", 0, -584, 0, 0, -1, {0, 0, -584}},
        {"511 outside, mode 2", 0, -711, 0, 2, 711, {0, 0, -711}},
        {"512 outside, mode 2", 0, -712, 0, 2, -1, {0, 0, -712}},
        {"300 outside the left side", -500, 0, 0, 0, 500, {-592, 0, 0}},
        {"at the centre", 0, 0, 0, 1, 0, {0, 0, 0}},
        {"inside, 50 from the near side", 0, -150, 0, 0, 150, {0, 0, -592}},
        {"off a corner, 283 outside", -400, -400, 0, 0, 565, {-478, 0, -478}},
        {"off a corner, 500 outside", -500, -600, 0, 0, -1, {-500, 0, -600}},
        {"off a corner, 500 outside, mode 2", -500, -600, 0, 2, 781, {-500, 0, -600}},
        {"600 out, unturned", 0, -600, 0, 0, -1, {0, 0, -600}},
        {"600 out, turned an eighth", 0, -600, 512, 0, 600, {0, 0, -675}},
        // Off the box's axes the way it is turned shows: turned a sixteenth (256), the point
        // (200, -300) lies at (299, -201) in the box's frame, 99 outside its side x = 200, and is
        // pushed 293 out through that side, back in the world by the same turn.
        {"off its axes, turned a sixteenth", 200, -300, 256, 0, 360, {470, 0, -413}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        DinoGoal->rs.angles.y = (int16_t)c.yaw;
        const LongVector p = {c.dx, -64, 2816 + c.dz};
        LongVector out = p;
        const int32_t got = DinoXZBoxToSphere(DinoGoal, &p, c.mode, &out);
        if (c.want < 0)
            EXPECT_EQ(got, -1) << "expected no touch, got " << got;
        else
            EXPECT_NEAR(got, c.want, 1) << "expected the distance " << c.want << ", got " << got;
        EXPECT_NEAR(out.x, c.moved.x, 2) << "expected x " << c.moved.x << ", got " << out.x;
        EXPECT_NEAR(out.z - 2816, c.moved.z, 2) << "expected z " << c.moved.z << ", got " << out.z - 2816;
        EXPECT_EQ(out.y, -64);
    }
    DinoGoal->rs.angles.y = 0;
    const LongVector p = {0, -64, 2216};
    LongVector out = p;
    // A piece without a collision box counts as touching.
    SubObject *floor = nullptr;
    for (int32_t i = 0; i < MapScene->sub_count; i++)
        if (MapScene->subs[i].frame == 0x2014) // the test map's floor
            floor = &MapScene->subs[i];
    ASSERT_NE(floor, nullptr);
    testing::internal::CaptureStdout();
    EXPECT_EQ(DinoXZBoxToSphere(floor, &p, 0, &out), 0);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "No Coll box on subengine in DinoXZBoxToSphere\n");
}

} // namespace dinotest
