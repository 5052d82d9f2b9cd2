// Every sound the final boss level plays has a tone once level 31 is loaded from the test
// archive: the ball phase's (the team-mate push, the missiles, the lasers' first hero, the
// take-off, the slots) and the flight's (the crashes, the missiles' launch, passing and hits,
// both heroes' lasers, the lasers on the boss and on the course, the boss's end and burst, the
// mine-sound markers and the mines).
#include <gtest/gtest.h>

#include <vector>

#include "sound/sound.h"
#include "tests/game/modes/finalboss/k7z_fixture.h"

namespace k7ztest {

using K7ZSounds = K7ZLevel;

TEST_F(K7ZSounds, EverySoundOfTheLevelIsInALoadedBank)
{
    std::vector<int> sounds = {650, 695, 697, 706, 707, 741};
    for (const auto &range : {std::pair{651, 654}, {667, 670}, {675, 694}, {700, 705}, {1009, 1012}})
        for (int n = range.first; n <= range.second; n++)
            sounds.push_back(n);
    for (int n : sounds) {
        ASSERT_LT(n, SFX_SOUNDS);
        EXPECT_NE(SfxTable[n][1], 0xFF) << "sound " << n << " has no tone";
    }
}

} // namespace k7ztest
