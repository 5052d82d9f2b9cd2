// --replay with the real program: records the start-up refuses end it with code 1 and the line
// saying why, before anything plays; damaged records, in any build, are refused or end by an
// exit code, never by a signal or a hang.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "platform/data/card_image_fixture.h"
#include "pc/program_fixture.h"

namespace {

using progfix::Ended;
using progfix::Place;
using progfix::starting_with;

// Two tests write a text record into a fresh directory, run the program on it without a window,
// and judge the exit code and printed lines. The first feeds records that are well formed but
// unacceptable and expects one exact message for each. The second starts from a plausible record,
// damages it in several ways, and asks only for an orderly end. Both build their step lines
// through the same helpers.
const std::string Archive = ZP_TESTDATA_DIR "/usa/ZIBBPLOM.DAT";

std::string hex(const void *data, size_t n)
{
    std::string s;
    char two[3];
    for (size_t i = 0; i < n; i++) {
        std::snprintf(two, sizeof two, "%02X", ((const uint8_t *)data)[i]);
        s += two;
    }
    return s;
}

// Player 0 present with the buttons given, the rest absent.
std::string step_line(int step, int buttons)
{
    // The other 25 bytes stay zero. Step 1 with buttons 0x4000 becomes "1 010040" and then 50
    // zeros, low button byte first.
    uint8_t b[28] = {0x01, (uint8_t)buttons, (uint8_t)(buttons >> 8)};
    return std::to_string(step) + " " + hex(b, 28) + "\n";
}

Ended replay(Place &place, const std::string &record, std::vector<std::string> more = {})
{
    EXPECT_TRUE(place.make());
    // The record is passed by its bare name, so the expected messages can quote "game.txt"
    // whatever directory the test got.
    spit(place.cwd + "/game.txt", record);
    std::vector<std::string> args = {"--no-window", "--turbo", "--frames", "600", "--data", Archive, "--replay",
                                     "game.txt"};
    args.insert(args.end(), more.begin(), more.end());
    return progfix::run(place, args, 0, {}, 120);
}

TEST(ReplayRun, RecordsTheStartUpRefuses)
{
    const std::string head = "zibboplom online 3\ndelay 2\nplayers 1\nsettings 0 0 0 0\n";
    struct Case {
        const char *what;
        std::string record;
        std::string line;
    } cases[] = {
        {"version 2", "zibboplom online 2\ndelay 2\n" + step_line(0, 0), "online: game.txt isn't a game's record"},
        {"a hero pack no mod here has", head + "hero 00000000000000AB\n" + step_line(0, 0),
         "online: game.txt needs a hero pack that isn't in a mod that's on here (00000000000000AB)"},
        {"a save the game couldn't have made", head + "save 0 00FF\n" + step_line(0, 0),
         "online: game.txt's save slot 1 isn't one the game could have made (its size)"},
    };
    for (const Case &c : cases) {
        Place place;
        Ended e = replay(place, c.record);
        // A run that timed out has no meaningful exit code, so this is checked first.
        ASSERT_FALSE(e.timed_out) << c.what;
        EXPECT_EQ(e.code, 1) << c.what << "\n" << e.out << e.err;
        std::vector<std::string> online = starting_with(e.out, "online: ");
        // Must be fatal: the next check reads online[0].
        ASSERT_EQ(online.size(), 1u) << c.what << "\n" << e.out;
        EXPECT_EQ(online[0], c.line) << c.what;
        EXPECT_TRUE(starting_with(e.out, "fp ").empty()) << c.what << ": nothing played";
    }
}

TEST(ReplayRun, DamagedRecordsEndByAnExitCode)
{
    SaveSlot good = cardfix::valid_save(2);
    std::string record = "zibboplom online 3\ndelay 3\nplayers 1\nsettings 1 1 0 0\nsave 0 " + hex(&good, sizeof good) + "\n";
    for (int s = 0; s < 40; s++)
        record += step_line(s, s & 1 ? 0x4000 : 0);
    std::vector<std::string> records = {
        record.substr(0, record.size() / 2),
        "zibboplom online 3\ndelay 99999999999999999999\nplayers 99999999999\nsettings -1 x\n" + step_line(0, 0) +
            "99999999999999999999999999999 " + std::string(56, 'F') + "\n",
        "zibboplom online 3\n" + std::string(5000, 'F') + "\n",
    };
    // A fixed seed gives the same damage on each run, so a failing record number can be
    // reproduced.
    std::mt19937 random(1048);
    for (int i = 0; i < 3; i++) {
        std::string t = record;
        for (int k = 0; k < 6; k++)
            t[random() % t.size()] = (char)(random() % 256);
        records.push_back(t);
    }
    for (size_t i = 0; i < records.size(); i++) {
        Place place;
        Ended e = replay(place, records[i], {"--skip-intro"});
        EXPECT_FALSE(e.timed_out) << "record " << i;
        // Damage may leave a record that still plays, so 0 is as good as 1 here.
        EXPECT_TRUE(e.code == 0 || e.code == 1) << "record " << i << " ended with " << e.code << "\n" << e.err;
    }
}

} // namespace
