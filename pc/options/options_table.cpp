// The option table: every option of the program, one row each, in families. A row names the
// option, its arguments (one word each: their number is what the reader takes) and its act;
// the plain acts set the row's own field.
//
// A number outside what its option takes is refused by the reader before the act runs
// (pc/options/options_limits.cpp), and so is a number that can't be read at all (the argument words name
// what each one is: N, HEX, VBLANK ...); the acts still guard what they index. A word that is no
// language or prompt style is refused by its act in the same words.
#include <SDL3/SDL.h>

#include <cstdio>
#include <cstring>

#include "platform/data/archive.h"
#include "platform/data/folders.h"
#include "platform/data/mods.h"
#include "pc/options/options_local.h"
#include "pc/host/platform.h"
#include "platform/prompts.h"
#include "pc/options/scriptinput.h"
#include "platform/settings.h"

namespace {

// --- Plain acts: the row's field ---------------------------------------------------------------

OPTION_ACT(set_flag)
{
    (void)arg;
    *row.number = row.value;
    return OPTION_GO_ON;
}

OPTION_ACT(set_number)
{
    *row.number = option_number(arg[0]);
    return OPTION_GO_ON;
}

OPTION_ACT(set_hex)
{
    *row.number = option_hex(arg[0]);
    return OPTION_GO_ON;
}

OPTION_ACT(set_text)
{
    *row.text = arg[0];
    return OPTION_GO_ON;
}

// No window, sound or local input, and a test run.
OPTION_ACT(act_no_window)
{
    (void)row, (void)arg;
    NoWindow = 1;
    Opts.test_run = 1;
    return OPTION_GO_ON;
}

// --- Data, folders, mods and heroes ------------------------------------------------------------

OPTION_ACT(act_portable)
{
    (void)row, (void)arg;
    folders_force_portable();
    return OPTION_GO_ON;
}

OPTION_ACT(act_log_files)
{
    (void)row, (void)arg;
    archive_log_reads();
    return OPTION_GO_ON;
}

OPTION_ACT(act_dump_read)
{
    (void)row;
    Opts.dump_read_entry = option_hex(arg[0]);
    Opts.dump_read_to = arg[1];
    return OPTION_GO_ON;
}

OPTION_ACT(act_mods_dir)
{
    (void)row;
    mods_only_in(arg[0]);
    return OPTION_GO_ON;
}

OPTION_ACT(act_mod)
{
    (void)row;
    mods_turn_on(arg[0]);
    return OPTION_GO_ON;
}

OPTION_ACT(act_texture_pack)
{
    (void)row;
    mods_add_pack(arg[0]);
    return OPTION_GO_ON;
}

OPTION_ACT(act_dump_hero)
{
    (void)row;
    Opts.dump_hero_id = arg[0];
    Opts.dump_hero_folder = arg[1];
    return OPTION_GO_ON;
}

OPTION_ACT(act_extra_hero)
{
    (void)row;
    int32_t n = option_number(arg[0]);
    if (n >= 0 && n <= 3) { // another player number is read and dropped
        Opts.extra_hero[n] = arg[1];
        Opts.extra_heroes = 1;
    }
    return OPTION_GO_ON;
}

// --- Window, picture and sound -------------------------------------------------------------------

OPTION_ACT(act_window)
{
    (void)row;
    int32_t w = option_number(arg[0]), h = option_number(arg[1]);
    if (w > 0 && h > 0)
        Opts.window_w = w, Opts.window_h = h;
    return OPTION_GO_ON;
}

OPTION_ACT(act_render)
{
    (void)row;
    int32_t w = option_number(arg[0]), h = option_number(arg[1]);
    if (w >= 0 && h >= 0) // 0 x 0: as sharp as the window shows
        Opts.render_w = w, Opts.render_h = h;
    return OPTION_GO_ON;
}

OPTION_ACT(act_fps)
{
    if (std::strcmp(arg[0], "unlimited") == 0) {
        Opts.fps = 0;
        return OPTION_GO_ON;
    }
    if (!option_readable(arg[0], 10))
        return option_refuse(row, arg[0]);
    // The settings file's values: 0 is unlimited there too.
    int32_t n = option_number(arg[0]);
    if (n == 0 || n == 30 || n == 60 || n == 120)
        Opts.fps = n;
    return OPTION_GO_ON;
}

OPTION_ACT(act_vsync)
{
    (void)row;
    Opts.vsync = option_number(arg[0]) != 0;
    return OPTION_GO_ON;
}

OPTION_ACT(act_antialias)
{
    (void)row;
    int32_t n = option_number(arg[0]);
    if (n == 1 || n == 2 || n == 4 || n == 8)
        Opts.antialias = n;
    return OPTION_GO_ON;
}

OPTION_ACT(act_upscale)
{
    (void)row;
    int32_t n = option_number(arg[0]);
    if (n == 1 || n == 2 || n == 4)
        Opts.upscale = n;
    return OPTION_GO_ON;
}

OPTION_ACT(act_tile)
{
    int32_t index = option_number(arg[0]), count = option_number(arg[1]);
    if (index >= count) { // each number is within its limit; the place must be among the tiles too
        std::fprintf(stderr, "%s: %s isn't allowed: with %d tiles it takes 0 to %d\n", row.name, arg[0], count,
                     count - 1);
        return 2;
    }
    Opts.tile_index = index;
    Opts.tile_count = count;
    return OPTION_GO_ON;
}

// --- Game ------------------------------------------------------------------------------------------

// "en" .. "es" as 0 .. 4 when the id ends the text or a blank, tab or line break follows it
// (the settings file reads its language line the same way); else -1.
int32_t language_from_id(const char *text)
{
    return settings_language_from_id(text);
}

OPTION_ACT(act_language)
{
    (void)row;
    int32_t id = language_from_id(arg[0]);
    if (id < 0)
        return option_refuse_word(row, arg[0], "en, fr, de, it or es");
    Opts.language = id;
    return OPTION_GO_ON;
}

OPTION_ACT(act_prompts)
{
    (void)row;
    int32_t style = prompts_from_id(arg[0]);
    if (style < 0)
        return option_refuse_word(row, arg[0], "auto, original, xbox, playstation, nintendo, steamdeck or keyboard");
    Opts.button_prompts = style;
    return OPTION_GO_ON;
}

OPTION_ACT(act_stick_deadzone)
{
    (void)row;
    int32_t n = option_number(arg[0]);
    if (n >= 0 && n <= 90)
        Opts.stick_deadzone = n;
    return OPTION_GO_ON;
}

OPTION_ACT(act_key_bind)
{
    (void)row;
    if (NumKeyBinds >= MAX_KEY_BINDS)
        return OPTION_FULL;
    KeyBinds[NumKeyBinds++] = {arg[0], arg[1]};
    return OPTION_GO_ON;
}

OPTION_ACT(act_controllers)
{
    const int none = std::strcmp(arg[0], "none") == 0;
    if (!none && !option_readable(arg[0], 10))
        return option_refuse(row, arg[0]);
    Opts.controllers = none ? 0 : option_number(arg[0]);
    return OPTION_GO_ON;
}

OPTION_ACT(act_mode)
{
    (void)row;
    Opts.mode = option_number(arg[0]);
    Opts.mode_given = Opts.mode >= 0;
    return OPTION_GO_ON;
}

OPTION_ACT(act_heroes)
{
    (void)row;
    for (int p = 0; p < 4; p++) {
        int32_t hero = option_number(arg[p]);
        Opts.heroes[p] = hero >= 1 && hero <= 8 ? hero : 0;
    }
    return OPTION_GO_ON;
}

OPTION_ACT(act_points)
{
    (void)row;
    for (int p = 0; p < 4; p++) {
        int32_t points = option_number(arg[p]);
        Opts.points[p] = points >= 0 && points <= 255 ? points : -1;
    }
    return OPTION_GO_ON;
}

OPTION_ACT(act_challenge)
{
    (void)row;
    // Wrapping arithmetic: a level number too big for the sum can't become undefined.
    Opts.challenge = (int32_t)((uint32_t)option_number(arg[0]) * 8u + (uint32_t)option_number(arg[1]));
    Opts.adventure = 1;
    return OPTION_GO_ON;
}

// --- Online play ----------------------------------------------------------------------------------

OPTION_ACT(act_net_stall)
{
    (void)row;
    NetOpts.stall_step = option_number(arg[0]);
    NetOpts.stall_ms = option_number(arg[1]);
    return OPTION_GO_ON;
}

OPTION_ACT(act_pretend_router)
{
    (void)row;
    const char *w = arg[0];
    NetOpts.pretend_router = std::strcmp(w, "open") == 0      ? 2
                             : std::strcmp(w, "refused") == 0 ? 4
                             : std::strcmp(w, "shared") == 0  ? 5
                                                              : 3;
    return OPTION_GO_ON;
}

} // namespace

#define FLAG(name, field, value) {name, "", set_flag, &(field), nullptr, value}
#define NUMBER(name, args, field) {name, args, set_number, &(field), nullptr, 0}
#define HEX(name, args, field) {name, args, set_hex, &(field), nullptr, 0}
#define TEXT(name, args, field) {name, args, set_text, nullptr, &(field), 0}
#define ACT(name, args, act) {name, args, act, nullptr, nullptr, 0}

const OptionRow OptionTable[] = {
    // Tools: they act while the command line is read and end the program.
    ACT("--check-router", "", tool_check_router),
    ACT("--check-save", "FILE", tool_check_save),
    ACT("--make-code", "ADDRESS N", tool_make_code),
    ACT("--check-sticks", "", tool_check_sticks),
    ACT("--prompt-sheet", "FILE", tool_prompt_sheet),
    ACT("--check-codes", "", tool_check_codes),
    ACT("--version", "", tool_version),
    ACT("--check-sdl", "", tool_check_sdl),

    // Data, folders and saves.
    TEXT("--data", "PATH", DataPath),
    TEXT("--game", "PATH", Opts.image),
    TEXT("--image", "PATH", Opts.image),
    FLAG("--prepare", Opts.prepare, 1),
    ACT("--portable", "", act_portable),
    TEXT("--saves", "FOLDER", Opts.saves),
    TEXT("--import-card", "FILE", Opts.import_card),
    TEXT("--pick-card", "FILE", Opts.pick_card),
    TEXT("--pick-export", "FILE", Opts.pick_export),
    TEXT("--pick-export-europe", "FILE", Opts.pick_export_europe),
    ACT("--dump-read", "HEX FILE", act_dump_read),
    TEXT("--dump-files", "FOLDER", Opts.dump_files),
    ACT("--log-files", "", act_log_files),
    TEXT("--wav", "FILE", Opts.wav),

    // Mods and heroes.
    ACT("--mods-dir", "FOLDER", act_mods_dir),
    ACT("--mod", "NAME", act_mod),
    ACT("--texture-pack", "PATH", act_texture_pack),
    TEXT("--dump-textures", "FOLDER", Opts.dump_textures),
    TEXT("--add-hero", "NAME", Opts.add_hero),
    ACT("--dump-hero", "ID FOLDER", act_dump_hero),
    FLAG("--extra-heroes", Opts.extra_heroes, 1),
    ACT("--extra-hero", "N NAME", act_extra_hero),

    // Window, picture and sound.
    ACT("--window", "W H", act_window),
    ACT("--render", "W H", act_render),
    ACT("--fps", "RATE", act_fps), // N or "unlimited": the act reads it
    ACT("--vsync", "N", act_vsync),
    ACT("--antialias", "N", act_antialias),
    ACT("--upscale", "N", act_upscale),
    FLAG("--smooth", Opts.smooth, 1),
    FLAG("--widescreen", Opts.widescreen, 1),
    FLAG("--sharp-icons", Opts.icons, 1),
    FLAG("--buttons-apart", Opts.buttons_apart, 1),
    NUMBER("--draw-every", "N", Opts.draw_every),
    FLAG("--depth-clip", Opts.depth_clip, 1),
    NUMBER("--pretend-cap", "N", Opts.pretend_cap),
    FLAG("--pace-log", Opts.pace_log, 1),
    ACT("--tile", "I N", act_tile),
    ACT("--no-window", "", act_no_window),
    FLAG("--no-draw", Opts.no_draw, 1),
    FLAG("--launcher", Opts.launcher, 1),
    FLAG("--no-launcher", Opts.no_launcher, 1),
    FLAG("--sound", Opts.test_sound, 1),
    FLAG("--no-sound", Opts.no_sound, 1),
    FLAG("--game-clock-sound", Opts.clock_sound, 1),

    // Game.
    FLAG("--skip-intro", Opts.skip_intro, 1),
    FLAG("--skip-loading", Opts.skip_loading, 1),
    FLAG("--cheat-menu", Opts.cheat_menu, 1),
    FLAG("--save-states", Opts.save_states, 1),
    ACT("--language", "ID", act_language),
    ACT("--prompts", "STYLE", act_prompts),
    ACT("--stick-deadzone", "N", act_stick_deadzone),
    ACT("--key-bind", "BUTTON KEY", act_key_bind),
    ACT("--controllers", "COUNT", act_controllers), // N or "none": the act reads it
    NUMBER("--pretend-pads", "N", Opts.pretend_pads),
    ACT("--mode", "N", act_mode),
    HEX("--level-flags", "HEX", Opts.level_flags),
    ACT("--heroes", "A B C D", act_heroes),
    ACT("--points", "A B C D", act_points),
    FLAG("--restart-on-play", Opts.restart_on_play, 1),

    // Scripted input and test runs: every VBLANK becomes an event key.
    ACT("--frames", "VBLANK", act_frames),
    ACT("--then", "", act_then),
    ACT("--turbo", "", act_turbo),
    ACT("--shot", "VBLANK FILE", act_shot),
    ACT("--press", "VBLANK HEX", act_press),
    ACT("--stick", "VBLANK HEX HEX", act_stick), // X and Y in base 16
    ACT("--macro", "VBLANK LIST", act_macro),
    ACT("--macro-until", "VBLANK", act_macro_until),
    ACT("--pad-press", "PAD VBLANK HEX", act_pad_press),
    ACT("--pad-stick", "PAD VBLANK X Y", act_pad_stick),
    {"--pad-unplug", "PAD VBLANK", act_pad_plug, nullptr, nullptr, PAD_EVENT_UNPLUG},
    {"--pad-plug", "PAD VBLANK", act_pad_plug, nullptr, nullptr, PAD_EVENT_PLUG},
    ACT("--key-press", "VBLANK KEY", act_key_press),
    ACT("--mouse", "VBLANK X Y ACTION", act_mouse),
    ACT("--stall", "N FILE", act_stall),
    FLAG("--bot", Opts.bot, 1),
    FLAG("--aim", Opts.aim, 1),
    FLAG("--adventure", Opts.adventure, 1),
    FLAG("--adventure-load", Opts.adventure, 2),
    FLAG("--adventure-resume", Opts.adventure, 3),
    ACT("--challenge", "LEVEL KIND", act_challenge),
    HEX("--cheats", "HEX", Opts.cheats),
    NUMBER("--boss-beat", "VBLANK", Opts.boss_beat), // plain vblanks, not an event key
    NUMBER("--fingerprints", "N", Opts.fingerprints),
    FLAG("--check-crash", Opts.check_crash, 1),

    // Online play: each fills NetOpts.
    TEXT("--host", "ADDRESS", NetOpts.host),
    TEXT("--join", "CODE", NetOpts.join),
    TEXT("--replay", "FILE", NetOpts.replay),
    TEXT("--net-record", "FILE", NetOpts.record),
    NUMBER("--net-joiners", "N", NetOpts.joiners),
    NUMBER("--net-delay", "N", NetOpts.delay),
    NUMBER("--net-lag", "MS", NetOpts.lag),
    NUMBER("--net-loss", "PERCENT", NetOpts.loss),
    NUMBER("--net-patience", "MS", NetOpts.patience),
    NUMBER("--net-differ", "STEP", NetOpts.differ),
    NUMBER("--net-vanish", "STEP", NetOpts.vanish),
    ACT("--net-stall", "STEP MS", act_net_stall),
    FLAG("--online-local", NetOpts.local, 1),
    NUMBER("--online-port", "N", NetOpts.port),
    ACT("--online-pretend-router", "WORD", act_pretend_router),
    TEXT("--online-pretend-network", "NAME", NetOpts.pretend_network),
};

const int32_t NumOptions = (int32_t)(sizeof OptionTable / sizeof OptionTable[0]);
