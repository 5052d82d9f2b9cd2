// The intro's and the scenes' tests: the whole main heap, the test archive's load queue, a
// screen, default settings, pads at rest, and a record of what was asked, step by step: the
// sounds and scene marks (from the trace), the scene slots' bank loads and closes (from the
// slots' state around each update). step () runs what the shell runs around a process's
// update: one load-queue step, the sound tick of each vertical blank (VSyncRate of them), the
// completion of a bank's upload (as the step's sfx_update_all makes it), then the update.
#pragma once
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "game/core/mal.h"
#include "game/level/retry.h"
#include "game/load/dbase.h"
#include "game/load/loader.h"
#include "game/shell/pads.h"
#include "game/shell/process.h"
#include "game/shell/shell.h"
#include "pc/host/platform.h"
#include "platform/settings.h"
#include "sound/sound.h"

namespace scenetest {

struct Event {
    int32_t step;     // the update it happened in (1-based), 0 before the first
    std::string what; // the call's name
    int32_t value;    // PlaySfx: the sound
};
inline std::vector<Event> Events;
inline int32_t StepNumber;

inline void record(const char *name)
{
    std::string n = name;
    if (n == "PlaySfx" || n == "SetupSceneMarks" || n == "DrawSceneMarks" || n == "draw_clear")
        Events.push_back({StepNumber, n, n == "PlaySfx" ? SfxLastAsked : 0});
}

// The sounds played, in order, with the update each was played in.
inline std::vector<std::pair<int32_t, int32_t>> sounds()
{
    std::vector<std::pair<int32_t, int32_t>> out;
    for (const Event &e : Events)
        if (e.what == "PlaySfx")
            out.push_back({e.step, e.value});
    return out;
}

struct SceneTest : testing::Test {
    void SetUp() override
    {
        DataPath = ZP_TESTDATA_DIR "/usa/ZIBBPLOM.DAT";
        shell_lay_main_heap(HeapArena + MAL_MAIN_START);
        init_file();
        LoaderState.wait = 0;
        dbase_init_all();
        settings_defaults();
        settings()->launcher = 0; // a run-time choice that the defaults leave alone
        ScreenRect = &vmode_512_ntsc;
        process_control_init(&ProcessControl, nullptr);
        ScreenFade = {0, 0, 0};
        std::memset(Pads, 0, sizeof Pads);
        for (SfxBankRow &b : SfxBanks)
            b = {nullptr, -1, nullptr, 0, nullptr};
        VabCueTimer = VabCuePending = 0;
        MusicRequest = -1;
        GameFrameCount = 0;
        VSyncRate = 2;
        Events.clear();
        StepNumber = 0;
        CallTrace = record;
    }
    void TearDown() override
    {
        CallTrace = nullptr;
        loader_drain();
        EXPECT_EQ(mal_check(&MainHeap), 1) << "tiling or free list broken";
        settings_defaults();
        settings()->launcher = 0;
    }
    // A slot's bank is there once its file has arrived (the engine may have refused it).
    static bool bank_there(const SfxBankRow &b) { return !b.node && (b.slot != -1 || b.block); }
    static void step(void (*update)())
    {
        StepNumber++;
        loader_update();
        for (int32_t i = 0; i < VSyncRate; i++)
            sound_vsync_tick();
        vab_transfer_check();
        SfxBankRow before[2] = {SfxBanks[0], SfxBanks[1]};
        update();
        for (int32_t i = 0; i < 2; i++) {
            const SfxBankRow &now = SfxBanks[i];
            if (bank_there(before[i]) && !bank_there(now))
                Events.push_back({StepNumber, "sfx_bank_close", i});
            if (now.node && now.node != before[i].node)
                Events.push_back({StepNumber, "machine_load_sfx", i});
        }
    }
};

} // namespace scenetest
