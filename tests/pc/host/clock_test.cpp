// The vertical-blank clock: the per-blank order, the count of a wait, the motors'
// keep-alive, the real-time pacing on a fake counter, and the game-clock sound's queue.
#include <gtest/gtest.h>

#include <SDL3/SDL.h>

#include <climits>
#include <string>
#include <vector>

#include "platform_fixture.h"
#include "pc/options/scriptinput.h"

namespace {

using namespace platformfix;

class Clock : public PlatformTest {};

TEST_F(Clock, EveryBlankRunsPadTickSoundTickThenTheHostsBlankInOrder)
{
    // A window, a running motor, a shot at key 30 and one scripted event: blank 30 is the
    // first keep-alive blank and the shot's.
    NoWindow = 0;
    HostPads = &TracedPads;
    settings()->fps = 60;
    ASSERT_TRUE(platform_add_shot(30, "thirty.png"));
    PadEvent event = {1, 500, 0x4000, PAD_EVENT_PRESS, 0, 0};
    ASSERT_TRUE(pad_event_add(&event));
    pad_set_motors(1, 1, 200);
    EXPECT_EQ(Trace, "rumble1:1,200 ") << "the levels are sent at once";
    platform_wait_vblanks(29);
    Trace.clear();
    platform_wait_vblanks(1);
    EXPECT_EQ(Trace, "platform_wait_vblanks rumble1:1,200 snd_vblank net_vblank gfx_screenshot "
                     "pretend_pads_vblank host_poll gfx_present ");
    EXPECT_EQ(Vblanks, 30);
    EXPECT_STREQ(GfxLastShot, "thirty.png");

    // Without a window the host's blank keeps only the online receive, the shots and the end.
    NoWindow = 1;
    Trace.clear();
    platform_wait_vblanks(1);
    EXPECT_EQ(Trace, "platform_wait_vblanks snd_vblank net_vblank ");
}

TEST_F(Clock, AWaitMovesTheClockAtLeastOnce)
{
    struct Case {
        int32_t n, blanks;
    } cases[] = {{0, 1}, {1, 1}, {2, 2}, {3, 3}, {-4, 1}};
    int32_t clock = 0;
    for (const Case &c : cases) {
        uint32_t got = platform_wait_vblanks(c.n);
        clock += c.blanks;
        EXPECT_EQ(got, (uint32_t)clock) << "wait(" << c.n << ") returns the clock's new value";
        EXPECT_EQ(VBlanks, clock) << "wait(" << c.n << ")";
        EXPECT_EQ(LastWait, clock);
        EXPECT_EQ(Vblanks, clock) << "the host's count moves with the clock";
    }
    clock_restart();
    EXPECT_EQ(VBlanks, 0);
    EXPECT_EQ(LastWait, 0);
    EXPECT_EQ(platform_wait_vblanks(2), 2u);
}

TEST_F(Clock, TheCountersWrapPastTheirSignedRange)
{
    // An unpaced run reaches 2^31 blanks in about half an hour: the clock goes on through the
    // negative values, read unsigned, and every wait still moves it by its blanks.
    struct Case {
        int32_t from;
        int32_t n;
        uint32_t expected;
    } cases[] = {
        {INT32_MAX - 1, 2, 0x80000000u},
        {INT32_MAX, 3, 0x80000002u},
        {-2, 2, 0u},
        {-1, 0, 0u},
    };
    for (const Case &c : cases) {
        VBlanks = LastWait = c.from;
        platform_set_count(Vblanks, c.from);
        uint32_t got = platform_wait_vblanks(c.n);
        EXPECT_EQ(got, c.expected) << "wait(" << c.n << ") from " << c.from;
        EXPECT_EQ((uint32_t)VBlanks, c.expected) << "from " << c.from;
        EXPECT_EQ((uint32_t)LastWait, c.expected) << "from " << c.from;
        EXPECT_EQ(platform_vblanks(), c.expected) << "the host's count wraps with it, from " << c.from;
    }
    Alive = INT32_MAX;
    platform_idle();
    EXPECT_EQ(Alive, INT32_MIN) << "the watchdog's liveness count wraps too";
}

TEST_F(Clock, RunningMotorsAreSentAgainEvery30Blanks)
{
    // Without a window the motor calls are logged with the host's count, which the blank's
    // own host work raises only after the pad tick.
    testing::internal::CaptureStdout();
    pad_set_motors(1, 1, 200);
    platform_wait_vblanks(60);
    pad_set_motors(1, 0, 0);
    platform_wait_vblanks(60);
    std::string out = testing::internal::GetCapturedStdout();
    EXPECT_EQ(out, "rumble: pad 1 small 1 big 200 at vblank 0\n"
                   "rumble: pad 1 small 1 big 200 at vblank 29\n"
                   "rumble: pad 1 small 1 big 200 at vblank 59\n"
                   "rumble: pad 1 small 0 big 0 at vblank 60\n");
}

TEST_F(Clock, PadRestartStopsRunningPadsInPadOrderAndForgetsThem)
{
    NoWindow = 0;
    HostPads = &TracedPads;
    pad_set_motors(2, 0, 90);
    pad_set_motors(0, 1, 0);
    platform_wait_vblanks(10);
    Trace.clear();
    pad_restart();
    EXPECT_EQ(Trace, "rumble0:0,0 rumble2:0,0 ") << "pad 1 never ran, so it is left alone";
    Trace.clear();
    platform_wait_vblanks(40);
    EXPECT_EQ(Trace.find("rumble"), std::string::npos)
        << "nothing runs after the restart, and the keep-alive count starts again: " << Trace;
}

// --- Pacing on the fake counter (a million units a second, period 16683) -----------------------

TEST_F(Clock, FixedRatesPresentAtTheirShareOfThePeriod)
{
    struct Case {
        int32_t fps;
        std::vector<uint64_t> at; // deadlines from the period's start
    } cases[] = {
        {30, {16683}},
        {60, {16683}},
        {120, {8341, 16683}},
    };
    for (const Case &c : cases) {
        reset_platform();
        settings()->fps = c.fps;
        uint64_t start = NextVblank;
        host_wait_vblank();
        ASSERT_EQ(Fake.presents.size(), c.at.size()) << "fps " << c.fps;
        for (size_t i = 0; i < c.at.size(); i++) {
            EXPECT_GE(Fake.presents[i], start + c.at[i]) << "fps " << c.fps << " picture " << i;
            EXPECT_LT(Fake.presents[i], start + c.at[i] + 20) << "fps " << c.fps << " picture " << i;
        }
        EXPECT_EQ(NextVblank, start + FAKE_PERIOD) << "fps " << c.fps;
        EXPECT_GT(Fake.sleeps, 0) << "it sleeps the long part of the wait";
    }
}

TEST_F(Clock, AWaitMoreThanAQuarterSecondLateReBasesOnNow)
{
    // The period started at NextVblank; the call comes `late` units after that period's end.
    struct Case {
        uint64_t late;
        bool rebased;
    } cases[] = {{0, false}, {200000, false}, {250000, false}, {250001, true}, {3000000, true}};
    for (const Case &c : cases) {
        reset_platform();
        uint64_t start = NextVblank;
        uint64_t call = start + FAKE_PERIOD + c.late;
        Fake.now = call;
        host_wait_vblank();
        ASSERT_EQ(Fake.presents.size(), 1u);
        if (c.rebased) {
            EXPECT_GE(Fake.presents[0], call + FAKE_PERIOD) << "late " << c.late << ": a full period from the call";
            EXPECT_LT(Fake.presents[0], call + FAKE_PERIOD + 20) << "late " << c.late;
            EXPECT_EQ(NextVblank, call + FAKE_PERIOD) << "late " << c.late;
        } else {
            EXPECT_LT(Fake.presents[0], call + 20) << "late " << c.late << ": no wait, catching up";
            EXPECT_EQ(NextVblank, start + FAKE_PERIOD) << "late " << c.late;
        }
    }
}

TEST_F(Clock, UnlimitedRatePresentsEvery500thOfASecondUntilThePeriodEnds)
{
    // 500 pictures a second without a display: one every 2000 units, from the call on.
    settings()->fps = 0;
    uint64_t start = NextVblank;
    host_wait_vblank();
    ASSERT_EQ(Fake.presents.size(), 9u) << "2000-unit steps from 0 that start before 16683";
    for (size_t i = 0; i < 9; i++) {
        EXPECT_GE(Fake.presents[i], start + 2000 * i) << "picture " << i;
        EXPECT_LT(Fake.presents[i], start + 2000 * i + 20) << "picture " << i;
    }
    EXPECT_GE(Fake.now, start + FAKE_PERIOD) << "the wait runs to the period's end";
    EXPECT_EQ(NextVblank, start + FAKE_PERIOD);
}

// --- Sound on the game clock ---------------------------------------------------------------------

TEST(ClockSound, PlaybackRateFollowsTheQueue)
{
    struct Case {
        int32_t frames;
        float ratio;
    } cases[] = {
        {2205, 1.0f}, {4410, 1.01f}, {9000, 1.01f}, {3307, 1.0049977f},
        {1102, 0.9949977f}, {1, 0.9900045f}, {0, 0.99f},
    };
    for (const Case &c : cases)
        EXPECT_NEAR(audio_queue_ratio(c.frames), c.ratio, 1e-6) << c.frames << " frames queued";
}

TEST(ClockSound, PushesAreCountedAndAFullQueueDropsThem)
{
    SDL_AudioSpec spec = {SDL_AUDIO_S16, 2, 44100};
    SDL_AudioStream *stream = SDL_CreateAudioStream(&spec, &spec);
    ASSERT_NE(stream, nullptr) << SDL_GetError();
    static int16_t frames[736 * 2];
    QueueVblanks = QueueEmpty = QueueFull = 0;
    QueueWaited = 0;

    host_audio_queue(frames, 735); // nothing happens without the host's stream
    EXPECT_EQ(QueueVblanks, 0);

    HostAudioStream = stream;
    host_audio_queue(frames, 735);
    EXPECT_EQ(SDL_GetAudioStreamQueued(stream), 735 * 4);
    EXPECT_FLOAT_EQ(SDL_GetAudioStreamFrequencyRatio(stream), 0.99f) << "an empty queue plays 1% slower";
    EXPECT_EQ(QueueEmpty, 0) << "the first push doesn't count as finding the queue empty";

    SDL_ClearAudioStream(stream);
    host_audio_queue(frames, 736);
    EXPECT_EQ(QueueEmpty, 1);

    // Filled to 35284 bytes (8821 frames): the next push is dropped.
    static int16_t filler[(8821 - 736) * 2];
    ASSERT_TRUE(SDL_PutAudioStreamData(stream, filler, (int)sizeof filler));
    ASSERT_EQ(SDL_GetAudioStreamQueued(stream), 35284);
    host_audio_queue(frames, 735);
    EXPECT_EQ(SDL_GetAudioStreamQueued(stream), 35284) << "dropped";
    EXPECT_EQ(QueueFull, 1);
    EXPECT_EQ(QueueVblanks, 3);
    EXPECT_EQ(QueueWaited, 0 + 0 + 8821);

    host_audio_by_clock(0);
    EXPECT_EQ(SDL_GetAudioStreamQueued(stream), 0) << "switching clears the stream";
    EXPECT_FLOAT_EQ(SDL_GetAudioStreamFrequencyRatio(stream), 1.0f);

    HostAudioStream = nullptr;
    SDL_DestroyAudioStream(stream);
}

} // namespace
