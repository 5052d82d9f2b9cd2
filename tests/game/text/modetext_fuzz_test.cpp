// Mode text files a mod replaced with damaged ones: random bytes, cut short, words turned into
// addresses that lead anywhere, in both layouts. Every file is either converted into items
// that lead only into the buffers, or refused with a line; the pairing with a damaged language
// copy reads nothing beyond the copy, and every paired text ends inside it.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "game/core/bytes.h"
#include "game/level/enginepool.h"
#include "game/text/modetext.h"
#include "modetext_fixture.h"
#include "platform/data/archive.h"
#include "pc/host/platform.h"
#include "platform/settings.h"
#include "tools/testdata/testdata.h"

namespace {

using namespace modetextfix;

struct Random {
    uint32_t s;
    uint32_t next()
    {
        s = s * 1103515245u + 12345u;
        return s >> 8;
    }
    uint32_t below(uint32_t n) { return n ? next() % n : 0; }
};

void put32(uint8_t *p, uint32_t v)
{
    std::memcpy(p, &v, 4);
}

// One damaged copy of a good file.
std::vector<uint8_t> damage(const std::vector<uint8_t> &good, Random &r, uint32_t base)
{
    std::vector<uint8_t> f = good;
    switch (r.below(5)) {
    case 0: // cut anywhere
        f.resize(r.below((uint32_t)good.size() + 1));
        break;
    case 1: // random bytes in places
        for (uint32_t k = r.below(40) + 1; k; k--)
            f[r.below((uint32_t)f.size())] = (uint8_t)r.next();
        break;
    case 2: // words made addresses: into the file, just past it, far away, or unaligned
        for (uint32_t k = r.below(12) + 1; k; k--) {
            const uint32_t at = r.below((uint32_t)f.size() / 4) * 4;
            const uint32_t kinds[4] = {base + r.below((uint32_t)f.size() / 4) * 4, base + (uint32_t)f.size(),
                                       base + 0x5000 + r.below(0x100000), base + r.below((uint32_t)f.size())};
            put32(&f[at], kinds[r.below(4)]);
        }
        break;
    case 3: // all random, any size up to the room
        f.resize(r.below(ModeTextRoom) + 1);
        for (uint8_t &b : f)
            b = (uint8_t)r.next();
        break;
    default: // grown with random words after its end
        for (uint32_t k = r.below(2000); k; k--) {
            const uint32_t w = r.below(3) ? r.next() : base + r.below((uint32_t)f.size() + 64);
            uint8_t b[4];
            std::memcpy(b, &w, 4);
            f.insert(f.end(), b, b + 4);
        }
        break;
    }
    return f;
}

bool in(const void *p, const void *from, size_t bytes)
{
    return (const uint8_t *)p >= (const uint8_t *)from && (const uint8_t *)p < (const uint8_t *)from + bytes;
}

// Follows level 4's screens as the layout layer does: root slots, screen tables, lists.
void walk_screens(const char *what)
{
    const uint64_t *root = PauseMenuTexts[TdModeLevel];
    if (root == ModeTextEmpty)
        return;
    ASSERT_TRUE(in(root, ModeTextData, ModeTextDataBytes)) << what;
    ASSERT_LE((const uint8_t *)(root + ModeTextScreens), ModeTextData + ModeTextDataBytes) << what;
    for (int32_t h = 0; h < ModeTextScreens; h++) {
        const void *screen = (const void *)(uintptr_t)root[h];
        if (!in(screen, ModeTextData, ModeTextDataBytes))
            continue;
        const uint64_t *lists = (const uint64_t *)screen;
        for (int32_t i = 0; i < ModeTextScreenLists && in(lists + i, ModeTextData, ModeTextDataBytes - 7); i++) {
            const void *list = (const void *)(uintptr_t)lists[i];
            if (!in(list, ModeTextData, ModeTextDataBytes))
                break;
            const PlaceRecord *rec = (const PlaceRecord *)list;
            for (int32_t k = 0; k < 40 && in(rec + k, ModeTextData, ModeTextDataBytes - 47); k++) {
                if (rec[k].kind < 2 || rec[k].kind > 32)
                    break;
                if (in(rec[k].data, ModeTextBuffer, sizeof ModeTextBuffer)) {
                    EXPECT_LT(std::strlen((const char *)rec[k].data),
                              (size_t)(ModeTextBuffer + sizeof ModeTextBuffer - (const uint8_t *)rec[k].data))
                        << what;
                }
            }
        }
    }
}

struct ModeTextFuzz : ModeTextArchive {
    static int32_t load(const std::vector<uint8_t> &file, std::string *out)
    {
        std::memcpy(ModeTextBuffer, file.data(), file.size());
        testing::internal::CaptureStdout();
        const int32_t ok = ModeTextTranslate((int32_t)file.size(), 261);
        *out = testing::internal::GetCapturedStdout();
        return ok;
    }
};

TEST_F(ModeTextFuzz, DamagedFilesOfBothLayoutsConvertSafelyOrAreRefusedWithALine)
{
    const auto usa = read_file("usa-261.bin");
    const auto europe = read_file("europe-261-0.bin");
    ASSERT_FALSE(usa.empty());
    ASSERT_FALSE(europe.empty());
    Random r{12345};
    int32_t refused = 0, taken = 0;
    for (int32_t i = 0; i < 600; i++) {
        const bool eu = i & 1;
        Converted = eu ? 1 : 0;
        const auto f = damage(eu ? europe : usa, r, eu ? 0x800AECB0u : ModeTextUsaBase);
        const std::string what = "file " + std::to_string(i) + " of " + std::to_string(f.size()) + " bytes";
        std::string out;
        if (load(f, &out)) {
            taken++;
            EXPECT_EQ(out, "") << what;
            walk_screens(what.c_str());
        } else {
            refused++;
            EXPECT_EQ(out.rfind("mode text: ", 0), 0u) << what << ": " << out;
            EXPECT_EQ(PauseMenuTexts[TdModeLevel], ModeTextEmpty) << what;
        }
    }
    EXPECT_GT(refused, 0);
    EXPECT_GT(taken, 0);
}

TEST_F(ModeTextFuzz, ADamagedLanguageCopyPairsOnlyTextsThatEndInsideIt)
{
    Converted = 1;
    const auto english = read_file("europe-261-0.bin");
    const auto french = read_file("europe-261-1.bin");
    ASSERT_FALSE(french.empty());
    std::string out;
    Random r{777};
    Languages = 1;
    settings()->language = 1;
    for (int32_t i = 0; i < 400; i++) {
        ASSERT_EQ(load(english, &out), 1);
        const auto f = damage(french, r, 0x800AECB0u);
        // The copy is exactly its size: a read past it is a fault the sanitizer sees.
        uint8_t *copy = (uint8_t *)std::malloc(f.size() ? f.size() : 1);
        if (!f.empty())
            std::memcpy(copy, f.data(), f.size());
        mode_text_heard(copy, (int32_t)f.size(), 261 - 257);
        for (int32_t k = 0; k < MapCount; k++) {
            ASSERT_TRUE(in(MapTo[k], HeardText, (size_t)HeardLen)) << "copy " << i;
            EXPECT_NE(std::memchr(MapTo[k], 0, (size_t)(HeardText + HeardLen - (const uint8_t *)MapTo[k])), nullptr)
                << "copy " << i << ": pair " << k << " runs past the copy";
        }
    }
}

} // namespace

namespace {

// The padding after a copy's last string is not part of any string: a record that points there
// and a copy with no zero byte after it would have the text run past the copy's end.
TEST_F(ModeTextFuzz, ATextStartingInThePaddingAfterTheLastStringIsNotPaired)
{
    Converted = 1;
    const auto english = read_file("europe-261-0.bin");
    auto french = read_file("europe-261-1.bin");
    ASSERT_EQ(french.size(), 2276u);
    std::string out;
    ASSERT_EQ(load(english, &out), 1);
    // "APPUIE SUR START" at 0x18, the one string of both its rows, ends at 0x28; 0x29 to 0x2B
    // pad it to its word.
    ASSERT_EQ(french[0x28], 0);
    ASSERT_EQ(read_u32(&french[0x40]), 0x800AECB0u + 4) << "the first record's text";
    french[0x29] = french[0x2A] = french[0x2B] = 'X';
    put32(&french[0x40], 0x800AECB0u + 0x29);
    for (size_t i = 0x2C; i < french.size(); i++)
        if (!french[i])
            french[i] = 1;
    Languages = 1;
    settings()->language = 1;
    uint8_t *copy = (uint8_t *)std::malloc(french.size());
    std::memcpy(copy, french.data(), french.size());
    mode_text_heard(copy, (int32_t)french.size(), 261 - 257);
    ASSERT_EQ(HeardSend, 0x2C);
    for (int32_t k = 0; k < MapCount; k++)
        EXPECT_NE(MapTo[k], (const char *)HeardText + 0x29)
            << "pair " << k << ": its text runs on to the copy's end without a terminator";
    EXPECT_EQ(MapCount, 1) << "PRESS START still pairs";
}

} // namespace
