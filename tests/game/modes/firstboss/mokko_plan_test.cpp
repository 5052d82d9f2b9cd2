// The first boss fight's attack plan: the commands it runs phase by phase, the jump back to a
// phase's stomp when an exposure runs out, the hits that take the boss's health, the exposure
// times and health pick-ups by the level's retry count.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "game/hero/hero.h"
#include "game/modes/firstboss/mokko.h"
#include "game/shell/gameinfo.h"

namespace {

void fresh_boss()
{
    MokkoBoss = MokkoBossRecord{};
    MokkoBossCount = MOKKO_NEXT;
    MokkoBossFlag = 0;
    MokkoAttackPos = 0;
    MokkoAttackDelay = 0;
    MokkoFloorWaveCur = nullptr;
    MokkoFloorObj = nullptr;
    std::memset(MokkoColumns, 0, sizeof MokkoColumns);
    std::memset(MokkoMinionSlots, 0, sizeof MokkoMinionSlots);
    BossState = BossRecord{};
    BossState.health = 20;
    GameInfoState.PauseBits = 0;
    GameInfoState.LevelTuning[MOKKO_LEVEL] = 0;
}

// Runs the boss until it takes its next command, answering every state with the event that
// ends it and, when `hit` is set, striking it in its first exposed frame. Gives the commands
// taken, in order, up to `count` of them.
std::vector<int> commands(int count, const std::vector<int> &hits)
{
    std::vector<int> out;
    size_t exposure = 0;
    for (int guard = 0; guard < 20000 && (int)out.size() < count; guard++) {
        const int16_t before = MokkoBossCount;
        int32_t event = 0;
        if (before == MOKKO_WAIT_END || before == MOKKO_STOMP || before == MOKKO_CALL || before == MOKKO_HIT)
            event = MOKKO_EVENT_END;
        if (before == MOKKO_EXPOSED && MokkoBossRate == MokkoBossRates[0]) {
            if (exposure < hits.size() && hits[exposure])
                MokkoBoss.hit = 1;
            exposure++;
        }
        MokkoBossStep(event);
        if (before == MOKKO_NEXT)
            out.push_back(MokkoAttackDelay * 100 + MokkoAttackWave);
    }
    return out;
}

TEST(MokkoPlan, EachPhaseRunsItsCommandsAndAMissRepeatsIt)
{
    fresh_boss();
    // command * 100 + argument, as taken: wait for the start, then phase one (stomp 0, wave 0,
    // crates, minions 0, wait, minions 1, wait, exposure); missed, it runs again from its stomp
    // (the jump is taken in the same frame as the exposure ends), then hit: phase two.
    const std::vector<int> want = {100, 200, 300, 500, 600, 800, 701, 800, 900,
                                   200, 300, 500, 600, 800, 701, 800, 900,
                                   201, 301, 500, 602, 800, 703, 800, 900,
                                   202, 302, 500, 604, 800, 705, 800, 704, 800, 900, 203, 1000};
    const std::vector<int> got = commands((int)want.size(), {0, 1, 1, 1});
    EXPECT_EQ(got, want);
    EXPECT_EQ(MokkoBossCount, MOKKO_COLUMN_CALL);
    EXPECT_EQ(BossState.health, 5) << "three hits of 5 from 20";
}

TEST(MokkoPlan, HitsCountOnlyWhileExposedAndOncePerExposure)
{
    struct Case {
        int16_t state;
        int32_t flag;
        int16_t health_after;
        int16_t state_after;
    } cases[] = {
        {MOKKO_EXPOSED, 1, 15, MOKKO_HIT},       // the hit that counts
        {MOKKO_EXPOSED, 0, 20, MOKKO_EXPOSED},   // already hit in this exposure
        {MOKKO_WAIT_MINIONS, 1, 20, MOKKO_NEXT}, // not exposed (no minions: it goes on)
        {MOKKO_STOMP, 0, 20, MOKKO_STOMP},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE("state " + std::to_string(c.state));
        fresh_boss();
        MokkoBossCount = c.state;
        MokkoBossFlag = c.flag;
        MokkoBossRate = 100;
        MokkoBoss.hit = 1;
        MokkoBossStep(0);
        EXPECT_EQ(BossState.health, c.health_after);
        EXPECT_EQ(MokkoBossCount, c.state_after);
        EXPECT_EQ(MokkoBoss.hit, 0) << "the hit flag is cleared every frame";
    }
    // Health never goes under 0.
    fresh_boss();
    BossState.health = 3;
    MokkoBossCount = MOKKO_EXPOSED;
    MokkoBossFlag = 1;
    MokkoBoss.hit = 1;
    MokkoBossStep(0);
    EXPECT_EQ(BossState.health, 0);
}

TEST(MokkoPlan, TheWaitForTheStartHoldsWhileTheLevelOpens)
{
    fresh_boss();
    GameInfoState.PauseBits = 0x4000000;
    MokkoBossStep(0);
    EXPECT_EQ(MokkoBossCount, MOKKO_WAIT_START);
    MokkoBossStep(0);
    EXPECT_EQ(MokkoBossCount, MOKKO_WAIT_START);
    GameInfoState.PauseBits = 0;
    MokkoBossStep(0);
    EXPECT_EQ(MokkoBossCount, MOKKO_NEXT);
}

TEST(MokkoPlan, ExposureTimesAndHealthPickupsByRetryCount)
{
    struct Case {
        uint8_t retries;
        uint16_t exposure;
        int16_t pickups;
    } cases[] = {{0, 240, 0},  {8, 240, 0},  {9, 300, 0},  {10, 330, 0}, {11, 360, 0}, {12, 390, 1},
                 {16, 510, 1}, {17, 540, 2}, {21, 660, 2}, {22, 690, 3}, {26, 810, 3}, {27, 840, 4},
                 {28, 870, 4}, {29, 900, 4}, {31, 900, 4}, {200, 900, 4}};
    for (const Case &c : cases) {
        SCOPED_TRACE("retries " + std::to_string(c.retries));
        fresh_boss();
        GameInfoState.LevelTuning[MOKKO_LEVEL] = c.retries;
        EXPECT_EQ(MokkoPickupRates[mokko_retry_count()], c.pickups);
        // The exposure command sets its time from the table.
        MokkoAttackPos = 16; // pair 8
        MokkoBossStep(0);
        EXPECT_EQ(MokkoBossCount, MOKKO_EXPOSED);
        EXPECT_EQ(MokkoBossRate, c.exposure);
        EXPECT_EQ(MokkoBossFlag, 1);
    }
    GameInfoState.LevelTuning[MOKKO_LEVEL] = 0;
}

TEST(MokkoPlan, TheStompSetsTheColumnsAndClosesTheCrates)
{
    fresh_boss();
    MokkoMaxCrates[0] = MokkoMaxCrates[1] = 6;
    MokkoAttackPos = 20; // pair 10: stomp, layout 1
    MokkoBossStep(0);
    EXPECT_EQ(MokkoBossCount, MOKKO_STOMP);
    EXPECT_EQ(MokkoMaxCrates[0], 0);
    EXPECT_EQ(MokkoBossLabel, MOKKO_LABEL_STOMP);
    // The impact starts the ripple.
    MokkoWaveFlag = 0;
    MokkoBossStep(MOKKO_EVENT_IMPACT);
    EXPECT_EQ(MokkoWaveFlag, 1);
    EXPECT_EQ(MokkoFloorState[0], 176);
    EXPECT_EQ(MokkoFloorState[10], 16);
    MokkoBossStep(MOKKO_EVENT_END);
    EXPECT_EQ(MokkoBossCount, MOKKO_NEXT);
}

} // namespace
