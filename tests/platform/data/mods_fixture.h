// The mods tests' fixture: the USA test archive open, a root folder given as
// --mods-dir, and mods written into it as folders.
//
//   write (mod, name, text)      root/mod/name (folders made)
//   scan () -> the scan's log    mods_scan with standard output captured
//   find (key) -> record or null
#pragma once
#include "archive_fixture.h"
#include "platform/data/mods.h"

class Mods : public Archive {
protected:
    void SetUp() override
    {
        Archive::SetUp();
        settings_defaults();
        settings()->test_run = 1;
        mods_reset_for_tests();
        given = false;
        root = folder + "/mods";
        ASSERT_EQ(mkdir(root.c_str(), 0755), 0);
        open_usa();
    }

    void TearDown() override
    {
        mods_reset_for_tests();
        settings_defaults();
        Archive::TearDown();
    }

    void write(const std::string &mod, const std::string &name, const std::string &text)
    {
        spit(root + "/" + mod + "/" + name, text);
    }

    std::string scan(bool only_in = true)
    {
        if (only_in && !given) {
            mods_only_in(root.c_str());
            given = true;
        }
        testing::internal::CaptureStdout();
        mods_scan();
        return testing::internal::GetCapturedStdout();
    }

    ModRecord *find(const char *key)
    {
        for (int32_t i = 0; i < mods_count(); i++)
            if (std::strcmp(mods_info(i)->key, key) == 0)
                return mods_info(i);
        return nullptr;
    }

    std::string root;
    bool given = false;
};
