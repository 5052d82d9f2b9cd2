// A pogo-mode level (10 to 13) loaded from the test archive, for the pogo mode's tests: the
// modes' level fixture (tests/game/level_fixture.h) and
//   open (level[, game_kind])  the level loaded, its update off, every object but the heroes
//                       ended and the grid as a round starts it (the map pieces kept)
//   put (hero, c, r)    the hero's model on the centre of tile (c, r) (off the floor: c -9)
//   own (hero, tiles)   the listed tiles the hero's normal tiles
#pragma once
#include <gtest/gtest.h>

#include <initializer_list>

#include "game/hero/hero.h"
#include "game/level_fixture.h"
#include "game/modes/pogo/pogo.h"
#include "game/objects/collide.h"

namespace pogotest {

struct Cell {
    int c, r;
};

struct PogoLevel : leveltest::ModeLevel {
    void open(int16_t level, uint16_t game_kind = 0)
    {
        load(level, game_kind);
        bare();
        number_of_pickups = number_of_powerups = 0;
        PogoJevNas = nullptr;
        PogoPadlockNas = nullptr;
        for (PogoTile &t : PogoGrid) {
            SubObject *piece = t.map_piece;
            t = PogoTile{};
            t.map_piece = piece;
            t.owner = -1;
            t.previous_owner = -1;
            t.state = TILE_NORMAL;
        }
        for (int h = 0; h < 4; h++) {
            Heroes[h].score = 0;
            Heroes[h].status = 0;
            PogoPlay[h] = PogoPlayer{};
            put(h, -9, -9);
        }
    }
    static void put(int hero, int c, int r)
    {
        if (EngineRecord *e = Heroes[hero].model_engine)
            e->position = {c * 512 - 1792, World_floor_level, r * 512 - 1792};
        PogoOccupancy();
    }
    static void own(int hero, std::initializer_list<Cell> cells)
    {
        for (const Cell &x : cells) {
            PogoTile &t = pogo_tile(x.c, x.r);
            t.owner = (int16_t)hero;
            t.state = TILE_NORMAL;
        }
    }
};

} // namespace pogotest
