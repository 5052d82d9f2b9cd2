// One level of any mode, for every mode's tests: chosen, loaded stage by stage from the test
// archive through the level-load process, run with its heroes, decided and left.
//
//   ModeLevel::start (level, game_kind)   the level load up to the round's retry step (the
//                        start countdown's process); false when the level never starts
//   ModeLevel::load (level[, game_kind])  the same, asserted, and on to the first step of a
//                        running round (the start countdown skipped); the heroes are the
//                        level's (computer players unless made human)
//   bare ()              every object but the heroes ended, and the mode's update off: an empty
//                        arena in which a test places what it needs
//   humans ()            every player a person
//   play_step (), run (n)   one or n game steps, the pads read first as the shell does
//   decide (next_level)  the round decided now, its exit asking for next_level after a short
//                        delay (what a mode's finish rule does)
//   leave (next_level)   steps until the level has ended and the load of next_level began;
//                        false when it never does
// Built on the level-load tests' set-up (game/level/test_mode.h): the archive opened, the
// overlays copied, the main heap laid, four pads plugged in; here the game's own arena
// definitions (the modes registered by the tests' main), a fixed random seed and the frame
// count at 0, so that a test plays the same round whatever ran before it.
#pragma once
#include <gtest/gtest.h>

#include <cstring>

#include "game/core/maths.h"
#include "game/hero/hero.h"
#include "game/level/levelload.h"
#include "game/level/retry.h"
#include "game/objects/naslist.h"
#include "game/shell/gameinfo.h"
#include "game/shell/pads.h"
#include "game/shell/process.h"
#include "level/test_mode.h"

namespace leveltest {

struct ModeLevel : testmode::LevelLoadFixture {
    void SetUp() override
    {
        LevelLoadFixture::SetUp();
        settings_defaults();
        ArenaDefs = DefaultArenaDef;
        SetRandomSeed(0x1234, 0x5678);
        GameFrameCount = 0; // the game's frame count runs on from level to level: each test starts at 0
    }
    void TearDown() override
    {
        std::memset((void *)Heroes, 0, sizeof Heroes);
        LevelLoadFixture::TearDown();
    }
    bool start(int16_t level, uint16_t game_kind)
    {
        GameInfoState.LevelNumber = level;
        GameInfoState.GameKind = game_kind;
        // The intro bits are per arena (33 bytes): the hub and title levels have none.
        if (level >= 0 && level < (int16_t)sizeof GameInfoState.ChallengeShown)
            GameInfoState.ChallengeShown[level] = 0xF8;
        ProcessControl.next = &LevelLoadProcess;
        for (int i = 0; i < 900 && ProcessControl.current != &RetryProcess; i++)
            step();
        return ProcessControl.current == &RetryProcess;
    }
    void load(int16_t level, uint16_t game_kind = 0)
    {
        start(level, game_kind);
        ASSERT_EQ(ProcessControl.current, &RetryProcess) << "level " << level << " never started";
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
    static void decide(int16_t next_level)
    {
        GameInfoState.ExitFlags |= 0x8008 | 0x1; // decided, exit to NextGameMode
        GameInfoState.ExitDelay = 3;
        NextGameMode = next_level;
    }
    static bool leave(int16_t next_level)
    {
        for (int i = 0; i < 900; i++) {
            if (ProcessControl.current == &LevelLoadProcess && GameInfoState.LevelNumber == next_level)
                return true;
            play_step();
        }
        return false;
    }
};

} // namespace leveltest
