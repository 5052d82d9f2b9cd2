// The saved settings, one row each, in the order settings.ini holds them: the key, how the
// value is read and checked, the field, the range, the default and the comment written
// above it. Load, save and the settings pages walk this table, so a setting is added here
// and nowhere else.
#include "platform/settings.h"

namespace {

// Gives the loader and the saver one table to walk, up to SettingsRowCount. settings_read_line
// finds the row whose key matches exactly, and read_value picks the check by the row's type and
// stores through its member pointer. On saving, write_row prints a row's comment, its lines and
// its closing text, so moving a row moves its block in the file. The lists here serve the
// SETTING_ONE_OF rows; in_set stops at the first negative value, so 0 can be a real choice.
const int32_t FpsValues[] = {0, 30, 60, 120, -1};
// The row's 1 to 8 isn't what read_value checks: antialias=3 is refused because it isn't listed.
// Without the closing -1 the search would run past the array.
const int32_t AntialiasValues[] = {1, 2, 4, 8, -1};
const int32_t UpscaleValues[] = {1, 2, 4, -1};

} // namespace

// A pointer to a member, not to a value, so one row serves the live settings, FileValues,
// RunValues and the copy being saved.
#define F(name) &Settings::name

// The type decides which numbers count. SETTING_NUMBER checks both ends, so cheat_menu=2 changes
// nothing, while SETTING_FLAG takes any nonzero number as 1, so skip_intro=2 turns it on.
// SETTING_SIZE checks only the lower end, for width and height alike. Each line of comment text
// needs its leading semicolon, or one holding an "=" would be looked up as a setting. After a key
// is renamed, the old line in a player's file matches no row and is dropped silently.
const SettingRow SettingsRows[] = {
    {"skip_intro", SETTING_FLAG, F(skip_intro), nullptr, 0, 1, 0, 0, nullptr,
     "; Start at the main menu, without the logos\n", ""},
    {"skip_loading", SETTING_FLAG, F(skip_loading), nullptr, 0, 1, 0, 0, nullptr,
     "; Load each level in one go, without the loading screen\n", ""},
    {"cheat_menu", SETTING_NUMBER, F(cheat_menu), nullptr, 0, 1, 0, 0, nullptr,
     "; The original's hidden cheat menu, in the pause menu\n", ""},
    {"save_states", SETTING_NUMBER, F(save_states), nullptr, 0, 1, 0, 0, nullptr,
     "; Save states, a cheat: F1 saves the game in a level and F2 loads it. Never online, and no "
     "achievements once it's been on\n",
     "\n"},
    {"fullscreen", SETTING_FLAG, F(fullscreen), nullptr, 0, 1, 0, 0, nullptr, "; Full screen, or a window\n", ""},
    {"window", SETTING_SIZE, F(window_w), F(window_h), 1, 0, 1280, 960, nullptr,
     "; The window's size, width x height, when it's neither full screen nor maximised\n", ""},
    {"maximized", SETTING_FLAG, F(maximized), nullptr, 0, 1, 0, 0, nullptr, "; The window maximised\n", ""},
    {"render", SETTING_SIZE, F(render_w), F(render_h), 0, 0, 0, 0, nullptr,
     "; What the game draws at, width x height: 0x0 is as sharp as the window can show\n", ""},
    {"vsync", SETTING_NUMBER, F(vsync), nullptr, 0, 1, 1, 0, nullptr,
     "; Wait for the screen's refresh, so the picture never tears\n", ""},
    {"fps", SETTING_ONE_OF, F(fps), nullptr, 0, 120, 30, 0, FpsValues,
     "; Frames a second: 30 is the console's; 60 and 120 draw between its frames, and the game plays the "
     "same; 0 is unlimited,\n; the screen's own rate with vsync on, else up to 500\n",
     ""},
    {"antialias", SETTING_ONE_OF, F(antialias), nullptr, 1, 8, 1, 0, AntialiasValues,
     "; Anti-aliasing: 1 is off, or 2, 4 or 8 samples a pixel\n", ""},
    {"smooth", SETTING_NUMBER, F(smooth), nullptr, 0, 1, 0, 0, nullptr,
     "; Textures filtered, rather than the original's square texels\n", ""},
    {"widescreen", SETTING_NUMBER, F(widescreen), nullptr, 0, 1, 0, 0, nullptr,
     "; A wide screen shows more of each level at the sides\n", ""},
    {"upscale", SETTING_ONE_OF, F(upscale), nullptr, 1, 4, 1, 0, UpscaleValues,
     "; Textures made bigger with clean edges: 1 is off, or 2 or 4 times\n", ""},
    {"icons", SETTING_NUMBER, F(icons), nullptr, 0, 1, 0, 0, nullptr, "; The heroes' and bosses' icons made crisp\n",
     "\n"},
    {"buttons_apart", SETTING_NUMBER, F(buttons_apart), nullptr, 0, 1, 0, 0, nullptr,
     "; Android: the touch buttons in a part of the screen of their own, not over the picture\n", ""},
    {"button_prompts", SETTING_PROMPT, F(button_prompts), nullptr, 0, 6, 0, 0, nullptr,
     "; The buttons the game's text shows: auto (what player 1 last pressed with), original, xbox, "
     "playstation, nintendo, steamdeck or keyboard\n",
     ""},
    {"stick_deadzone", SETTING_NUMBER, F(stick_deadzone), nullptr, 0, 90, 0, 0, nullptr,
     "; How far a stick has to move to count, in percent, up to 90: 0 is the game's own\n", "\n"},
    {"language", SETTING_LANGUAGE, F(language), nullptr, 0, 4, 0, 0, nullptr,
     "; The European disc's language: en, fr, de, it or es (the USA disc's is English only)\n", "\n"},
    {"online_music", SETTING_NUMBER, F(online_music), nullptr, 0, 100, 70, 0, nullptr,
     "; Online games: music and effects volumes, 0 to 100, and stereo\n", ""},
    {"online_sfx", SETTING_NUMBER, F(online_sfx), nullptr, 0, 100, 100, 0, nullptr, "", ""},
    {"online_stereo", SETTING_NUMBER, F(online_stereo), nullptr, 0, 1, 1, 0, nullptr, "", "\n"},
    {"key_", SETTING_KEYS, nullptr, nullptr, 0, 0, 0, 0, nullptr,
     "; Each game button's key (SDL's name for it, or Mouse Left, Mouse Middle, Mouse Right, Mouse Back or "
     "Mouse Forward)\n",
     ""},
    {"pad_", SETTING_PADS, nullptr, nullptr, 0, 0, 0, 0, nullptr,
     "\n; Each game button's controller button (SDL's name for it, or lefttrigger and righttrigger)\n", ""},
    {"mod", SETTING_MODS, nullptr, nullptr, 0, SettingsMods, 0, 0, nullptr,
     "\n; Mods, on or off, in the order they're applied (the Mods page)\n", ""},
    {"texture_pack", SETTING_TEXT, nullptr, nullptr, 0, 0, 0, 0, nullptr, "", ""},
};

#undef F

// Taken here because sizeof needs the array's full length; a row added above is counted without a
// change here.
const int32_t SettingsRowCount = sizeof SettingsRows / sizeof SettingsRows[0];
