// A warp room loaded from the test archive with player 0's hero on its ring, for the hub's
// tests: the modes' level fixture (tests/game/level_fixture.h) and
//   enter (level)        a new game's visit of the room: the warp rooms reset, the level loaded
//                        with one person playing character 3
//   hold (buttons, n)    n steps with those buttons held on pad 0 (and pressed at the first)
//   tap (buttons)        one step with the buttons newly pressed, then one with none
//   walk_to_door (id)    from the ring at the gateway's bearing, UP held into its lane and up to
//                        its door; false when the hero never gets there
//   plays (level)        the hub left and that level loaded and started
//   ring ()              HubHeroRing; gateway (id) the record of gateway id
// The test scenes (tools/testdata/hub.cpp) put the ring between TdHubInner and TdHubOuter, each
// lane from TdHubLaneStart to its door at TdHubDoor on bearing td_hub_gateway_angle (id).
#pragma once
#include <gtest/gtest.h>

#include <cstring>

#include "game/front/hub/hub.h"
#include "game/front/hub/hub_doors.h"
#include "game/hero/hero.h"
#include "game/level/levelexit.h"
#include "game/level/retry.h"
#include "game/shell/gameinfo.h"
#include "game/shell/pads.h"
#include "game/shell/process.h"
#include "game/level_fixture.h"
#include "tools/testdata/testdata.h"

namespace hubtest {

struct HubRoom : leveltest::ModeLevel {
    void enter(int16_t level, uint16_t kind = 4)
    {
        ResetWarpRooms();
        GameInfoState.HeroChoice[0] = 3;
        GameInfoState.Gateway = -1;
        humans();
        GameInfoState.PlayerCount = 1;
        load(level, kind);
    }
    static void force(uint32_t buttons)
    {
        Pads[0].forced = 1;
        Pads[0].forced_buttons = (int32_t)buttons;
    }
    static void hold(uint32_t buttons, int n)
    {
        for (int i = 0; i < n; i++) {
            force(buttons);
            play_step();
        }
        force(0);
    }
    static void tap(uint32_t buttons)
    {
        hold(0, 1);
        hold(buttons, 1);
        hold(0, 1);
    }
    // Into the lane of gateway id from the ring at its bearing, and up to its door.
    static bool walk_to_door(int id)
    {
        ring().angle = gateway(id).angle;
        for (int i = 0; i < 60 && GameInfoState.Gateway != id - 1; i++)
            hold(PAD_UP, 1);
        for (int i = 0; i < 60 && ring().radius != gateway(id).door_radius; i++)
            hold(PAD_UP, 1);
        return GameInfoState.Gateway == id - 1 && ring().radius == gateway(id).door_radius;
    }
    // Steps until the level has ended and the next one runs (its retry step reached).
    bool plays(int16_t level)
    {
        if (!leave(level))
            return false;
        for (int i = 0; i < 900 && ProcessControl.current != &RetryProcess; i++)
            play_step();
        return ProcessControl.current == &RetryProcess && GameInfoState.LevelNumber == level;
    }
    static HubRing &ring() { return HubHeroRing; }
    static HubGateway &gateway(int id) { return HubGateways[id - 1]; }
};

} // namespace hubtest
