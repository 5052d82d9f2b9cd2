// The lockstep in this process against a peer the test speaks for: the input delay, the host
// waiting for a silent joiner and playing on without it, its return, the news and records
// rules, a joiner that catches up, the reads of the step being played and the strip's states.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "step_fixture.h"

namespace {

using stepfix::Bytes;
using stepfix::Game;
using stepfix::pad;
using stepfix::Stops;
using stepfix::word_at;

using udpfix::online_lines;

// The final steps a records packet carries, by step number.
void records_steps(const std::vector<uint8_t> &d, std::vector<std::vector<uint8_t>> &by_step)
{
    if (d.size() < 33 || d[4] != 9)
        return;
    uint32_t first = udpfix::le32(d, 28);
    uint32_t k = d[32];
    for (uint32_t j = 0; j < k && 33 + 28 * (j + 1) <= d.size(); j++) {
        if (by_step.size() <= first + j)
            by_step.resize(first + j + 1);
        by_step[first + j].assign(d.begin() + 33 + 28 * j, d.begin() + 33 + 28 * (j + 1));
    }
}

TEST_F(Game, APressIsSeenTheDelayLaterOnEveryGame)
{
    host(options(), 3);
    std::vector<Bytes> steps(20);
    for (int s = 0; s < 20; s++)
        pad(steps[s], 1, s == 13 ? 0x0040 : 0); // the joiner pressed at its step 10
    send_news(0, {-1, 0}, 0, steps);
    struct Seen {
        int32_t host, joiner, absent, fifth;
    };
    std::vector<Seen> seen;
    for (int s = 0; s < 20; s++) {
        BotButtons = Next == 10 ? 0x1000 : 0;
        net_step();
        seen.push_back({net_pad(0), net_pad(1), net_pad(2), net_pad(4)});
    }
    ASSERT_TRUE(Stops.empty());
    for (int s = 0; s < 20; s++) {
        EXPECT_EQ(seen[s].host, s == 13 ? 0x1000 : 0) << "step " << s;
        EXPECT_EQ(seen[s].joiner, s == 13 ? 0x0040 : 0) << "step " << s;
        EXPECT_EQ(seen[s].absent, -1) << "step " << s;
        EXPECT_EQ(seen[s].fifth, -1) << "step " << s;
    }
    std::vector<std::vector<uint8_t>> by_step;
    for (const std::vector<uint8_t> &d : drain())
        records_steps(d, by_step);
    ASSERT_GT(by_step.size(), 13u);
    ASSERT_EQ(by_step[13].size(), 28u);
    EXPECT_EQ(word_at(by_step[13], 0), 0x1000);
    EXPECT_EQ(word_at(by_step[13], 1), 0x0040);
    EXPECT_EQ(by_step[13][14], 0) << "player 3 is absent";
    uint8_t sticks[4] = {9, 9, 9, 9};
    EXPECT_EQ(net_pad_sticks(1, sticks), 0);
    EXPECT_EQ(sticks[0], 9) << "the bytes are left alone";
    EXPECT_EQ(net_pad_sticks(7, sticks), 0);
    EXPECT_EQ(net_pad_rumbles(4), 0);
}

// A joiner that sends its first two steps and then nothing: the host calls it slow, then
// plays on without it (its player present, nothing pressed, sticks centred), and takes it
// back with the first step of its that is still needed.
TEST_F(Game, ASilentJoinerIsSlowThenPlayedOnWithoutThenBack)
{
    host(options(), 2);
    std::vector<Bytes> first(2);
    for (Bytes &b : first)
        pad(b, 1 | 2, 0, 0x44332211u);
    send_news(0, {-1, 0}, 0, first);
    testing::internal::CaptureStdout();
    for (int s = 0; s < 4; s++)
        net_step();
    std::vector<std::string> said = online_lines(testing::internal::GetCapturedStdout());
    ASSERT_TRUE(Stops.empty());
    ASSERT_EQ(said.size(), 2u);
    EXPECT_EQ(said[0], "online: machine 2 is slow: the game waited for it, at step 2");
    EXPECT_EQ(said[1], "online: machine 2 isn't answering: playing on without its player, from step 2");
    EXPECT_EQ(net_pad(1), 0) << "present, nothing pressed";
    uint8_t sticks[4] = {};
    ASSERT_EQ(net_pad_sticks(1, sticks), 1);
    EXPECT_EQ(sticks[0], 0x80);
    EXPECT_EQ(sticks[3], 0x80);
    EXPECT_EQ(net_machine(1, nullptr, nullptr), 2);
    EXPECT_EQ(Quiets, 1);
    // The step that waited did so for the whole patience; a step that didn't wait may still
    // have taken a millisecond on a busy machine, and counts too.
    EXPECT_GE(Waits, 1);
    EXPECT_GE(Longest, 400u) << "the wait for the silent joiner lasts the patience";
    // The host counts the made-up steps as sent: the joiner's next is the host's next step.
    int32_t got = -1;
    for (const std::vector<uint8_t> &d : drain())
        if (d.size() >= 13 && d[4] == 9)
            got = (int32_t)udpfix::le32(d, 9);
    ASSERT_EQ(got, 4);
    std::vector<Bytes> back(1);
    pad(back[0], 1, 0x0020);
    send_news(2, {-1, 0}, got, back);
    testing::internal::CaptureStdout();
    net_step();
    said = online_lines(testing::internal::GetCapturedStdout());
    ASSERT_EQ(said.size(), 1u);
    EXPECT_EQ(said[0], "online: machine 2 is back, at step 4");
    EXPECT_EQ(net_pad(1), 0x0020);
    EXPECT_EQ(net_machine(1, nullptr, nullptr), 1) << "waited for within 3 s";
}

// A joiner that never sends a step: the host calls it slow, plays on without it after the
// patience, and its player is present with nothing pressed, as one whose steps stopped would be.
TEST_F(Game, AJoinerThatNeverSendsIsPlayedOnWithItsPlayerPresent)
{
    host(options(), 2);
    testing::internal::CaptureStdout();
    net_step();
    std::vector<std::string> said = online_lines(testing::internal::GetCapturedStdout());
    ASSERT_TRUE(Stops.empty());
    ASSERT_EQ(said.size(), 2u);
    EXPECT_EQ(said[0], "online: machine 2 is slow: the game waited for it, at step 0");
    EXPECT_EQ(said[1], "online: machine 2 isn't answering: playing on without its player, from step 0");
    EXPECT_EQ(Next, 1);
    EXPECT_EQ(net_pad(1), 0) << "present, nothing pressed";
    uint8_t sticks[4] = {9, 9, 9, 9};
    EXPECT_EQ(net_pad_sticks(1, sticks), 0) << "no sticks were ever given";
    EXPECT_EQ(sticks[0], 9);
    EXPECT_EQ(net_pad(2), -1) << "no player 3";
}

// The patience is kept even when it is shorter than the 100 ms after which a machine waited
// for is slow: the host then plays on without the joiner before it could call it slow.
TEST_F(Game, APatienceShorterThanTheSlowLineIsKept)
{
    const std::string slow = "online: machine 2 is slow: the game waited for it, at step 0";
    const std::string silent = "online: machine 2 isn't answering: playing on without its player, from step 0";
    struct Case {
        int32_t patience;
        std::vector<std::string> said;
    } cases[] = {{40, {silent}}, {150, {slow, silent}}};
    for (const Case &c : cases) {
        net_lobby_reset();
        port = udpfix::free_port();
        NetOptions o = options();
        o.patience = c.patience;
        host(o, 2);
        testing::internal::CaptureStdout();
        net_step();
        std::vector<std::string> said = online_lines(testing::internal::GetCapturedStdout());
        ASSERT_TRUE(Stops.empty());
        EXPECT_EQ(said, c.said) << "patience " << c.patience;
        EXPECT_EQ(Next, 1) << "patience " << c.patience;
        EXPECT_EQ(Quiets, 1) << "patience " << c.patience;
    }
}

// News at the host, straight into its rule (the pump has read up to the sender byte).
TEST_F(Game, NewsIsTakenInOrderFromTheStepTheHostLacks)
{
    host(options(), 2);
    struct Case {
        const char *what;
        int32_t got, count, first, k, pads_sent;
        int32_t got_after, acked_after;
    } cases[] = {
        {"starts below got: taken from got on", 5, 0, 3, 4, 1, 7, 2},
        {"starts at got", 5, 0, 5, 1, 1, 6, 2},
        {"starts above got: skipped whole", 5, 0, 9, 2, 1, 5, 2},
        {"33 steps: dropped", 5, 0, 5, 33, 1, 5, 2},
        {"a negative first step: dropped", 5, 6, -1, 1, 1, 5, 2},
        {"steps cut short: dropped", 5, 6, 5, 2, 0, 5, 2},
        {"a count between acked and Have is taken", 5, 6, 5, 0, 1, 5, 6},
        {"a count above Have isn't", 5, 9, 5, 0, 1, 5, 2},
        {"a count below acked isn't", 5, 1, 5, 0, 1, 5, 2},
        {"1023 ahead of Have is taken", 8 + 1023, 0, 8 + 1023, 1, 1, 8 + 1024, 2},
        {"1024 ahead isn't", 8 + 1024, 0, 8 + 1024, 1, 1, 8 + 1024, 2},
        {"numbers running past the largest: dropped", 5, 0, 0x7FFFFFF0, 32, 1, 5, 2},
    };
    for (const Case &c : cases) {
        Have = 8;
        Machines[1].got = c.got;
        Machines[1].acked = 2;
        Bytes b;
        b.u32((uint32_t)c.count).u32(0xFFFFFFFFu).u32(0).u32((uint32_t)c.first).u8((uint32_t)c.k);
        for (int j = 0; j < c.k * c.pads_sent; j++)
            pad(b, 1, (uint16_t)(0x100 + c.first + j));
        PacketReader r = {b.b.data(), b.b.data() + b.b.size(), 0};
        rule_news(1, &r);
        EXPECT_EQ(Machines[1].got, c.got_after) << c.what;
        EXPECT_EQ(Machines[1].acked, c.acked_after) << c.what;
        for (int32_t s = c.got; s < c.got_after; s++) {
            const uint8_t *e = Machines[1].ring[s % NetSteps].pads;
            EXPECT_EQ(e[1] | e[2] << 8, 0x100 + s) << c.what << ": step " << s;
        }
    }
}

// Records at a joiner, straight into its rule.
TEST_F(Game, RecordsAreTakenInOrderAndNewerBitsWin)
{
    join(options(), 2);
    struct Case {
        const char *what;
        int32_t have, mine, host_next, first, k, steps_sent;
        uint8_t left_out, bits, slow;
        int32_t have_after, acked_after, host_next_after, left_out_after, gone_after, slow_after;
    } cases[] = {
        {"a newer host step: the bits are taken", 12, 0, 11, 12, 0, 0, 1, 0x20, 2, 12, 3, 11, 1, 0x20, 2},
        {"an older one: they aren't", 12, 0, 10, 12, 0, 0, 1, 0x20, 2, 12, 3, 11, 0, 0, 0},
        {"a count of own steps sent is taken", 12, 14, 11, 12, 0, 0, 0, 0, 0, 12, 14, 11, 0, 0, 0},
        {"one above what was sent isn't", 12, 16, 11, 12, 0, 0, 0, 0, 0, 12, 3, 11, 0, 0, 0},
        {"one below what the host held isn't", 12, 2, 11, 12, 0, 0, 0, 0, 0, 12, 3, 11, 0, 0, 0},
        {"steps from Have on", 12, 0, 13, 10, 4, 4, 0, 0, 0, 14, 3, 13, 0, 0, 0},
        {"steps starting above Have", 12, 0, 11, 13, 2, 2, 0, 0, 0, 12, 3, 11, 0, 0, 0},
        {"1024 ahead of Next", 10 + 1024, 0, 11, 10 + 1024, 1, 1, 0, 0, 0, 10 + 1024, 3, 11, 0, 0, 0},
        {"33 steps: dropped", 12, 14, 11, 12, 33, 33, 0, 0, 0, 12, 3, 11, 0, 0, 0},
        {"steps cut short: dropped", 12, 14, 11, 12, 2, 1, 0, 0, 0, 12, 3, 11, 0, 0, 0},
        {"a negative first step: dropped", 12, 14, 11, -5, 0, 0, 0, 0, 0, 12, 3, 11, 0, 0, 0},
        {"numbers running past the largest: dropped", 12, 14, 11, 0x7FFFFFF0, 32, 32, 0, 0, 0, 12, 3, 11, 0, 0, 0},
    };
    for (const Case &c : cases) {
        Next = 10;
        Have = c.have;
        HostNext = 11;
        HostAcked = 3;
        LeftOut = Gone = Slow = 0;
        Machines[1].got = 15;
        Bytes b;
        b.u32((uint32_t)c.mine).u32((uint32_t)c.host_next).u32(0xFFFFFFFFu).u32(0);
        b.u8(c.left_out).u8(c.bits).u8(c.slow).u32((uint32_t)c.first).u8((uint32_t)c.k);
        for (int j = 0; j < c.steps_sent; j++) {
            pad(b, 1, (uint16_t)(0x200 + c.first + j));
            for (int p = 1; p < 4; p++)
                pad(b, 0, 0);
        }
        PacketReader r = {b.b.data(), b.b.data() + b.b.size(), 0};
        rule_records(&r);
        EXPECT_EQ(Have, c.have_after) << c.what;
        EXPECT_EQ(HostAcked, c.acked_after) << c.what;
        EXPECT_EQ(HostNext, c.host_next_after) << c.what;
        EXPECT_EQ(LeftOut, c.left_out_after) << c.what;
        EXPECT_EQ(Gone, c.gone_after) << c.what;
        EXPECT_EQ(Slow, c.slow_after) << c.what;
        for (int32_t s = c.have; s < c.have_after; s++) {
            const uint8_t *e = Records[s % NetSteps];
            EXPECT_EQ(e[1] | e[2] << 8, 0x200 + s) << c.what << ": step " << s;
        }
    }
}

// A joiner behind the host's next step, or left out with final steps in hand, runs without
// waiting for the vertical blank; the host never does.
TEST_F(Game, AJoinerBehindSkipsItsWaits)
{
    join(options(), 2);
    struct Case {
        int32_t role, next, have, host_next, left_out, behind;
    } cases[] = {
        {2, 10, 11, 12, 0, 1}, {2, 10, 11, 10, 0, 0}, {2, 10, 11, 11, 0, 1}, {2, 10, 12, 10, 1, 1},
        {2, 10, 10, 10, 1, 0}, {1, 10, 11, 30, 1, 0}, {3, 10, 11, 30, 1, 0}, {0, 10, 11, 30, 1, 0},
    };
    for (const Case &c : cases) {
        Role = c.role;
        Next = c.next;
        Have = c.have;
        HostNext = c.host_next;
        LeftOut = c.left_out;
        EXPECT_EQ(net_behind(), c.behind) << "role " << c.role << " next " << c.next << " host's " << c.host_next;
    }
    Role = 2;
}

// Which player is whose pad here, the game's players, and what the strip shows of each machine.
TEST_F(Game, OwnPadsPlayersAndTheStrip)
{
    host(options(), 2);
    Machines[0].pads = 2; // players 1 and 2 here, 3 on the joiner
    Machines[1].first_player = 2;
    struct Own {
        int32_t role, player, pad;
    } own[] = {{1, 0, 0}, {1, 1, 1}, {1, 2, -1}, {1, -1, -1}, {3, 0, -1}};
    for (const Own &c : own) {
        Role = c.role;
        EXPECT_EQ(net_own_pad(c.player), c.pad) << "role " << c.role << " player " << c.player;
    }
    Role = 1;
    EXPECT_EQ(net_players(), 3);
    EXPECT_EQ(net_machines(), 2);
    struct Strip {
        int32_t silent, gone, waited_ms_ago, state;
    } strip[] = {{0, 0, -1, 0}, {0, 0, 100, 1}, {0, 0, 3100, 0}, {1, 0, 100, 2}, {1, 1, 100, 3}};
    uint64_t now = net_now();
    for (const Strip &c : strip) {
        Machines[1].silent = c.silent;
        Machines[1].gone = c.gone;
        Machines[1].slow_since = c.waited_ms_ago < 0 ? 0 : now - (uint64_t)c.waited_ms_ago;
        int32_t first = -1, pads = -1;
        EXPECT_EQ(net_machine(1, &first, &pads), c.state) << "silent " << c.silent << " gone " << c.gone;
        EXPECT_EQ(first, 2);
        EXPECT_EQ(pads, 1);
    }
    int32_t first = -1, pads = -1;
    EXPECT_EQ(net_machine(2, &first, &pads), 3) << "no such machine";
    EXPECT_EQ(first, 0);
    EXPECT_EQ(pads, 0);
    Role = 0;
    EXPECT_EQ(net_machine(0, &first, &pads), 3) << "no game";
    EXPECT_EQ(net_players(), 0);
    EXPECT_EQ(net_machines(), 0);
}

// On a joiner the strip reads the host's bits, and the host is slow when it was waited for.
TEST_F(Game, AJoinersStripReadsTheHostsBits)
{
    join(options(), 2);
    NumMachines = 4;
    Gone = 1 << 2 | 1 << (4 + 3) | 1 << 3;
    Slow = 1 << 1 | 1 << 2;
    struct Case {
        int32_t machine, state;
    } cases[] = {{1, 1}, {2, 2}, {3, 3}};
    for (const Case &c : cases)
        EXPECT_EQ(net_machine(c.machine, nullptr, nullptr), c.state) << "machine " << c.machine;
    Machines[0].slow_since = 0;
    EXPECT_EQ(net_machine(0, nullptr, nullptr), 0);
    Machines[0].slow_since = net_now();
    EXPECT_EQ(net_machine(0, nullptr, nullptr), 1);
}

// A joiner whose acknowledged steps lie more than 1920 below the host's final steps is put out.
TEST_F(Game, AJoinerFarBehindIsPutOut)
{
    host(options(), 2);
    Next = Have = 1929;
    Machines[0].got = 1935;
    Machines[1].got = 1929;
    Machines[1].silent = 1; // the host plays on without it
    Machines[1].acked = 9;
    testing::internal::CaptureStdout();
    net_step();
    std::vector<std::string> said = online_lines(testing::internal::GetCapturedStdout());
    EXPECT_EQ(Machines[1].gone, 1) << "1930 - 9 lies more than 1920 below";
    ASSERT_EQ(said.size(), 1u);
    EXPECT_EQ(said[0], "online: machine 2 is too far behind to catch up: it's out of the game");
    int byes = 0;
    for (const std::vector<uint8_t> &d : drain())
        if (d.size() == 15 && d[4] == 10) {
            EXPECT_EQ(d[10], 6);
            EXPECT_EQ(udpfix::le32(d, 11), 1930u);
            byes++;
        }
    EXPECT_EQ(byes, 3);
    Machines[1].gone = 0;
    Machines[1].acked = 11; // exactly 1920 below the 1931 final steps: still in
    net_step();
    EXPECT_EQ(Have, 1931);
    EXPECT_EQ(Machines[1].gone, 0);
}

// The test options: a vanishing machine says so and goes without a bye; a stall sleeps.
TEST_F(Game, VanishAndStallAtTheirSteps)
{
    NetOptions o = options();
    o.vanish = 1;
    o.stall_step = 0;
    o.stall_ms = 30;
    host(o, 2);
    std::vector<Bytes> steps(3);
    for (Bytes &b : steps)
        pad(b, 1, 0);
    send_news(0, {-1, 0}, 0, steps);
    testing::internal::CaptureStdout();
    uint64_t began = net_now();
    net_step();
    uint64_t took = net_now() - began;
    net_step();
    std::vector<std::string> said = online_lines(testing::internal::GetCapturedStdout());
    ASSERT_EQ(said.size(), 2u);
    EXPECT_EQ(said[0], "online: stalling for 30 ms, at step 0");
    EXPECT_EQ(said[1], "online: vanishing, at step 1");
    EXPECT_GE(took, 30u);
    ASSERT_EQ(Stops.size(), 1u);
    EXPECT_EQ(Stops[0], "(vanished)");
    EXPECT_EQ(Next, 1) << "the vanishing step isn't played";
}

// A joiner whose host said goodbye stops the next time it has to wait.
TEST_F(Game, AJoinerWhoseHostLeftStopsWhenItWaits)
{
    join(options(), 2);
    HostLeft = 1;
    testing::internal::CaptureStdout();
    net_step();
    std::vector<std::string> said = online_lines(testing::internal::GetCapturedStdout());
    ASSERT_EQ(Stops.size(), 1u);
    EXPECT_EQ(Stops[0], "Online play: the host has left the game.");
    ASSERT_GE(said.size(), 1u);
    EXPECT_EQ(said[0], "online: Online play: the host has left the game.");
    EXPECT_EQ(Ended, 1);
    net_step(); // after the end nothing runs
    EXPECT_EQ(Stops.size(), 1u);
}

} // namespace
