// Damaged zips and patches from a table of cases: cut, with bytes changed, and
// with their size and offset fields set to extremes. None may crash or read
// outside its buffers (the sanitizer build runs these too); each ends with a
// word or a result.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "bps_fixture.h"
#include "files_fixture.h"
#include "platform/data/bps.h"
#include "platform/data/zip.h"

namespace {

const std::string Zips = ZP_TESTZIPS_DIR;

// Opens the zip and reads every member; the number of members read whole.
int read_all(const std::string &path)
{
    const char *error = nullptr;
    ZipArchive *zip = zip_open(path.c_str(), &error);
    if (!zip) {
        EXPECT_NE(error, nullptr) << path << ": a refusal without a word";
        return 0;
    }
    int whole = 0;
    for (int32_t i = 0; i < zip->count; i++) {
        uint32_t size = 0;
        uint8_t *data = zip_read(zip, i, 1 << 20, &size, &error);
        if (data) {
            whole++;
        } else {
            EXPECT_NE(error, nullptr) << path << " member " << i;
        }
        std::free(data);
    }
    zip_close(zip);
    return whole;
}

void put32(Bytes &b, size_t at, uint32_t v)
{
    for (int i = 0; i < 4 && at + i < b.size(); i++)
        b[at + i] = (uint8_t)(v >> (8 * i));
}

TEST(Damaged, ZipsNeverCrash)
{
    TempFolder temp;
    ASSERT_TRUE(temp.make("/tmp/damaged_test."));
    const std::string file = temp.path() + "/d.zip";
    const uint32_t extremes[] = {0, 1, 0x7FFFFFFF, 0xFFFFFFFE, 0xFFFFFFFF, 0x10000};
    int cases = 0;
    for (const char *name : {"izip-deflated.zip", "izip-stored.zip", "py-mixed.zip", "Pack.zip"}) {
        const Bytes good = slurp_bytes(Zips + "/" + name);
        ASSERT_FALSE(good.empty()) << name;
        EXPECT_GT(read_all(Zips + "/" + name), 0) << name;
        for (size_t cut = 0; cut < good.size(); cut += 1 + cut / 16) {
            spit_bytes(file, Bytes(good.begin(), good.begin() + (long)cut));
            read_all(file);
            cases++;
        }
        for (size_t at = 0; at < good.size(); at++) {
            for (uint8_t flip : {0x01, 0xFF}) {
                Bytes bad = good;
                bad[at] ^= flip;
                spit_bytes(file, bad);
                read_all(file);
                cases++;
            }
        }
        // Every 32-bit field of the records, set to each extreme, at every byte of the file.
        for (size_t at = 0; at + 4 <= good.size(); at += 2) {
            for (uint32_t v : extremes) {
                Bytes bad = good;
                put32(bad, at, v);
                spit_bytes(file, bad);
                read_all(file);
                cases++;
            }
        }
    }
    EXPECT_GT(cases, 1000);
}

TEST(Damaged, PatchesNeverCrash)
{
    // A patch using every action, damaged byte by byte with its CRC mended, so that the
    // damage reaches the actions and not only the CRC test.
    Patch p;
    p.source = bytes_of("HELLO WORLD, the source of every damaged patch");
    p.target = bytes_of("WORLD! WORLD! HELLO");
    put_number(p.body, act(5, 2));
    put_number(p.body, change(6));
    put_number(p.body, act(2, 1));
    p.body.push_back('!');
    p.body.push_back(' ');
    put_number(p.body, act(7, 3));
    put_number(p.body, change(0));
    put_number(p.body, act(5, 2));
    put_number(p.body, change(-11));
    const Bytes good = p.make();
    size_t size = 0;
    const char *error = nullptr;
    uint8_t *ok = bps_apply(good.data(), good.size(), p.source.data(), p.source.size(), 1 << 20, &size, &error);
    ASSERT_NE(ok, nullptr) << (error ? error : "");
    EXPECT_EQ(std::string((char *)ok, size), "WORLD! WORLD! HELLO");
    std::free(ok);

    auto run = [&](Bytes bad, bool mend) {
        if (mend && bad.size() >= 4) {
            bad.resize(bad.size() - 4);
            put_u32(bad, (uint32_t)crc32(0L, bad.data(), (uInt)bad.size()));
        }
        size_t got = 0;
        const char *word = nullptr;
        uint8_t *out = bps_apply(bad.data(), bad.size(), p.source.data(), p.source.size(), 1 << 16, &got, &word);
        if (!out) {
            EXPECT_NE(word, nullptr);
        } else if (bad.size() >= 12) {
            // An accepted patch made what its footer says it makes: the target's CRC-32 stands
            // 8 bytes before the patch's end.
            const uint8_t *f = bad.data() + bad.size() - 8;
            const uint32_t want = (uint32_t)f[0] | (uint32_t)f[1] << 8 | (uint32_t)f[2] << 16 | (uint32_t)f[3] << 24;
            EXPECT_EQ((uint32_t)crc32(0L, out, (uInt)got), want) << "an accepted patch made something else";
        } else {
            ADD_FAILURE() << "a patch of " << bad.size() << " bytes was accepted";
        }
        std::free(out);
    };
    int cases = 0;
    for (size_t cut = 0; cut <= good.size(); cut++, cases++) {
        run(Bytes(good.begin(), good.begin() + (long)cut), false);
        run(Bytes(good.begin(), good.begin() + (long)cut), true);
    }
    for (size_t at = 0; at < good.size(); at++) {
        for (int v = 0; v < 256; v++, cases++) {
            Bytes bad = good;
            bad[at] = (uint8_t)v;
            run(bad, true);
        }
    }
    // Random bodies behind a right header, with their CRC mended.
    uint32_t seed = 12345;
    for (int i = 0; i < 3000; i++, cases++) {
        Bytes bad = bytes_of("BPS1");
        put_number(bad, p.source.size());
        put_number(bad, 1 + i % 300);
        put_number(bad, 0);
        int n = 1 + i % 40;
        for (int k = 0; k < n; k++) {
            seed = seed * 1103515245u + 12345u;
            bad.push_back((uint8_t)(seed >> 16));
        }
        put_u32(bad, crc_of(p.source));
        put_u32(bad, 0);
        put_u32(bad, 0);
        run(bad, true);
    }
    EXPECT_GT(cases, 10000);
}

} // namespace
