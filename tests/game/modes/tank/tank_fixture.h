// A tank-mode level (5 to 9) loaded from the test archive, for the tank mode's tests: the modes'
// level fixture (tests/game/level_fixture.h) and
//   open (level, kind)   the level loaded with every player a person (so that the speeds and
//                        damage are the plain ones), its objects ended (the cells they held
//                        free), the round running
//   at (hero, x, z)      the hero's tank put there on the floor
//   away (hero)          the hero put far outside the arena (not out of play)
//   hold (hero, bits), press (hero, bits)   the pad's held and newly pressed bits
//   count (type)         the live objects of the type
//   alive (object)
#pragma once
#include <gtest/gtest.h>

#include "game/hero/hero.h"
#include "game/hero/herohooks.h"
#include "game/level_fixture.h"
#include "game/modes/tank/tank.h"
#include "game/objects/naslist.h"
#include "game/shell/pads.h"

namespace tanktest {

struct TankLevel : leveltest::ModeLevel {
    void open(int16_t level, uint16_t kind = 0)
    {
        humans();
        load(level, kind);
        bare();
        // The ended objects' cells (the map's rocks) are free again: the arena's own map stays.
        for (int32_t i = 0; i < TANK_MAP_CELLS; i++)
            if (TankMapNas[i]) {
                TankMapNas[i] = nullptr;
                TankGrid.move[i] = 0;
                TankGrid.shot[i] = 0;
            }
        TankLevelOver = 0;
        TankCountdown = 0;
        HeroesAllOut = 0;
        GameInfoState.ExitFlags = 0;
        for (int h = 0; h < 4; h++) {
            Heroes[h].flash_timer = 0;
            hold(h, 0);
            press(h, 0);
            for (NasObject *&s : TA_players[h].weaponNas)
                if (s != TANK_NO_SLOT)
                    s = nullptr;
        }
        for (NasObject *&m : TankMines)
            m = nullptr;
        ClearTankObjects();
    }
    static void at(int h, int32_t x, int32_t z)
    {
        if (EngineRecord *e = Heroes[h].model_engine)
            e->position = {x, 0, z};
    }
    static void away(int h) { at(h, 40000 + 5000 * h, 40000); }
    static void others_away(int keep)
    {
        for (int h = 0; h < 4; h++)
            if (h != keep)
                away(h);
    }
    static void hold(int h, int32_t bits) { Pads[h].hero_held = bits; }
    static void press(int h, int32_t bits) { Pads[h].game_pressed = bits; }
    static int count(uint32_t type)
    {
        const int32_t row = nas_find_type(type);
        int n = 0;
        for (NasObject *o = NASActiveHead; o; o = o->active_next)
            n += o->type_index == row;
        return n;
    }
    static NasObject *first(uint32_t type)
    {
        const int32_t row = nas_find_type(type);
        for (NasObject *o = NASActiveHead; o; o = o->active_next)
            if (o->type_index == row)
                return o;
        return nullptr;
    }
    static bool alive(const NasObject *o) { return o && (o->status & NAS_ALIVE); }
};

} // namespace tanktest
