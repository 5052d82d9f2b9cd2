// What the modes' damaged-data tests share: the archive's model rows, a seeded generator, the
// four plain kinds of damage a mod's file can carry (cut short, bytes changed in places, all
// random, words made counts and offsets of edge sizes), and a level fixture that lends damaged
// files to the archive and takes them back when the test ends.
//
//   damagetest::Bank[entry]            the model and texture rows of an asset entry
//   damagetest::Rng                    next (), below (n)
//   damagetest::damage (good, r)       one damaged copy, of a kind picked by r
//   damagetest::damage_as (good, kind, r)   one damaged copy of kind 0..3
//   damagetest::move_markers (f, x, z) every marker of a map scene put at (x, z); their count
//   damagetest::Damaged<Level>         own (row), replace (row, bytes); TearDown gives them back;
//                                      damaged_starts (seeds, frames, lay, started) the seed loop
#pragma once
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include <gtest/gtest.h>

#include "platform/data/archive.h"

namespace damagetest {

struct BankRow {
    int32_t model, texture;
};
inline constexpr BankRow Bank[] = {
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

inline constexpr int32_t Edge32[] = {INT32_MAX, INT32_MIN, -1, 0, 1, 0x7FFF0000, -0x7FFF0000, 46341, 0x10000};

// The bytes of the file that aren't the zero fill after its data.
inline uint32_t used_bytes(const std::vector<uint8_t> &f)
{
    uint32_t n = (uint32_t)f.size();
    while (n > 4 && !f[n - 1])
        n--;
    return n;
}

inline void put32(std::vector<uint8_t> &f, uint32_t at, int32_t v)
{
    if ((uint64_t)at + 4 <= f.size())
        std::memcpy(&f[at], &v, 4);
}

inline std::vector<uint8_t> damage_as(const std::vector<uint8_t> &good, uint32_t kind, Rng &r)
{
    std::vector<uint8_t> f = good;
    const uint32_t used = used_bytes(good);
    switch (kind) {
    case 0: // cut short
        f.resize(r.below(used + 1));
        break;
    case 1: // bytes changed in places
        for (uint32_t k = r.below(60) + 1; k; k--)
            f[r.below(used)] = (uint8_t)r.next();
        break;
    case 2: // all random
        for (uint32_t i = 0; i < used; i++)
            f[i] = (uint8_t)r.next();
        break;
    default: // words made counts and offsets of edge sizes
        for (uint32_t k = r.below(24) + 1; k; k--)
            put32(f, r.below(used / 4) * 4, r.below(3) ? Edge32[r.below(9)] : (int32_t)(r.below(2 * used) - used));
        break;
    }
    return f;
}

inline std::vector<uint8_t> damage(const std::vector<uint8_t> &good, Rng &r) { return damage_as(good, r.below(4), r); }

// Puts every marker of a map scene at (x, z), the list found as the test data lays it
// (tools/testdata/arenas.cpp); the count of markers, or -1 when the list can't be found.
inline int32_t move_markers(std::vector<uint8_t> &f, int32_t x, int32_t z)
{
    auto get = [&](uint32_t at) {
        int32_t v = 0;
        if ((uint64_t)at + 4 <= f.size())
            std::memcpy(&v, &f[at], 4);
        return v;
    };
    const uint32_t header = 0x18 + (uint32_t)get(0x18), body = header + 4 + (uint32_t)get(header + 4);
    const uint32_t list = body + 16 + (uint32_t)get(body + 16);
    const int32_t count = get(list);
    if (count < 0 || (uint64_t)list + 4 + 16 * (uint64_t)count > f.size())
        return -1;
    for (int32_t i = 0; i < count; i++) {
        put32(f, list + 4 + 16 * (uint32_t)i, x);
        put32(f, list + 4 + 16 * (uint32_t)i + 8, z);
    }
    return count;
}

// What one seed of the damaged-data loop starts.
struct Start {
    int16_t level;
    uint16_t game_kind;
};

// A level fixture whose archive rows can be replaced for one test.
template <class Level>
struct Damaged : Level {
    std::vector<int32_t> replaced;
    void TearDown() override
    {
        for (int32_t row : replaced)
            archive_replace(row, nullptr, 0);
        replaced.clear();
        archive_lay_out();
        Level::TearDown();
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
    // For each seed 1..seeds: lay (seed, r) damages rows through a generator seeded from it and tells
    // what to start; a level that starts gets started () and then `frames` frames. What the
    // runs print is held back, and the fixture is set up anew after each. The count of starts.
    template <class Lay, class Started>
    int damaged_starts(uint32_t seeds, int frames, Lay lay, Started started)
    {
        int starts = 0;
        for (uint32_t seed = 1; seed <= seeds; seed++) {
            SCOPED_TRACE(testing::Message() << "seed " << seed);
            Rng r{seed * 2654435761u};
            const Start s = lay(seed, r);
            testing::internal::CaptureStdout();
            if (this->start(s.level, s.game_kind)) {
                starts++;
                started();
                this->run(frames);
            }
            testing::internal::GetCapturedStdout();
            TearDown();
            this->SetUp();
        }
        return starts;
    }
    template <class Lay>
    int damaged_starts(uint32_t seeds, int frames, Lay lay)
    {
        return damaged_starts(seeds, frames, lay, [] {});
    }
};

} // namespace damagetest
