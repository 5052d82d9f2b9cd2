// Fingerprints and leaving in this process against a peer the test speaks for: the prints
// kept by step, the difference found on either side, the byes of a running game and of the
// lobby, and the end of online play.
#include <gtest/gtest.h>

#include <future>
#include <string>
#include <vector>

#include "step_fixture.h"

namespace {

using stepfix::Bytes;
using stepfix::Game;
using stepfix::pad;
using stepfix::Stops;

using udpfix::online_lines;

uint32_t fp(int32_t step)
{
    return 0xF0000000u + (uint32_t)step * 7u;
}

std::string differ_sentence(int step, int machine)
{
    return "Online play: the players' games are no longer the same (from step " + std::to_string(step) + ", machine " +
           std::to_string(machine) + "), so this game has stopped.";
}

struct Bye {
    int reason;
    uint32_t step;
};

std::vector<Bye> byes_in(const std::vector<std::vector<uint8_t>> &all)
{
    std::vector<Bye> byes;
    for (const std::vector<uint8_t> &d : all)
        if (d.size() == 15 && d[4] == 10)
            byes.push_back({d[10], udpfix::le32(d, 11)});
    return byes;
}

int records_in(const std::vector<std::vector<uint8_t>> &all)
{
    int n = 0;
    for (const std::vector<uint8_t> &d : all)
        n += d.size() >= 33 && d[4] == 9;
    return n;
}

// Prints of steps 0, 30, 60 ... are kept by (step / 30) mod 64; which print news and records
// carry; step 1920 takes step 0's slot, and a late print for step 0 is then compared with
// nothing.
TEST_F(Game, PrintsAreKeptBySlotAndComparedOnlyForTheSameStep)
{
    host(options(), 2);
    struct Latest {
        int32_t next, step;
    } latest[] = {{0, -1}, {1, -1}};
    for (const Latest &c : latest) {
        Next = c.next;
        EXPECT_EQ(latest_print().step, c.step) << "before any print, next " << c.next;
    }
    Next = 1;
    net_step_done(fp(0));
    Next = 31;
    net_step_done(fp(30));
    Next = 45;
    net_step_done(0x12345678u); // not a print step: not kept
    struct Carried {
        int32_t next, step;
        uint32_t print;
    } carried[] = {{1, 0, fp(0)}, {30, 0, fp(0)}, {31, 30, fp(30)}, {45, 30, fp(30)}, {61, -1, 0}, {91, -1, 0}};
    for (const Carried &c : carried) {
        Next = c.next;
        NetPrint p = latest_print();
        EXPECT_EQ(p.step, c.step) << "next " << c.next;
        EXPECT_EQ(p.print, c.print) << "next " << c.next;
    }
    keep_print(Machines[1].prints, {0, fp(0)}, 1);
    keep_print(Machines[1].prints, {30, fp(30)}, 1);
    keep_print(Machines[1].prints, {31, 0xBAD}, 1);  // not a print step
    keep_print(Machines[1].prints, {-30, 0xBAD}, 1); // nor this
    EXPECT_TRUE(Stops.empty());
    EXPECT_EQ(Machines[1].prints[1].step, 30);
    Next = 1921;
    net_step_done(fp(1920));
    EXPECT_EQ(OwnPrints[0].step, 1920);
    keep_print(Machines[1].prints, {0, 0xBAD}, 1); // late: its step's slot holds step 1920 here
    EXPECT_TRUE(Stops.empty());
    testing::internal::CaptureStdout();
    keep_print(Machines[1].prints, {1920, fp(1920) ^ 4}, 1);
    std::vector<std::string> said = online_lines(testing::internal::GetCapturedStdout());
    ASSERT_EQ(Stops.size(), 1u);
    EXPECT_EQ(Stops[0], differ_sentence(1920, 2));
    ASSERT_GE(said.size(), 2u);
    EXPECT_EQ(said[0], "online: the games differ at step 1920: this machine's and a joiner's");
    EXPECT_EQ(said[1], "online: " + differ_sentence(1920, 2));
    keep_print(Machines[1].prints, {1920, 1}, 1);
    Differed = 0; // even were it not handled: online play has ended
    keep_print(Machines[1].prints, {1920, 2}, 1);
    EXPECT_EQ(Stops.size(), 1u) << "one difference stops the game once";
}

// The host plays 61 steps with a joiner whose step-60 print differs (its differ option): it
// stops at step 60 naming machine 2 and tells the joiner three times.
TEST_F(Game, AJoinersFalsePrintStopsTheHostAtStep60)
{
    host(options(), 2);
    for (int first = 0; first < 64; first += 32) {
        std::vector<Bytes> steps(32);
        for (Bytes &b : steps)
            pad(b, 1, 0);
        send_news(0, {-1, 0}, first, steps);
    }
    send_news(0, {60, fp(60) ^ 1}, 64, {});
    testing::internal::CaptureStdout();
    while (Stops.empty() && Next < 90) {
        net_step();
        net_step_done(fp(Next - 1));
    }
    std::vector<std::string> said = online_lines(testing::internal::GetCapturedStdout());
    ASSERT_EQ(Stops.size(), 1u);
    EXPECT_EQ(Stops[0], differ_sentence(60, 2));
    EXPECT_EQ(Next, 61);
    ASSERT_GE(said.size(), 2u);
    EXPECT_EQ(said[0], "online: the games differ at step 60: this machine's and a joiner's");
    std::vector<Bye> byes = byes_in(drain());
    int told = 0;
    for (const Bye &b : byes)
        told += b.reason == 2 && b.step == 60;
    EXPECT_EQ(told, 3);
}

// The joiner with the differ option at 60 against a host whose print of step 60 is true: it
// stops at step 60 naming machine 1, and tells the host three times.
TEST_F(Game, TheDifferOptionStopsAJoinerAtStep60)
{
    NetOptions o = options();
    o.differ = 60;
    join(o, 2);
    for (int first = 0; first < 64; first += 32) {
        std::vector<Bytes> steps(32);
        for (Bytes &b : steps) {
            pad(b, 1, 0);
            for (int p = 1; p < 4; p++)
                pad(b, p == 1 ? 1 : 0, 0);
        }
        send_records(0, first, {-1, 0}, first, steps);
    }
    send_records(0, 61, {60, fp(60)}, 64, {});
    testing::internal::CaptureStdout();
    while (Stops.empty() && Next < 90) {
        net_step();
        net_step_done(fp(Next - 1));
    }
    std::vector<std::string> said = online_lines(testing::internal::GetCapturedStdout());
    ASSERT_EQ(Stops.size(), 1u);
    EXPECT_EQ(Stops[0], differ_sentence(60, 1));
    EXPECT_EQ(Next, 61);
    ASSERT_GE(said.size(), 1u);
    EXPECT_EQ(said[0], "online: the games differ at step 60: this machine's and the host's");
    std::vector<Bye> byes = byes_in(drain());
    int told = 0, left = 0;
    for (const Bye &b : byes) {
        told += b.reason == 2 && b.step == 60;
        left += b.reason == 1 && b.step == 61;
    }
    EXPECT_EQ(told, 3);
    EXPECT_EQ(left, 3) << "and ends its play with its next step";
}

// A bye straight into its rule (the pump has read up to the sender byte), where this machine
// is in a game or in the lobby.
TEST_F(Game, ByesInTheGameAndInTheLobby)
{
    struct Case {
        const char *what;
        int32_t joiner, role, lobby, reason, step;
        const char *said;          // the last online line, "" none
        const char *stop;          // the stop's sentence, "" none
        int32_t gone, machines, host_left;
    } cases[] = {
        {"a joiner leaves the game", 0, 1, LobbyStarted, 1, 77, "online: machine 2 has left, at step 5", "", 1, 2, 0},
        {"a joiner's games differ", 0, 1, LobbyStarted, 2, 60, "", "Online play: the players' games are no longer the "
         "same (from step 60, machine 2), so this game has stopped.", 0, 2, 0},
        {"a joiner leaves the lobby", 0, 0, LobbyHosting, 1, 0, "online: 127.0.0.1:PEER has left", "", 0, 1, 0},
        {"the host puts this joiner out", 1, 2, LobbyStarted, 6, 1930, "", "Online play: this machine fell too far "
         "behind the others, and the game has gone on without it.", 0, 2, 0},
        {"the host's games differ", 1, 2, LobbyStarted, 2, 90, "", "Online play: the players' games are no longer the "
         "same (from step 90, machine 1), so this game has stopped.", 0, 2, 0},
        {"the host ends the game", 1, 2, LobbyStarted, 1, 300, "", "", 0, 2, 1},
        {"the host's word 6 in the lobby stops nothing", 1, 0, LobbyJoined, 6, 0, "", "", 0, 2, 1},
    };
    for (const Case &c : cases) {
        Stops.clear();
        if (c.joiner)
            join(options(), 2);
        else
            host(options(), 2);
        Role = c.role;
        Lobby = c.lobby;
        Have = 5;
        Bytes b;
        b.u8((uint32_t)c.reason).u32((uint32_t)c.step);
        PacketReader r = {b.b.data(), b.b.data() + b.b.size(), 0};
        testing::internal::CaptureStdout();
        rule_bye(c.joiner ? 0 : 1, &r);
        std::vector<std::string> said = online_lines(testing::internal::GetCapturedStdout());
        std::string expect = c.said;
        size_t at = expect.find("PEER");
        if (at != std::string::npos)
            expect.replace(at, 4, std::to_string(peer_port));
        if (!expect.empty()) {
            ASSERT_FALSE(said.empty()) << c.what;
            EXPECT_EQ(said.back(), expect) << c.what;
        }
        EXPECT_EQ(Stops.empty() ? "" : Stops[0], std::string(c.stop)) << c.what;
        if (!c.joiner) {
            EXPECT_EQ(Machines[1].gone, c.gone) << c.what;
            EXPECT_EQ(NumMachines, c.machines) << c.what;
        } else {
            EXPECT_EQ(HostLeft, c.host_left) << c.what;
        }
        net_lobby_reset();
        drain(5);
    }
}

// A host's bye as it comes over the wire: its sender byte (0) stands before the reason.
TEST_F(Game, AHostsByeIsReadFromItsReasonByte)
{
    struct Case {
        int reason;
        const char *stop;
    } cases[] = {
        {6, "Online play: this machine fell too far behind the others, and the game has gone on without it."},
        {2, "Online play: the players' games are no longer the same (from step 1, machine 1), so this game has "
            "stopped."},
        {1, "Online play: the host has left the game."},
    };
    for (const Case &c : cases) {
        Stops.clear();
        join(options(), 2);
        Bytes bye;
        bye.frame(10).u32(Session).u8(0).u8((uint32_t)c.reason).u32(1);
        peer.send(joiner_port(), bye.b);
        net_step(); // the records never come: the step waits and hears the bye
        ASSERT_EQ(Stops.size(), 1u) << "reason " << c.reason;
        EXPECT_EQ(Stops[0], c.stop) << "reason " << c.reason;
        net_lobby_reset();
        drain(5);
    }
}

// The end of online play: at once when the joiners hold every step, are played on without or
// said goodbye, after records and up to 1.5 s for one that lacks steps; the statistics line;
// a second end.
TEST_F(Game, TheEndWaitsOnlyForJoinersThatAnswer)
{
    struct Case {
        const char *what;
        int32_t acked, silent, said_bye;
        int records; // 0 none, 1 some
        size_t byes;
    } cases[] = {
        {"up to date", 12, 0, 0, 0, 3},
        {"silent", 3, 1, 0, 0, 3},
        {"behind", 3, 0, 0, 1, 3},
        {"behind, but it said goodbye", 3, 0, 1, 0, 0},
    };
    for (const Case &c : cases) {
        host(options(), 2);
        if (c.said_bye) {
            Bytes bye;
            bye.frame(10).u32(Session).u8(1).u8(1).u32(11);
            peer.send(port, bye.b);
        }
        Next = 12;
        Have = 12;
        Machines[1].acked = c.acked;
        Machines[1].silent = c.silent;
        Waits = 2;
        Waited = 40;
        Longest = 30;
        Quiets = c.silent;
        // The peer reads while the host ends: a host that waits sends records every few ms.
        std::future<std::vector<std::vector<uint8_t>>> reading =
            std::async(std::launch::async, [this] { return drain(300); });
        testing::internal::CaptureStdout();
        net_end();
        net_end();
        std::vector<std::string> said = online_lines(testing::internal::GetCapturedStdout());
        std::vector<std::vector<uint8_t>> got = reading.get();
        std::vector<Bye> byes = byes_in(got);
        ASSERT_EQ(byes.size(), c.byes) << c.what;
        for (const Bye &b : byes) {
            EXPECT_EQ(b.reason, 1) << c.what;
            EXPECT_EQ(b.step, 12u) << c.what;
        }
        EXPECT_EQ(records_in(got) > 0, c.records == 1) << c.what;
        if (c.said_bye) {
            ASSERT_EQ(said.size(), 2u) << c.what;
            EXPECT_EQ(said[0], "online: machine 2 has left, at step 12");
            said.erase(said.begin());
        }
        ASSERT_EQ(said.size(), 1u) << c.what << ": the second end does nothing";
        std::string stats = "online: 12 steps; waited for the others 2 times, 40 ms in all, 30 at the longest; ";
        EXPECT_EQ(said[0].rfind(stats, 0), 0u) << said[0];
        std::string tail = "0 lost on purpose; " + std::to_string(c.silent) + " left behind";
        EXPECT_EQ(said[0].substr(said[0].size() - tail.size()), tail) << said[0];
        EXPECT_EQ(Sock, -1) << c.what;
        net_lobby_reset();
    }
}

// Ending with no game running does nothing; a joiner's end is its bye with its next step.
TEST_F(Game, EndingOutsideAGameAndAJoinersEnd)
{
    testing::internal::CaptureStdout();
    net_end();
    EXPECT_TRUE(online_lines(testing::internal::GetCapturedStdout()).empty());
    join(options(), 2);
    Next = 44;
    testing::internal::CaptureStdout();
    net_end();
    std::vector<std::string> said = online_lines(testing::internal::GetCapturedStdout());
    ASSERT_EQ(said.size(), 1u);
    EXPECT_EQ(said[0].rfind("online: 44 steps; ", 0), 0u);
    std::vector<Bye> byes = byes_in(drain());
    ASSERT_EQ(byes.size(), 3u);
    EXPECT_EQ(byes[0].reason, 1);
    EXPECT_EQ(byes[0].step, 44u);
}

} // namespace
