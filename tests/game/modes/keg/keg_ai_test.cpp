// The keg mode's computer player: out to the rim and along it while its trail is unlit, the
// barrel of the lowest weight once it burns (a barrel another hero claimed counting twice as
// far, the special ones nearer), pick-ups fetched by the signed z rule, how often it chooses by
// skill, and the buttons it presses.
#include <string>

#include "keg_fixture.h"
#include "game/shell/gameinfo.h"
#include "game/shell/pads.h"

namespace kegtest {

namespace {

struct KegBot : KegLevel {
    static void bot(int h, int16_t skill)
    {
        GameInfoState.CpuPlayers[h] = 1;
        AiPlayerSkill[h][0] = skill;
        chase_bot_reset(h);
    }
};

TEST_F(KegBot, UnlitItRunsOutToTheRimThenAlongIt)
{
    empty();
    bot(0, 31);
    at(0, 1000, 0);
    ChaseAI_ChooseTarget(0);
    const ChaseBotRecord &r = ChaseHeroSlots[0];
    EXPECT_EQ(r.mode, CHASE_BOT_OUT);
    EXPECT_EQ(r.countdown, 60);
    EXPECT_EQ(r.heading, 1024) << "away from the centre";
    Chase_HeroBot(0);
    EXPECT_EQ(r.mode, CHASE_BOT_OUT);
    EXPECT_EQ(r.pad & CHASE_PAD_DROP, 0u) << "no coal on the way out";
    EXPECT_EQ(r.pad & PAD_DPAD, (uint32_t)PAD_RIGHT);
    at(0, 2161, 0);
    Chase_HeroBot(0);
    EXPECT_EQ(r.mode, CHASE_BOT_RIM);
    EXPECT_EQ(r.countdown, 60);
    EXPECT_EQ(r.heading, 0);
    EXPECT_EQ(r.pad & PAD_DPAD, (uint32_t)PAD_UP);
    Chase_HeroBot(0);
    EXPECT_NE(r.pad & CHASE_PAD_DROP, 0u) << "coal along the rim";
}

TEST_F(KegBot, OnceLitItGoesForTheBarrelOfTheLowestWeight)
{
    struct B {
        int32_t x, z;
        uint16_t frame;
        int32_t claim;
    };
    const struct {
        const char *what;
        B a, b;
        int want; // 0 a, 1 b, -1 none
    } cases[] = {
        {"the nearer", {1000, 0, 0x2001, -23}, {0, 1200, 0x2001, -23}, 0},
        {"claimed by another counts twice", {1000, 0, 0x2001, 2}, {0, 1200, 0x2001, -23}, 1},
        {"its own claim counts once", {1000, 0, 0x2001, 1}, {0, 1200, 0x2001, -23}, 0},
        {"a 20-point barrel at half", {1000, 0, 0x2001, -23}, {0, 1800, 0x2016, -23}, 1},
        {"a 10-point barrel at two thirds", {1000, 0, 0x2001, -23}, {0, -1400, 0x2017, -23}, 1},
        {"a 10-point barrel too far", {1000, 0, 0x2001, -23}, {0, -1600, 0x2017, -23}, 0},
        {"a tie goes to the first slot", {1000, 0, 0x2001, -23}, {-1000, 0, 0x2001, -23}, 0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        empty();
        bot(1, 31);
        at(1, 0, 0);
        NasObject *a = barrel(c.a.x, c.a.z), *b = barrel(c.b.x, c.b.z);
        a->first_engine->first_sub->frame = c.a.frame;
        b->first_engine->first_sub->frame = c.b.frame;
        chase_word(a, BARREL_CLAIM) = c.a.claim;
        chase_word(b, BARREL_CLAIM) = c.b.claim;
        ChaseHeroSlots[1].burning = 5;
        ChaseAI_ChooseTarget(1);
        const ChaseBotRecord &r = ChaseHeroSlots[1];
        EXPECT_EQ(r.mode, CHASE_BOT_BARREL);
        EXPECT_EQ(r.countdown, 60);
        NasObject *want = c.want ? b : a;
        EXPECT_EQ(r.barrel, want);
        EXPECT_EQ(chase_word(want, BARREL_CLAIM), 1);
    }
}

// With no barrel it pauses or wanders.
TEST_F(KegBot, LitWithNoBarrelItPausesOrWanders)
{
    for (int i = 0; i < 20; i++) {
        empty();
        bot(1, 31);
        at(1, 0, 0);
        ChaseHeroSlots[1].burning = 5;
        ChaseAI_ChooseTarget(1);
        const ChaseBotRecord &r = ChaseHeroSlots[1];
        ASSERT_TRUE(r.mode == CHASE_BOT_PAUSE || r.mode == CHASE_BOT_WANDER) << r.mode;
        if (r.mode == CHASE_BOT_PAUSE) {
            EXPECT_GE(r.countdown, 15);
            EXPECT_LT(r.countdown, 45);
        } else {
            EXPECT_EQ(r.countdown, 30);
            EXPECT_GE(r.x, -2176);
            EXPECT_LT(r.x, 2176);
        }
    }
}

// |hero x - pick-up x| + (hero z - pick-up z) below 3840: only x's difference is taken
// absolutely, so one far away toward greater z is fetched too.
TEST_F(KegBot, PickUpsAreFetchedByTheSignedZRule)
{
    const struct {
        int32_t x, z; // the pick-up; the hero stands at the origin
        bool fetched;
    } cases[] = {{0, 9000, true},  {0, -3000, true},   {0, -3839, true},    {0, -3840, false},
                 {3839, 0, true},  {-3840, 0, false},  {2000, 1900, true},  {2000, -1900, false}};
    for (const auto &c : cases) {
        SCOPED_TRACE(std::to_string(c.x) + ", " + std::to_string(c.z));
        empty();
        bot(2, 31);
        at(2, 0, 0);
        NasObject *p = make(CHASE_PICKUP_TYPE, c.x, 0, c.z);
        ChasePickup = p;
        ChaseAI_ChooseTarget(2);
        const ChaseBotRecord &r = ChaseHeroSlots[2];
        EXPECT_EQ(r.mode, c.fetched ? CHASE_BOT_PICKUP : CHASE_BOT_OUT);
        if (c.fetched) {
            EXPECT_EQ(r.countdown, 150);
            EXPECT_EQ(r.pickup, p);
        }
    }
}

TEST_F(KegBot, SkillSetsHowOftenItChooses)
{
    const struct {
        int16_t skill;
        int low, high; // choices of 400
    } cases[] = {{31, 400, 400}, {0, 150, 260}, {16, 280, 380}};
    for (const auto &c : cases) {
        SCOPED_TRACE("skill " + std::to_string(c.skill));
        empty();
        bot(3, c.skill);
        at(3, 500, 500);
        int chose = 0;
        for (int i = 0; i < 400; i++) {
            ChaseAI_ChooseTarget(3);
            chose += ChaseHeroSlots[3].mode == CHASE_BOT_OUT;
        }
        EXPECT_GE(chose, c.low);
        EXPECT_LE(chose, c.high);
    }
}

// Beside the target: 256 units off to the side, 90 to the left for characters 3 and 4, to the
// right for the others.
TEST_F(KegBot, ItAimsBesideItsTarget)
{
    const struct {
        uint16_t character;
        int32_t x, z;
    } cases[] = {{1, 35, 1254}, {3, -35, 1254}, {4, -35, 1254}, {8, 35, 1254}};
    EngineRecord target{};
    target.position = {0, 0, 1000};
    for (const auto &c : cases) {
        SCOPED_TRACE("character " + std::to_string(c.character));
        empty();
        at(0, 0, 0);
        Heroes[0].character = c.character;
        ChaseAI_AngleTo(0, &target);
        EXPECT_NEAR(ChaseHeroSlots[0].x, c.x, 2);
        EXPECT_NEAR(ChaseHeroSlots[0].z, c.z, 2);
        EXPECT_NEAR(ChaseHeroSlots[0].heading, c.x > 0 ? 18 : 4096 - 18, 2);
    }
}

TEST_F(KegBot, ButtonsItPresses)
{
    empty();
    bot(0, 16);
    at(0, 0, 0);
    ChaseBotRecord &r = ChaseHeroSlots[0];
    // Three barrels within 896: the detonate button on seven frames of eight.
    barrel(500, 0);
    barrel(0, 500);
    barrel(-500, -500);
    r = {CHASE_BOT_PAUSE, 100, 0, 0, 0, 0, nullptr, nullptr, 0, 0};
    Chase_HeroBot(0);
    EXPECT_EQ(r.countdown, 99);
    EXPECT_EQ(r.pad, 0x2000u) << "a pause presses nothing else";
    r.countdown = 9;
    Chase_HeroBot(0);
    EXPECT_EQ(r.pad, 0u) << "countdown 8: the eighth frame";
    // Two barrels are not enough.
    empty();
    barrel(500, 0);
    barrel(0, 500);
    r = {CHASE_BOT_PAUSE, 100, 0, 0, 0, 0, nullptr, nullptr, 0, 0};
    Chase_HeroBot(0);
    EXPECT_EQ(r.pad, 0u);
    // Wandering ends near its point with the detonate button.
    at(0, 0, 0);
    r = {CHASE_BOT_WANDER, 100, 0, 90, -90, 0, nullptr, nullptr, 0, 0};
    Chase_HeroBot(0);
    EXPECT_EQ(r.mode, CHASE_BOT_PAUSE);
    EXPECT_EQ(r.countdown, 1);
    EXPECT_NE(r.pad & 0x2000, 0u);
    EXPECT_EQ(r.pad & CHASE_PAD_DROP, 0u);
    // Nothing while the result shows.
    r = {CHASE_BOT_RIM, 100, 0x1234, 0, 0, 0, nullptr, nullptr, 0, 0};
    GameInfoState.PauseBits |= CHASE_ROUND_OFF;
    Chase_HeroBot(0);
    EXPECT_EQ(r.pad, 0x1234u);
    EXPECT_EQ(r.countdown, 100);
    GameInfoState.PauseBits &= ~(uint32_t)CHASE_ROUND_OFF;
}

// The trail-burning countdown comes from its flames: 2 a frame while one burns.
TEST_F(KegBot, ItKnowsItsTrailBurnsFromItsFlames)
{
    empty();
    bot(1, 31);
    at(1, 0, 0);
    NasObject *f = chase_make_flame(1000, 1000, 1, -13, 1000, 1000);
    plot(f, 1);
    EXPECT_EQ(ChaseHeroSlots[1].burning, 2);
    ChaseHeroSlots[1].countdown = 50;
    Chase_HeroBot(1);
    EXPECT_EQ(ChaseHeroSlots[1].burning, 1);
    Chase_HeroBot(1);
    EXPECT_EQ(ChaseHeroSlots[1].burning, 0);
}

} // namespace

} // namespace kegtest
