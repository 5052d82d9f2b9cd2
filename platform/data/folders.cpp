// Folders: the user folder, where each kind of file lives, folders.ini,
// portable mode, and copying a kind's files when its place changes.
//
// Each kind (saves, settings, data) lives in one place: beside the program
// ("game", in a folder named after the kind), in the user folder ("user", the
// default), or in a folder the player chose ("custom"). A place that can't be
// used right now falls back to the user folder's path, so every kind always
// has a path. The choices are kept in folders.ini, beside the program when
// the program's folder can be written, else in the user folder.
//
// Portable mode keeps all three kinds beside the program. It is on when
// portable.txt is beside a writable program folder, but a folders.ini beside
// the program always wins: once the player moved a kind there, that choice
// holds. --portable makes portable.txt.
//
// Moving never loses a file: the files the new place lacks are copied into it
// through a temporary name, files already there are never overwritten, and the
// old place keeps its own. A copy that fails leaves no partial file behind.
#include "platform/data/folders.h"

#include <SDL3/SDL.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdarg>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/data/files.h"
#include "platform/data/saves.h"
#include "platform/platform_base.h"
#include "platform/platform_host.h"
#include "platform/settings.h"

namespace {

constexpr int PathSize = 1024;            // folders and paths: 1023 characters at most
constexpr int FilePathSize = PathSize + 32; // a path, a file name of the kind and ".part"
constexpr int LineMax = 1087;             // characters of a folders.ini line
constexpr int64_t IniLimit = 1 << 20;     // folders.ini is a few lines; a larger file is not it

const char *const KindNames[3] = {"saves", "settings", "data"};
const char *const WhereNames[3] = {"game", "user", "custom"};

const char *const SavesFiles[] = {"slot1.sav", "slot2.sav", "slot3.sav", "slot4.sav", nullptr};
const char *const SettingsFiles[] = {"settings.ini", nullptr};
const char *const DataFiles[] = {"ZIBBPLOM.DAT", nullptr};
const char *const *const KindFiles[3] = {SavesFiles, SettingsFiles, DataFiles};

const char PortableLine[] =
    "Keeps the saves, settings and the game's data beside the program (docs/PORT.md, Running it).\n";

int32_t Where[3] = {PLACE_USER, PLACE_USER, PLACE_USER};
int32_t GameWritable = -1; // -1 until tested
char Custom[3][PathSize];  // without a final "/"; empty = none
char Paths[3][PathSize];
char Looked[3][PathSize]; // folders_path_only's, apart so that neither overwrites the other
char UserRoot[PathSize];
bool ForcePortable;
bool Loaded;

// 0 none, 2 while the dialog's thread stores an answer, 1 while one waits, 3 a failed dialog.
std::atomic<int> PickedReady;
int32_t PickedKind;
char Picked[PathSize];
char PickedWhy[256]; // a dialog that failed: the system's reason (PickedReady 3)

bool TestProgramSet;
bool TestProgramKnown;
char TestProgram[PathSize];

bool valid_kind(int kind)
{
    return kind >= 0 && kind < 3;
}

// Formats into a PathSize buffer; 0 (and an empty string) when it doesn't fit, so that a cut
// path never names some other folder.
bool put(char *out, const char *format, ...)
{
    va_list args;
    va_start(args, format);
    int n = std::vsnprintf(out, PathSize, format, args);
    va_end(args);
    if (n < 0 || n >= PathSize) {
        out[0] = 0;
        return false;
    }
    return true;
}

const char *program_folder()
{
    if (TestProgramSet)
        return TestProgramKnown ? TestProgram : nullptr;
    return platform_base_path();
}

void make_folder(const char *path)
{
    if (path[0])
        SDL_CreateDirectory(path);
}

// Done once: can folders.tmp be made in the program's folder?
int game_writable()
{
    if (GameWritable >= 0)
        return GameWritable;
    GameWritable = 0;
    const char *base = program_folder();
    char probe[PathSize];
    // Made new as the whole-or-nothing writes make their temporary files, never opened
    // through what is at the name: a link planted at folders.tmp is left alone (and the folder
    // isn't counted writable) rather than followed, which would empty whatever it names.
    FilesOut out;
    if (base && put(probe, "%sfolders", base) && files_begin(probe, ".tmp", &out)) {
        files_abort(&out);
        GameWritable = 1;
    }
    return GameWritable;
}

void path_in(int kind, int place, char *out)
{
    const char *base = program_folder();
    if (place == PLACE_GAME && base && put(out, "%s%s/", base, KindNames[kind]))
        return;
    if (place == PLACE_CUSTOM && Custom[kind][0] && put(out, "%s/", Custom[kind]))
        return;
    if (kind == FOLDER_SAVES)
        put(out, "%ssaves/", folders_user());
    else
        put(out, "%s", folders_user());
}

// Writes text to path through path.new; 0 when it can't (nothing is left behind).
bool write_text(const char *path, const char *text)
{
    FilesPart part = {text, std::strlen(text)};
    return files_write_atomic(path, ".new", &part, 1, 1);
}

void copy_missing(int kind, const char *from, const char *to)
{
    if (std::strcmp(from, to) == 0)
        return;
    make_folder(to);
    for (const char *const *name = KindFiles[kind]; *name; name++) {
        char source[FilePathSize], target[FilePathSize];
        std::snprintf(source, sizeof source, "%s%s", from, *name);
        std::snprintf(target, sizeof target, "%s%s", to, *name);
        if (!folders_exists(source) || folders_exists(target))
            continue;
        // Through target.part, never over a file that appeared meanwhile.
        if (!files_copy(source, target, ".part", 0))
            std::printf("data: Couldn't copy %s to %s: %s\n", source, target, std::strerror(errno));
    }
}

bool portable()
{
    const char *base = program_folder();
    char ini[PathSize], txt[PathSize];
    if (!base || !game_writable() || !put(ini, "%sfolders.ini", base) ||
        !put(txt, "%sportable.txt", base))
        return false;
    if (folders_exists(ini))
        return false;
    if (ForcePortable && !folders_exists(txt))
        write_text(txt, PortableLine);
    return folders_exists(txt);
}

void apply_line(char *line)
{
    line[std::strcspn(line, "\r\n")] = 0;
    char *value = std::strchr(line, '=');
    if (!value)
        return;
    *value++ = 0;
    for (int kind = 0; kind < 3; kind++) {
        const char *name = KindNames[kind];
        size_t len = std::strlen(name);
        if (std::strcmp(line, name) == 0) {
            for (int place = 0; place < 3; place++)
                if (std::strcmp(value, WhereNames[place]) == 0)
                    Where[kind] = place;
        } else if (std::strncmp(line, name, len) == 0 && std::strcmp(line + len, "_folder") == 0) {
            // A folder too long to keep is left out rather than cut into another folder's name.
            if (std::strlen(value) < PathSize)
                std::memcpy(Custom[kind], value, std::strlen(value) + 1);
        }
    }
}

void read_ini(std::FILE *f)
{
    // A longer line is skipped whole: its tail must not be read as a line of its own.
    char line[LineMax + 1];
    int n = 0;
    bool too_long = false;
    for (;;) {
        int c = std::getc(f);
        if (c == EOF || c == '\n') {
            if (!too_long && (n > 0 || c == '\n')) {
                line[n] = 0;
                apply_line(line);
            }
            if (c == EOF)
                return;
            n = 0;
            too_long = false;
        } else if (n < LineMax) {
            line[n++] = (char)c;
        } else {
            too_long = true;
        }
    }
}

void write_ini()
{
    char text[3 * (PathSize + 64)];
    // Room for every line: a custom folder has at most 1023 characters.
    size_t used = 0;
    for (int kind = 0; kind < 3; kind++) {
        used += std::snprintf(text + used, sizeof text - used, "%s=%s\n", KindNames[kind],
                              WhereNames[Where[kind]]);
        if (Custom[kind][0] && used < sizeof text)
            used += std::snprintf(text + used, sizeof text - used, "%s_folder=%s\n",
                                  KindNames[kind], Custom[kind]);
        if (used >= sizeof text)
            return;
    }
    char path[PathSize];
    bool ok;
    if (game_writable()) {
        ok = put(path, "%sfolders.ini", program_folder());
    } else {
        make_folder(folders_user());
        ok = put(path, "%sfolders.ini", folders_user());
    }
    if (ok)
        write_text(path, text); // one that can't be written holds for this run only
}

void moved(int kind, const char *old_path)
{
    const char *now = folders_path(kind);
    copy_missing(kind, old_path, now);
    if (kind == FOLDER_SETTINGS) {
        settings_save();
    } else if (kind == FOLDER_SAVES) {
        char folder[PathSize];
        put(folder, "%s", now);
        size_t len = std::strlen(folder);
        if (len > 0 && folder[len - 1] == '/')
            folder[len - 1] = 0;
        saves_set_folder(folder);
    }
    // The data needs nothing more: the running game keeps the archive it opened.
    write_ini();
}

} // namespace

bool folders_exists(const char *path)
{
    return path && path[0] && files_exists(path, 0);
}

const char *folders_user()
{
    if (UserRoot[0])
        return UserRoot;
    // An empty variable counts as none, as it does on systems where setting a variable to
    // nothing removes it; else "/" would become the user folder.
    const char *own = std::getenv("ZIBBOPLOM_USER_FOLDER");
    const char *xdg = std::getenv("XDG_DATA_HOME");
    const char *home = std::getenv("HOME");
    char found[PathSize];
    bool ok = false;
    if (own && own[0])
        ok = put(found, "%s/", own);
    else if (xdg && xdg[0] == '/')
        ok = put(found, "%s/ZibboPlom/ZibboPlom/", xdg);
    else if (home && home[0])
        ok = put(found, "%s/.local/share/ZibboPlom/ZibboPlom/", home);
    // Room is kept for "saves/" after it.
    if (ok && std::strlen(found) + 6 < PathSize)
        std::memcpy(UserRoot, found, std::strlen(found) + 1);
    return UserRoot;
}

const char *folders_path(int kind)
{
    if (!valid_kind(kind))
        return "";
    path_in(kind, Where[kind], Paths[kind]);
    make_folder(Paths[kind]);
    return Paths[kind];
}

// Looking for a file must not make the folder it would be in: a test run that searches for its
// data, or finds none, leaves no trace.
const char *folders_path_only(int kind)
{
    if (!valid_kind(kind))
        return "";
    path_in(kind, Where[kind], Looked[kind]);
    return Looked[kind];
}

const char *folders_in_use(int kind)
{
    if (kind != FOLDER_SAVES)
        return nullptr;
    // The saves layer's folder is the one this run reads and writes: --saves puts another there
    // than the place chosen (saves_folder ends with "/" as the places' paths do).
    const char *used = saves_folder();
    if (!used || !used[0] || std::strcmp(used, folders_path_only(FOLDER_SAVES)) == 0)
        return nullptr;
    return used;
}

int folders_where(int kind)
{
    return valid_kind(kind) ? Where[kind] : -1;
}

int folders_can(int kind, int place)
{
    if (!valid_kind(kind))
        return 0;
    switch (place) {
    case PLACE_USER:
        return 1;
    case PLACE_CUSTOM:
        return Custom[kind][0] != 0;
    case PLACE_GAME:
        return game_writable();
    default:
        return 0;
    }
}

void folders_set(int kind, int place)
{
    if (!folders_can(kind, place))
        return;
    if (!Loaded) {
        Where[kind] = place;
        return;
    }
    char old_path[PathSize];
    put(old_path, "%s", folders_path(kind));
    Where[kind] = place;
    moved(kind, old_path);
}

void folders_picked(void *userdata, const char *const *filelist, int filter)
{
    (void)filter;
    intptr_t kind = (intptr_t)userdata;
    if (!filelist) {
        // The dialog couldn't open (no dialog program on the system): a failed answer, which the
        // page shows, with the system's reason for the log.
        int none = 0;
        if (!PickedReady.compare_exchange_strong(none, 2))
            return;
        const char *why = SDL_GetError();
        std::snprintf(PickedWhy, sizeof PickedWhy, "%s", why && why[0] ? why : "no reason given");
        PickedReady.store(3, std::memory_order_release);
        return;
    }
    if (!filelist[0] || !valid_kind((int)kind))
        return;
    // A path that doesn't fit, or that holds a line break (folders.ini couldn't keep it), is
    // dropped like a cancelled dialog.
    const char *path = filelist[0];
    size_t len = std::strlen(path);
    if (len == 0 || len >= PathSize || std::strpbrk(path, "\r\n"))
        return;
    int none = 0;
    if (!PickedReady.compare_exchange_strong(none, 2))
        return;
    PickedKind = (int32_t)kind;
    std::memcpy(Picked, path, len + 1);
    PickedReady.store(1, std::memory_order_release);
}

void folders_choose(int kind)
{
    if (!Loaded || !valid_kind(kind))
        return;
    const char *at = folders_path(kind);
    SDL_ShowOpenFolderDialog(folders_picked, (void *)(intptr_t)kind, HostCalls.window(), at, false);
}

int folders_poll()
{
    const int ready = PickedReady.load(std::memory_order_acquire);
    if (ready == 3) {
        std::printf("folders: the folder dialog didn't open: %s\n", PickedWhy);
        PickedReady.store(0, std::memory_order_release);
        return -1;
    }
    if (ready != 1)
        return 0;
    int kind = PickedKind;
    char old_path[PathSize];
    put(old_path, "%s", folders_path(kind));
    char chosen[PathSize];
    std::memcpy(chosen, Picked, sizeof chosen);
    chosen[PathSize - 1] = 0;
    for (char *c = chosen; *c; c++)
        if (*c == '\\')
            *c = '/';
    size_t len = std::strlen(chosen);
    while (len > 1 && chosen[len - 1] == '/')
        chosen[--len] = 0;
    std::memcpy(Custom[kind], chosen, len + 1);
    PickedReady.store(0, std::memory_order_release);
    Where[kind] = PLACE_CUSTOM;
    moved(kind, old_path);
    return 1;
}

// folders.ini at path for reading: only a plain file of a bounded size, opened without waiting,
// so that a pipe or a device at the name can't hold the start up; else null.
static std::FILE *open_ini(const char *path)
{
    int64_t size;
    int fd = files_open_plain(path, IniLimit, &size);
    std::FILE *f = fd >= 0 ? fdopen(fd, "rb") : nullptr;
    if (!f && fd >= 0)
        close(fd);
    return f;
}

void folders_load()
{
    std::FILE *f = nullptr;
    char ini[PathSize];
    if (game_writable() && put(ini, "%sfolders.ini", program_folder()))
        f = open_ini(ini);
    if (!f && put(ini, "%sfolders.ini", folders_user()))
        f = open_ini(ini);
    if (f) {
        read_ini(f);
        std::fclose(f);
    }
    Loaded = true;
    if (portable()) {
        for (int kind = 0; kind < 3; kind++) {
            if (folders_user()[0]) {
                char from[PathSize], to[PathSize];
                path_in(kind, PLACE_USER, from);
                path_in(kind, PLACE_GAME, to);
                copy_missing(kind, from, to);
            }
            Where[kind] = PLACE_GAME;
        }
    }
    for (int kind = 0; kind < 3; kind++)
        if (!folders_can(kind, Where[kind]))
            Where[kind] = PLACE_USER;
}

void folders_force_portable()
{
    ForcePortable = true;
}

int folders_portable()
{
    return Loaded && portable();
}

const char *folders_program()
{
    return program_folder();
}

void folders_reset_for_tests(const char *program_folder)
{
    for (int kind = 0; kind < 3; kind++) {
        Where[kind] = PLACE_USER;
        Custom[kind][0] = 0;
        Paths[kind][0] = 0;
    }
    GameWritable = -1;
    UserRoot[0] = 0;
    ForcePortable = false;
    Loaded = false;
    PickedReady.store(0);
    PickedKind = 0;
    Picked[0] = 0;
    TestProgramSet = true;
    TestProgramKnown = program_folder != nullptr;
    TestProgram[0] = 0;
    if (program_folder) {
        size_t len = std::strlen(program_folder);
        bool slash = len > 0 && program_folder[len - 1] == '/';
        if (!put(TestProgram, slash ? "%s" : "%s/", program_folder))
            TestProgramKnown = false;
    }
}
