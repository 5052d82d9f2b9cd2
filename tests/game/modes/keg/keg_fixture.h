// A keg-mode level (30) loaded from the test archive, for the keg mode's tests: the modes'
// level fixture (tests/game/level_fixture.h) and
//   empty ()             the arena bare (the heroes alone, out of everything's reach), the
//                        grid, the barrel slots and the pick-up free, the round not over
//   at (hero, x, z)      the hero's model put there on the floor
//   away (hero)          the hero put far outside the arena
//   make (type, x, y, z) an object of the mode made there
//   barrel (x, z)        a barrel made and grown (standing, not growing)
//   coal (x, z, owner)   a coal made lying on the floor, in its grid cell
//   plot (object, n)     n calls of the object's per-frame function
//   count (type)         the live objects of the type
//   alive (object), is (object, type)   still alive; still alive as an object of the type
#pragma once
#include <gtest/gtest.h>

#include "game/hero/hero.h"
#include "game/level_fixture.h"
#include "game/modes/keg/chase.h"
#include "game/modes/shared/mode_geometry.h"
#include "game/objects/collide.h"
#include "game/objects/naslist.h"

namespace kegtest {

struct KegLevel : leveltest::ModeLevel {
    void SetUp() override
    {
        ModeLevel::SetUp();
        load(CHASE_LEVEL);
    }
    static void empty()
    {
        bare();
        for (NasObject *&b : ChaseBarrels)
            b = nullptr;
        for (NasObject *&c : ChaseGrid)
            c = nullptr;
        ChasePickup = nullptr;
        ChaseBarrelCount = 0;
        ChaseRoundOver = 0;
        for (int h = 0; h < 4; h++) {
            away(h);
            ChaseHeroState[h] = {1, 0};
            ChaseFlameObj[h] = 0;
            ChaseFlameState[h] = 0;
            ChaseFlameSfxHandle[h] = 0;
            ChaseFlameTimer[h] = nullptr;
            ChaseHeroCoal[h] = nullptr;
            Heroes[h].score = 0;
            Heroes[h].flash_timer = 0;
        }
    }
    static void at(int h, int32_t x, int32_t z)
    {
        if (EngineRecord *e = Heroes[h].model_engine)
            e->position = {x, 0, z};
    }
    static void away(int h) { at(h, 40000 + 5000 * h, 40000); }
    static NasObject *make(uint32_t type, int32_t x, int32_t y, int32_t z)
    {
        return CreateNAS(x, y, z, type, NAS_CREATE_DEFAULT);
    }
    static NasObject *barrel(int32_t x, int32_t z)
    {
        NasObject *b = make(CHASE_BARREL_TYPE, x, 0, z);
        if (b)
            chase_word(b, BARREL_GROWING) = 0;
        return b;
    }
    static NasObject *coal(int32_t x, int32_t z, int32_t owner)
    {
        NasObject *c = make(CHASE_COAL_TYPE, x, 0, z);
        if (!c)
            return nullptr;
        chase_word(c, COAL_OWNER) = owner;
        chase_word(c, COAL_FALLING) = 0;
        chase_grid_put(c);
        return c;
    }
    static void plot(NasObject *o, int n)
    {
        for (int i = 0; i < n && (o->status & NAS_ALIVE); i++)
            o->update(o);
    }
    static int count(uint32_t type)
    {
        const int32_t row = nas_find_type(type);
        int n = 0;
        for (NasObject *o = NASActiveHead; o; o = o->active_next)
            n += o->type_index == row;
        return n;
    }
    static bool alive(const NasObject *o) { return o && (o->status & NAS_ALIVE); }
    // Still an object of the type (a killed object's record may be taken again at once).
    static bool is(const NasObject *o, uint32_t type) { return alive(o) && o->type_index == nas_find_type(type); }
};

} // namespace kegtest
