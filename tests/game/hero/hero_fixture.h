// The test mode's level loaded and running with its four heroes, and the test's own rows of
// the crate block (the roles' defaults): a hit action that stuns for HitStun frames, a dead
// action that turns into the angel, a winner action that plays the victory sequence and ends
// the round, and a result switch (the PostMoveHero hook) that sends winners and losers to
// their rows, as a mode's actions would. same_fingerprint_lines (first, second) compares two
// runs' fingerprint lines.
#pragma once
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "game/hero/hero.h"
#include "game/hero/herohooks.h"
#include "game/hero/herowin.h"
#include "game/level/retry.h"
#include "game/objects/naslist.h"
#include "game/shell/pads.h"
#include "sound/sound.h"
#include "../level/test_mode.h"

namespace herotest {

using namespace testmode;

inline int16_t HitStun = 10;    // the stun the test's hit action sets
inline int32_t FinishedAt = -1; // GameFrameCount when the winner action ended the round

inline void test_hit(int32_t h) { Heroes[h].stun_timer = HitStun; }
inline void test_winner(int32_t h) { StartHeroVictory(h); }
inline void test_winner_frame(int32_t h)
{
    if (UpdateHeroVictory(h)) {
        FinishLevel();
        FinishedAt = GameFrameCount;
    }
}
inline void test_result_switch(int32_t h)
{
    const HeroSlot &s = Heroes[h];
    if ((s.status & HERO_WINNER) && s.action != HeroActWinner)
        SetHeroAction(h, HeroActWinner);
    else if ((s.status & HERO_LOSER) && s.action != HeroActLoser)
        SetHeroAction(h, HeroActLoser);
}

// Two runs' fingerprint lines: a failure, with the line of each from where they part, unless
// they are the same.
inline testing::AssertionResult same_fingerprint_lines(const std::string &first, const std::string &second)
{
    if (first == second)
        return testing::AssertionSuccess();
    size_t at = 0;
    while (at < first.size() && at < second.size() && first[at] == second[at])
        at++;
    const size_t line = first.rfind('\n', at) + 1;
    return testing::AssertionFailure() << "the fingerprint lines differ between the runs from:\n"
                                       << first.substr(line, 160) << "\n"
                                       << second.substr(line, 160);
}

struct HeroLevel : LevelLoadFixture {
    HeroAction kept[HERO_ACTION_ROWS];
    void SetUp() override
    {
        LevelLoadFixture::SetUp();
        settings_defaults();
        std::memcpy(kept, HeroActionTable, sizeof kept);
        HitStun = 10;
        FinishedAt = -1;
        SetRandomSeed(0x1234, 0x5678);
        GameInfoState.LevelNumber = TestLevel;
        ProcessControl.next = &LevelLoadProcess;
        for (int i = 0; i < 600 && ProcessControl.current != &RetryProcess; i++)
            step();
        ASSERT_EQ(ProcessControl.current, &RetryProcess) << "the test level never started";
        // The hero tests play from the first step of a running round: the start countdown is
        // skipped (the heroes stand still until its start picture).
        GameInfoState.PauseBits &= ~0x4000000u;
        GameInfoState.ExitFlags &= (uint16_t)~0x1000u;
        HeroActionTable[HERO_ACT_CRATE_LOSER] = {nullptr, nullptr};
        HeroActionTable[HERO_ACT_CRATE_HIT] = {test_hit, nullptr};
        HeroActionTable[HERO_ACT_CRATE_DEAD] = {HeroBecomeAngel, HeroGhost};
        HeroActionTable[HERO_ACT_CRATE_WINNER] = {test_winner, test_winner_frame};
        HeroHooks.PostMoveHero = test_result_switch;
    }
    void TearDown() override
    {
        std::memcpy(HeroActionTable, kept, sizeof kept);
        std::memset((void *)Heroes, 0, sizeof Heroes);
        LevelLoadFixture::TearDown();
    }
    // The level's objects ended and its pools laid again, the default hooks: ready for a
    // rebuild of the heroes as a replay makes it.
    static void clear_level()
    {
        KillEveryNas();
        ClearAllNasPool();
        ResetNasHeap();
        ResetNasLists();
        SetDefaultHeroHooks();
    }
    // Heroes still on the camera list.
    static int32_t on_camera_list(int32_t h)
    {
        for (NasObject *o = HeadOfCameras; o; o = o->camera_next)
            if (o == Heroes[h].object)
                return 1;
        return 0;
    }
};

} // namespace herotest
