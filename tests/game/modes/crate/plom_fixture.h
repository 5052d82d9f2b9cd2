// A crate-mode level loaded from the test archive and running with its four heroes, for the
// crate mode's tests: the modes' level fixture (tests/game/level_fixture.h: start, load, bare,
// humans, play_step, run, decide, leave) and
//   crate_at (x, z, kind, state)   a crate made by CreateCrate, moved to (x, floor, z) in that state
#pragma once
#include <gtest/gtest.h>

#include <cstring>

#include "game/hero/hero.h"
#include "game/hero/herohooks.h"
#include "game/level/levelload.h"
#include "game/level/retry.h"
#include "game/modes/crate/plom.h"
#include "game/objects/collide.h"
#include "game/objects/naslist.h"
#include "game/shell/pads.h"
#include "game/shell/shell.h"
#include "game/level_fixture.h"

namespace plomtest {

using namespace testmode;

struct PlomLevel : leveltest::ModeLevel {
    static NasObject *crate_at(int32_t x, int32_t z, int32_t kind, int16_t state = 1)
    {
        NasObject *o = CreateCrate(x, World_floor_level, z, kind, state);
        if (o && o->first_engine) {
            o->first_engine->position = {x, World_floor_level, z};
            if (CrateData *d = crate_data(o))
                d->state = state;
        }
        return o;
    }
};

} // namespace plomtest
