// Level 27 over damaged data a mod could ship: its map scenes and the models it loads cut
// short, with bytes changed, filled with random bytes, or with words set to edge counts and
// offsets; and a map whose markers lie at the ends of 32 bits. Every run either doesn't start
// or plays on; none reads outside its data (the sanitizer build checks).
#include <cstring>
#include <vector>

#include "game/hero/hero.h"
#include "game/level_fixture.h"
#include "game/modes/ring/spin.h"
#include "game/modes/shared/damage_fixture.h"

namespace {

using damagetest::Bank;
using damagetest::damage;
using damagetest::put32;
using damagetest::Rng;

using SpinFuzz = damagetest::Damaged<leveltest::ModeLevel>;

TEST_F(SpinFuzz, DamagedScenesAndModelsLoadOrAreRefusedAndRunOn)
{
    const int32_t models[] = {28, 23, 24, 25};
    const int started = damaged_starts(40, 300, [&](uint32_t, Rng &r) {
        const bool crystal = r.below(2) == 0;
        const int32_t map_row = Bank[crystal ? 126 : 125].model;
        const bool map = r.below(3) != 0;
        if (map)
            replace(map_row, damage(own(map_row), r));
        if (!map || r.below(2)) {
            const int32_t row = Bank[models[r.below(4)]].model;
            replace(row, damage(own(row), r));
        }
        return damagetest::Start{SPIN_LEVEL, (uint16_t)(crystal ? 0x80 : 0)};
    });
    EXPECT_GT(started, 0) << "no damaged level started: the runs test nothing";
}

// Markers at the ends of 32 bits: the heroes' facing and the turning floor take them.
TEST_F(SpinFuzz, MarkersFarOutsideTheArenaRunOn)
{
    const struct {
        int32_t x, z;
    } cases[] = {{INT32_MAX, INT32_MIN}, {INT32_MIN, INT32_MAX}, {0x7FFFFF00, 0x7FFFFF00}};
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << "markers at " << c.x << ", " << c.z);
        const int32_t row = Bank[125].model;
        std::vector<uint8_t> f = own(row);
        const int32_t count = damagetest::move_markers(f, c.x, c.z);
        ASSERT_EQ(count, 4) << "the ring map's markers not found";
        replace(row, f);
        testing::internal::CaptureStdout();
        const bool started = start(SPIN_LEVEL, 0);
        if (started)
            run(400);
        testing::internal::GetCapturedStdout();
        TearDown();
        SetUp();
    }
}

} // namespace
