// Two or more real programs on this machine's own address meet in a lobby and start the game:
// the host's and the joiner's lines, the host's saves handed over (the same saves hash on both),
// and every refusal a joiner can meet, each with a real second process.
#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <regex>
#include <vector>
#include <thread>

#include "net/net_local.h"
#include "platform/data/card.h"
#include "platform/data/saves.h"
#include "pc/program_fixture.h"
#include "udp_fixture.h"

namespace {

using progfix::Ended;
using progfix::Place;
using progfix::starting_with;

const std::string Archive = ZP_TESTDATA_DIR "/usa/ZIBBPLOM.DAT";
const std::string OtherArchive = ZP_TESTDATA_DIR "/europe-v1/ZIBBPLOM.DAT";

struct Program {
    Place place;
    std::future<Ended> ended;
    void start(std::vector<std::string> args, const std::string &archive = Archive, int timeout_s = 90)
    {
        ASSERT_TRUE(place.make());
        std::vector<std::string> all = {"--no-window", "--data", archive, "--online-local"};
        all.insert(all.end(), args.begin(), args.end());
        ended = std::async(std::launch::async, [this, all, timeout_s] { return progfix::run(place, all, 0, {}, timeout_s); });
    }
    Ended end() { return ended.get(); }
};

std::string host_at(int port)
{
    return "127.0.0.1:" + std::to_string(port);
}

std::vector<std::string> online(const Ended &e)
{
    return starting_with(e.out, "online: ");
}

void pause_ms(int ms)
{
    std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

// A save the game could have made, in the saves folder given, as slot n (from 0); its bytes.
std::vector<uint8_t> put_save(const std::string &folder, int slot, int level)
{
    SaveSlot s;
    std::memset(&s, 0, sizeof s);
    InitGameState(&s.Game);
    s.Game.LevelNumber = level;
    std::memcpy(s.HeroChoice, s.Game.HeroChoice, 4);
    saves_set_folder(folder.c_str());
    EXPECT_EQ(saves_write(slot, &s, sizeof s), 1);
    saves_set_folder(nullptr);
    const uint8_t *b = (const uint8_t *)&s;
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

TEST(LobbyRun, AHostAndAJoinerMeetAndStart)
{
    int port = udpfix::free_port();
    Program host, joiner;
    TempFolder saves;
    ASSERT_TRUE(saves.make("/tmp/zp-start-saves-"));
    std::string host_saves = saves.path() + "/host", joiner_saves = saves.path() + "/joiner";
    std::vector<uint8_t> second = put_save(host_saves, 1, 35);
    std::vector<uint8_t> own = put_save(joiner_saves, 0, 36);
    host.start({"--host", host_at(port), "--net-joiners", "1", "--net-delay", "3", "--saves", host_saves, "--frames", "30"});
    pause_ms(500);
    joiner.start({"--join", host_at(port), "--saves", joiner_saves, "--frames", "30"});
    Ended h = host.end(), j = joiner.end();
    ASSERT_FALSE(h.timed_out || j.timed_out);
    std::vector<std::string> hl = online(h), jl = online(j);
    // The host's game may begin before the joiner's has loaded: it then waits and says so; and
    // a joiner that ends its last step first says goodbye while the host ends its own.
    const std::regex slow("online: machine 2 is slow: the game waited for it, at step [0-9]+");
    const std::regex left("online: machine 2 has left, at step [0-9]+");
    std::erase_if(hl, [&](const std::string &line) {
        return std::regex_match(line, slow) || std::regex_match(line, left);
    });
    ASSERT_EQ(hl.size(), 11u) << h.out;
    EXPECT_EQ(hl[0], "online: hosting on port " + std::to_string(port));
    EXPECT_EQ(hl[1], "online: waiting for 1 to join");
    EXPECT_TRUE(std::regex_match(hl[2], std::regex("online: 127\\.0\\.0\\.1:[0-9]+ has joined, with 1 controller and "
                                                   "0 hero packs: 2 here")))
        << hl[2];
    EXPECT_EQ(hl[3].rfind("online: machine 2 is ", 0), 0u) << hl[3];
    EXPECT_NE(hl[3], "online: machine 2 is unknown");
    EXPECT_TRUE(std::regex_match(hl[4], std::regex("online: machine 2: [0-9]+ ms there and back"))) << hl[4];
    EXPECT_EQ(hl[5], "online: 0 hero packs played");
    EXPECT_EQ(hl[6], "online: machine 1 has player 1 to 1");
    EXPECT_EQ(hl[7], "online: machine 2 has player 2 to 2");
    // The joiner plays with the host's saves, not its own.
    std::string hash = hash_of({{}, second, {}, {}});
    EXPECT_EQ(hl[8], "online: starting: each press is used 3 steps late (100 ms); saves " + hash);
    EXPECT_EQ(hl[9], "online: this game's presses are kept in " + host_saves +
                         "/last-online-game.txt, to play it again (--replay)");
    // Both end at their 30th vblank, in the same step: the end's statistics line.
    const std::regex stats("online: ([0-9]+) steps; waited for the others [0-9]+ times, [0-9]+ ms in all, [0-9]+ at the "
                           "longest; [0-9]+ packets sent, [0-9]+ received, 0 lost on purpose; 0 left behind");
    EXPECT_TRUE(std::regex_match(hl[10], stats)) << hl[10];
    EXPECT_EQ(h.code, 0);
    ASSERT_EQ(jl.size(), 6u) << j.out;
    EXPECT_EQ(jl[0], "online: joining " + host_at(port));
    EXPECT_EQ(jl[1].rfind("online: the host, machine 1, is ", 0), 0u) << jl[1];
    EXPECT_EQ(jl[2], "online: in the lobby of " + host_at(port));
    EXPECT_EQ(jl[3], "online: joined as machine 2, with player 2 to 2 of 2 machines: each press is used 3 steps "
                     "late; saves " + hash);
    EXPECT_EQ(jl[4], "online: this game's presses are kept in " + joiner_saves +
                         "/last-online-game.txt, to play it again (--replay)");
    EXPECT_TRUE(std::regex_match(jl[5], stats)) << jl[5];
    EXPECT_EQ(jl[5].substr(0, jl[5].find(';')), hl[10].substr(0, hl[10].find(';')));
    EXPECT_EQ(j.code, 0);
    // Both records open with the same header: the delay, two players, the settings the host
    // handed out and the host's one save slot.
    std::string header = "zibboplom online 3\ndelay 3\nplayers 2\nsettings 0 0 0 0\nsave 1 ";
    for (uint8_t b : second) {
        char two[3];
        std::snprintf(two, sizeof two, "%02X", b);
        header += two;
    }
    header += "\n";
    EXPECT_EQ(slurp(host_saves + "/last-online-game.txt").rfind(header, 0), 0u);
    EXPECT_EQ(slurp(joiner_saves + "/last-online-game.txt").rfind(header, 0), 0u);
    // The host's saves lived in memory only: the joiner's own slot files are as they were.
    uint8_t kept[1024];
    saves_set_folder(joiner_saves.c_str());
    EXPECT_EQ(saves_get(0, kept, sizeof kept), (int)own.size());
    EXPECT_EQ(std::memcmp(kept, own.data(), own.size()), 0);
    EXPECT_EQ(saves_get(1, kept, sizeof kept), 0);
    saves_set_folder(nullptr);
}

// A host told to wait for two joiners starts only when both are in, and deals each its player.
TEST(LobbyRun, AHostWaitsForAllItsJoinersThenStartsThem)
{
    int port = udpfix::free_port();
    Program host, second, third;
    host.start({"--host", host_at(port), "--net-joiners", "2", "--net-delay", "2", "--frames", "30"});
    pause_ms(500);
    second.start({"--join", host_at(port), "--frames", "30"});
    pause_ms(1500);
    third.start({"--join", host_at(port), "--frames", "30"});
    Ended h = host.end(), s = second.end(), t = third.end();
    ASSERT_FALSE(h.timed_out || s.timed_out || t.timed_out);
    std::vector<std::string> hl = online(h);
    ASSERT_GE(hl.size(), 3u) << h.out;
    EXPECT_EQ(hl[1], "online: waiting for 2 to join");
    std::vector<std::string> joined = progfix::containing(h.out, " has joined, with ");
    ASSERT_EQ(joined.size(), 2u) << h.out;
    EXPECT_NE(joined[0].find(": 2 here"), std::string::npos) << joined[0];
    EXPECT_NE(joined[1].find(": 3 here"), std::string::npos) << joined[1];
    std::string hash = hash_of({{}, {}, {}, {}});
    for (const char *line : {"online: machine 2: ", "online: machine 3: "})
        EXPECT_EQ(starting_with(h.out, line).size(), 1u) << line << "\n" << h.out;
    for (const char *line : {"online: machine 1 has player 1 to 1", "online: machine 2 has player 2 to 2",
                             "online: machine 3 has player 3 to 3"})
        EXPECT_EQ(starting_with(h.out, line).size(), 1u) << line << "\n" << h.out;
    EXPECT_EQ(starting_with(h.out, "online: starting: each press is used 2 steps late (66 ms); saves " + hash).size(),
              1u) << h.out;
    EXPECT_EQ(starting_with(s.out, "online: joined as machine 2, with player 2 to 2 of 3 machines: each press is used 2 "
                                   "steps late; saves " + hash).size(), 1u) << s.out;
    EXPECT_EQ(starting_with(t.out, "online: joined as machine 3, with player 3 to 3 of 3 machines: each press is used 2 "
                                   "steps late; saves " + hash).size(), 1u) << t.out;
    // Then the three play in lockstep to their 30th vblank, each ending with its statistics.
    for (const Ended *e : {&h, &s, &t})
        EXPECT_NE(online(*e).back().find(" steps; waited for the others "), std::string::npos) << e->out;
    EXPECT_EQ(h.code + s.code + t.code, 0);
}

// Hero packs: the fox is the same on both machines and is played; the owls differ, so it isn't.
TEST(LobbyRun, OnlyTheHeroPacksEveryMachineHasArePlayed)
{
    int port = udpfix::free_port();
    TempFolder mods;
    ASSERT_TRUE(mods.make("/tmp/zp-start-mods-"));
    for (const char *machine : {"host", "joiner"}) {
        std::string packs = mods.path() + "/" + machine + "/Packs/heroes/";
        spit(packs + "fox/hero.json", "{\"name\": \"Fox\"}");
        spit(packs + "owl/hero.json", std::string("{\"name\": \"Owl of the ") + machine + "\"}");
    }
    Program host, joiner;
    host.start({"--host", host_at(port), "--mods-dir", mods.path() + "/host", "--mod", "packs", "--frames", "30"});
    pause_ms(500);
    joiner.start({"--join", host_at(port), "--mods-dir", mods.path() + "/joiner", "--mod", "packs", "--frames", "30"});
    Ended h = host.end(), j = joiner.end();
    ASSERT_FALSE(h.timed_out || j.timed_out);
    EXPECT_EQ(progfix::containing(h.out, " has joined, with 1 controller and 2 hero packs: 2 here").size(), 1u) << h.out;
    std::vector<std::string> said;
    for (const std::string &l : starting_with(h.out, "online: "))
        if (l.find(" played") != std::string::npos)
            said.push_back(l);
    std::vector<std::string> expected = {"online: owl isn't played: machine 2 hasn't its pack, or has another",
                                         "online: 1 hero pack played"};
    EXPECT_EQ(said, expected) << h.out;
    EXPECT_EQ(starting_with(j.out, "online: joined as machine 2, ").size(), 1u) << j.out;
    EXPECT_EQ(h.code + j.code, 0);
}

// Joiners the host turns away, each a real program, and what they say.
TEST(LobbyRun, RefusedJoinersSayWhy)
{
    int port = udpfix::free_port();
    Program host, first, late, other;
    host.start({"--host", host_at(port)}, Archive, 10); // the started games are stopped
    pause_ms(500);
    first.start({"--join", host_at(port)}, Archive, 10);
    other.start({"--join", host_at(port)}, OtherArchive); // another archive is refused even when full
    pause_ms(2500);
    late.start({"--join", host_at(port)}); // the one seat is taken and the game has started
    Ended l = late.end(), o = other.end(), f = first.end(), h = host.end();
    EXPECT_EQ(online(l).back(), "online: That game is full, or has started") << l.out;
    EXPECT_EQ(l.code, 1);
    EXPECT_EQ(online(o).back(), "online: The host's game data isn't the same as this machine's") << o.out;
    EXPECT_EQ(o.code, 1);
    EXPECT_EQ(online(f)[2], "online: in the lobby of " + host_at(port)) << f.out;
    EXPECT_EQ(progfix::containing(h.out, " has joined, with ").size(), 1u) << h.out;
}

// A second host on the same port, and joins that never get as far as a packet, or nobody answers.
TEST(LobbyRun, JoinsAndHostsThatCantBegin)
{
    int port = udpfix::free_port(), nobody = udpfix::free_port();
    Program host;
    host.start({"--host", host_at(port)}, Archive, 8); // nobody joins it: it is stopped
    pause_ms(500);
    struct Case {
        std::vector<std::string> args;
        const char *said;
    } cases[] = {
        {{"--host", host_at(port)}, "online: Can't host a game: is this PC hosting one already?"},
        {{"--join", "KQ7M-2XPU"}, "online: That code isn't right: it's eight letters and digits, as KQ7M-2XPA"},
        {{"--join", ":47000"}, "online: That isn't an address: it's the host's, as 192.168.1.20"},
        {{"--join", "127.0.0.1:70000"}, "online: That isn't an address: it's the host's, as 192.168.1.20"},
        {{"--join", host_at(nobody)}, "online: Nobody's hosting a game at that address"},
    };
    std::vector<std::unique_ptr<Program>> runs;
    for (const Case &c : cases) {
        runs.push_back(std::make_unique<Program>());
        runs.back()->start(c.args);
    }
    for (size_t i = 0; i < runs.size(); i++) {
        Ended e = runs[i]->end();
        EXPECT_FALSE(e.timed_out);
        EXPECT_EQ(online(e).empty() ? "" : online(e).back(), cases[i].said) << e.out;
        EXPECT_EQ(e.code, 1) << cases[i].said;
    }
    Ended h = host.end();
    EXPECT_EQ(starting_with(h.out, "online: machine ").size(), 0u) << h.out;
}

} // namespace
