// Level 4 over damaged data a mod could ship: its map scene (whose pieces name the tiles,
// columns and cover), its crates' model and one hero model cut short, with bytes changed,
// filled with random bytes, or with words set to edge counts and offsets. Every run either
// doesn't start or plays on; none reads outside its data (the sanitizer build checks).
#include <cstdlib>
#include <cstring>
#include <vector>

#include "game/hero/hero.h"
#include "game/level_fixture.h"
#include "game/modes/firstboss/mokko.h"
#include "game/modes/firstboss/firstboss_premap.inc"
#include "pc/data/archive.h"

namespace mokkotest {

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

struct MokkoFuzz : leveltest::ModeLevel {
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

TEST_F(MokkoFuzz, DamagedSceneAndModelsLoadOrAreRefusedAndRunOn)
{
    int started = 0;
    for (uint32_t seed = 1; seed <= 40; seed++) {
        SCOPED_TRACE(testing::Message() << "seed " << seed);
        Rng r{seed * 2654435761u};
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
        testing::internal::CaptureStdout();
        if (start(MOKKO_LEVEL, 0)) {
            started++;
            run(400);
        }
        testing::internal::GetCapturedStdout();
        TearDown();
        SetUp();
    }
    EXPECT_GT(started, 0) << "no damaged level started: the runs test nothing";
}

} // namespace mokkotest
