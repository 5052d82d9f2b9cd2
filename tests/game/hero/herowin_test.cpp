// The end of a round: the default winner rule's outcomes, the victory sequence, the angel, a
// whole round run in the test mode's level, and two headless runs of one round with the same
// fingerprint lines.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/load/dbase.h"
#include "game/shell/fingerprint.h"
#include "hero_fixture.h"

namespace {

using namespace herotest;

// DefChooseWinner on prepared records: statuses, healths, who is counted in play.
TEST_F(HeroLevel, DefaultWinnerRule)
{
    const struct {
        const char *what;
        int16_t level;
        uint16_t kind;
        uint32_t teams, cheats;
        uint16_t status[4];
        int16_t health[4];
        uint8_t cpu[4];
        int32_t last, in_play;
        uint16_t exit_flags; // after the call
        uint8_t winner;      // character (heroes are 1, 3, 5, 7)
        uint16_t result[4];  // the winner and loser bits after the call
        uint16_t boss;
    } cases[] = {
        {"the last in play wins, the others out keep no loss", 5, 1, 0, 0, {0x2000, 0x2000, 0, 0x2000},
         {0, 0, 9, 0}, {0, 0, 0, 0}, 2, 1, 0x0800, 5, {0, 0, 0x200, 0}, 0},
        {"two in play: no decision", 5, 1, 0, 0, {0, 0x2000, 0, 0x2000}, {5, 0, 9, 0}, {0, 0, 0, 0}, 2, 2, 0, 0,
         {0, 0, 0, 0}, 0},
        {"a hero in play without a result loses", 5, 1, 0, 0, {0, 0x0040, 0x2000, 0x2000}, {5, 5, 0, 0},
         {0, 0, 0, 0}, 0, 1, 0x0800, 1, {0x200, 0x400, 0, 0}, 0},
        {"nobody in play: a draw", 5, 1, 0, 0, {0x2000, 0x2000, 0x2000, 0x2000}, {0, 0, 0, 0}, {0, 0, 0, 0},
         -1, 0, 0x0001, 0, {0, 0, 0, 0}, 0},
        {"the loop cheat's draw", 5, 1, 0, 0x0800, {0x2000, 0x2000, 0x2000, 0x2000}, {0, 0, 0, 0}, {0, 0, 0, 0},
         -1, 0, 0x0201, 0, {0, 0, 0, 0}, 0},
        {"the most health among the uncounted", 5, 1, 0, 0, {0x0040, 0x0080, 0x2000, 0x0040}, {12, 15, 20, 3},
         {0, 0, 0, 0}, -1, 0, 0x0800, 3, {0x400, 0x200, 0, 0x400}, 0},
        {"shared best health: a draw", 5, 1, 0, 0, {0x0040, 0x0080, 0x2000, 0x0040}, {15, 15, 20, 3},
         {0, 0, 0, 0}, -1, 0, 0x0001, 0, {0, 0, 0, 0}, 0},
        {"a ball arena has no health rule", 14, 1, 0, 0, {0x0040, 0x2000, 0x2000, 0x2000}, {12, 0, 0, 0},
         {0, 0, 0, 0}, -1, 0, 0x0001, 0, {0, 0, 0, 0}, 0},
        {"the first boss wins over nobody", 4, 1, 0, 0, {0x2000, 0x2000, 0x2000, 0x2000}, {0, 0, 0, 0},
         {0, 0, 0, 0}, -1, 0, 0x0001, 0, {0, 0, 0, 0}, 0x200},
        {"above level 32: a draw", 33, 1, 0, 0, {0x0040, 0x2000, 0x2000, 0x2000}, {9, 0, 0, 0}, {0, 0, 0, 0},
         -1, 0, 0x0001, 0, {0, 0, 0, 0}, 0},
        {"teams: three in play is no decision", 5, 1, 1, 0, {0, 0, 0x2000, 0}, {5, 5, 0, 5}, {0, 0, 0, 0}, 3, 3,
         0, 0, {0, 0, 0, 0}, 0},
        {"teams: last and its partner win", 5, 1, 1, 0, {0, 0, 0x2000, 0x2000}, {5, 5, 0, 0}, {0, 0, 0, 0}, 1,
         2, 0x0800, 3, {0x200, 0x200, 0, 0}, 0},
        {"teams: two in play of both sides", 5, 1, 1, 0, {0, 0x2000, 0, 0x2000}, {5, 0, 5, 0}, {0, 0, 0, 0}, 2,
         2, 0, 0, {0, 0, 0, 0}, 0},
        {"challenge: the only human out ends the round", 5, 0x40, 0, 0, {0x2000, 0, 0, 0}, {0, 5, 5, 5},
         {0, 1, 1, 1}, 3, 3, 0x0001, 0, {0, 0x400, 0x400, 0x400}, 0},
        {"challenge: a computer hero last decides nothing", 5, 0x40, 0, 0, {0, 0x2000, 0x2000, 0},
         {5, 0, 0, 5}, {0, 1, 1, 1}, 3, 1, 0, 0, {0, 0, 0, 0}, 0},
        {"decided already", 5, 1, 0, 0, {0, 0x2000, 0x2000, 0x2000}, {5, 0, 0, 0}, {0, 0, 0, 0}, 0, 1, 0x0800,
         0, {0, 0, 0, 0}, 0},
    };
    for (const auto &c : cases) {
        GameInfo &g = GameInfoState;
        g.LevelNumber = c.level;
        g.GameKind = c.kind;
        g.Teams = c.teams;
        g.CheatFlags = c.cheats;
        g.ExitFlags = std::string(c.what) == "decided already" ? 0x0800 : 0;
        g.Winner = 0;
        BossState.status = 0;
        for (int h = 0; h < 4; h++) {
            Heroes[h].status = c.status[h];
            Heroes[h].health = c.health[h];
            Heroes[h].partner = c.teams ? (int16_t)(h ^ 1) : -1;
            g.CpuPlayers[h] = c.cpu[h];
        }
        HeroesInPlay = c.in_play;
        DefChooseWinner(c.last, (c.cheats & 0x0800) ? 0x201 : 1);
        EXPECT_EQ(g.ExitFlags, c.exit_flags) << c.what;
        EXPECT_EQ(g.Winner, c.winner) << c.what;
        for (int h = 0; h < 4; h++)
            EXPECT_EQ(Heroes[h].status & 0x0600, c.result[h]) << c.what << ", hero " << h;
        EXPECT_EQ(BossState.status, c.boss) << c.what;
    }
}

// Team health on nobody in play: leaders 0 and 2, partners 1 and 3.
TEST_F(HeroLevel, TeamHealthDecidesWhenNobodyIsInPlay)
{
    GameInfo &g = GameInfoState;
    g.LevelNumber = 5;
    g.Teams = 1;
    g.TeamLeaderA = 0;
    g.TeamLeaderB = 2;
    g.ExitFlags = 0;
    const uint16_t status[4] = {0x0800, 0x0040, 0x2000, 0x2000};
    const int16_t health[4] = {10, 6, 20, 20};
    for (int h = 0; h < 4; h++) {
        Heroes[h].status = status[h];
        Heroes[h].health = health[h];
        Heroes[h].partner = (int16_t)(h ^ 1);
    }
    // A counts only its partner (the leader is dropping): 6; B counts nobody (out is 0x2000,
    // above 0x07FF): 0. A wins, through the partner, and the dropping leader does not join.
    DefChooseWinner(-1, 1);
    EXPECT_EQ(g.ExitFlags, 0x0800);
    EXPECT_EQ(g.Winner, Heroes[1].character);
    EXPECT_EQ(Heroes[1].status & HERO_WINNER, HERO_WINNER);
    EXPECT_EQ(Heroes[0].status & HERO_WINNER, HERO_WINNER) << "the leader has neither 0x2000 nor 0x8000";
}

TEST_F(HeroLevel, HeroesAllOutOnceOnlyComputerHeroesAreLeft)
{
    GameInfoState.LevelNumber = 5;
    for (int h = 0; h < 4; h++)
        GameInfoState.CpuPlayers[h] = h != 0;
    HeroesInPlay = 4;
    DefChooseWinner(3, 1);
    EXPECT_EQ(HeroesAllOut, 0) << "the human is still without a result";
    Heroes[0].status = HERO_OUT;
    HeroesInPlay = 3;
    DefChooseWinner(3, 1);
    EXPECT_EQ(HeroesAllOut, 1);
    Heroes[0].status = 0;
    DefChooseWinner(3, 1);
    EXPECT_EQ(HeroesAllOut, 1) << "once set it stays for the level";
}

TEST_F(HeroLevel, VictorySequenceStarts)
{
    const struct {
        const char *what;
        int16_t level;
        uint16_t kind;
        int32_t hero;
        int16_t partner;
        uint16_t partner_status;
        uint8_t winner;
        int16_t step, timer, driver;
    } cases[] = {
        {"a lone winner", 5, 1, 2, -1, 0, 5, 0, 30, 2},
        {"a team winner", 5, 1, 2, 3, 0, 5, 9, 35, 2},
        {"the odd one of two winning team-mates", 5, 1, 3, 2, 0x200, 7, -1, -1, -1},
        {"the even one of them", 5, 1, 2, 3, 0x200, 5, 9, 35, 2},
        {"a challenge", 5, 0x40, 1, -1, 0, 3, 20, 35, 1},
        {"the tie-breaker, side 1", 32, 1, 0, -1, 0, 1, 15, 15, 0},
        {"the tie-breaker, side 2", 32, 1, 1, -1, 0, 3, 16, 15, 1},
    };
    for (const auto &c : cases) {
        GameInfoState.LevelNumber = c.level;
        GameInfoState.GameKind = c.kind;
        GameInfoState.Winner = c.winner;
        WinSeqStep = WinSeqTimer = WinSeqHero = -1;
        Heroes[c.hero].partner = c.partner;
        if (c.partner >= 0)
            Heroes[c.partner].status = c.partner_status;
        StartHeroVictory(c.hero);
        EXPECT_EQ(WinSeqStep, c.step) << c.what;
        EXPECT_EQ(WinSeqTimer, c.timer) << c.what;
        EXPECT_EQ(WinSeqHero, c.driver) << c.what;
        if (c.partner >= 0)
            Heroes[c.partner].status = 0;
    }
}

// From a model part y offset of 0 the angel rises 24 a frame and is gone in its 107th frame.
TEST_F(HeroLevel, AngelRisesAndIsGone)
{
    HeroBecomeAngel(1);
    EXPECT_EQ(Heroes[1].model_part->model, &HeroModelBank[26]);
    EXPECT_EQ(Heroes[1].ghost_engine->first_sub->frame, 8194);
    EXPECT_EQ(Heroes[1].sequence, 11);
    EXPECT_TRUE(SfxLastAsked == 451 || SfxLastAsked == 452) << "got " << SfxLastAsked;
    Heroes[1].model_part->y = 0;
    int32_t frames = 0;
    while (!(Heroes[1].status & HERO_GONE) && frames < 200) {
        HeroGhost(1);
        frames++;
    }
    EXPECT_EQ(frames, 107);
    EXPECT_EQ(Heroes[1].model_part->y, -2568);
    EXPECT_EQ(Heroes[1].hold_timer, 2);
}

// A whole round in the test mode's level: three heroes killed in one frame, the fourth wins,
// plays its victory sounds and ends the round 89 frames after its winner action began.
std::vector<int32_t> Sounds;
void note_sounds(const char *name)
{
    if (std::string(name) == "PlaySfx")
        Sounds.push_back(SfxLastAsked);
}

TEST_F(HeroLevel, RoundRunsToItsWinner)
{
    GameInfoState.GameKind = 1;
    Sounds.clear();
    CallTrace = note_sounds;
    for (int h = 0; h < 3; h++)
        HeroTakeHit(h, 0, 3, 0x1000, 0);
    step();
    EXPECT_EQ(GameInfoState.ExitFlags & 0x0800, 0x0800) << "decided in the step of the knock-outs";
    EXPECT_EQ(GameInfoState.Winner, Heroes[3].character);
    for (int h = 0; h < 3; h++)
        EXPECT_EQ(Heroes[h].status & (HERO_OUT | HERO_LOSER), HERO_OUT) << "hero " << h;
    const int32_t start = GameFrameCount; // the next step sends the winner to its action
    int32_t i = 0;
    for (; i < 300 && FinishedAt < 0; i++) {
        step();
        if (i == 0) {
            EXPECT_EQ(Heroes[3].action, HeroActWinner);
            for (int h = 0; h < 3; h++)
                EXPECT_FALSE(on_camera_list(h)) << "an out hero leaves the camera list once decided";
            EXPECT_TRUE(on_camera_list(3));
        }
        if (GameFrameCount == start + 32) {
            EXPECT_EQ(SfxLastAsked, 251) << "character 7's cheer";
        }
    }
    ASSERT_GE(FinishedAt, 0) << "the round never ended";
    // The winner action runs from the step after its switch: 30 frames of wait, step 0, 26
    // frames (character 7), step 1 (432), 30 frames, step 2 returns 1.
    EXPECT_EQ(FinishedAt - (start + 1), 89);
    EXPECT_EQ(GameInfoState.ExitFlags & 0x0001, 0x0001);
    // The cry is the winner's last sound; the round result's labels (413) follow it in the
    // same step.
    ASSERT_GE(Sounds.size(), 2u);
    EXPECT_EQ(Sounds[Sounds.size() - 2], 257) << "character 7's second cry";
    EXPECT_EQ(Sounds.back(), 413) << "the winner's labels";
    CallTrace = trace;
}

// Every hero hits another now and then (a test mode's own attacks); the round runs to its
// result, and a second run from the same start repeats every fingerprint line.
void brawl(int32_t h)
{
    test_result_switch(h);
    if ((GameFrameCount + h) % 7 == 0 && Heroes[h].status < 0x0100)
        HeroTakeHit((h + 1 + Random(3)) & 3, 0, h, (uint32_t)(0x0100 * Random(3) + 1 + Random(8)), 0);
}

struct Headless : HeroLevel {
    // Each run starts from a restart, as a test run of the program does.
    void SetUp() override
    {
        overlays_init();
        overlays_restart();
        HeroLevel::SetUp();
    }
    std::string run(int32_t *frames, uint16_t *exit_flags, uint8_t *winner)
    {
        HeroHooks.PostMoveHero = brawl;
        settings()->fingerprints = 1;
        testing::internal::CaptureStdout();
        fingerprint_start();
        int32_t i = 0;
        for (; i < 3000 && !(GameInfoState.ExitFlags & 0x0001); i++) {
            step();
            fingerprint_step();
        }
        std::string out = testing::internal::GetCapturedStdout();
        settings()->fingerprints = 0;
        *frames = i;
        *exit_flags = GameInfoState.ExitFlags;
        *winner = GameInfoState.Winner;
        return out;
    }
};

TEST_F(Headless, TwoRunsGiveTheSameFingerprints)
{
    GameInfoState.GameKind = 1;
    int32_t frames[2];
    uint16_t flags[2];
    uint8_t winner[2];
    const std::string first = run(&frames[0], &flags[0], &winner[0]);
    TearDown();
    SetUp();
    GameInfoState.GameKind = 1;
    const std::string second = run(&frames[1], &flags[1], &winner[1]);
    EXPECT_EQ(flags[0] & 0x0001, 0x0001) << "the round ran to a result in " << frames[0] << " steps";
    EXPECT_GT(frames[0], 20);
    EXPECT_EQ(frames[0], frames[1]);
    EXPECT_EQ(flags[0], flags[1]);
    EXPECT_EQ(winner[0], winner[1]);
    EXPECT_GT(first.size(), 100u);
    EXPECT_TRUE(same_fingerprint_lines(first, second));
}

} // namespace
