// The hero-pack build cache: keys, files that come back whole, and files that are not used.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "archive_fixture.h"
#include "platform/data/folders.h"
#include "platform/data/herocache.h"

namespace {

// The standard FNV-1a 64-bit starting value and multiplier.
constexpr uint64_t Basis = 0xCBF29CE484222325ull, Prime = 0x100000001B3ull;

// FNV-1a 64 as the key is made: per byte h = (h ^ b) * prime.
uint64_t fnv(uint64_t h, const void *data, size_t n)
{
    // Passing an earlier result as h continues the hash, so fnv(fnv(Basis, a), b) equals hashing a
    // and b joined together.
    const uint8_t *p = (const uint8_t *)data;
    for (size_t i = 0; i < n; i++)
        h = (h ^ p[i]) * Prime;
    return h;
}

// Test input in the shape herocache_save() takes: parallel arrays of pointers and sizes. Lengths
// and fill bytes differ from pair to pair, so a mixed-up order shows; pair 0 has 3 and 9 bytes,
// pair 10 has 173 and 59. The pointers lead into this object's own vectors, so a copy would still
// point at the original.
struct Pairs {
    std::vector<Bytes> first, second;
    std::vector<uint8_t *> fp, sp;
    std::vector<int32_t> fs, ss;

    explicit Pairs(int32_t count, int32_t missing = -1)
    {
        for (int32_t i = 0; i < count; i++) {
            first.push_back(Bytes((size_t)(3 + 17 * i), (uint8_t)(i + 1)));
            second.push_back(Bytes((size_t)(9 + 5 * i), (uint8_t)(0x80 + i)));
        }
        // Pointers are taken once both lists are complete. A missing second file gets a null
        // pointer but keeps its nonzero size, so saving has to go by the pointer.
        for (int32_t i = 0; i < count; i++) {
            fp.push_back(first[i].data());
            sp.push_back(i == missing ? nullptr : second[i].data());
            fs.push_back((int32_t)first[i].size());
            ss.push_back((int32_t)second[i].size());
        }
    }
    void save(uint64_t key) { herocache_save(key, (int32_t)fp.size(), fp.data(), fs.data(), sp.data(), ss.data()); }
};

// Loads on construction and owns what comes back: the buffers are released with free, so
// herocache_load() has to allocate them to match.
struct Loaded {
    uint8_t *f[HEROCACHE_MAX_PAIRS], *s[HEROCACHE_MAX_PAIRS];
    int32_t fs[HEROCACHE_MAX_PAIRS], ss[HEROCACHE_MAX_PAIRS];
    int got = 0;
    int32_t count = 0;
    Loaded(uint64_t key, int32_t n) : count(n)
    {
        // Fills the outputs with junk first, so a failed load passes all_clear() only if it really
        // cleared them. Junk left in a pointer would also reach free in the destructor.
        std::memset(f, 0xAB, sizeof f);
        std::memset(s, 0xAB, sizeof s);
        std::memset(fs, 0x7F, sizeof fs);
        std::memset(ss, 0x7F, sizeof ss);
        got = herocache_load(key, n, f, fs, s, ss);
    }
    ~Loaded()
    {
        for (int32_t i = 0; i < count && i < HEROCACHE_MAX_PAIRS; i++) {
            std::free(f[i]);
            std::free(s[i]);
        }
    }
    // What a refused file must leave behind: null pointers and zero sizes for every pair asked
    // for, with nothing from a partly read file.
    bool all_clear() const
    {
        for (int32_t i = 0; i < count; i++)
            if (f[i] || s[i] || fs[i] || ss[i])
                return false;
        return true;
    }
};

class HeroCache : public Archive {
protected:
    // The order matters: the user folder is set before the folders code is reset, and the archive
    // is open before any key is asked for, because the key includes its table. The cache folder is
    // worked out last from the data folder's path. The switch is unset so that the caller's
    // environment can't turn the cache off.
    void SetUp() override
    {
        Archive::SetUp();
        ASSERT_TRUE(user.make("/tmp/herocache_user."));
        saved_user = std::getenv("ZIBBOPLOM_USER_FOLDER") ? std::getenv("ZIBBOPLOM_USER_FOLDER") : "";
        setenv("ZIBBOPLOM_USER_FOLDER", user.path().c_str(), 1);
        unsetenv("ZIBBOPLOM_HERO_CACHE");
        folders_reset_for_tests(nullptr);
        herocache_reset();
        open_usa();
        dir = std::string(folders_path(FOLDER_DATA)) + "herocache";
    }
    void TearDown() override
    {
        unsetenv("ZIBBOPLOM_HERO_CACHE");
        herocache_reset();
        folders_reset_for_tests(nullptr);
        if (!saved_user.empty())
            setenv("ZIBBOPLOM_USER_FOLDER", saved_user.c_str(), 1);
        Archive::TearDown();
    }
    // The build's name comes first, then the key as 16 hex digits with leading zeros, so key 0x2a
    // ends in "-000000000000002a.bin".
    std::string file_of(uint64_t key)
    {
        char name[64];
        std::snprintf(name, sizeof name, "/1.7.1-a7d3915b-1-%016llx.bin", (unsigned long long)key);
        return dir + name;
    }
    TempFolder user;
    std::string saved_user, dir;
};

} // namespace

TEST(HeroCachePiece, WordsThenBytesAsTheCheckWordHashesThem)
{
    const uint8_t zeros[8] = {};
    // Eight bytes are taken as one word, with an extra fold after the multiplication. For zeros,
    // the basis times the prime is af63bd4c8601b7df; its value shifted right by 29 is 57b1dea64,
    // and the two XORed give af63bd49fd1c5dbb. A single leftover byte gets no fold.
    struct Case {
        const char *what;
        const uint8_t *bytes;
        size_t length;
        uint64_t want;
    } cases[] = {
        {"nothing", zeros, 0, Basis},
        {"one word of zeros: (basis x prime), then h ^ h >> 29", zeros, 8, 0xaf63bd49fd1c5dbbull},
        {"one byte 'A': plain FNV-1a", (const uint8_t *)"A", 1, 0xaf63fc4c860222ecull},
    };
    for (const Case &c : cases)
        EXPECT_EQ(herocache_piece(Basis, c.bytes, c.length), c.want) << c.what;
}

TEST_F(HeroCache, TheKeyMixesTheBuildTheDiscTableAndTheSource)
{
    int32_t bytes = 0;
    const DatEntry *table = archive_original_table(&bytes);
    ASSERT_EQ(bytes, DatIndexCount * 8);
    const char build[] = "1.7.1-a7d3915b-1";
    EXPECT_STREQ(herocache_build(), build);
    // sizeof counts the terminating zero, so 17 bytes of the build's name go into the hash, not
    // 16.
    uint64_t game = fnv(fnv(Basis, build, sizeof build), table, (size_t)bytes);
    for (uint64_t source : {1ull, 0x0123456789ABCDEFull, ~0ull}) {
        // The source is hashed as eight bytes, lowest first, written out here so that the expected
        // key doesn't depend on the machine's byte order.
        uint8_t s[8];
        for (int i = 0; i < 8; i++)
            s[i] = (uint8_t)(source >> (8 * i));
        uint64_t want = fnv(game, s, 8);
        // 0 is kept to mean "no key", so a hash that happens to be 0 becomes 1.
        EXPECT_EQ(herocache_key(source), want ? want : 1) << std::hex << source;
    }
    EXPECT_EQ(herocache_key(0), 0u) << "a source of 0 has no cache";
}

TEST_F(HeroCache, TheSwitchTurnsItOffOnlyForAValueBeginningWithZero)
{
    // Just the first character counts: "0x1" switches the cache off, while "off" and an empty
    // value leave it on.
    struct Case {
        const char *value; // null: unset
        bool on;
    } cases[] = {{nullptr, true}, {"1", true}, {"", true}, {"off", true}, {"0", false}, {"0x1", false}, {"00", false}};
    for (const Case &c : cases) {
        if (c.value)
            setenv("ZIBBOPLOM_HERO_CACHE", c.value, 1);
        else
            unsetenv("ZIBBOPLOM_HERO_CACHE");
        herocache_reset();
        EXPECT_EQ(herocache_key(77) != 0, c.on) << (c.value ? c.value : "(unset)");
    }
}

TEST_F(HeroCache, SwitchedOffNothingIsPrunedReadOrWritten)
{
    uint64_t key = herocache_key(5);
    Pairs p(11);
    p.save(key);
    ASSERT_TRUE(folders_exists(file_of(key).c_str()));
    // Planted after the first key was made, so the pruning that comes with it can't have removed
    // this file already.
    spit(dir + "/1.7.0-0000000-1-0000000000000001.bin", "old");
    setenv("ZIBBOPLOM_HERO_CACHE", "0", 1);
    herocache_reset();
    EXPECT_EQ(herocache_key(5), 0u);
    herocache_prune();
    EXPECT_TRUE(folders_exists((dir + "/1.7.0-0000000-1-0000000000000001.bin").c_str())) << "pruned while off";
    // With the cache off, the key is 0, and loading with it must find nothing, although a good
    // file from before is still on the disk.
    Loaded l(0, 11);
    EXPECT_EQ(l.got, 0);
}

TEST_F(HeroCache, FilesComeBackWholeAndAMissingSecondFileComesBackEmpty)
{
    uint64_t key = herocache_key(42);
    Pairs p(11, 3);
    p.save(key);
    EXPECT_TRUE(folders_exists(file_of(key).c_str())) << file_of(key);
    EXPECT_FALSE(folders_exists((file_of(key) + ".new").c_str()));
    Loaded l(key, 11);
    ASSERT_EQ(l.got, 1);
    // Pair 3 was given a first file but no second, and it comes back with neither; its neighbours
    // must not shift because of the gap.
    for (int32_t i = 0; i < 11; i++) {
        if (i == 3) {
            EXPECT_TRUE(!l.f[i] && !l.s[i] && l.fs[i] == 0 && l.ss[i] == 0) << "the pair without a second file";
            continue;
        }
        ASSERT_EQ(l.fs[i], p.fs[i]) << i;
        ASSERT_EQ(l.ss[i], p.ss[i]) << i;
        EXPECT_EQ(std::memcmp(l.f[i], p.fp[i], (size_t)p.fs[i]), 0) << i;
        EXPECT_EQ(std::memcmp(l.s[i], p.sp[i], (size_t)p.ss[i]), 0) << i;
    }
    // The file's size: header 16, table 88, the stored bytes, the check word.
    size_t want = 16 + 8 * 11 + 8;
    // The incomplete pair stores no bytes, though its table entry remains. The others add 914 and
    // 350, which with 112 for header, table and check word makes 1376.
    for (int32_t i = 0; i < 11; i++)
        if (i != 3)
            want += (size_t)(p.fs[i] + p.ss[i]);
    EXPECT_EQ(slurp_bytes(file_of(key)).size(), want);
}

TEST_F(HeroCache, DamagedCutOrOtherShapedFilesAreNotUsed)
{
    uint64_t key = herocache_key(9);
    // The offsets follow the layout: magic at 0, key at 4, count at 12, the table of
    // low-byte-first sizes at 16 and the files from 104. The first size is 3, so 0x80 in its top
    // byte makes it negative and 0x7F in its third makes it 8323075, far more than the file holds.
    struct Case {
        const char *what;
        void (*damage)(Bytes &);
        int32_t count; // loaded with
    } cases[] = {
        {"one extra byte at the end", [](Bytes &b) { b.push_back(0); }, 11},
        {"the check word cut short", [](Bytes &b) { b.pop_back(); }, 11},
        {"a byte of a file changed", [](Bytes &b) { b[16 + 88 + 2] ^= 1; }, 11},
        {"the check word changed", [](Bytes &b) { b.back() ^= 0x40; }, 11},
        {"the magic changed", [](Bytes &b) { b[0] = 'Y'; }, 11},
        {"another key inside", [](Bytes &b) { b[4] ^= 1; }, 11},
        {"made for 11, asked for 10", [](Bytes &) {}, 10},
        {"made for 11, asked for 12", [](Bytes &) {}, 12},
        {"a negative size", [](Bytes &b) { b[16 + 3] = 0x80; }, 11},
        {"a huge size", [](Bytes &b) { b[16 + 2] = 0x7F; }, 11},
        {"only its header", [](Bytes &b) { b.resize(16); }, 11},
        {"empty", [](Bytes &b) { b.clear(); }, 11},
    };
    for (const Case &c : cases) {
        // Saves anew in each round, so one row's damage isn't carried into the next.
        Pairs p(11);
        p.save(key);
        Bytes b = slurp_bytes(file_of(key));
        ASSERT_FALSE(b.empty());
        c.damage(b);
        spit_bytes(file_of(key), b);
        Loaded l(key, c.count);
        EXPECT_EQ(l.got, 0) << c.what;
        EXPECT_TRUE(l.all_clear()) << c.what;
    }
}

// A file whose check word is right but whose table gives one size of a pair and not the other.
TEST_F(HeroCache, APairWithOnlyOneFileIsNotUsedEvenWhenItChecks)
{
    uint64_t key = herocache_key(10);
    // Builds the file by hand, because herocache_save() doesn't write such a pair. It has one
    // pair, so the header and table take 16 + 8 = 24 bytes.
    Bytes b(16 + 8, 0);
    std::memcpy(b.data(), "ZPHC", 4);
    for (int i = 0; i < 8; i++)
        b[4 + i] = (uint8_t)(key >> (8 * i));
    b[12] = 1;
    b[16] = 4; // first file 4 bytes, second 0
    for (int i = 0; i < 4; i++)
        b.push_back((uint8_t)i);
    // The check word covers the header and table, then the file's bytes, and is stored lowest byte
    // first. It has to be right here, or the file would be refused for that and the size rule
    // would go untested.
    uint64_t h = herocache_piece(herocache_piece(Basis, b.data(), 24), b.data() + 24, 4);
    for (int i = 0; i < 8; i++)
        b.push_back((uint8_t)(h >> (8 * i)));
    std::filesystem::create_directories(dir);
    spit_bytes(file_of(key), b);
    Loaded l(key, 1);
    EXPECT_EQ(l.got, 0);
    EXPECT_TRUE(l.all_clear());
}

TEST_F(HeroCache, NoKeyOrACountOutsideOneTo32DoesNothing)
{
    // The arrays hold a single entry, so a count of 33 must be refused before any of them is read.
    for (int32_t count : {0, 33, -1}) {
        Pairs p(1);
        herocache_save(herocache_key(3), count, p.fp.data(), p.fs.data(), p.sp.data(), p.ss.data());
    }
    Pairs p(1);
    herocache_save(0, 1, p.fp.data(), p.fs.data(), p.sp.data(), p.ss.data());
    EXPECT_EQ(listing(dir), "<missing>") << "nothing written";
    Loaded l(0, 1);
    EXPECT_EQ(l.got, 0);
}

TEST_F(HeroCache, OtherBuildsFilesArePrunedAtTheFirstKey)
{
    std::filesystem::create_directories(dir);
    // What counts is the build's name followed by a dash. The bare name and the one ending in "1x"
    // go, while "-anything" stays, although it is neither a hex key nor a .bin file.
    struct Case {
        const char *name;
        bool stays;
    } cases[] = {
        {"1.7.0-a7d3915b-1-0000000000000001.bin", false},
        {"1.7.1-a7d3915b-2-0000000000000001.bin", false},
        {"1.7.1-a7d3915b-1x", false},
        {"1.7.1-a7d3915b-1", false},
        {"notes.txt", false},
        {"1.7.1-a7d3915b-1-0000000000000001.bin", true},
        {"1.7.1-a7d3915b-1-anything", true},
    };
    for (const Case &c : cases)
        spit(dir + "/" + c.name, "x");
    // The reset makes the next key the first one again, and that is the call that prunes.
    herocache_reset();
    herocache_key(1);
    for (const Case &c : cases)
        EXPECT_EQ(folders_exists((dir + "/" + c.name).c_str()), c.stays) << c.name;
    // Only the first key prunes.
    spit(dir + "/1.7.0-a7d3915b-1-0000000000000002.bin", "x");
    herocache_key(2);
    EXPECT_TRUE(folders_exists((dir + "/1.7.0-a7d3915b-1-0000000000000002.bin").c_str()));
}

TEST_F(HeroCache, AConvertedEuropeanArchiveGivesTheSamePackAnotherKey)
{
    uint64_t usa = herocache_key(1234);
    // Both are reset before the other archive is opened, so the second key is made from its table
    // and not from anything kept from the first.
    archive_reset();
    herocache_reset();
    open_europe(europe(1, DatIndexCount));
    uint64_t eu = herocache_key(1234);
    EXPECT_NE(usa, 0u);
    EXPECT_NE(eu, 0u);
    EXPECT_NE(usa, eu);
}

// The file is written under its temporary name made new: a link planted at "<name>.new" is left
// alone with what it names, and no file is kept (a file opened through the link was written
// into the link's target, then renamed over the cache file).
TEST_F(HeroCache, ALinkAtTheTemporaryNameIsNotWrittenThrough)
{
    uint64_t key = herocache_key(7);
    Pairs p(2);
    p.save(key); // makes the folder
    // Takes away the good file, so that one found at the end could only have come from the second
    // save.
    std::remove(file_of(key).c_str());
    const std::string target = user.path() + "/precious";
    spit(target, "the player's own file");
    ASSERT_EQ(symlink(target.c_str(), (file_of(key) + ".new").c_str()), 0);
    p.save(key);
    EXPECT_EQ(slurp(target), "the player's own file") << "written through the link";
    EXPECT_FALSE(folders_exists(file_of(key).c_str())) << "a cache file was kept";
    struct stat st;
    // lstat reports on the link itself and not on the file it names.
    ASSERT_EQ(lstat((file_of(key) + ".new").c_str(), &st), 0) << "the link was removed";
    EXPECT_TRUE(S_ISLNK(st.st_mode));
}
