// Two headless runs of the module loop from machine_init, 300 frames each, with the
// same scripted presses on pad 0: the pads' newly pressed bits follow the scripted
// held bits, and the state fingerprint's lines of the two runs are identical.
#include <gtest/gtest.h>

#include <string>

#include "game/shell/fingerprint.h"
#include "game/core/maths.h"
#include "game/shell/pads.h"
#include "game/shell/shell.h"
#include "pc/host/clock.h"
#include "pc/host/platform.h"
#include "platform/settings.h"
#include "game/shell/shell_fixture.h"

namespace {

using namespace shellfix;

constexpr int Frames = 300;

int FramesSeen;
int32_t Pressed[Frames + 1]; // Pads[0].pad_pressed after each frame's step
int32_t Held[Frames + 1];

void stop_after()
{
    int f = ++FramesSeen;
    if (f > Frames)
        return; // the sound machine's stop waits its 3 blanks once the loop has ended
    Pressed[f] = Pads[0].pad_pressed;
    Held[f] = Pads[0].pad_held;
    if (f == Frames)
        CurrentModule = nullptr; // test-only: ends RunModules after this frame
}

// Cross pressed from blank 40 (6 blanks), Start from blank 41, Left from blank 300.
void script_presses()
{
    platform_add_press(40, 0x4000);
    platform_add_press(41, 0x0008);
    platform_add_press(300, 0x0080);
}

std::string run_once()
{
    reset_shell_state();
    CallTrace = nullptr;
    settings()->fingerprints = 30;
    SetRandomSeed(0x00C587C1, 0x0573CEC9);
    testing::internal::CaptureStdout();
    fingerprint_start();
    script_presses();
    FramesSeen = 0;
    ClockTestHook = stop_after;
    machine_init();
    std::string out = testing::internal::GetCapturedStdout();
    ClockTestHook = nullptr;
    return out;
}

std::string fp_lines(const std::string &out)
{
    std::string lines;
    size_t at = 0;
    while ((at = out.find("fp ", at)) != std::string::npos) {
        size_t end = out.find('\n', at);
        lines += out.substr(at, end - at + 1);
        at = end;
    }
    return lines;
}

TEST(ShellFingerprint, TwoRunsOfTheSameInputGiveTheSameLines)
{
    std::string first = fp_lines(run_once());
    std::string second = fp_lines(run_once());
    int count = 0;
    for (char c : first)
        count += c == '\n';
    // "fp start" once, then one line every 30 steps.
    EXPECT_EQ(count, 1 + Frames / 30) << first;
    EXPECT_EQ(first.rfind("fp start\n", 0), 0u) << first;
    EXPECT_NE(first.find("fp 30 all "), std::string::npos) << first;
    EXPECT_EQ(first, second);
}

TEST(ShellFingerprint, PadsFollowTheScriptedBits)
{
    run_once();
    // Frame f's step reads the pads after the vblanks of frames 1..f-1 (two each):
    // frame f sees key 2 * (f - 1). A press at key k is active for k..k+5.
    for (int f = 1; f <= Frames; f++) {
        int32_t key = 2 * (f - 1);
        int32_t want = 0;
        if (key >= 40 && key < 46)
            want |= 0x4000;
        if (key >= 41 && key < 47)
            want |= 0x0008;
        if (key >= 300 && key < 306)
            want |= 0x0080;
        int32_t before = 0;
        if (f > 1)
            before = Held[f - 1];
        ASSERT_EQ(Held[f], want) << "frame " << f;
        ASSERT_EQ(Pressed[f], want & ~before) << "frame " << f;
    }
    // Cross comes on in the step that sees key 40 (frame 21), Start one step later
    // (key 42), while Cross is still held and so not newly pressed again.
    EXPECT_EQ(Pressed[21], 0x4000);
    EXPECT_EQ(Pressed[22], 0x0008);
    EXPECT_EQ(Held[22], 0x4008);
    EXPECT_EQ(Pressed[151], 0x0080);
}

} // namespace
