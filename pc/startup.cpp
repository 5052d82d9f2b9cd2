// Start-up, in the order it must run: the command line; the fault reporter and
// the watchdog; the folders, log and settings (or, in a test run, none of them);
// the jobs that act and end the program (--add-hero, --prepare, --import-card);
// the command line's overrides of the settings for this run; the game data and
// its dumps; the mods; the window; online play; the extra heroes; the overlays.
//
// A test run (--frames or --no-window) reads no folders.ini or settings.ini,
// opens no log file and saves nothing, so that it leaves no trace on the
// machine it runs on: its output is line-buffered standard output only.
#include "pc/startup.h"

#include <SDL3/SDL.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "game/front/frontscreens.h"
#include "game/modes/modes.h"
#include "game/hero/hero_calls.h"
#include "heroes/play/extra_hero.h"
#include "net/net.h"
#include "pc/achievements/achievements.h"
#include "platform/controls.h"
#include "platform/crashlog.h"
#include "platform/data/archive.h"
#include "pc/card_image_dialogs.h"
#include "platform/data/card_image.h"
#include "platform/data/disc.h"
#include "platform/data/folders.h"
#include "platform/data/mods.h"
#include "platform/data/saves.h"
#include "pc/dumps.h"
#include "pc/host/host.h"
#include "pc/hookup.h"
#include "pc/options/options.h"
#include "pc/overlays.h"
#include "pc/host/platform.h"
#include "platform/settings.h"
#include "pc/watchdog.h"
#include "render/gpu/gfx.h"
#include "render/textures/texpack.h"
#include "sound/engine.h"

namespace {

const char *const Where[3] = {"beside the program", "in the user's folder", "in a folder of the player's"};

// --check-crash writes here: the fault reporter must see a write to read-only memory.
const char ReadOnly[] = "--check-crash writes to read-only data";

bool offline()
{
    return !NetOpts.host && !NetOpts.join && !NetOpts.replay;
}

void buffer_stdout(int mode)
{
    std::fflush(stdout);
    std::setvbuf(stdout, nullptr, mode, BUFSIZ);
}

// --add-hero NAME: every mod entry of that name is turned on; a name not in the list is added,
// turned on, while the list has room. The line is printed even when the list was full.
int add_hero(const char *name, bool test_run)
{
    Settings *s = settings();
    bool found = false;
    for (int32_t i = 0; i < s->mod_count; i++) {
        if (SDL_strcasecmp(s->mods[i].name, name) == 0) {
            s->mods[i].on = 1;
            found = true;
        }
    }
    if (!found && s->mod_count < SettingsMods) {
        ModListEntry &m = s->mods[s->mod_count++];
        std::snprintf(m.name, sizeof m.name, "%s", name);
        m.on = 1;
    }
    if (!test_run)
        settings_save();
    std::printf("add-hero: %s on\n", name);
    return 0;
}

// --prepare: the data copied out of the disc image for a launcher that reads the progress
// lines on standard output (unbuffered, so each reaches it at once).
int prepare()
{
    buffer_stdout(_IONBF);
    if (!Opts.image) {
        std::printf("progress 1 No disc image: --prepare needs --game PATH\n");
        return 2;
    }
    std::printf("progress 0 Copying the game's data from your disc\n");
    const char *to = DataPath ? DataPath : (folders_path(FOLDER_DATA), own_data_path());
    if (const char *error = disc_extract_progress(Opts.image, to, prepare_progress)) {
        std::printf("progress 1 %s\n", error);
        return 4;
    }
    std::printf("progress 1 The game's data is in place\n");
    return 0;
}

// The option values that go into the settings first, before the saves folder (each field
// only as its option asks; nothing here is ever saved).
void apply_run_values(bool test_run)
{
    Settings *s = settings();
    s->launcher = offline() && ((!test_run && !Opts.no_launcher) || Opts.launcher);
    s->test_run = test_run;
    s->test_sound = Opts.test_sound;
    s->fingerprints = Opts.fingerprints;
    s->no_sound = Opts.no_sound;
    s->restart_on_play = Opts.restart_on_play;
    // A recording is mixed on the game clock only: a second mix beside the device's would race it.
    s->clock_sound = offline() ? Opts.clock_sound || Opts.wav : 1;
    ClockSoundAsked = s->clock_sound;
    if (Opts.cheat_menu)
        s->cheat_menu = 1;
    if (Opts.save_states)
        s->save_states = 1;
    s->boss_beat = Opts.boss_beat;
    s->bot = Opts.bot;
    s->aim = Opts.aim;
    s->adventure = Opts.adventure;
    s->challenge = Opts.challenge;
    s->stall = Opts.stall;
    s->cheats = (uint32_t)Opts.cheats;
    if (Opts.window_w > 0 && Opts.window_h > 0) {
        s->window_w = Opts.window_w;
        s->window_h = Opts.window_h;
    }
    if (Opts.render_w >= 0 && Opts.render_h >= 0) {
        s->render_w = Opts.render_w;
        s->render_h = Opts.render_h;
    }
}

// The saves folder: --saves, else (not in a test run) the saves place's folder.
void choose_saves(bool test_run)
{
    if (Opts.saves) {
        saves_set_folder(Opts.saves);
        return;
    }
    if (test_run)
        return;
    char folder[1024];
    std::snprintf(folder, sizeof folder, "%s", folders_path(FOLDER_SAVES));
    size_t n = std::strlen(folder);
    if (n > 1 && folder[n - 1] == '/') // the saves layer puts the separator back
        folder[n - 1] = 0;
    saves_set_folder(folder);
}

int import_card(const char *file)
{
    char message[96];
    const char *error = card_import(file, message, sizeof message);
    std::printf("card import: %s\n", error ? error : message);
    if (error && message[0])
        std::printf("card import: %s\n", message);
    return error ? 2 : 0;
}

// --key-bind pairs in the order given; a button or key that names nothing is passed over.
void bind_keys()
{
    Settings *s = settings();
    for (int32_t i = 0; i < NumKeyBinds; i++) {
        int32_t key = controls_key_from_id(KeyBinds[i].key);
        for (int32_t b = 0; b < ControlCount; b++)
            if (key >= 0 && SDL_strcasecmp(control_file_id(b), KeyBinds[i].button) == 0)
                controls_bind(s->keys, b, key);
    }
}

// The rest of the option values, after the saves folder and a card import.
void apply_game_values(bool test_run)
{
    Settings *s = settings();
    s->mode = Opts.mode;
    s->level_flags = Opts.level_flags;
    s->mode_given = Opts.mode_given;
    s->tile_index = Opts.tile_index;
    s->tile_count = Opts.tile_count;
    if (Opts.skip_intro)
        s->skip_intro = 1;
    if (Opts.skip_loading)
        s->skip_loading = 1;
    if (Opts.fps >= 0)
        s->fps = Opts.fps;
    if (Opts.vsync >= 0)
        s->vsync = Opts.vsync;
    if (test_run)
        s->button_prompts = 1; // "original": a test run's pictures don't follow the machine
    if (Opts.button_prompts >= 0)
        s->button_prompts = Opts.button_prompts;
    bind_keys();
    if (Opts.language >= 0)
        s->language = Opts.language;
    if (Opts.stick_deadzone >= 0)
        s->stick_deadzone = Opts.stick_deadzone;
    if (Opts.antialias > 0)
        s->antialias = Opts.antialias;
    if (Opts.smooth)
        s->smooth = 1;
    if (Opts.widescreen)
        s->widescreen = 1;
    if (Opts.upscale > 0)
        s->upscale = Opts.upscale;
    if (Opts.icons)
        s->icons = 1;
    if (Opts.buttons_apart)
        s->buttons_apart = 1;
    if (Opts.extra_heroes)
        s->extra_heroes = 1;
    for (int p = 0; p < 4; p++) {
        s->extra_hero[p] = 0;
        s->heroes[p] = Opts.heroes[p];
        s->points[p] = Opts.points[p] >= 0 ? Opts.points[p] : 0;
    }
    s->points_given = Opts.points[0] >= 0 && Opts.points[1] >= 0 && Opts.points[2] >= 0 && Opts.points[3] >= 0;
}

void log_folders()
{
    const char *where[3];
    for (int kind = 0; kind < 3; kind++) {
        int w = folders_where(kind);
        where[kind] = w >= 0 && w < 3 ? Where[w] : "?";
    }
    std::printf("folders: saves %s, settings %s, data %s%s\n", where[0], where[1], where[2],
                folders_portable() ? " (portable.txt)" : "");
}

// --dump-hero ID FOLDER: the extra hero made with dumps on, and its rides.
int dump_hero(const char *id, const char *folder)
{
    settings()->extra_heroes = 1;
    bonus_heroes_dump_to(folder);
    mods_apply_files();
    int32_t hero = extra_hero_named(id);
    bonus_heroes_dump_rides(id);
    bool made = hero > 0 && bonus_heroes_have(hero);
    std::printf("dump-hero: %s %s\n", id, made ? "made" : "not made");
    return made ? 0 : 1;
}

// Online play from the command line: it starts here, or the program ends with 1.
void start_online()
{
    net_configure(&NetOpts);
    if (offline())
        return;
    int32_t started = net_start();
    if (started > 0) {
        mods_apply_online();
        return;
    }
    // A wait that the user gave up by closing the window ends without a box, and so does a
    // test run: nobody is there to answer it.
    if (started == 0 && StopAt < 0 && !settings()->test_run) {
        char text[1300];
        if (const char *log = crashlog_path())
            std::snprintf(text, sizeof text, "The online game couldn't start. What went wrong is in the log:\n%s", log);
        else
            std::snprintf(text, sizeof text, "The online game couldn't start. What went wrong is in the program's output.");
        SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, "Zibbo Plom", text, host_window());
    }
    platform_finish(1);
}

} // namespace

int startup(int argc, char **argv)
{
    hook_up_layers(); // the tables the layers below call up through, before anything calls them
    // The platform counts the window as absent until start-up has one; whether to open one is
    // decided here: --no-window says not to, else the window is tried once the data is found.
    NoWindow = 0;
    int code = options_read(argc, argv);
    if (code != OPTION_GO_ON)
        return code;
    const bool test_run = Opts.test_run != 0;

    crashlog_install();
    watchdog_start(20000);

    Settings *s = settings();
    if (!test_run) {
        folders_load();
        crashlog_open(folders_path(FOLDER_SETTINGS), Opts.prepare);
        settings_load();
        const char *launcher_mode = std::getenv("RECOMPLAUNCHER_MODE");
        if (launcher_mode && std::strcmp(launcher_mode, "bigpicture") == 0)
            s->fullscreen = 1;
    } else {
        settings_defaults();
    }
    crashlog_system();

    if (Opts.add_hero)
        return add_hero(Opts.add_hero, test_run);
    if (Opts.prepare)
        return prepare();

    Replaying = NetOpts.replay != nullptr;
    achievements_start();
    apply_run_values(test_run);
    if (test_run)
        buffer_stdout(_IOLBF);
    choose_saves(test_run);
    if (Opts.import_card)
        return import_card(Opts.import_card);
    // Scripted runs answer the card dialogs ahead: the menus find the answer waiting.
    if (Opts.pick_card)
        card_import_pretend(Opts.pick_card);
    if (Opts.pick_export)
        card_export_pretend(Opts.pick_export, 0);
    if (Opts.pick_export_europe)
        card_export_pretend(Opts.pick_export_europe, 1);
    apply_game_values(test_run);
    settings_run_values_set(); // what the command line changed holds for this run only
    settings_log("start");
    if (!test_run)
        log_folders();
    if (Opts.check_crash)
        *(volatile char *)ReadOnly = 0; // the fault reporter ends the program here

    if (!startup_find_data(test_run))
        return 0;
    startup_open_data();
    if (Opts.dump_read_to)
        return dump_read((uint32_t)Opts.dump_read_entry, Opts.dump_read_to);
    if (Opts.dump_files)
        return dump_files(Opts.dump_files);

    mods_scan();
    if (Opts.dump_hero_id)
        return dump_hero(Opts.dump_hero_id, Opts.dump_hero_folder);
    if (offline())
        mods_apply_files();
    else
        archive_replace_none(); // the mods agreed in the lobby come with the online start

    host_pretend_pads(Opts.pretend_pads);
    if (Opts.controllers >= 0)
        host_controllers_use(Opts.controllers);
    if (Opts.depth_clip)
        gfx_without_depth_clamp();
    if (Opts.pretend_cap > 0)
        gfx_pretend_cap(Opts.pretend_cap);
    if (Opts.pace_log)
        gfx_pace_log();
    if (!NoWindow && !host_init()) {
        std::fprintf(stderr, "No window; running without one.\n");
        NoWindow = 1;
    }
    if (Opts.wav && !audio_record(Opts.wav)) {
        const int err = errno;
        std::fprintf(stderr, "--wav: %s can't be written (%s)\n", Opts.wav,
                     err == ELOOP ? "a link is at that name, and it's left as it is" : std::strerror(err));
    }
    start_online();
    for (int p = 0; p < 4; p++) {
        if (!Opts.extra_hero[p])
            continue;
        s->extra_hero[p] = extra_hero_named(Opts.extra_hero[p]);
        if (s->extra_hero[p] == 0)
            std::fprintf(stderr, "--extra-hero: no extra hero called %s\n", Opts.extra_hero[p]);
    }
    gfx_draw_every(Opts.draw_every);
    gfx_draw_unseen(Opts.no_draw && NoWindow); // with a window the pictures are seen
    if (Opts.dump_textures)
        texpack_dump_to(Opts.dump_textures);
    RegisterModes(); // the modes' rows in the engine's tables, before the game's data is copied
    FrontRegisterScreens(); // the level's screens and the titles' and hub's rows, the same way
    overlays_init();
    return STARTUP_PLAY;
}
