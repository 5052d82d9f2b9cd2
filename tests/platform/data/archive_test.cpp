// The data archive: USA and converted files, trailers that don't fit, the
// word table, language variants, reads and their log, a missing archive.
#include "archive_fixture.h"

namespace {

// Everything the open could change is compared with built_in in one memcmp, so a single altered
// row fails the test. The rows spot-checked after it pin the built-in table itself, which the
// memcmp alone can't do.
TEST_F(Archive, UsaFileKeepsTheBuiltInTable)
{
    open_usa();
    EXPECT_EQ(archive_from_europe(), 0);
    EXPECT_EQ(archive_languages(), 0);
    EXPECT_EQ(std::memcmp(DatIndex, built_in, sizeof built_in), 0) << "the table changed";
    // 129834 bytes take 64 sectors of 2048, so entry 1 fills sectors 7 to 70 and entry 2 starts at
    // 71. The group totals further down count on that 71.
    EXPECT_ROW(DatIndex[1], 7, 129834);
    EXPECT_ROW(DatIndex[992], DiscEndSector, 0);
    std::vector<uint8_t> got = read(Usa142.sector, 4);
    EXPECT_EQ(got, usa_entry(142, Usa142.size)) << "entry 142 isn't the file's";
    int32_t bytes = 0;
    // For a USA file the original table is DatIndex itself, not a copy: the pointers must be
    // equal. Its size is in bytes, at 8 bytes a row.
    EXPECT_EQ(archive_original_table(&bytes), &DatIndex[0]);
    EXPECT_EQ(bytes, DatIndexCount * 8);
}

TEST_F(Archive, EveryTrailerVersionReplacesTheFirstRows)
{
    std::string words;
    // Each word is five NUL-ended strings, English first. All 139 are supplied because a shorter
    // table adds a line about an older build to the log, and the log is compared whole below.
    for (int w = 0; w < 139; w++)
        words += "W" + std::to_string(w) + '\0' + "f" + '\0' + "d" + '\0' + "i" + '\0' + "e" + '\0';
    const TdLanguage langs[1] = {{3, 2}};
    for (int version = 1; version <= 6; version++) {
        SCOPED_TRACE("version " + std::to_string(version));
        // Each pass opens another file in the same process, so the rows, languages and words of
        // the version before must be gone first.
        archive_reset();
        TdEurope form = europe(version, 8);
        // The form holds plain pointers to langs and words, so both must outlive the open_europe
        // call.
        form.languages = langs;
        form.language_count = 1;
        form.words = words.data();
        form.words_size = (int32_t)words.size();
        std::string log = open_europe(form, ("v" + std::to_string(version)).c_str());
        EXPECT_EQ(archive_from_europe(), 1);
        for (int e = 0; e < 8; e++)
            EXPECT_ROW(DatIndex[e], EuropeRows[e].sector, EuropeRows[e].size);
        // The trailer has rows 0 to 7, so row 8 is the first that must not be touched.
        EXPECT_TRUE(same_rows(DatIndex[8], built_in[8])) << "row 8 isn't the built-in one";
        // Languages count from version 2 and words from version 3. The form supplies both for
        // every version, so for version 1 this also checks that they are ignored.
        int with_languages = version >= 2;
        EXPECT_EQ(archive_languages(), with_languages);
        EXPECT_EQ(LangKind[3], with_languages ? 2 : 0);
        EXPECT_EQ(NumWords, version >= 3 ? 139 : 0);
        EXPECT_EQ(log, std::string("data: made from the European disc, its own table of 8 files") +
                           (with_languages ? ", and its five languages" : "") + "\n");
        std::vector<uint8_t> got = read(EuropeRows[3].sector, 14);
        EXPECT_EQ(mismatch(got.data(), 3, 0, EuropeRows[3].size), -1) << "entry 3 differs at that byte";
    }
}

TEST_F(Archive, TrailersThatDontFitLeaveAUsaFile)
{
    struct Case {
        const char *what;
        // These go into the trailer's count fields in place of the true counts; TdReal keeps the
        // true one.
        int32_t version, files_field, languages_field;
        const DatEntry *rows;
    };
    // The size is the largest int32_t, so rounding it up to whole sectors in 32 bits would
    // overflow: a check has to refuse it without wrapping round to a small number.
    static const DatEntry beyond[8] = {{0, 0x7FFFFFFF}};
    static const DatEntry negative[8] = {{0, 100}, {1, -5}};
    // Each case spoils one thing and leaves the rest fitting, so a refusal can only come from the
    // field it names. Nine languages are one more than the eight files.
    const Case full[] = {
        {"version 0", 0, TdReal, TdReal, nullptr},
        {"version 7", 7, TdReal, TdReal, nullptr},
        {"no files", 6, 0, TdReal, nullptr},
        {"more files than the table has", 6, DatIndexCount + 1, TdReal, nullptr},
        {"a negative language count", 6, TdReal, -1, nullptr},
        {"more languages than files", 6, TdReal, 9, nullptr},
        {"a row beyond the file's end", 6, TdReal, TdReal, beyond},
        {"a row of negative size", 6, TdReal, TdReal, negative},
    };
    const TdLanguage langs[1] = {{3, 2}};
    for (const Case &c : full) {
        SCOPED_TRACE(c.what);
        archive_reset();
        TdEurope form = europe(c.version, 8);
        form.languages = langs;
        form.language_count = 1;
        form.rows = c.rows;
        form.files_field = c.files_field;
        form.languages_field = c.languages_field;
        // A refused trailer prints nothing: the file is then treated just like a USA one.
        EXPECT_EQ(open_europe(form, c.what), "");
        EXPECT_EQ(archive_from_europe(), 0);
        EXPECT_EQ(archive_languages(), 0);
        // langs names entry 3, so a kind left here would mean the languages were taken before the
        // whole trailer had been checked. Refusal is all or nothing.
        EXPECT_EQ(LangKind[3], 0);
        EXPECT_EQ(std::memcmp(DatIndex, built_in, sizeof built_in), 0) << "the table changed";
    }
    struct Short {
        const char *what;
        int32_t length, version, files;
    };
    // A file needs 8 bytes a row plus its trailer, 20 bytes in version 1 and 32 in version 6. Two
    // rows need 36 bytes in version 1, and 35 is one short; in version 6 they need 48, and there
    // are 44. Twenty rows alone are 160 bytes, more than the 100 of the last case.
    const Short tiny[] = {
        {"shorter than 28 bytes", 27, 1, 1},
        {"rows and 20 bytes don't fit", 8 * 2 + 20 - 1, 1, 2},
        {"a 32-byte trailer doesn't fit", 8 * 2 + 28, 6, 2}, // 20 bytes more would
        {"rows longer than the file", 100, 6, 20},
    };
    for (const Short &c : tiny) {
        SCOPED_TRACE(c.what);
        archive_reset();
        std::string p = path_for(c.what);
        ASSERT_TRUE(td_write_trailer_only(p.c_str(), c.length, c.version, c.files, 0));
        EXPECT_EQ(open(p), "");
        EXPECT_EQ(archive_from_europe(), 0);
        EXPECT_EQ(std::memcmp(DatIndex, built_in, sizeof built_in), 0) << "the table changed";
    }
    // The smallest that fits: one row in 28 bytes of a version-1 file.
    archive_reset();
    std::string p = path_for("fits");
    ASSERT_TRUE(td_write_trailer_only(p.c_str(), 28, 1, 1, 0));
    open(p);
    EXPECT_EQ(archive_from_europe(), 1);
    // An empty row at sector 0 is accepted. It differs from the built-in row 0, so this shows that
    // the trailer's row was really taken.
    EXPECT_ROW(DatIndex[0], 0, 0);
}

TEST_F(Archive, SpareRowsStayUnlessTheTrailerHasThem)
{
    // The log writes entry numbers in hexadecimal: 082 is entry 130.
    std::string log = open(Standard + "/europe-v6/ZIBBPLOM.DAT");
    // Its entry 130, the main-menu pictures, is made-up bytes and no picture file.
    EXPECT_EQ(log, "data: file 082's pictures aren't as this expects: left\n"
                   "data: made from the European disc, its own table of 992 files, and its five languages\n");
    EXPECT_ROW(DatIndex[7], 95, 8192);
    EXPECT_ROW(DatIndex[50], DatIndex[51].sector, 0); // empty: no sectors of its own
    // The trailer's rows stop at the disc's file count, so the spare rows behind them keep the
    // built-in values, even though the entries before them have moved.
    for (int e = DiscFileCount; e < DatIndexCount; e++)
        ASSERT_TRUE(same_rows(DatIndex[e], DatEntry{DiscEndSector, 0})) << "row " << e;
    EXPECT_EQ(NumWords, TdEuropeWordCount);

    archive_reset();
    // With DatIndexCount rows the trailer covers the spare rows too, and they now start where
    // entry 991 ends instead of at DiscEndSector.
    TdEurope all = europe(1, DatIndexCount);
    open_europe(all);
    // Adding SectorBytes - 1 rounds up to whole sectors: 8192 bytes give 4, and 8193 give 5.
    int32_t end = DatIndex[991].sector + (DatIndex[991].size + SectorBytes - 1) / SectorBytes;
    EXPECT_ROW(DatIndex[992], end, 0);
    EXPECT_ROW(DatIndex[2091], end, 0);
}

TEST_F(Archive, OpeningMovesTheGroupTotalsWithTheirSpans)
{
    TdEurope form = europe(1, 8);
    open_europe(form);
    // total + (new span - old span) * 2048, spans in sectors from the first entry's
    // start to the end of the last entry's data.
    struct Case {
        int group;
        int32_t total;
    };
    // Group 646 overlaps groups 0 to 2, and each total moves on its own. The changes agree: -63,
    // -108 and -19 sectors add up to the -190 of group 646. Group 4 keeps its total because the
    // trailer has no rows for entries 8 and 9.
    const Case cases[] = {
        {0, 144170 + (8 - 71) * 2048},    // entries 0-1: 71 sectors, now 8
        {1, 269116 + (24 - 132) * 2048},  // entries 2-3: 71..203, now 8..32
        {2, 114948 + (38 - 57) * 2048},   // entries 4-5: 203..260, now 32..70
        {3, 226890 + (29 - 111) * 2048},  // entries 6-7: 260..371, now 70..99
        {4, 153928},                      // entries 8-9: not all in the trailer
        {646, 530692 + (70 - 260) * 2048}, // entries 0-5
    };
    for (const Case &c : cases)
        EXPECT_EQ(FileGroups[c.group].total, c.total) << "group " << c.group;
}

TEST_F(Archive, WordTableAndItsKeys)
{
    std::string t;
    // Appends one whole word: English, French, German, Italian and an empty fifth string. The NULs
    // are added as characters, since a literal would end at the first one.
    auto word = [&](const std::string &english, const char *french) {
        t += english + '\0' + french + '\0' + "de" + '\0' + "it" + '\0' + "" + '\0';
    };
    word("Press \xFC to start!", "Appuyez");
    word("\r30RED\r3 ok?", "rouge");
    word(std::string(7, 'x') + std::string(70, 'b'), "long");
    word("10 x 20 = 200\r\n", "");
    // Two strings of the five a word needs: the reader must drop them, which leaves NumWords at 4.
    t += std::string("rest") + '\0' + "of" + '\0'; // not a whole word
    TdEurope form = europe(6, 8);
    form.words = t.data();
    form.words_size = (int32_t)t.size();
    std::string log = open_europe(form);
    EXPECT_EQ(log, "data: its words are an older build's, so some stay English: made again from the "
                   "disc, they're all there\n"
                   "data: made from the European disc, its own table of 8 files\n");
    ASSERT_EQ(NumWords, 4);
    // Keys are upper case without spaces, control bytes, \xFC, "!" or "=", but "?" stays. In the
    // second word "\r30" goes with both its digits, while "\r3" before a space loses only the \r
    // and its 3 stays. The third word has 77 characters and is cut to 63: 7 X and 56 B.
    const std::string keys[4] = {"PRESSTOSTART", "RED3OK?", std::string(7, 'X') + std::string(56, 'B'),
                                 "10X20200"}; // at most 63 characters
    for (int w = 0; w < 4; w++)
        EXPECT_EQ(WordLetters[w], keys[w]) << "word " << w;
    EXPECT_STREQ(WordSet[0][1], "Appuyez");
    // WordSet keeps the text as it was, colour codes and all; only the key in WordLetters is
    // stripped.
    EXPECT_STREQ(WordSet[1][0], "\r30RED\r3 ok?");
    // An empty translation stays an empty string: it's neither null nor filled in from the
    // English.
    EXPECT_STREQ(WordSet[3][1], "");
    EXPECT_STREQ(WordSet[3][2], "de");
    EXPECT_EQ(WordSet[4][0], nullptr) << "the row after the last word is empty";
    EXPECT_STREQ(WordLetters[4], "");
}

// Unlike a row or count that doesn't fit, a word table that can't be read doesn't refuse the
// trailer: the file table is still used, and only the words are missing.
TEST_F(Archive, WordTablesThatCantBeReadGiveNoWords)
{
    std::string t = std::string("A") + '\0' + "B" + '\0' + "C" + '\0' + "D" + '\0' + "E" + '\0';
    struct Case {
        const char *what;
        int32_t sector, size;
    };
    // Sector 1 << 20 starts at byte 2^31, one more than an int32_t holds, so the offset must be
    // worked out in 64 bits to be seen as beyond the file.
    const Case cases[] = {
        {"a size beyond the file", TdReal, 0x7FFFFFF0},
        {"a negative size", TdReal, -5},
        {"a negative sector", -1, TdReal},
        {"a sector beyond the file", 1 << 20, TdReal},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        archive_reset();
        TdEurope form = europe(6, 8);
        form.words = t.data();
        form.words_size = (int32_t)t.size();
        form.word_sector_field = c.sector;
        form.word_size_field = c.size;
        // No words at all aren't taken for an older build's table, so that line is absent here.
        EXPECT_EQ(open_europe(form, c.what), "data: made from the European disc, its own table of 8 files\n");
        EXPECT_EQ(archive_from_europe(), 1);
        EXPECT_EQ(NumWords, 0);
        EXPECT_EQ(WordSet, nullptr);
    }
    // The standard set's 139 words: no word about an older build.
    archive_reset();
    std::string log = open(Standard + "/europe-v6/ZIBBPLOM.DAT");
    EXPECT_EQ(log.find("older build"), std::string::npos) << log;
    EXPECT_STREQ(WordSet[0][0], "ITEM 000");
    EXPECT_STREQ(WordLetters[138], "ITEM138");
}

TEST_F(Archive, LanguageRowsAndCopies)
{
    // The third number is a mask of the languages present: 0x5 has bits 0 and 2, French and
    // Italian. Entry 60 is the first index outside a table of 60 files.
    const TdLanguage langs[] = {{3, 2}, {5, 1, 0x5}, {50, 1}, {60, 1}, {1000, 3}};
    TdEurope form = europe(2, 60);
    form.languages = langs;
    form.language_count = 5;
    open_europe(form);
    ASSERT_EQ(archive_languages(), 1);
    EXPECT_EQ(LangKind[3], 2);
    EXPECT_EQ(LangKind[5], 1);
    EXPECT_EQ(LangKind[60], 0) << "an entry at the file count is skipped";
    EXPECT_EQ(LangKind[1000], 0) << "an entry beyond the file count is skipped";
    // LangSector is indexed by language less one, and 0 means there is no variant. So slot 0 is
    // French, and German, language 2, is the empty slot 1.
    EXPECT_NE(LangSector[5][0], 0);
    EXPECT_EQ(LangSector[5][1], 0);
    EXPECT_NE(LangSector[5][2], 0);
    EXPECT_EQ(LangSector[5][3], 0);

    struct Case {
        const char *what;
        int32_t language, entry;
        bool copy;
    };
    const Case cases[] = {
        {"English", 0, 3, false},
        {"French of entry 3", 1, 3, true},
        {"Spanish of entry 3", 4, 3, true},
        {"Italian of entry 5", 3, 5, true},
        {"German of entry 5, which has none", 2, 5, false},
        {"an entry without variants", 1, 4, false},
        {"an entry of size 0", 1, 50, false},
        {"entry -1", 1, -1, false},
        {"entry 2092", 1, DatIndexCount, false},
        {"a language beyond Spanish", 5, 3, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        settings()->language = c.language;
        // -1 is no size a copy can have, so a size that was never written shows up below.
        int32_t size = -1;
        uint8_t *got = archive_language_copy(c.entry, &size);
        EXPECT_EQ(got != nullptr, c.copy);
        if (got) {
            int32_t want = EuropeRows[c.entry].size;
            EXPECT_EQ(size, want);
            EXPECT_EQ(mismatch(got, c.entry, c.language, want), -1) << "differs at that byte";
            // The buffer is filled to a whole sector, and the bytes behind the data must be zero.
            // For example, 3000 bytes take 4096, and bytes 3000 to 4095 are checked.
            int32_t whole = (want + SectorBytes - 1) / SectorBytes * SectorBytes;
            for (int32_t i = want; i < whole; i++)
                ASSERT_EQ(got[i], 0) << "byte " << i << " after the data";
        }
        // The copy belongs to the caller. For the cases that give none this frees null, which does
        // nothing.
        std::free(got);
    }

    // What a mod replaced is what the game sees, in every language.
    settings()->language = 1;
    // French of entry 3 gave a copy in the cases above, so the null that follows can only come
    // from the replacement.
    archive_replace(3, (uint8_t *)std::calloc(1, 10), 10);
    EXPECT_EQ(archive_language_copy(3, nullptr), nullptr);

    // A file without languages has no variants to give.
    archive_reset();
    TdEurope v1 = europe(1, 8);
    open_europe(v1, "v1");
    // The setting still says French, but the language in force is English when the file has no
    // languages.
    EXPECT_EQ(archive_language(), 0);
    EXPECT_EQ(archive_language_copy(3, nullptr), nullptr);
}
TEST_F(Archive, ReadsBeyondTheFileAreZero)
{
    open_usa();
    for (int slow = 0; slow < 2; slow++) {
        SCOPED_TRACE(slow ? "with a replacement" : "straight from the file");
        // One replaced entry is enough to make reads take the slower way. Neither read below
        // touches entry 142, so both ways must give the same bytes.
        if (slow)
            archive_replace(142, (uint8_t *)std::calloc(1, 10), 10);
        // One sector that exists and two past the end: the read must fill all three, not stop
        // short.
        std::vector<uint8_t> end = read(DiscEndSector - 1, 3);
        std::vector<uint8_t> last = usa_entry(991, 600000);
        EXPECT_TRUE(std::equal(end.begin(), end.begin() + SectorBytes, last.end() - SectorBytes))
            << "the file's last sector";
        EXPECT_TRUE(std::all_of(end.begin() + SectorBytes, end.end(), [](uint8_t b) { return b == 0; }));
        // Sectors -3 to -1 are zeros and the fourth is sector 0, at byte 6144 of the buffer. A
        // negative start must not pull the file's bytes to the front.
        std::vector<uint8_t> before = read(-3, 4);
        EXPECT_TRUE(std::all_of(before.begin(), before.begin() + 3 * SectorBytes, [](uint8_t b) { return b == 0; }));
        std::vector<uint8_t> first = usa_entry(0, 14192);
        EXPECT_TRUE(std::equal(before.begin() + 3 * SectorBytes, before.end(), first.begin())) << "sector 0";
    }
}

TEST_F(Archive, TheReadLogNamesTheEntriesRead)
{
    TdEurope form = europe(1, 60);
    open_europe(form);
    archive_log_reads();
    Vblanks = 77;
    struct Case {
        int32_t sector;
        uint32_t count;
        const char *line;
    };
    int32_t at49 = DatIndex[49].sector, at51 = DatIndex[51].sector;
    // Entry numbers are hexadecimal here too: 031 is entry 49 and 033 is entry 51. In the second
    // case sectors 3 to 8 are read and entry 2 starts at 8, so one sector is enough to name it.
    // Entry 50 shares its start with 51 but owns no sectors, so it's left out.
    const Case cases[] = {
        {2, 1, "files read: 001 at vblank 77\n"},
        {3, 6, "files read: 001 002 at vblank 77\n"},       // from inside entry 1 into entry 2
        {at49, (uint32_t)(at51 - at49 + 1), "files read: 031 033 at vblank 77\n"}, // 50 is empty
        {-1, 2, "files read: 000 at vblank 77\n"},          // before every entry: from entry 0
    };
    for (const Case &c : cases) {
        testing::internal::CaptureStdout();
        read(c.sector, c.count);
        EXPECT_EQ(testing::internal::GetCapturedStdout(), c.line) << "sector " << c.sector;
    }
}

using ArchiveDeathTest = Archive;

TEST_F(ArchiveDeathTest, NoArchiveIsFatal)
{
    StopAt = 0; // a test run: no message box
    DataPath = "/nonexistent/folder/ZIBBPLOM.DAT";
    // EXPECT_EXIT runs the call in a child process, so its exit doesn't end the tests. The pattern
    // is anchored at both ends: any other output on stderr fails it.
    EXPECT_EXIT(archive_open(), testing::ExitedWithCode(1),
                "^Can't find the game's data\\.\n\nCopy ZIBBPLOM\\.DAT from your own copy of Zibbo Plom "
                "\\(USA or Europe\\) into the same folder as this program\\. It's in the ZIBBPLOM folder on "
                "the disc\\.\n$");
    // StopAt is a global, so it's put back for the tests that run after this one.
    StopAt = -1;
}

// A folder or a device opens for reading, but is no archive: read as one it would start the
// game on zeros as the USA disc.
TEST_F(ArchiveDeathTest, WhatIsNotAFileIsFatal)
{
    StopAt = 0;
    // A pipe that nothing writes to, too: opening it must not wait for a writer.
    const std::string pipe = folder + "/pipe.dat";
    ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
    for (const std::string &path : {folder, std::string("/dev/null"), pipe}) {
        DataPath = path.c_str();
        // If the open did wait on the pipe, the alarm would kill the child after ten seconds.
        // Death by a signal isn't exit code 1, so the test would fail instead of hanging.
        EXPECT_EXIT((alarm(10), archive_open()), testing::ExitedWithCode(1),
                    "^" + path + " isn't the game's data: it isn't a file\\.\n\nCopy ZIBBPLOM\\.DAT from your "
                    "own copy of Zibbo Plom \\(USA or Europe\\) into the same folder as this program\\. It's in "
                    "the ZIBBPLOM folder on the disc\\.\n$")
            << path;
    }
    StopAt = -1;
}

TEST_F(Archive, DataEndIsWhereTheTablesLastFileEnds)
{
    // The USA file: the built-in table's last file, entry 991, ends where the disc's data does.
    open_usa();
    EXPECT_EQ(archive_length(), (int64_t)DiscEndSector * SectorBytes);
    // The end is counted in bytes and not rounded up to a sector, and the cast comes before the
    // multiplication so that it's done in 64 bits.
    int64_t usa_end = (int64_t)DatIndex[991].sector * SectorBytes + DatIndex[991].size;
    EXPECT_EQ(archive_data_end(), usa_end);

    // A converted archive's own table, however few files it has: the rows after its file count
    // keep the disc's values but are no part of its table.
    archive_reset();
    open_europe(europe(1, 8));
    EXPECT_EQ(archive_from_europe(), 1);
    // 95 * 2048 + 8192 is 202752. Had the built-in rows from 8 on been counted, the end would lie
    // far beyond this small file.
    EXPECT_EQ(archive_data_end(), 95 * SectorBytes + 8192) << "row 7, {95, 8192}, ends last";
    EXPECT_GE(archive_length(), archive_data_end());

    // A file that fits no trailer is taken for the USA file, and is far too short for its table.
    archive_reset();
    std::string p = path_for("short");
    ASSERT_TRUE(td_write_trailer_only(p.c_str(), 100, 6, 20, 0));
    open(p);
    EXPECT_EQ(archive_length(), 100);
    // The end comes from the table alone, whatever the file's length, so comparing it with
    // archive_length() shows a file that was cut short.
    EXPECT_EQ(archive_data_end(), usa_end);
}

} // namespace
