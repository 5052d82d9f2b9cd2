// The platform calls: shots on their exact key, the --stall report, turbo by epoch, the
// liveness counter, the end of a test run and the finish, restart's order, online play's
// hand-over and the launcher's message.
#include <gtest/gtest.h>

#include <csetjmp>
#include <cstring>
#include <string>

#include "pc/child_fixture.h"
#include "game/core/mal.h"
#include "platform_fixture.h"
#include "pc/options/scriptinput.h"

namespace {

using namespace platformfix;

class Platform : public PlatformTest {};

// The path of every shot asked for, with the host's count at the time.
std::string Shots_;
void note_shot(const std::string &name)
{
    if (name == "gfx_screenshot")
        Shots_ += std::string(GfxLastShot) + "@" + std::to_string(Vblanks) + " ";
}

// A shot's key is Epoch * 100000000 + Vblanks, so one number names a blank within one run of the
// game between restarts. The shots are added out of order on purpose: e.png comes last in the
// table but fires first, while b.png and c.png share key 5 and keep their table order.
TEST_F(Platform, ShotsFireOnTheirExactKeyOnly)
{
    Shots_.clear();
    TraceExtra = note_shot;
    ASSERT_TRUE(platform_add_shot(3, "a.png"));
    ASSERT_TRUE(platform_add_shot(5, "b.png"));
    ASSERT_TRUE(platform_add_shot(5, "c.png"));
    ASSERT_TRUE(platform_add_shot(100000002, "d.png")); // vblank 2 after the first restart
    ASSERT_TRUE(platform_add_shot(2, "e.png"));
    platform_wait_vblanks(8);
    EXPECT_EQ(Shots_, "e.png@2 a.png@3 b.png@5 c.png@5 ") << "each once, on its key, in the table's order";
    Shots_.clear();
    // Sets by hand what a restart does to the key. The next eight blanks have the keys 100000001
    // to 100000008, so only d.png matches, and the shots at 2, 3 and 5 don't fire a second time.
    Epoch = 1;
    Vblanks = 0;
    platform_wait_vblanks(8);
    EXPECT_EQ(Shots_, "d.png@2 ");

    // Five shots are in the table already; the loop fills the other places, and the one after that
    // is refused without changing the count.
    for (int32_t i = NumShots; i < MAX_SHOTS; i++)
        ASSERT_TRUE(platform_add_shot(1000 + i, "x.png"));
    EXPECT_FALSE(platform_add_shot(9999, "over.png")) << "the table holds 64";
    EXPECT_EQ(NumShots, MAX_SHOTS);
}

// The report replaces StopAt, here 1000, with a key six blanks ahead: epoch 1 at blank 20 gives
// 100000020 + 6.
TEST_F(Platform, AStallActsOnceTakingItsShotAndEndingTheRunSixBlanksLater)
{
    StallShot = "stalled.png";
    StopAt = 1000;
    Epoch = 1;
    Vblanks = 20;
    platform_stalled();
    EXPECT_EQ(Stalled, 1);
    EXPECT_EQ(GfxShotsAsked, 1);
    EXPECT_STREQ(GfxLastShot, "stalled.png");
    EXPECT_EQ(StopAt, 100000026) << "the current key + 6";
    // Ten blanks on, a second report would move the end to 100000036 if Stalled did not hold it
    // back; a stall reported over and over could then put off the end for good.
    Vblanks = 30;
    platform_stalled();
    EXPECT_EQ(GfxShotsAsked, 1) << "a second report does nothing";
    EXPECT_EQ(StopAt, 100000026);

    // Without a --stall picture, nothing is asked of the renderer.
    Stalled = 0;
    // With Stalled cleared the report acts again, so StopAt moves to 100000036 even though no
    // picture is asked for.
    StallShot = nullptr;
    platform_stalled();
    EXPECT_EQ(GfxShotsAsked, 1);
    EXPECT_EQ(StopAt, 100000036);
}

// The wait is skipped when Turbo is set and Epoch has reached TurboFrom; with Turbo off, TurboFrom
// has no effect. platform_vblank is called directly, so the trace holds just the host's part of a
// blank. The window is still polled in turbo; only the wait and its picture go.
TEST_F(Platform, TurboSkipsTheRealTimeWaitFromItsEpochOn)
{
    NoWindow = 0;
    struct Case {
        uint8_t turbo;
        int32_t from, epoch;
        bool paced;
    } cases[] = {
        {0, 0, 0, true}, {0, 1, 3, true}, {1, 1, 0, true}, {1, 1, 1, false}, {1, 1, 2, false}, {1, 0, 0, false},
    };
    for (const Case &c : cases) {
        Turbo = c.turbo;
        TurboFrom = c.from;
        Epoch = c.epoch;
        Trace.clear();
        platform_vblank();
        // With the window's 60 pictures a second, every real-time wait presents once.
        EXPECT_EQ(Trace, c.paced ? "net_vblank host_poll gfx_present " : "net_vblank host_poll ")
            << "turbo " << (int)c.turbo << " from epoch " << c.from << ", in epoch " << c.epoch;
    }
    // A run without a window presents nothing; it keeps real time only when it has no end.
    NoWindow = 1;
    // A StopAt of -1 means that the run has no end. Giving it one is enough to drop the wait, even
    // without turbo.
    struct Bare {
        uint8_t turbo;
        int32_t stop_at;
        bool paced;
    } bare[] = {{0, -1, true}, {1, -1, false}, {0, 1000, false}, {1, 1000, false}};
    for (const Bare &c : bare) {
        Turbo = c.turbo;
        TurboFrom = 0;
        Epoch = 0;
        StopAt = c.stop_at;
        uint64_t start = NextVblank;
        // Puts the counter at the period's start, so that whatever it moves by afterwards is this
        // call's own wait.
        Fake.now = start;
        Trace.clear();
        platform_vblank();
        EXPECT_EQ(Trace, "net_vblank ") << "turbo " << (int)c.turbo << ", StopAt " << c.stop_at;
        if (c.paced) {
            EXPECT_GE(Fake.now, start + FAKE_PERIOD) << "StopAt " << c.stop_at << ": a whole period waited";
            // The fake counter moves one unit per read, so the wait ends a few units past its
            // deadline; 20 leaves room for those reads.
            EXPECT_LT(Fake.now, start + FAKE_PERIOD + 20) << "StopAt " << c.stop_at;
            EXPECT_EQ(NextVblank, start + FAKE_PERIOD);
        } else {
            EXPECT_LT(Fake.now, start + 20) << "turbo " << (int)c.turbo << ", StopAt " << c.stop_at << ": no wait";
            EXPECT_EQ(NextVblank, start);
        }
    }
}

// Alive counts calls and is separate from Vblanks: a loop that only idles shows that it is alive
// without moving the game's clock.
TEST_F(Platform, IdleAdvancesAliveAndPollsOnlyWithAWindow)
{
    EXPECT_EQ(platform_idle(), 1);
    EXPECT_EQ(platform_idle(), 1);
    EXPECT_EQ(Alive, 2);
    EXPECT_EQ(Trace, "") << "no window: nothing to poll";
    NoWindow = 0;
    EXPECT_EQ(platform_idle(), 1);
    EXPECT_EQ(Alive, 3);
    EXPECT_EQ(Trace, "host_poll ");
    EXPECT_EQ(Vblanks, 0) << "idling is no vertical blank";
}

// The result is false only for a full table. An event for a pad outside 0 to 3 is dropped but
// still gives true, so a caller can't tell from the result that it was stored.
TEST_F(Platform, PadEventsKeepOnlyPads0To3UpToTheTablesSize)
{
    PadEvent bad = {4, 10, 0x4000, PAD_EVENT_PRESS, 0, 0};
    EXPECT_TRUE(pad_event_add(&bad)) << "not stored, and no error";
    EXPECT_EQ(NumPadEvents, 0);
    bad.pad = -1;
    EXPECT_TRUE(pad_event_add(&bad));
    EXPECT_EQ(NumPadEvents, 0);
    PadEvent good = {3, 10, 0, PAD_EVENT_UNPLUG, 0, 0};
    for (int32_t i = 0; i < MAX_PAD_EVENTS; i++)
        ASSERT_TRUE(pad_event_add(&good));
    EXPECT_FALSE(pad_event_add(&good));
    EXPECT_EQ(NumPadEvents, MAX_PAD_EVENTS);
}

// The log line carries the host's blank count, set to 12 by hand here.
TEST_F(Platform, OpeningAnAddressInATestRunOnlyLogsIt)
{
    settings()->test_run = 1;
    Vblanks = 12;
    testing::internal::CaptureStdout();
    platform_open_url("https://example.org/zibbo");
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "launcher: opened https://example.org/zibbo at vblank 12\n");
    EXPECT_STREQ(platform_version(), "1.7.1");
}

// --- The end of a test run and the finish (in a child) -----------------------------------------

TEST_F(Platform, ATestRunEndsAtItsKeyWithTheFinishInOrder)
{
    // The waits below move two blanks at a time, yet the first run ends at 5: the end is checked
    // on every blank, not after a whole wait. The count printed is that of the current epoch, so
    // key 100000003 prints 3. host_quit comes only with a window.
    struct Case {
        int32_t epoch, stop_at;
        uint8_t no_window;
        const char *out;
    } cases[] = {
        {0, 5, 1, "5 vblanks\nnet_end\nnet_lobby_reset\naudio_finish\n"},
        {1, 100000003, 0, "3 vblanks\nnet_end\nnet_lobby_reset\naudio_finish\nhost_quit\n"},
    };
    for (const Case &c : cases) {
        // The finish exits the process, so it has to run in a child, whose output and exit code
        // are then compared.
        ChildEnd end = run_child([&] {
            Epoch = c.epoch;
            StopAt = c.stop_at;
            NoWindow = c.no_window;
            CallTrace = nullptr;
            // Prints the calls to the same stdout as the program's own line, which puts both in
            // one order. net_end is matched by its beginning, the others by their whole name.
            HostTrace = [](const char *name) {
                std::string n = name;
                if (n.rfind("net_end", 0) == 0 || n == "net_lobby_reset" || n == "audio_finish" || n == "host_quit")
                    std::printf("%s\n", name);
            };
            // Nothing here leaves the loop; only the exit inside a wait ends the child.
            for (;;)
                platform_wait_vblanks(2);
        });
        EXPECT_EQ(end.out, c.out) << "stop at " << c.stop_at;
        EXPECT_TRUE(end.exited && end.code == 0) << "expected exit 0, got " << end.code << " signal " << end.signal;
    }
}

// The same rule as above in a real run: reported at blank 20, the end moves from 1000 to 26.
TEST_F(Platform, AStalledRunEndsSixBlanksAfterTheReport)
{
    ChildEnd end = run_child([] {
        HostTrace = nullptr;
        CallTrace = nullptr;
        StopAt = 1000;
        platform_wait_vblanks(20);
        platform_stalled();
        for (;;)
            platform_wait_vblanks(1);
    });
    EXPECT_EQ(end.out, "26 vblanks\n");
    EXPECT_TRUE(end.exited && end.code == 0);
}

// OnlineFromLauncher is 0 after the reset, so there is no launcher to go back to and the stop
// exits. A message goes to stderr with code 1; a null one ends quietly with code 0.
TEST_F(Platform, OnlinePlayFromTheCommandLineEndsTheProgramWhenItStops)
{
    ChildEnd with = run_child([] {
        HostTrace = nullptr;
        StopAt = 10; // a test run: no message box
        platform_online_stop("online: the host left");
    });
    EXPECT_EQ(with.err, "online: the host left\n");
    EXPECT_TRUE(with.exited && with.code == 1) << "a message is a fatal end, got " << with.code;
    ChildEnd without = run_child([] {
        HostTrace = nullptr;
        platform_online_stop(nullptr);
    });
    EXPECT_EQ(without.err, "");
    EXPECT_TRUE(without.exited && without.code == 0) << "got " << without.code;
}

// --- Restart --------------------------------------------------------------------------------------

// What the trace saw of the state at each stand-in of the restart.
std::string RestartSeen;
// Records the clock and one arena entry at each call, so the order of steps that make no traced
// call of their own can be read from when these values change.
void note_restart(const std::string &name)
{
    RestartSeen += name + "(clock " + std::to_string(VBlanks) + ", arena " + std::to_string(HeapArena[100]) + ") ";
}

// The clock reads 7 at audio_restart and 0 at the motor's stop, so it is reset between the two.
// The arena still holds its 42 at the last traced call and must be clear only afterwards.
TEST_F(Platform, RestartRunsItsStepsInOrderAndJumpsToTheRestartPoint)
{
    // A window and a pad source are needed for the motor's stop to appear in the trace.
    NoWindow = 0;
    HostPads = &TracedPads;
    settings()->test_run = 1;
    settings()->fingerprints = 30;
    pad_set_motors(3, 1, 0);
    platform_wait_vblanks(7);
    HeapArena[100] = 42;
    Epoch = 2;
    BotButtons = 0x4000;
    MouseButtons = 0x2000;
    Stalled = 1;
    Trace.clear();
    RestartSeen.clear();
    TraceExtra = note_restart;

    testing::internal::CaptureStdout();
    // platform_restart doesn't return: it jumps back to this setjmp, which then gives a value
    // other than 0, so the call is skipped and the test goes on below.
    if (setjmp(Restart) == 0)
        platform_restart(0);
    std::string out = testing::internal::GetCapturedStdout();

    // The save state goes first, then sound, then the clock and the pads (the running motor
    // is stopped), the textures, the overlays with the arena, and the mods.
    EXPECT_EQ(RestartSeen, "savestate_drop(clock 7, arena 42) audio_restart(clock 7, arena 42) "
                           "rumble3:0,0(clock 0, arena 42) gfx_forget_textures(clock 0, arena 42) ");
    EXPECT_EQ(HeapArena[100], 0) << "the arena is cleared after the textures are forgotten";
    // Raising the epoch while Vblanks goes back to 0 keeps the keys growing: the new run starts at
    // 300000000, past every key of epoch 2.
    EXPECT_EQ(Epoch, 3);
    EXPECT_EQ(Vblanks, 0);
    EXPECT_EQ(BotButtons, 0);
    EXPECT_EQ(MouseButtons, 0);
    EXPECT_EQ(Stalled, 0);
    EXPECT_EQ(out, "restart: the game from its beginning\nfp start\n");

    // Outside a test run and without fingerprints the restart says nothing.
    settings()->test_run = 0;
    settings()->fingerprints = 0;
    testing::internal::CaptureStdout();
    if (setjmp(Restart) == 0)
        platform_restart(1);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    EXPECT_EQ(Epoch, 4);
}

// Starting online play turns the launcher off and the clock sound on, then restarts. Stopping ends
// the network first, sees from OnlineFromLauncher that it must go back rather than exit, and
// restarts with the launcher on.
TEST_F(Platform, OnlinePlayFromTheLauncherRestartsIntoItAndBackWithTheMessageOnce)
{
    settings()->launcher = 1;
    // ClockSoundAsked keeps the user's own choice while online play forces clock_sound to 1; the
    // stop puts the setting back from it.
    ClockSoundAsked = 0;
    testing::internal::CaptureStdout();
    if (setjmp(Restart) == 0)
        platform_online_start();
    std::string out = testing::internal::GetCapturedStdout();
    EXPECT_EQ(OnlineFromLauncher, 1);
    EXPECT_EQ(settings()->launcher, 0);
    EXPECT_EQ(settings()->clock_sound, 1);
    EXPECT_NE(out.find("settings (online): "), std::string::npos) << out;
    EXPECT_EQ(Trace, "net_record savestate_drop audio_restart gfx_forget_textures ");
    EXPECT_EQ(Epoch, 1);

    // The online layer's text is gone by the time the launcher shows it.
    static char text[64];
    std::snprintf(text, sizeof text, "THE OTHER PLAYER LEFT");
    Trace.clear();
    if (setjmp(Restart) == 0)
        platform_online_stop(text);
    // Wiping the caller's buffer shows that the stop kept a copy of the text and not a pointer to
    // it.
    std::memset(text, 0, sizeof text);
    EXPECT_EQ(Trace, "net_end net_lobby_reset savestate_drop audio_restart gfx_forget_textures ");
    EXPECT_EQ(OnlineFromLauncher, 0);
    EXPECT_EQ(settings()->launcher, 1);
    EXPECT_EQ(settings()->clock_sound, 0) << "back to what the user asked for";
    EXPECT_EQ(Epoch, 2);
    // Reading the message also uses it up, so it must be kept from this one call; the next gives
    // null.
    const char *message = platform_launcher_message();
    ASSERT_NE(message, nullptr);
    EXPECT_STREQ(message, "THE OTHER PLAYER LEFT");
    EXPECT_EQ(platform_launcher_message(), nullptr) << "shown once";
}

} // namespace
