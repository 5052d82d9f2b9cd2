// The launcher pages driven with pretend controllers: four player slots the test plugs and
// presses, what the pages asked of the host (swaps, buzzes, the end, a restart, links opened),
// and a fixture that starts the titles on the launcher's top page and steps it by pad or mouse.
#pragma once
#include <gtest/gtest.h>
#include <cstring>
#include <string>
#include <vector>
#include "game/core/maths.h"
#include "game/level/enginepool.h"
#include "pc/launcher/launcher_local.h"
#include "game/front/titles/menus.h"
#include "game/front/titles/titles.h"
#include "game/level/levelload.h"
#include "game/objects/nas.h"
#include "game/shell/gameinfo.h"
#include "game/shell/pads.h"
#include "game/shell/process.h"
#include "game/shell/shell.h"
#include "game/text/mouse.h"
#include "pc/host/platform.h"
#include "platform/settings.h"
#include "game/text/screenitems.h"
#include "render/layer/subpool.h"
#include "sound/sound.h"

namespace {

struct PretendHost {
    const char *names[4] = {};
    int32_t pressed[4] = {};
    std::vector<std::pair<int32_t, int32_t>> swaps;
    std::vector<int32_t> buzzes;
    int32_t finished = -1, restarted = 0, closings = 0;
    std::vector<std::string> opened;

    int32_t count() const
    {
        int32_t n = 0;
        for (const char *name : names)
            n += name != nullptr;
        return n;
    }
    void swap(int32_t a, int32_t b)
    {
        std::swap(names[a], names[b]);
        std::swap(pressed[a], pressed[b]);
        swaps.push_back({a, b});
    }
    // As the host does it: slot by slot, the next controller moved up into a gap.
    void close_gaps()
    {
        closings++;
        for (int32_t i = 0; i < 3; i++)
            if (!names[i])
                for (int32_t j = i + 1; j < 4; j++)
                    if (names[j]) {
                        std::swap(names[i], names[j]);
                        std::swap(pressed[i], pressed[j]);
                        break;
                    }
    }
};
PretendHost *Host;

const LauncherHostCalls PretendCalls = {
    [] { return Host->count(); },
    [] { Host->close_gaps(); },
    [](int32_t k) {
        const int32_t bits = Host->pressed[k];
        Host->pressed[k] = 0;
        return bits;
    },
    [](int32_t a, int32_t b) { Host->swap(a, b); },
    [](int32_t k) { Host->buzzes.push_back(k); },
    [](int32_t k) { return k >= 0 && k < 4 ? Host->names[k] : nullptr; },
    [](int32_t status) { Host->finished = status; },
    [](int32_t) { Host->restarted++; },
    [](const char *url) { Host->opened.push_back(url); },
};

struct LauncherFixture : testing::Test {
    static void SetUpTestSuite() { maths_init(); }
    void SetUp() override
    {
        Host = &host;
        LauncherHost = PretendCalls;
        SetNasDefaults();
        ResetEnginePool();
        ResetGameState();
        *settings() = Settings{};
        settings()->mode = -1;
        settings()->launcher = 1;
        settings()->skip_intro = 1;
        settings()->test_run = 1;
        memset(Pads, 0, sizeof Pads);
        menu_mouse_reset();
        ProcessControl = {};
        ScreenFade = {};
        FirstBootDone = 0;
        Launcher = LauncherState{};
        DataPath = ZP_TESTDATA_DIR "/usa/ZIBBPLOM.DAT";
        GameInfoState.LevelNumber = 40;
        TitlesInitLevel();
        process_init(&MenuProcessControl);
    }
    void TearDown() override
    {
        LauncherHost = LauncherHostDefaults;
        menu_mouse_reset();
    }
    // One step with pad 0 newly pressing `buttons`; the sound it asked for.
    int32_t step(uint32_t buttons = 0)
    {
        Pads[0].pad_pressed = (int32_t)buttons;
        SfxLastAsked = -1;
        process_control_update(&MenuProcessControl, &ScreenFade);
        Pads[0].pad_pressed = 0;
        return SfxLastAsked;
    }
    // One step with the mouse at x, y from the screen's middle.
    int32_t mouse(float x, float y, int32_t left, int32_t right = 0, int32_t wheel = 0)
    {
        MenuMouse.Mouse = {x, y, 1, 1, left, right, wheel};
        return step();
    }
    std::string row_text(int32_t n)
    {
        SubObject *sub = launcher_row(n);
        const char *text = nullptr;
        if (sub)
            memcpy(&text, (uint8_t *)sub + offsetof(SubObject, model), sizeof text);
        return text ? text : "(none)";
    }
    int32_t row_colour(int32_t n)
    {
        int32_t colour = -1;
        if (SubObject *sub = launcher_row(n))
            memcpy(&colour, (uint8_t *)sub + offsetof(SubObject, model) + 20, sizeof colour);
        return colour;
    }
    void plug(std::vector<const char *> names)
    {
        for (int32_t k = 0; k < 4; k++)
            host.names[k] = k < (int32_t)names.size() ? names[k] : nullptr;
    }
    void to_players()
    {
        Launcher.TopCursor = 0;
        testing::internal::CaptureStdout();
        step(PAD_CROSS);
        EXPECT_EQ(testing::internal::GetCapturedStdout(), "pads: the players screen\n");
        ASSERT_EQ(Launcher.Screen, LAUNCHER_PLAYERS);
    }
    PretendHost host;
};

} // namespace
