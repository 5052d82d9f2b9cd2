// The record of an online game and its replay in this process: the header's exact lines, the
// step lines, where the record goes, the records a replay refuses and why, the steps it plays
// and where it stops, a replay recorded again, and damaged records that must neither crash nor
// start anything they shouldn't.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "net/net_local.h"
#include "platform/data/card_image_fixture.h"
#include "platform/data/files_fixture.h"
#include "platform/data/mods_fixture.h"
#include "platform/data/saves.h"
#include "platform/settings.h"

namespace {

using Bytes = std::vector<uint8_t>;

// Two digits a byte with nothing between them, so n bytes give 2n digits: 00, 7F and A5 come out
// as "007FA5". Upper case is the form the recorder writes; the lower-case form serves to show that
// a replay reads both.
std::string hex(const uint8_t *b, size_t n, bool lower = false)
{
    std::string s;
    // Room for two digits and the terminator, which is enough because a uint8_t never prints
    // longer than two hex digits.
    char two[3];
    for (size_t i = 0; i < n; i++) {
        std::snprintf(two, sizeof two, lower ? "%02x" : "%02X", b[i]);
        s += two;
    }
    return s;
}

// A step's 28 bytes: player 0 has sticks and presses cross and up, player 1 is present with
// nothing pressed, players 2 and 3 are absent; the step number goes into player 1's buttons so
// that every step differs.
Bytes step_bytes(int step)
{
    // Four players of 7 bytes each. In a player's bytes the first says what is there and the next
    // two are the buttons, low byte first.
    Bytes b(28, 0);
    const uint8_t first[7] = {0x03, 0x10, 0x40, 0x80, 0x80, 0x80, 0x80};
    std::memcpy(b.data(), first, 7);
    b[7] = 0x01;
    b[8] = (uint8_t)step;
    // The buttons' low byte, then the high one: step 99 gives 63 00. A replay that skipped a step
    // or gave one twice would show up as other bytes.
    b[9] = (uint8_t)(step >> 8);
    return b;
}

// A step as the record holds it: the number in decimal, one blank, 56 hex digits and the line's
// end. For step 1 the digits start at character 2, which the tests that cut lines up rely on.
std::string step_line(int step, bool lower = false)
{
    Bytes b = step_bytes(step);
    return std::to_string(step) + " " + hex(b.data(), b.size(), lower) + "\n";
}

// The options, the lobby, the settings and the save slots are globals of the process, so they are
// reset both before and after a test; otherwise one test's session would carry over into the next.
class Record : public ::testing::Test {
protected:
    TempFolder dir;
    // The file that replay() writes and plays. The recording tests also give it as the record
    // option's path, so what it holds depends on the test.
    std::string path;
    void SetUp() override
    {
        ASSERT_TRUE(dir.make("/tmp/zp-netrec-"));
        path = dir.path() + "/game.txt";
        configure(nullptr);
        net_lobby_reset();
        settings_defaults();
        saves_set_folder(nullptr);
    }
    void TearDown() override
    {
        net_lobby_reset();
        saves_set_folder(nullptr);
        configure(nullptr);
    }
    // Sets the options with the given record path. Null leaves the place to the saves folder, and
    // since SetUp has set that to null as well, a host then keeps no record unless the test asks
    // for one.
    void configure(const char *record)
    {
        NetOptions o = {};
        o.joiners = 1;
        // Steps count from 0, so the zeros of the empty options would name a real step here; -1
        // names none.
        o.differ = o.vanish = o.stall_step = -1;
        o.record = record;
        net_configure(&o);
    }
    // Starts the replay of text, with the log it wrote.
    int32_t replay(const std::string &text, std::string *log = nullptr)
    {
        spit(path, text);
        // The capture is ended below even when the caller wants no log, because gtest allows one
        // capture of stdout at a time and the next would abort.
        testing::internal::CaptureStdout();
        int32_t r = net_replay_start(path.c_str());
        std::string out = testing::internal::GetCapturedStdout();
        if (log)
            *log = out;
        // 1 when the replay has started, 0 when the record was refused. A started replay stays on
        // after this returns, so a test that loops calls net_lobby_reset before the next one.
        return r;
    }
};

// The header is compared as whole text, so the order of its lines counts too: delay, players,
// settings, hero packs, then saves. The settings stand as skip_intro, skip_loading, cheat_menu and
// extra_heroes, here 1 0 0 1.
TEST_F(Record, TheHeaderLinesAndTheStepLines)
{
    struct Case {
        const char *what;
        // The hashes of the packs played. DEADBEEF has only 8 digits and shows the zeros put in
        // front to make 16; the other hash needs all 64 bits.
        std::vector<uint64_t> packs;
        std::string expected;
    } cases[] = {
        {"no hero packs and slot 2 empty", {},
         "zibboplom online 3\ndelay 5\nplayers 3\nsettings 1 0 0 1\n"
         "save 0 007FA5\nsave 1 FF\nsave 3 100B\n"},
        {"two hero packs", {0xDEADBEEFull, 0xFEDCBA9876543210ull},
         "zibboplom online 3\ndelay 5\nplayers 3\nsettings 1 0 0 1\n"
         "hero 00000000DEADBEEF\nhero FEDCBA9876543210\n"
         "save 0 007FA5\nsave 1 FF\nsave 3 100B\n"},
    };
    for (const Case &c : cases) {
        net_lobby_reset();
        configure(path.c_str());
        // Bytes that catch bad printing: 00 and 0B need their leading zero, and A5 and FF have the
        // top bit set, which a signed char would print as FFFFFFA5.
        const uint8_t s0[] = {0x00, 0x7F, 0xA5}, s1[] = {0xFF}, s3[] = {0x10, 0x0B};
        saves_put(0, s0, 3);
        saves_put(1, s1, 1);
        // No data and length 0 leave the slot empty, and an empty slot gets no line: the expected
        // text goes from save 1 to save 3.
        saves_put(2, nullptr, 0);
        saves_put(3, s3, 2);
        saves_in_memory(1);
        settings()->skip_intro = 1;
        settings()->skip_loading = 0;
        settings()->cheat_menu = 0;
        settings()->extra_heroes = 1;
        Role = 1;
        NumMachines = 2;
        // The header's players are the pads of the machines added up: 2 here and 1 on the joiner
        // give "players 3".
        Machines[0].pads = 2;
        Machines[1].pads = 1;
        Delay = 5;
        NumPlayed = (int32_t)c.packs.size();
        for (size_t i = 0; i < c.packs.size(); i++)
            Played[i] = c.packs[i];
        // The file is read back while the record is still open, so the header has to reach it at
        // once and not wait for the close.
        net_record();
        EXPECT_EQ(slurp(path), c.expected) << c.what;
        net_record(); // open already: nothing written again
        Bytes b0 = step_bytes(0), b1 = step_bytes(1);
        net_record_step(0, b0.data());
        net_record_step(1, b1.data());
        net_record_close();
        // Step 0 is spelled out here instead of coming from step_line, so that a mistake in the
        // helpers can't hide the same mistake in the recorder.
        EXPECT_EQ(slurp(path), c.expected + "0 03104080808080010000000000000000000000000000000000000000\n" + step_line(1))
            << c.what;
    }
}

// The option's path wins over the saves folder and needs no game. Without the option, a record
// needs both a game (role 1 or 2) and a saves folder.
TEST_F(Record, WhereTheRecordGoes)
{
    struct Case {
        const char *what;
        int32_t role;
        bool folder, option;
        bool written;     // at the default path, or the option's
        bool says_where;  // the line naming the default path
    } cases[] = {
        {"a host, by default in the saves folder", 1, true, false, true, true},
        {"a joiner, by default in the saves folder", 2, true, false, true, true},
        {"no saves folder", 1, false, false, false, false},
        {"no game", 0, true, false, false, false},
        {"the option's path, even with no game", 0, true, true, true, false},
        {"the option's path as a joiner", 2, false, true, true, false},
    };
    for (const Case &c : cases) {
        net_lobby_reset();
        // The test never makes this folder itself, so the default cases also need the program to
        // make it.
        std::string folder = dir.path() + "/saves", kept = folder + "/last-online-game.txt";
        // Both files go before each case, or a record left by the case before would pass for one
        // written now.
        std::remove(kept.c_str());
        std::remove(path.c_str());
        saves_set_folder(c.folder ? folder.c_str() : nullptr);
        configure(c.option ? path.c_str() : nullptr);
        Role = c.role;
        testing::internal::CaptureStdout();
        net_record();
        std::string log = testing::internal::GetCapturedStdout();
        net_record_close();
        const std::string &at = c.option ? path : kept;
        // slurp gives "<missing>" for a file that isn't there, so this compares whether a record
        // exists with whether one should.
        EXPECT_EQ(slurp(at) != "<missing>", c.written) << c.what;
        if (!c.option) {
            EXPECT_EQ(slurp(path), "<missing>") << c.what;
        }
        // The whole log is compared: a record at the default path is announced, while one at the
        // option's path, or none at all, leaves the log empty.
        EXPECT_EQ(log, c.says_where ? "online: this game's presses are kept in " + kept + ", to play it again (--replay)\n"
                                    : "")
            << c.what;
    }
}

// A record that can't be written is not kept, and the log says why; a link at its name is
// never followed (it would empty whatever it names).
TEST_F(Record, ARecordThatCantBeWrittenIsNotKept)
{
    const std::string nowhere = dir.path() + "/no/such/folder/game.txt", linked = dir.path() + "/linked.txt",
                      target = dir.path() + "/precious";
    spit(target, "the player's own file");
    ASSERT_EQ(symlink(target.c_str(), linked.c_str()), 0);
    const struct {
        std::string at;
        // The system's own words for the folder that doesn't exist, and the program's words for
        // the link, which it turns down although the file could be opened.
        const char *why;
    } cases[] = {
        {nowhere, "No such file or directory"},
        {linked, "a link is at that name"},
    };
    for (const auto &c : cases) {
        net_lobby_reset();
        configure(c.at.c_str());
        Role = 1;
        testing::internal::CaptureStdout();
        net_record();
        Bytes b = step_bytes(0);
        // With no record open, the step and the close must do nothing. The log is taken after
        // both, so a second message from either would fail the comparison.
        net_record_step(0, b.data());
        net_record_close();
        EXPECT_EQ(testing::internal::GetCapturedStdout(),
                  "online: this game's presses aren't kept: " + c.at + " can't be written (" + c.why + ")\n");
    }
    EXPECT_EQ(slurp(nowhere), "<missing>");
    EXPECT_EQ(slurp(target), "the player's own file") << "written through the link";
}

TEST_F(Record, RecordsAReplayRefuses)
{
    SaveSlot good = cardfix::valid_save(2);
    std::string good_hex = hex((const uint8_t *)&good, sizeof good);
    // A good header, so that in the cases built on it the line added after it is the reason for
    // the refusal.
    const std::string head = "zibboplom online 3\ndelay 2\nplayers 2\nsettings 0 0 0 0\n";
    // "online 30" begins like the right first line, so comparing only the beginning would let it
    // through. Slots count from 0 in a record and from 1 in the message: "save 1" is reported as
    // slot 2, and "save 4" names no slot. A pack's hash is reported in upper case however the
    // record writes it.
    struct Case {
        const char *what;
        std::string text;
        std::string line; // after "online: " and the path
    } cases[] = {
        {"version 2", "zibboplom online 2\ndelay 2\n" + step_line(0), " isn't a game's record"},
        {"version 30", "zibboplom online 30\n", " isn't a game's record"},
        {"another file", "# notes\nzibboplom online 3\n", " isn't a game's record"},
        {"an empty file", "", " isn't a game's record"},
        {"a pack that isn't here", head + "hero 0123456789abcdef\n" + step_line(0),
         " needs a hero pack that isn't in a mod that's on here (0123456789ABCDEF)"},
        {"a save of two bytes", head + "save 1 00FF\n" + step_line(0),
         "'s save slot 2 isn't one the game could have made (its size)"},
        {"a save cut short", head + "save 3 " + good_hex.substr(0, 400) + "\n",
         "'s save slot 4 isn't one the game could have made (its size)"},
        {"a save slot 5", head + "save 4 " + good_hex + "\n", " isn't a game's record"},
        {"a save with no slot", head + "save x\n", " isn't a game's record"},
    };
    for (const Case &c : cases) {
        // The opposite of the 0 in the header, so a setting taken from a refused record and not
        // given back would show.
        settings()->skip_intro = 1;
        std::string log;
        EXPECT_EQ(replay(c.text, &log), 0) << c.what;
        EXPECT_EQ(log, "online: " + path + c.line + "\n") << c.what;
        // Nothing of the refused record stays: no replay, the own settings and save files back.
        EXPECT_EQ(Role, 0) << c.what;
        EXPECT_EQ(settings()->skip_intro, 1) << c.what;
        EXPECT_EQ(InMemory, 0) << c.what;
    }
    std::string log;
    // Done without replay(), which would create the file. A record that can't be opened gets the
    // same sentence as a file that isn't one.
    std::string missing = dir.path() + "/none.txt";
    testing::internal::CaptureStdout();
    EXPECT_EQ(net_replay_start(missing.c_str()), 0);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "online: " + missing + " isn't a game's record\n");
}

TEST_F(Record, AReplayTakesTheHeaderAndPlaysTheSteps)
{
    SaveSlot good = cardfix::valid_save(3);
    struct Case {
        const char *what;
        bool lower;
    } cases[] = {{"upper-case hex", false}, {"lower-case hex", true}};
    for (const Case &c : cases) {
        std::string text = "zibboplom online 3\ndelay 4\nplayers 3\nsettings 1 1 0 1\nsave 2 " +
                           hex((const uint8_t *)&good, sizeof good, c.lower) + "\n" + step_line(0, c.lower) +
                           step_line(1, c.lower);
        // The header says 1, so this 0 shows twice: the replay must change it, and the reset at
        // the end must bring it back.
        settings()->skip_intro = 0;
        saves_put(0, "x", 1); // a slot left from before must not leak into the replay
        std::string log;
        ASSERT_EQ(replay(text, &log), 1) << c.what;
        EXPECT_EQ(log, "online: playing " + path + " again\n") << c.what;
        // Role 3 is a replay, beside 0 for no game, 1 for a host and 2 for a joiner.
        EXPECT_EQ(Role, 3) << c.what;
        EXPECT_EQ(Delay, 4) << c.what;
        EXPECT_EQ(ReplayPlayers, 3) << c.what;
        EXPECT_EQ(settings()->skip_intro, 1) << c.what;
        EXPECT_EQ(settings()->skip_loading, 1) << c.what;
        EXPECT_EQ(settings()->cheat_menu, 0) << c.what;
        EXPECT_EQ(settings()->extra_heroes, 1) << c.what;
        uint8_t back[1024];
        // Length 0 means an empty slot: the record has no line for slot 0, so the byte put there
        // above must be gone.
        EXPECT_EQ(saves_get(0, back, sizeof back), 0) << c.what;
        ASSERT_EQ(saves_get(2, back, sizeof back), (int)sizeof good) << c.what;
        EXPECT_EQ(std::memcmp(back, &good, sizeof good), 0) << c.what;
        int32_t next = 0;
        uint8_t now[28];
        for (int step = 0; step < 2; step++) {
            // Fills the step's 28 bytes and moves next on by one. The caller keeps next and hands
            // it back on the following call.
            net_replay_step(&next, now);
            EXPECT_EQ(next, step + 1) << c.what;
            EXPECT_EQ(Bytes(now, now + 28), step_bytes(step)) << c.what << ", step " << step;
        }
        net_lobby_reset();
        EXPECT_EQ(settings()->skip_intro, 0) << c.what << ": the own settings are back after the session";
    }
}

// Where a replay stops: the record's end, or the first step line it can't read, ends the
// program with code 0 and the line naming the step it stopped at.
TEST_F(Record, AReplayEndsAtTheFirstStepItCantRead)
{
    const std::string head = "zibboplom online 3\ndelay 1\nplayers 1\nsettings 0 0 0 0\n";
    std::string hundred;
    for (int s = 0; s < 100; s++)
        hundred += step_line(s);
    std::string l1 = step_line(1);
    // The 56 digits of step 1 without the "1 " before them and the line's end after them, so that
    // each case can spoil one part of the line.
    std::string pairs = l1.substr(2, 56);
    // "27 bytes" keeps 54 digits, and "G0" takes the place of the sixth pair. The overlong line
    // still plays as step 1 from its first 28 bytes, but the record then ends at step 2, although
    // a good line for step 2 follows. An empty line likewise ends the record before the good line
    // after it.
    struct Case {
        const char *what;
        std::string steps;
        int played; // steps played before the end
    } cases[] = {
        {"cut after step 99", hundred, 100},
        {"the next line numbers another step", step_line(0) + step_line(2), 1},
        {"27 bytes", step_line(0) + "1 " + pairs.substr(0, 54) + "\n", 1},
        {"a pair that isn't hex", step_line(0) + "1 " + pairs.substr(0, 10) + "G0" + pairs.substr(12) + "\n", 1},
        {"a pair cut by the line's end", step_line(0) + "1 " + pairs.substr(0, 55) + "\n", 1},
        {"a huge step number", "99999999999999999999999 " + pairs + "\n", 0},
        {"no blank", "1" + pairs + "\n", 0},
        {"an empty line", step_line(0) + "\n" + step_line(1), 1},
        {"a line too long for a step", step_line(0) + "1 " + pairs + std::string(200, '0') + "\n" + step_line(2), 2},
        {"no step at all", "", 0},
    };
    for (const Case &c : cases) {
        // The replay starts even when the first step line is bad or there is none: the header
        // alone decides that, and the steps are read as they are played.
        ASSERT_EQ(replay(head + c.steps), 1) << c.what;
        int32_t next = 0;
        uint8_t now[28];
        for (int s = 0; s < c.played; s++)
            net_replay_step(&next, now);
        EXPECT_EQ(next, c.played) << c.what;
        std::string ends = "online: the record ends at step " + std::to_string(c.played) + "\n";
        // The call ends the process, so gtest runs it in a child. Only the child's stderr is
        // matched, so stdout is sent there first; otherwise the sentence would not be seen.
        EXPECT_EXIT(
            {
                dup2(STDERR_FILENO, STDOUT_FILENO);
                net_replay_step(&next, now);
            },
            ::testing::ExitedWithCode(0), ends)
            << c.what;
        // The exit took place in the child, so here the replay is still on and has to be ended
        // before the next case.
        net_lobby_reset();
    }
}

TEST_F(Record, AReplayRecordedAgainKeepsTheHeaderAndNoSteps)
{
    SaveSlot good = cardfix::valid_save(1);
    std::string header = "zibboplom online 3\ndelay 7\nplayers 2\nsettings 0 1 1 0\nsave 1 " +
                         hex((const uint8_t *)&good, sizeof good) + "\n";
    std::string again = dir.path() + "/again.txt";
    // Set before the replay starts, because the start itself writes the new record's header; the
    // check right after it finds the header complete.
    configure(again.c_str());
    ASSERT_EQ(replay(header + step_line(0) + step_line(1)), 1);
    // The header has to come back byte for byte: the same delay, players, settings and save, in
    // upper-case hex, and neither of the two steps.
    EXPECT_EQ(slurp(again), header);
    int32_t next = 0;
    uint8_t now[28];
    net_replay_step(&next, now);
    net_replay_step(&next, now);
    Bytes b = step_bytes(0);
    net_record_step(0, b.data()); // even when asked, a replay's steps aren't written
    net_record_close();
    EXPECT_EQ(slurp(again), header);
}

// A replay told to record to the very file it plays (by its own name or another link to it)
// keeps that record as it was: opening it for writing would empty it under the replay.
TEST_F(Record, AReplayNeverWritesOverTheRecordItPlays)
{
    const std::string record = "zibboplom online 3\ndelay 2\nplayers 1\nsettings 0 0 0 0\n" + step_line(0) +
                               step_line(1) + step_line(2);
    // A second name for the same file (a hard link). Comparing the two paths as text would not
    // show that they are one file.
    const std::string link = dir.path() + "/link.txt";
    struct Case {
        const char *what;
        std::string record_to;
    } cases[] = {{"its own name", path}, {"a link to it", link}};
    for (const Case &c : cases) {
        spit(path, record);
        std::remove(link.c_str());
        // link() fails when the name is taken, hence the remove before it. The colons are needed
        // because the local string named link hides the function.
        ASSERT_EQ(::link(path.c_str(), link.c_str()), 0);
        configure(c.record_to.c_str());
        testing::internal::CaptureStdout();
        int32_t started = net_replay_start(path.c_str());
        testing::internal::GetCapturedStdout();
        ASSERT_EQ(started, 1) << c.what;
        EXPECT_EQ(slurp(path), record) << c.what;
        int32_t next = 0;
        uint8_t now[28];
        // Playing to the last step shows that the whole record is still there, not just the part
        // read at the start.
        for (int step = 0; step < 3; step++)
            net_replay_step(&next, now);
        EXPECT_EQ(next, 3) << c.what << ": every step of the record is played";
        Bytes want = step_bytes(2);
        EXPECT_EQ(Bytes(now, now + 28), want) << c.what;
        // The reset ends the session, and the record is compared once more after it, in case
        // closing were to write to the file.
        net_lobby_reset();
        EXPECT_EQ(slurp(path), record) << c.what;
    }
}

// Damaged records: random bytes, a good record cut anywhere or with bytes changed, huge
// numbers. Each is refused or starts; none crashes or leaves a replay behind when refused.
TEST_F(Record, DamagedRecordsAreRefusedOrStartCleanly)
{
    SaveSlot good = cardfix::valid_save(2);
    std::string record = "zibboplom online 3\ndelay 3\nplayers 2\nsettings 1 0 1 0\nsave 0 " +
                         hex((const uint8_t *)&good, sizeof good) + "\n" + step_line(0) + step_line(1);
    std::vector<std::string> texts = {
        "zibboplom online 99999999999999999999\n",
        "zibboplom online 3\ndelay 99999999999999999999\nplayers -5\nsettings 99999999999 -1 x\n",
        "zibboplom online 3\nhero FFFFFFFFFFFFFFFFFFFFFFFFFFFF\n",
        "zibboplom online 3\nsave 0 " + std::string(5000, 'F') + "\n",
        "zibboplom online 3\nsave 99999999999999999999 00\n",
        "zibboplom online 3\n" + std::string(10000, 'x'),
    };
    // A fixed seed gives the same damage on every run, so a record number in a failure can be
    // found again. The six texts above are records 0 to 5, and the random ones start at 6.
    std::mt19937 random(48);
    for (int i = 0; i < 150; i++) {
        std::string t = record;
        switch (i % 3) {
        case 0:
            // The remainder is below the present size, so at least one byte is cut off, and
            // sometimes all of them.
            t.resize(random() % t.size());
            break;
        case 1:
            // Up to four bytes change, since the same place may be picked twice or given the value
            // it already had.
            for (int k = 0; k < 4; k++)
                t[random() % t.size()] = (char)(random() % 256);
            break;
        default:
            t.assign(random() % 3000, 0);
            for (char &ch : t)
                ch = (char)(random() % 256);
            // Half of the random texts (i = 5, 11, 17 and so on) get a good first line; without it
            // they would almost surely be refused there and the reading of the later lines would
            // go untested.
            if (i % 2)
                t = "zibboplom online 3\n" + t;
            break;
        }
        texts.push_back(t);
    }
    for (size_t i = 0; i < texts.size(); i++) {
        int32_t r = replay(texts[i]);
        EXPECT_TRUE(r == 0 || r == 1) << "record " << i;
        // A refusal must leave no role behind, and a start must leave the replay's.
        EXPECT_EQ(Role, r == 1 ? 3 : 0) << "record " << i;
        // Checked after refusals too: whatever number the record gives, the delay stays within 0
        // to 30 and the players within 0 to 4, the most a step's 28 bytes can hold.
        EXPECT_TRUE(Delay >= 0 && Delay <= 30) << "record " << i;
        EXPECT_TRUE(ReplayPlayers >= 0 && ReplayPlayers <= 4) << "record " << i;
        net_lobby_reset();
    }
}

} // namespace

namespace {

// A replay with hero packs: every pack the record names must be one of an active mod here, and
// the game then sees only those, in the record's order.
class RecordPacks : public Mods {
protected:
    void TearDown() override
    {
        // The session ends while the mods are still there, because a replay holds its packs'
        // places in their list; the base class's own clearing up comes after.
        net_lobby_reset();
        Mods::TearDown();
    }
};

TEST_F(RecordPacks, TheRecordsPacksAreTheOnlyOnesPlayed)
{
    write("a", "heroes/blue_fox/hero.json", "{}");
    write("b", "heroes/red_cat/hero.json", "{\"name\": \"cat\"}");
    scan();
    mods_set_on(0, 1);
    mods_set_on(1, 1);
    ASSERT_EQ(mods_heroes_all(), 2);
    const uint64_t fox = mods_hero_hash(0), cat = mods_hero_hash(1);
    ASSERT_NE(fox, cat);
    // Two lines of 22 characters and the terminator take 45 bytes.
    char lines[80];
    // The cat comes first, against the order of the mods, so that the record's order can be told
    // from the list's. One hash is in lower case and one in upper, and both must be found.
    std::snprintf(lines, sizeof lines, "hero %016llx\nhero %016llX\n", (unsigned long long)cat, (unsigned long long)fox);
    std::string path = folder + "/game.txt", again = folder + "/again.txt";
    spit(path, std::string("zibboplom online 3\ndelay 2\nplayers 1\nsettings 0 0 0 1\n") + lines +
                   "0 01000000000000000000000000000000000000000000000000000000\n");
    NetOptions o = {};
    o.record = again.c_str();
    net_configure(&o);
    testing::internal::CaptureStdout();
    ASSERT_EQ(net_replay_start(path.c_str()), 1);
    testing::internal::GetCapturedStdout();
    ASSERT_EQ(NumPlayed, 2);
    EXPECT_EQ(Played[0], cat);
    // Where the pack stands among all the heroes here: the cat is played first but is number 1 in
    // the list, and the fox is played second and is number 0.
    EXPECT_EQ(PlayedAt[0], 1);
    EXPECT_EQ(Played[1], fox);
    EXPECT_EQ(PlayedAt[1], 0);
    ASSERT_EQ(mods_heroes_count(), 2);
    // During the replay an index means the place in the record, so hero 0 is now the cat, though
    // its hash was read as number 1 above.
    EXPECT_STREQ(mods_hero_id(0), "red_cat");
    EXPECT_STREQ(mods_hero_id(1), "blue_fox");
    // The replay recorded again names the packs in the same order, in upper-case hex.
    std::snprintf(lines, sizeof lines, "hero %016llX\nhero %016llX\n", (unsigned long long)cat, (unsigned long long)fox);
    EXPECT_EQ(slurp(again), std::string("zibboplom online 3\ndelay 2\nplayers 1\nsettings 0 0 0 1\n") + lines);
    net_lobby_reset();
    EXPECT_EQ(mods_heroes_count(), 2) << "after the session every pack is seen again";
    // Takes the record option back, which this fixture's TearDown doesn't do.
    NetOptions none = {};
    net_configure(&none);
}

// A game plays each pack once: a record naming one again (a made-up record) plays it once, as
// the game it claims to be did, and the record made of the replay names it once.
TEST_F(RecordPacks, APackNamedAgainIsPlayedOnce)
{
    write("a", "heroes/blue_fox/hero.json", "{}");
    write("b", "heroes/red_cat/hero.json", "{\"name\": \"cat\"}");
    scan();
    mods_set_on(0, 1);
    mods_set_on(1, 1);
    ASSERT_EQ(mods_heroes_all(), 2);
    const uint64_t fox = mods_hero_hash(0), cat = mods_hero_hash(1);
    char named[4][40];
    std::snprintf(named[0], sizeof named[0], "hero %016llX\n", (unsigned long long)cat);
    std::snprintf(named[1], sizeof named[1], "hero %016llx\n", (unsigned long long)cat); // the same, lower case
    std::snprintf(named[2], sizeof named[2], "hero %016llX\n", (unsigned long long)fox);
    std::string heroes;
    // Thirty lines in turns of cat, cat in lower case and fox: 20 name the cat and 10 the fox, yet
    // two packs are to be played, in the order in which they are first named.
    for (int i = 0; i < 30; i++)
        heroes += named[i % 3];
    const std::string head = "zibboplom online 3\ndelay 2\nplayers 1\nsettings 0 0 0 1\n";
    std::string path = folder + "/game.txt", again = folder + "/again.txt";
    spit(path, head + heroes + "0 01000000000000000000000000000000000000000000000000000000\n");
    NetOptions o = {};
    o.record = again.c_str();
    net_configure(&o);
    testing::internal::CaptureStdout();
    ASSERT_EQ(net_replay_start(path.c_str()), 1);
    testing::internal::GetCapturedStdout();
    // The two spellings of the cat's hash count as one pack, so packs are told apart by the hash's
    // value and not by its text.
    ASSERT_EQ(NumPlayed, 2);
    EXPECT_EQ(Played[0], cat);
    EXPECT_EQ(Played[1], fox);
    ASSERT_EQ(mods_heroes_count(), 2);
    EXPECT_STREQ(mods_hero_id(0), "red_cat");
    EXPECT_STREQ(mods_hero_id(1), "blue_fox");
    // The first and third spellings: each pack once, in upper case, with the cat still first.
    EXPECT_EQ(slurp(again), head + named[0] + named[2]);
    net_lobby_reset();
    NetOptions none = {};
    net_configure(&none);
}

} // namespace
