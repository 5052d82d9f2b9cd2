// The host's calls before anything fills them: each entry does what the host does when it has
// nothing there, so a program of the lower libraries alone runs on without crashing.
#include <gtest/gtest.h>

#include <cstring>

#include "platform/platform_host.h"
#include "platform/sound_options.h"
#include "pc/host/platform_fixture.h"

namespace {

using namespace platformfix;

// Adds nothing to its base; it gives these tests a suite name of their own.
class HostCallsUnfilled : public PlatformTest {};

TEST_F(HostCallsUnfilled, AnswerAsAHostWithNothingThere)
{
    const HostCallTable &h = HostCallsNull;
    // Four different values, so the last case can tell whether pad_sticks wrote over the first or
    // the last of them.
    uint8_t sticks[4] = {1, 2, 3, 4};
    // Filled with letters, so a first byte of 0 proves that the call ended the text itself.
    char about[8] = "xxxxxxx";
    h.about(about, sizeof about);
    // The calls run while the array is being filled, from top to bottom, as braces guarantee. So
    // pad_sticks has already run when the last entry looks at sticks, and the loop below only
    // compares stored answers.
    struct Case {
        const char *what;
        int64_t got, expected;
    } cases[] = {
        {"pad 0 (the local pad: nothing pressed)", h.pad(0), 0},
        {"pad 1 (no pad in the slot)", h.pad(1), -1},
        {"pad 0's sticks", h.pad_sticks(0, sticks), 0},
        {"pad 0's motors", h.pad_rumbles(0), 0},
        {"the clock after a wait", h.wait_vblanks(3), 0},
        {"the pacing's counter", (int64_t)h.pace_counter(), 0},
        {"the pacing's frequency", (int64_t)h.pace_frequency(), 0},
        {"the poll (nobody asked to quit)", h.poll(), 1},
        {"the mouse's bits for button 1", h.mouse_controls(1), 0},
        {"a window", h.window() != nullptr, 0},
        {"a 100000 x 100000 window fits (no display to fit)", h.window_fits(100000, 100000), 1},
        {"the about line's first byte", about[0], 0},
        {"player 1's device (keyboard)", h.prompt_device(), 0},
        {"the controller's prompts (keyboard)", h.pad_prompts(), 6},
        {"online", h.online(), 0},
        {"online players", h.online_players(), 0},
        {"the overlay loaded", h.overlay_loaded(), -1},
        {"entry 991 is code", h.overlay_is_code(991), 1},
        {"the common data's entry -1 is code", h.overlay_is_code(-1), 1},
        {"entry 5 is code", h.overlay_is_code(5), 0},
        {"sticks untouched", sticks[0] == 1 && sticks[3] == 4, 1},
    };
    for (const Case &c : cases)
        EXPECT_EQ(c.got, c.expected) << c.what << ": expected " << c.expected << ", got " << c.got;

    HostMouse mouse;
    // Every byte is set to something other than zero first, so a field that reads 0 was written by
    // the call.
    std::memset(&mouse, 0x55, sizeof mouse);
    h.mouse(&mouse);
    EXPECT_EQ(mouse.x, 0.0f);
    EXPECT_EQ(mouse.inside + mouse.moved + mouse.left + mouse.right + mouse.wheel, 0) << "the mouse reads as still";

    // The calls with nothing to answer return without touching anything.
    const int16_t frames[4] = {1, 2, 3, 4};
    const uint8_t pixels[4] = {};
    h.pad_step();
    h.pad_motors(0, 1, 255);
    h.audio_queue(frames, 2);
    h.mouse_for_menus(1);
    h.set_icon(pixels, 1, 1);
    h.overlay_load(nullptr);
    h.savestate_drop();
    h.achievements_loaded();
    h.online_tag_draw(0, 10, 10);
    // The capture has to start before log_game and ends with GetCapturedStdout; gtest allows one
    // capture of stdout at a time.
    testing::internal::CaptureStdout();
    h.log_game();
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "") << "no game, no lines";
}

TEST_F(HostCallsUnfilled, TheEndStillEndsTheProgram)
{
    // EXPECT_EXIT runs the call in a child process, so the exit doesn't take the test program with
    // it. The last argument is a pattern for stderr, and an empty one matches whatever is there.
    EXPECT_EXIT(HostCallsNull.finish(3), testing::ExitedWithCode(3), "");
    // Without a message the stop counts as a normal end, code 0; with one, as below, the code is 1
    // and the message goes to stderr.
    EXPECT_EXIT(HostCallsNull.online_stop(nullptr), testing::ExitedWithCode(0), "");
    EXPECT_EXIT(
        {
            StopAt = 0; // a test run: no message box
            HostCallsNull.online_stop("THE HOST LEFT");
        },
        testing::ExitedWithCode(1), "THE HOST LEFT");
}

TEST_F(HostCallsUnfilled, TheOwnSoundOptionsReadOffline)
{
    // Both start at 7, which no case expects, so the zeros below must come from machine().
    int32_t first = 7, pads = 7;
    // The order of the entries matters: machine(0, ...) fills first and pads, and the two entries
    // after it read them. Moved above it, they would read 7.
    struct Case {
        const char *what;
        int32_t got, expected;
    } cases[] = {
        {"online", StripOffline.on(), 0},
        {"machines", StripOffline.machines(), 0},
        {"me", StripOffline.me(), -1},
        {"machine 0's state (left)", StripOffline.machine(0, &first, &pads), 3},
        {"machine 0's first pad", first, 0},
        {"machine 0's pads", pads, 0},
        {"player 1's own pad", StripOffline.own_pad(0), -1},
    };
    for (const Case &c : cases)
        EXPECT_EQ(c.got, c.expected) << c.what << ": expected " << c.expected << ", got " << c.got;
    // Both places for the answers may be null, and the state is returned all the same.
    EXPECT_EQ(StripOffline.machine(1, nullptr, nullptr), 3) << "no answer needs somewhere to go";
}

} // namespace
