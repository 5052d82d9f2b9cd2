// Bounded views of loaded data: self-relative offsets and row counts from a file are taken only
// when they stay inside their block.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>

#include "game/core/span.h"

namespace {

// A 64-byte span over a buffer aligned to 8, so that alignment is that of the offsets.
alignas(8) uint8_t Buf[64];
const BlockSpan Span = {Buf, sizeof Buf};

void put32(int32_t at, int32_t v) { memcpy(Buf + at, &v, 4); }

// The place as an offset from the span's base, -1 for null.
int64_t place(const uint8_t *p) { return p ? p - Buf : -1; }

TEST(Span, SelfRelativeOffsets)
{
    struct Case {
        const char *what;
        int32_t word, offset;
        uint32_t bytes, align;
        int64_t target, follow; // expected offsets from the base, -1 null
    } cases[] = {
        {"forward", 8, 16, 4, 4, 24, 24},
        {"back to the base", 8, -8, 4, 4, 0, 0},
        {"before the base", 8, -12, 4, 4, -1, -1},
        {"0: the word itself, or none", 8, 0, 4, 4, 8, -1},
        {"last word of the block", 8, 52, 4, 4, 60, 60},
        {"one byte past the end", 8, 52, 5, 4, -1, -1},
        {"the end itself, no bytes", 8, 56, 0, 4, 64, 64},
        {"past the end, no bytes", 8, 60, 0, 4, -1, -1},
        {"misaligned for words", 8, 18, 2, 4, -1, -1},
        {"aligned for halves", 8, 18, 2, 2, 26, 26},
        {"word not wholly in the block", 62, -62, 4, 4, -1, -1},
        {"largest offset", 8, INT32_MAX, 4, 4, -1, -1},
        {"smallest offset", 8, INT32_MIN, 4, 4, -1, -1},
    };
    for (const Case &c : cases) {
        memset(Buf, 0, sizeof Buf);
        if (c.word + 4 <= (int32_t)sizeof Buf)
            put32(c.word, c.offset);
        else
            memcpy(Buf + c.word, &c.offset, sizeof Buf - (size_t)c.word);
        int64_t t = place(span_target(&Span, Buf + c.word, c.bytes, c.align));
        int64_t f = place(span_follow(&Span, Buf + c.word, c.bytes, c.align));
        EXPECT_EQ(t, c.target) << c.what << ": span_target expected " << c.target << ", got " << t;
        EXPECT_EQ(f, c.follow) << c.what << ": span_follow expected " << c.follow << ", got " << f;
    }
    BlockSpan none = {nullptr, 0};
    EXPECT_EQ(span_follow(&none, Buf, 0, 1), nullptr) << "an empty span holds nothing";
}

TEST(Span, RowsClampedToTheBlock)
{
    // 12-byte rows from byte 16 of 64: four fit.
    struct Case {
        const char *what;
        int32_t at, count, want;
    } cases[] = {
        {"fewer than fit", 16, 3, 3},  {"exactly as many as fit", 16, 4, 4},
        {"more than fit", 16, 5, 4},   {"a huge count", 16, INT32_MAX, 4},
        {"none", 16, 0, 0},            {"negative", 16, -1, 0},
        {"rows from the end", 64, 2, 0}, {"a partial row left", 56, 1, 0},
    };
    for (const Case &c : cases) {
        int32_t n = span_rows(&Span, Buf + c.at, c.count, 12);
        EXPECT_EQ(n, c.want) << c.what << ": expected " << c.want << " rows, got " << n;
    }
    EXPECT_EQ(span_rows(&Span, nullptr, 3, 12), 0) << "no table, no rows";
}

TEST(Span, UnalignedReads)
{
    const uint8_t bytes[7] = {0, 0x78, 0x56, 0x34, 0x82, 0xFE, 0xFF};
    EXPECT_EQ(read_i32(bytes + 1), (int32_t)0x82345678) << "little-endian, at an odd address";
    EXPECT_EQ(read_i16(bytes + 5), -2) << "a signed half";
}

} // namespace
