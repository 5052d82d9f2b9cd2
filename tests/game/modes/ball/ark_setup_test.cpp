// The ball mode's set-up from the test archive: each level and game kind loads its variant,
// installs its hooks and bound tests, places the heroes on their sides facing out from the
// centre with the level's start goals (the relic challenge's handicaps in place of the
// scores), guards the sides by teams or not, finds its arena pieces, and on level 16 makes the
// boss, away below the floor until its first rise.
#include "ark_fixture.h"
#include "../../door_kinds.h"
#include "game/hero/heroai.h"
#include "game/hero/herohooks.h"
#include "game/level/level.h"

namespace arktest {

using ArkSetup = ArkLevel;

TEST_F(ArkSetup, EachLevelAndKindLoadsItsVariantHooksAndGoals)
{
    struct Case {
        int16_t level;
        uint16_t kind;
        int32_t variant, goals;
    } cases[] = {
        {14, 0x01, 0, 15}, {14, 0x80, 4, 15}, {15, 0x01, 1, 12}, {15, 0x80, 5, 12},
        {16, 0x01, 2, 20}, {16, 0x80, 6, 20}, {17, 0x01, 3, 20}, {17, 0x80, 7, 10},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << "level " << c.level << " kind " << c.kind);
        load(c.level, c.kind);
        EXPECT_EQ(GameInfoState.LevelVariant, c.variant);
        const bool sky = c.level == 17;
        EXPECT_EQ(HeroHooks.PreMoveHero, sky ? AR_PI_PreMoveHero : AR_PreMoveHero);
        EXPECT_EQ(HeroHooks.MoveHero, sky ? AR_PI_MoveHero : AR_MoveHero);
        EXPECT_EQ(HeroHooks.KeepInBounds, sky ? AR_PI_KeepInBounds : AR_KeepInBounds);
        EXPECT_EQ(HeroHooks.HeroBot, Ark_HeroBot);
        EXPECT_EQ(LevelSpecs.GetContour, sky ? GetArkPIContour : GetArkContour);
        EXPECT_EQ(LevelSpecs.FinishRound, FinishArkLevel);
        EXPECT_EQ(ArkTestOutOfBounds, sky              ? AR_PI_TestOutOfBounds
                                      : c.level == 16 ? AR_VB_TestOutOfBounds
                                                      : AR_BA_TestOutOfBounds);
        EXPECT_EQ(ArkBounceOnBounds, sky ? AR_PI_BounceOnBounds : AR_BA_BounceOnBounds);
        const int16_t *skill[4] = {ArkBallsAiSkill, ArkBeachAiSkill, ArkVobboAiSkill, ArkSkyAiSkill};
        EXPECT_EQ(AiSkillTable, skill[c.level - 14]);
        // The posts by variant: radius 512 on 14 and 15, 416 at 2128 on 16, 464 at 1869 on 17.
        const int32_t post_at[4] = {2048, 2048, 2128, 1869}, post_r[4] = {512, 512, 416, 464};
        EXPECT_EQ(ArkPosts[1].x, post_at[c.level - 14]);
        EXPECT_EQ(ArkPosts[1].z, -post_at[c.level - 14]);
        EXPECT_EQ(ArkPosts[1].radius, post_r[c.level - 14]);
        for (int h = 0; h < 4; h++) {
            EXPECT_EQ(Heroes[h].score, c.goals) << "hero " << h;
            EXPECT_EQ(Heroes[h].health, c.goals) << "hero " << h;
            EXPECT_EQ(Heroes[h].shown_score, c.goals) << "hero " << h;
        }
        TearDown();
        SetUp();
    }
}

TEST_F(ArkSetup, HeroesStartOnTheirSidesFacingOut)
{
    // Without teams hero 1 guards the north, hero 2 the east; with teams the other way round.
    struct Case {
        uint32_t teams;
        int32_t x[4], z[4], yaw[4];
    } cases[] = {
        {0, {0, 0, 2176, -2176}, {-2176, 2176, 0, 0}, {2048, 0, 1024, 3072}},
        {1, {0, 2176, 0, -2176}, {-2176, 0, 2176, 0}, {2048, 1024, 0, 3072}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << "teams " << c.teams);
        GameInfoState.Teams = c.teams;
        load(14);
        for (int h = 0; h < 4; h++) {
            const EngineRecord *e = Heroes[h].model_engine;
            ASSERT_NE(e, nullptr);
            EXPECT_EQ(e->position.x, c.x[h]) << "hero " << h;
            EXPECT_EQ(e->position.z, c.z[h]) << "hero " << h;
            EXPECT_EQ(e->rs.angles.y & 0xfff, c.yaw[h]) << "hero " << h;
        }
        TearDown();
        SetUp();
    }
}

// From the relic doors' bits (gold and platinum).
TEST_F(ArkSetup, TheRelicChallengeStartsWithHandicaps)
{
    struct Case {
        int16_t level;
        uint16_t kind;
        uint32_t teams;
        int16_t scores[4];
        int16_t health;
    } cases[] = {
        {14, door::RELIC, 1, {18, 0, 30, 0}, 15},    {14, door::RELIC, 0, {9, 15, 15, 15}, 15},
        {15, door::RELIC, 0, {9, 15, 15, 15}, 12},   {16, door::RELIC, 1, {30, 0, 40, 0}, 20},
        {16, door::RELIC, 0, {15, 20, 20, 20}, 20},  {17, door::RELIC, 1, {18, 0, 25, 0}, 20},
        {14, door::PLATINUM, 0, {9, 15, 15, 15}, 15},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << "level " << c.level << " kind " << c.kind << " teams " << c.teams);
        GameInfoState.Teams = c.teams;
        load(c.level, c.kind);
        for (int h = 0; h < 4; h++) {
            EXPECT_EQ(Heroes[h].score, c.scores[h]) << "hero " << h;
            EXPECT_EQ(Heroes[h].shown_score, c.scores[h]) << "hero " << h;
            EXPECT_EQ(Heroes[h].health, c.health) << "hero " << h;
            EXPECT_EQ(Heroes[h].status & HERO_OUT, 0) << "hero " << h << " starts in play";
        }
        TearDown();
        SetUp();
    }
}

// The gem door's round starts every hero on the trophy round's goals, with no handicap.
TEST_F(ArkSetup, TheGemChallengeStartsAsTheTrophyRound)
{
    int16_t trophy[4];
    load(14, door::TROPHY);
    for (int h = 0; h < 4; h++)
        trophy[h] = Heroes[h].score;
    TearDown();
    SetUp();
    load(14, door::GEM);
    for (int h = 0; h < 4; h++) {
        EXPECT_EQ(Heroes[h].score, trophy[h]) << "hero " << h;
        EXPECT_EQ(Heroes[h].score, trophy[0]) << "hero " << h << ": no handicap";
    }
}

TEST_F(ArkSetup, TheArenaPiecesAreFoundInTheMapScene)
{
    for (int16_t level = 14; level <= 17; level++) {
        SCOPED_TRACE(testing::Message() << "level " << level);
        load(level);
        for (int i = 0; i < 4; i++) {
            EXPECT_NE(FloorLinks[i].a, nullptr) << "launcher " << i;
            EXPECT_NE(ArkGoals[i].a, nullptr) << "post " << i;
            EXPECT_NE(ArkGoals[i].b, nullptr) << "post cap " << i;
            EXPECT_NE(ArkDoorsA[i].a, nullptr) << "goal door " << i;
            EXPECT_NE(ArkDoorsA[i].b, nullptr) << "goal door " << i;
            ASSERT_NE(ArkDoorsB[i].a, nullptr) << "back door " << i;
            EXPECT_EQ(ArkDoorsB[i].a->flags & 0x8000u, 0u) << "back doors start hidden";
            EXPECT_EQ(ArkWallObjects[i].a != nullptr, level == 17) << "corner " << i;
        }
        // The closed door frames of the sides S, N, E, W and the sky's warning frames.
        EXPECT_EQ(ArkDoorsA[0].b1, 8219);
        EXPECT_EQ(ArkDoorsA[3].b1, 8216);
        EXPECT_EQ(ArkGoals[0].a1, level == 16 ? 8226 : 8208);
        EXPECT_EQ(FloorObjectsA[1] != nullptr, level == 17);
        EXPECT_EQ(FloorObjectsB[0] != nullptr, level == 17);
        TearDown();
        SetUp();
    }
}

TEST_F(ArkSetup, TheBossIsMadeOnlyOnLevel16)
{
    for (int16_t level = 14; level <= 17; level++) {
        SCOPED_TRACE(testing::Message() << "level " << level);
        load(level);
        const bool boss = level == 16;
        EXPECT_EQ(count_type(ARK_VOBB_TYPE), boss ? 1 : 0);
        ASSERT_EQ(ArkNVobb != nullptr, boss);
        EXPECT_EQ(ArkBallSpawner != nullptr, boss);
        if (boss) {
            EXPECT_EQ(ArkNVobb->kind, 14);
            EXPECT_EQ(ArkNVobb->state, 0);
            EXPECT_LE(ark_counter(ArkNVobb), 390);
            EXPECT_GT(ark_counter(ArkNVobb), 300) << "the first rise comes 390 frames after the start";
            EXPECT_EQ(ArkBallSpawner->position.y, -4096);
        }
        TearDown();
        SetUp();
    }
}

} // namespace arktest
