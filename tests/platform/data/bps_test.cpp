// BPS patches from hand-made vectors: each action, offsets both ways, an
// overlapping target copy, metadata, and every refusal.
#include <gtest/gtest.h>
#include <zlib.h>

#include <cstdlib>
#include <string>

#include "files_fixture.h"
#include "bps_fixture.h"
#include "platform/data/bps.h"

namespace {

struct Applied {
    std::string word; // "" when it applied
    Bytes result;
};

Applied patch_with(const Bytes &patch, const Bytes &source, size_t limit = 1 << 20)
{
    size_t size = 77;
    const char *error = "unset";
    uint8_t *out = bps_apply(patch.data(), patch.size(), source.data(), source.size(), limit, &size, &error);
    Applied a;
    if (!out) {
        a.word = error ? error : "<null word>";
        EXPECT_EQ(size, 0u);
        return a;
    }
    EXPECT_EQ(error, nullptr);
    a.result.assign(out, out + size);
    std::free(out);
    return a;
}

// "HELLO WORLD" into "WORLD, HELLO!!!!": a source copy forwards and back, a target read and a
// target copy at distance 1; then a source read at the same place.
Patch hello()
{
    Patch p;
    p.source = bytes_of("HELLO WORLD");
    p.target = bytes_of("WORLD, HELLO!!!!");
    put_number(p.body, act(5, 2)); // "WORLD" from source offset 6
    put_number(p.body, change(6));
    put_number(p.body, act(2, 1)); // ", "
    p.body.push_back(',');
    p.body.push_back(' ');
    put_number(p.body, act(5, 2)); // "HELLO": back from 11 to 0
    put_number(p.body, change(-11));
    put_number(p.body, act(1, 1)); // "!"
    p.body.push_back('!');
    put_number(p.body, act(3, 3)); // "!!!" copied from the "!" just written
    put_number(p.body, change(12));
    return p;
}

TEST(Bps, HandMadePatchesApply)
{
    Patch h = hello();
    Applied a = patch_with(h.make(), h.source);
    EXPECT_EQ(a.word, "");
    EXPECT_EQ(std::string(a.result.begin(), a.result.end()), "WORLD, HELLO!!!!");

    // Metadata changes nothing.
    Patch m = hello();
    m.meta = "<xml>made by hand</xml>";
    a = patch_with(m.make(), m.source);
    EXPECT_EQ(std::string(a.result.begin(), a.result.end()), "WORLD, HELLO!!!!") << a.word;

    // Source read keeps the bytes in place; a target copy at distance 1 of length 100 repeats.
    Patch r;
    r.source = bytes_of("ABCDEFGH");
    r.target = bytes_of("ABC");
    r.target.insert(r.target.end(), 100, 'C');
    put_number(r.body, act(3, 0));
    put_number(r.body, act(100, 3));
    put_number(r.body, change(2));
    a = patch_with(r.make(), r.source);
    EXPECT_EQ(a.word, "");
    EXPECT_TRUE(a.result == r.target) << "expected ABC and 100 Cs, got " << a.result.size() << " bytes";

    // An empty target from an empty source.
    Patch e;
    a = patch_with(e.make(), e.source);
    EXPECT_EQ(a.word, "");
    EXPECT_TRUE(a.result.empty());
}

TEST(Bps, PatchesThatDontFitGiveTheirWords)
{
    Bytes good = hello().make();
    Bytes source = hello().source;

    ASSERT_GT(good.size(), 19u);
    Bytes last_changed = good;
    last_changed[good.size() - 1] = (uint8_t)(good[good.size() - 1] ^ 1);
    Bytes not_bps = good;
    not_bps[3] = '2';
    Bytes other_source = bytes_of("HELLO WORLF");
    Bytes shorter = bytes_of("HELLO WORL");

    // Actions that run out of the source, the target or the body, each with right CRCs.
    auto bad = [](void (*fill)(Patch &)) {
        Patch p = hello();
        p.body.clear();
        fill(p);
        return p.make();
    };
    Bytes read_past_source = bad([](Patch &p) {
        p.source = bytes_of("AB");
        p.target = bytes_of("ABC");
        put_number(p.body, act(3, 0));
    });
    Bytes copy_before_start = bad([](Patch &p) {
        put_number(p.body, act(2, 2));
        put_number(p.body, change(-1));
    });
    Bytes copy_past_source = bad([](Patch &p) {
        put_number(p.body, act(6, 2));
        put_number(p.body, change(6));
    });
    Bytes target_copy_ahead = bad([](Patch &p) {
        p.target = bytes_of("!!");
        put_number(p.body, act(1, 1));
        p.body.push_back('!');
        put_number(p.body, act(1, 3));
        put_number(p.body, change(1)); // at the output position itself: nothing written there
    });
    Bytes past_target = bad([](Patch &p) {
        p.target = bytes_of("A");
        put_number(p.body, act(2, 1));
        p.body.push_back('A');
        p.body.push_back('B');
    });
    Bytes target_read_past_body = bad([](Patch &p) {
        p.target = bytes_of("ABCDEFGHIJKLMNOPQRSTUVWXYZ");
        put_number(p.body, act(26, 1));
        p.body.push_back('A');
    });
    Bytes short_result = bad([](Patch &p) {
        p.target = bytes_of("HELLO!");
        put_number(p.body, act(5, 0));
    });
    Bytes wrong_result = bad([](Patch &p) {
        p.target = bytes_of("HELLX");
        put_number(p.body, act(5, 0));
    });
    Bytes endless_number = bad([](Patch &p) {
        for (int i = 0; i < 9; i++)
            p.body.push_back(0x01); // nine bytes and no end
    });
    Bytes huge_change = bad([](Patch &p) {
        put_number(p.body, act(1, 2));
        put_number(p.body, (uint64_t)1 << 63);
    });
    Patch meta_too_long = hello();
    meta_too_long.meta = "x";
    Bytes meta_bad = meta_too_long.make();
    meta_bad[4 + 2] = 0x80 | 100; // says 100 bytes of metadata; CRC mended below
    meta_bad.resize(meta_bad.size() - 4);
    put_u32(meta_bad, crc_of(meta_bad));
    Patch big = hello();
    big.target_size_said = (uint64_t)1 << 40;

    struct Case {
        const char *name;
        Bytes patch, source;
        size_t limit;
        const char *word;
    } cases[] = {
        {"last byte changed", last_changed, source, 1 << 20, "DAMAGED"},
        {"not BPS1", not_bps, source, 1 << 20, "NOT A PATCH IT CAN READ"},
        {"18 bytes", Bytes(good.begin(), good.begin() + 18), source, 1 << 20, "NOT A PATCH IT CAN READ"},
        {"another file's bytes", good, other_source, 1 << 20, "FOR ANOTHER FILE"},
        {"another file's size", good, shorter, 1 << 20, "FOR ANOTHER FILE"},
        {"target over the limit", good, source, 15, "TOO BIG"},
        {"target of 2^40 bytes", big.make(), source, (size_t)1 << 25, "TOO BIG"},
        {"source read past the source", read_past_source, bytes_of("AB"), 1 << 20, "DAMAGED"},
        {"source copy before its start", copy_before_start, source, 1 << 20, "DAMAGED"},
        {"source copy past its end", copy_past_source, source, 1 << 20, "DAMAGED"},
        {"target copy of what isn't written", target_copy_ahead, source, 1 << 20, "DAMAGED"},
        {"more than the target", past_target, source, 1 << 20, "DAMAGED"},
        {"target read past the body", target_read_past_body, source, 1 << 20, "DAMAGED"},
        {"short result", short_result, source, 1 << 20, "DAMAGED"},
        {"wrong result", wrong_result, source, 1 << 20, "DAMAGED"},
        {"a number of ten bytes", endless_number, source, 1 << 20, "DAMAGED"},
        {"an offset change of 2^63", huge_change, source, 1 << 20, "DAMAGED"},
        {"metadata past the body", meta_bad, source, 1 << 20, "DAMAGED"},
    };
    for (const Case &c : cases) {
        Applied a = patch_with(c.patch, c.source, c.limit);
        EXPECT_EQ(a.word, c.word) << c.name;
    }
    // The limit is exact: 16 bytes fit a limit of 16.
    EXPECT_EQ(patch_with(good, source, 16).word, "");
}

TEST(Bps, NumbersStopAtTheirEndOrTheirNinthByte)
{
    struct Case {
        Bytes bytes;
        int ok;
        uint64_t value;
        size_t used;
    } cases[] = {
        {{0x80}, 1, 0, 1},
        {{0x81}, 1, 1, 1},
        {{0xff}, 1, 127, 1},
        {{0x00, 0x80}, 1, 128, 2}, // the second byte counts from 128
        {{0x01, 0x80}, 1, 129, 2},
        {{0x00}, 0, 0, 0},          // runs to the end
        {{}, 0, 0, 0},
        {Bytes(8, 0x00), 0, 0, 0},
        {{0, 0, 0, 0, 0, 0, 0, 0, 0x80}, 1, 72624976668147840ull, 9},
        {Bytes(9, 0x00), 0, 0, 0}, // the ninth byte doesn't end it
    };
    for (const Case &c : cases) {
        const uint8_t *at = c.bytes.data();
        uint64_t value = 0;
        int ok = bps_number(&at, c.bytes.data() + c.bytes.size(), &value);
        EXPECT_EQ(ok, c.ok) << c.bytes.size() << " bytes";
        if (ok) {
            EXPECT_EQ(value, c.value) << "expected " << c.value << ", got " << value;
            EXPECT_EQ((size_t)(at - c.bytes.data()), c.used);
        }
    }
}

} // namespace
