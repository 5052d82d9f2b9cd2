// A crate-mode level loaded from the test archive and running with its four heroes, for the
// crate mode's tests.
//
//   PlomLevel::start (level, game_kind)   the level load up to the round's retry step; false
//                        when the level never starts
//   PlomLevel::load (level[, game_kind])   level 0..3 or 32 through the level load process, up
//                        to the first step of a running round (the start countdown skipped);
//                        the heroes are the level's (computer players unless made human)
//   bare ()              every object but the heroes ended, and the mode's update off: an empty
//                        arena in which a test places what it needs
//   humans ()            every player a person
//   play_step (), run (n)   one or n game steps, pads read first as the shell does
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
#include "../../level/test_mode.h"

namespace plomtest {

using namespace testmode;

struct PlomLevel : LevelLoadFixture {
    void SetUp() override
    {
        LevelLoadFixture::SetUp();
        settings_defaults();
        ArenaDefs = DefaultArenaDef;
        SetRandomSeed(0x1234, 0x5678);
    }
    void TearDown() override
    {
        std::memset((void *)Heroes, 0, sizeof Heroes);
        LevelLoadFixture::TearDown();
    }
    // The level load process run until the round's retry step; false when the level never starts.
    bool start(int16_t level, uint16_t game_kind)
    {
        GameInfoState.LevelNumber = level;
        GameInfoState.GameKind = game_kind;
        GameInfoState.ChallengeShown[level] = 0xF8;
        ProcessControl.next = &LevelLoadProcess;
        for (int i = 0; i < 900 && ProcessControl.current != &RetryProcess; i++)
            step();
        return ProcessControl.current == &RetryProcess;
    }
    void load(int16_t level, uint16_t game_kind = 0)
    {
        start(level, game_kind);
        ASSERT_EQ(ProcessControl.current, &RetryProcess) << "crate level " << level << " never started";
        GameInfoState.PauseBits &= ~0x4000000u;
        GameInfoState.ExitFlags &= (uint16_t)~0x1000u;
    }
    static void bare()
    {
        for (NasObject *o = NASActiveHead, *next; o; o = next) {
            next = o->active_next;
            bool hero = false;
            for (int h = 0; h < 4; h++)
                hero |= Heroes[h].object == o;
            if (!hero)
                KillNAS(o);
        }
        LevelSpecs.Update = nullptr;
    }
    static void humans()
    {
        for (int p = 0; p < 4; p++)
            GameInfoState.CpuPlayers[p] = 0;
    }
    // One game step as the shell runs it in a level: the pads read, then the loader and the
    // process (the computer players' presses reach their heroes through the pad read).
    static void play_step()
    {
        pads_update();
        step();
    }
    static void run(int n)
    {
        for (int i = 0; i < n; i++)
            play_step();
    }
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
