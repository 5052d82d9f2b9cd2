// A ball-mode level (14 to 17) loaded from the test archive, for the ball mode's tests: the
// modes' level fixture (tests/game/level_fixture.h) and
//   empty ()            the arena bare (the heroes alone), no balls, the pacer held off
//   ball (x, z, state)  a ball made as the pacer makes one, placed and set in a state
//   plot (object, n)    n calls of the object's per-frame function
//   at (x, z), rolling (heading, speed)   helpers for placing a ball
#pragma once
#include <gtest/gtest.h>

#include "game/hero/hero.h"
#include "game/level_fixture.h"
#include "game/modes/ball/ark.h"
#include "game/objects/collide.h"
#include "game/objects/naslist.h"
#include "game/shell/gameinfo.h"
#include "render/layer/subobject.h"

namespace arktest {

struct ArkLevel : leveltest::ModeLevel {
    static void empty()
    {
        bare();
        HeadOfBalls = nullptr;
        ArkWallFlags = 0;
        ArkBallCount = -1;
        for (int16_t &t : ArkLauncherTimer)
            t = 0;
    }
    static NasObject *ball(int32_t x, int32_t z, uint16_t state)
    {
        NasObject *o = CreateNAS(4096, 4096, 4096, ARK_BALL_TYPE, NAS_CREATE_DEFAULT);
        if (!o)
            return nullptr;
        o->first_engine->position = {x, World_floor_level - 96, z};
        ark_data(o)->state = state;
        return o;
    }
    static void roll(NasObject *o, int32_t heading, int32_t speed)
    {
        MotionRecord *m = ark_motion(o);
        ark_heading(m) = (uint16_t)heading;
        m->h_speed = (int16_t)speed;
        m->h_top = (int16_t)speed;
    }
    static void plot(NasObject *o, int n)
    {
        for (int i = 0; i < n; i++)
            o->update(o);
    }
    static int32_t count_type(uint32_t type)
    {
        int32_t n = 0;
        for (NasObject *o = NASActiveHead; o; o = o->active_next)
            n += ASTTable[o->type_index].type_id == type;
        return n;
    }
};

} // namespace arktest
