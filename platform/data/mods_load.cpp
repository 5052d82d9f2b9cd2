// Reading one mod: its listing (a folder walked, or a zip's central
// directory), the common top folder stripped, every entry classified by its
// name, and mod.json. Only mod.json's bytes are read while scanning.
//
// Names come from outside (a zip's members, a folder's files): they are only
// ever compared, never used to make a path, except that a folder mod's own
// files are opened as the mod's path and the name the walk gave them. Names
// that are absolute or hold "." or ".." parts are dropped, so no name of a
// mod can reach outside it even if the walk changed.
#include <SDL3/SDL.h>
#include <cjson/cJSON.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "platform/data/archive.h"
#include "platform/data/files.h"
#include "platform/data/mods_local.h"
#include "platform/data/zip.h"
#include "platform/platform_host.h"

namespace {

constexpr int32_t FirstRoom = 16;
constexpr int32_t DeepestFolder = 8; // the mod's own folder is level 0
constexpr int32_t MostStrips = 8;
constexpr uint32_t ModJsonLimit = 65536;

const char *const NoContent = "NO TEXTURES, FILES OR HEROES IN IT";
const char *const BadModJson = "ITS MOD.JSON CAN'T BE READ";
const char *const CodeLeftOut = "ITS CODE IS LEFT OUT: THE PC GAME HAS ITS OWN";

// Appends one item to a list that grows by doubling from 16; 0 (the item
// dropped, the list as it was) when the room can't be had.
template <class T> int append(T *&list, int32_t &count, int32_t &capacity, const T &item, int32_t most)
{
    if (count >= most)
        return 0;
    if (count == capacity) {
        int32_t room = capacity ? capacity * 2 : FirstRoom;
        T *grown = (T *)std::realloc(list, sizeof(T) * (size_t)room);
        if (!grown)
            return 0;
        list = grown;
        capacity = room;
    }
    list[count++] = item;
    return 1;
}

// A name of a mod's entry that could point outside the mod.
bool outside(const char *name)
{
    if (name[0] == '/' || (name[0] && name[1] == ':'))
        return true;
    for (const char *part = name; *part;) {
        const char *end = std::strchr(part, '/');
        size_t n = end ? (size_t)(end - part) : std::strlen(part);
        if ((n == 1 && part[0] == '.') || (n == 2 && part[0] == '.' && part[1] == '.'))
            return true;
        if (!end)
            break;
        part = end + 1;
    }
    return false;
}

// One entry of the mod, under its name inside the mod ("/" separators).
void add_thing(ModRecord *mod, const char *name, int32_t member)
{
    if (!name[0] || outside(name))
        return;
    char *copy = SDL_strdup(name);
    if (!copy)
        return;
    ModEntry e = {copy, member};
    if (!append(mod->entries, mod->entry_count, mod->entry_capacity, e, ModEntriesMax))
        SDL_free(copy);
}

// A folder as the file system knows it, whatever link led to it.
struct FolderId {
    dev_t device;
    ino_t inode;
};

// 1 with id filled when path is a folder that could be looked at.
bool folder_id(const std::string &path, FolderId *id)
{
    struct stat st;
    if (stat(path.c_str(), &st) != 0)
        return false;
    *id = {st.st_dev, st.st_ino};
    return true;
}

// One folder of a folder mod, in name order; relative is its path inside the
// mod ("" for the mod's own folder, else ending with "/"). above holds the
// folders the walk is inside: a link back to one of them (a folder linked to
// itself or its parent) is not entered, or every level would list the mod
// again, many times over, and a scan would take minutes.
void walk_one(ModRecord *mod, const std::string &folder, const std::string &relative, int depth,
              std::vector<FolderId> &above)
{
    FolderId here;
    if (!folder_id(folder, &here))
        return;
    for (const FolderId &a : above)
        if (a.device == here.device && a.inode == here.inode)
            return;
    above.push_back(here);
    for (const std::string &name : list_folder(folder.c_str())) {
        if (name[0] == '.')
            continue;
        if (mod->entry_count >= ModEntriesMax)
            break; // the rest of this listing is dropped
        std::string path = folder + name;
        SDL_PathInfo info;
        if (!SDL_GetPathInfo(path.c_str(), &info))
            continue;
        if (info.type == SDL_PATHTYPE_DIRECTORY) {
            if (depth + 1 < DeepestFolder)
                walk_one(mod, path + "/", relative + name + "/", depth + 1, above);
        } else if (info.type == SDL_PATHTYPE_FILE) {
            add_thing(mod, (relative + name).c_str(), -1);
        }
    }
    above.pop_back();
}

// The common top folder taken off every name (a zip "Pack.zip" holding "Pack/..."), unless
// it is "heroes" or "files" itself.
void strip_top(ModRecord *mod)
{
    for (int round = 0; round < MostStrips && mod->entry_count > 0; round++) {
        const char *first = mod->entries[0].name;
        const char *slash = std::strchr(first, '/');
        if (!slash)
            return;
        size_t n = (size_t)(slash - first) + 1; // with the "/"
        if ((n == 7 && SDL_strncasecmp(first, "heroes/", 7) == 0) || (n == 6 && SDL_strncasecmp(first, "files/", 6) == 0))
            return;
        for (int32_t i = 1; i < mod->entry_count; i++)
            if (std::strncmp(mod->entries[i].name, first, n) != 0)
                return;
        if (!mod->zip) {
            size_t at = std::strlen(mod->path);
            if (at + n >= sizeof mod->path)
                return;
            std::memcpy(mod->path + at, first, n);
            mod->path[at + n] = 0;
        }
        for (int32_t i = 0; i < mod->entry_count; i++) {
            char *name = mod->entries[i].name;
            std::memmove(name, name + n, std::strlen(name + n) + 1);
        }
    }
}

int hex_value(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

const char *base_name(const char *name)
{
    const char *base = name;
    for (const char *p = name; *p; p++)
        if (*p == '/' || *p == '\\')
            base = p + 1;
    return base;
}

// "heroes/<id>/hero.json": the id lower-cased into out; 0 for any other name.
int hero_id_of(const char *name, char out[ModHeroIdBytes])
{
    if (SDL_strncasecmp(name, "heroes/", 7) != 0)
        return 0;
    const char *id = name + 7;
    int n = 0;
    while (id[n] && id[n] != '/') {
        char c = id[n];
        bool fits = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
        if (!fits || n >= ModHeroIdBytes - 1)
            return 0;
        out[n] = (char)(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
        n++;
    }
    if (n == 0 || SDL_strcasecmp(id + n, "/hero.json") != 0)
        return 0;
    out[n] = 0;
    return 1;
}

// A texture's picture: 16 hexadecimal digits and ".png" as the whole base name.
int texture_hash_of(const char *name, uint64_t *hash)
{
    const char *base = base_name(name);
    if (std::strlen(base) != 20 || SDL_strcasecmp(base + 16, ".png") != 0)
        return 0;
    uint64_t h = 0;
    for (int i = 0; i < 16; i++) {
        int v = hex_value(base[i]);
        if (v < 0)
            return 0;
        h = h << 4 | (uint64_t)v;
    }
    *hash = h;
    return 1;
}

// "files/<1 to 4 hex digits>[.anything]": the archive entry, else -1.
int32_t file_entry_of(const char *name)
{
    const char *base = base_name(name);
    int32_t number = 0;
    int digits = 0;
    for (; digits < 5 && hex_value(base[digits]) >= 0; digits++)
        number = number * 16 + hex_value(base[digits]);
    if (digits < 1 || digits > 4 || (base[digits] && base[digits] != '.'))
        return -1;
    return number;
}

// A text value of mod.json as the launcher shows it: every character below
// 33 a space, cut (on a character's boundary) to size - 1 bytes.
void store_text(char *field, size_t size, const char *value)
{
    size_t n = 0;
    for (; value[n] && n + 1 < size; n++)
        field[n] = (unsigned char)value[n] < 33 ? ' ' : value[n];
    if (value[n])
        while (n > 0 && ((unsigned char)field[n] & 0xC0) == 0x80)
            n--; // don't leave half a character
    field[n] = 0;
}

void take_fields(ModRecord *mod, const cJSON *root)
{
    if (!cJSON_IsObject(root))
        return;
    struct Field {
        const char *key;
        char *to;
        size_t size;
    } fields[] = {{"name", mod->title, sizeof mod->title},
                  {"author", mod->author, sizeof mod->author},
                  {"version", mod->version, sizeof mod->version},
                  {"description", mod->description, sizeof mod->description}};
    for (const cJSON *item = root->child; item; item = item->next) {
        if (!item->string || !cJSON_IsString(item) || !item->valuestring || !item->valuestring[0])
            continue;
        for (const Field &f : fields)
            if (SDL_strcasecmp(item->string, f.key) == 0)
                store_text(f.to, f.size, item->valuestring);
    }
}

// Where a cut-short or broken description can be closed: the last "," between
// pairs of the outer object before stop, or null. What came before it is kept.
const char *last_pair_end(const char *text, const char *stop)
{
    const char *found = nullptr;
    int depth = 0;
    bool quoted = false;
    for (const char *p = text; p < stop && *p; p++) {
        if (quoted) {
            if (*p == '\\' && p + 1 < stop)
                p++;
            else if (*p == '"')
                quoted = false;
        } else if (*p == '"') {
            quoted = true;
        } else if (*p == '{' || *p == '[') {
            depth++;
        } else if (*p == '}' || *p == ']') {
            depth--;
        } else if (*p == ',' && depth == 1) {
            found = p;
        }
    }
    return found;
}

// mod.json: one object whose "name", "author", "version" and "description" strings (any case
// of key) fill the record. A file that isn't that form is no error: what was readable before
// the place where it went wrong stays.
void read_description(ModRecord *mod, int32_t entry)
{
    uint32_t size = 0;
    const char *error = nullptr;
    uint8_t *text = read_thing(mod, entry, ModJsonLimit, &size, &error);
    if (!text) {
        mod_error(mod, BadModJson);
        return;
    }
    text[size] = 0;
    const char *end = nullptr;
    cJSON *root = cJSON_ParseWithLengthOpts((const char *)text, size, &end, 0);
    if (!root && end) {
        // Closed where reading stopped (just before, or just after, what it couldn't follow),
        // so that a pair read whole before it is kept; else after the last pair before it.
        size_t stop = (size_t)(end - (const char *)text);
        for (size_t cut = stop; !root && cut <= stop + 1 && cut <= size; cut++) {
            std::string closed((const char *)text, cut);
            closed += "}";
            root = cJSON_Parse(closed.c_str());
        }
        const char *pair = root ? nullptr : last_pair_end((const char *)text, end);
        if (pair) {
            std::string salvaged((const char *)text, (size_t)(pair - (const char *)text));
            salvaged += "}";
            root = cJSON_Parse(salvaged.c_str());
        }
    }
    take_fields(mod, root);
    cJSON_Delete(root);
    std::free(text);
}

void classify(ModRecord *mod)
{
    std::vector<uint8_t> named((size_t)archive_entries(), 0);
    for (int32_t i = 0; i < mod->entry_count; i++) {
        const char *name = mod->entries[i].name;
        ModHeroId hero;
        if (hero_id_of(name, hero.id)) {
            append(mod->hero_list, mod->hero_count, mod->hero_capacity, hero, ModEntriesMax);
            continue;
        }
        if (SDL_strcasecmp(name, "mod.json") == 0) {
            read_description(mod, i);
            continue;
        }
        if (SDL_strncasecmp(name, "files/", 6) == 0) {
            int32_t number = file_entry_of(name);
            if (number < 0 || number >= (int32_t)named.size() || named[(size_t)number])
                continue;
            named[(size_t)number] = 1;
            if (HostCalls.overlay_is_code(number)) {
                mod_error(mod, CodeLeftOut);
                continue;
            }
            ModFile f = {number, i, files_name_ends(name, ".bps")};
            append(mod->file_list, mod->file_count, mod->file_capacity, f, ModEntriesMax);
            continue;
        }
        ModTexture t;
        if (texture_hash_of(name, &t.hash)) {
            t.entry = i;
            append(mod->texture_list, mod->texture_count, mod->texture_capacity, t, ModEntriesMax);
        }
    }
}

} // namespace

void copy_text(char *to, const char *from, size_t size)
{
    if (size == 0)
        return;
    size_t n = from ? std::strlen(from) : 0;
    if (n >= size)
        n = size - 1;
    if (n)
        std::memcpy(to, from, n);
    to[n] = 0;
}

void mod_error(ModRecord *mod, const char *text)
{
    if (!mod->error[0])
        copy_text(mod->error, text, sizeof mod->error);
}

void free_mod(ModRecord *mod)
{
    for (int32_t i = 0; i < mod->entry_count; i++)
        SDL_free(mod->entries[i].name);
    std::free(mod->entries);
    std::free(mod->texture_list);
    std::free(mod->file_list);
    std::free(mod->hero_list);
    zip_close(mod->zip);
    std::memset(mod, 0, sizeof *mod);
}

void load_mod(ModRecord *mod, const char *path, const char *key, int folder, int32_t place)
{
    free_mod(mod);
    copy_text(mod->key, key, sizeof mod->key);
    copy_text(mod->title, base_name(mod->key), sizeof mod->title);
    mod->place = place;
    if (folder) {
        int n = std::snprintf(mod->path, sizeof mod->path, "%s/", path);
        if (n < 0 || n >= (int)sizeof mod->path) {
            mod->path[0] = 0;
            mod_error(mod, NoContent);
            return;
        }
        std::vector<FolderId> above;
        walk_one(mod, mod->path, "", 0, above);
    } else {
        if (files_name_ends(mod->title, ".zip"))
            mod->title[std::strlen(mod->title) - 4] = 0;
        copy_text(mod->path, path, sizeof mod->path);
        const char *error = nullptr;
        mod->zip = zip_open(path, &error);
        if (!mod->zip) {
            mod_error(mod, error);
            return;
        }
        for (int32_t i = 0; i < mod->zip->count; i++)
            if (std::strncmp(mod->zip->members[i].name, "__MACOSX/", 9) != 0)
                add_thing(mod, mod->zip->members[i].name, i);
    }
    strip_top(mod);
    classify(mod);
    mod->textures = mod->texture_count;
    mod->files = mod->file_count;
    mod->heroes = mod->hero_count;
    if (!mod->textures && !mod->files && !mod->heroes)
        mod_error(mod, NoContent);
}

uint8_t *read_thing(const ModRecord *mod, int32_t entry, uint32_t limit, uint32_t *size, const char **error)
{
    const char *ignored;
    uint32_t ignored_size;
    if (!error)
        error = &ignored;
    if (!size)
        size = &ignored_size;
    *size = 0;
    *error = "CAN'T BE READ";
    if (!mod || entry < 0 || entry >= mod->entry_count)
        return nullptr;
    const ModEntry &e = mod->entries[entry];
    if (mod->zip)
        return zip_read(mod->zip, e.member, limit, size, error);
    char path[2048];
    int n = std::snprintf(path, sizeof path, "%s%s", mod->path, e.name);
    if (n < 0 || n >= (int)sizeof path)
        return nullptr;
    SDL_IOStream *io = SDL_IOFromFile(path, "rb");
    if (!io)
        return nullptr;
    int64_t bytes = SDL_GetIOSize(io);
    if (bytes < 0 || bytes > (int64_t)limit) {
        SDL_CloseIO(io);
        *error = "TOO BIG";
        return nullptr;
    }
    uint8_t *buf = (uint8_t *)std::malloc((size_t)bytes + 1);
    size_t got = 0;
    while (buf && got < (size_t)bytes) {
        size_t r = SDL_ReadIO(io, buf + got, (size_t)bytes - got);
        if (r == 0)
            break;
        got += r;
    }
    SDL_CloseIO(io);
    if (!buf || got != (size_t)bytes) {
        std::free(buf);
        return nullptr;
    }
    buf[bytes] = 0;
    *size = (uint32_t)bytes;
    *error = nullptr;
    return buf;
}
