// The archive tests' fixture: a fresh archive per test, files written into a
// folder of its own, and the content the test-data writers put in entries.
#pragma once
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "files_fixture.h"
#include "platform/data/archive.h"
#include "pc/host/platform.h"
#include "platform/settings.h"
#include "tools/testdata/testdata.h"

inline const std::string Standard = ZP_TESTDATA_DIR;

// The first eight rows of the converted test layout, worked out from its sizes:
// 1 + (entry * 7919 + 3001) % 61440 bytes (entry 7: 8192), packed from sector 0.
inline const DatEntry EuropeRows[8] = {{0, 3002},   {2, 10921},  {8, 18840},  {18, 26759},
                                       {32, 34678}, {49, 42597}, {70, 50516}, {95, 8192}};

// Built-in rows the tests lean on (the text files 141 to 145).
inline const DatEntry Usa141 = {4903, 11800}, Usa142 = {4909, 8039}, Usa143 = {4913, 12040};

class Archive : public testing::Test {
protected:
    // The data is looked for in the user folder too: keep that out of the real one.
    static void SetUpTestSuite()
    {
        const char *user = std::getenv("ZIBBOPLOM_USER_FOLDER");
        if ((!user || !user[0]) && user_temp.make("/tmp/archive_user."))
            setenv("ZIBBOPLOM_USER_FOLDER", user_temp.path().c_str(), 1);
    }

    static void TearDownTestSuite()
    {
        if (user_temp.path().empty())
            return;
        user_temp.remove();
        unsetenv("ZIBBOPLOM_USER_FOLDER");
    }

    void SetUp() override
    {
        archive_reset();
        std::memcpy(built_in, DatIndex, sizeof built_in);
        std::memcpy(built_in_groups, FileGroups, sizeof built_in_groups);
        settings()->language = 0;
        Vblanks = 0;
        ASSERT_TRUE(temp.make("/tmp/archive_test."));
        folder = temp.path();
    }

    void TearDown() override
    {
        archive_reset();
        DataPath = nullptr;
        settings()->language = 0;
        temp.remove();
    }

    std::string path_for(const char *name) { return folder + "/" + name; }

    // Opens a file as the archive, returning what the opening logged.
    std::string open(const std::string &path)
    {
        data_path = path;
        DataPath = data_path.c_str();
        testing::internal::CaptureStdout();
        archive_open();
        return testing::internal::GetCapturedStdout();
    }

    std::string open_europe(const TdEurope &form, const char *name = "ZIBBPLOM.DAT")
    {
        std::string p = path_for(name);
        EXPECT_TRUE(td_write_europe(p.c_str(), form)) << "can't write " << p;
        return open(p);
    }

    void open_usa() { open(Standard + "/usa/ZIBBPLOM.DAT"); }

    // Reads count sectors of the current layout.
    std::vector<uint8_t> read(int32_t sector, uint32_t count)
    {
        std::vector<uint8_t> buf((size_t)count * SectorBytes, 0xEE);
        archive_read(sector, count, buf.data());
        return buf;
    }

    static inline TempFolder user_temp;
    TempFolder temp;
    std::string folder, data_path;
    DatEntry built_in[DatIndexCount];
    FileGroup built_in_groups[FileGroupCount];
};

// An entry's content in the USA test file, its sectors long.
inline std::vector<uint8_t> usa_entry(int32_t entry, int32_t size)
{
    std::vector<uint8_t> v((size_t)(size + SectorBytes - 1) / SectorBytes * SectorBytes, 0);
    td_fill(v.data(), entry, size);
    return v;
}

// Where an entry or variant of the converted test files differs from made-up
// content: its first and last TdEdgeBytes, zeros between. -1 when all match.
inline long mismatch(const uint8_t *got, int32_t entry, int32_t language, int32_t size)
{
    for (int32_t i = 0; i < size; i++) {
        bool edge = i < TdEdgeBytes || i >= size - TdEdgeBytes;
        uint8_t want = !edge ? 0 : language ? td_variant_byte(entry, language, i) : td_byte(entry, i);
        if (got[i] != want)
            return i;
    }
    return -1;
}

inline TdEurope europe(int32_t version, int32_t files)
{
    TdEurope form;
    form.version = version;
    form.files = files;
    return form;
}

inline bool same_rows(const DatEntry &a, const DatEntry &b)
{
    return a.sector == b.sector && a.size == b.size;
}

#define EXPECT_ROW(row, want_sector, want_size)                                                     \
    EXPECT_TRUE(same_rows(row, DatEntry{want_sector, want_size}))                                   \
        << #row ": expected {" << (want_sector) << ", " << (want_size) << "}, got {"               \
        << (row).sector << ", " << (row).size << "}"
