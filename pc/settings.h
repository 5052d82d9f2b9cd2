// The one settings record.
//
// Only the fields the game reads so far are here; the settings file, its
// table of keys and the run-time fields come with the settings module.
#pragma once
#include <cstdint>

struct Settings {
    int32_t language; // 0 English, 1 French, 2 German, 3 Italian, 4 Spanish
};

Settings *settings();
// Writes settings.ini into the settings folder (not in a test run).
void settings_save();
