// Crate levels over damaged data a mod could ship: the map scene and the crate, pick-up and
// penguin models cut short, with bytes changed, filled with random bytes, or with their counts,
// offsets, positions, frames and boxes set to edge values. Every level either refuses what it
// can't use and plays on, or doesn't start; none reads outside its data (the sanitizer build
// checks), and the heap stays whole. Start points far outside the arena are brought onto it.
#include <cstdlib>
#include <cstring>
#include <vector>

#include "plom_fixture.h"
#include "game/objects/trigger.h"
#include "game/modes/shared/damage_fixture.h"
#include "platform/data/archive.h"

namespace plomtest {

namespace {

using damagetest::Bank;
using damagetest::Edge32;
using damagetest::put32;
using damagetest::used_bytes;
using Random = damagetest::Rng;

int32_t get32(const std::vector<uint8_t> &f, uint32_t at)
{
    int32_t v = 0;
    if ((uint64_t)at + 4 <= f.size())
        std::memcpy(&v, &f[at], 4);
    return v;
}
void put16(std::vector<uint8_t> &f, uint32_t at, int16_t v)
{
    if ((uint64_t)at + 2 <= f.size())
        std::memcpy(&f[at], &v, 2);
}
// Where a self-relative word at `at` leads.
uint32_t follow(const std::vector<uint8_t> &f, uint32_t at)
{
    return at + (uint32_t)get32(f, at);
}

// The map scene's marker list: {offset of the list, its row count}, as the test data lays it.
struct Markers {
    uint32_t list;
    int32_t count;
};
Markers markers_of(const std::vector<uint8_t> &f)
{
    const uint32_t header = follow(f, 0x18), body = follow(f, header + 4), list = follow(f, body + 16);
    return {list, get32(f, list)};
}

const int16_t Edge16[] = {0, 1, -1, 32767, -32768, 0xFFF, 5, 10, 87, 100, 256, -256};

// One damaged copy of a map scene (map = true) or a prop model.
std::vector<uint8_t> damage(const std::vector<uint8_t> &good, bool map, Random &r)
{
    const uint32_t kind = r.below(6);
    if (kind < 4)
        return damagetest::damage_as(good, kind, r);
    std::vector<uint8_t> f = good;
    // The fields the crate levels read, set to edge values.
    if (map) {
        const Markers m = markers_of(f);
        const uint32_t header = follow(f, 0x18), body = follow(f, header + 4), rows = follow(f, body + 32);
        const int32_t pieces = get32(f, body + 28);
        for (uint32_t k = r.below(8) + 1; k; k--) {
            const uint32_t row = m.list + 4 + 16 * r.below((uint32_t)m.count);
            const uint32_t piece = rows + 160 * r.below((uint32_t)pieces);
            switch (r.below(5)) {
            case 0: put32(f, row + 4 * r.below(3), Edge32[r.below(9)]); break;
            case 1: put16(f, follow(f, row + 12) + 2 * r.below(10), Edge16[r.below(12)]); break;
            case 2: put32(f, piece + 4 + 4 * r.below(3), Edge32[r.below(9)]); break;
            case 3: put16(f, piece + 0x88, (int16_t)(0x2000 | (r.next() & 0xFFF))); break;
            default: put32(f, r.below(2) ? body + 28 : m.list, Edge32[r.below(9)]); break;
            }
        }
    } else {
        for (uint32_t k = r.below(6) + 1; k; k--) {
            const uint32_t record = 88 + 52 * r.below(8), list = follow(f, record + 44);
            switch (r.below(4)) {
            case 0: put16(f, list + 2 * r.below(2), Edge16[r.below(12)]); break; // point, box counts
            case 1: put16(f, list + 4 + 2 * r.below(4), Edge16[r.below(12)]); break; // the point
            case 2: put16(f, list + 12 + 2 * r.below(8), Edge16[r.below(12)]); break; // a box
            default: put32(f, record + 44, Edge32[r.below(9)]); break;
            }
        }
    }
    return f;
}

using PlomFuzz = damagetest::Damaged<PlomLevel>;

// {level, its map scene's entry (plain and crystal challenge)}
struct CrateLevel {
    int16_t level;
    int32_t map, crystal_map;
};
constexpr CrateLevel Levels[] = {{0, 0x24, 0x25}, {1, 0x22, 0x23}, {2, 0x26, 0x27}, {3, 0x28, 0x29}, {32, 0x2A, 0x2A}};

} // namespace

TEST_F(PlomFuzz, DamagedScenesAndPropsLoadOrAreRefusedAndRunOn)
{
    const int started = damaged_starts(60, 200, [&](uint32_t seed, Random &r) {
        const CrateLevel &l = Levels[seed % 5];
        const bool crystal = l.level != 32 && r.below(3) == 0;
        const int32_t map_row = Bank[crystal ? l.crystal_map : l.map].model;
        const int32_t props[] = {24, 23, 27, 28, 26}; // crate, pick-up, penguin, the other props
        const bool map = r.below(4) != 0;
        if (map)
            replace(map_row, damage(own(map_row), true, r));
        if (!map || r.below(2)) {
            const int32_t prop = Bank[props[r.below(l.level == 2 ? 5 : 2)]].model;
            replace(prop, damage(own(prop), false, r));
        }
        return damagetest::Start{(int16_t)l.level, (uint16_t)(crystal ? 0x80 : 0)};
    });
    EXPECT_GT(started, 0) << "no damaged level started: the runs test nothing";
}

// A map whose markers (start points and crates) lie at the ends of 32 bits: the heroes start
// on the arena's square and the round runs on (the sanitizer build saw the computer players'
// distances overflow before the points were brought in).
TEST_F(PlomFuzz, StartPointsFarOutsideTheArenaAreBroughtOntoIt)
{
    const struct {
        int32_t x, z;
    } cases[] = {{INT32_MAX, INT32_MIN}, {INT32_MIN, INT32_MAX}, {0x7FFFFF00, 0x7FFFFF00}};
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << "markers at " << c.x << ", " << c.z);
        const int32_t row = Bank[0x24].model;
        std::vector<uint8_t> f = own(row);
        const Markers m = markers_of(f);
        ASSERT_GT(m.count, 4) << "the jungle map's markers not found";
        for (int32_t i = 0; i < m.count; i++) {
            put32(f, m.list + 4 + 16 * (uint32_t)i, c.x);
            put32(f, m.list + 4 + 16 * (uint32_t)i + 8, c.z);
        }
        replace(row, f);
        ASSERT_TRUE(start(0, 0));
        for (int h = 0; h < 4; h++) {
            ASSERT_NE(Heroes[h].model_engine, nullptr);
            const LongVector &p = Heroes[h].model_engine->position;
            EXPECT_LE(std::abs((int64_t)p.x), 2048) << "hero " << h << " x " << p.x;
            EXPECT_LE(std::abs((int64_t)p.z), 2048) << "hero " << h << " z " << p.z;
        }
        for (int32_t n = 0; n < MAP_POINT_COUNT; n++)
            EXPECT_LE(std::abs((int64_t)MapPoints[n].x), 2048) << "map point " << n;
        run(300);
        TearDown();
        SetUp();
    }
}

} // namespace plomtest
