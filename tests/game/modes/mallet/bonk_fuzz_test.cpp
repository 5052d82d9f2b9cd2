// Level 29 over damaged data a mod could ship: its map scenes, its stools' model and its heroes'
// models (whose boxes and points the swing and the collision read) cut short, with bytes
// changed, filled with random bytes, or with words set to edge counts and offsets; and a map
// whose markers lie at the ends of 32 bits. Every run either doesn't start or plays
// on; none reads outside its data (the sanitizer build checks).
#include <cstdlib>
#include <cstring>
#include <vector>

#include "game/hero/hero.h"
#include "game/level_fixture.h"
#include "game/modes/mallet/bonk.h"
#include "game/modes/shared/damage_fixture.h"
#include "platform/data/archive.h"

namespace bonktest {

namespace {

using damagetest::Bank;
using damagetest::damage;
using damagetest::Edge32;
using damagetest::put32;
using damagetest::Rng;

using BonkFuzz = damagetest::Damaged<leveltest::ModeLevel>;

} // namespace

TEST_F(BonkFuzz, DamagedScenesAndStoolsLoadOrAreRefusedAndRunOn)
{
    const int started = damaged_starts(60, 300, [&](uint32_t, Rng &r) {
        const bool crystal = r.below(2) == 0;
        const int32_t map_row = Bank[crystal ? 82 : 81].model;
        const bool map = r.below(3) != 0;
        if (map)
            replace(map_row, damage(own(map_row), r));
        if (!map || r.below(2))
            replace(Bank[83].model, damage(own(Bank[83].model), r));
        if (r.below(2)) {
            // One of the mode's hero models (entries 84 to 91).
            const int32_t hero_row = Bank[84 + r.below(8)].model;
            replace(hero_row, damage(own(hero_row), r));
        }
        return damagetest::Start{BONK_LEVEL, (uint16_t)(crystal ? 0x80 : 0)};
    });
    EXPECT_GT(started, 0) << "no damaged level started: the runs test nothing";
}

// Markers at the ends of 32 bits: the stools still find their places inside the arena.
TEST_F(BonkFuzz, MarkersFarOutsideTheArenaRunOn)
{
    const struct {
        int32_t x, z;
    } cases[] = {{INT32_MAX, INT32_MIN}, {INT32_MIN, INT32_MAX}, {0x7FFFFF00, 0x7FFFFF00}};
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << "markers at " << c.x << ", " << c.z);
        const int32_t row = Bank[81].model;
        std::vector<uint8_t> f = own(row);
        const int32_t count = damagetest::move_markers(f, c.x, c.z);
        ASSERT_EQ(count, 8) << "the mallet map's markers not found";
        replace(row, f);
        ASSERT_TRUE(start(BONK_LEVEL, 0));
        run(400);
        for (int h = 0; h < 4; h++)
            if (const EngineRecord *e = Heroes[h].model_engine) {
                EXPECT_LE(std::abs((int64_t)e->position.x), 2432) << "hero " << h;
                EXPECT_LE(std::abs((int64_t)e->position.z), 2432) << "hero " << h;
            }
        for (const BonkEntry &e : BonkEntries)
            if (e.object && bonk_state(e.object) > BONK_RISING) {
                const LongVector &p = e.object->first_engine->position;
                EXPECT_LE(std::abs((int64_t)p.x), 2176);
                EXPECT_LE(std::abs((int64_t)p.z), 2176);
            }
        TearDown();
        SetUp();
    }
}

} // namespace bonktest
