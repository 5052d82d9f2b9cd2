// The race levels over damaged data a mod could ship: their map scenes (whose pieces, zones,
// line lists and collision triangles the mode reads), the effects' model and the heroes'
// models cut short, with bytes changed, filled with random bytes, or with words set to edge
// counts and offsets; and a map whose markers lie at the ends of 32 bits. Every run either
// doesn't start or plays on; none reads outside its data (the sanitizer build checks).
#include <cstdlib>
#include <cstring>
#include <vector>

#include "game/hero/hero.h"
#include "game/level_fixture.h"
#include "game/modes/race/race.h"
#include "game/modes/shared/damage_fixture.h"
#include "platform/data/archive.h"

namespace racetest {

namespace {

using damagetest::Bank;
using damagetest::damage;

using RaceFuzz = damagetest::Damaged<leveltest::ModeLevel>;

constexpr int16_t MapEntries[8] = {161, 167, 168, 169, 182, 183, 184, 185};
constexpr int16_t Levels[8] = {23, 24, 25, 26, 24, 26, 23, 25};

} // namespace

TEST_F(RaceFuzz, DamagedTracksAndModelsLoadOrAreRefusedAndRunOn)
{
    int started = 0;
    for (uint32_t seed = 1; seed <= 48; seed++) {
        SCOPED_TRACE(testing::Message() << "seed " << seed);
        damagetest::Rng r{seed * 2654435761u};
        const int v = (int)r.below(8);
        const int32_t map_row = Bank[MapEntries[v]].model;
        const bool map = r.below(4) != 0;
        if (map)
            replace(map_row, damage(own(map_row), r));
        if (!map || r.below(2))
            replace(Bank[170].model, damage(own(Bank[170].model), r));
        if (r.below(2)) {
            const int32_t hero_row = Bank[162 + r.below(20)].model;
            replace(hero_row, damage(own(hero_row), r));
        }
        for (int h = 0; h < 4; h++)
            GameInfoState.CpuPlayers[h] = 1;
        testing::internal::CaptureStdout();
        if (start(Levels[v], v >= 4 ? 0x81 : 0x01)) {
            started++;
            run(400);
        }
        testing::internal::GetCapturedStdout();
        TearDown();
        SetUp();
    }
    EXPECT_GT(started, 0) << "no damaged level started: the runs test nothing";
}

TEST_F(RaceFuzz, MarkersFarOutsideTheTrackRunOn)
{
    const struct {
        int32_t x, z;
    } cases[] = {{INT32_MAX, INT32_MIN}, {INT32_MIN, INT32_MAX}, {0x7FFFFF00, 0x7FFFFF00}};
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << "markers at " << c.x << ", " << c.z);
        const int32_t row = Bank[161].model;
        std::vector<uint8_t> f = own(row);
        // The four start points, the two points the camera frames and the TNT crate.
        ASSERT_EQ(damagetest::move_markers(f, c.x, c.z), 7) << "the track's markers not found";
        replace(row, f);
        for (int h = 0; h < 4; h++)
            GameInfoState.CpuPlayers[h] = 1;
        testing::internal::CaptureStdout();
        ASSERT_TRUE(start(RACE_LEVEL_DOT, 0x01));
        run(300);
        testing::internal::GetCapturedStdout();
        TearDown();
        SetUp();
    }
}

} // namespace racetest
