// The mode text tests' start: the USA test archive opened with default settings and no
// translation table, and at the end the USA layout, English and no language copy again.
//   modetextfix::read_file (name)   a file the test data wrote in modetext/, empty when missing
//   modetextfix::ModeTextArchive    the fixture the mode text tests derive from
#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/text/modetext.h"
#include "platform/data/archive.h"
#include "platform/data/files_fixture.h"
#include "pc/host/platform.h"
#include "platform/settings.h"

namespace modetextfix {

inline std::vector<uint8_t> read_file(const char *name)
{
    return slurp_bytes(std::string(ZP_TESTDATA_DIR "/modetext/") + name);
}

struct ModeTextArchive : testing::Test {
    void SetUp() override
    {
        DataPath = ZP_TESTDATA_DIR "/usa/ZIBBPLOM.DAT";
        settings_reset_for_tests();
        archive_open();
        MapCount = 0;
    }
    void TearDown() override
    {
        mode_text_heard(nullptr, 0, 0);
        Converted = 0;
        Languages = 0;
        settings()->language = 0;
    }
};

} // namespace modetextfix
