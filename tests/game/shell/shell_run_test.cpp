// The shell's module loop run headless from machine_init for 50 frames, stopped by the clock's
// test hook: the start-up order, the fade timings of the process switches, the heap re-lay,
// the clock, frame counter and seeds per frame, and the titles' level line.
#include <gtest/gtest.h>

#include <regex>
#include <string>

#include "game/shell/gameinfo.h"
#include "game/level/levelload.h"
#include "game/load/loader.h"
#include "game/core/mal.h"
#include "game/core/maths.h"
#include "game/shell/process.h"
#include "game/shell/shell.h"
#include "pc/host/clock.h"
#include "pc/host/platform.h"
#include "game/shell/shell_fixture.h"

namespace {

using namespace shellfix;

constexpr int RunFrames = 50;
uint8_t *const HeapStartA = HeapArena + (1 << 20);

struct RunRecord {
    int32_t frame_count_at_wait[RunFrames + 1]; // by frame
    int32_t vblanks_after_wait[RunFrames + 1];
    int32_t fade_level[RunFrames + 1];          // ScreenFade level in the frame's process update
    Process *current_after[RunFrames + 1];      // ProcessControl's current at the frame's end
    int32_t waits;
    void *old_block;
    MalBlock *first_at_sound_stop;
    // Heap state seen by A's first init.
    MalBlock *a_first;
    MalBlock *a_after_first;
    int32_t a_first_owner;
    SmallNode *a_small_free;
    uint16_t a_exit_flags;
} Seen;

int32_t frame_now()
{
    return FrameCount + 1;
}

void note(const char *what)
{
    trace(what);
    Seen.fade_level[frame_now()] = ScreenFade.level;
}

Process TestA, TestB, TestC;
int InitsOfA;

void init_a()
{
    note("A.init");
    if (InitsOfA++ == 0) {
        Seen.a_first = MainHeap.first;
        Seen.a_after_first = mal_next_block(MainHeap.first);
        Seen.a_first_owner = MainHeap.first->owner;
        Seen.a_small_free = SmallNodeFree;
        Seen.a_exit_flags = GameInfoState.ExitFlags;
    }
    set_fade(&ScreenFade, -768); // fades in, as a level does
}
void update_a()
{
    note("A.update");
    if (frame_now() == 20 || frame_now() == 29) // the second call (at count 2) changes nothing
        GotoProcess(&TestB, 512);
}
void init_b()
{
    note("B.init");
    set_fade(&ScreenFade, -768);
}
void update_b()
{
    note("B.update");
    if (frame_now() == 32) // asked directly, with no fade of its own, during B's fade-in
        process_control_goto(&ProcessControl, &TestC);
}
void init_c()
{
    note("C.init");
}
void update_c()
{
    note("C.update");
    if (frame_now() == 40) // no fade runs now
        process_control_goto(&ProcessControl, &TestA);
}
void quit_any()
{
    note("quit");
}

void run_trace(const char *name)
{
    trace(name);
    std::string n = name;
    if (n == "UpdateLevelLoad" && frame_now() == 5) {
        // What the level loader's last stage does, with a block and a small node taken and
        // an exit flag set before it.
        Seen.old_block = mal_alloc(1000, &MainHeap);
        smallnode_alloc();
        GameInfoState.ExitFlags = 0x0801;
        GotoProcess(&TestA, 768);
    }
    if (n == "sound_stop" && !Seen.first_at_sound_stop)
        Seen.first_at_sound_stop = MainHeap.first;
}

void stop_after_frames()
{
    int f = ++Seen.waits;
    if (f <= RunFrames) {
        Seen.frame_count_at_wait[f] = FrameCount;
        Seen.vblanks_after_wait[f] = Vblanks;
        Seen.current_after[f] = ProcessControl.current;
    }
    if (f == RunFrames)
        CurrentModule = nullptr; // test-only: ends RunModules after this frame
}

// The loop is followed over a level load that only reports its calls (the real one's stages
// are the level tests').
Process InertLevelLoad = {[] { call_trace("InitLevelLoad"); }, [] { call_trace("UpdateLevelLoad"); },
                          [](ProcessController *) { call_trace("RenderLevelLoad"); },
                          [] { call_trace("QuitLevelLoad"); }, nullptr};

TEST(ShellRun, HeadlessModuleLoopRunsTheEngineByTheRules)
{
    reset_shell_state();
    const Process real_load = LevelLoadProcess;
    LevelLoadProcess = InertLevelLoad;
    CallTrace = run_trace;
    ClockTestHook = stop_after_frames;
    Seen = {};
    InitsOfA = 0;
    TestA = {init_a, update_a, nullptr, quit_any, HeapStartA};
    TestB = {init_b, update_b, nullptr, quit_any, nullptr};
    TestC = {init_c, update_c, nullptr, quit_any, nullptr};
    const uint32_t a0 = 0x12345678, b0 = 0x9ABCDEF0;
    SetRandomSeed(a0, b0);

    testing::internal::CaptureStdout();
    int result = machine_init();
    std::string out = testing::internal::GetCapturedStdout();
    ClockTestHook = nullptr;
    CallTrace = nullptr;

    EXPECT_EQ(result, 0);
    // One wait per frame, and the sound machine's stop of 3 blanks once the loop has ended.
    EXPECT_EQ(Seen.waits, RunFrames + 1);
    EXPECT_EQ(count_traced("own_sound_start"), 1) << "RestartGame runs once";
    EXPECT_EQ(frame_trace(0), "draw_clear machine_init_sound sound_init SetNasDefaults prims_init "
                              "ResetEnginePool sound_init own_sound_start ")
        << "start-up order";

    // Frame by frame: the clock and frame counter, and the seeds once per step.
    for (int f = 1; f <= RunFrames; f++) {
        EXPECT_EQ(Seen.frame_count_at_wait[f], f - 1) << "frame " << f;
        EXPECT_EQ(Seen.vblanks_after_wait[f], 2 * f) << "frame " << f << ": VSyncRate 2 blanks a frame";
    }
    EXPECT_EQ(FrameCount, RunFrames);
    EXPECT_EQ(Vblanks, 2 * RunFrames + 3);
    uint32_t a = a0, b = b0;
    step_seeds(a, b, RunFrames);
    EXPECT_EQ(RandomSeedA, a);
    EXPECT_EQ(RandomSeedB, b);
    a = a0, b = b0;
    step_seeds(a, b, RunFrames);
    EXPECT_EQ(SeedAtSfx, a) << "the seeds step before the sound update";

    // The titles' load: the fade from RestartGame ({4096, 512, 0}) counts 1, 2, 3.
    EXPECT_EQ(Seen.current_after[2], nullptr);
    EXPECT_EQ(Seen.current_after[3], &LevelLoadProcess) << "the level load starts in step 3";
    EXPECT_EQ(frame_trace(3), "sfx_update_all music_update InitLevelLoad UpdateLevelLoad achievements_step "
                              "platform_step_done savestate_step 0 RenderLevelLoad online_strip_draw "
                              "savestate_text_draw platform_wait_vblanks draw_end_frame prims_update ");
    EXPECT_EQ(frame_trace(2), "sfx_update_all music_update achievements_step platform_step_done savestate_step 0 "
                              "online_strip_draw savestate_text_draw platform_wait_vblanks draw_end_frame "
                              "prims_update ");

    // Asked in step 5 at level 4096: counts 1, 2, 3 in steps 6, 7, 8; clean-up, then the re-lay.
    EXPECT_EQ(Seen.current_after[7], &LevelLoadProcess);
    EXPECT_EQ(Seen.current_after[8], &TestA);
    EXPECT_EQ(frame_trace(8), "sfx_update_all music_update QuitLevelLoad prims_empty sound_stop A.init A.update "
                              "achievements_step platform_step_done savestate_step 0 online_strip_draw "
                              "savestate_text_draw platform_wait_vblanks draw_end_frame prims_update ");
    ASSERT_NE(Seen.old_block, nullptr);
    EXPECT_EQ(Seen.first_at_sound_stop, (MalBlock *)(HeapArena + MAL_MAIN_START)) << "re-laid after sound_stop";
    EXPECT_EQ(Seen.a_first, (MalBlock *)HeapStartA) << "the main heap starts at A's heap start";
    EXPECT_EQ(Seen.a_first_owner, 0) << "its first block is free";
    EXPECT_EQ((uint8_t *)Seen.a_after_first, HeapArena + MAL_DRAW_START - sizeof(MalBlock))
        << "one free block up to 48 MiB: the block taken in step 5 is gone";
    EXPECT_EQ(Seen.a_small_free, &SmallNodePool[0]) << "the small-node chain is rebuilt";
    EXPECT_EQ(Seen.a_exit_flags, 0x0800) << "the switch clears bit 0 of the exit flags";

    // A fades in from 4096 by 768 and stops in step 16; GotoProcess in step 20 rises from 0 in 8
    // steps (4096 in step 28) and switches in step 30; the second call in step 29 changes nothing.
    EXPECT_EQ(Seen.fade_level[13], 256);
    EXPECT_EQ(Seen.fade_level[14], 0);
    EXPECT_EQ(Seen.fade_level[21], 512);
    EXPECT_EQ(Seen.fade_level[27], 3584);
    EXPECT_EQ(Seen.fade_level[28], 4096);
    EXPECT_EQ(Seen.current_after[29], &TestA);
    EXPECT_EQ(Seen.current_after[30], &TestB);
    EXPECT_NE(frame_trace(30).find("quit prims_empty B.init B.update "), std::string::npos) << frame_trace(30);

    // C was asked for in step 32 without a fade while B's fade-in ran: it waits for that fade
    // to stop (step 38) and switches without the clean-up.
    EXPECT_EQ(Seen.current_after[37], &TestB);
    EXPECT_EQ(Seen.current_after[38], &TestC);
    EXPECT_NE(frame_trace(38).find("quit C.init C.update "), std::string::npos) << frame_trace(38);

    // With no fade running, A asked for in step 40 comes in step 41, its heap laid again.
    EXPECT_EQ(Seen.current_after[40], &TestC);
    EXPECT_EQ(Seen.current_after[41], &TestA);
    EXPECT_NE(frame_trace(41).find("quit sound_stop A.init A.update "), std::string::npos) << frame_trace(41);
    EXPECT_EQ(count_traced("prims_empty"), 2) << "clean-up only at the ends of fades (steps 8 and 30)";

    // The level line once, for the titles; nothing else on standard output.
    std::regex line(R"(level: TITLES \(mode 40\) at \d{4}-\d\d-\d\d \d\d:\d\d:\d\d: 1 players, computer 0 0 0 0, )"
                    R"(heroes 1 3 5 7, Adventure\n)");
    EXPECT_TRUE(std::regex_match(out, line)) << "got: " << out;
    EXPECT_EQ(CurrentModule, nullptr);

    LevelLoadProcess = real_load;
    mal_init(&MainHeap, HeapArena + MAL_MAIN_START, MAL_MAIN_BYTES);
}

} // namespace
