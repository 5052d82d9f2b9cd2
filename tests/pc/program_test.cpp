// The built program run as a player or a launcher runs it: its exit codes, the lines it
// prints, and what it leaves on the machine. Every run gets an empty home, user folder and
// working folder of its own and no display, so a run that writes anywhere, or waits for a
// window, shows. (The runs about the game's data and its dumps are program_data_test.cpp.)
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "platform/data/files_fixture.h"
#include "program_fixture.h"

namespace {

using namespace progfix;

// Starts the program as a process of its own for each table row or run, and compares its exit code
// and what it wrote to standard output and error with what's expected. The runs cover command line
// errors, start-up failures, settings, one-off jobs, pacing and repeatability. In these tables 0
// is a run that did its work, 2 a command line or card job that's refused, and 1 an online start
// that failed. Most tests also ask place.left() whether the run wrote anything.
const std::string Archive = ZP_TESTDATA_DIR "/usa/ZIBBPLOM.DAT";
class ProgramRun : public testing::Test {
protected:
    // A failed ASSERT here makes gtest skip the test's body, so no run starts without its own
    // folders.
    void SetUp() override { ASSERT_TRUE(place.make()); }
    // New for each test but shared by the runs inside one, so a file left by an early table row
    // also fails the rows after it.
    Place place;
};

TEST_F(ProgramRun, ToolsAndCommandLineErrorsEndBeforeAnythingIsSetUp)
{
    // Both texts are compared whole. Options are read from left to right: --version ends the run
    // before a bad option behind it is seen, while a bad option in front wins with code 2. An
    // option short of its values, such as --window with only a width, is reported as unknown.
    struct Case {
        std::vector<std::string> args;
        int code;
        const char *out;
        const char *err;
    } cases[] = {
        {{"--version"}, 0, "zibboplom 1.7.1\n", ""},
        {{"--version", "--no-such-option"}, 0, "zibboplom 1.7.1\n", ""},
        {{"--no-such-option", "--version"}, 2, "", "unknown option --no-such-option\n"},
        {{"--no-window", "--data"}, 2, "", "unknown option --data\n"},
        {{"--window", "800"}, 2, "", "unknown option --window\n"},
        {{"--frames"}, 2, "", "unknown option --frames\n"},
    };
    for (const Case &c : cases) {
        std::string name = c.args[0] + (c.args.size() > 1 ? " " + c.args[1] : "");
        Ended end = run(place, c.args);
        EXPECT_EQ(end.code, c.code) << name << ": stderr " << end.err;
        EXPECT_EQ(end.out, c.out) << name;
        EXPECT_EQ(end.err, c.err) << name;
        EXPECT_EQ(place.left(), "") << name << ": expected nothing written";
    }
}

TEST_F(ProgramRun, TestRunPlaysItsFramesAndLeavesNoTrace)
{
    // Two lengths show that the count on the last line follows --frames and isn't fixed.
    for (int frames : {300, 45}) {
        Ended end = run(place, {"--no-window", "--frames", std::to_string(frames), "--data", Archive});
        ASSERT_FALSE(end.timed_out) << frames << " frames: the run didn't end; its output:\n" << end.out;
        EXPECT_EQ(end.code, 0) << frames << " frames: stderr " << end.err;
        EXPECT_EQ(last_line(end.out), std::to_string(frames) + " vblanks") << frames << " frames";
        EXPECT_EQ(end.err, "") << frames << " frames";
        // The defaults, not a settings file's values; no folders line in a test run.
        EXPECT_NE(end.out.find("settings (start): window 1280x960, render 0x0, 30 FPS, vsync 1,"), std::string::npos)
            << end.out;
        EXPECT_NE(end.out.find("\ngame: the USA disc (QTRV-61823)\n"), std::string::npos) << end.out;
        EXPECT_TRUE(starting_with(end.out, "folders: ").empty()) << end.out;
        EXPECT_EQ(place.left(), "") << frames << " frames: a test run writes nothing";
    }
}

TEST_F(ProgramRun, ARunWithoutAWindowOrAnEndKeepsRealTime)
{
    // Killed after two seconds: at 30 game steps a second it has written two or three
    // fingerprint lines (one every 30 steps); unpaced it would have written hundreds.
    Ended end = run(place, {"--no-window", "--fingerprints", "30", "--data", Archive}, 0, {}, 2);
    EXPECT_TRUE(end.timed_out) << "a run without an end goes on: " << end.code << " " << end.err;
    size_t prints = starting_with(end.out, "fp ").size();
    // Only an upper limit: a slow machine may print fewer lines, or none, without failing. Two
    // seconds at 30 steps a second are 60 steps, so about two lines, and 5 leaves some slack.
    EXPECT_LE(prints, 5u) << "expected at most 5 fingerprint lines in two seconds, got " << prints;
    EXPECT_NE(end.out.find("\ngame: the USA disc (QTRV-61823)\n"), std::string::npos) << end.out;
}

TEST_F(ProgramRun, StartUpSaysWhatItCantDo)
{
    // A null last means the game must not start. The first row has no --no-window, so it relies on
    // the run having no display. An unknown hero's name is only reported and the game plays on,
    // but a player number outside 0 to 3 ends the run with code 2.
    struct Case {
        const char *name;
        std::vector<std::string> args;
        int code;
        const char *err;
        const char *last;
    } cases[] = {
        {"no window", {"--frames", "30"}, 0, "No window; running without one.\n", "30 vblanks"},
        {"no such extra hero", {"--no-window", "--frames", "30", "--extra-hero", "0", "Nobody"}, 0,
         "--extra-hero: no extra hero called Nobody\n", "30 vblanks"},
        {"an extra hero for no player", {"--no-window", "--frames", "30", "--extra-hero", "4", "Nobody"}, 2,
         "--extra-hero: 4 isn't allowed: it takes 0 to 3\n", nullptr},
        // A test run shows no box for it; the reason is on standard output.
        {"online play that can't start", {"--no-window", "--frames", "30", "--join", "127.0.0.1:47000"}, 1, "",
         nullptr},
    };
    for (const Case &c : cases) {
        std::vector<std::string> args = c.args;
        args.insert(args.end(), {"--data", Archive});
        Ended end = run(place, args);
        ASSERT_FALSE(end.timed_out) << c.name << ": " << end.out;
        EXPECT_EQ(end.code, c.code) << c.name << ": " << end.err;
        EXPECT_EQ(end.err, c.err) << c.name;
        // A run that plays ends with its vblank count, so finding that word nowhere in the output
        // shows that no frames were played.
        if (c.last)
            EXPECT_EQ(last_line(end.out), c.last) << c.name;
        else
            EXPECT_EQ(end.out.find("vblanks"), std::string::npos) << c.name << ": the game didn't start";
        EXPECT_EQ(place.left(), "") << c.name;
    }
}

TEST_F(ProgramRun, SettingsForTheRunComeFromTheCommandLine)
{
    // Each run ends after the settings are logged, at its dump.
    const std::string dump = place.root.path() + "/0.bin";
    // The first two rows differ only in the case of the variable's value, and just the exact
    // spelling gives fullscreen. The third shows that a test run ignores the variable. In the
    // last, XBOX is accepted in capitals and logged in lower case.
    struct Case {
        const char *name;
        std::vector<std::string> args;
        const char *env;
        const char *first; // the first settings line
        const char *prompts;
        bool folders;      // the folders line is printed
    } cases[] = {
        {"a player's run for the launcher's big picture", {}, "RECOMPLAUNCHER_MODE=bigpicture",
         "fullscreen 1280x960, render 0x0, 30 FPS,", "prompts auto,", true},
        {"only bigpicture exactly", {}, "RECOMPLAUNCHER_MODE=BigPicture", "window 1280x960, render 0x0, 30 FPS,",
         "prompts auto,", true},
        {"a test run keeps the defaults", {"--no-window"}, "RECOMPLAUNCHER_MODE=bigpicture",
         "window 1280x960, render 0x0, 30 FPS,", "prompts original,", false},
        {"overrides",
         {"--no-window", "--window", "800", "600", "--render", "0", "0", "--fps", "60", "--prompts", "XBOX", "--vsync",
          "0", "--antialias", "4", "--upscale", "2", "--widescreen"},
         "", "window 800x600, render 0x0, 60 FPS, vsync 0, widescreen 1, antialias 4, smooth 0, upscale 2,",
         "prompts xbox,", false},
    };
    for (const Case &c : cases) {
        std::vector<std::string> args = c.args;
        // The rows give no --frames, so without this dump the runs would have no end. Its contents
        // aren't looked at.
        args.insert(args.end(), {"--data", Archive, "--dump-read", "0", dump});
        std::vector<std::string> env;
        // An empty env stands for no variable at all, so nothing is handed to run.
        if (c.env[0])
            env.push_back(c.env);
        Ended end = run(place, args, 0, env);
        EXPECT_EQ(end.code, 0) << c.name << ": " << end.err;
        std::vector<std::string> lines = starting_with(end.out, "settings (start): ");
        // Must stop the test here, as lines[0] and lines[1] are read next.
        ASSERT_GE(lines.size(), 2u) << c.name << ": " << end.out;
        // Position 0 makes this a prefix match, so settings logged after the expected part can
        // change freely. The comma that ends each expected text keeps "upscale 2," from matching a
        // longer number.
        EXPECT_EQ(lines[0].find(std::string("settings (start): ") + c.first), 0u)
            << c.name << ": expected " << c.first << ", got " << lines[0];
        EXPECT_NE(lines[1].find(c.prompts), std::string::npos) << c.name << ": " << lines[1];
        EXPECT_EQ(starting_with(end.out, "folders: ").size(), c.folders ? 1u : 0u) << c.name;
    }
}

// Values an option doesn't take end the run before anything is set up, with the option and what
// it takes, rather than playing on with the settings as they were.
TEST_F(ProgramRun, ValuesThatDontCountEndTheRun)
{
    // The message names the value at fault, not the first one given: for 800 and 0 it's the 0. A
    // -1 is read as a value, not as another option.
    const struct {
        std::vector<std::string> args;
        const char *err;
    } cases[] = {
        {{"--window", "800", "0"}, "--window: 0 isn't allowed: it takes 1 to 16384\n"},
        {{"--render", "-1", "5"}, "--render: -1 isn't allowed: it takes 0 to 16384\n"},
        {{"--fps", "45"}, "--fps: 45 isn't allowed: it takes 0, 30, 60, 120 or unlimited\n"},
        {{"--antialias", "3"}, "--antialias: 3 isn't allowed: it takes 1, 2, 4 or 8\n"},
        {{"--upscale", "3"}, "--upscale: 3 isn't allowed: it takes 1, 2 or 4\n"},
    };
    for (const auto &c : cases) {
        // Complete without the row's option, so a value let through by mistake would play 30
        // frames and end with 0 instead of 2. The option comes last, yet nothing may be printed
        // before it's refused.
        std::vector<std::string> args = {"--no-window", "--frames", "30", "--data", Archive};
        args.insert(args.end(), c.args.begin(), c.args.end());
        Ended end = run(place, args);
        EXPECT_EQ(end.code, 2) << c.args[0];
        EXPECT_EQ(end.err, c.err) << c.args[0];
        EXPECT_EQ(end.out, "") << c.args[0] << ": expected nothing set up";
    }
}

TEST_F(ProgramRun, JobsThatEndTheProgramBeforeTheData)
{
    // Only a path, the test doesn't create it. Giving it gets the import past the check for a
    // saves folder and on to the missing card.
    const std::string saves = place.root.path() + "/saves";
    struct Case {
        const char *name;
        std::vector<std::string> args;
        int code;
        const char *last;
    } cases[] = {
        {"add-hero", {"--no-window", "--add-hero", "Some Pack"}, 0, "add-hero: Some Pack on"},
        {"a card without a saves folder", {"--no-window", "--import-card", "card.srm"}, 2,
         "card import: THERE'S NOWHERE TO KEEP SAVES"},
        {"a card that isn't there", {"--no-window", "--saves", saves, "--import-card", "card.srm"}, 2,
         "card import: THE FILE CAN'T BE READ"},
    };
    for (const Case &c : cases) {
        Ended end = run(place, c.args);
        EXPECT_EQ(end.code, c.code) << c.name << ": " << end.err;
        EXPECT_EQ(last_line(end.out), c.last) << c.name;
        // The "game: " line names the disc once its data is open, and these runs aren't given any
        // --data.
        EXPECT_TRUE(starting_with(end.out, "game: ").empty()) << c.name << ": the data isn't opened";
        EXPECT_EQ(place.left(), "") << c.name;
    }
}

TEST_F(ProgramRun, FingerprintsAreTheSameInTwoRuns)
{
    std::vector<std::string> prints[2];
    for (auto &p : prints) {
        Ended end = run(place, {"--no-window", "--frames", "300", "--fingerprints", "30", "--data", Archive});
        ASSERT_FALSE(end.timed_out) << end.out;
        // A run that failed would leave a shorter list and be mistaken for a difference between
        // the runs.
        ASSERT_EQ(end.code, 0) << end.err;
        p = starting_with(end.out, "fp ");
    }
    // Two empty lists are equal, so without this check the comparison would pass with no
    // fingerprints printed.
    EXPECT_FALSE(prints[0].empty()) << "expected fingerprint lines";
    EXPECT_EQ(prints[0], prints[1]);
}

} // namespace
