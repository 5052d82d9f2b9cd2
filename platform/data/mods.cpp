// Finding the mods and keeping them in the user's order.
//
// The search order: the roots are fixed by the first scan. --mods-dir names
// them alone; otherwise (and not in a test run or a run that starts at a
// level) the "mods" places beside the program, in the user folder and in the
// working folder, then the "packs" places in the same order. A mod's key is
// its folder's or zip's name, compared without regard to case; the first root
// that has a key wins it. Pack folders from --texture-pack come last.
//
// The order: mods the settings' list doesn't know come first, in key order
// (switched on when found in a "mods" place, outside test runs); then the
// listed ones in the list's order with their switches. --mod switches a mod on
// for the run. The list is then rewritten from the order found, so a mod that
// vanished leaves it; the settings file is written only by the launcher.
#include <SDL3/SDL.h>

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "platform/data/files.h"
#include "platform/data/mods_local.h"
#include "platform/settings.h"

ModRecord Mods[ModsMax];
int32_t NumMods;
ModRoot Roots[ModRootsMax];
int32_t NumRoots;
int32_t RootsFound;
uint64_t Signature;
int32_t Scanned;

namespace {

constexpr int32_t MostNames = 16;
constexpr int32_t MostPacks = 8;

int32_t OnlyGiven;
char TurnedOn[MostNames][128];
int32_t NumTurnedOn;
char PackFolders[MostPacks][1024];
int32_t NumPackFolders;

ModRecord Found[ModsMax]; // the scan's records before they are ordered

void add_root(const char *path, int32_t place)
{
    if (NumRoots >= ModRootsMax)
        return;
    for (int32_t i = 0; i < NumRoots; i++)
        if (same_key(Roots[i].path, path))
            return;
    ModRoot &r = Roots[NumRoots];
    int n = std::snprintf(r.path, sizeof r.path, "%s", path);
    if (n < 0 || n >= (int)sizeof r.path)
        return;
    r.place = place;
    NumRoots++;
}

void add_places(const char *word, int32_t place)
{
    char places[3][1024];
    int n = standard_places(places, word);
    for (int i = 0; i < n; i++)
        add_root(places[i], place);
}

bool key_loaded(const char *key)
{
    for (int32_t i = 0; i < NumMods; i++)
        if (same_key(Found[i].key, key))
            return true;
    return false;
}

// One entry of a root's top level.
void look_one(const ModRoot &root, const std::string &name)
{
    if (NumMods >= ModsMax || name[0] == '.' || key_loaded(name.c_str()))
        return;
    std::string path = std::string(root.path) + name;
    SDL_PathInfo info;
    if (!SDL_GetPathInfo(path.c_str(), &info))
        return;
    if (info.type == SDL_PATHTYPE_DIRECTORY) {
        load_mod(&Found[NumMods++], path.c_str(), name.c_str(), 1, root.place);
        return;
    }
    if (info.type == SDL_PATHTYPE_FILE && root.place == 0 && files_name_ends(name.c_str(), ".zip"))
        load_mod(&Found[NumMods++], path.c_str(), name.c_str(), 0, root.place);
}

bool by_id(const ModRecord &a, const ModRecord &b)
{
    return SDL_strcasecmp(a.key, b.key) < 0;
}

bool quiet_run()
{
    const Settings *s = settings();
    return s->test_run || s->mode_given;
}

uint32_t has_content(const ModRecord &m)
{
    return m.textures > 0 || m.files > 0 || m.heroes > 0;
}

// The settings' mod list from the order found (keys of at most 127 characters).
void write_list()
{
    Settings *s = settings();
    s->mod_count = 0;
    for (int32_t i = 0; i < NumMods && i < SettingsMods; i++) {
        copy_text(s->mods[i].name, Mods[i].key, sizeof s->mods[i].name);
        s->mods[i].on = Mods[i].on != 0;
        s->mod_count++;
    }
}

// Moves the record (its lists and zip with it) and leaves the source empty.
void take(ModRecord &to, ModRecord &from)
{
    std::memcpy(&to, &from, sizeof to);
    std::memset(&from, 0, sizeof from);
}

} // namespace

void mods_only_in(const char *folder)
{
    if (!folder)
        return;
    OnlyGiven = 1;
    char path[1100];
    std::snprintf(path, sizeof path, "%s/", folder);
    add_root(path, 0);
}

void mods_turn_on(const char *name)
{
    if (name && NumTurnedOn < MostNames)
        copy_text(TurnedOn[NumTurnedOn++], name, sizeof TurnedOn[0]);
}

void mods_add_pack(const char *path_or_name)
{
    if (!path_or_name)
        return;
    char path[1024];
    copy_text(path, path_or_name, sizeof path);
    for (size_t n = std::strlen(path); n > 1 && (path[n - 1] == '/' || path[n - 1] == '\\'); n--)
        path[n - 1] = 0;
    if (!std::strchr(path, '/') && !std::strchr(path, '\\')) {
        char places[3][1024];
        int n = standard_places(places, "packs");
        for (int i = 0; i < n; i++) {
            char there[4096];
            std::snprintf(there, sizeof there, "%s%s", places[i], path);
            if (is_folder(there) && std::strlen(there) < sizeof path) {
                copy_text(path, there, sizeof path);
                break;
            }
        }
    }
    if (NumPackFolders < MostPacks)
        copy_text(PackFolders[NumPackFolders++], path, sizeof PackFolders[0]);
    mods_turn_on(path);
}

void mods_scan()
{
    for (int32_t i = 0; i < ModsMax; i++) {
        free_mod(&Mods[i]);
        free_mod(&Found[i]);
    }
    NumMods = 0;
    if (!RootsFound) {
        if (!OnlyGiven && !quiet_run()) {
            add_places("mods", 0);
            add_places("packs", 1);
        }
        RootsFound = 1;
    }
    for (int32_t r = 0; r < NumRoots; r++)
        for (const std::string &name : list_folder(Roots[r].path))
            look_one(Roots[r], name);
    for (int32_t p = 0; p < NumPackFolders && NumMods < ModsMax; p++)
        if (!key_loaded(PackFolders[p]))
            load_mod(&Found[NumMods++], PackFolders[p], PackFolders[p], 1, 1);
    Signature = sign_roots();
    Scanned = 1;

    // A texture pack named by an old settings file becomes the list's one entry.
    Settings *s = settings();
    if (s->texture_pack[0] && s->mod_count == 0) {
        copy_text(s->mods[0].name, s->texture_pack, sizeof s->mods[0].name);
        s->mods[0].on = 1;
        s->mod_count = 1;
    }
    s->texture_pack[0] = 0;

    int32_t found = NumMods;
    std::sort(Found, Found + found, by_id);
    bool taken[ModsMax] = {};
    int32_t placed = 0;
    for (int32_t i = 0; i < found; i++) {
        bool listed = false;
        for (int32_t l = 0; l < s->mod_count && !listed; l++)
            listed = same_key(s->mods[l].name, Found[i].key);
        if (listed)
            continue;
        Found[i].on = Found[i].place == 0 && !quiet_run();
        taken[i] = true;
        take(Mods[placed++], Found[i]);
    }
    for (int32_t l = 0; l < s->mod_count; l++) {
        for (int32_t i = 0; i < found; i++) {
            if (taken[i] || !same_key(s->mods[l].name, Found[i].key))
                continue;
            Found[i].on = s->mods[l].on != 0;
            taken[i] = true;
            take(Mods[placed++], Found[i]);
            break;
        }
    }
    NumMods = placed;

    for (int32_t i = 0; i < NumMods; i++) {
        ModRecord &m = Mods[i];
        for (int32_t t = 0; t < NumTurnedOn; t++)
            if (same_key(m.key, TurnedOn[t]))
                m.on = 1;
        m.active = m.on && has_content(m);
        bool by = m.author[0] != 0;
        std::printf("mod %s (%s%s%s): %s, %d textures, %d files, %d heroes%s%s\n", m.key, m.title, by ? " by " : "",
                    by ? m.author : "", m.active ? "on" : "off", m.textures, m.files, m.heroes, m.error[0] ? ", " : "",
                    m.error);
    }
    write_list();
    mods_apply_textures();
}

int mods_rescan_if_changed()
{
    if (!Scanned)
        return 0;
    uint64_t now = sign_roots();
    if (now == Signature)
        return 0;
    mods_scan();
    return 1;
}

int32_t mods_count()
{
    return NumMods;
}

ModRecord *mods_info(int32_t index)
{
    return index >= 0 && index < NumMods ? &Mods[index] : nullptr;
}

void mods_set_on(int32_t index, int32_t on)
{
    if (index < 0 || index >= NumMods)
        return;
    ModRecord &m = Mods[index];
    m.on = on != 0;
    m.active = m.on && has_content(m);
    write_list();
}

void mods_move(int32_t index, int32_t by)
{
    int64_t to = (int64_t)index + by;
    if (index < 0 || index >= NumMods || to < 0 || to >= NumMods || by == 0)
        return;
    ModRecord swap;
    take(swap, Mods[index]);
    take(Mods[index], Mods[to]);
    take(Mods[to], swap);
    write_list();
}

void mods_reset_for_tests()
{
    for (int32_t i = 0; i < ModsMax; i++) {
        free_mod(&Mods[i]);
        free_mod(&Found[i]);
    }
    NumMods = NumRoots = RootsFound = Scanned = 0;
    Signature = 0;
    OnlyGiven = NumTurnedOn = NumPackFolders = 0;
    mods_heroes_only(nullptr, -1);
    mods_apply_textures();
}
