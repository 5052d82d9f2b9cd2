// A host opened under the private X server, with default settings and bindings of a test run,
// and closed again after each test; play (vblank) runs one vblank's scripted events and poll.
#pragma once
#include <SDL3/SDL.h>
#include <gtest/gtest.h>

#include "pc/host/clock.h"
#include "platform/controls.h"
#include "pc/host/host_local.h"
#include "pc/host/platform.h"
#include "pc/options/scriptinput.h"
#include "platform/settings.h"

namespace hostfix {

struct Host : ::testing::Test {
    void SetUp() override
    {
        settings_defaults();
        NoWindow = 0; // as start-up leaves it before it opens the window
        Settings *s = settings();
        controls_default_keys(s->keys);
        controls_default_buttons(s->pads);
        s->test_run = 1;
        // Smaller than the screen: a window that must be fitted is maximised, and with no window
        // manager to answer, SDL waits a second for that.
        s->window_w = 640;
        s->window_h = 480;
        s->test_sound = 0;
        s->mode_given = 0;
        s->tile_count = s->tile_index = 0;
        s->clock_sound = 0;
        NumPadEvents = 0;
        for (int32_t &w : PretendWords)
            w = -1;
        Epoch = 0;
        Vblanks = 0;
        QueueVblanks = 0;
    }
    void TearDown() override
    {
        host_quit();
        NumPadEvents = 0;
        settings_defaults();
    }
    static void event(int32_t pad, PadEventKind kind, int32_t at, int32_t value = 0, int32_t x = 0, int32_t y = 0)
    {
        PadEvent e = {pad, at, value, (int32_t)kind, x, y};
        pad_event_add(&e);
    }
    static int32_t play(int32_t vblank)
    {
        Vblanks = vblank;
        pretend_pads_vblank();
        return host_poll();
    }
};

} // namespace hostfix
