// Level 28 over damaged data a mod could ship: its map scenes (with the goal's entity table,
// its box and the zones), the gems' model and a hero model cut short, with bytes changed,
// filled with random bytes, or with words set to edge counts and offsets. Every run either
// doesn't start or plays on; none reads outside its data (the sanitizer build checks).
#include <cstdlib>
#include <cstring>
#include <vector>

#include "dino_fixture.h"
#include "game/modes/shared/damage_fixture.h"
#include "platform/data/archive.h"

namespace dinotest {

namespace {

using damagetest::Bank;
using damagetest::damage;
using damagetest::Edge32;
using damagetest::put32;
using damagetest::Rng;

using DinoFuzz = damagetest::Damaged<leveltest::ModeLevel>;

} // namespace

TEST_F(DinoFuzz, DamagedScenesGemsAndHeroesLoadOrAreRefusedAndRunOn)
{
    const int started = damaged_starts(
        40, 600,
        [&](uint32_t, Rng &r) {
            const bool crystal = r.below(2) == 0;
            const int32_t map_row = Bank[crystal ? 94 : 93].model;
            const uint32_t what = r.below(4);
            if (what != 1)
                replace(map_row, damage(own(map_row), r));
            if (what == 1 || r.below(3) == 0)
                replace(Bank[196].model, damage(own(Bank[196].model), r));
            if (what == 3)
                replace(Bank[187].model, damage(own(Bank[187].model), r));
            return damagetest::Start{DINO_LEVEL, (uint16_t)(crystal ? 0x80 : (uint16_t)(r.below(2) ? 0 : 0x40))};
        },
        [] {
            GameInfoState.PauseBits &= ~0x4000000u;
            GameInfoState.ExitFlags &= (uint16_t)~0x1000u;
        });
    EXPECT_GT(started, 0) << "no damaged level started: the runs test nothing";
}

// The goal's box and the zones at the ends of 32 bits: the gems stay inside the rim and the
// round runs on.
TEST_F(DinoFuzz, AGoalAndZonesFarOutsideTheArenaRunOn)
{
    for (int32_t v : {INT32_MAX, INT32_MIN, 0x7FFFFF00}) {
        SCOPED_TRACE(testing::Message() << "words " << v);
        const int32_t row = Bank[93].model;
        std::vector<uint8_t> f = own(row);
        auto get = [&](uint32_t at) {
            int32_t w = 0;
            if ((uint64_t)at + 4 <= f.size())
                std::memcpy(&w, &f[at], 4);
            return w;
        };
        // The zone list as the test data lays it (tools/testdata/gem_data.cpp): body word 20.
        const uint32_t header = 0x18 + (uint32_t)get(0x18), body = header + 4 + (uint32_t)get(header + 4);
        const uint32_t list = body + 20 + (uint32_t)get(body + 20);
        ASSERT_EQ(get(list), 4) << "the gem map's zones not found";
        for (uint32_t i = 0; i < 4; i++) {
            const uint32_t zone = list + 4 + 4 * i + (uint32_t)get(list + 4 + 4 * i);
            put32(f, zone + 4, v);
            put32(f, zone + 12, v);
            put32(f, zone + 32, v);
        }
        replace(row, f);
        ASSERT_TRUE(start(DINO_LEVEL, 0));
        GameInfoState.PauseBits &= ~0x4000000u;
        run(900);
        for (NasObject *g : DinoGems)
            if (g) {
                const LongVector &p = g->first_engine->position;
                EXPECT_LE((int64_t)p.x * p.x + (int64_t)p.z * p.z, 2816LL * 2816 + 4 * 2816);
            }
        TearDown();
        SetUp();
    }
}

} // namespace dinotest

namespace dinotest {

// Start points at the ends of 32 bits: the heroes start on the arena and the round runs on
// (the sanitizer build checks that nothing overflows).
TEST_F(DinoFuzz, StartPointsFarOutsideTheArenaRunOn)
{
    const struct {
        int32_t x, y, z;
    } cases[] = {{INT32_MAX, INT32_MIN, INT32_MIN}, {INT32_MIN, INT32_MAX, INT32_MAX}, {0x7FFFFF00, 0, 0x7FFFFF00}};
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << "start points at " << c.x << ", " << c.y << ", " << c.z);
        const int32_t row = Bank[93].model;
        std::vector<uint8_t> f = own(row);
        auto get = [&](uint32_t at) {
            int32_t v = 0;
            if ((uint64_t)at + 4 <= f.size())
                std::memcpy(&v, &f[at], 4);
            return v;
        };
        // The marker list as the test data lays it (tools/testdata/arenas.cpp): body word 16.
        const uint32_t header = 0x18 + (uint32_t)get(0x18), body = header + 4 + (uint32_t)get(header + 4);
        const uint32_t list = body + 16 + (uint32_t)get(body + 16);
        ASSERT_EQ(get(list), 4) << "the gem map's start points not found";
        for (uint32_t i = 0; i < 4; i++) {
            put32(f, list + 4 + 16 * i, c.x);
            put32(f, list + 4 + 16 * i + 4, c.y);
            put32(f, list + 4 + 16 * i + 8, c.z);
        }
        replace(row, f);
        ASSERT_TRUE(start(DINO_LEVEL, 0));
        GameInfoState.PauseBits &= ~0x4000000u;
        run(300);
        for (int h = 0; h < 4; h++) {
            const LongVector &p = Heroes[h].model_engine->position;
            EXPECT_LE((int64_t)p.x * p.x + (int64_t)p.z * p.z, 2816LL * 2816 + 4 * 2816) << "hero " << h;
            EXPECT_LE(std::abs((int64_t)p.y), 2816) << "hero " << h;
        }
        TearDown();
        SetUp();
    }
}

} // namespace dinotest
