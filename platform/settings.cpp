// The settings record, its defaults, the values an online game borrows from its host, and
// the log lines that show the settings (the file itself is in settings_file.cpp).
#include "platform/settings.h"

#include <SDL3/SDL.h>

#include <cstdio>
#include <cstring>

#include "platform/controls.h"
#include "platform/prompts.h"
#include "platform/settings_local.h"

// Holds the one settings record and gives callers a pointer to it, so a change made through that
// pointer is seen by the whole program at once. The record starts nearly all zero;
// settings_defaults then fills it from the SettingsRows table, plus the binds, mods and texture
// pack it sets itself. During an online game settings_borrow puts four host values in the record
// and the player's own in Own, until settings_return copies them back. The rest turns ids into
// indexes and back, and prints the record to the log.
static Settings TheSettings = [] {
    Settings s{};
    // Zero would be a real level, so "none" has to be -1 here and in challenge.
    s.mode = -1;
    s.challenge = -1;
    return s;
}();

OwnValues Own;

Settings *settings()
{
    return &TheSettings;
}

// Outside the table's rows, mode is the only run-time field put back; challenge, cheats and the
// others keep what they hold.
void settings_defaults()
{
    Settings &s = TheSettings;
    for (int32_t i = 0; i < SettingsRowCount; i++) {
        const SettingRow &row = SettingsRows[i];
        // A row without a number field is passed over; the binds, mods and texture pack are set
        // after the loop.
        if (row.field)
            s.*row.field = row.fallback;
        if (row.field2)
            s.*row.field2 = row.fallback2;
    }
    s.extra_heroes = 0; // not kept in the file
    controls_default_keys(s.keys);
    controls_default_buttons(s.pads);
    std::memset(s.mods, 0, sizeof s.mods);
    s.mod_count = 0;
    s.texture_pack[0] = 0;
    s.mode = -1;
}

void settings_borrow(int32_t skip_intro, int32_t skip_loading, int32_t cheat_menu, int32_t extra_heroes)
{
    Settings &s = TheSettings;
    // Only the first borrow saves the player's values. A second one before settings_return would
    // otherwise store the host's values as the player's own.
    if (!Own.borrowed) {
        Own.borrowed = 1;
        Own.skip_intro = s.skip_intro;
        Own.skip_loading = s.skip_loading;
        Own.cheat_menu = s.cheat_menu;
        Own.extra_heroes = s.extra_heroes;
    }
    s.skip_intro = skip_intro;
    s.skip_loading = skip_loading;
    s.cheat_menu = cheat_menu;
    s.extra_heroes = extra_heroes;
}

void settings_return()
{
    // Without a borrow Own holds nothing current, and copying it would overwrite the player's
    // settings.
    if (!Own.borrowed)
        return;
    Settings &s = TheSettings;
    s.skip_intro = Own.skip_intro;
    s.skip_loading = Own.skip_loading;
    s.cheat_menu = Own.cheat_menu;
    s.extra_heroes = Own.extra_heroes;
    Own.borrowed = 0;
}

const char *settings_language_id(int32_t index)
{
    static const char *const Ids[5] = {"en", "fr", "de", "it", "es"};
    return index >= 0 && index < 5 ? Ids[index] : "en";
}

int32_t settings_language_from_id(const char *text)
{
    if (!text)
        return -1;
    for (int32_t i = 0; i < 5; i++) {
        const char *id = settings_language_id(i);
        // Case counts here. A text shorter than two characters fails at its terminator, so text[2]
        // is read only after two matching letters.
        if (text[0] != id[0] || text[1] != id[1])
            continue;
        // "en" and "en \n" give 0, but "eng" matches no id and gives -1.
        char next = text[2];
        if (next == 0 || next == ' ' || next == '\t' || next == '\r' || next == '\n')
            return i;
    }
    return -1;
}

// The prompt styles' ids are the prompts' own.
const char *settings_prompt_id(int32_t index)
{
    return prompts_id(index);
}

int32_t settings_prompt_from_id(const char *text)
{
    return prompts_from_id(text);
}

// "id name, id name, ..." of the 14 buttons, cut at the buffer's end.
static void bind_list(char *out, size_t size, const int32_t *binds, const char *(*name)(int32_t))
{
    // Needs size of at least 1, as the terminator is written first.
    size_t at = 0;
    out[0] = 0;
    for (int32_t i = 0; i < ControlCount && at < size - 1; i++) {
        int n = std::snprintf(out + at, size - at, "%s%s %s", i ? ", " : "", control_file_id(i), name(binds[i]));
        if (n < 0)
            break;
        // snprintf returns the full length even when it cuts. With size 2048, at 2040 and n 20,
        // only 7 characters fit, so at becomes 2047 and the loop ends.
        at += (size_t)n < size - at ? (size_t)n : size - 1 - at;
    }
}

void settings_log(const char *name)
{
    const Settings &s = TheSettings;
    char fps[16];
    if (s.fps == 0)
        std::snprintf(fps, sizeof fps, "unlimited");
    else
        std::snprintf(fps, sizeof fps, "%d", s.fps);
    std::printf("settings (%s): %s %dx%d%s, render %dx%d, %s FPS, vsync %d, widescreen %d, "
                "antialias %d, smooth %d, upscale %d, icons %d\n",
                name, s.fullscreen ? "fullscreen" : "window", s.window_w, s.window_h,
                s.maximized ? " maximised" : "", s.render_w, s.render_h, fps, s.vsync, s.widescreen,
                s.antialias, s.smooth, s.upscale, s.icons);
    std::printf("settings (%s): skip intro %d, skip loading %d, cheat menu %d, extra heroes %d, "
                "prompts %s, stick deadzone %d%%, touch buttons apart %d, language %s, online "
                "sound: music %d, fx %d, %s\n",
                name, s.skip_intro, s.skip_loading, s.cheat_menu, s.extra_heroes,
                settings_prompt_id(s.button_prompts), s.stick_deadzone, s.buttons_apart,
                settings_language_id(s.language), s.online_music, s.online_sfx,
                s.online_stereo ? "stereo" : "mono");
    std::printf("settings (%s): save states %d\n", name, s.save_states);
    char list[2048];
    bind_list(list, sizeof list, s.keys, controls_key_id);
    std::printf("settings (%s): keys: %s\n", name, list);
    bind_list(list, sizeof list, s.pads, controls_button_id);
    std::printf("settings (%s): controller buttons: %s\n", name, list);
    size_t at = 0;
    list[0] = 0;
    for (int32_t i = 0; i < s.mod_count && i < SettingsMods; i++) {
        int n = std::snprintf(list + at, sizeof list - at, "%s%s %s", i ? ", " : "", s.mods[i].name,
                              s.mods[i].on ? "on" : "off");
        // A cut entry leaves its beginning in the list; at is set non-zero so that the list is
        // printed below rather than "none".
        if (n < 0 || (size_t)n >= sizeof list - at) {
            at = sizeof list - 1;
            break;
        }
        at += (size_t)n;
    }
    std::printf("settings (%s): mods: %s\n", name, at ? list : "none");
}
