// The window as the settings ask for it on the private X server's 1280 x 720 screen (no window
// manager, so no borders), and the audio device on SDL's dummy driver.
#include <atomic>
#include <thread>

#include "pc/window/host_fixture.h"
#include "sound/engine.h"

namespace {

using hostfix::Host;

// The size goes into the settings before host_init, which opens the window from them; SetUp's 640
// x 480 would be used otherwise.
TEST_F(Host, OpensItsWindowTitledAtTheSettingsSizeCentred)
{
    settings()->window_w = 800; // centred: (1280 - 800) / 2, (720 - 600) / 2
    settings()->window_h = 600;
    ASSERT_EQ(host_init(), 1);
    SDL_Window *w = host_window();
    ASSERT_NE(w, nullptr);
    EXPECT_STREQ(SDL_GetWindowTitle(w), "Zibbo Plom");
    int width = 0, height = 0, x = -1, y = -1;
    SDL_GetWindowSize(w, &width, &height);
    SDL_GetWindowPosition(w, &x, &y);
    EXPECT_EQ(width, 800) << "expected 800 x 600, got " << width << " x " << height;
    EXPECT_EQ(height, 600);
    EXPECT_EQ(x, 240) << "centred in 1280 x 720";
    EXPECT_EQ(y, 60);
    EXPECT_EQ(settings()->maximized, 0);
    // The limit is inclusive: a window exactly as large as the screen fits, one pixel more does
    // not.
    EXPECT_EQ(settings_window_fits(1280, 720), 1);
    EXPECT_EQ(settings_window_fits(1281, 720), 0);
}

TEST_F(Host, FitsATooLargeWindowToTheDisplayAndMaximisesIt)
{
    settings()->window_w = 4000;
    settings()->window_h = 3000;
    // The ratios are 1280 / 4000 = 0.32 and 720 / 3000 = 0.24, so the width becomes 4000 * 0.24 =
    // 960. The fitted size is written back to the settings, where the checks read it.
    ASSERT_EQ(host_init(), 1);
    // 720 / 3000 is the smaller ratio: 4:3 at the screen's height.
    EXPECT_EQ(settings()->window_w, 960) << "expected 960 x 720, got " << settings()->window_w << " x "
                                          << settings()->window_h;
    EXPECT_EQ(settings()->window_h, 720);
    EXPECT_EQ(settings()->maximized, 1);
}

TEST_F(Host, TilesThreeWindowsInATwoByTwoGrid)
{
    // Cells of 640 x 360; each window 32 below its cell's top and 32 shorter.
    const int expected[3][4] = {{0, 32, 640, 328}, {640, 32, 640, 328}, {0, 392, 640, 328}};
    for (int i = 0; i < 3; i++) {
        // The fixture runs SetUp once per test, so each further window calls it by hand to start
        // from the same settings; the host_quit at the loop's end lets the next host_init open a
        // new window. Window 2 falls in column 0, row 1: y = 360 + 32 = 392, height 360 - 32 =
        // 328.
        SetUp();
        settings()->tile_index = i;
        settings()->tile_count = 3;
        ASSERT_EQ(host_init(), 1);
        int x = -1, y = -1, w = 0, h = 0;
        SDL_GetWindowPosition(host_window(), &x, &y);
        SDL_GetWindowSize(host_window(), &w, &h);
        EXPECT_EQ(x, expected[i][0]) << "window " << i;
        EXPECT_EQ(y, expected[i][1]) << "window " << i;
        EXPECT_EQ(w, expected[i][2]) << "window " << i;
        EXPECT_EQ(h, expected[i][3]) << "window " << i;
        host_quit();
    }
}

TEST_F(Host, ARunWithoutWindowNeverOpensOne)
{
    NoWindow = 1; // --no-window, or a window that couldn't start
    SDL_Window *w = host_window();
    NoWindow = 0;
    EXPECT_EQ(w, nullptr) << "a window was opened for a run without one";
}

TEST_F(Host, AltEnterFlipsFullScreenOnceAndPressesNothing)
{
    ASSERT_EQ(host_init(), 1);
    SDL_Event e{};
    e.type = SDL_EVENT_KEY_DOWN;
    e.key.key = SDLK_RETURN;
    e.key.scancode = SDL_SCANCODE_RETURN;
    e.key.mod = SDL_KMOD_LALT;
    e.key.down = true;
    ASSERT_TRUE(SDL_PushEvent(&e));
    e.key.repeat = true; // held: repeats change nothing
    // SDL copies a pushed event, so the one struct serves twice. Both wait for the same poll; a
    // second flip by the repeat would bring back the windowed state.
    ASSERT_TRUE(SDL_PushEvent(&e));
    EXPECT_EQ(host_poll(), 1);
    EXPECT_EQ(settings()->fullscreen, 1);
    EXPECT_EQ(host_key_pressed_any(), -1);
}

// The mix the device thread pulls, recorded.
std::atomic<int> MixCalls;
std::atomic<SDL_ThreadID> MixThread;
std::atomic<bool> InMix, MixDone;
int32_t LastCount;
// Stands in for the mix behind HostMix: the first call dawdles, every call notes its frame count
// and then does the real mixing.
void slow_mix(int16_t *frames, int32_t count)
{
    if (MixCalls++ == 0) {
        MixThread = SDL_GetCurrentThreadID();
        // Set after MixThread, so whoever sees InMix true also reads the mixing thread's id.
        InMix = true;
        SDL_Delay(100); // the game thread must wait for the lock meanwhile
        MixDone = true;
    }
    LastCount = count;
    audio_mix(frames, count);
}

TEST_F(Host, TheDeviceThreadMixesUnderTheStreamsLock)
{
    MixCalls = 0;
    InMix = MixDone = false;
    // In place before host_init, since the device may ask for sound as soon as it is open.
    HostMix = slow_mix;
    settings()->test_sound = 1;
    ASSERT_EQ(host_init(), 1);
    ASSERT_NE(HostAudioStream, nullptr) << "the dummy driver gives a stream";
    // Waits two seconds at most (200 times 10 ms) for the first call.
    for (int i = 0; i < 200 && !InMix; i++)
        SDL_Delay(10);
    ASSERT_TRUE(InMix) << "the device never asked for sound";
    EXPECT_NE(MixThread.load(), SDL_GetCurrentThreadID()) << "mixed on the game thread";
    host_audio_lock();
    // Read while the lock is held: without mutual exclusion this thread would get in during the
    // 100 ms delay and find false.
    bool done_before_lock = MixDone;
    host_audio_unlock();
    EXPECT_TRUE(done_before_lock) << "the game thread took the lock while the device mixed";
    host_quit();
    HostMix = audio_mix;
}

TEST_F(Host, ARequestOfThreeBytesGetsOneFrameAndBigOnesComeInChunks)
{
    const SDL_AudioSpec spec = {SDL_AUDIO_S16LE, 2, 44100};
    HostMix = slow_mix;
    MixCalls = 1; // not the slow first call
    struct Case {
        // A frame is 2 channels of 2 bytes. 3 bytes round up to one frame; 5000 bytes are 1250
        // frames, a chunk of 1024 and one of 226; 4096 are exactly 1024, with no empty chunk after
        // them.
        int wanted, bytes, last;
    } cases[] = {{3, 4, 1}, {4, 4, 1}, {5000, 5000, 226}, {4096, 4096, 1024}};
    for (const Case &c : cases) {
        // A fresh stream for each case, so the bytes available are those of this request alone.
        SDL_AudioStream *stream = SDL_CreateAudioStream(&spec, &spec);
        ASSERT_NE(stream, nullptr) << SDL_GetError();
        fill_audio(nullptr, stream, c.wanted, c.wanted);
        EXPECT_EQ(SDL_GetAudioStreamAvailable(stream), c.bytes) << c.wanted << " bytes wanted";
        EXPECT_EQ(LastCount, c.last) << c.wanted << " bytes wanted: the last chunk";
        SDL_DestroyAudioStream(stream);
    }
    HostMix = audio_mix;
}

// SetUp already asks for this case: test_run is 1 and test_sound 0.
TEST_F(Host, NoAudioDeviceInATestRunWithoutSound)
{
    ASSERT_EQ(host_init(), 1);
    EXPECT_EQ(HostAudioStream, nullptr);
}

} // namespace
