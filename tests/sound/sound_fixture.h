// The sound tests' fixture: an emptied engine, test banks from the project's writer, and
// measures of the mix (zero crossings, peaks).
#pragma once
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "sound/engine.h"
#include "sound/engine_local.h"
#include "sound/mix_local.h"
#include "tools/testdata/testdata.h"

namespace sndfix {

// A bank's header and body in buffers of exactly their size (the address sanitizer then sees
// any read past them).
struct BankBytes {
    uint8_t *header = nullptr, *body = nullptr;
    int32_t header_bytes = 0, body_bytes = 0;
    explicit BankBytes(const TdBank &b)
    {
        header_bytes = td_vab_header_bytes(b.programs);
        body_bytes = td_vab_body_bytes(b);
        header = (uint8_t *)std::malloc((size_t)header_bytes);
        body = (uint8_t *)std::malloc((size_t)(body_bytes ? body_bytes : 1));
        td_vab_write(b, header, body);
    }
    ~BankBytes()
    {
        std::free(header);
        std::free(body);
    }
    BankBytes(const BankBytes &) = delete;
    BankBytes &operator=(const BankBytes &) = delete;
};

// Opens and loads a bank into slot (or the first free one); the slot or -1.
inline int32_t open_bank(const BankBytes &b, int32_t slot = 0x8000)
{
    int32_t s = audio_bank_open(b.header, b.header_bytes, slot);
    if (s >= 0 && audio_bank_load(b.body, b.body_bytes, s) < 0)
        return -1;
    return s;
}

inline std::vector<int16_t> mix(int32_t frames)
{
    std::vector<int16_t> out((size_t)frames * 2);
    for (int32_t at = 0; at < frames; at += 1024)
        audio_mix(out.data() + 2 * at, frames - at < 1024 ? frames - at : 1024);
    return out;
}

// Frequency of one side (0 left, 1 right) by its rising zero crossings, in Hz.
inline double frequency(const std::vector<int16_t> &m, int side)
{
    int32_t first = -1, last = -1, count = 0;
    size_t frames = m.size() / 2;
    for (size_t i = 1; i < frames; i++)
        if (m[2 * (i - 1) + side] < 0 && m[2 * i + side] >= 0) {
            if (first < 0)
                first = (int32_t)i;
            last = (int32_t)i;
            count++;
        }
    return count > 1 ? (count - 1) * 44100.0 / (last - first) : 0;
}

inline int32_t peak(const std::vector<int16_t> &m, int side, size_t from = 0)
{
    int32_t p = 0;
    for (size_t i = from; i < m.size() / 2; i++)
        p = std::max(p, std::abs((int32_t)m[2 * i + side]));
    return p;
}

class Engine : public testing::Test {
protected:
    void SetUp() override { audio_restart(); }
    void TearDown() override { audio_restart(); }
};

} // namespace sndfix
