// A recorded online game played again: a host and a joiner on this machine's own address play a
// crate round in lockstep, each keeping its record; the two records hold the same steps, and
// --replay of the host's on one machine, with no network, prints the same fingerprint lines as
// the game that made it. A record cut after step 99 replays steps 0 to 99 and ends there, and a
// replay recorded again keeps only the header.
#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <string>
#include <thread>
#include <vector>

#include "pc/program_fixture.h"
#include "udp_fixture.h"

namespace {

using progfix::Ended;
using progfix::Place;
using progfix::starting_with;

const std::string Archive = ZP_TESTDATA_DIR "/usa/ZIBBPLOM.DAT";

// The game's own options, the same for the players and the replay: --bot makes player 1 a
// computer player in the game's state, so every machine and the replay are given it alike.
const std::vector<std::string> Game = {"--no-window", "--turbo", "--frames",       "8000", "--skip-intro", "--bot",
                                       "--mode",      "0",       "--fingerprints", "30",   "--data",       Archive};

std::vector<std::string> with(std::vector<std::string> more)
{
    std::vector<std::string> all = Game;
    all.insert(all.end(), more.begin(), more.end());
    return all;
}

std::vector<std::string> step_lines(const std::string &record)
{
    std::vector<std::string> steps;
    for (const std::string &l : progfix::lines_of(record))
        if (!l.empty() && l[0] >= '0' && l[0] <= '9')
            steps.push_back(l);
    return steps;
}

std::string header_of(const std::string &record)
{
    std::string h;
    for (const std::string &l : progfix::lines_of(record))
        if (l.empty() || l[0] < '0' || l[0] > '9')
            h += l + "\n";
    return h;
}

// 1 when a replay plays its steps: a record of one step ends at step 1. Every test here needs it.
bool replays_play()
{
    static int known = -1;
    if (known < 0) {
        Place place;
        if (!place.make())
            return false;
        spit(place.cwd + "/one.txt", "zibboplom online 3\ndelay 1\nplayers 1\nsettings 0 0 0 0\n0 01" +
                                         std::string(54, '0') + "\n");
        Ended e = progfix::run(place, {"--no-window", "--turbo", "--frames", "200", "--data", Archive, "--replay", "one.txt"},
                               0, {}, 60);
        known = e.out.find("online: the record ends at step 1\n") != std::string::npos;
    }
    return known == 1;
}

class RecordRun : public ::testing::Test {
protected:
    static Place host_place;
    static std::string host_out, joiner_out, host_record, joiner_record;
    static int host_code, joiner_code;

    // One online game for every test here: made once.
    static void SetUpTestSuite()
    {
        if (!replays_play())
            return;
        Place joiner_place;
        if (!host_place.make() || !joiner_place.make())
            return;
        int port = udpfix::free_port();
        std::string at = "127.0.0.1:" + std::to_string(port);
        std::future<Ended> host = std::async(std::launch::async, [at] {
            return progfix::run(host_place,
                                with({"--online-local", "--host", at, "--net-delay", "2", "--net-record",
                                      "game.txt"}),
                                0, {}, 240);
        });
        std::this_thread::sleep_for(std::chrono::milliseconds(500));
        Ended j = progfix::run(joiner_place,
                               with({"--online-local", "--join", at, "--net-record", "game.txt"}), 0, {}, 240);
        Ended h = host.get();
        host_out = h.out;
        joiner_out = j.out;
        host_code = h.timed_out ? -1 : h.code;
        joiner_code = j.timed_out ? -1 : j.code;
        host_record = slurp(host_place.cwd + "/game.txt");
        joiner_record = slurp(joiner_place.cwd + "/game.txt");
    }

    Ended replay(const std::string &record, std::vector<std::string> more = {})
    {
        Place place;
        EXPECT_TRUE(place.make());
        spit(place.cwd + "/replayed.txt", record);
        std::vector<std::string> args = with({"--replay", "replayed.txt"});
        args.insert(args.end(), more.begin(), more.end());
        // Longer than the game: the record's end, not the frame count, ends the replay.
        for (std::string &a : args)
            if (a == "8000")
                a = "9000";
        Ended e = progfix::run(place, args, 0, {}, 240);
        last_place_cwd = place.cwd;
        last_again = slurp(place.cwd + "/again.txt");
        return e;
    }
    void SetUp() override
    {
        ASSERT_TRUE(replays_play()) << "a record of one step doesn't replay to its end";
    }
    std::string last_place_cwd, last_again;
};

Place RecordRun::host_place;
std::string RecordRun::host_out, RecordRun::joiner_out, RecordRun::host_record, RecordRun::joiner_record;
int RecordRun::host_code = -1, RecordRun::joiner_code = -1;

TEST_F(RecordRun, BothPlayersKeepTheSameSteps)
{
    ASSERT_EQ(host_code, 0) << host_out;
    ASSERT_NE(host_record, "<missing>") << host_out;
    ASSERT_NE(joiner_record, "<missing>") << joiner_out;
    EXPECT_NE(host_out.find("exit flags 800"), std::string::npos) << "the round reached its result\n" << host_out;
    // Two players, one each; the delay asked for; the intro skipped; no packs; both headers alike.
    EXPECT_EQ(host_record.rfind("zibboplom online 3\ndelay 2\nplayers 2\nsettings 1 ", 0), 0u)
        << host_record.substr(0, 200);
    EXPECT_EQ(header_of(host_record), header_of(joiner_record));
    std::vector<std::string> hs = step_lines(host_record), js = step_lines(joiner_record);
    ASSERT_GE(hs.size(), 100u) << host_out;
    size_t common = std::min(hs.size(), js.size());
    EXPECT_GE(common, 100u);
    for (size_t i = 0; i < common; i++) {
        ASSERT_EQ(hs[i], js[i]) << "step " << i;
        ASSERT_EQ(hs[i].rfind(std::to_string(i) + " ", 0), 0u) << hs[i];
    }
    // Both players are present in every step: flags byte 1 or more for players 1 and 2.
    for (const std::string &l : hs) {
        std::string bytes = l.substr(l.find(' ') + 1);
        ASSERT_EQ(bytes.size(), 56u) << l;
        EXPECT_NE(bytes.substr(0, 2), "00") << l;
        EXPECT_NE(bytes.substr(14, 2), "00") << l;
        EXPECT_EQ(bytes.substr(28), std::string(28, '0')) << l;
    }
}

TEST_F(RecordRun, AReplayPrintsTheRecordedGamesFingerprints)
{
    ASSERT_NE(host_record, "<missing>") << host_out;
    std::vector<std::string> played = starting_with(host_out, "fp ");
    ASSERT_GE(played.size(), 10u) << host_out;
    Ended e = replay(host_record);
    ASSERT_FALSE(e.timed_out);
    EXPECT_EQ(e.code, 0) << e.err;
    std::vector<std::string> again = starting_with(e.out, "fp ");
    size_t steps = step_lines(host_record).size();
    EXPECT_EQ(starting_with(e.out, "online: ").back(), "online: the record ends at step " + std::to_string(steps))
        << e.out;
    // The replay prints a line every 30 steps it played; the host printed the same ones, and
    // maybe one more for a step it played after its record's last line was written.
    ASSERT_GE(again.size(), 2u) << e.out;
    size_t common = std::min(played.size(), again.size());
    EXPECT_GE(common + 1, played.size());
    for (size_t i = 0; i < common; i++)
        ASSERT_EQ(again[i], played[i]) << "fingerprint line " << i;
}

TEST_F(RecordRun, ARecordCutAfterStep99EndsAtStep100)
{
    ASSERT_GE(step_lines(host_record).size(), 100u) << host_out;
    std::string cut = host_record.substr(0, host_record.find("\n100 ") + 1);
    ASSERT_EQ(step_lines(cut).size(), 100u);
    Ended e = replay(cut);
    ASSERT_FALSE(e.timed_out);
    EXPECT_EQ(e.code, 0) << e.err;
    std::vector<std::string> online = starting_with(e.out, "online: ");
    ASSERT_EQ(online.size(), 2u) << e.out;
    EXPECT_EQ(online[0], "online: playing replayed.txt again");
    EXPECT_EQ(online[1], "online: the record ends at step 100");
    // Steps 30, 60 and 90 are printed, as the host printed them.
    std::vector<std::string> played = starting_with(host_out, "fp "), again = starting_with(e.out, "fp ");
    ASSERT_EQ(again.size(), 3u) << e.out;
    ASSERT_GE(played.size(), 3u);
    for (size_t i = 0; i < 3; i++)
        EXPECT_EQ(again[i], played[i]);
}

TEST_F(RecordRun, AReplayRecordedAgainKeepsOnlyTheHeader)
{
    ASSERT_NE(host_record, "<missing>") << host_out;
    Ended e = replay(host_record, {"--net-record", "again.txt"});
    ASSERT_FALSE(e.timed_out);
    EXPECT_EQ(e.code, 0) << e.err;
    EXPECT_EQ(last_again, header_of(host_record));
}

} // namespace

namespace {

// A record written here: one player, present from step 0, who holds cross from step 200 to step
// 299 (or never), once the level has loaded. Two replays of one record print the same lines;
// the presses change nothing before step 200 and the game's pads while cross is held. The
// prints count the game's steps from its first fingerprint, a few steps after the first online
// step, so the print of step 150 comes before step 200 and the print of step 240 while cross is
// held.
std::string written_record(bool presses)
{
    std::string r = "zibboplom online 3\ndelay 1\nplayers 1\nsettings 1 0 0 0\n";
    for (int s = 0; s < 400; s++) {
        bool cross = presses && s >= 200 && s < 300;
        r += std::to_string(s) + (cross ? " 01004000000000" : " 01000000000000") + std::string(42, '0') + "\n";
    }
    return r;
}

Ended replay_written(const std::string &record)
{
    Place place;
    EXPECT_TRUE(place.make());
    spit(place.cwd + "/written.txt", record);
    return progfix::run(place,
                        {"--no-window", "--turbo", "--frames", "2000", "--skip-intro", "--mode", "0", "--fingerprints",
                         "30", "--data", Archive, "--replay", "written.txt"},
                        0, {}, 120);
}

TEST(RecordRunWritten, AReplayPlaysTheStepsButtonsTheSameEachTime)
{
    ASSERT_TRUE(replays_play()) << "a record of one step doesn't replay to its end";
    Ended still = replay_written(written_record(false)), again = replay_written(written_record(false)),
          pressed = replay_written(written_record(true));
    for (const Ended *e : {&still, &again, &pressed}) {
        ASSERT_FALSE(e->timed_out);
        EXPECT_EQ(e->code, 0) << e->err;
        EXPECT_EQ(starting_with(e->out, "online: ").back(), "online: the record ends at step 400") << e->out;
    }
    std::vector<std::string> a = starting_with(still.out, "fp "), b = starting_with(again.out, "fp "),
                             c = starting_with(pressed.out, "fp ");
    ASSERT_GE(a.size(), 12u) << still.out;
    EXPECT_EQ(a, b) << "two replays of one record differ";
    ASSERT_EQ(c.size(), a.size()) << pressed.out;
    for (size_t i = 0; i < 5; i++)
        EXPECT_EQ(c[i], a[i]) << "steps 30 to 150: nothing pressed yet";
    auto pads = [](const std::string &line) { return line.substr(line.find(" pads "), 15); };
    ASSERT_EQ(a[7].rfind("fp 240 ", 0), 0u) << a[7];
    EXPECT_NE(pads(c[7]), pads(a[7])) << "step 240: cross is held";
}

} // namespace
