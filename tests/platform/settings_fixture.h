// The settings tests' fixture: the settings record is put back after each test, no online
// values stay borrowed, and each test has a folder of its own for settings files.
#pragma once
#include <gtest/gtest.h>

#include <string>

#include "platform/data/files_fixture.h"
#include "platform/settings.h"

class SettingsTest : public testing::Test {
protected:
    void SetUp() override
    {
        saved_ = *settings();
        settings_return();
        settings_defaults();
        settings()->test_run = 0;
        ASSERT_TRUE(temp.make("/tmp/zp-settings-"));
        file = temp.path() + "/settings.ini";
    }
    void TearDown() override
    {
        settings_return();
        *settings() = saved_;
    }
    // The defaults, then text as the settings file.
    void read_text(const std::string &text)
    {
        settings_defaults();
        spit(file, text);
        ASSERT_EQ(settings_read_file(file.c_str()), 1);
    }

    TempFolder temp;
    std::string file;

private:
    Settings saved_;
};
