// A mallet-mode level (29) loaded from the test archive, for the mallet mode's tests: the
// modes' level fixture (tests/game/level_fixture.h) and
//   empty ()            the arena bare (the heroes alone) and the mode's slots all free
//   stool (slot, countdown)   a stool made in that slot, as the stool master makes one
//   plot (object, n)    n calls of the object's per-frame function
//   place (object)      calls until a stool or crate has found its free place (at most 300)
#pragma once
#include <gtest/gtest.h>

#include "game/level_fixture.h"
#include "game/modes/mallet/bonk.h"
#include "game/objects/collide.h"
#include "game/objects/naslist.h"

namespace bonktest {

struct BonkLevel : leveltest::ModeLevel {
    void SetUp() override
    {
        ModeLevel::SetUp();
        load(BONK_LEVEL);
    }
    static void empty()
    {
        bare();
        for (BonkEntry &e : BonkEntries)
            e = {BONK_STOOL_KIND, nullptr, 0};
        for (BonkEntry &e : BonkEnts)
            e = {BONK_CRATE_KIND, nullptr, 0};
        BonkEntryCur = 0;
        BonkEntCur = 0;
    }
    static NasObject *stool(int32_t slot, int64_t countdown)
    {
        NasObject *o = CreateNAS(0, World_floor_level - 8192, 0, BONK_STOOL_TYPE, NAS_CREATE_DEFAULT);
        if (!o)
            return nullptr;
        bonk_number(o) = slot;
        bonk_countdown(o) = countdown;
        BonkEntries[slot].object = o;
        if (BonkEntryCur <= slot)
            BonkEntryCur = slot + 1;
        return o;
    }
    static void plot(NasObject *o, int n)
    {
        for (int i = 0; i < n; i++)
            o->update(o);
    }
    static void place(NasObject *o, int32_t from)
    {
        for (int i = 0; i < 300 && bonk_state(o) == from; i++)
            o->update(o);
    }
};

} // namespace bonktest
