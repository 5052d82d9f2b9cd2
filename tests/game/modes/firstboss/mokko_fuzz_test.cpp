// Level 4 over damaged data a mod could ship: its map scene (whose pieces name the tiles,
// columns and cover), its crates', the boss's and the minions' models cut short, with bytes changed,
// filled with random bytes, or with words set to edge counts and offsets. Every run either
// doesn't start or plays on; none reads outside its data (the sanitizer build checks).
#include <cstdlib>
#include <cstring>
#include <vector>

#include "game/hero/hero.h"
#include "game/level_fixture.h"
#include "game/modes/firstboss/firstboss_premap.inc"
#include "game/modes/firstboss/mokko.h"
#include "game/modes/shared/damage_fixture.h"
#include "platform/data/archive.h"

namespace mokkotest {

namespace {

using damagetest::Bank;
using damagetest::damage;
using damagetest::Edge32;
using damagetest::put32;
using damagetest::Rng;

using MokkoFuzz = damagetest::Damaged<leveltest::ModeLevel>;

} // namespace

TEST_F(MokkoFuzz, DamagedSceneAndModelsLoadOrAreRefusedAndRunOn)
{
    // Past the first minion call, their fetching and throwing.
    const int started = damaged_starts(40, 700, [&](uint32_t, Rng &r) {
        const int32_t map_row = Bank[MokkoMapEntries[0]].model;
        const bool map = r.below(3) != 0;
        if (map)
            replace(map_row, damage(own(map_row), r));
        if (!map || r.below(2))
            replace(Bank[24].model, damage(own(Bank[24].model), r));
        if (r.below(3) == 0) {
            const int32_t row = Bank[MokkoBossEntry].model;
            replace(row, damage(own(row), r));
        }
        if (r.below(3) == 0) { // the minions' model: their boxes, frames and the crates' hands
            const int32_t row = Bank[MokkoMinionEntry].model;
            replace(row, damage(own(row), r));
        }
        return damagetest::Start{MOKKO_LEVEL, 0};
    });
    EXPECT_GT(started, 0) << "no damaged level started: the runs test nothing";
}

} // namespace mokkotest
