// The final boss level (31) loaded from the test archive, for the mode's tests: the modes'
// level fixture (tests/game/level_fixture.h) and
//   to_balls ()          the switch to the ball phase made now, as the course's end does
//   ball (state, kind)   a ball made and put in a state, with its owner -1
//   plot (object, n)     n calls of the object's per-frame function
#pragma once
#include <gtest/gtest.h>

#include "game/level_fixture.h"
#include "game/shell/gameinfo.h"
#include "game/modes/finalboss/k7z.h"
#include "game/objects/collide.h"
#include "game/objects/naslist.h"

namespace k7ztest {

struct K7ZLevel : leveltest::ModeLevel {
    void SetUp() override
    {
        ModeLevel::SetUp();
        // No cheat, exit or team word left from another test: a fresh entry of the level.
        GameInfoState.CheatFlags = 0;
        GameInfoState.ExitFlags = 0;
        GameInfoState.Teams = 0;
        load(K7Z_LEVEL);
    }
    static void to_balls() { K7ZSwitchToBalls(); }
    static NasObject *ball(uint16_t state, uint16_t kind = K7Z_NORMAL_BALL)
    {
        NasObject *o = CreateNAS(0, K7Z_FLOOR - 96, 0, K7Z_BALL_TYPE, NAS_CREATE_DEFAULT);
        if (ObjectData *d = k7z_data(o)) {
            d->state = state;
            d->kind = kind;
            d->hero = -1;
        }
        return o;
    }
    static void plot(NasObject *o, int n)
    {
        for (int i = 0; i < n; i++)
            o->update(o);
    }
};

} // namespace k7ztest
