// A small main heap for the heap's tests: 4096 bytes laid at arena byte 1 MiB,
// so the free block starts as 1012 words (1024 minus two headers) and every
// position is worked out in words from the heap's start: a block at word w has
// its header at Base + 4w and its data 24 bytes later.
#pragma once
#include <gtest/gtest.h>

#include <cstring>

#include "game/core/bytes.h"
#include "game/core/mal.h"
#include "game/shell/shell.h"

namespace malfix {

constexpr int32_t TestAt = 1 << 20;
constexpr uint32_t TestBytes = 4096;
inline uint8_t *const Base = HeapArena + TestAt;

// Owner slots must be within a 32-bit offset of the arena: static storage is.
inline void *Slots[4];
alignas(8) inline uint8_t Bytes[16];

inline MalBlock *hdr(uint32_t word) { return (MalBlock *)(Base + word * 4); }
inline uint8_t *dat(uint32_t word) { return Base + word * 4 + 24; }
inline HeapOffset off(uint32_t word) { return TestAt + (HeapOffset)word * 4; }

inline uint32_t read32(const void *p) { return read_u32((const uint8_t *)p); }

inline uint64_t read64(const void *p)
{
    uint64_t v;
    memcpy(&v, p, 8);
    return v;
}

inline void *read_ptr(const void *p)
{
    void *v;
    memcpy(&v, p, sizeof v);
    return v;
}

struct SmallHeap : testing::Test {
    void SetUp() override
    {
        FrameCount = 0;
        memset(Slots, 0, sizeof Slots);
        memset(Bytes, 0xAA, sizeof Bytes);
        mal_init(&MainHeap, Base, TestBytes);
    }
    void TearDown() override
    {
        FrameCount = 0;
        EXPECT_EQ(mal_check(&MainHeap), 1) << "tiling or free list broken";
    }

    // A block of `words` words (even) from the low end, made fixed.
    static MalBlock *fixed_low(uint32_t words)
    {
        MalBlock *b = mal_take_low(words * 4, &MainHeap);
        b->owner = -1;
        b->flags = 0;
        return b;
    }
    static void *owned_low(uint32_t words, void *slot, uint16_t flags = 0)
    {
        return mal_alloc_owned_low(words * 4, slot, &MainHeap, flags);
    }
};

} // namespace malfix
