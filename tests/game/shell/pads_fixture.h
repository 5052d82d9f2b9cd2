// A pad fixture shared by the pad, combo and fingerprint tests: the game's pad records, the
// platform's scripted tables and a fake host whose controllers the test sets up.
#pragma once
#include <gtest/gtest.h>

#include <cstring>

#include "game/shell/gameinfo.h"
#include "game/core/maths.h"
#include "game/shell/pads.h"
#include "game/shell/shell.h"
#include "pc/host/clock.h"
#include "pc/options/input_fixture.h"
#include "pc/host/platform.h"

namespace padfix {

struct Sent {
    int pad, small, big;
};

// The host's controllers as a test sets them, and what the pad code sent to their motors.
struct FakeHost {
    int32_t word[4];
    uint8_t sticks[4][4];
    int32_t has_sticks[4];
    int32_t rumbles[4];
    Sent sent[64];
    int nsent;
};
inline FakeHost Host;

inline int32_t fake_pad(int32_t pad) { return Host.word[pad]; }
inline int32_t fake_sticks(int32_t pad, uint8_t bytes[4])
{
    if (!Host.has_sticks[pad])
        return 0;
    std::memcpy(bytes, Host.sticks[pad], 4);
    return 1;
}
inline int32_t fake_rumbles(int32_t pad) { return Host.rumbles[pad]; }
inline void fake_rumble(int32_t pad, int32_t small, int32_t big)
{
    if (Host.nsent < 64)
        Host.sent[Host.nsent++] = {pad, small, big};
}
inline const HostPadSource FakeSource = {fake_pad, fake_sticks, fake_rumbles, fake_rumble};

// Everything the pads read back to the program's start, without a window.
inline void reset_pads()
{
    std::memset(Pads, 0, sizeof Pads);
    PadCount = 0;
    PadLastRead = 0;
    FrameCount = 0;
    std::memset(&GameInfoState, 0, sizeof GameInfoState);
    std::memset(&GameOptions, 0, sizeof GameOptions);
    reset_platform_input();
    Host = {};
}

// A window with the fake host's controllers: pad 0 plugged in, pads 1 to 3 not.
inline void use_fake_host()
{
    NoWindow = 0;
    HostPads = &FakeSource;
    Host.word[0] = 0;
    Host.word[1] = Host.word[2] = Host.word[3] = -1;
}

// One pad scan of the shell: the read, then all eight records, then the frame.
inline void pad_step()
{
    pads_read();
    for (int i = 0; i < PAD_SLOTS; i++)
        pad_read(&Pads[i]);
    FrameCount++;
}

class PadTest : public testing::Test {
protected:
    static void SetUpTestSuite() { maths_init(); }
    void SetUp() override { reset_pads(); }
    // What a test leaves in the pads is its own: the tests after it start from the program's
    // start. A window left on would pace their frames by the clock and read the fake host, and
    // motors left running would be sent again by the clock's keep-alive; they are stopped
    // while the test's own host is still there to take it.
    void TearDown() override
    {
        pad_restart();
        reset_pads();
    }
};

} // namespace padfix
