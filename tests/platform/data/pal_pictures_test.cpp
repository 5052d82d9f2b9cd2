// The corrected copies of a converted archive's pictures: the main-menu pictures' frame counts
// and the chosen language's words, the interface pictures of the chosen language, and what a
// damaged picture file gets (nothing: the entry is read as stored).
#include <fcntl.h>
#include <unistd.h>

#include <vector>

#include "archive_fixture.h"
#include "game/core/bytes.h"
#include "platform/data/pal.h"

namespace {

constexpr int32_t MainMenu = 130; // the main-menu picture file

struct Pic {
    uint16_t w, h;
    uint16_t tag;    // the u16 at byte 12 of the head
    uint32_t frames; // the u32 at byte 16
    uint8_t fill;    // every pixel byte
};

void put16(uint8_t *p, uint32_t v)
{
    p[0] = (uint8_t)v;
    p[1] = (uint8_t)(v >> 8);
}

void put32(uint8_t *p, uint32_t v)
{
    put16(p, v);
    put16(p + 2, v >> 16);
}

// A picture file: its 32-byte head, the pictures from byte 32, then tail bytes.
std::vector<uint8_t> picture_file(const std::vector<Pic> &pics, int32_t tail = 0)
{
    std::vector<uint8_t> f(32, 0);
    for (const Pic &p : pics) {
        size_t at = f.size();
        f.resize(at + 20 + (size_t)p.w * p.h * 2, p.fill);
        std::fill(f.begin() + (long)at, f.begin() + (long)at + 20, 0);
        put16(&f[at], p.w);
        put16(&f[at + 2], p.h);
        put16(&f[at + 12], p.tag);
        put32(&f[at + 16], p.frames);
    }
    f.resize(f.size() + (size_t)tail, 0x5A);
    put32(&f[0], 8);
    put32(&f[4], (uint32_t)f.size());
    put16(&f[8], (uint32_t)pics.size());
    put32(&f[12], 32 - 12);
    return f;
}

// Picture n is 2 x 1, its tag n, one frame, its pixels n; USA picture 119 (European 129) and
// its French, Italian and Spanish versions (132, 134, 135) are 4 x 2, the German one (133) 3 x 2.
std::vector<Pic> main_menu(int32_t count = 146)
{
    std::vector<Pic> pics;
    for (int32_t n = 0; n < count; n++) {
        uint16_t w = n == 129 || n == 132 || n == 134 || n == 135 ? 4 : n == 133 ? 3 : 2;
        uint16_t h = w == 2 ? 1 : 2;
        pics.push_back({w, h, (uint16_t)(0x100 + n), 1, (uint8_t)n});
    }
    return pics;
}

// The head and first pixel of picture n of a file as picture_file lays them out.
struct Seen {
    uint16_t w, tag;
    uint32_t frames;
    uint8_t pixel;
};
Seen picture(const uint8_t *file, int32_t n)
{
    int64_t at = read_u32(file + 12) + 12;
    for (int32_t i = 0; i < n; i++)
        at += 20 + (int64_t)read_u16(file + at) * read_u16(file + at + 2) * 2;
    return {read_u16(file + at), read_u16(file + at + 12), read_u32(file + at + 16), file[at + 20]};
}

TEST(PalPictures, MainMenuPicturesGetTheirFramesAndTheChosenLanguagesWords)
{
    const std::vector<uint8_t> file = picture_file(main_menu(), 10);
    struct Case {
        int32_t language, n;
        Seen want;
    } cases[] = {
        // English: USA pictures 101, 117, 119 and 121 (European 101, 122, 129, 136) get 2 frames.
        {0, 101, {2, 0x165, 2, 101}},
        {0, 122, {2, 0x17A, 2, 122}},
        {0, 129, {4, 0x181, 2, 129}},
        {0, 136, {2, 0x188, 2, 136}},
        {0, 108, {2, 0x16C, 1, 108}}, // USA 103: no words, no frames
        {0, 0, {2, 0x100, 1, 0}},
        // French: 101 takes 104's tag and pixels, 129 takes 132's; the versions stay.
        {1, 101, {2, 0x168, 2, 104}},
        {1, 104, {2, 0x168, 1, 104}},
        {1, 122, {2, 0x17D, 2, 125}},
        {1, 129, {4, 0x184, 2, 132}},
        {1, 136, {2, 0x18B, 2, 139}},
        // German: 129's version is 3 x 2, not 4 x 2: left as it is.
        {2, 129, {4, 0x181, 2, 129}},
        {2, 101, {2, 0x169, 2, 105}},
        {4, 129, {4, 0x187, 2, 135}},
        {4, 136, {2, 0x18E, 2, 142}},
    };
    for (const Case &c : cases) {
        uint8_t *copy = pal_put_right(MainMenu, file.data(), (int32_t)file.size(), c.language);
        ASSERT_NE(copy, nullptr) << "language " << c.language;
        Seen s = picture(copy, c.n);
        EXPECT_EQ(s.w, c.want.w) << "language " << c.language << " picture " << c.n;
        EXPECT_EQ(s.tag, c.want.tag) << "language " << c.language << " picture " << c.n;
        EXPECT_EQ(s.frames, c.want.frames) << "language " << c.language << " picture " << c.n;
        EXPECT_EQ(s.pixel, c.want.pixel) << "language " << c.language << " picture " << c.n;
        EXPECT_EQ(copy[file.size() - 1], 0x5A) << "the tail is kept";
        std::free(copy);
    }
}

TEST(PalPictures, AFileOfFewerPicturesCorrectsThoseItHas)
{
    const std::vector<uint8_t> file = picture_file(main_menu(125));
    uint8_t *copy = pal_put_right(MainMenu, file.data(), (int32_t)file.size(), 1);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(picture(copy, 101).frames, 2u);
    EXPECT_EQ(picture(copy, 101).pixel, 104) << "its French version is there";
    EXPECT_EQ(picture(copy, 122).frames, 2u);
    EXPECT_EQ(picture(copy, 122).tag, 0x17A) << "its French version (125) isn't there";
    std::free(copy);
}

TEST(PalPictures, DamagedOrOtherFilesGetNoCopy)
{
    const std::vector<uint8_t> good = picture_file(main_menu());
    auto with = [&](auto change) {
        std::vector<uint8_t> f = good;
        change(f);
        return f;
    };
    struct Case {
        const char *what;
        std::vector<uint8_t> file;
    } cases[] = {
        {"shorter than 32 bytes", std::vector<uint8_t>(good.begin(), good.begin() + 31)},
        {"of kind 7", with([](std::vector<uint8_t> &f) { put32(&f[0], 7); })},
        {"of no pictures", with([](std::vector<uint8_t> &f) { put16(&f[8], 0); })},
        {"of one picture more than it holds", with([](std::vector<uint8_t> &f) { put16(&f[8], 147); })},
        {"cut in its last picture", std::vector<uint8_t>(good.begin(), good.end() - 1)},
        {"whose first picture lies beyond it", with([](std::vector<uint8_t> &f) { put32(&f[12], 0xFFFFFFF0u); })},
        {"with a picture wider than the file", with([](std::vector<uint8_t> &f) { put16(&f[32], 0xFFFF); })},
        {"of 513 pictures", picture_file(std::vector<Pic>(513, Pic{0, 0, 0, 1, 0}))},
    };
    for (const Case &c : cases)
        for (int32_t language = 0; language <= 4; language++)
            EXPECT_EQ(pal_put_right(MainMenu, c.file.data(), (int32_t)c.file.size(), language), nullptr)
                << c.what << ", language " << language;
    uint8_t *most = pal_put_right(MainMenu, picture_file(std::vector<Pic>(512, Pic{0, 0, 0, 1, 0})).data(),
                                  32 + 512 * 20, 0);
    EXPECT_NE(most, nullptr) << "512 pictures are still a main-menu file";
    std::free(most);
    struct Entry {
        int32_t entry;
    } others[] = {{0}, {992}, {-1}, {2091}};
    for (const Entry &e : others)
        EXPECT_EQ(pal_put_right(e.entry, good.data(), (int32_t)good.size(), 1), nullptr) << "entry " << e.entry;
}

// A stored main-menu file cut short anywhere, or garbled: a copy only when every picture lies
// inside what is there (cut in the pictures: none; cut in the tail: a copy of what is there),
// and never a byte read outside it (each file is handed over in a buffer of its own size).
TEST(PalPictures, CutOrGarbledFilesAreReadOnlyInside)
{
    const std::vector<uint8_t> good = picture_file(main_menu(), 40);
    const size_t pictures_end = good.size() - 40;
    for (size_t cut = 0; cut <= good.size(); cut += cut < 64 || cut > pictures_end - 64 ? 1 : 97) {
        for (int32_t language = 0; language <= 4; language += 2) {
            std::vector<uint8_t> f(good.begin(), good.begin() + (long)cut);
            uint8_t *copy = pal_put_right(MainMenu, f.data(), (int32_t)f.size(), language);
            EXPECT_EQ(copy != nullptr, cut >= pictures_end) << "cut at " << cut << ", language " << language;
            std::free(copy);
        }
    }
    uint32_t seed = 12345;
    auto next = [&seed]() { return seed = seed * 1103515245u + 12345u, seed >> 16; };
    for (int32_t round = 0; round < 400; round++) {
        std::vector<uint8_t> f = good;
        f.resize(32 + next() % good.size());
        for (int32_t k = 0, n = 1 + (int32_t)(next() % 12); k < n; k++)
            f[next() % f.size()] = (uint8_t)next();
        if (round % 2)
            put16(&f[8], next() % 600);
        const int32_t language = (int32_t)(next() % 6);
        std::free(pal_put_right(MainMenu, f.data(), (int32_t)f.size(), language));
    }
}

// The archive keeps the corrected copies: made when it opens (the main-menu pictures) and again
// at the first read after the language changed. The converted test archive's entry 130 is
// made a main-menu file here, and its interface file's (312) variants an interface file of 42
// pictures, which the French, German, Italian and Spanish interfaces (entry 464, kind 2, and
// the others) become, in the USA order of 46.
struct PutRight : Archive {
    std::vector<uint8_t> menu = picture_file(main_menu());
    std::vector<uint8_t> interface = picture_file(std::vector<Pic>(42, Pic{4, 4, 7, 0, 0x33}), 6);
    std::string log;

    void open_with(const std::vector<uint8_t> &variant)
    {
        TdEurope form;
        form.languages = TdEuropeLanguages;
        form.language_count = TdEuropeLanguageCount;
        form.variant_entry = 312;
        form.variant_data = variant.data();
        form.variant_bytes = (int32_t)variant.size();
        std::string p = path_for("ZIBBPLOM.DAT");
        ASSERT_TRUE(td_write_europe(p.c_str(), form));
        DatEntry rows[DiscFileCount];
        td_europe_layout(DiscFileCount, rows);
        ASSERT_LE((int32_t)menu.size(), rows[MainMenu].size);
        int fd = ::open(p.c_str(), O_WRONLY);
        ASSERT_GE(fd, 0);
        ASSERT_EQ(pwrite(fd, menu.data(), menu.size(), (off_t)rows[MainMenu].sector * SectorBytes),
                  (ssize_t)menu.size());
        close(fd);
        log = open(p);
    }
    std::vector<uint8_t> entry(int32_t e)
    {
        std::vector<uint8_t> v = read(DatIndex[e].sector, (uint32_t)((DatIndex[e].size + SectorBytes - 1) / SectorBytes));
        v.resize((size_t)DatIndex[e].size);
        return v;
    }
};

// The archive asks for the corrections while it is still being opened, before it counts as
// converted: they must not wait for that.
TEST_F(PutRight, TheMainMenuPicturesArePutRightWhenTheArchiveOpens)
{
    open_with(interface);
    EXPECT_NE(log.find("data: file 082's pictures put right\n"), std::string::npos) << log;
    struct Case {
        int32_t language, n;
        uint32_t frames;
        uint8_t pixel;
    } cases[] = {
        {0, 129, 2, 129}, {0, 101, 2, 101}, {1, 129, 2, 132}, {2, 129, 2, 129}, {2, 101, 2, 105}, {0, 129, 2, 129},
    };
    for (const Case &c : cases) {
        settings()->language = c.language;
        std::vector<uint8_t> got = entry(MainMenu);
        Seen s = picture(got.data(), c.n);
        EXPECT_EQ(s.frames, c.frames) << "language " << c.language << " picture " << c.n;
        EXPECT_EQ(s.pixel, c.pixel) << "language " << c.language << " picture " << c.n;
    }
}

TEST_F(PutRight, InterfaceFilesBecomeTheChosenLanguagesInterface)
{
    open_with(interface);
    const std::vector<uint8_t> stored = entry(464);
    ASSERT_EQ(stored.size(), (size_t)td_europe_size(464));
    for (int32_t language = 1; language <= 4; language++) {
        settings()->language = language;
        std::vector<uint8_t> got = entry(464);
        ASSERT_EQ(got.size(), stored.size());
        const uint32_t size = (uint32_t)interface.size() + 4 * (20 + 8 * 16 * 2);
        EXPECT_EQ(read_u32(got.data()), 8u) << "language " << language;
        EXPECT_EQ(read_u32(got.data() + 4), size) << "four blanks more";
        EXPECT_EQ(read_u16(got.data() + 8), 46) << "language " << language;
        EXPECT_EQ(read_u32(got.data() + 20), read_u32(stored.data() + 20)) << "the stored file's word at 20";
        EXPECT_EQ(picture(got.data(), 33).w, 4) << "picture 33 is the interface's";
        EXPECT_EQ(picture(got.data(), 34).w, 8) << "34 to 37 are blanks";
        EXPECT_EQ(picture(got.data(), 38).pixel, 0x33) << "38 is the interface's 34";
        EXPECT_EQ(got[size - 1], 0x5A) << "the tail";
        EXPECT_EQ(std::count(got.begin() + size, got.end(), 0), (long)(got.size() - size)) << "zeros after it";
    }
    settings()->language = 0;
    EXPECT_EQ(entry(464), stored) << "English: the stored file";
    settings()->language = 1;
    EXPECT_EQ(pal_put_right(464, stored.data(), 3000, 1), nullptr) << "46 pictures don't fit in 3000 bytes";
    EXPECT_EQ(pal_put_right(464, stored.data(), (int32_t)stored.size(), 0), nullptr) << "no interface for English";
}

TEST_F(PutRight, ADamagedInterfaceVariantLeavesTheStoredFile)
{
    struct Case {
        const char *what;
        std::vector<uint8_t> variant;
    } cases[] = {
        {"of kind 7", [&] { auto v = interface; put32(&v[0], 7); return v; }()},
        {"whose size field passes its end", [&] { auto v = interface; put32(&v[4], 20000); return v; }()},
        {"whose size field cuts its last picture", [&] { auto v = interface; put32(&v[4], 32 + 41 * 52 + 10); return v; }()},
        {"of four bytes", std::vector<uint8_t>(4, 8)},
    };
    for (const Case &c : cases) {
        archive_reset();
        settings()->language = 0;
        open_with(c.variant);
        const std::vector<uint8_t> stored = entry(464);
        settings()->language = 1;
        EXPECT_EQ(entry(464), stored) << c.what;
        uint8_t *copy = pal_put_right(464, stored.data(), (int32_t)stored.size(), 1);
        EXPECT_EQ(copy, nullptr) << c.what;
        std::free(copy);
    }
}

} // namespace
