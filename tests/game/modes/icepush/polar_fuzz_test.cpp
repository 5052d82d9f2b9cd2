// The ice-push levels over damaged data a mod could ship: their map scenes (whose zone list
// holds the floe's contours), the riding heroes' models, level 18's walrus, level 21's effects
// model and level 22's model set cut short, with bytes changed, filled with random bytes, or with words set to edge counts and offsets; and a floe whose
// markers lie at the ends of 32 bits. Every run either doesn't start or plays on; none reads
// outside its data (the sanitizer build checks).
#include <cstdlib>
#include <vector>

#include "game/hero/hero.h"
#include "game/level_fixture.h"
#include "game/modes/icepush/polar_boss.h"
#include "game/modes/icepush/icepush_premap.inc"
#include "game/modes/icepush/polar.h"
#include "game/modes/shared/damage_fixture.h"

namespace polartest {

namespace {

using damagetest::Bank;
using damagetest::damage;
using damagetest::Rng;

using PolarFuzz = damagetest::Damaged<leveltest::ModeLevel>;

struct LevelVariant {
    int16_t level;
    int32_t variant, crystal_variant;
};
constexpr LevelVariant Levels[] = {{18, 0, 6}, {19, 1, 9}, {20, 2, 8}, {21, 3, 7}, {22, 4, 4}, {44, 5, 5}};

} // namespace

TEST_F(PolarFuzz, DamagedFloesAndHeroesLoadOrAreRefusedAndRunOn)
{
    int started = 0;
    for (uint32_t seed = 1; seed <= 48; seed++) {
        SCOPED_TRACE(testing::Message() << "seed " << seed);
        Rng r{seed * 2654435761u};
        const LevelVariant &l = Levels[seed % 6];
        const bool crystal = r.below(2) == 0;
        const int32_t map_row = Bank[PolarMapEntries[crystal ? l.crystal_variant : l.variant]].model;
        const bool map = r.below(3) != 0;
        if (map)
            replace(map_row, damage(own(map_row), r));
        if (!map || r.below(2)) {
            const int16_t *set = l.level == 20 ? PolarHeroModelEntriesCut : l.level == 21 ? PolarHeroModelEntries
                                                                                          : PolarHeroModelEntriesB;
            const int32_t hero_row = Bank[set[r.below(8)]].model;
            replace(hero_row, damage(own(hero_row), r));
        }
        // Level 18's walrus model too, and long enough a run for the walrus to come up.
        const bool walrus = l.level == 18 && !crystal && r.below(2) == 0;
        if (walrus) {
            const int32_t walrus_row = Bank[POLAR_WALRUS_ENTRY].model;
            replace(walrus_row, damage(own(walrus_row), r));
        }
        // Level 21's effects model, whose frames the bombs and their glows show.
        if (l.level == 21 && r.below(2) == 0) {
            const int32_t fx_row = Bank[POLAR_EFFECTS_ENTRY].model;
            replace(fx_row, damage(own(fx_row), r));
        }
        // Level 22's model set, which the thrown bears and their missiles show, or the effects
        // model of the big missiles; long enough a run for a wave to land and fire.
        if (l.level == 22 && r.below(3) != 0) {
            const int32_t row = Bank[r.below(2) ? (int32_t)POLAR_BOSS_ENTRY : (int32_t)POLAR_EFFECTS_ENTRY].model;
            replace(row, damage(own(row), r));
        }
        testing::internal::CaptureStdout();
        if (start(l.level, crystal ? 0x80 : 0)) {
            started++;
            // The walrus's trip, the bombs' drops, the melting mask's melts and catches, the boss's bears.
            run(l.level == 18 || l.level == 20 || l.level == 21 || l.level == 22 ? 900 : 300);
        }
        testing::internal::GetCapturedStdout();
        TearDown();
        SetUp();
    }
    EXPECT_GT(started, 0) << "no damaged level started: the runs test nothing";
}

// Markers at the ends of 32 bits: the heroes start far off the floe and fall in; the round
// runs on.
TEST_F(PolarFuzz, MarkersFarOffTheFloeRunOn)
{
    const struct {
        int32_t x, z;
    } cases[] = {{INT32_MAX, INT32_MIN}, {INT32_MIN, INT32_MAX}, {0x7FFFFF00, 0x7FFFFF00}};
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << "markers at " << c.x << ", " << c.z);
        const int32_t row = Bank[PolarMapEntries[1]].model;
        std::vector<uint8_t> f = own(row);
        ASSERT_EQ(damagetest::move_markers(f, c.x, c.z), 5) << "the floe's markers not found";
        replace(row, f);
        testing::internal::CaptureStdout();
        ASSERT_TRUE(start(POLAR_LEVEL_PANIC, 0));
        run(300);
        testing::internal::GetCapturedStdout();
        for (int h = 0; h < 4; h++)
            EXPECT_NE(Heroes[h].action, POLAR_ACT_IDLE) << "hero " << h << " stands off the floe";
        TearDown();
        SetUp();
    }
}

// Level 20's floe with its markers (the melting mask's among them) at the ends of 32 bits: the
// mask flies in from there, melts and catches as it may; the round runs on.
TEST_F(PolarFuzz, AMaskFarOffTheFloeRunsOn)
{
    const struct {
        int32_t x, z;
    } cases[] = {{INT32_MAX, INT32_MIN}, {INT32_MIN, INT32_MAX}, {0x7FFFFF00, -0x7FFFFF00}};
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << "markers at " << c.x << ", " << c.z);
        const int32_t row = Bank[PolarMapEntries[2]].model;
        std::vector<uint8_t> f = own(row);
        ASSERT_EQ(damagetest::move_markers(f, c.x, c.z), 5) << "the floe's markers not found";
        replace(row, f);
        testing::internal::CaptureStdout();
        ASSERT_TRUE(start(POLAR_LEVEL_MELT, 0));
        run(900);
        testing::internal::GetCapturedStdout();
        TearDown();
        SetUp();
    }
}

// The same on the boss level: its hero far off the floe and the boss's bears turning, aiming
// and firing at it from the ends of 32 bits away.
TEST_F(PolarFuzz, TheBossLevelsMarkersFarOffTheFloeRunOn)
{
    const struct {
        int32_t x, z;
    } cases[] = {{INT32_MAX, INT32_MIN}, {INT32_MIN, INT32_MAX}, {0x7FFFFF00, 0x7FFFFF00}};
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << "markers at " << c.x << ", " << c.z);
        const int32_t row = Bank[PolarMapEntries[4]].model;
        std::vector<uint8_t> f = own(row);
        ASSERT_EQ(damagetest::move_markers(f, c.x, c.z), 5) << "the floe's markers not found";
        replace(row, f);
        testing::internal::CaptureStdout();
        ASSERT_TRUE(start(POLAR_LEVEL_BOSS, 0));
        run(900);
        testing::internal::GetCapturedStdout();
        EXPECT_NE(Heroes[0].action, POLAR_ACT_IDLE) << "hero 0 stands off the floe";
        TearDown();
        SetUp();
    }
}

} // namespace polartest
