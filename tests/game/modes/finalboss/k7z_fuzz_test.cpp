// Level 31 over damaged data a mod could ship: its map scene (whose pieces carry the ids and
// groups both phases read, and whose paths the camera and the flight boss follow), its model
// sets and one hero model cut short, with bytes changed, filled with random bytes, or with
// words set to edge counts and offsets. Every run either doesn't start or plays on through
// the flight and the switch; none reads outside its data (the sanitizer build checks).
#include <cstdlib>
#include <cstring>
#include <vector>

#include "game/hero/hero.h"
#include "game/level_fixture.h"
#include "game/modes/finalboss/finalboss_premap.inc"
#include "game/modes/finalboss/k7z.h"
#include "game/modes/shared/damage_fixture.h"
#include "platform/data/archive.h"

namespace k7ztest {

namespace {

using damagetest::Bank;
using damagetest::damage;
using damagetest::Rng;

using K7ZFuzz = damagetest::Damaged<leveltest::ModeLevel>;

} // namespace

TEST_F(K7ZFuzz, DamagedSceneAndModelsLoadOrAreRefusedAndRunOn)
{
    int started = 0;
    for (uint32_t seed = 1; seed <= 30; seed++) {
        SCOPED_TRACE(testing::Message() << "seed " << seed);
        Rng r{seed * 2654435761u};
        const int32_t map_row = Bank[K7ZMapEntry].model;
        const bool map = r.below(3) != 0;
        if (map)
            replace(map_row, damage(own(map_row), r));
        if (!map || r.below(2))
            replace(Bank[K7ZModelSet].model, damage(own(Bank[K7ZModelSet].model), r));
        if (r.below(2))
            replace(Bank[K7ZBoardSet].model, damage(own(Bank[K7ZBoardSet].model), r));
        if (r.below(3) == 0) {
            const int32_t row = Bank[K7ZHeroModelEntries[0]].model;
            replace(row, damage(own(row), r));
        }
        testing::internal::CaptureStdout();
        if (start(K7Z_LEVEL, 0)) {
            started++;
            run(300);
            if (K7ZBallPhase == 0)
                K7ZSwitchToBalls();
            run(300);
        }
        testing::internal::GetCapturedStdout();
        TearDown();
        SetUp();
    }
    EXPECT_GT(started, 0) << "no damaged level started: the runs test nothing";
}

} // namespace k7ztest
