// Level 30 over damaged data a mod could ship: its map scenes, its props' model and a hero model
// of the mode cut short, with bytes changed, filled with random bytes, or with words set to edge
// counts and offsets; and a map whose markers lie at the ends of 32 bits. Every run either
// doesn't start or plays on; none reads outside its data (the sanitizer build checks).
#include <cstdlib>
#include <cstring>
#include <vector>

#include "game/level_fixture.h"
#include "game/modes/keg/chase.h"
#include "game/modes/shared/damage_fixture.h"
#include "game/modes/shared/mode_geometry.h"
#include "game/shell/gameinfo.h"
#include "platform/data/archive.h"

namespace kegtest {

namespace {

using damagetest::Bank;
using damagetest::damage;
using damagetest::Edge32;
using damagetest::put32;
using damagetest::Rng;

using KegFuzz = damagetest::Damaged<leveltest::ModeLevel>;

} // namespace

TEST_F(KegFuzz, DamagedScenesPropsAndHeroesLoadOrAreRefusedAndRunOn)
{
    const int started = damaged_starts(40, 600, [&](uint32_t, Rng &r) {
        const bool crystal = r.below(2) == 0;
        const int32_t map_row = Bank[crystal ? 96 : 95].model;
        const uint32_t pick = r.below(4);
        if (pick != 1)
            replace(map_row, damage(own(map_row), r));
        if (pick != 0)
            replace(Bank[97].model, damage(own(Bank[97].model), r));
        if (pick == 3)
            replace(Bank[98 + r.below(8)].model, damage(own(Bank[98 + r.below(8)].model), r));
        for (int h = 0; h < 4; h++)
            GameInfoState.CpuPlayers[h] = 1;
        return damagetest::Start{CHASE_LEVEL, (uint16_t)(crystal ? 0x80 : 0)};
    });
    EXPECT_GT(started, 0) << "no damaged level started: the runs test nothing";
}

// Markers at the ends of 32 bits: the heroes are held to the arena and the coal to the grid.
TEST_F(KegFuzz, MarkersFarOutsideTheArenaRunOn)
{
    const struct {
        int32_t x, z;
    } cases[] = {{INT32_MAX, INT32_MIN}, {INT32_MIN, INT32_MAX}, {0x7FFFFF00, 0x7FFFFF00}, {-2400, 2400}};
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << "markers at " << c.x << ", " << c.z);
        const int32_t row = Bank[95].model;
        std::vector<uint8_t> f = own(row);
        const int32_t count = damagetest::move_markers(f, c.x, c.z);
        ASSERT_EQ(count, 4) << "the keg map's markers not found";
        replace(row, f);
        for (int h = 0; h < 4; h++)
            GameInfoState.CpuPlayers[h] = 1;
        ASSERT_TRUE(start(CHASE_LEVEL, 0));
        run(400);
        for (int h = 0; h < 4; h++)
            if (const EngineRecord *e = Heroes[h].model_engine) {
                EXPECT_LE(mode_xz_distance(e->position.x, e->position.z), 2361) << "hero " << h;
            }
        for (NasObject *o = NASActiveHead; o; o = o->active_next)
            if (o->type_index == nas_find_type(CHASE_COAL_TYPE)) {
                EXPECT_LE(std::abs(o->first_engine->position.x), 2559);
                EXPECT_LE(std::abs(o->first_engine->position.z), 2559);
            }
        TearDown();
        SetUp();
    }
}

} // namespace kegtest
