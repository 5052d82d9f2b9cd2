// The settings in whole runs of the program: --check-sticks, --key-bind in the start line,
// a settings file read and saved by a player's run, and a full disk while saving.
#include <gtest/gtest.h>

#include "pc/program_fixture.h"

namespace {

using namespace progfix;

class SettingsRun : public testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(place.make()); }
    std::string settings_file() const { return place.user + "/settings.ini"; }
    Place place;
};

TEST_F(SettingsRun, CheckSticksPassesAndEnds)
{
    Ended end = run(place, {"--check-sticks"});
    EXPECT_EQ(end.code, 0) << end.err;
    EXPECT_EQ(end.out, "sticks ok\n");
    EXPECT_EQ(end.err, "");
    EXPECT_EQ(place.left(), "");
}

// --key-bind pairs in order, with swaps, names in any case; unknown buttons and keys are passed
// over. A test run shows them in its start line and saves nothing.
TEST_F(SettingsRun, KeyBindsReachTheStartLine)
{
    Ended end = run(place, {"--no-window", "--frames", "1", "--data", place.root.path() + "/none", "--key-bind",
                            "CROSS", "x", "--key-bind", "l1", "Mouse Left", "--key-bind", "nothing", "Q",
                            "--key-bind", "r1", "nokey"});
    std::vector<std::string> keys = starting_with(end.out, "settings (start): keys: ");
    ASSERT_EQ(keys.size(), 1u) << end.out;
    EXPECT_EQ(keys[0], "settings (start): keys: cross X, circle Z, square A, triangle S, start Return, "
                       "select Right Shift, l1 Mouse Left, r1 W, l2 1, r2 2, up Up, down Down, left Left, right Right");
    EXPECT_EQ(place.left(), "");
}

// A player's run (--add-hero saves and ends) reads the file, keeps what it can't check out,
// and writes it whole; a second run finds the first one's change.
TEST_F(SettingsRun, APlayersRunReadsAndSavesTheFile)
{
    spit(settings_file(), "fps=60\nantialias=3\nmod=on First\n");
    Ended end = run(place, {"--add-hero", "Second"});
    EXPECT_EQ(end.code, 0) << end.err;
    EXPECT_EQ(last_line(end.out), "add-hero: Second on");
    std::string text = slurp(settings_file());
    EXPECT_NE(text.find("\nfps=60\n"), std::string::npos) << text;
    EXPECT_NE(text.find("\nantialias=1\n"), std::string::npos) << text;
    EXPECT_NE(text.find("\nmod=on First\nmod=on Second\n"), std::string::npos) << text;
    EXPECT_EQ(listing(place.user).find(".new"), std::string::npos) << listing(place.user);

    // A disk that fills up while saving: the old file stays whole and the run says so.
    const std::string before = slurp(settings_file());
    end = run(place, {"--add-hero", "Third"}, 1000);
    EXPECT_EQ(end.code, 0) << end.err;
    EXPECT_NE(end.out.find("settings: " + settings_file() + " not saved: "), std::string::npos) << end.out;
    EXPECT_EQ(slurp(settings_file()), before);
    EXPECT_EQ(listing(place.user).find(".new"), std::string::npos) << listing(place.user);
}

} // namespace
