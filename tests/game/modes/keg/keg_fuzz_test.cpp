// Level 30 over damaged data a mod could ship: its map scenes, its props' model and a hero model
// of the mode cut short, with bytes changed, filled with random bytes, or with words set to edge
// counts and offsets; and a map whose markers lie at the ends of 32 bits. Every run either
// doesn't start or plays on; none reads outside its data (the sanitizer build checks).
#include <cstdlib>
#include <cstring>
#include <vector>

#include "game/level_fixture.h"
#include "game/modes/keg/chase.h"
#include "game/modes/shared/mode_geometry.h"
#include "game/shell/gameinfo.h"
#include "pc/data/archive.h"

namespace kegtest {

namespace {

struct BankRow {
    int32_t model, texture;
};
constexpr BankRow Bank[] = {
#include "game/load/model_bank.inc"
};

struct Rng {
    uint32_t s;
    uint32_t next()
    {
        s = s * 1103515245u + 12345u;
        return s >> 8;
    }
    uint32_t below(uint32_t n) { return n ? next() % n : 0; }
};

const int32_t Edge32[] = {INT32_MAX, INT32_MIN, -1, 0, 1, 0x7FFF0000, -0x7FFF0000, 46341, 0x10000};

uint32_t used_bytes(const std::vector<uint8_t> &f)
{
    uint32_t n = (uint32_t)f.size();
    while (n > 4 && !f[n - 1])
        n--;
    return n;
}

void put32(std::vector<uint8_t> &f, uint32_t at, int32_t v)
{
    if ((uint64_t)at + 4 <= f.size())
        std::memcpy(&f[at], &v, 4);
}

std::vector<uint8_t> damage(const std::vector<uint8_t> &good, Rng &r)
{
    std::vector<uint8_t> f = good;
    const uint32_t used = used_bytes(good);
    switch (r.below(4)) {
    case 0:
        f.resize(r.below(used + 1));
        break;
    case 1:
        for (uint32_t k = r.below(60) + 1; k; k--)
            f[r.below(used)] = (uint8_t)r.next();
        break;
    case 2:
        for (uint32_t i = 0; i < used; i++)
            f[i] = (uint8_t)r.next();
        break;
    default:
        for (uint32_t k = r.below(24) + 1; k; k--)
            put32(f, r.below(used / 4) * 4, r.below(3) ? Edge32[r.below(9)] : (int32_t)(r.below(2 * used) - used));
        break;
    }
    return f;
}

struct KegFuzz : leveltest::ModeLevel {
    std::vector<int32_t> replaced;
    void TearDown() override
    {
        for (int32_t row : replaced)
            archive_replace(row, nullptr, 0);
        replaced.clear();
        archive_lay_out();
        ModeLevel::TearDown();
    }
    static std::vector<uint8_t> own(int32_t row)
    {
        int32_t size = 0;
        uint8_t *data = archive_own_file(row, &size);
        std::vector<uint8_t> f(data, data + (data ? size : 0));
        std::free(data);
        return f;
    }
    void replace(int32_t row, const std::vector<uint8_t> &f)
    {
        uint8_t *copy = (uint8_t *)std::malloc(f.size() + 1);
        if (!f.empty())
            std::memcpy(copy, f.data(), f.size());
        archive_replace(row, copy, (int32_t)f.size());
        archive_lay_out();
        replaced.push_back(row);
    }
};

} // namespace

TEST_F(KegFuzz, DamagedScenesPropsAndHeroesLoadOrAreRefusedAndRunOn)
{
    int started = 0;
    for (uint32_t seed = 1; seed <= 40; seed++) {
        SCOPED_TRACE(testing::Message() << "seed " << seed);
        Rng r{seed * 2654435761u};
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
        testing::internal::CaptureStdout();
        if (start(CHASE_LEVEL, crystal ? 0x80 : 0)) {
            started++;
            run(600);
        }
        testing::internal::GetCapturedStdout();
        TearDown();
        SetUp();
    }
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
        // The marker list as the test data lays it (tools/testdata/arenas.cpp).
        auto get = [&](uint32_t at) {
            int32_t v = 0;
            if ((uint64_t)at + 4 <= f.size())
                std::memcpy(&v, &f[at], 4);
            return v;
        };
        const uint32_t header = 0x18 + (uint32_t)get(0x18), body = header + 4 + (uint32_t)get(header + 4);
        const uint32_t list = body + 16 + (uint32_t)get(body + 16);
        const int32_t count = get(list);
        ASSERT_EQ(count, 4) << "the keg map's markers not found";
        for (int32_t i = 0; i < count; i++) {
            put32(f, list + 4 + 16 * (uint32_t)i, c.x);
            put32(f, list + 4 + 16 * (uint32_t)i + 8, c.z);
        }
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
