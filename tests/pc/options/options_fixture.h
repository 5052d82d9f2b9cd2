// The command-line tests' fixture: every table and switch the reader fills starts empty and
// the platform's globals are put back afterwards; read() runs the reader on an argument list.
#pragma once
#include <gtest/gtest.h>

#include <climits>
#include <cstdio>
#include <string>
#include <vector>

#include "pc/options/options.h"
#include "pc/host/platform.h"
#include "pc/options/scriptinput.h"

namespace options_test {

using Args = std::vector<std::string>;

class Options : public testing::Test {
public:
    void SetUp() override
    {
        saved_no_window_ = NoWindow;
        saved_data_path_ = DataPath;
        clear();
    }
    void TearDown() override
    {
        clear();
        NoWindow = saved_no_window_;
        DataPath = saved_data_path_;
    }
    static void clear()
    {
        options_reset();
        NumPresses = NumSticks = NumShots = NumPadEvents = 0;
        MacroSteps = MacroLength = MacroFrom = 0;
        MacroUntil = INT32_MAX;
        StopAt = -1;
        Turbo = 0;
        TurboFrom = 0;
        StallShot = nullptr;
    }

    // Reads "zibboplom" followed by args; the texts stay alive until the next read, as the
    // reader keeps pointers into them. out and err get what it printed.
    int read(const Args &args)
    {
        testing::internal::CaptureStdout();
        testing::internal::CaptureStderr();
        int result = read_uncaptured(args);
        std::fflush(stdout);
        out = testing::internal::GetCapturedStdout();
        err = testing::internal::GetCapturedStderr();
        return result;
    }

    // The same without catching what it prints.
    int read_uncaptured(const Args &args)
    {
        words_ = args;
        words_.insert(words_.begin(), "zibboplom");
        argv_.clear();
        for (std::string &w : words_)
            argv_.push_back(w.data());
        argv_.push_back(nullptr);
        return options_read((int)words_.size(), argv_.data());
    }

    std::string out, err;

private:
    Args words_;
    std::vector<char *> argv_;
    uint8_t saved_no_window_ = 0;
    const char *saved_data_path_ = nullptr;
};

inline std::string str(const char *text)
{
    return text ? text : "(null)";
}

inline Args repeat(const Args &one, int times)
{
    Args all;
    for (int i = 0; i < times; i++)
        all.insert(all.end(), one.begin(), one.end());
    return all;
}

} // namespace options_test
