// The command line's scripted input: event keys across --then, sticks, the macro's list, pad
// events, and each table's room (one more ends the program with 2). Expected values are worked
// out from the options' rules by hand.
#include <cstring>

#include "options_fixture.h"

namespace options_test {

// --- Scripted input and event keys --------------------------------------------------------------------

TEST_F(Options, ThenMovesScriptedOptionsToTheNextEpoch)
{
    // A key is the epoch times 100000000 plus the vblank given, and each --then raises the epoch
    // by one for the options after it. Pad words are read as hex, vblanks as decimal. A result of
    // -1 means the whole list was read and no exit status was asked for.
    ASSERT_EQ(read({"--press", "100", "4000", "--then", "--press", "100", "10", "--shot", "7", "a.png", "--then",
                    "--frames", "30", "--macro-until", "9"}),
              -1);
    ASSERT_EQ(NumPresses, 2);
    EXPECT_EQ(Presses[0].key, 100);
    EXPECT_EQ(Presses[0].bits, 0x4000);
    // One --then came before this press, so 1 * 100000000 + 100.
    EXPECT_EQ(Presses[1].key, 100000100);
    EXPECT_EQ(Presses[1].bits, 0x10);
    ASSERT_EQ(NumShots, 1);
    EXPECT_EQ(Shots[0].key, 100000007);
    EXPECT_EQ(str(Shots[0].path), "a.png");
    // Two --then options precede --frames 30, so the stop lies in epoch 2 and not 30 vblanks after
    // the start.
    EXPECT_EQ(StopAt, 200000030);
    EXPECT_EQ(MacroUntil, 200000009);
    EXPECT_EQ(ParseEpoch, 2);
    EXPECT_EQ(Opts.test_run, 1);

    clear();
    ASSERT_EQ(read({"--turbo"}), -1);
    EXPECT_EQ(Turbo, 1);
    EXPECT_EQ(TurboFrom, 0);
    clear();
    ASSERT_EQ(read({"--then", "--turbo", "--then"}), -1);
    EXPECT_EQ(Turbo, 1);
    // TurboFrom holds a bare epoch number, not a key, and the --then after --turbo doesn't move
    // it.
    EXPECT_EQ(TurboFrom, 1) << "turbo from the epoch it was read in";
}

TEST_F(Options, Sticks)
{
    // Both axes are hex in either case, with an optional sign or 0x prefix; a prefix without
    // digits reads as 0.
    ASSERT_EQ(read({"--stick", "5", "80", "c0", "--stick", "6", "FF", "+0", "--stick", "7", "0x20", "0x"}), -1);
    ASSERT_EQ(NumSticks, 3);
    const int want[3][3] = {{5, 0x80, 0xC0}, {6, 0xFF, 0}, {7, 0x20, 0}};
    for (int i = 0; i < 3; i++) {
        EXPECT_EQ(Sticks[i].key, want[i][0]) << "stick " << i;
        EXPECT_EQ(Sticks[i].x, want[i][1]) << "stick " << i;
        EXPECT_EQ(Sticks[i].y, want[i][2]) << "stick " << i;
    }
}

TEST_F(Options, Macro)
{
    // Steps are split at commas or semicolons, with hex bits before the colon. A step whose length
    // is missing or negative is dropped whole and takes no entry, so "7,3:2" leaves only {3, 2}. A
    // second --macro appends its steps, but its start replaces the first one's.
    const struct {
        const char *name;
        Args args;
        int32_t from;
        std::vector<std::pair<int32_t, int32_t>> steps; // bits, length
    } cases[] = {
        {"two steps", {"--macro", "0", "10:5;20:5"}, 0, {{0x10, 5}, {0x20, 5}}},
        {"comma and semicolon", {"--macro", "3", "4000:2,10:1;0:6"}, 3, {{0x4000, 2}, {0x10, 1}, {0, 6}}},
        {"empty list", {"--then", "--macro", "7", ""}, 100000007, {}},
        {"empty steps skipped", {"--macro", "1", ";;8:3;"}, 1, {{8, 3}}},
        {"a step without length", {"--macro", "1", "7,3:2"}, 1, {{3, 2}}},
        {"a negative length", {"--macro", "1", "7:-4,3:2"}, 1, {{3, 2}}},
        {"junk in a step", {"--macro", "1", "1zz:4"}, 1, {{1, 4}}},
        {"two macros add up", {"--macro", "1", "8:3", "--macro", "9", "4:2"}, 9, {{8, 3}, {4, 2}}},
    };
    for (const auto &c : cases) {
        // Steps append to those already in the table, so without this each case would also count
        // the steps of the cases before it.
        clear();
        ASSERT_EQ(read(c.args), -1) << c.name;
        EXPECT_EQ(MacroFrom, c.from) << c.name;
        ASSERT_EQ(MacroSteps, (int32_t)c.steps.size()) << c.name;
        int32_t length = 0;
        for (size_t i = 0; i < c.steps.size(); i++) {
            EXPECT_EQ(Macro[i].bits, c.steps[i].first) << c.name << ", step " << i;
            EXPECT_EQ(Macro[i].length, c.steps[i].second) << c.name << ", step " << i;
            length += c.steps[i].second;
        }
        EXPECT_EQ(MacroLength, length) << c.name;
    }

    // A full macro is no error: the steps that don't fit are left out.
    clear();
    // The numbers 1 to 70 are written in decimal but read as hex, so the 64th and last step that
    // fits has the bits 0x64, which is 100, not 64.
    std::string list;
    for (int i = 0; i < 70; i++)
        list += std::to_string(i + 1) + ":1;";
    ASSERT_EQ(read({"--macro", "0", list, "--macro", "50", "5:5"}), -1);
    EXPECT_EQ(MacroSteps, 64);
    EXPECT_EQ(MacroLength, 64);
    EXPECT_EQ(Macro[63].bits, 0x64);
    // The second --macro finds no room for its step, yet still moves the start.
    EXPECT_EQ(MacroFrom, 50);
}

TEST_F(Options, PadEvents)
{
    // Pads are numbered from 1 here and from 0 in the table, so --pad-press 2 is stored as pad 1.
    ASSERT_EQ(read({"--pad-press", "2", "10", "4000", "--pad-stick", "1", "100", "100", "-100", "--pad-unplug", "4",
                    "7", "--then", "--pad-plug", "3", "8", "--key-press", "12", "Return", "--key-press", "13", "mouse forward", "--mouse", "14", "300",
                    "200", "click", "--mouse", "15", "1", "2", "right", "--mouse", "16", "0", "0", "up", "--mouse",
                    "17", "0", "0", "down", "--mouse", "18", "5", "6", "wiggle"}),
              -1);
    // The fourth number is the kind: 0 press, 1 unplug, 2 plug, 3 key, 4 stick, 5 mouse. For the
    // mouse the third number is the action, 1 to 4 for click, right, up and down; an unknown word
    // such as "wiggle" gives 0 but keeps its event and position.
    const PadEvent want[] = {
        {1, 10, 0x4000, 0, 0, 0},
        {0, 100, 0, 4, 100, -100},
        {3, 7, 0, 1, 0, 0},
        {2, 100000008, 0, 2, 0, 0},
        {0, 100000012, 40, 3, 0, 0},
        {0, 100000013, 4101, 3, 0, 0},
        {0, 100000014, 1, 5, 300, 200},
        {0, 100000015, 2, 5, 1, 2},
        {0, 100000016, 3, 5, 0, 0},
        {0, 100000017, 4, 5, 0, 0},
        {0, 100000018, 0, 5, 5, 6},
    };
    const int n = sizeof want / sizeof want[0];
    ASSERT_EQ(NumPadEvents, n);
    for (int i = 0; i < n; i++) {
        const PadEvent &g = PadEvents[i], &w = want[i];
        // Comparing the fields as vectors makes a failure print all six of both events.
        EXPECT_EQ(std::vector<int32_t>({g.pad, g.at, g.value, g.kind, g.x, g.y}),
                  std::vector<int32_t>({w.pad, w.at, w.value, w.kind, w.x, w.y}))
            << "event " << i;
    }

    clear();
    // An unknown key name is reported and adds no event, but unlike a full table it doesn't end
    // the reading.
    EXPECT_EQ(read({"--key-press", "12", "NoSuchKey", "--skip-intro"}), -1);
    EXPECT_EQ(err, "--key-press: no key called NoSuchKey\n");
    EXPECT_EQ(NumPadEvents, 0);
    EXPECT_EQ(Opts.skip_intro, 1) << "reading goes on after it";
}

// Each table takes its number of entries; one more ends the program with 2, naming the option.
TEST_F(Options, FullTables)
{
    // The count is a pointer because it is looked at after each read; the last five rows share one
    // counter.
    const struct {
        const char *name;
        Args one;
        int room;
        const int32_t *count;
    } cases[] = {
        {"--shot", {"--shot", "1", "a.png"}, 64, &NumShots},
        {"--stick", {"--stick", "1", "80", "80"}, 256, &NumSticks},
        {"--press", {"--press", "1", "10"}, 512, &NumPresses},
        {"--pad-press", {"--pad-press", "1", "1", "10"}, 512, &NumPadEvents},
        {"--pad-stick", {"--pad-stick", "2", "1", "5", "5"}, 512, &NumPadEvents},
        {"--pad-plug", {"--pad-plug", "3", "1"}, 512, &NumPadEvents},
        {"--key-press", {"--key-press", "1", "A"}, 512, &NumPadEvents},
        {"--mouse", {"--mouse", "1", "5", "5", "click"}, 512, &NumPadEvents},
    };
    for (const auto &c : cases) {
        clear();
        EXPECT_EQ(read(repeat(c.one, c.room)), -1) << c.name;
        EXPECT_EQ(*c.count, c.room) << c.name;
        clear();
        EXPECT_EQ(read(repeat(c.one, c.room + 1)), 2) << c.name;
        EXPECT_EQ(err, std::string("unknown option ") + c.name + "\n");
        // The entry too many is refused before it is counted, so the count stays at the table's
        // room.
        EXPECT_EQ(*c.count, c.room) << c.name;
    }

    // The event options share one table.
    clear();
    // 511 presses and one mouse event make 512, so the --pad-press after them is the one refused
    // and named.
    Args args = repeat({"--pad-press", "1", "1", "10"}, 511);
    for (const char *w : {"--mouse", "1", "5", "5", "click", "--pad-press", "4", "1", "10"})
        args.push_back(w);
    EXPECT_EQ(read(args), 2);
    EXPECT_EQ(err, "unknown option --pad-press\n");
    clear();
    // With the table full, room is checked before the key's name: the error is the full table's,
    // not the one about an unknown key.
    args = repeat({"--pad-press", "1", "1", "10"}, 512);
    for (const char *w : {"--key-press", "1", "NoSuchKey"})
        args.push_back(w);
    EXPECT_EQ(read(args), 2);
    EXPECT_EQ(err, "unknown option --key-press\n");
}

} // namespace options_test
