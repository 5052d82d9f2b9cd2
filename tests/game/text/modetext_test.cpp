// Mode text files from the test data: the USA layout and the converted archive's layout load
// and convert, the English strings pair with the French copy's, and damaged files (too big, cut
// short, leading outside themselves) are refused with a line while the game goes on.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "../level/test_mode.h"
#include "game/core/bytes.h"
#include "game/level/enginepool.h"
#include "game/level/levelexit.h"
#include "game/text/modetext.h"
#include "modetext_fixture.h"
#include "platform/data/archive.h"
#include "platform/settings.h"
#include "tools/testdata/testdata.h"

namespace {

using namespace modetextfix;

// The converted archive's layout is chosen by the archive: a converted one with languages.
struct ModeText : ModeTextArchive {
    static int32_t load(const std::vector<uint8_t> &file, int32_t kind = 261)
    {
        std::memcpy(ModeTextBuffer, file.data(), file.size());
        return ModeTextTranslate((int32_t)file.size(), kind);
    }
    static const PlaceRecord *first_list(int32_t level)
    {
        const uint64_t screen0 = PauseMenuTexts[level][0];
        if (!screen0)
            return nullptr;
        const uint64_t list = *(const uint64_t *)(uintptr_t)screen0;
        return (const PlaceRecord *)(uintptr_t)list;
    }
};

TEST_F(ModeText, AUsaFileConvertsItsRecordsAndPointers)
{
    const auto file = read_file("usa-261.bin");
    ASSERT_FALSE(file.empty());
    ASSERT_EQ(load(file), 1);
    EXPECT_EQ(Europe, 0);
    EXPECT_EQ(ModeTextBase, 0x800AEC60u);
    EXPECT_EQ(ModeTextLists, 1);
    EXPECT_EQ(ModeTextRecords, TdModeRowCount) << "the ending record is not counted";
    const PlaceRecord *rows = first_list(TdModeLevel);
    ASSERT_NE(rows, nullptr);
    const uint8_t *data = (const uint8_t *)rows;
    EXPECT_TRUE(data >= ModeTextData && data < ModeTextData + ModeTextDataBytes)
        << "a word naming an item points at its converted place";
    EXPECT_EQ(rows[0].kind, 3);
    EXPECT_EQ(rows[0].x, -32768);
    EXPECT_EQ(rows[0].colour, 1);
    EXPECT_EQ(rows[0].flags, 0x801u);
    EXPECT_STREQ((const char *)rows[0].data, "WELL DONE");
    EXPECT_EQ(rows[0].data, ModeTextBuffer + 4) << "a string address points into the buffer";
    EXPECT_EQ(rows[2].model, 202);
    EXPECT_EQ(rows[2].frame, 0x3005);
    EXPECT_EQ(rows[2].data, nullptr);
    EXPECT_EQ(rows[4].kind, 0) << "the list's ending record";
    for (int32_t level = 33; level < ModeTextLevels; level++)
        EXPECT_EQ(PauseMenuTexts[level], ModeTextEmpty) << "level " << level;
    EXPECT_EQ(PauseMenuTexts[0], ModeTextEmpty) << "another mode's root lies beyond this file";
    ModeTextLanguage(&DatIndex[146]);
    EXPECT_EQ(MapCount, 0) << "English: no translation table";
}

TEST_F(ModeText, AConvertedFileTakesTheEuropeanLayoutAndPairsWithItsCopy)
{
    Converted = 1;
    const auto english = read_file("europe-261-0.bin");
    const auto french = read_file("europe-261-1.bin");
    ASSERT_FALSE(english.empty());
    ASSERT_EQ(load(english), 1);
    EXPECT_EQ(Europe, 1);
    EXPECT_EQ(ModeTextBase, 0x800AECB0u);
    const PlaceRecord *rows = first_list(TdModeLevel);
    ASSERT_NE(rows, nullptr);
    EXPECT_EQ(rows[0].flags, 0x801u) << "flag byte 0x81: bit 7 stands for 0x800";
    EXPECT_EQ(rows[2].model, 196) << "the European model 202 is the USA's 196";
    EXPECT_STREQ((const char *)rows[1].data, "PRESS START");

    Languages = 1;
    settings()->language = 1;
    uint8_t *copy = (uint8_t *)std::malloc(french.size());
    std::memcpy(copy, french.data(), french.size());
    mode_text_heard(copy, (int32_t)french.size(), 261 - 257);
    EXPECT_EQ(MapCount, 2) << "two English texts; the repeated one pairs once";
    EXPECT_STREQ(ModeTextHeard((const char *)rows[0].data), "BIEN JOUE");
    EXPECT_STREQ(ModeTextHeard((const char *)rows[1].data), "APPUIE SUR START")
        << "the extra French row before it doesn't break the pairing";
    EXPECT_STREQ(ModeTextHeard((const char *)rows[3].data), "APPUIE SUR START")
        << "the screen's second PRESS START row is translated as well";
    const char *middle = (const char *)rows[1].data + 2;
    EXPECT_EQ(ModeTextHeard(middle), middle) << "a pointer into a string is not a string";
    const char *outside = "WELL DONE";
    EXPECT_EQ(ModeTextHeard(outside), outside);
}

TEST_F(ModeText, DamagedFilesAreRefusedWithALine)
{
    const auto good = read_file("usa-261.bin");
    ASSERT_FALSE(good.empty());
    auto bad_offset = good;
    // The first record's text address made to lead 0x5000 bytes past the file.
    const uint32_t root = PauseMenuOffsets[TdModeLevel];
    const uint32_t screen = read_u32(&good[root]) - ModeTextUsaBase;
    const uint32_t list = read_u32(&good[screen]) - ModeTextUsaBase;
    const uint32_t far = ModeTextUsaBase + 0x5000;
    std::memcpy(&bad_offset[list + 20], &far, 4);
    auto bad_root = good;
    const uint32_t outside = ModeTextUsaBase + (uint32_t)good.size() + 64;
    std::memcpy(&bad_root[root], &outside, 4);
    std::vector<uint8_t> big(ModeTextBufferBytes + 1, 'A');
    struct Case {
        const char *what;
        std::vector<uint8_t> file;
        const char *line;
    } cases[] = {
        {"cut short before its root", std::vector<uint8_t>(good.begin(), good.begin() + 1500), "level 4's screens"},
        {"cut in its first string", std::vector<uint8_t>(good.begin(), good.begin() + 6), "ends in its strings"},
        {"a text address outside", bad_offset, "outside the file"},
        {"a screen outside", bad_root, "level 4's screen 0 leads outside"},
    };
    for (const Case &c : cases) {
        ASSERT_EQ(load(good), 1);
        testing::internal::CaptureStdout();
        EXPECT_EQ(load(c.file), 0) << c.what;
        const std::string out = testing::internal::GetCapturedStdout();
        EXPECT_NE(out.find(c.line), std::string::npos) << c.what << ": " << out;
        EXPECT_EQ(PauseMenuTexts[TdModeLevel], ModeTextEmpty) << c.what << ": no screen of the refused file";
    }
    testing::internal::CaptureStdout();
    EXPECT_EQ(ModeTextTranslate((int32_t)big.size(), 261), 0);
    EXPECT_NE(testing::internal::GetCapturedStdout().find("18017 bytes"), std::string::npos);
    EXPECT_EQ(mode_text_room(146), ModeTextRoom);
    EXPECT_EQ(mode_text_room(153), 0);
}

// The items end where the file does: what a table read past its last item meets is zero (the
// end of a table), never what an earlier file's conversion left there.
TEST_F(ModeText, NothingOfAnEarlierFileLiesPastTheConvertedItems)
{
    const auto file = read_file("usa-261.bin");
    ASSERT_FALSE(file.empty());
    std::memset(ModeTextData, 0xAB, sizeof ModeTextData);
    ASSERT_EQ(load(file), 1);
    const uint8_t *after_root = (const uint8_t *)(PauseMenuTexts[TdModeLevel] + ModeTextScreens);
    ASSERT_LE(after_root, ModeTextData + ModeTextDataBytes);
    for (const uint8_t *p = after_root; p < ModeTextData + ModeTextDataBytes; p++)
        ASSERT_EQ(*p, 0) << "byte " << (p - ModeTextData) << " past the root, the file's last item";
}

// In the European layout an address where a record would begin ends a list of texts, even
// when its low byte reads as a record's kind.
TEST(ModeTextLists, AnAddressEndsAEuropeanListOfTexts)
{
    const uint32_t base = 0x800AECB0u;
    uint8_t file[4 + 16 + 3 * 28] = {};
    std::memcpy(file + 4, "ONE\0TWO", 8);
    auto put = [&](int32_t at, uint32_t v) { std::memcpy(file + at, &v, 4); };
    const int32_t list = 20;
    file[list] = 3; // a text record: "ONE"
    put(list + 16, base + 4);
    put(list + 28, 0x800A0B08u); // an address: its low byte would be kind 8
    put(list + 28 + 16, base + 8);
    const int32_t europe = Europe;
    const uint32_t old_base = ModeTextBase;
    Europe = 1;
    ModeTextBase = base;
    const char *strings[ModeTextPairMax];
    uint16_t keys[ModeTextPairMax];
    const int32_t n = list_strings(file, (int32_t)sizeof file, list, list, strings, keys, 0);
    Europe = europe;
    ModeTextBase = old_base;
    ASSERT_GE(n, 1);
    EXPECT_STREQ(strings[0], "ONE");
    EXPECT_EQ(n, 1) << "the address is no record: \"TWO\" is not one of the list's texts";
}

// Through the level load: a file replaced by one larger than the buffer is refused before it is
// read, and the level's load goes on (its overlay is put in place).
struct ModeTextLoad : testmode::LevelLoadFixture {};

TEST_F(ModeTextLoad, TheLevelLoadChecksTheFileBeforeReadingIt)
{
    GameInfoState.LevelNumber = TdModeLevel;
    ModeOverlayLoaded = nullptr;
    const auto good = read_file("usa-261.bin");
    uint8_t *copy = (uint8_t *)std::malloc(good.size());
    std::memcpy(copy, good.data(), good.size());
    archive_replace(146, copy, (int32_t)good.size());
    archive_lay_out();
    LoadModeOverlay();
    EXPECT_EQ(ModeTextLoadAddr, ModeTextBuffer);
    ASSERT_NE(PauseMenuTexts[TdModeLevel], ModeTextEmpty) << "the replaced file was loaded and converted";

    const int32_t size = 20000;
    uint8_t *big = (uint8_t *)std::calloc(size, 1);
    archive_replace(146, big, size);
    archive_lay_out();
    testing::internal::CaptureStdout();
    LoadModeOverlay();
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_NE(out.find("mode text: the file has 20000 bytes"), std::string::npos) << out;
    EXPECT_EQ(PauseMenuTexts[TdModeLevel], ModeTextEmpty);
    EXPECT_EQ(ModeOverlayLoaded, &DatIndex[ModeOverlayFiles[261 - 257]]) << "the load goes on";
    archive_replace(146, nullptr, 0);
    archive_lay_out();
}

// The archive's file of every mode kind gives each of its levels a start page and a rules page
// (screens 0 and 1, the normal kind of play's intro and rules), each one page: its own name
// and how-to-play lines (no kind's first line is another's), and a last line that names the
// button that turns the page, the accept button's picture (byte 252), not a word.
TEST_F(ModeText, EveryModeKindsLevelsHaveTheirStartAndRulesPages)
{
    static uint8_t buf[16384];
    std::vector<std::string> firsts;
    for (int32_t kind = 259; kind <= 270; kind++) {
        SCOPED_TRACE("mode kind " + std::to_string(kind));
        const int32_t bytes = td_mode_text_kind_write(buf, sizeof buf, kind);
        ASSERT_GT(bytes, 0) << "the pages fit below the kind's first root";
        ASSERT_EQ(load(std::vector<uint8_t>(buf, buf + bytes), kind), 1);
        int32_t levels = 0;
        for (int32_t level = 0; level < 33; level++) {
            if (level_mode_kind(level) != kind)
                continue;
            levels++;
            for (int32_t screen = 0; screen < 2; screen++) {
                const uint64_t pages = PauseMenuTexts[level][screen];
                ASSERT_NE(pages, 0u) << "level " << level << " screen " << screen;
                const PlaceRecord *rows = (const PlaceRecord *)(uintptr_t) * (const uint64_t *)(uintptr_t)pages;
                EXPECT_EQ(((const uint64_t *)(uintptr_t)pages)[1], 0u) << "one page";
                std::vector<std::string> texts;
                for (const PlaceRecord *r = rows; r->kind > 1; r++)
                    if (r->kind == 3 && r->data)
                        texts.push_back((const char *)r->data);
                ASSERT_GE(texts.size(), screen ? 5u : 4u) << "level " << level << ": the name, the lines, the button";
                EXPECT_NE(texts.back().find('\xFC'), std::string::npos)
                    << "expected the last line to show the accept button, got " << texts.back();
                if (screen == 0 && levels == 1)
                    firsts.push_back(texts[1]);
            }
        }
        EXPECT_GT(levels, 0);
    }
    for (size_t i = 0; i < firsts.size(); i++)
        for (size_t j = i + 1; j < firsts.size(); j++)
            EXPECT_NE(firsts[i], firsts[j]) << "kinds " << 259 + i << " and " << 259 + j;
}

// The European disc's file of every mode kind in English gives each level the same two pages
// as the USA file, and each other language's copy of it pairs every one of their texts with
// that language's own: a level's start page and rules page read in the player's language, the
// accept button's picture (byte 252) on the last line of each.
TEST_F(ModeText, TheEuropeanDiscsPagesPairWithEachLanguagesCopy)
{
    static uint8_t english[16384], copy[16384];
    Converted = 1;
    Languages = 1;
    for (int32_t kind = 259; kind <= 270; kind++) {
        int32_t level = -1;
        for (int32_t l = 0; l < 33 && level < 0; l++)
            if (level_mode_kind(l) == kind)
                level = l;
        ASSERT_GE(level, 0);
        for (int32_t language = 1; language < 5; language++) {
            SCOPED_TRACE("mode kind " + std::to_string(kind) + ", language " + std::to_string(language));
            settings()->language = 0;
            mode_text_heard(nullptr, 0, 0);
            const int32_t bytes = td_mode_text_europe_write(english, sizeof english, kind, 0);
            ASSERT_GT(bytes, 0);
            ASSERT_EQ(load(std::vector<uint8_t>(english, english + bytes), kind), 1);
            ASSERT_EQ(Europe, 1);
            const int32_t copy_bytes = td_mode_text_europe_write(copy, sizeof copy, kind, language);
            ASSERT_GT(copy_bytes, 0);
            settings()->language = language;
            uint8_t *heard = (uint8_t *)std::malloc((size_t)copy_bytes);
            std::memcpy(heard, copy, (size_t)copy_bytes);
            mode_text_heard(heard, copy_bytes, kind - 257);
            TdModeRow want[2][TdModePageRows];
            const int32_t counts[2] = {td_mode_start_page(kind, language, want[0]),
                                       td_mode_rules_page(kind, language, want[1])};
            for (int32_t screen = 0; screen < 2; screen++) {
                const uint64_t pages = PauseMenuTexts[level][screen];
                ASSERT_NE(pages, 0u) << "screen " << screen;
                const PlaceRecord *rows = (const PlaceRecord *)(uintptr_t) * (const uint64_t *)(uintptr_t)pages;
                int32_t k = 0;
                for (const PlaceRecord *r = rows; r->kind > 1; r++, k++) {
                    ASSERT_LT(k, counts[screen]);
                    if (!want[screen][k].text[0])
                        continue;
                    ASSERT_NE(r->data, nullptr) << "row " << k;
                    EXPECT_STREQ(ModeTextHeard((const char *)r->data), want[screen][k].text)
                        << "screen " << screen << " row " << k;
                }
                EXPECT_EQ(k, counts[screen]) << "screen " << screen << ": its rows";
                EXPECT_NE(std::string(want[screen][counts[screen] - 1].text).find('\xFC'), std::string::npos)
                    << "the last line shows the accept button";
            }
        }
    }
}

} // namespace
