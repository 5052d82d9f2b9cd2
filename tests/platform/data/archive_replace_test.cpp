// The archive's replaced and lent entries, and the layout that makes room for them.
#include "archive_fixture.h"

namespace {

TEST_F(Archive, AReadAcrossAGrownReplacement)
{
    open_usa();
    // Entry 142 had 4 sectors; 14000 bytes and a block header need 7.
    uint8_t *data = (uint8_t *)std::malloc(14000);
    for (int i = 0; i < 14000; i++)
        data[i] = (uint8_t)(i * 7 + 1);
    std::vector<uint8_t> want(data, data + 14000);
    archive_replace(142, data, 14000);
    archive_lay_out();
    EXPECT_ROW(DatIndex[141], Usa141.sector, Usa141.size);
    EXPECT_ROW(DatIndex[142], Usa142.sector, 14000);
    EXPECT_ROW(DatIndex[143], Usa143.sector + 3, Usa143.size);
    EXPECT_ROW(DatIndex[2091], DiscEndSector + 3, 0);
    EXPECT_EQ(archive_entry_size(142), Usa142.size) << "the disc's own size";

    std::vector<uint8_t> got = read(Usa141.sector, 6 + 7 + 6);
    std::vector<uint8_t> first = usa_entry(141, Usa141.size), last = usa_entry(143, Usa143.size);
    want.resize(7 * SectorBytes, 0);
    EXPECT_TRUE(std::equal(first.begin(), first.end(), got.begin())) << "entry 141 isn't the file's";
    EXPECT_TRUE(std::equal(want.begin(), want.end(), got.begin() + 6 * SectorBytes))
        << "entry 142 isn't the replacement and zeros";
    EXPECT_TRUE(std::equal(last.begin(), last.end(), got.begin() + 13 * SectorBytes))
        << "entry 143 isn't read from its place on the disc";

    // The disc's own data is still there for patches.
    int32_t size = 0;
    uint8_t *own = archive_own_file(142, &size);
    ASSERT_NE(own, nullptr);
    EXPECT_EQ(size, Usa142.size);
    std::vector<uint8_t> disc = usa_entry(142, Usa142.size);
    EXPECT_EQ(std::memcmp(own, disc.data(), disc.size()), 0) << "not the disc's entry 142";
    EXPECT_EQ(own[disc.size()], 0) << "the byte after the sectors";
    std::free(own);
    EXPECT_EQ(archive_own_file(-1, &size), nullptr);
    EXPECT_EQ(archive_own_file(DatIndexCount, &size), nullptr);
}

TEST_F(Archive, RoomForAReplacementIncludesABlockHeader)
{
    open_usa();
    // {size, sectors entry 143 moves}: entry 142 has 4 sectors of room.
    const int32_t cases[][2] = {
        {100, 0},                        // smaller: keeps its room
        {4 * SectorBytes - 24, 0},       // data and a header fill 4 sectors exactly
        {4 * SectorBytes - 23, 1},       // a header would overwrite its last byte
        {4 * SectorBytes, 1},
        {5 * SectorBytes - 24, 1},
        {5 * SectorBytes - 23, 2},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE("size " + std::to_string(c[0]));
        archive_replace(142, (uint8_t *)std::calloc(1, (size_t)c[0]), c[0]);
        archive_lay_out();
        EXPECT_ROW(DatIndex[142], Usa142.sector, c[0]);
        EXPECT_ROW(DatIndex[143], Usa143.sector + c[1], Usa143.size);
    }
    // The smaller replacement reads as its data and zeros to where the next entry was.
    uint8_t *small = (uint8_t *)std::malloc(100);
    std::memset(small, 0x5A, 100);
    archive_replace(142, small, 100);
    archive_lay_out();
    std::vector<uint8_t> got = read(Usa142.sector, 4);
    std::vector<uint8_t> want(4 * SectorBytes, 0);
    std::memset(want.data(), 0x5A, 100);
    EXPECT_EQ(got, want);
    EXPECT_EQ(read(Usa143.sector, 6), usa_entry(143, Usa143.size));
}

TEST_F(Archive, LentBuffersStayTheLenders)
{
    open_usa();
    // Static: if the archive ever freed them the allocator would stop the test.
    static uint8_t hero[5000], voice[3000];
    std::memset(hero, 0x11, sizeof hero);
    std::memset(voice, 0x22, sizeof voice);
    archive_lend(992, hero, 5000);
    archive_lend(993, voice, 3000);
    archive_lay_out();
    // The spare rows follow one another: 3 sectors for 5000 bytes and a header, then 2.
    EXPECT_ROW(DatIndex[992], DiscEndSector, 5000);
    EXPECT_ROW(DatIndex[993], DiscEndSector + 3, 3000);
    EXPECT_ROW(DatIndex[994], DiscEndSector + 5, 0);
    EXPECT_ROW(DatIndex[2091], DiscEndSector + 5, 0);
    std::vector<uint8_t> got = read(DiscEndSector, 5);
    std::vector<uint8_t> want(5 * SectorBytes, 0);
    std::memset(want.data(), 0x11, 5000);
    std::memset(want.data() + 3 * SectorBytes, 0x22, 3000);
    EXPECT_EQ(got, want);

    archive_replace(992, nullptr, 0); // takes the loan back without freeing it
    archive_lend(993, nullptr, 0);
    archive_lend(994, hero, 10);
    archive_replace(994, (uint8_t *)std::malloc(20), 20); // a mod's buffer over a loan
    archive_lend(994, hero, 10);                           // frees the mod's buffer
    archive_replace_none();
    archive_lay_out();
    EXPECT_EQ(std::memcmp(DatIndex, built_in, sizeof built_in), 0) << "the layout isn't the disc's";
    EXPECT_EQ(read(Usa142.sector, 4), usa_entry(142, Usa142.size));
}

TEST_F(Archive, DroppingEveryReplacementKeepsTheLayoutUntilLaidOut)
{
    open_usa();
    archive_replace_none(); // nothing was ever replaced
    archive_lay_out();
    EXPECT_EQ(std::memcmp(DatIndex, built_in, sizeof built_in), 0);

    archive_replace(142, (uint8_t *)std::calloc(1, 9000), 9000);
    archive_replace(145, (uint8_t *)std::calloc(1, 50), 50);
    archive_lay_out();
    archive_replace_none();
    EXPECT_ROW(DatIndex[143], Usa143.sector + 1, Usa143.size);
    archive_lay_out();
    EXPECT_EQ(std::memcmp(DatIndex, built_in, sizeof built_in), 0);
    EXPECT_EQ(std::memcmp(FileGroups, built_in_groups, sizeof built_in_groups), 0);
    EXPECT_EQ(read(Usa142.sector, 4), usa_entry(142, 8039)) << "entry 142 isn't the file's";
    EXPECT_EQ(read(Usa143.sector, 6), usa_entry(143, Usa143.size)) << "entry 143 isn't the file's";
}

TEST_F(Archive, AReplacementBeforeOpeningKeepsTheConvertedTable)
{
    std::string p = path_for("ZIBBPLOM.DAT");
    TdEurope form = europe(1, 8);
    ASSERT_TRUE(td_write_europe(p.c_str(), form));
    data_path = p;
    DataPath = data_path.c_str();
    testing::internal::CaptureStdout();
    archive_replace(2, (uint8_t *)std::calloc(1, 10), 10); // opens the archive first
    testing::internal::GetCapturedStdout();
    archive_lay_out();
    EXPECT_EQ(archive_entry_size(3), EuropeRows[3].size) << "the disc's own table is the trailer's";
    EXPECT_ROW(DatIndex[3], EuropeRows[3].sector, EuropeRows[3].size);
    std::vector<uint8_t> got = read(EuropeRows[3].sector, 14);
    EXPECT_EQ(mismatch(got.data(), 3, 0, EuropeRows[3].size), -1) << "entry 3 differs at that byte";
}

TEST_F(Archive, LayingOutMovesTheGroupTotals)
{
    open_usa();
    // Entry 1 had 64 sectors; 64 sectors and 1000 bytes need 65.
    archive_replace(1, (uint8_t *)std::calloc(1, 64 * SectorBytes + 1000), 64 * SectorBytes + 1000);
    archive_replace(6, (uint8_t *)std::calloc(1, 100), 100);   // first of group 3, smaller
    archive_replace(7, (uint8_t *)std::calloc(1, 1000), 1000); // last of group 3, smaller
    archive_lay_out();
    struct Case {
        int group;
        int32_t total;
    };
    const Case cases[] = {
        {0, 144170 + 1 * 2048},        // its last entry ends a sector later
        {1, 269116},                   // moved as a whole
        {3, 226890 + (-98 - 1) * 2048}, // entry 7 ends at 273, not 371; starts a sector later
        {646, 530692 + 1 * 2048},      // entries 0-5
        {679, 416422},                 // far after: moved as a whole
    };
    for (const Case &c : cases)
        EXPECT_EQ(FileGroups[c.group].total, c.total) << "group " << c.group;
}

TEST_F(Archive, EntriesOutsideTheTable)
{
    open_usa();
    EXPECT_EQ(archive_entries(), DatIndexCount);
    EXPECT_EQ(archive_entry_size(-1), -1);
    EXPECT_EQ(archive_entry_size(DatIndexCount), -1);
    EXPECT_EQ(archive_entry_size(DatIndexCount - 1), 0);
    for (int32_t entry : {-1, DatIndexCount}) {
        int32_t sector = 7, size = 7;
        EXPECT_EQ(archive_entry_now(entry, &sector, &size), 0);
        EXPECT_EQ(sector, 0) << "entry " << entry;
        EXPECT_EQ(size, 0) << "entry " << entry;
    }
    int32_t sector = 0, size = 0;
    EXPECT_EQ(archive_entry_now(142, &sector, &size), Usa142.size);
    EXPECT_EQ(sector, Usa142.sector);
    archive_replace(-1, (uint8_t *)std::malloc(10), 10); // freed: no leak
    archive_replace(DatIndexCount, (uint8_t *)std::malloc(10), 10);
    static uint8_t mine[10];
    archive_lend(-1, mine, 10);
    archive_replace(142, (uint8_t *)std::malloc(10), -5); // a negative size reads as nothing
    archive_lay_out();
    EXPECT_ROW(DatIndex[142], Usa142.sector, 0);
    EXPECT_EQ(read(Usa142.sector, 1), std::vector<uint8_t>(SectorBytes, 0));
}
} // namespace
