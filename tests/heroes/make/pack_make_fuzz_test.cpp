// Damaged packs through the whole making: hero.glb, hero.json, card.png and the voices are
// outside input a mod brings. Bytes overwritten or files cut short must end in a made hero or
// a refused one, never a crash (the sanitizer build checks every read).
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "heroes/follow/pack_follow.h"
#include "heroes/make/pack_make.h"
#include "heroes/make/pack_slots.h"
#include "platform/data/mods_fixture.h"
#include "tools/testdata/heropack.h"

namespace {

// A xorshift state: it must never be zero, because shifts and XORs of zero give zero for good. The
// fixed start gives a fresh run of the program the same damage again; SetUp() doesn't reset it.
uint32_t Seed = 2027;
uint32_t next_random()
{
    Seed ^= Seed << 13;
    Seed ^= Seed >> 17;
    Seed ^= Seed << 5;
    return Seed;
}

// Starts from one whole pack in mod "a", which the test then damages on disk file by file.
// TearDown() empties the slots before the base class takes its own set-up down.
class PackMakeFuzz : public Mods {
protected:
    void SetUp() override
    {
        Mods::SetUp();
        mods_turn_on("a");
        setenv("ZIBBOPLOM_HERO_CACHE", "0", 1);
        dir = root + "/a/heroes/blue_fox";
        ASSERT_TRUE(td_write_hero_pack(dir.c_str(), TdHeroPack()));
        scan();
    }
    void TearDown() override
    {
        testing::internal::CaptureStdout();
        for (int32_t i = 0; i < PACK_SLOTS; i++)
            slot_put(i, -1);
        testing::internal::GetCapturedStdout();
        unsetenv("ZIBBOPLOM_HERO_CACHE");
        Mods::TearDown();
    }
    std::string dir;
};

} // namespace

TEST_F(PackMakeFuzz, DamagedFilesEndInAnAnswer)
{
    const char *const names[] = {"hero.glb", "hero.json", "card.png", "voice_name.wav", "voice_laugh.wav"};
    Bytes good[5];
    // Read before any damage: each round starts from these bytes and writes them back at its end,
    // so damage doesn't add up.
    for (int f = 0; f < 5; f++)
        good[f] = slurp_bytes(dir + "/" + names[f]);
    int made = 0, refused = 0;
    for (int round = 0; round < 60; round++) {
        // Of every five rounds, the first takes hero.glb, the next three one of the first three
        // files, and the last any of the five, so the voices get their turn only in rounds 4, 9,
        // 14 and so on.
        const int f = round % 5 == 4 ? (int)(next_random() % 5) : round % 5 == 0 ? 0 : (int)(next_random() % 3);
        Bytes b = good[f];
        if (next_random() % 4 == 0) {
            // The + 1 lets the whole length be drawn too and keeps the modulo from being by zero.
            b.resize(next_random() % (b.size() + 1));
        } else {
            for (uint32_t n = 1 + next_random() % 8; n > 0 && !b.empty(); n--)
                b[next_random() % b.size()] = (uint8_t)next_random();
        }
        spit_bytes(dir + "/" + names[f], b);
        testing::internal::CaptureStdout();
        pack_heroes_scan();
        MadeFiles files = {};
        // With no hero in HeroDefs[1] after the scan there is nothing to make: the round counts as
        // refused, with files still zeroed.
        const int answer = HeroDefs[1] ? make_pack(0, &files) : 0;
        testing::internal::GetCapturedStdout();
        EXPECT_TRUE(answer == 0 || answer == 1);
        if (answer) {
            EXPECT_NE(files.kinds[0].model, nullptr) << "made means made on foot";
            made++;
        } else {
            for (const MadeFileSet &s : files.kinds)
                EXPECT_TRUE(!s.model && !s.texture) << "a refused hero keeps no files";
            refused++;
        }
        for (MadeFileSet &s : files.kinds) {
            std::free(s.texture);
            std::free(s.model);
        }
        spit_bytes(dir + "/" + names[f], good[f]);
    }
    EXPECT_GT(made + refused, 0);
}
