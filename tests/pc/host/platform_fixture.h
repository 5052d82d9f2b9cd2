// The platform's, clock's and pacing's state back to the program's start, a fake
// performance counter, and one trace of the stand-ins' calls.
#pragma once
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "game/shell/shell.h"
#include "pc/host/clock.h"
#include "pc/host/platform.h"
#include "pc/options/scriptinput.h"
#include "platform/settings.h"
#include "render/gpu/gfx.h"

#include "pc/options/input_fixture.h"

namespace platformfix {

// A performance counter of a million units a second that moves one unit per read (so a
// spin ends) and by the whole time asked for per sleep.
struct FakeClock {
    uint64_t now = 0;
    int32_t sleeps = 0;
    std::vector<uint64_t> presents; // the counter's value at each gfx_present
};
inline FakeClock Fake;
inline const PaceClock FakePace = {
    [] { return Fake.now++; },
    []() -> uint64_t { return 1000000; },
    [](uint32_t ms) {
        Fake.now += (uint64_t)ms * 1000;
        Fake.sleeps++;
    },
};
constexpr uint64_t FAKE_PERIOD = 16683; // 1000000 / 59.94, truncated

// Every stand-in's call, in order, each followed by a blank.
inline std::string Trace;
inline void (*TraceExtra)(const std::string &name);
inline void trace(const char *name)
{
    std::string n = name;
    if (n == "gfx_present")
        Fake.presents.push_back(Fake.now);
    Trace += n;
    Trace += ' ';
    if (TraceExtra)
        TraceExtra(n);
}

// A window's pads: each motor call is traced as "rumble<pad>:<small>,<big>".
inline const HostPadSource TracedPads = {
    [](int32_t pad) { return pad == 0 ? 0 : -1; },
    [](int32_t, uint8_t *) { return 0; },
    [](int32_t) { return 0; },
    [](int32_t pad, int32_t small, int32_t big) {
        trace(("rumble" + std::to_string(pad) + ":" + std::to_string(small) + "," + std::to_string(big)).c_str());
    },
};

inline void reset_platform()
{
    *settings() = Settings{};
    settings()->fps = 60;
    reset_platform_input();
    Alive = 0;
    Turbo = 0;
    TurboFrom = 0;
    NumShots = 0;
    NumPadEvents = 0;
    Stalled = 0;
    StallShot = nullptr;
    OnlineFromLauncher = 0;
    LauncherMessage = nullptr;
    ClockSoundAsked = 0;
    Replaying = 0;
    GfxShotsAsked = 0;
    GfxLastShot = nullptr;
    HostTrace = nullptr;
    CallTrace = nullptr;
    pad_restart(); // no motor runs after the last test's reset, so nothing is sent
    clock_restart();
    Fake = FakeClock{};
    Fake.now = 1000000;
    PaceSource = &FakePace;
    NextVblank = Fake.now;
    LastPicture = 0;
    Trace.clear();
    TraceExtra = nullptr;
    HostTrace = trace;
    CallTrace = trace;
}

class PlatformTest : public testing::Test {
protected:
    void SetUp() override { reset_platform(); }
    void TearDown() override
    {
        HostTrace = nullptr;
        CallTrace = nullptr;
        TraceExtra = nullptr;
        HostPads = nullptr;
        pad_restart();
        reset_platform();
        HostTrace = nullptr;
        CallTrace = nullptr;
    }
};

} // namespace platformfix
