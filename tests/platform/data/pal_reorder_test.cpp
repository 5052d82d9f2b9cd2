// Reordering picture files: the European interface and font orders on files of known pictures
// (each picture's pixels tell which old picture it was), and the files it refuses.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <vector>

#include "platform/data/pal_tables.h"

namespace {

using Bytes = std::vector<uint8_t>;

void put16(Bytes &b, size_t at, uint32_t v)
{
    b[at] = (uint8_t)v;
    b[at + 1] = (uint8_t)(v >> 8);
}
void put32(Bytes &b, size_t at, uint32_t v)
{
    for (int i = 0; i < 4; i++)
        b[at + i] = (uint8_t)(v >> (8 * i));
}
uint32_t get16(const uint8_t *p) { return p[0] | p[1] << 8; }
uint32_t get32(const uint8_t *p) { return p[0] | p[1] << 8 | p[2] << 16 | (uint32_t)p[3] << 24; }

// A picture file of n pictures, picture i (1 + i % 3) x 2 with a head byte 12 of 0x40 + i and
// every pixel byte i + 1, then a 7-byte tail of 0xEE; the first picture at byte 32.
Bytes pictures(int n)
{
    Bytes b(32);
    for (int i = 0; i < n; i++) {
        size_t at = b.size();
        int w = 1 + i % 3, h = 2;
        b.resize(at + 20 + (size_t)(w * h * 2), (uint8_t)(i + 1));
        for (int k = 0; k < 20; k++)
            b[at + k] = 0;
        put16(b, at, w);
        put16(b, at + 2, h);
        b[at + 12] = (uint8_t)(0x40 + i);
        put32(b, at + 16, 3);
    }
    b.resize(b.size() + 7, 0xEE);
    put32(b, 0, 8);
    put32(b, 4, (uint32_t)b.size());
    put16(b, 8, n);
    put32(b, 12, 32 - 12);
    put32(b, 20, 0x1234);
    return b;
}

// The pictures of a made file: for each, the old picture its pixels name (-1 for a blank) and
// its width and height.
struct Shown {
    int old, w, h;
};
std::vector<Shown> shown(const uint8_t *f, int32_t size)
{
    std::vector<Shown> out;
    size_t at = 32;
    for (uint32_t i = 0; i < get16(f + 8); i++) {
        int w = (int)get16(f + at), h = (int)get16(f + at + 2);
        int px = w * h * 2;
        EXPECT_LE(at + 20 + (size_t)px, (size_t)size);
        out.push_back({f[at + 20] == 0 ? -1 : f[at + 20] - 1, w, h});
        at += 20 + (size_t)px;
    }
    EXPECT_EQ(size - (int32_t)at, 7) << "the tail is kept";
    return out;
}

TEST(PalReorder, InterfaceOrderOn42And43Pictures)
{
    struct Case {
        int pictures, made, appended;
    } cases[] = {{42, 46, 0}, {43, 47, 1}};
    for (const Case &c : cases) {
        Bytes f = pictures(c.pictures);
        int32_t size = 0;
        uint8_t *m = pal_reorder(f.data(), (int32_t)f.size(), PalInterfaceOrder, PalInterfaceOrderCount, &size);
        ASSERT_NE(m, nullptr) << c.pictures << " pictures";
        EXPECT_EQ(get32(m + 4), (uint32_t)size);
        EXPECT_EQ(get16(m + 8), (uint32_t)c.made);
        EXPECT_EQ(get32(m + 20), 0x1234u) << "the bytes before the first picture are kept";
        // Four blanks of 8 x 16 (20 + 256 bytes each) are added.
        EXPECT_EQ(size, (int32_t)f.size() + 4 * 276);
        std::vector<Shown> s = shown(m, size);
        ASSERT_EQ((int)s.size(), c.made);
        for (int i = 0; i < c.made; i++) {
            int want = i < 34 ? i : i < 38 ? -1 : i < 46 ? i - 4 : 42;
            EXPECT_EQ(s[i].old, want) << c.pictures << " pictures: picture " << i;
            if (want < 0) {
                EXPECT_EQ(s[i].w, 8);
                EXPECT_EQ(s[i].h, 16);
            }
        }
        // A blank takes the first picture's head apart from its size.
        size_t blank = 32;
        for (int i = 0; i < 34; i++)
            blank += 20 + (size_t)(s[i].w * s[i].h * 2);
        EXPECT_EQ(m[blank + 12], 0x40);
        EXPECT_EQ(get32(m + blank + 16), 3u);
        std::free(m);
    }
}

TEST(PalReorder, FontOrderRepeatsPicture16AndAppendsTheUnnamed)
{
    Bytes f = pictures(121);
    int32_t size = 0;
    uint8_t *m = pal_reorder(f.data(), (int32_t)f.size(), PalFontOrder, PalFontOrderCount, &size);
    ASSERT_NE(m, nullptr);
    std::vector<Shown> s = shown(m, size);
    // 109 ordered, then the twelve the order leaves out (28, 47 to 49, 99 to 106) and 120.
    const int want_at[][2] = {{0, 0},     {16, 16},   {27, 27},   {28, 16},   {29, 29},   {46, 46},
                              {47, 50},   {95, 98},   {96, 107},  {104, 115}, {105, 117}, {106, 116},
                              {107, 118}, {108, 119}, {109, 28},  {110, 47},  {112, 49},  {113, 99},
                              {120, 106}, {121, 120}};
    ASSERT_EQ((int)s.size(), 122);
    for (const auto &w : want_at)
        EXPECT_EQ(s[w[0]].old, w[1]) << "picture " << w[0];
    std::free(m);
}

TEST(PalReorder, Refusals)
{
    struct Case {
        const char *what;
        int pictures;
        void (*damage)(Bytes &);
    } cases[] = {
        {"a size field one short", 42, [](Bytes &b) { put32(b, 4, (uint32_t)b.size() - 1); }},
        {"a size field one over", 42, [](Bytes &b) { put32(b, 4, (uint32_t)b.size() + 1); }},
        {"kind 9", 42, [](Bytes &b) { put32(b, 0, 9); }},
        {"a word at 24", 42, [](Bytes &b) { put32(b, 24, 1); }},
        {"41 pictures for an order naming 41", 41, [](Bytes &) {}},
        {"a count past the pictures", 42, [](Bytes &b) { put16(b, 8, 60); }},
        {"a first picture past the end", 42, [](Bytes &b) { put32(b, 12, (uint32_t)b.size()); }},
        {"the last picture's pixels past the end", 42,
         [](Bytes &b) {
             b.resize(b.size() - 7 - 1);
             put32(b, 4, (uint32_t)b.size());
         }},
        {"shorter than 32 bytes", 0, [](Bytes &b) {
             b.resize(31);
             put32(b, 4, 31);
         }},
    };
    for (const Case &c : cases) {
        Bytes f = pictures(c.pictures);
        c.damage(f);
        int32_t size = -5;
        uint8_t *m = pal_reorder(f.data(), (int32_t)f.size(), PalInterfaceOrder, PalInterfaceOrderCount, &size);
        EXPECT_EQ(m, nullptr) << c.what;
        EXPECT_EQ(size, -5) << c.what;
        std::free(m);
    }
}

// Orders the tables never give, refused rather than made wrong: a blank with no first picture
// to take its head from, and more pictures than the count field holds.
TEST(PalReorder, OrdersThatCantBeMade)
{
    const int16_t blank[1] = {-1};
    Bytes none = pictures(0);
    int32_t size = -5;
    EXPECT_EQ(pal_reorder(none.data(), (int32_t)none.size(), blank, 1, &size), nullptr) << "a blank of no picture";
    // 40000 pictures of 0 x 0, each named twice over: 80000 pictures.
    Bytes many(32 + 40000 * 20 + 7, 0);
    put32(many, 0, 8);
    put32(many, 4, (uint32_t)many.size());
    put16(many, 8, 40000);
    put32(many, 12, 20);
    std::vector<int16_t> twice(80000);
    for (size_t i = 0; i < twice.size(); i++)
        twice[i] = (int16_t)(i % 20000);
    EXPECT_EQ(pal_reorder(many.data(), (int32_t)many.size(), twice.data(), (int32_t)twice.size(), &size), nullptr)
        << "80000 pictures";
    EXPECT_EQ(size, -5);
    // The same file with an order it can hold is made.
    uint8_t *m = pal_reorder(many.data(), (int32_t)many.size(), twice.data(), 20000, &size);
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(get16(m + 8), 40000u);
    std::free(m);
}

} // namespace
