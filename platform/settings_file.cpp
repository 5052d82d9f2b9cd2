// settings.ini: read line by line over the defaults, every value checked against its row
// (a value that fails its check leaves the field as it was, and nothing is reported: a file
// edited by hand loses only its bad lines), and written whole from the rows.
//
// Writing goes through a temporary file ("settings.ini.new") that is flushed and then renamed
// over the old one, so a full disk or a crash while saving leaves the old settings whole; a
// write that fails is logged and the settings stay in memory only. A test run, or a run that
// never read the file, writes nothing: it would put the defaults over the player's settings. So
// does a run that found a file it wouldn't read (not a plain file, over 1 MiB, unreadable): it
// logs why, and leaves that file as it is.
#include <cerrno>
#include <cstdarg>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <sys/stat.h>
#include <unistd.h>

#include "platform/controls.h"
#include "platform/data/files.h"
#include "platform/data/folders.h"
#include "platform/settings.h"
#include "platform/settings_local.h"

namespace {

constexpr size_t LineSize = 256;           // lines of up to 255 characters
constexpr int64_t FileLimit = 1 << 20;      // the file is a few hundred bytes; a larger one isn't it

int32_t Loaded;  // settings_load ran in this run
int32_t Refused; // settings.ini was there but wasn't read: this run never writes over it
char RefusedWhy[160];
// The settings as the file gave them, and as this run's command line left them: a value the
// command line changed is this run's alone, so a save writes the file's value back for each
// setting the player hasn't changed since (a --skip-intro run that only turned the cheat menu on
// mustn't save skip_intro=1).
Settings FileValues, RunValues;

// A whole number at the start of text (after blanks, with a sign), as "%d" reads one; end
// gets what follows. 0 when there is none or it doesn't fit 32 bits.
int read_number(const char *text, int32_t *out, const char **end)
{
    errno = 0;
    char *stop = nullptr;
    long long v = std::strtoll(text, &stop, 10);
    if (stop == text || errno == ERANGE || v < INT32_MIN || v > INT32_MAX)
        return 0;
    *out = (int32_t)v;
    if (end)
        *end = stop;
    return 1;
}

bool in_set(const int32_t *values, int32_t v)
{
    for (; *values >= 0; values++)
        if (*values == v)
            return true;
    return false;
}

// One row's value (the text after the "="); a value that fails its check changes nothing.
void read_value(const SettingRow &row, const char *value)
{
    Settings *s = settings();
    int32_t v = 0, h = 0;
    const char *end = nullptr;
    switch (row.type) {
    case SETTING_FLAG:
        if (read_number(value, &v, nullptr))
            s->*row.field = v != 0;
        break;
    case SETTING_NUMBER:
        if (read_number(value, &v, nullptr) && v >= row.min && v <= row.max)
            s->*row.field = v;
        break;
    case SETTING_ONE_OF:
        if (read_number(value, &v, nullptr) && in_set(row.values, v))
            s->*row.field = v;
        break;
    case SETTING_SIZE:
        if (read_number(value, &v, &end) && *end == 'x' && read_number(end + 1, &h, nullptr) && v >= row.min &&
            h >= row.min) {
            s->*row.field = v;
            s->*row.field2 = h;
        }
        break;
    case SETTING_PROMPT: {
        char word[16];
        if (std::sscanf(value, "%15s", word) == 1 && (v = settings_prompt_from_id(word)) >= 0)
            s->*row.field = v;
        break;
    }
    case SETTING_LANGUAGE:
        if ((v = settings_language_from_id(value)) >= 0)
            s->*row.field = v;
        break;
    case SETTING_TEXT: {
        char text[sizeof s->texture_pack];
        if (std::sscanf(value, "%63[^\r\n]", text) == 1)
            std::memcpy(s->texture_pack, text, sizeof text);
        break;
    }
    case SETTING_MODS: {
        char word[4], name[sizeof s->mods[0].name];
        if (s->mod_count >= SettingsMods || std::sscanf(value, "%3s %127[^\r\n]", word, name) != 2)
            break;
        bool on = std::strcmp(word, "on") == 0;
        if (!on && std::strcmp(word, "off") != 0)
            break;
        ModListEntry &m = s->mods[s->mod_count++];
        std::memcpy(m.name, name, sizeof name);
        m.on = on;
        break;
    }
    case SETTING_KEYS:
    case SETTING_PADS:
        break; // whole lines: load_control
    }
}

// The text grows in a fixed buffer; a text that doesn't fit is refused as a whole.
struct Text {
    char data[32768];
    size_t used;
    bool full;
    void add(const char *format, ...) __attribute__((format(printf, 2, 3)))
    {
        if (full)
            return;
        va_list args;
        va_start(args, format);
        int n = std::vsnprintf(data + used, sizeof data - used, format, args);
        va_end(args);
        if (n < 0 || (size_t)n >= sizeof data - used)
            full = true;
        else
            used += (size_t)n;
    }
};

void write_row(Text &t, const SettingRow &row, const Settings &s)
{
    if (row.type == SETTING_TEXT || (row.type == SETTING_MODS && s.mod_count <= 0))
        return; // the texture pack is read, never written; no mods, no block
    t.add("%s", row.comment);
    switch (row.type) {
    case SETTING_FLAG:
    case SETTING_NUMBER:
    case SETTING_ONE_OF:
        t.add("%s=%d\n", row.key, s.*row.field);
        break;
    case SETTING_SIZE:
        t.add("%s=%dx%d\n", row.key, s.*row.field, s.*row.field2);
        break;
    case SETTING_PROMPT:
        t.add("%s=%s\n", row.key, settings_prompt_id(s.*row.field));
        break;
    case SETTING_LANGUAGE:
        t.add("%s=%s\n", row.key, settings_language_id(s.*row.field));
        break;
    case SETTING_KEYS:
        for (int32_t i = 0; i < ControlCount; i++)
            t.add("key_%s=%s\n", control_file_id(i), controls_key_id(s.keys[i]));
        break;
    case SETTING_PADS:
        for (int32_t i = 0; i < ControlCount; i++)
            t.add("pad_%s=%s\n", control_file_id(i), controls_button_id(s.pads[i]));
        break;
    case SETTING_MODS:
        for (int32_t i = 0; i < s.mod_count && i < SettingsMods; i++)
            t.add("mod=%s %s\n", s.mods[i].on ? "on" : "off", s.mods[i].name);
        break;
    case SETTING_TEXT:
        break;
    }
    t.add("%s", row.after);
}

template <typename T> bool run_only(const T &now, const T &run, const T &file)
{
    return now == run && run != file;
}

void keep_file_values(Settings &out)
{
    for (int32_t i = 0; i < SettingsRowCount; i++) {
        const SettingRow &row = SettingsRows[i];
        switch (row.type) {
        case SETTING_FLAG:
        case SETTING_NUMBER:
        case SETTING_ONE_OF:
        case SETTING_PROMPT:
        case SETTING_LANGUAGE:
            if (run_only(out.*row.field, RunValues.*row.field, FileValues.*row.field))
                out.*row.field = FileValues.*row.field;
            break;
        case SETTING_SIZE: {
            const bool w = out.*row.field == RunValues.*row.field, h = out.*row.field2 == RunValues.*row.field2;
            const bool changed = RunValues.*row.field != FileValues.*row.field ||
                                 RunValues.*row.field2 != FileValues.*row.field2;
            if (w && h && changed) {
                out.*row.field = FileValues.*row.field;
                out.*row.field2 = FileValues.*row.field2;
            }
            break;
        }
        case SETTING_KEYS:
        case SETTING_PADS: {
            int32_t(Settings::*binds)[SettingsButtons] = row.type == SETTING_KEYS ? &Settings::keys : &Settings::pads;
            const bool now = std::memcmp(out.*binds, RunValues.*binds, sizeof out.keys) == 0;
            const bool changed = std::memcmp(RunValues.*binds, FileValues.*binds, sizeof out.keys) != 0;
            if (now && changed)
                std::memcpy(out.*binds, FileValues.*binds, sizeof out.keys);
            break;
        }
        case SETTING_MODS:
        case SETTING_TEXT:
            break; // the command line's mods and packs never reach the list
        }
    }
}

int32_t write_settings(const char *path, const Settings &s)
{
    static Text t;
    t.used = 0;
    t.full = false;
    t.add("; Zibbo Plom's settings, as its SETTINGS menu sets them. Each can be changed here too, while the "
          "game isn't running.\n; 1 is on and 0 off, unless a line says otherwise.\n\n");
    for (int32_t i = 0; i < SettingsRowCount; i++)
        write_row(t, SettingsRows[i], s);
    if (t.full) {
        std::printf("settings: %s not saved: the settings don't fit in %zu bytes\n", path, sizeof t.data);
        return 0;
    }
    FilesPart part = {t.data, t.used};
    if (!files_write_atomic(path, ".new", &part, 1, 1)) {
        std::printf("settings: %s not saved: %s\n", path, std::strerror(errno));
        return 0;
    }
    return 1;
}

// The settings file's path in the settings folder; 0 when there is no folder.
int settings_path(char *path, size_t size)
{
    const char *folder = folders_path(FOLDER_SETTINGS);
    if (!folder || !folder[0])
        return 0;
    int n = std::snprintf(path, size, "%ssettings.ini", folder);
    return n > 0 && (size_t)n < size;
}

// A settings file that is there but can't be read may still hold the player's settings (a link
// to a file on a drive not mounted, a file grown by mistake): it is left as it is, and saving is
// off for this run so that the defaults never go over it.
void refuse(const char *path, int err)
{
    const char *why = err == EINVAL   ? "it isn't a plain file"
                      : err == EFBIG  ? "it's over 1 MiB, and a settings file is a few hundred bytes"
                      : err == ENOENT ? "it's a link to a file that isn't there"
                                      : std::strerror(err);
    std::snprintf(RefusedWhy, sizeof RefusedWhy, "%s", why);
    Refused = 1;
    std::printf("settings: %s not read: %s. It's left as it is, and this run's settings aren't saved "
                "over it\n",
                path, why);
}

} // namespace

void load_control(const char *line)
{
    Settings *s = settings();
    bool key = std::strncmp(line, "key_", 4) == 0;
    if (!key && std::strncmp(line, "pad_", 4) != 0)
        return;
    char id[32], name[64];
    if (std::sscanf(line + 4, "%31[^=]=%63[^\r\n]", id, name) != 2)
        return;
    int32_t button = control_from_file_id(id);
    if (button < 0)
        return;
    int32_t code = key ? controls_key_from_id(name) : controls_button_from_id(name);
    if (code >= 0)
        controls_bind(key ? s->keys : s->pads, button, code);
}

void settings_read_line(const char *text)
{
    // Blanks and tabs around the first "=" are dropped; the rest of the line is as written.
    char line[LineSize];
    std::snprintf(line, sizeof line, "%s", text);
    line[std::strcspn(line, "\r\n")] = 0;
    char *eq = std::strchr(line, '=');
    if (!eq || line[0] == ';')
        return;
    char *key_end = eq;
    while (key_end > line && (key_end[-1] == ' ' || key_end[-1] == '\t'))
        key_end--;
    const char *value = eq + 1;
    while (*value == ' ' || *value == '\t')
        value++;
    std::memmove(key_end + 1, value, std::strlen(value) + 1);
    *key_end = 0;
    value = key_end + 1;
    if (std::strncmp(line, "key_", 4) == 0 || std::strncmp(line, "pad_", 4) == 0) {
        char whole[LineSize + 1];
        std::snprintf(whole, sizeof whole, "%s=%s", line, value);
        load_control(whole);
        return;
    }
    for (int32_t i = 0; i < SettingsRowCount; i++) {
        const SettingRow &row = SettingsRows[i];
        if (row.type != SETTING_KEYS && row.type != SETTING_PADS && std::strcmp(line, row.key) == 0) {
            read_value(row, value);
            return;
        }
    }
}

int32_t settings_read_file(const char *path)
{
    // Only a plain file of a bounded size is read: a pipe or a device planted at the name
    // (a link to one, say) can't hold the start-up up, in the open or in reading for ever.
    int64_t size;
    int fd = files_open_plain(path, FileLimit, &size);
    if (fd < 0) {
        // None yet is the first run's; anything else is the player's to see, a link whose file
        // isn't there too (the file may be on a drive that isn't mounted now: saving would put
        // the defaults in the link's place).
        struct stat st;
        if (errno != ENOENT || lstat(path, &st) == 0)
            refuse(path, errno);
        return 0;
    }
    char *text = (char *)std::malloc((size_t)size + 1);
    errno = 0;
    bool read = text && files_read_all(fd, text, (size_t)size);
    int err = text ? errno : ENOMEM;
    close(fd);
    if (!read) {
        std::free(text);
        refuse(path, err ? err : EIO);
        return 0;
    }
    // Each line's first 255 characters are read; the rest of a longer line is dropped, not read
    // as a line of its own. A line ends only at a line feed, so a stray NUL byte in one (a
    // damaged file) can't make the reader take the next line for the rest of it.
    char line[LineSize];
    size_t used = 0;
    for (int64_t i = 0; i < size; i++) {
        char c = text[i];
        if (c == '\n') {
            line[used] = 0;
            settings_read_line(line);
            used = 0;
        } else if (used < LineSize - 1) {
            line[used++] = c;
        }
    }
    if (used > 0) {
        line[used] = 0;
        settings_read_line(line);
    }
    std::free(text);
    return 1;
}

int32_t settings_write_file(const char *path)
{
    static Settings own;
    own = *settings();
    if (Own.borrowed) {
        // An online game's borrowed values are the host's: the file keeps the player's own.
        own.skip_intro = Own.skip_intro;
        own.skip_loading = Own.skip_loading;
        own.cheat_menu = Own.cheat_menu;
        own.extra_heroes = Own.extra_heroes;
    }
    if (Loaded)
        keep_file_values(own);
    return write_settings(path, own);
}

void settings_run_values_set()
{
    RunValues = *settings();
}

void settings_load()
{
    settings_defaults();
    Loaded = 1;
    Refused = 0;
    char path[FilesPathSize];
    if (settings_path(path, sizeof path))
        settings_read_file(path);
    FileValues = RunValues = *settings();
}

int32_t settings_save()
{
    if (!Loaded || settings()->test_run)
        return 0;
    char path[FilesPathSize];
    if (!settings_path(path, sizeof path))
        return 0; // no settings folder is known: the settings hold for this run only
    if (Refused) {
        std::printf("settings: %s not saved: it wasn't read at the start (%s)\n", path, RefusedWhy);
        return 0;
    }
    return settings_write_file(path);
}

void settings_reset_for_tests()
{
    Loaded = 0;
    Refused = 0;
    Own = {};
}
