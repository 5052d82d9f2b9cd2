// The one settings record: what the settings pages set and settings.ini
// keeps, then the run-time choices that only the command line makes (never
// saved). Everything reads it through settings().
//
// The record
//   settings ()                 the record
//   settings_defaults ()        every saved field to its default, mode -1, no mods, no
//                               texture pack (test runs use it instead of loading)
// The file
//   settings_load ()            the defaults, then settings.ini from the settings folder; a
//                               file there that isn't read (not a plain file, over 1 MiB, an
//                               error) is logged, left alone, and not saved over in this run
//   settings_save () -> 1 / 0   writes settings.ini whole under a temporary name; 0 (and a
//                               log line saying why) when it couldn't; nothing, and 0, in a
//                               test run or before settings_load
//   settings_read_file (path) -> 1 / 0    the file's lines over the record (0: no such file,
//                               or one refused as settings_load says)
//   settings_write_file (path) -> 1 / 0   the record as the file; the old file stays whole
//                               when the new one can't be written
//   settings_run_values_set ()  start-up has put the command line's values in: each that
//                               differs from the file's is this run's only, and a save writes
//                               the file's value while the player hasn't changed it since
//   settings_read_line (line)   one line of the file over the record; a bad one is ignored
//   load_control (line)         one "key_" or "pad_" line
//   SettingsRows, SettingsRowCount   the saved settings, one row each, in the file's order:
//                               load, save and the settings pages all walk this table
// Online
//   settings_borrow (skip_intro, skip_loading, cheat_menu, extra_heroes)   a host's values for
//                               the online game; the player's own are kept for saving
//   settings_return ()          the player's own values back
// Texts
//   settings_log (name)         the six "settings (name): ..." log lines ("start", "online", "play")
//   settings_language_id (i)    "en", "fr", "de", "it" or "es"; "en" for any other index
//   settings_language_from_id (text)   0..4 for an id that ends the text or is followed by a
//                               blank, tab or line break; else -1
//   settings_prompt_id (i), settings_prompt_from_id (text)   "auto" .. "keyboard" (any case
//                               read), -1 for none
//
//   settings_reset_for_tests ()   as at start: the file not read, nothing borrowed
//
// Game thread only.
#pragma once
#include <cstdint>

constexpr int32_t SettingsButtons = 14; // the game buttons that keys and controller buttons bind
constexpr int32_t SettingsMods = 64;

struct ModListEntry {
    char name[128];
    int32_t on;
};

struct Settings {
    // Kept in settings.ini.
    int32_t skip_intro;     // start at the main menu without the logos
    int32_t skip_loading;   // load each level in one go, without the loading screen
    int32_t fullscreen;
    int32_t window_w, window_h; // 1280 x 960
    int32_t maximized;
    int32_t render_w, render_h; // 0 x 0: as sharp as the window allows
    int32_t vsync;          // 1
    int32_t cheat_menu;     // the cheat menu is allowed
    int32_t save_states;    // F1 saves and F2 loads a save state
    int32_t fps;            // 0 (unlimited), 30, 60, 120
    int32_t antialias;      // 1, 2, 4, 8 samples
    int32_t smooth;         // filtered textures
    int32_t widescreen;
    int32_t upscale;        // 1, 2, 4
    int32_t icons;          // crisp hero and boss icons
    int32_t extra_heroes;   // extra heroes may be chosen (not in the file)
    int32_t online_music;   // 70
    int32_t online_sfx;     // 100
    int32_t online_stereo;  // 1
    int32_t buttons_apart;  // touch buttons beside the picture
    int32_t button_prompts; // 0 auto, 1 original, 2 xbox, 3 playstation, 4 nintendo,
                            // 5 steamdeck, 6 keyboard
    int32_t stick_deadzone; // 0 to 90 percent; 0 is the game's own
    int32_t language;       // 0 English, 1 French, 2 German, 3 Italian, 4 Spanish
    int32_t keys[SettingsButtons]; // key binds
    int32_t pads[SettingsButtons]; // controller binds
    ModListEntry mods[SettingsMods];   // in the order they are applied
    int32_t mod_count;
    char texture_pack[64];  // read, never written

    // Run-time fields, never saved.
    int32_t mode;           // level the title screen starts at once; -1 none
    int32_t level_flags;    // game-kind bits added when mode starts the level
    int32_t mode_given;     // --mode named a level
    int32_t launcher;       // the launcher pages over the title screen are in use
    int32_t stall;          // vertical blanks without progress before a test run reports a stall
    int32_t aim;            // the boss-fight bot runs
    int32_t bot;            // player 1 is played by the game's own computer player
    int32_t adventure;      // the adventure auto-player: 1 new, 2 load and end, 3 load and play
    int32_t challenge;      // its target as level x 8 + kind; -1 none
    uint32_t cheats;        // cheat bits ORed into the cheat word every step
    int32_t boss_beat;      // vertical blank at which the running boss is beaten (0: never)
    int32_t test_run;       // a test run (--frames or --no-window)
    int32_t test_sound;     // a test run opens the audio device too
    int32_t tile_index, tile_count; // this window's place among tiles side by side
    int32_t extra_hero[4];  // per player the extra hero the command line chose
    int32_t heroes[4];      // per player the hero 1 to 8 for the mode game, 0 none
    int32_t points[4];      // per player the podium's tournament points, when points_given
    int32_t points_given;   // the command line chose them (--points)
    int32_t no_sound;       // open no audio device
    int32_t restart_on_play; // the launcher's Play restarts the game first
    int32_t fingerprints;   // above 0: log the state fingerprint's parts every that many steps
    int32_t clock_sound;    // sound follows the game clock
};

// How a row's value is read and checked.
enum SettingType : int32_t {
    SETTING_FLAG,   // any number, kept as 0 or 1
    SETTING_NUMBER, // a number from min to max (0/1 switches too)
    SETTING_ONE_OF, // one of the numbers in values
    SETTING_SIZE,   // WxH, both min or more
    SETTING_PROMPT, // a prompt style's id, any case
    SETTING_LANGUAGE, // a language id
    SETTING_KEYS,   // key_<button> lines, one per game button
    SETTING_PADS,   // pad_<button> lines
    SETTING_MODS,   // mod= lines
    SETTING_TEXT,   // a text read into texture_pack, never written
};

struct SettingRow {
    const char *key;
    SettingType type;
    int32_t Settings::*field;
    int32_t Settings::*field2; // the height of a size; else null
    int32_t min, max;
    int32_t fallback, fallback2; // the defaults
    const int32_t *values;       // SETTING_ONE_OF: the numbers allowed, ended by -1
    const char *comment;         // the lines written before it ("" none), each ending "\n"
    const char *after;           // written after it ("" none)
};

extern const SettingRow SettingsRows[];
extern const int32_t SettingsRowCount;

Settings *settings();
void settings_defaults();
void settings_load();
int32_t settings_save();
int32_t settings_read_file(const char *path);
int32_t settings_write_file(const char *path);
void settings_run_values_set();
void settings_read_line(const char *line);
void load_control(const char *line);
void settings_borrow(int32_t skip_intro, int32_t skip_loading, int32_t cheat_menu, int32_t extra_heroes);
void settings_return();
void settings_log(const char *name);
const char *settings_language_id(int32_t index);
int32_t settings_language_from_id(const char *text);
const char *settings_prompt_id(int32_t index);
int32_t settings_prompt_from_id(const char *text);
void settings_reset_for_tests();
