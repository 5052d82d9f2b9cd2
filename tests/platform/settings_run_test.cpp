// The settings in whole runs of the program: --check-sticks, --key-bind in the start line,
// a settings file read and saved by a player's run, and a full disk while saving.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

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

// A settings file that is there but isn't read (over 1 MiB, no plain file, a link to nothing) may
// still be the player's: the run says why, leaves it as it is and saves nothing over it.
TEST_F(SettingsRun, ARefusedSettingsFileIsLeftAsItIs)
{
    struct Case {
        const char *what;
        const char *why;
        void (*plant)(const std::string &file);
        bool (*still)(const std::string &file);
    };
    static const std::string Big = "fps=60\n" + std::string((1 << 20) + 1, ';') + "\n";
    const Case cases[] = {
        {"a file over 1 MiB", "it's over 1 MiB, and a settings file is a few hundred bytes",
         [](const std::string &f) { spit(f, Big); }, [](const std::string &f) { return slurp(f) == Big; }},
        {"a pipe", "it isn't a plain file", [](const std::string &f) { ASSERT_EQ(mkfifo(f.c_str(), 0600), 0); },
         [](const std::string &f) {
             struct stat st;
             return lstat(f.c_str(), &st) == 0 && S_ISFIFO(st.st_mode);
         }},
        // The player's file on a drive that isn't mounted now: the link stays for when it is.
        {"a link to a file that isn't there", "it's a link to a file that isn't there",
         [](const std::string &f) { ASSERT_EQ(symlink((f + ".elsewhere").c_str(), f.c_str()), 0); },
         [](const std::string &f) {
             struct stat st;
             return lstat(f.c_str(), &st) == 0 && S_ISLNK(st.st_mode) && lstat((f + ".elsewhere").c_str(), &st) != 0;
         }},
    };
    for (const Case &c : cases) {
        Place own;
        ASSERT_TRUE(own.make()) << c.what;
        const std::string file = own.user + "/settings.ini";
        c.plant(file);
        Ended end = run(own, {"--add-hero", "Second"});
        EXPECT_EQ(end.code, 0) << c.what << ": " << end.err;
        EXPECT_NE(end.out.find("settings: " + file + " not read: " + c.why +
                               ". It's left as it is, and this run's settings aren't saved over it\n"),
                  std::string::npos)
            << c.what << ": " << end.out;
        EXPECT_NE(end.out.find("settings: " + file + " not saved: it wasn't read at the start (" + c.why + ")\n"),
                  std::string::npos)
            << c.what << ": " << end.out;
        EXPECT_TRUE(c.still(file)) << c.what << ": the file was written over";
        EXPECT_EQ(listing(own.user).find(".new"), std::string::npos) << c.what << ": " << listing(own.user);
    }
}

} // namespace
