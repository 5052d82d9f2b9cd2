// Hand-made BPS patches for the tests: numbers, CRCs, and a patch record
// that writes its header, actions and footer.
//
//   put_number (out, n), put_u32 (out, v), crc_of (bytes), bytes_of (text)
//   act (length, kind), change (by)   an action's number and a copy's offset change
//   Patch { source, target, body, meta }.make ()   the whole patch with right CRCs
#pragma once
#include <zlib.h>

#include <cstdint>
#include <string>

#include "files_fixture.h"

inline void put_number(Bytes &out, uint64_t n)
{
    for (;;) {
        uint8_t x = n & 0x7f;
        n >>= 7;
        if (n == 0) {
            out.push_back(0x80 | x);
            return;
        }
        out.push_back(x);
        n--;
    }
}

inline void put_u32(Bytes &out, uint32_t v)
{
    for (int i = 0; i < 4; i++)
        out.push_back((uint8_t)(v >> (8 * i)));
}

inline uint32_t crc_of(const Bytes &b)
{
    return (uint32_t)crc32(0L, b.data(), (uInt)b.size());
}

inline Bytes bytes_of(const std::string &s)
{
    return Bytes(s.begin(), s.end());
}

// An action's number: length - 1 in the high bits, the kind in the low two.
inline uint64_t act(uint64_t length, int kind)
{
    return (length - 1) << 2 | (uint64_t)kind;
}

// A relative offset change: the size shifted up, the sign in bit 0.
inline uint64_t change(int64_t by)
{
    return by < 0 ? (uint64_t)(-by) << 1 | 1 : (uint64_t)by << 1;
}

struct Patch {
    Bytes source, target, body; // body: the actions as they are written
    std::string meta;
    uint64_t source_size_said = UINT64_MAX, target_size_said = UINT64_MAX;

    Bytes make() const
    {
        Bytes p = bytes_of("BPS1");
        put_number(p, source_size_said != UINT64_MAX ? source_size_said : source.size());
        put_number(p, target_size_said != UINT64_MAX ? target_size_said : target.size());
        put_number(p, meta.size());
        p.insert(p.end(), meta.begin(), meta.end());
        p.insert(p.end(), body.begin(), body.end());
        put_u32(p, crc_of(source));
        put_u32(p, crc_of(target));
        put_u32(p, crc_of(p));
        return p;
    }
};

