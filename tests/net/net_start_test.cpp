// The start of an online game in this process: the input delay, a joiner's round trip and the
// dealing of players, worked out by hand; a host handing its saves and the start to a joiner
// the test plays (a lost slot sent again 60 ms later, the start once the slots are held, the
// time-out and a joiner that leaves); a joiner taking them from a host the test plays (repeats
// only acknowledged, a save slot it can't use, starts it must not acknowledge).
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "net/net_local.h"
#include "platform/data/card.h"
#include "platform/data/files_fixture.h"
#include "platform/data/saves.h"
#include "pc/host/platform.h"
#include "platform/settings.h"
#include "udp_fixture.h"

namespace {

using udpfix::Bytes;
using Clock = std::chrono::steady_clock;

TEST(Start, TheInputDelayFromTheWorstRoundTrip)
{
    struct Case {
        int32_t option, worst, delay;
    } cases[] = {
        {0, 100, 5},   // round trips of 40 and 100 ms: (100 x 1.2 + 25) / 33.3667 = 4.35
        {0, 0, 1},     // 25 / 33.3667 = 0.75
        {0, 6, 1},     // 32.2 / 33.3667 = 0.97
        {0, 7, 2},     // 33.4 / 33.3667 = 1.001
        {0, 1000, 30}, // 36.7 steps: at most 30
        {-3, 100, 5},  // an option of 0 or less: from the round trips
        {45, 0, 30},   // the option, at most 30
        {3, 1000, 3},  // the option wins over the round trips
    };
    for (const Case &c : cases)
        EXPECT_EQ(start_delay(c.option, c.worst), c.delay) << c.option << " " << c.worst;
}

TEST(Start, AJoinersRoundTripFromItsSamples)
{
    struct Case {
        std::vector<int32_t> samples;
        int32_t trip;
    } cases[] = {
        {{90, 80, 70, 60, 12, 3, 9, 1, 7, 5}, 7}, // 10: the first four out, then 1 3 5 7 9 12 at index 3
        {{90, 80, 70, 60, 4, 2, 8, 6, 10}, 6},    // 9: the first four out, 2 4 6 8 10 at index 2
        {{8, 1, 7, 2, 6, 3, 5, 4}, 5},            // 8: all kept, 1 to 8 at index 4
        {{42}, 42},
        {{}, -1}, // none: the round trip stays
    };
    for (const Case &c : cases)
        EXPECT_EQ(start_round_trip(c.samples.data(), (int32_t)c.samples.size()), c.trip) << c.samples.size();
}

TEST(Start, PlayersAreDealtInMachineOrder)
{
    struct Case {
        std::vector<int32_t> pads, first, dealt;
    } cases[] = {
        {{4, 2, 1}, {0, 4, 4}, {4, 0, 0}}, // a host with four pads leaves the joiners none
        {{2, 2, 1}, {0, 2, 4}, {2, 2, 0}}, // players 1 to 2, 3 to 4, and none
        {{1, 1, 1, 1}, {0, 1, 2, 3}, {1, 1, 1, 1}},
        {{3, 2}, {0, 3}, {3, 1}},
    };
    for (const Case &c : cases) {
        static NetMachine m[4];
        for (size_t i = 0; i < c.pads.size(); i++) {
            m[i].pads = c.pads[i];
            m[i].acks = 31;
        }
        deal_players(m, (int32_t)c.pads.size());
        for (size_t i = 0; i < c.pads.size(); i++) {
            EXPECT_EQ(m[i].first_player, c.first[i]) << c.pads[0] << " machine " << i;
            EXPECT_EQ(m[i].pads, c.dealt[i]) << c.pads[0] << " machine " << i;
            EXPECT_EQ(m[i].acks, 0u);
        }
    }
}

// The first steps have this machine's players present with nothing pressed and the sticks
// centred, whatever its pads read; the steps after them file what the pads read.
TEST(Start, TheFirstStepsAreNeutral)
{
    int32_t key = platform_event_key();
    ASSERT_TRUE(platform_add_press(key, 0x4000));
    ASSERT_TRUE(platform_add_stick(key, 0x10, 0xF0)); // pad 0 now gives sticks and rumbles
    std::memset(Machines, 0, sizeof Machines);
    Me = 0;
    Machines[0].pads = 2; // the second is absent
    Delay = 3;
    std::memset(Machines[0].ring[3].pads, 0xEE, 28);
    first_steps();
    EXPECT_EQ(Machines[0].got, 3);
    const std::vector<uint8_t> neutral = {7, 0, 0, 0x80, 0x80, 0x80, 0x80};
    for (int s = 0; s < 3; s++) {
        const uint8_t *step = Machines[0].ring[s].pads;
        EXPECT_EQ(std::vector<uint8_t>(step, step + 7), neutral) << s;
        EXPECT_EQ(std::vector<uint8_t>(step + 7, step + 28), std::vector<uint8_t>(21, 0)) << s;
    }
    EXPECT_EQ(Machines[0].ring[3].pads[0], 0xEE) << "no step past the delay";
    file_own_input(3);
    const uint8_t *step = Machines[0].ring[3].pads;
    EXPECT_EQ(std::vector<uint8_t>(step, step + 7), (std::vector<uint8_t>{7, 0x00, 0x40, 0x80, 0x80, 0x10, 0xF0}));
    EXPECT_EQ(std::vector<uint8_t>(step + 7, step + 28), std::vector<uint8_t>(21, 0));
    NumPresses = NumSticks = 0;
    Delay = 0;
    std::memset(Machines, 0, sizeof Machines);
}

// A save slot the game could have made, and one it couldn't.
std::vector<uint8_t> a_save(int level)
{
    SaveSlot s;
    std::memset(&s, 0, sizeof s);
    InitGameState(&s.Game);
    s.Game.LevelNumber = level;
    std::memcpy(s.HeroChoice, s.Game.HeroChoice, 4);
    const uint8_t *b = (const uint8_t *)&s;
    EXPECT_EQ(card_check(b, sizeof s, nullptr, 0), 1);
    return std::vector<uint8_t>(b, b + sizeof s);
}

// FNV-1a over the four slots, each as its length (4 bytes, low first) and its bytes.
std::string hash_of(const std::vector<std::vector<uint8_t>> &slots)
{
    uint32_t h = 0x811C9DC5u;
    auto add = [&h](uint8_t b) { h = (h ^ b) * 0x01000193u; };
    for (const std::vector<uint8_t> &s : slots) {
        for (int i = 0; i < 4; i++)
            add((uint8_t)(s.size() >> (8 * i)));
        for (uint8_t b : s)
            add(b);
    }
    char text[16];
    std::snprintf(text, sizeof text, "%08X", h);
    return text;
}

using udpfix::online_lines;

bool has_line(const std::vector<std::string> &lines, const std::string &line)
{
    for (const std::string &l : lines)
        if (l == line)
            return true;
    return false;
}

// The program's output while a test looks at its lines; whatever is left uncollected (a test
// that stopped at a failed assertion, whose messages went there too) is shown at its end.
struct Output {
    bool on = false;
    void capture()
    {
        testing::internal::CaptureStdout();
        on = true;
    }
    std::vector<std::string> lines()
    {
        on = false;
        return online_lines(testing::internal::GetCapturedStdout());
    }
    ~Output()
    {
        if (on)
            std::fputs(testing::internal::GetCapturedStdout().c_str(), stdout);
    }
};

int port_of(const udpfix::Udp &u)
{
    sockaddr_in a = {};
    socklen_t n = sizeof a;
    getsockname(u.fd, (sockaddr *)&a, &n);
    return ntohs(a.sin_port);
}

// --- The host, with the test as its joiner ---------------------------------------------------

struct StartHost : testing::Test {
    Output output;
    udpfix::Udp joiner;
    int port = udpfix::free_port();
    TempFolder saves;
    std::vector<uint8_t> first_slot = a_save(35);

    void SetUp() override
    {
        NetOptions o = {};
        o.local = 1;
        o.delay = 4;
        net_configure(&o);
        ASSERT_TRUE(saves.make("/tmp/zp-start-host-"));
        saves_set_folder(saves.path().c_str());
        ASSERT_EQ(saves_write(0, first_slot.data(), (int)first_slot.size()), 1);
        ASSERT_EQ(net_lobby_host(("127.0.0.1:" + std::to_string(port)).c_str()), 1);
        joiner.send(port, Bytes().frame(KindJoin).u16(3).u32(NetBuildTag).u32(data_hash()).u8(2).u32(77).u8(0).u8(0).b);
        for (int i = 0; i < 100 && NumMachines < 2; i++) {
            net_lobby_poll();
            joiner.receive(2);
        }
        ASSERT_EQ(NumMachines, 2);
    }
    void start()
    {
        net_lobby_start();
        ASSERT_EQ(net_lobby_state(), LobbyHostStarting);
    }
    void TearDown() override
    {
        net_lobby_reset();
        saves_set_folder(nullptr);
        NetOptions none = {};
        net_configure(&none);
    }
    void ack(uint32_t bits) { joiner.send(port, Bytes().frame(KindAck).u32(Session).u8(1).u8(bits).b); }
    // The hand-over packets (slots and starts) the host sends within ms, until count came.
    std::vector<std::vector<uint8_t>> hand_over(int ms, size_t count)
    {
        std::vector<std::vector<uint8_t>> got;
        Clock::time_point until = Clock::now() + std::chrono::milliseconds(ms);
        while (Clock::now() < until && got.size() < count) {
            net_lobby_poll();
            for (std::vector<uint8_t> p = joiner.receive(1); !p.empty(); p = joiner.receive(0))
                if (p[4] == KindSaveSlot || p[4] == KindStart)
                    got.push_back(p);
        }
        return got;
    }
};

TEST_F(StartHost, SlotsUntilHeldThenTheStartThenTheGame)
{
    output.capture();
    Settings own = *settings();
    settings()->skip_intro = 1;
    settings()->cheat_menu = 1;
    start();
    // All four slots at once: the first with its save, the others empty.
    Clock::time_point sent = Clock::now(); // at or before the first slot left
    std::vector<std::vector<uint8_t>> first = hand_over(500, 4);
    ASSERT_EQ(first.size(), 4u);
    for (int slot = 0; slot < 4; slot++) {
        const std::vector<uint8_t> &p = first[(size_t)slot];
        EXPECT_EQ(p[4], KindSaveSlot);
        EXPECT_EQ(udpfix::le32(p, 5), Session);
        EXPECT_EQ(p[9], slot);
        size_t length = slot == 0 ? first_slot.size() : 0;
        EXPECT_EQ(p[10] | p[11] << 8, (int)length);
        ASSERT_EQ(p.size(), 12 + length);
        EXPECT_EQ(std::vector<uint8_t>(p.begin() + 12, p.end()), slot == 0 ? first_slot : std::vector<uint8_t>());
    }
    // Slot 4's packet was lost: only it comes again, 60 ms after the first.
    ack(1 | 2 | 4);
    std::vector<std::vector<uint8_t>> again = hand_over(500, 1);
    ASSERT_EQ(again.size(), 1u);
    EXPECT_GE(std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - sent).count(), 59);
    EXPECT_EQ(again[0][4], KindSaveSlot);
    EXPECT_EQ(again[0][9], 3);
    // All slots held: the start, and no slot.
    ack(8);
    std::vector<std::vector<uint8_t>> start = hand_over(500, 1);
    ASSERT_EQ(start.size(), 1u);
    std::vector<uint8_t> expected = Bytes()
                                        .frame(KindStart)
                                        .u32(Session)
                                        .u8(4)           // the delay option
                                        .u8(2)           // machines
                                        .u8(1)           // the joiner's number
                                        .u8(1 | 4)       // skip_intro and cheat_menu
                                        .u8(0).u8(1)     // the host: player 1
                                        .u8(1).u8(2)     // the joiner: players 2 and 3
                                        .u8(0)           // no hero packs
                                        .b;
    EXPECT_EQ(start[0], expected);
    EXPECT_EQ(net_lobby_state(), LobbyHostStarting);
    ack(16);
    for (int i = 0; i < 100 && net_lobby_state() == LobbyHostStarting; i++) {
        net_lobby_poll();
        joiner.receive(1);
    }
    EXPECT_EQ(net_lobby_state(), LobbyStarted);
    EXPECT_EQ(Role, 1);
    // The first four steps: the host's one pad present, nothing pressed.
    EXPECT_EQ(Machines[0].got, 4);
    for (int s = 0; s < 4; s++) {
        const uint8_t *step = Machines[0].ring[s].pads;
        EXPECT_EQ(step[0] & 1, 1) << s;
        EXPECT_EQ(step[1] | step[2], 0) << s;
        for (int b = 7; b < 28; b++)
            EXPECT_EQ(step[b], 0) << s;
    }
    std::vector<std::string> lines = output.lines();
    EXPECT_TRUE(has_line(lines, "online: machine 2: 0 ms there and back"));
    EXPECT_TRUE(has_line(lines, "online: 0 hero packs played"));
    EXPECT_TRUE(has_line(lines, "online: machine 1 has player 1 to 1"));
    EXPECT_TRUE(has_line(lines, "online: machine 2 has players 2 to 3"));
    EXPECT_EQ(lines.back(), "online: starting: each press is used 4 steps late (133 ms); saves " +
                                hash_of({first_slot, {}, {}, {}}));
    settings()->skip_intro = own.skip_intro;
    settings()->cheat_menu = own.cheat_menu;
}

TEST_F(StartHost, AJoinerThatDoesntAnswerOrLeavesFailsTheStart)
{
    struct Case {
        const char *what;
        bool leaves;
        const char *problem;
    } cases[] = {
        {"silent for 15 s", false, "The game couldn't start: a player didn't answer"},
        {"leaves", true, "The game couldn't start: a player left"},
    };
    for (const Case &c : cases) {
        if (net_lobby_state() != LobbyHosting)
            SetUp();
        start();
        hand_over(200, 4);
        EXPECT_EQ(net_lobby_state(), LobbyHostStarting) << c.what;
        if (c.leaves)
            joiner.send(port, Bytes().frame(KindBye).u32(Session).u8(1).u8(1).u32(0).b);
        else
            LobbyBegan = net_now() - 15001;
        for (int i = 0; i < 50 && net_lobby_state() == LobbyHostStarting; i++) {
            net_lobby_poll();
            joiner.receive(1);
        }
        EXPECT_EQ(net_lobby_state(), LobbyFailed) << c.what;
        EXPECT_STREQ(net_lobby_problem(), c.problem);
        EXPECT_EQ(Sock, -1) << c.what;
        TearDown();
    }
}

// --- The joiner, with the test as its host ---------------------------------------------------

struct StartJoiner : testing::Test {
    Output output;
    udpfix::Udp host;
    sockaddr_in at = {}; // the joiner's address
    const uint32_t session = 0x5E55104Eu;

    void SetUp() override
    {
        NetOptions o = {};
        o.local = 1;
        net_configure(&o);
        ASSERT_EQ(net_lobby_join(("127.0.0.1:" + std::to_string(port_of(host))).c_str()), 1);
        uint32_t number = 0;
        for (int i = 0; i < 200 && !number; i++) {
            net_lobby_poll();
            uint8_t b[2048];
            socklen_t n = sizeof at;
            pollfd p = {host.fd, POLLIN, 0};
            if (poll(&p, 1, 5) > 0) {
                ssize_t got = recvfrom(host.fd, b, sizeof b, 0, (sockaddr *)&at, &n);
                if (got >= 20 && b[4] == KindJoin)
                    number = b[16] | b[17] << 8 | b[18] << 16 | (uint32_t)b[19] << 24;
            }
        }
        ASSERT_NE(number, 0u);
        send(Bytes().frame(KindWelcome).u32(number).u8(0).u8(1).u32(session).u8(0).b);
        for (int i = 0; i < 100 && net_lobby_state() != LobbyJoined; i++) {
            net_lobby_poll();
            host.receive(1);
        }
        ASSERT_EQ(net_lobby_state(), LobbyJoined);
    }
    void TearDown() override
    {
        net_lobby_reset();
        NetOptions none = {};
        net_configure(&none);
    }
    void send(const std::vector<uint8_t> &b)
    {
        sendto(host.fd, b.data(), b.size(), 0, (const sockaddr *)&at, sizeof at);
    }
    Bytes slot(int n, const std::vector<uint8_t> &bytes)
    {
        Bytes b;
        b.frame(KindSaveSlot).u32(session).u8(n).u16((uint32_t)bytes.size());
        b.b.insert(b.b.end(), bytes.begin(), bytes.end());
        return b;
    }
    // The next packet of the kind within ms (the joiner's lobby turning meanwhile), or empty.
    std::vector<uint8_t> next(uint8_t kind, int ms)
    {
        Clock::time_point until = Clock::now() + std::chrono::milliseconds(ms);
        while (Clock::now() < until) {
            if (net_lobby_state() == LobbyJoined)
                net_lobby_poll();
            else
                pump();
            for (std::vector<uint8_t> p = host.receive(1); !p.empty(); p = host.receive(0))
                if (p.size() > 4 && p[4] == kind)
                    return p;
        }
        return {};
    }
    // The bits of the acknowledgement that answers b, or -1 when none came.
    int acked(const std::vector<uint8_t> &b, int ms = 300)
    {
        send(b);
        std::vector<uint8_t> a = next(KindAck, ms);
        if (a.empty())
            return -1;
        EXPECT_EQ(a.size(), 11u);
        EXPECT_EQ(udpfix::le32(a, 5), session);
        return a[10];
    }
};

Bytes a_start(uint32_t delay, std::vector<std::pair<int, int>> machines, uint32_t number, uint32_t bits,
              std::vector<uint64_t> packs, uint32_t session)
{
    Bytes b;
    b.frame(KindStart).u32(session).u8(delay).u8((uint32_t)machines.size()).u8(number).u8(bits);
    for (auto [first, pads] : machines)
        b.u8((uint32_t)first).u8((uint32_t)pads);
    b.u8((uint32_t)packs.size());
    for (uint64_t h : packs)
        b.u64(h);
    return b;
}

TEST_F(StartJoiner, SlotsAndTheStartHeldThenTheGame)
{
    output.capture();
    Settings own = *settings();
    std::vector<uint8_t> save = a_save(36);
    std::vector<uint8_t> short_slot = slot(0, save).b;
    short_slot.pop_back();
    // Slot packets out of range or cut short are not acknowledged.
    struct Ignored {
        const char *what;
        std::vector<uint8_t> packet;
    } ignored[] = {
        {"slot 5", slot(4, {}).b},
        {"longer than 1024", slot(0, std::vector<uint8_t>(1025, 0)).b},
        {"cut short", short_slot},
        {"no length", Bytes().frame(KindSaveSlot).u32(session).u8(0).b},
        {"another session", Bytes().frame(KindSaveSlot).u32(session ^ 1).u8(0).u16(0).b},
    };
    for (const Ignored &c : ignored)
        EXPECT_EQ(acked(c.packet, 150), -1) << c.what;
    EXPECT_EQ(acked(slot(0, save).b), 1);
    EXPECT_EQ(Kept[0].length, 404u);
    // A repeat is only acknowledged: what it holds is not taken.
    EXPECT_EQ(acked(slot(0, {}).b), 1);
    EXPECT_EQ(Kept[0].length, 404u);
    EXPECT_EQ(acked(slot(2, {}).b), 1 | 4);
    EXPECT_EQ(acked(slot(1, {}).b), 1 | 2 | 4);
    EXPECT_EQ(acked(slot(3, {}).b), 15);

    // Starts this joiner must not take: never acknowledged.
    const uint64_t pack = 0x1234567890ABCDEFull;
    NumOwn = 2;
    OwnHashes[0] = 0x1111;
    OwnHashes[1] = pack;
    struct Refused {
        const char *what;
        Bytes packet;
    } refused[] = {
        {"one machine", a_start(4, {{0, 1}}, 1, 0, {}, session)},
        {"five machines", a_start(4, {{0, 1}, {1, 0}, {1, 0}, {1, 0}, {1, 0}}, 1, 0, {}, session)},
        {"addressed to the host", a_start(4, {{0, 1}, {1, 1}}, 0, 0, {}, session)},
        {"addressed past the machines", a_start(4, {{0, 1}, {1, 1}}, 2, 0, {}, session)},
        {"no delay", a_start(0, {{0, 1}, {1, 1}}, 1, 0, {}, session)},
        {"players past the fourth", a_start(4, {{0, 2}, {3, 2}}, 1, 0, {}, session)},
        {"a pack this machine lacks", a_start(4, {{0, 1}, {1, 1}}, 1, 0, {pack, 0x2222}, session)},
        {"more than 50 packs", a_start(4, {{0, 1}, {1, 1}}, 1, 0, std::vector<uint64_t>(51, pack), session)},
        {"a pack named twice", a_start(4, {{0, 1}, {1, 1}}, 1, 0, {pack, 0x1111, pack}, session)},
        {"50 packs, all one", a_start(4, {{0, 1}, {1, 1}}, 1, 0, std::vector<uint64_t>(50, pack), session)},
    };
    for (const Refused &c : refused)
        EXPECT_EQ(acked(c.packet.b, 150), -1) << c.what;
    std::vector<uint8_t> cut = a_start(4, {{0, 1}, {1, 1}}, 1, 0, {pack}, session).b;
    cut.pop_back();
    EXPECT_EQ(acked(cut, 150), -1) << "a hash cut short";
    EXPECT_EQ(Me, 1);
    EXPECT_EQ(Ready, 15);

    // The start: this joiner is machine 3 with players 3 and 4, skip_intro and cheat_menu borrowed.
    EXPECT_EQ(acked(a_start(4, {{0, 1}, {1, 1}, {2, 2}}, 2, 1 | 4, {pack}, session).b), 31);
    EXPECT_EQ(Me, 2);
    EXPECT_EQ(NumMachines, 3);
    EXPECT_EQ(NumPlayed, 1);
    EXPECT_EQ(PlayedAt[0], 1);
    EXPECT_EQ(settings()->skip_intro, 1);
    EXPECT_EQ(settings()->skip_loading, 0);
    EXPECT_EQ(settings()->cheat_menu, 1);
    EXPECT_EQ(settings()->extra_heroes, 0);
    for (int i = 0; i < 50 && net_lobby_state() == LobbyJoined; i++)
        net_lobby_poll();
    EXPECT_EQ(net_lobby_state(), LobbyStarted);
    EXPECT_EQ(Role, 2);
    EXPECT_EQ(Machines[2].got, 4);
    uint8_t held[1024];
    EXPECT_EQ(saves_get(0, held, sizeof held), 404) << "the game's saves are the host's, in memory";
    // A start repeated in the game is only acknowledged.
    EXPECT_EQ(acked(a_start(9, {{0, 1}, {1, 3}}, 1, 0, {}, session).b), 31);
    EXPECT_EQ(Delay, 4);
    EXPECT_EQ(Me, 2);
    std::vector<std::string> lines = output.lines();
    EXPECT_EQ(lines.back(), "online: joined as machine 3, with players 3 to 4 of 3 machines: each press is used "
                            "4 steps late; saves " + hash_of({save, {}, {}, {}}));
    net_lobby_reset();
    EXPECT_EQ(settings()->skip_intro, own.skip_intro) << "the player's own settings are back";
    EXPECT_EQ(settings()->cheat_menu, own.cheat_menu);
}

TEST_F(StartJoiner, ASaveSlotTheGameCouldntHaveMadeEndsTheJoin)
{
    output.capture();
    send(slot(1, std::vector<uint8_t>(10, 0xA5)).b);
    std::vector<uint8_t> bye = next(KindBye, 500);
    std::vector<std::string> lines = output.lines();
    ASSERT_EQ(bye.size(), 15u);
    EXPECT_EQ(udpfix::le32(bye, 5), session);
    EXPECT_EQ(bye[10], 5) << "the reason: the saves refused";
    EXPECT_EQ(udpfix::le32(bye, 11), 0u);
    int byes = 1;
    for (std::vector<uint8_t> p = host.receive(50); !p.empty(); p = host.receive(50))
        byes += p[4] == KindBye;
    EXPECT_EQ(byes, 3);
    EXPECT_EQ(net_lobby_state(), LobbyFailed);
    EXPECT_STREQ(net_lobby_problem(), "The host's saves aren't ones this game can play with");
    ASSERT_GE(lines.size(), 2u);
    EXPECT_EQ(lines[lines.size() - 2], "online: the host's save slot 2 isn't one the game could have made (its size)");
    EXPECT_EQ(lines.back(), "online: The host's saves aren't ones this game can play with");
}

} // namespace
