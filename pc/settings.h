// The one settings record.
//
// Only the fields the game reads so far are here; the settings file, its
// table of keys and the rest of the run-time fields come with the settings
// module.
#pragma once
#include <cstdint>

struct Settings {
    int32_t language;     // 0 English, 1 French, 2 German, 3 Italian, 4 Spanish
    int32_t cheat_menu;   // the cheat menu is allowed
    int32_t fingerprints; // above 0: log the state fingerprint's parts every that many steps

    // Run-time fields, never saved.
    int32_t test_run;     // a run that stops at a set frame
    int32_t stall;        // vertical blanks without progress before a boss fight counts as stalled
    int32_t bot;          // player 1 is played by the game's own computer player
    int32_t adventure;    // the adventure auto-player runs
    int32_t aim;          // the boss-fight bot runs
    uint32_t cheats;      // cheat bits ORed into the cheat word every step
    int32_t boss_beat;    // vertical blank at which the running boss is beaten (0: never)
};

Settings *settings();
// Writes settings.ini into the settings folder (not in a test run).
void settings_save();
