// The settings record, its defaults and its log lines (the settings file comes with the
// settings module).
#include "pc/settings.h"

#include <cstdio>
#include <cstring>

// Keeps the one settings record for the whole program and hands out a pointer to it, so a change
// made through settings() is seen at once by every other reader, the log included. Loading only
// puts the defaults back, and saving does nothing, so changes last no longer than the run. The
// record starts zeroed except for mode and challenge, which start at -1.
static Settings TheSettings = [] {
    Settings s{};
    s.mode = -1;
    s.challenge = -1;
    return s;
}();

Settings *settings()
{
    return &TheSettings;
}

// Assigns field by field instead of clearing the record, so a field not named here, such as
// challenge, keeps the value it had.
void settings_defaults()
{
    Settings &s = TheSettings;
    s.skip_intro = 0;
    s.skip_loading = 0;
    s.fullscreen = 0;
    s.window_w = 1280;
    s.window_h = 960;
    s.maximized = 0;
    s.render_w = 0;
    s.render_h = 0;
    s.vsync = 1;
    s.cheat_menu = 0;
    s.save_states = 0;
    s.fps = 30;
    s.antialias = 1;
    s.smooth = 0;
    s.widescreen = 0;
    s.upscale = 1;
    s.icons = 0;
    s.extra_heroes = 0;
    s.online_music = 70;
    s.online_sfx = 100;
    s.online_stereo = 1;
    s.buttons_apart = 0;
    s.button_prompts = 0;
    s.stick_deadzone = 0;
    s.language = 0;
    // The bindings' defaults come with the controls module.
    std::memset(s.keys, 0, sizeof s.keys);
    std::memset(s.pads, 0, sizeof s.pads);
    std::memset(s.mods, 0, sizeof s.mods);
    s.mod_count = 0;
    s.texture_pack[0] = 0;
    s.mode = -1;
}

// Until the file can be read, loading gives the defaults.
void settings_load()
{
    settings_defaults();
}

void settings_save()
{
    // Nothing is saved yet: the settings file comes with the settings module.
}

const char *settings_language_id(int32_t index)
{
    static const char *const Ids[5] = {"en", "fr", "de", "it", "es"};
    // An index outside 0 to 4 falls back to "en", so the result is never null and can go straight
    // to printf.
    return index >= 0 && index < 5 ? Ids[index] : "en";
}

static const char *prompt_id(int32_t style)
{
    static const char *const Ids[7] = {"auto", "original", "xbox", "playstation", "nintendo",
                                       "steamdeck", "keyboard"};
    return style >= 0 && style < 7 ? Ids[style] : "auto";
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
                prompt_id(s.button_prompts), s.stick_deadzone, s.buttons_apart,
                settings_language_id(s.language), s.online_music, s.online_sfx,
                s.online_stereo ? "stereo" : "mono");
    std::printf("settings (%s): save states %d\n", name, s.save_states);
    // The keys' and controller buttons' lines come with the controls' names.
    char mods[2048];
    // Length of the text so far, and the offset where the next entry is written.
    size_t at = 0;
    mods[0] = 0;
    for (int32_t i = 0; i < s.mod_count && i < SettingsMods; i++) {
        int n = std::snprintf(mods + at, sizeof mods - at, "%s%s %s", i ? ", " : "", s.mods[i].name,
                              s.mods[i].on ? "on" : "off");
        // snprintf returns the length the whole entry needed, so a result equal to the space left
        // already means it was cut, as the ending zero takes one byte. Adding it would push the
        // offset past the buffer and make the next size wrap round.
        if (n < 0 || (size_t)n >= sizeof mods - at) {
            at = sizeof mods - 1;
            break;
        }
        at += (size_t)n;
    }
    // Each entry adds at least a space and "on", so an offset of 0 means no mod was listed.
    std::printf("settings (%s): mods: %s\n", name, at ? mods : "none");
}
