// A race level loaded from the test archive, for the race mode's tests: the modes' level
// fixture (tests/game/level_fixture.h) and
//   race (level[, game_kind])   the level loaded and on to its first running step
//   park ()          the arena bare (the heroes alone), every hero idle at rest on the straight
//                    far from the others (hero h at (1500 + 350 h, floor, 1000)), no pads held
//   place (h, x, z)  hero h there, its previous position the same
#pragma once
#include <gtest/gtest.h>

#include <cstring>

#include "game/hero/hero.h"
#include "game/hero/herohooks.h"
#include "game/level_fixture.h"
#include "game/modes/race/race.h"
#include "game/shell/gameinfo.h"
#include "game/shell/pads.h"

extern LongVector RacePrevPos[4];

namespace racetest {

struct RaceLevel : leveltest::ModeLevel {
    void race(int16_t level, uint16_t game_kind = 0x01) { load(level, game_kind); }
    static void place(int h, int32_t x, int32_t z)
    {
        EngineRecord *e = Heroes[h].model_engine;
        e->position = {x, RaceFloorLevel, z};
        RacePrevPos[h] = e->position;
    }
    static void park()
    {
        bare();
        for (int h = 0; h < 4; h++) {
            HeroSlot &s = Heroes[h];
            s.status = 0;
            s.hold_timer = 0;
            s.pose_flags = 0;
            SetHeroAction(h, RACE_ACT_IDLE);
            place(h, 1500 + 350 * h, 1000 + 1000 * h);
            s.model_engine->rs.angles = {0, 0, 0, 0};
            s.motion->direction = 0;
            s.motion->x_target = s.motion->z_target = 0;
            if (RaceHeroExt *x = race_ext(h)) {
                x->velX = x->velZ = 0;
                x->boostMeter = 0;
                x->items = 0;
            }
            Pads[h].hero_held = 0;
            Pads[h].game_pressed = 0;
        }
    }
};

} // namespace racetest
