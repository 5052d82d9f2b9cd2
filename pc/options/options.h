// The command line: one pass over the program's options, before anything else is set up.
//
// Reading
//   options_read (argc, argv) -> -1 to go on, else the exit code that main returns at once:
//                               a tool option did its job (0 or 1), or an argument named no
//                               option, lacked its arguments or found its table full: then
//                               "unknown option %s\n" with that argument on stderr, 2; a number
//                               that can't be read: its own message, 2
//   options_reset ()            every value back to its default (the reader's state only; the
//                               platform's scripted tables are the platform's)
// What it fills
//   Opts                        the values start-up puts into the settings for this run (never
//                               saved), and the requests it acts on; a default marked "not
//                               applied" leaves the setting as loaded
//   NetOpts                     the online settings handed to net_configure
//   KeyBinds, NumKeyBinds       the --key-bind pairs, bound by start-up in the order given
//   ParseEpoch                  the --then options read so far
//   and, through the platform: StopAt, NoWindow, DataPath, the scripted presses, sticks, macro,
//   shots and pad events, turbo and the stall screenshot
// The table
//   OptionTable, NumOptions     every option, one row each: the one place an option is defined
//
// Texts are the command line's own strings (argv must outlive the run); nothing is copied.
// Numbers are read as the run-time library's atoi reads them (leading blanks and a sign; what
// follows the number is passed over) and HEX as strtol reads base 16 (an optional 0x); values
// beyond 32 bits stop at the 32-bit limits, as the Windows run-time's do. A number that can't be
// read at all (no digit at its start) is refused: "%s: \"%s\" isn't a number\n" with the option
// and the text on stderr, exit code 2, rather than taken as 0; so is a number outside what its
// option takes (OptionLimits: "%s: %s isn't allowed: it takes %s\n"), rather than dropped.
#pragma once
#include <cstddef>
#include <cstdint>

#include "net/net.h"

struct OptionValues {
    // Window, picture and sound.
    int32_t window_w = 0, window_h = 0;  // 0, 0: not applied; else both above 0
    int32_t render_w = -1, render_h = -1; // -1, -1: not applied; else both 0 or more
    int32_t fps = -1;                    // -1 not applied; 0 unlimited, 30, 60 or 120 (not 0 for
                                         // "not applied": --fps unlimited must be told apart)
    int32_t vsync = -1;                  // -1 not applied; else 0 or 1
    int32_t antialias = 0;               // 0 not applied; else 1, 2, 4 or 8
    int32_t upscale = 0;                 // 0 not applied; else 1, 2 or 4
    int32_t smooth = 0, widescreen = 0, icons = 0, buttons_apart = 0; // 1: turn on
    int32_t draw_every = 0;              // gfx_draw_every at start-up (0: every frame)
    int32_t no_draw = 0;                 // --no-draw: gfx_draw_unseen in a run without a window
    int32_t depth_clip = 0;              // --depth-clip: gfx_without_depth_clamp
    int32_t pretend_cap = 0;             // --pretend-cap: gfx_pretend_cap(N), 0 not asked
    int32_t pace_log = 0;                // --pace-log: gfx_pace_log
    int32_t tile_index = 0, tile_count = 0;
    int32_t launcher = 0, no_launcher = 0;
    int32_t test_sound = 0, no_sound = 0;
    int32_t clock_sound = 0;             // --game-clock-sound (setting and ClockSoundAsked)

    // Game.
    int32_t skip_intro = 0, skip_loading = 0, cheat_menu = 0, save_states = 0;
    int32_t language = -1;               // -1 not applied; else 0 "en" .. 4 "es"
    int32_t button_prompts = -1;         // -1 not applied; else 0 "auto" .. 6 "keyboard"
    int32_t stick_deadzone = -1;         // -1 not applied; else 0 to 90
    int32_t controllers = -1;            // -1 not asked; else host_controllers_use(N), 0 "none"
    int32_t pretend_pads = 0;            // host_pretend_pads(N)
    int32_t mode = -1, mode_given = 0;   // mode_given: mode is 0 or more
    int32_t level_flags = 0;
    int32_t heroes[4] = {0, 0, 0, 0};    // 1 to 8, 0 keeps the menu's
    int32_t points[4] = {-1, -1, -1, -1}; // the podium's tournament points 0 to 255, -1 its own
    int32_t restart_on_play = 0;

    // Test runs and automation.
    int32_t test_run = 0;                // --frames or --no-window was given
    int32_t stall = 0;
    int32_t bot = 0, aim = 0;
    int32_t adventure = 0;               // 1 new, 2 load and end, 3 load and play on
    int32_t challenge = -1;              // level x 8 + kind, -1 none
    int32_t cheats = 0;                  // cheat bits, as read (bit 31 can't be given)
    int32_t boss_beat = 0;
    int32_t fingerprints = 0;
    int32_t check_crash = 0;

    // Data, folders and saves.
    const char *image = nullptr;         // --game or --image: the disc image
    int32_t prepare = 0;
    const char *saves = nullptr;         // SavesFolder for this run
    const char *import_card = nullptr;
    const char *pick_card = nullptr;     // card_import_pretend
    const char *pick_export = nullptr;   // card_export_pretend(FILE, 0)
    const char *pick_export_europe = nullptr; // card_export_pretend(FILE, 1)
    int32_t dump_read_entry = 0;
    const char *dump_read_to = nullptr;  // set: --dump-read was given
    const char *dump_files = nullptr;
    const char *wav = nullptr;           // audio_record

    // Mods and heroes.
    const char *dump_textures = nullptr; // texpack_dump_to
    const char *add_hero = nullptr;
    const char *dump_hero_id = nullptr, *dump_hero_folder = nullptr;
    int32_t extra_heroes = 0;
    const char *extra_hero[4] = {nullptr, nullptr, nullptr, nullptr}; // pack ids per player
};
extern OptionValues Opts;
extern NetOptions NetOpts;

// The defaults of NetOpts: nothing to host, join or replay, one joiner, and no fault made.
constexpr NetOptions NET_OPTIONS_DEFAULT = {nullptr, nullptr, nullptr, nullptr, 1, 0, 0, 0, 0,
                                            -1, -1, -1, 0, 0, 0, 0, nullptr};

struct KeyBind {
    const char *button; // a game button's file name ("cross" .. "right"), any letter case
    const char *key;    // a key name as the controls read it
};
constexpr int32_t MAX_KEY_BINDS = 16;
extern KeyBind KeyBinds[MAX_KEY_BINDS];
extern int32_t NumKeyBinds;
extern int32_t ParseEpoch;

int options_read(int argc, char **argv);
void options_reset();

// One option. act gets the row and the option's arguments (args names them, one word each)
// and answers OPTION_GO_ON, OPTION_FULL (its table has no room: nothing was changed) or the
// exit code of a tool. number, text and value are the row's own, for the acts that set a
// field (a flag sets *number = value).
enum { OPTION_GO_ON = -1, OPTION_FULL = -2 };
struct OptionRow {
    const char *name;
    const char *args;
    int (*act)(const OptionRow &row, char **arg);
    int32_t *number;
    const char **text;
    int32_t value;
};
extern const OptionRow OptionTable[];
extern const int32_t NumOptions;
// The number of words in row.args.
int32_t option_arg_count(const OptionRow &row);

// The value formats, shared by the table's acts.
int32_t option_number(const char *text); // decimal, as atoi
int32_t option_hex(const char *text);    // base 16, as strtol
int32_t option_key(int32_t vblank);      // ParseEpoch x 100000000 + vblank, signed 32-bit
// What one number among an option's arguments takes: lo to hi, or only the values of `only`
// (ended by -1) within them; `words` are the words the option takes besides (for the message).
struct OptionLimit {
    const char *option;
    int32_t arg;  // which of the option's arguments, from 0
    int32_t base; // 10 or 16, as the argument is read
    int32_t lo, hi;
    const int32_t *only;
    const char *words;
};
extern const OptionLimit OptionLimits[];
extern const int32_t NumOptionLimits;
// Each number among the option's arguments within its limit: OPTION_GO_ON; else
// "%s: %s isn't allowed: it takes %s\n" with the option, the text and what it takes on stderr,
// and exit code 2.
int option_check_limits(const OptionRow &row, char **arg);
// What a limit takes, as the message says it: "0 to 90", "1, 2, 4 or 8", "0, 30, 60, 120 or unlimited".
void option_limit_takes(const OptionLimit &limit, char *out, size_t size);
// 1 when text starts with a number of that base (10 or 16) after its blanks and sign.
int option_readable(const char *text, int base);
// "%s: \"%s\" isn't a number\n" with the option and the text on stderr; answers exit code 2.
int option_refuse(const OptionRow &row, const char *text);
// "%s: %s isn't allowed: it takes %s\n" with the option, the text and what it takes; answers 2.
int option_refuse_word(const OptionRow &row, const char *text, const char *takes);
