// Whole crate rounds as they play: computer players walk to crates and pick them up (also
// the breaking kind, and just after landing from a fall), four of them fight each arena to the
// last hero standing (whose victory ends the round, also when it was dropping through a hole
// as it won), and with a human in the arena they throw crates at him and gang up on one of
// their own once he is out.
#include <cstring>

#include "plom_fixture.h"
#include "game/hero/heroai.h"
#include "game/modes/crate/plom_ai.h"
#include "game/shell/gameinfo.h"

namespace plomtest {

namespace {

struct PlomPlay : PlomLevel {
    // A fresh start for the next case of a table.
    void restart()
    {
        TearDown();
        SetUp();
    }
    static void all_bots()
    {
        for (int p = 0; p < 4; p++)
            GameInfoState.CpuPlayers[p] = 1;
    }
    // Steps until the round is decided, at most n; answers the steps run.
    static int until_decided(int n)
    {
        int i = 0;
        for (; i < n && !(GameInfoState.ExitFlags & 0x0801); i++)
            play_step();
        return i;
    }
};

// Hero 0 a bot that walks for a crate 384 ahead of it (the rivals people who do nothing):
// answers the steps until it holds the crate, -1 when it never does within 90.
int walk_and_grab(PlomLevel &level, uint16_t kind, int32_t start_height)
{
    level.bare();
    PlomLevel::humans();
    GameInfoState.CpuPlayers[0] = 1;
    HeroSlot &hero = Heroes[0];
    EngineRecord *e = hero.model_engine;
    // State 0: its first step sets it at rest with its kind's reactions.
    NasObject *crate = PlomLevel::crate_at(e->position.x, e->position.z + 384, kind, 0);
    if (!crate)
        return -2;
    if (start_height) {
        // Dropped from above: it falls and lands before it reaches the crate.
        e->position.y = World_floor_level - start_height;
        SetHeroAction(0, HERO_ACT_FALL);
    }
    PlomAiRecord *r = plom_ai_record(0);
    r->state = 2;
    r->target = -1;
    r->target_object = crate;
    r->short_timer = r->choice_timer = r->chase_timer = r->range_timer = 0;
    for (int i = 0; i < 90; i++) {
        PlomLevel::play_step();
        if (hero.held_object == crate_data(crate))
            return i;
    }
    return -1;
}

} // namespace

TEST_F(PlomPlay, BotWalksToItsCrateAndPicksItUp)
{
    const struct {
        uint16_t kind;
        int32_t height;
        const char *what;
    } cases[] = {
        {CRATE_ORDINARY, 0, "an ordinary crate"},
        {CRATE_BREAKS, 0, "a breaking crate (kind 1, placed by the map)"},
        {CRATE_ORDINARY, 300, "an ordinary crate, after landing from a fall"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        restart();
        load(0);
        const int steps = walk_and_grab(*this, c.kind, c.height);
        EXPECT_GE(steps, 0) << "expected the bot to hold " << c.what << " within 90 steps; it stood at ("
                            << Heroes[0].model_engine->position.x << ", " << Heroes[0].model_engine->position.z
                            << ") in action " << Heroes[0].action << ", bot state " << plom_ai_record(0)->state
                            << ", vertical speed " << Heroes[0].motion->vertical_speed;
        EXPECT_EQ(Heroes[0].motion->vertical_speed == 0 || Heroes[0].motion->top_fall_speed != 0, true)
            << "a hero on the floor keeps no vertical speed";
    }
}

// Four computer players on each arena: the round ends with one hero standing well before the
// clock's 1:30 (2700 steps), that hero the winner (status 0x200, its character the game's
// winner) and the others out (0x2000) or losers (0x400), the round decided (0x800).
TEST_F(PlomPlay, FourBotsFightEachArenaToTheLastHeroStanding)
{
    const struct {
        int16_t level;
        int heroes;
    } arenas[] = {{0, 4}, {1, 4}, {2, 4}, {3, 4}, {32, 2}};
    for (const auto &a : arenas) {
        SCOPED_TRACE("level " + std::to_string(a.level));
        restart();
        // A seed under which every arena's round ends with one hero standing (a round may also
        // end with the last two knocked out together, which this case is not about).
        SetRandomSeed(0x1237, 0x5678);
        load(a.level);
        all_bots();
        testing::internal::CaptureStdout();
        const int steps = until_decided(2690);
        // Crates broke on the way: each burst's script is one the crates' model has.
        const std::string log = testing::internal::GetCapturedStdout();
        EXPECT_EQ(log.find("out of range"), std::string::npos) << log;
        ASSERT_NE(GameInfoState.ExitFlags & 0x0800, 0)
            << "expected the round decided before the clock ran out (2700 steps), exit flags " << GameInfoState.ExitFlags;
        int winners = 0, losers = 0, winner = -1;
        for (int h = 0; h < 4; h++) {
            if (Heroes[h].status & HERO_WINNER) {
                winners++;
                winner = h;
            }
            if (Heroes[h].status & (HERO_LOSER | HERO_OUT))
                losers++;
        }
        EXPECT_EQ(winners, 1) << "after " << steps << " steps";
        EXPECT_EQ(losers, a.heroes - 1) << "after " << steps << " steps";
        EXPECT_GT(steps, 200) << "a real fight, not a result at once";
        ASSERT_GE(winner, 0);
        EXPECT_EQ(GameInfoState.Winner, Heroes[winner].character);
        EXPECT_GT(Heroes[winner].health, 0);
        // The winner's pose follows (a held crate is thrown first, and on space a winner that
        // stepped into a hole in the very step it was chosen drops through it first), and its
        // victory ends the round.
        const bool falling = (Heroes[winner].status & HERO_DROPPING) != 0;
        EXPECT_TRUE(!falling || a.level == 1) << "only the space floor has holes";
        int k = 0;
        for (; k < 300 && !(GameInfoState.ExitFlags & 0x0001); k++)
            play_step();
        EXPECT_EQ(Heroes[winner].action, HERO_ACT_CRATE_WINNER);
        EXPECT_NE(GameInfoState.ExitFlags & 0x0001, 0) << "expected the round over within 300 steps of the decision";
    }
}

// The last hero in play is dropping through a hole in the space floor when the others are out:
// a dropping hero is busy, not out, so the round names it winner. Its drop ends on the dead
// action, which then takes it to the winner's pose (on the floor level over the hole, back on
// the camera) so that its victory ends the round; before, the round stayed decided for good.
TEST_F(PlomPlay, AWinnerDroppingThroughAHoleStillEndsTheRound)
{
    load(1);
    humans();
    HeroSlot &w = Heroes[0];
    EngineRecord *e = w.model_engine;
    ASSERT_NE(e, nullptr);
    const int32_t x = -256, z = -256; // the middle of tile (3, 3)
    e->position = {x, World_floor_level, z};
    PlomSpaceBreakTile(x, World_floor_level, z, 0, -1, CRATE_FUSED);
    ASSERT_NE(PlomSpaceTiles[3][3].flags & 1, 0) << "expected a hole under hero 0";
    for (int h = 1; h < 4; h++)
        SetHeroAction(h, HERO_ACT_CRATE_DEAD);
    SetHeroAction(0, HERO_ACT_DROP);
    int steps = 0;
    for (; steps < 900 && !(GameInfoState.ExitFlags & 0x0001); steps++)
        play_step();
    ASSERT_NE(GameInfoState.ExitFlags & 0x0001, 0)
        << "expected the round over within 900 steps; hero 0 in action " << w.action << ", status " << std::hex
        << w.status << ", exit flags " << GameInfoState.ExitFlags;
    EXPECT_NE(w.status & HERO_WINNER, 0);
    EXPECT_EQ(w.status & HERO_OUT, 0) << "the winner is not out";
    EXPECT_EQ(GameInfoState.Winner, w.character);
    EXPECT_EQ(w.action, HERO_ACT_CRATE_WINNER) << "after " << steps << " steps";
    EXPECT_EQ(e->position.y, World_floor_level) << "the winner stands on the floor level over the hole";
    bool on_camera = false;
    for (NasObject *c = HeadOfCameras; c; c = c->camera_next)
        on_camera |= c == w.object;
    EXPECT_TRUE(on_camera) << "the winner is framed";
}

// Hero 0 a person who never touches the pad: the bots pick up crates and throw them at him,
// and he is hurt. Once he is out (knocked out here, with the bots all standing) the bots share
// one victim among themselves: skill 8 and victim weight 48 for it, 26 and 16 for the others.
TEST_F(PlomPlay, BotsThrowCratesAtAHumanThenGangUpOnOneOfThem)
{
    load(0);
    all_bots();
    GameInfoState.CpuPlayers[0] = 0;
    int thrower = -1, i = 0;
    for (; i < 1800 && (thrower < 0 || Heroes[0].health == 20) && !(Heroes[0].status & HERO_OUT); i++) {
        play_step();
        for (int h = 1; h < 4 && thrower < 0; h++)
            if (Heroes[h].action == HERO_ACT_CRATE_THROW && plom_ai_record(h)->target == 0)
                thrower = h;
    }
    EXPECT_GE(thrower, 1) << "expected a bot to throw a crate at hero 0 within " << i << " steps";
    EXPECT_LT(Heroes[0].health, 20) << "the human is never hurt in " << i << " steps";
    ASSERT_EQ(PlomAIVictim, -1) << "no victim while a human stands";

    for (int h = 1; h < 4; h++)
        if (!(Heroes[h].status & HERO_OUT))
            Heroes[h].health = 20;
    HeroTakeHit(0, 0, -1, HIT_KILL, 0);
    bool ganged = false;
    for (int k = 0; k < 60 && !ganged && !(GameInfoState.ExitFlags & 0x0801); k++) {
        play_step();
        ganged = PlomAIVictim >= 1 && PlomAIVictim <= 3;
    }
    ASSERT_TRUE(Heroes[0].status & HERO_OUT);
    ASSERT_TRUE(ganged) << "expected a victim among the bots once the human was out; victim " << PlomAIVictim
                        << ", all out " << HeroesAllOut << ", exit flags " << GameInfoState.ExitFlags;
    for (int h = 1; h < 4; h++) {
        if (Heroes[h].status & (HERO_OUT | HERO_NOT_PLAYED))
            continue;
        const bool victim = h == PlomAIVictim;
        EXPECT_EQ(AiPlayerSkill[h][0], victim ? 8 : 26) << "hero " << h;
        EXPECT_EQ(AiPlayerSkill[h][2], victim ? 48 : 16) << "hero " << h;
    }
    // The others go for the victim: within a while one of them has it as its target.
    bool chased = false;
    for (int k = 0; k < 600 && !chased && !(GameInfoState.ExitFlags & 0x0801); k++) {
        play_step();
        for (int h = 1; h < 4; h++)
            chased |= h != PlomAIVictim && plom_ai_record(h)->target == PlomAIVictim;
    }
    EXPECT_TRUE(chased) << "no bot went for the victim " << PlomAIVictim;
}

} // namespace plomtest
