// The launcher's settings pages: the category column (GAME, VIDEO, CONTROLS, MODS, DATA,
// BACK) and the rows of the chosen category with their values. The GAME rows switch fields of
// the settings, VIDEO hands its rows to the video options, CONTROLS sets the stick dead zone,
// the button prompts and each game button's key or controller button (waiting for a press),
// MODS switches and orders the mods, DATA moves the folders and imports and exports memory
// cards. The dead zone and prompt style are saved at once; the rest when the top page leaves.
// A test run opens no dialog: its answers are given ahead (--pick-card, --pick-export) and
// found waiting by the pages.
#include <cstdio>
#include <cstring>

#include "game/core/ovlsection.h"
#include "pc/launcher/launcher_local.h"
#include "game/front/screens_local.h"
#include "game/shell/pads.h"
#include "game/text/mouse.h"
#include "platform/controls.h"
#include "platform/data/archive.h"
#include "platform/data/card.h"
#include "pc/card_image_dialogs.h"
#include "platform/data/card_image.h"
#include "platform/data/folders.h"
#include "platform/data/mods.h"
#include "pc/host/host.h"
#include "pc/host/platform.h"
#include "platform/prompts.h"
#include "platform/settings.h"
#include "render/video_options.h"

// Runs the category column and the option rows of the settings, from pad and pointer to the texts
// shown. launcher_settings_page steps the categories or the options by Launcher.Screen; the
// options step moves Launcher.Option, keeps it within a ten-row window from FirstShown, and passes
// changes on to the settings, controls, mods, folders or cards. show_settings builds the rows anew
// from the live values at each call, so a change needs no notice to the drawing. Input, pointer
// and drawing share option_count and separator, which say what rows exist and which can be chosen.
// While Launcher.Waiting is 0 or more, a press is being bound and the rest of the options step
// stands still.
enum : int32_t { CAT_GAME = 0, CAT_VIDEO = 1, CAT_CONTROLS = 2, CAT_MODS = 3, CAT_DATA = 4, CAT_BACK = 5 };
static_assert(CAT_CONTROLS == LauncherControlsCategory);
enum : int32_t { KIND_LIST = 0, KIND_VIDEO = 1, KIND_MODS = 2, KIND_CONTROLS = 3, KIND_DATA = 4 };

// setting is the number game_setting takes, which is separate from the row's place in the list.
struct LauncherOption {
    const char *label, *help;
    int32_t setting;
};

struct LauncherCategory {
    const char *name;
    const LauncherOption *rows;
    int32_t count, kind;
};

// LANGUAGE has to stay last: option_count hides it by returning 4 instead of 5.
static const LauncherOption GameOptionsList[5] = {
    {"SKIP INTRO", "START AT THE MAIN MENU, WITHOUT THE LOGOS", 0},
    {"SKIP LOADING", "LOAD IN ONE GO, WITHOUT THE LOADING SCREENS", 1},
    {"CHEAT MENU", "THE ORIGINAL'S HIDDEN CHEATS, IN THE PAUSE MENU", 2},
    {"SAVE STATES", "F1 SAVES AND F2 LOADS IN A LEVEL - NO ACHIEVEMENTS", 3},
    {"LANGUAGE", "EACH PLAYER SEES THEIR OWN, ONLINE TOO", 4},
};

// BACK has no entry, so this must not be indexed with CAT_BACK. The 18 CONTROLS rows are dead
// zone, prompts, a separator, 14 game buttons (rows 3 to 16) and the reset (row 17). The 0 for
// MODS is not its row count; option_count works that out from the mods found.
static const LauncherCategory Categories[5] = {
    {"GAME", GameOptionsList, 5, KIND_LIST}, {"VIDEO", nullptr, 10, KIND_VIDEO},
    {"CONTROLS", nullptr, 18, KIND_CONTROLS}, {"MODS", nullptr, 0, KIND_MODS},
    {"DATA", nullptr, 6, KIND_DATA},
};
static const char *const CategoryNames[6] = {"GAME", "VIDEO", "CONTROLS", "MODS", "DATA", "BACK"};

// The French name is split after \xC7 because a hex escape takes every hex digit that follows, and
// the A of AIS is one.
static const char *const LanguageNames[5] = {"ENGLISH", "FRAN\xC7" "AIS", "DEUTSCH", "ITALIANO", "ESPA\xD1OL"};
static const char *const DataNames[3] = {"SAVES", "SETTINGS", "GAME DATA"};
static const char *const WhereNames[3] = {"GAME FOLDER", "USER FOLDER", "YOUR FOLDER"};

static constexpr int32_t SoundMove = 400, SoundChoose = 402, SoundFail = 900;
static constexpr int32_t KeyEscape = 41, WaitLimit = 300, RowsShown = 10;
// The button rows lie between these two: row 3 is game button 0 and row 16 is button 13.
static constexpr int32_t ControlsFirstButton = 3, ControlsReset = 17;

// The mods page's folder check: frames on the page and the chosen mod's key while it runs.
OVL_MODE(title) static int32_t ModsFrames;
OVL_MODE(title) static char ModsKey[128];

static bool test_run() { return settings()->test_run != 0; }

// The number of rows, separators included; BACK and anything out of range have none. MODS has
// three fixed rows ahead of its mods, so mod i is row i + 3 everywhere in this code.
static int32_t option_count(int32_t category)
{
    if (category < 0 || category >= CAT_BACK)
        return 0;
    const LauncherCategory &c = Categories[category];
    if (c.kind == KIND_MODS)
        return mods_count() + 3;
    if (category == CAT_GAME)
        return archive_languages() == 0 ? 4 : 5;
    return c.count;
}

// Rows that are only a dividing text. No two are neighbours, so move_option needs just one extra
// step to get past one.
static bool separator(int32_t category, int32_t row)
{
    return ((category == CAT_CONTROLS || category == CAT_MODS) && row == 2) || (category == CAT_DATA && row == 3);
}

// Gives the field itself, so that change_setting can write through it and describe can read it.
// Every number outside 0 to 3 means the language.
static int32_t *game_setting(int32_t setting)
{
    Settings *s = settings();
    switch (setting) {
    case 0:
        return &s->skip_intro;
    case 1:
        return &s->skip_loading;
    case 2:
        return &s->cheat_menu;
    case 3:
        return &s->save_states;
    default:
        return &s->language;
    }
}

// A folder row's place one step on in the direction, skipping places that can't be used.
static void move_folder(int32_t row, int32_t direction)
{
    if (folders_in_use(row))
        return; // this run's folder is the command line's: the row shows it and stays
    const int32_t now = folders_where(row);
    int32_t place = now;
    // Three steps come back to the place it started from, so the search ends even when no other
    // place can be used.
    for (int32_t step = 0; step < 3; step++) {
        // The added 3 keeps the result in 0 to 2 when moving left: from 0, -1 % 3 is -1, and (-1 +
        // 3) % 3 is 2.
        place = ((place + direction) % 3 + 3) % 3;
        if (folders_can(row, place))
            break;
    }
    if (place == now || !folders_can(row, place))
        return;
    folders_set(row, place);
    if (test_run())
        std::printf("data: %s in %d\n", DataNames[row], place);
}

// direction is 1 for CROSS or RIGHT and -1 for LEFT. Rows that open something act only on 1, so
// LEFT on them opens nothing.
static void change_setting(int32_t category, int32_t row, int32_t direction)
{
    switch (category) {
    case CAT_GAME: {
        if (row < 0 || row >= option_count(CAT_GAME))
            return;
        int32_t *value = game_setting(GameOptionsList[row].setting);
        // The first four settings are switches, which flip in either direction. The language wraps
        // over its five values: LEFT from 0 gives 4.
        if (GameOptionsList[row].setting < 4)
            *value = *value ? 0 : 1;
        else
            *value = ((*value + direction) % 5 + 5) % 5;
        settings_apply();
        break;
    }
    case CAT_VIDEO:
        video_option_change(row, direction);
        break;
    case CAT_MODS:
        if (row == 0 && direction > 0)
            mods_open_folder();
        else if (row == 1 && direction > 0)
            mods_open_hero_tool();
        else if (row >= 3) {
            const ModRecord *mod = mods_info(row - 3);
            // A mod with no textures, files or heroes can't be switched; describe shows the same
            // case as BROKEN.
            if (mod && (mod->textures || mod->files || mod->heroes)) {
                mods_set_on(row - 3, mod->active ? 0 : 1);
                mods_apply_textures();
            }
        }
        settings_apply();
        break;
    case CAT_DATA:
        if (row >= 0 && row < 3)
            move_folder(row, direction);
        else if (row == 4 && direction > 0 && !test_run())
            card_import_choose(host_window());
        else if (row == 5 && direction > 0 && !test_run())
            card_export_choose(host_window());
        break;
    default:
        break;
    }
}

// ---- page 1 and 2 input

static void choose_category()
{
    menu_sfx(SoundChoose);
    Launcher.Option = 0;
    Launcher.FirstShown = 0;
    if (Launcher.Category == CAT_MODS) {
        // Scanned before the page opens, so its rows match the folder from the first step. The
        // frame count starts again with it, which puts the first check for changes 30 frames
        // later.
        mods_scan();
        settings_apply();
        ModsFrames = 0;
    }
    go_to_screen(LAUNCHER_OPTIONS);
}

static void categories_page(uint32_t pad)
{
    if ((pad & PAD_DOWN) && Launcher.Category < CAT_BACK) {
        Launcher.Category++;
        // The right column already shows the rows of the category under the cursor, so a new
        // category has to begin at its first row.
        Launcher.FirstShown = 0;
        menu_sfx(SoundMove);
    } else if ((pad & PAD_UP) && Launcher.Category > 0) {
        Launcher.Category--;
        Launcher.FirstShown = 0;
        menu_sfx(SoundMove);
    }
    // BACK opens nothing, so RIGHT does nothing on it, while START counts here and not on the
    // other categories.
    if (Launcher.Category == CAT_BACK) {
        if (pad & (PAD_CROSS | PAD_START)) {
            menu_sfx(SoundChoose);
            go_to_screen(LAUNCHER_TOP);
            return;
        }
    } else if (pad & (PAD_CROSS | PAD_RIGHT)) {
        choose_category();
        return;
    }
    if (pad & PAD_TRIANGLE) {
        menu_sfx(SoundChoose);
        go_to_screen(LAUNCHER_TOP);
    }
}

static int32_t *binds(bool controller) { return controller ? settings()->pads : settings()->keys; }

static void end_wait()
{
    Launcher.Waiting = -1;
    // The button just pressed may still be down. options_page ignores the pad until player 1 has
    // let go, so the new binding doesn't also act as a choice on the page.
    Launcher.Settling = 1;
}

// A key, click or button for the awaited game button; Escape or 300 frames give up.
static void key_wait()
{
    // All three are read on every frame, whichever is used, so a press of another kind isn't left
    // waiting for a later frame.
    const int32_t key = host_key_pressed_any(), click = host_mouse_pressed_any(), button = host_button_pressed_any();
    const int32_t index = Launcher.Waiting;
    // Escape cancels and so can't be bound. The count starts at 300 and falls before the test, so
    // the 300th frame gives up even if a press arrives on it.
    if (key == KeyEscape || --Launcher.WaitFrames <= 0) {
        menu_sfx(SoundFail);
        end_wait();
        return;
    }
    // A key goes before a click and a click before a button. Clicks are stored among the keys.
    // Button 0 is a real button, hence >= 0 for buttons but > 0 for the others.
    int32_t code = key > 0 ? key : click > 0 ? click : -1;
    const bool controller = code < 0 && button >= 0;
    if (controller)
        code = button;
    if (code < 0)
        return;
    controls_bind(binds(controller), index, code);
    menu_sfx(SoundChoose);
    if (test_run())
        std::printf("controls: %s is %s %s at vblank %u\n", control_name(index), controller ? "button" : "key",
                    controller ? controls_button_id(code) : controls_key_id(code), platform_vblanks());
    end_wait();
}

// After a rescan the mods may stand in other rows, so the cursor looks for its mod by key instead
// of keeping its row number.
static void select_mod_by_key()
{
    const int32_t count = mods_count();
    for (int32_t k = 0; k < count; k++)
        if (const ModRecord *mod = mods_info(k); mod && std::strcmp(mod->key, ModsKey) == 0) {
            Launcher.Option = k + 3;
            return;
        }
    // The chosen mod is gone and the cursor is past the end: it goes to the last mod, or to row 1
    // when there are none, because row 2 is the separator. With four mods left, row 7 becomes row
    // 6.
    if (Launcher.Option >= count + 3)
        Launcher.Option = count > 0 ? count + 2 : 1;
}

static void mods_check()
{
    // The folder is looked at on every 30th frame only.
    if (++ModsFrames % 30 != 0)
        return;
    ModsKey[0] = 0;
    // The key is copied before the rescan, since afterwards the same index may give another mod.
    if (const ModRecord *mod = Launcher.Option >= 3 ? mods_info(Launcher.Option - 3) : nullptr)
        std::snprintf(ModsKey, sizeof ModsKey, "%s", mod->key);
    if (!mods_rescan_if_changed())
        return;
    settings_apply();
    select_mod_by_key();
}

// Takes the answer of a card import or export, where 0 means none yet and a negative result is a
// failure. The text is shown either way and the sound tells them apart.
static void cards_answer()
{
    char text[256] = "";
    int32_t result = card_import_poll(text, sizeof text);
    // An import that succeeded has changed the saves, so the card is set up again.
    if (result == 1)
        card_init();
    // An export is looked at only when the import had no answer, so one step never has two
    // messages to show.
    if (result == 0 && card_export_ready()) {
        card_init();
        result = card_export_poll(text, sizeof text);
    }
    if (result == 0)
        return;
    say_message(text);
    // Counted down by show_settings, one for each call; until it reaches 0 the message covers the
    // help lines.
    Launcher.ImportShown = 240;
    menu_sfx(result < 0 ? SoundFail : SoundChoose);
}

// Pad 0's directions come from its stick: it reads a stick, no d-pad button is held (a held one
// wins, and puts its own values into the stick) and the stick lies beyond 37..218.
static bool stick_pushed()
{
    if (!(Pads[0].status & PAD_STICKS_READ) || (Pads[0].buttons & PAD_DPAD))
        return false;
    const int32_t x = Pads[0].sticks[2], y = Pads[0].sticks[3];
    // 37 and 218 themselves still count as rest.
    return x < 37 || x > 218 || y < 37 || y > 218;
}

static void move_option(uint32_t pad)
{
    const int32_t category = Launcher.Category, count = option_count(category);
    int32_t at = Launcher.Option;
    if (pad & PAD_DOWN) {
        int32_t next = at + 1;
        // From row 1 of CONTROLS, DOWN meets separator 2 and goes on to 3.
        if (separator(category, next))
            next++;
        // Tested after the separator is passed: with no mods there are three rows, so DOWN from
        // row 1 arrives at 3, finds nothing there, and the cursor stays.
        if (next < count) {
            Launcher.Option = next;
            menu_sfx(SoundMove);
        }
    } else if ((pad & PAD_UP) && at > 0) {
        int32_t next = at - 1;
        if (separator(category, next))
            next--;
        if (next >= 0) {
            Launcher.Option = next;
            menu_sfx(SoundMove);
        }
    }
}

static void move_mod(uint32_t pad)
{
    const int32_t row = Launcher.Option, by = (pad & PAD_L1) ? -1 : (pad & PAD_R1) ? 1 : 0;
    // The lower bound of 3 keeps a mod from changing places with the fixed rows above the list.
    if (!by || row < 3 || row + by < 3 || row + by >= option_count(CAT_MODS))
        return;
    mods_move(row - 3, by);
    // The cursor goes with the mod, so repeated presses carry the same one further.
    Launcher.Option = row + by;
    mods_apply_textures();
    settings_apply();
    menu_sfx(SoundMove);
}

static void controls_action(uint32_t pad)
{
    Settings *s = settings();
    const int32_t row = Launcher.Option;
    const bool on = (pad & (PAD_CROSS | PAD_RIGHT)) != 0, left = (pad & PAD_LEFT) != 0;
    if (row == 0 && (on || left)) {
        // Steps through 0, 10 and so on to 60. LEFT adds 6, which is one back modulo 7: 0 gives
        // 60. The division drops the units first, so a stored 25 goes to 30 on RIGHT.
        s->stick_deadzone = ((s->stick_deadzone / 10 + (on ? 1 : 6)) % 7) * 10;
        settings_save();
        if (test_run())
            std::printf("controls: stick deadzone %d\n", s->stick_deadzone);
        menu_sfx(SoundMove);
    } else if (row == 1 && (on || left)) {
        // The extra + 7 brings a negative stored value back into 0 to 6 as well.
        s->button_prompts = ((s->button_prompts + (on ? 1 : 6)) % 7 + 7) % 7;
        settings_save();
        if (test_run())
            std::printf("controls: button prompts %s\n", prompts_id(s->button_prompts));
        menu_sfx(SoundMove);
    } else if (row == ControlsReset && on) {
        controls_default_keys(s->keys);
        controls_default_buttons(s->pads);
        if (test_run())
            std::printf("controls: keys and buttons as they were\n");
        menu_sfx(SoundChoose);
        // The press that chose the reset is still held, and the buttons may now mean something
        // else; the page waits for the release.
        Launcher.Settling = 1;
    } else if (row >= ControlsFirstButton && row < ControlsReset && on) {
        // Reads and drops what is pending. Without this, the press that chose the row would be
        // bound at once by the first key_wait.
        host_key_pressed_any();
        host_mouse_pressed_any();
        host_button_pressed_any();
        Launcher.Waiting = row - ControlsFirstButton;
        Launcher.WaitFrames = WaitLimit;
        menu_sfx(SoundMove);
    }
}

static void options_page(uint32_t pad)
{
    const int32_t category = Launcher.Category;
    // Comes before everything else and returns, so a press meant for binding, such as TRIANGLE,
    // can't also move the cursor or leave the page.
    if (category == CAT_CONTROLS && Launcher.Waiting >= 0) {
        key_wait();
        return;
    }
    if (Launcher.Settling) {
        if (Pads[0].pad_held & 0xFFFF)
            return;
        Launcher.Settling = 0;
    }
    if (category == CAT_DATA) {
        const int answer = folders_poll();
        if (answer < 0) { // no folder dialog on this system: said, not silently dropped
            say_message("THE FOLDER DIALOG DIDN'T OPEN: SEE THE LOG");
            Launcher.ImportShown = 240;
        }
        if (answer != 0)
            menu_sfx(answer < 0 ? SoundFail : SoundChoose);
    }
    // Runs before the cursor moves, because a rescan can change both the number of rows and the
    // chosen one.
    if (category == CAT_MODS)
        mods_check();
    // On the dead-zone row the stick is pushed to try it out. Its direction bits are taken away,
    // so that the trial neither moves the cursor nor changes the value; the d-pad still works.
    if (category == CAT_CONTROLS && Launcher.Option == 0 && stick_pushed())
        pad &= ~(uint32_t)PAD_DPAD;
    cards_answer();
    move_option(pad);
    if (category == CAT_MODS)
        move_mod(pad);
    // Scrolls just far enough to keep the cursor in view: from the top, option 12 gives 12 - 10 +
    // 1, so rows 3 to 12 are shown.
    if (Launcher.Option < Launcher.FirstShown)
        Launcher.FirstShown = Launcher.Option;
    else if (Launcher.Option >= Launcher.FirstShown + RowsShown)
        Launcher.FirstShown = Launcher.Option - RowsShown + 1;
    const int32_t row = Launcher.Option;
    // CONTROLS handles LEFT, RIGHT and CROSS itself and never gets to change_setting.
    if (category == CAT_CONTROLS)
        controls_action(pad);
    else if (category == CAT_DATA && row < 3 && (pad & PAD_CROSS)) {
        // CROSS on a folder row opens the folder dialog, while LEFT and RIGHT go on to
        // change_setting and step through the places. A folder given for this run only gets the
        // failure sound.
        const bool fixed = folders_in_use(row) != nullptr; // the command line's folder for this run
        if (!test_run() && !fixed)
            folders_choose(row);
        menu_sfx(fixed ? SoundFail : SoundChoose);
    } else if (pad & (PAD_CROSS | PAD_RIGHT)) {
        change_setting(category, row, 1);
        menu_sfx(SoundMove);
    } else if (pad & PAD_LEFT) {
        change_setting(category, row, -1);
        menu_sfx(SoundMove);
    }
    // Waiting is tested again because controls_action may have begun a wait in this very step;
    // TRIANGLE pressed along with CROSS must not leave the page then.
    if (Launcher.Waiting < 0 && (pad & PAD_TRIANGLE)) {
        menu_sfx(SoundChoose);
        go_to_screen(LAUNCHER_CATEGORIES);
    }
}

void launcher_settings_page(uint32_t pad)
{
    if (Launcher.Screen == LAUNCHER_CATEGORIES)
        categories_page(pad);
    else
        options_page(pad);
}

// The pointer over the two columns: hovering chooses, a click counts as CROSS.
uint32_t launcher_settings_mouse(const MousePointer &m)
{
    // While a key is awaited a click is the press being bound, and the pointer moves nothing.
    if (!(m.moved || m.left) || (Launcher.Screen == LAUNCHER_OPTIONS && Launcher.Waiting >= 0))
        return 0;
    // Both columns start at y = -112.
    const float y = m.y + 112;
    if (m.x >= -304 && m.x <= -90 && y >= 0) {
        // Categories are 34 units high, so y from 0 up to 204 covers the six of them.
        const int32_t at = (int32_t)(y / 34);
        if (at >= 6)
            return 0;
        if (m.left) {
            // Going back to page 1 first lets the returned CROSS reach categories_page, which
            // opens the category clicked. On page 2 it would act on the current option instead.
            if (Launcher.Screen == LAUNCHER_OPTIONS)
                go_to_screen(LAUNCHER_CATEGORIES);
            Launcher.Category = at;
            Launcher.FirstShown = 0;
            return PAD_CROSS;
        }
        // Hovering changes the category only on page 1; on page 2 it would replace the rows the
        // player is working in.
        if (Launcher.Screen == LAUNCHER_CATEGORIES && at != Launcher.Category) {
            Launcher.Category = at;
            Launcher.FirstShown = 0;
        }
        return 0;
    }
    if (Launcher.Category == CAT_BACK || m.x < -80 || m.x > 304 || y < 0)
        return 0;
    // Options are 24 units high and counted from the top of the window: y = 50 is the third shown,
    // and with FirstShown 3 that is row 5.
    const int32_t shown = (int32_t)(y / 24), row = shown + Launcher.FirstShown;
    if (shown >= RowsShown || row >= option_count(Launcher.Category) || separator(Launcher.Category, row))
        return 0;
    if (Launcher.Screen == LAUNCHER_OPTIONS) {
        Launcher.Option = row;
        return m.left ? (uint32_t)PAD_CROSS : 0u;
    }
    if (!m.left)
        return 0;
    // Kept apart from Launcher.Option, because the CROSS returned here leads to choose_category,
    // which sets the option to 0.
    Launcher.MouseOption = row;
    return PAD_CROSS;
}

// ---- what the pages show

static void set_row(int32_t n, const char *text, int32_t colour)
{
    SubObject *sub = launcher_row(n);
    sub_set_text(sub, text);
    sub_set_colour(sub, colour);
}

// A button's controller label, with the face buttons as the font's own pictures.
static const char *button_picture(const char *label)
{
    static const char *const Face[4][2] = {
        {"CROSS", "\xFC"}, {"CIRCLE", "\xFD"}, {"SQUARE", "\xFF"}, {"TRIANGLE", "\xFE"}};
    // Only the whole label matches, so a longer label that contains one of these words stays text.
    // A null label becomes an empty text.
    for (const auto &f : Face)
        if (label && std::strcmp(label, f[0]) == 0)
            return f[1];
    return label ? label : "";
}

// A row's label when it is a fixed text longer than a label's room: shown from here.
OVL_MODE(title) static const char *long_label;

// The row's label and value into label (19 bytes) and value (32 bytes); its help lines into
// help1 and help2 (49 bytes each) when they are asked for.
static void describe(int32_t category, int32_t row, char *label, char *value, char *help1, char *help2)
{
    // Taken from the Launcher buffers, since sizeof on the char pointers passed in would give a
    // pointer's size. The caller's buffers must be at least this large.
    const size_t L = sizeof Launcher.Labels[0], V = sizeof Launcher.Values[0], H = LauncherLine;
    label[0] = value[0] = 0;
    if (help1)
        help1[0] = help2[0] = 0;
    Settings *s = settings();
    switch (category) {
    case CAT_GAME: {
        const LauncherOption &o = GameOptionsList[row];
        std::snprintf(label, L, "%s", o.label);
        const int32_t v = *game_setting(o.setting);
        // A language number outside 0 to 4 is shown as the first name instead of reading past the
        // table.
        std::snprintf(value, V, "%s", o.setting == 4 ? LanguageNames[v >= 0 && v < 5 ? v : 0] : v ? "ON" : "OFF");
        if (help1)
            std::snprintf(help1, H, "%s", o.help);
        break;
    }
    case CAT_VIDEO:
        std::snprintf(label, L, "%s", video_option_label(row));
        video_option_value(row, value, (int32_t)V);
        if (help1)
            std::snprintf(help1, H, "%s", video_option_help(row));
        break;
    case CAT_CONTROLS:
        if (row == 0) {
            std::snprintf(label, L, "STICK DEADZONE");
            if (s->stick_deadzone == 0)
                std::snprintf(value, V, "ORIGINAL");
            else
                std::snprintf(value, V, "%d%%", s->stick_deadzone);
            if (help1)
                std::snprintf(help1, H, "HOW FAR OUT A STICK GOES: GREEN MOVES YOU");
        } else if (row == 1) {
            std::snprintf(label, L, "PROMPTS");
            std::snprintf(value, V, "%s", prompts_name(s->button_prompts));
            if (help1) {
                if (s->button_prompts == 0)
                    std::snprintf(help1, H, "BY WHAT PLAYER 1 LAST PRESSED: NOW %s", prompts_name(prompts_showing()));
                else if (s->button_prompts == 1)
                    std::snprintf(help1, H, "THE GAME'S OWN PLAYSTATION BUTTONS");
                else
                    std::snprintf(help1, H, "THESE BUTTONS, WHATEVER PLAYER 1 PRESSES");
            }
        } else if (row == 2) {
            // Longer than the 18 characters a label holds, so it goes through long_label, and
            // label stays empty.
            long_label = "- - - - - - - - - - - - - - - - -";
        } else if (row < ControlsReset) {
            const int32_t index = row - ControlsFirstButton;
            std::snprintf(label, L, "%s", control_name(index));
            if (Launcher.Waiting == index)
                std::snprintf(value, V, "PRESS ONE NOW");
            else if (index < 4)
                std::snprintf(value, V, "%s", button_picture(control_name(index)));
            else if (!host_using_gamepad())
                font_text(value, (int32_t)V, controls_key_label(s->keys[index]));
            else
                std::snprintf(value, V, "%s", button_picture(controls_button_label(s->pads[index])));
            if (help1) {
                if (Launcher.Waiting == index)
                    std::snprintf(help1, H, "A KEY, CLICK OR BUTTON FOR %s, OR ESC", control_name(index));
                else
                    std::snprintf(help1, H, "\xFC THEN A KEY, CLICK OR BUTTON FOR IT");
            }
        } else {
            std::snprintf(label, L, "RESET TO DEFAULTS");
            if (help1)
                std::snprintf(help1, H, "EVERY KEY AND BUTTON BACK AS IT WAS");
        }
        break;
    case CAT_MODS:
        if (row == 0) {
            std::snprintf(label, L, "OPEN MODS FOLDER");
            if (help1) {
                std::snprintf(help1, H, "PUT MOD ZIPS IN IT, AND THEY SHOW UP HERE");
                std::snprintf(help2, H, "WHERE TWO CHANGE ONE THING, THE HIGHER ONE WINS");
            }
        } else if (row == 1) {
            const bool there = mods_hero_tool_there() != 0;
            // HERO TOOL NOT FOUND has 19 characters, one more than fits beside the end byte of a
            // label.
            long_label = there ? "OPEN HERO TOOL" : "HERO TOOL NOT FOUND";
            if (help1) {
                std::snprintf(help1, H, "MAKE A HERO FROM A 3D MODEL, AS A MOD");
                std::snprintf(help2, H, "%s",
                              there ? "A HERO IT EXPORTS SHOWS UP BELOW AS A MOD" : "NOT FOUND BESIDE THE GAME");
            }
        } else if (row == 2) {
            long_label = "- - - - - YOUR MODS - - - - -";
        } else if (const ModRecord *mod = mods_info(row - 3)) {
            char title[300];
            // A title can be of any length; font_text below cuts it to the label's room.
            std::snprintf(title, sizeof title, "%s%s", mod->heroes ? "HERO: " : "", mod->title);
            font_text(label, (int32_t)L, title);
            const bool broken = !(mod->textures || mod->files || mod->heroes);
            std::snprintf(value, V, "%s", broken ? "BROKEN" : mod->active ? "ON" : "OFF");
            if (!help1)
                break;
            char text[300];
            // The first text that applies is shown: an error, then the mod's own description, then
            // a count of what it holds.
            if (mod->error[0])
                std::snprintf(text, sizeof text, "%s", mod->error);
            else if (mod->description[0])
                std::snprintf(text, sizeof text, "%s", mod->description);
            else if (mod->heroes && !mod->textures && !mod->files)
                std::snprintf(text, sizeof text, "%d %s OF ITS OWN", mod->heroes, mod->heroes == 1 ? "HERO" : "HEROES");
            else if (mod->textures && mod->files)
                std::snprintf(text, sizeof text, "%d TEXTURES AND %d FILES", mod->textures, mod->files);
            else if (mod->textures)
                std::snprintf(text, sizeof text, "%d %s", mod->textures, mod->textures == 1 ? "TEXTURE" : "TEXTURES");
            else
                std::snprintf(text, sizeof text, "%d %s", mod->files, mod->files == 1 ? "FILE" : "FILES");
            font_text(help1, (int32_t)H, text);
            if (mod->place == 1)
                std::snprintf(text, sizeof text, "A TEXTURE PACK FROM THE PACKS FOLDER");
            else {
                const bool v = mod->version[0] != 0, a = mod->author[0] != 0;
                // Gives VERSION x BY y, only one of the halves, or an empty line, depending on
                // which texts the mod has.
                std::snprintf(text, sizeof text, "%s%s%s%s", v ? "VERSION " : "", mod->version,
                              v && a ? " BY " : a ? "BY " : "", mod->author);
            }
            font_text(help2, (int32_t)H, text);
        }
        break;
    case CAT_DATA:
        if (row < 3) {
            std::snprintf(label, L, "%s", DataNames[row]);
            const int32_t where = folders_where(row);
            // A run given --saves shows the folder it uses, not the place kept for other runs.
            const char *in_use = folders_in_use(row);
            // A place outside 0 to 2 gives an empty value instead of reading past WhereNames.
            std::snprintf(value, V, "%s", in_use ? "THIS RUN'S" : where >= 0 && where < 3 ? WhereNames[where] : "");
            if (help1)
                launcher_path_lines(in_use ? in_use : folders_path_only(row), help1, help2); // shown, not made
        } else if (row == 3) {
            long_label = "- - - PS1 MEMORY CARD - - -";
        } else if (row == 4) {
            std::snprintf(label, L, "IMPORT FROM A CARD");
            if (help1) {
                std::snprintf(help1, H, "AN EMULATOR'S .SRM, .MCD OR .MCR, USA OR EUROPE");
                std::snprintf(help2, H, "ITS SAVES REPLACE YOURS: THOSE ARE KEPT");
            }
        } else {
            std::snprintf(label, L, "EXPORT TO A CARD");
            if (help1) {
                std::snprintf(help1, H, "YOUR SAVES ON A CARD FOR AN EMULATOR");
                std::snprintf(help2, H, "USA OR EUROPE: ONTO A CARD, ITS OTHERS KEPT");
            }
        }
        break;
    default:
        break;
    }
}

// Both buffers must hold 49 bytes. A null path leaves both lines empty.
void launcher_path_lines(const char *path, char *line1, char *line2)
{
    line1[0] = line2[0] = 0;
    if (!path)
        return;
    char shown[512];
    int32_t n = (int32_t)std::strlen(path);
    // The last character is dropped without a look at it, so the path has to end with its
    // separator.
    if (n > 0)
        n--; // the separator at the end
    if (n > (int32_t)sizeof shown - 1)
        n = (int32_t)sizeof shown - 1;
    for (int32_t i = 0; i < n; i++) {
        char c = path[i];
        // Both kinds of slash become a backslash and letters become capitals. Anything outside the
        // listed marks becomes a space, byte by byte, so a letter stored as two bytes gives two
        // spaces. The test of c comes before strchr because strchr would also find the end byte.
        if (c == '/' || c == '\\')
            c = '\\';
        else if (c >= 'a' && c <= 'z')
            c = (char)(c - 'a' + 'A');
        else if (!((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || (c && std::strchr(".,':!=+-?% ", c))))
            c = ' ';
        shown[i] = c;
    }
    shown[n] = 0;
    constexpr int32_t First = 44, Second = 48;
    if (n <= First) {
        // The + 1 copies the end byte too.
        std::memcpy(line1, shown, (size_t)n + 1);
        return;
    }
    int32_t cut = First;
    for (int32_t p = First - 1; p >= 0; p--)
        if (shown[p] == '\\') {
            cut = p + 1;
            break;
        }
    std::memcpy(line1, shown, (size_t)cut);
    line1[cut] = 0;
    std::snprintf(line2, (size_t)Second + 1, "%s", shown + cut);
}

// The first match wins, so the tests go from the narrow cases to the wide ones; the folder fixed
// for this run has to come before the general folder line.
static const char *bottom_line()
{
    const int32_t c = Launcher.Category, row = Launcher.Option;
    const bool two = Launcher.Screen == LAUNCHER_OPTIONS;
    if (two && c == CAT_MODS && row >= 3)
        return "\xFC ON OR OFF, L1 - R1 MOVE IT UP OR DOWN, \xFE BACK";
    if (two && c == CAT_DATA && row < 3 && folders_in_use(row))
        return "UP - DOWN CHOOSE, \xFE BACK"; // the command line's folder: nothing to change
    if (two && c == CAT_DATA && row < 3)
        return "LEFT - RIGHT WHERE, \xFC PICK A FOLDER, \xFE BACK";
    if (two && (c == CAT_MODS || c == CAT_DATA))
        return "UP - DOWN CHOOSE, \xFC BUTTON TO OPEN, \xFE BACK";
    // Empty during a wait, since the buttons this line would name are then presses to be bound.
    if (c == CAT_CONTROLS && Launcher.Waiting >= 0)
        return "";
    if (two && c == CAT_CONTROLS && row <= 1)
        return "UP - DOWN CHOOSE, LEFT - RIGHT CHANGE, \xFE BACK";
    if (two && c == CAT_CONTROLS && row == ControlsReset)
        return "UP - DOWN CHOOSE, \xFC BUTTON TO RESET, \xFE BACK";
    if (c == CAT_CONTROLS)
        return "UP - DOWN CHOOSE, \xFE BACK";
    if (two)
        return "UP - DOWN CHOOSE, LEFT - RIGHT CHANGE, \xFE BACK";
    return "UP - DOWN TO CHOOSE, RIGHT OR \xFC BUTTON TO OPEN";
}

void show_settings()
{
    enum : int32_t { ROW_LINE1 = 2, ROW_BOTTOM = 3, ROW_MENU = 4, ROW_PAIRS = 10, ROW_LINE2 = 30 };
    const bool two = Launcher.Screen == LAUNCHER_OPTIONS;
    const int32_t category = Launcher.Category, count = option_count(category);
    // CONTROLS has a laying of its own, but moving between categories keeps the same page, so
    // go_to_screen doesn't see the change. The rows are laid here before any text is set, as
    // place_screen builds the slot from nothing.
    if ((category == CAT_CONTROLS) != (Launcher.LaidControls != 0))
        place_screen();
    // Row 31 appears only while the cursor is on the dead-zone row and no press is awaited.
    sub_show(launcher_row(31), two && category == CAT_CONTROLS && Launcher.Option == 0 && Launcher.Waiting < 0);
    prompts_keys_only(category == CAT_CONTROLS ? 1 : 0);
    for (int32_t k = 0; k < 6; k++)
        set_row(ROW_MENU + k, CategoryNames[k], k == category ? 2 : two ? 3 : 0);
    set_row(ROW_BOTTOM, bottom_line(), 4);
    char *help1 = Launcher.Help, *help2 = Launcher.Help + LauncherLine;
    help1[0] = help2[0] = 0;
    for (int32_t k = 0; k < RowsShown; k++) {
        const int32_t row = Launcher.FirstShown + k;
        char *label = Launcher.Labels[k], *value = Launcher.Values[k];
        label[0] = value[0] = 0;
        // describe sets this for a few rows only; left as it was, one row's text would show on the
        // rows after it.
        long_label = nullptr;
        const bool chosen = two && row == Launcher.Option;
        if (category < CAT_BACK && row < count) {
            char raw[32];
            // Only the chosen row gets the help buffers, so the other nine can't overwrite its
            // lines.
            describe(category, row, label, raw, chosen ? help1 : nullptr, chosen ? help2 : nullptr);
            // These rows have no value to step with LEFT and RIGHT, so they get no arrows.
            const bool plain = (category == CAT_CONTROLS && row >= 2) || (category == CAT_DATA && row >= 3);
            // 26 characters and the four of the arrows make 30, which fits the 32-byte value with
            // its end byte.
            if (chosen && raw[0] && !plain)
                std::snprintf(value, sizeof Launcher.Values[k], "< %.26s >", raw);
            else
                std::snprintf(value, sizeof Launcher.Values[k], "%s", raw);
        }
        set_row(ROW_PAIRS + 2 * k, long_label ? long_label : label, chosen ? 8 : 4);
        set_row(ROW_PAIRS + 2 * k + 1, value, chosen ? 8 : 4);
    }
    if (!two || !(category == CAT_MODS || category == CAT_DATA))
        help2[0] = 0;
    // The message hides the help lines for as many calls as ImportShown holds; the help is worked
    // out all the same and comes back by itself.
    if (Launcher.ImportShown > 0) {
        Launcher.ImportShown--;
        set_row(ROW_LINE1, Launcher.Message, 4);
        set_row(ROW_LINE2, Launcher.Message + LauncherLine, 4);
    } else {
        set_row(ROW_LINE1, help1, 4);
        set_row(ROW_LINE2, help2, 4);
    }
}
