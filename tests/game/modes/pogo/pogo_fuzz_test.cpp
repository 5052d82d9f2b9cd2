// Levels 10 to 13 over damaged data a mod could ship: their map scenes (the tiles the grid
// reads), the effects, mushroom and enemy models and the heroes' pogo models cut short, with
// bytes changed, filled with random bytes, or with words set to edge counts and offsets; and
// maps whose markers lie at the ends of 32 bits. Every run either doesn't start or plays on;
// none reads outside its data (the sanitizer build checks).
#include <cstdlib>
#include <cstring>
#include <vector>

#include "game/hero/hero.h"
#include "game/level_fixture.h"
#include "game/modes/pogo/pogo.h"
#include "game/modes/shared/damage_fixture.h"
#include "game/modes/pogo/pogo_premap.inc"
#include "platform/data/archive.h"

namespace pogotest {

namespace {

using damagetest::Bank;
using damagetest::damage;

using PogoFuzz = damagetest::Damaged<leveltest::ModeLevel>;

} // namespace

TEST_F(PogoFuzz, DamagedScenesAndModelsLoadOrAreRefusedAndRunOn)
{
    int started = 0;
    for (uint32_t seed = 1; seed <= 48; seed++) {
        SCOPED_TRACE(testing::Message() << "seed " << seed);
        damagetest::Rng r{seed * 2654435761u};
        const int32_t level = 10 + (int32_t)r.below(4);
        const bool crystal = r.below(3) == 0;
        const int32_t map_row = Bank[PogoMapEntries[level - 10 + (crystal ? 4 : 0)]].model;
        const bool map = r.below(3) != 0;
        if (map)
            replace(map_row, damage(own(map_row), r));
        if (!map || r.below(2)) {
            const int16_t props[3] = {PogoEffectsEntry, PogoMushroomEntry, PogoJevEntry};
            const int32_t row = Bank[props[r.below(3)]].model;
            replace(row, damage(own(row), r));
        }
        if (r.below(2)) {
            const int32_t hero_row = Bank[PogoHeroModelEntries[r.below(8)]].model;
            replace(hero_row, damage(own(hero_row), r));
        }
        testing::internal::CaptureStdout();
        if (start((int16_t)level, crystal ? 0x80 : 0)) {
            started++;
            run(300);
        }
        testing::internal::GetCapturedStdout();
        TearDown();
        SetUp();
    }
    EXPECT_GT(started, 0) << "no damaged level started: the runs test nothing";
}

// Markers at the ends of 32 bits: the heroes are brought onto the floor and play on.
TEST_F(PogoFuzz, MarkersFarOutsideTheFloorRunOn)
{
    const struct {
        int32_t x, z;
    } cases[] = {{INT32_MAX, INT32_MIN}, {INT32_MIN, INT32_MAX}, {0x7FFFFF00, 0x7FFFFF00}};
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << "markers at " << c.x << ", " << c.z);
        const int32_t row = Bank[PogoMapEntries[1]].model;
        std::vector<uint8_t> f = own(row);
        const int32_t count = damagetest::move_markers(f, c.x, c.z);
        ASSERT_EQ(count, 4) << "the pogo map's markers not found";
        replace(row, f);
        ASSERT_TRUE(start(11, 0));
        run(400);
        for (int h = 0; h < 4; h++)
            if (const EngineRecord *e = Heroes[h].model_engine) {
                EXPECT_LE(std::abs((int64_t)e->position.x), 2048) << "hero " << h;
                EXPECT_LE(std::abs((int64_t)e->position.z), 2048) << "hero " << h;
            }
        TearDown();
        SetUp();
    }
}

} // namespace pogotest
