// What the active mods give the game: replacement files of the data archive
// (whole, or BPS patches applied to the disc's own file), the index of
// replacement textures by texel hash, and the list of hero packs. The first
// active mod in the order wins an entry, a hash or an id; a file that can't be
// used leaves the disc's own in place (the next mod's is not tried) and gives
// its mod an error text. Nothing here writes a file: the archive itself, the
// saves and the settings stay as they were whatever a mod holds.
#include <SDL3/SDL.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "game/core/extra_calls.h"
#include "platform/data/archive.h"
#include "platform/data/bps.h"
#include "platform/data/data_calls.h"
#include "platform/data/mods_local.h"

namespace {

// The user's mod order is resolved here in three ways. Archive entries get a temporary owner table
// that lives for one mods_apply_files call. Textures get an index kept sorted between calls, which
// reflects the order at the last mods_apply_textures. Heroes have no table: their numbering is
// walked afresh from Mods on each query. The hero calls for play pass their index through the Only
// list first, while hero_listed, mods_heroes_all and mods_hero_hash take the unrestricted index.
constexpr uint32_t FileLimit = 33554432;     // 32 MiB
constexpr uint32_t TextureLimit = 67108864;  // 64 MiB
constexpr int32_t MostOnly = 50;

// Holds positions in Mods and in that mod's entries, not pointers, so a row means what it did only
// while Mods keeps its order.
struct ModTextureRef {
    uint64_t hash;
    int32_t mod;
    int32_t entry;
};

// Sorted by hash with one row per hash; texture_row's binary search depends on it.
std::vector<ModTextureRef> Textures;
uint32_t Generation;
int32_t Only[MostOnly];
// -1 means no restriction; 0 is a restriction that hides every hero.
int32_t OnlyCount = -1;

struct Owner {
    int32_t mod;
    int32_t file; // position in that mod's file list
};

// The error text a failed file gives its mod.
const char *failure_text(int patch, int32_t room, const char *word)
{
    // Matched on the exact word make_file reported, so a reworded error would fall through to the
    // general text below.
    if (patch && std::strcmp(word, "FOR ANOTHER FILE") == 0)
        return "A PATCH IN IT IS FOR OTHER FILES THAN YOURS";
    if (room && std::strcmp(word, "TOO BIG") == 0)
        return "A TEXT FILE IN IT IS TOO BIG FOR THE GAME";
    return patch ? "A PATCH IN IT CAN'T BE USED" : "A FILE IN IT CAN'T BE READ";
}

// The mod's file for the entry, made ready: the whole file, or the patch applied to the
// disc's own copy. Null with error set when it can't be used.
uint8_t *make_file(const ModRecord &m, const ModFile &f, uint32_t limit, int32_t *size, const char **error)
{
    uint32_t got = 0;
    // A patch's own size says nothing about its result, so it is read under FileLimit and the
    // caller's limit is applied to what it makes. With a limit of 4096, a whole file of 5000 bytes
    // is refused but a patch of 5000 bytes is still read.
    uint8_t *data = read_thing(&m, f.entry, f.patch ? FileLimit : limit, &got, error);
    if (!data)
        return nullptr;
    if (!f.patch) {
        *size = (int32_t)got;
        return data;
    }
    int32_t own_size = 0;
    uint8_t *own = archive_own_file(f.archive_entry, &own_size);
    if (!own) {
        std::free(data);
        *error = "THE GAME'S OWN CAN'T BE READ";
        return nullptr;
    }
    size_t made_size = 0;
    // A failed patch comes back as null and is passed on as it is, after both inputs are freed.
    uint8_t *made = bps_apply(data, got, own, own_size > 0 ? (size_t)own_size : 0, limit, &made_size, error);
    std::free(data);
    std::free(own);
    *size = (int32_t)made_size;
    return made;
}

// The index-th distinct hero pack of the active mods, unrestricted.
int hero_at(int32_t index, int32_t *mod, int32_t *hero)
{
    if (index < 0)
        return 0;
    int32_t seen = 0;
    for (int32_t i = 0; i < NumMods; i++) {
        const ModRecord &m = Mods[i];
        if (!m.active)
            continue;
        for (int32_t h = 0; h < m.hero_count; h++) {
            const char *id = m.hero_list[h].id;
            bool earlier = false;
            for (int32_t j = 0; j <= i && !earlier; j++) {
                const ModRecord &o = Mods[j];
                if (!o.active)
                    continue;
                // In the mod itself only the packs before h count as earlier, or each pack would
                // match itself. With active mods holding {x, y} and {y, z}, index 0 is x, 1 is y
                // and 2 is the second mod's z.
                int32_t upto = j == i ? h : o.hero_count;
                for (int32_t k = 0; k < upto && !earlier; k++)
                    earlier = std::strcmp(o.hero_list[k].id, id) == 0;
            }
            if (earlier)
                continue;
            if (seen++ == index) {
                *mod = i;
                *hero = h;
                return 1;
            }
        }
    }
    return 0;
}

// An index through the online restriction: the unrestricted index, or -1.
int32_t through_only(int32_t index)
{
    if (OnlyCount < 0)
        return index;
    // The -1 given for an index outside the list is refused by hero_at, so callers need no check
    // of their own.
    return index >= 0 && index < OnlyCount ? Only[index] : -1;
}

const ModTextureRef *texture_row(uint64_t hash)
{
    auto at = std::lower_bound(Textures.begin(), Textures.end(), hash,
                               [](const ModTextureRef &r, uint64_t h) { return r.hash < h; });
    return at != Textures.end() && at->hash == hash ? &*at : nullptr;
}

} // namespace

// Old replacements go first and the layout comes last, once the whole set is in place. The layout
// also runs when no mod is active or the owner table can't be allocated; the extra heroes' files
// are still lent then.
void mods_apply_files()
{
    archive_replace_none();
    extra_call_files();
    const int32_t entries = archive_entries();
    Owner *owners = (Owner *)std::malloc(sizeof(Owner) * (size_t)entries);
    int32_t replaced = 0;
    if (owners) {
        for (int32_t e = 0; e < entries; e++)
            owners[e] = {-1, -1};
        // Walked from last to first so that the earliest active mod writes last and keeps the
        // entry. If mods 0 and 2 both replace entry 7, its owner is first 2, then 0.
        for (int32_t i = NumMods - 1; i >= 0; i--) {
            const ModRecord &m = Mods[i];
            if (!m.active)
                continue;
            for (int32_t f = 0; f < m.file_count; f++) {
                int32_t e = m.file_list[f].archive_entry;
                if (e >= 0 && e < entries)
                    owners[e] = {i, f};
            }
        }
        for (int32_t e = 0; e < entries; e++) {
            if (owners[e].mod < 0)
                continue;
            ModRecord &m = Mods[owners[e].mod];
            const ModFile &f = m.file_list[owners[e].file];
            // A room of 0 or less sets no special bound, and the general 32 MiB limit applies.
            int32_t room = DataGameCalls.mode_text_room(e);
            uint32_t limit = room > 0 ? (uint32_t)room : FileLimit;
            int32_t size = 0;
            const char *error = nullptr;
            uint8_t *data = make_file(m, f, limit, &size, &error);
            if (!data) {
                std::fprintf(stderr, "mod %s: %s: %s\n", m.key, m.entries[f.entry].name, error ? error : "BROKEN");
                mod_error(&m, failure_text(f.patch, room, error ? error : ""));
                continue;
            }
            // The buffer is handed over here and must not be freed afterwards in this loop.
            archive_replace(e, data, size);
            replaced++;
        }
        std::free(owners);
    }
    archive_lay_out();
    if (replaced > 0)
        std::printf("mods: %d of the archive's files replaced\n", replaced);
}

// The texture index and the hero list are left as they are; only archive files are affected.
void mods_apply_online()
{
    archive_replace_none();
    extra_call_files();
    archive_lay_out();
}

void mods_apply_textures()
{
    Textures.clear();
    for (int32_t i = 0; i < NumMods; i++) {
        const ModRecord &m = Mods[i];
        if (!m.active)
            continue;
        for (int32_t t = 0; t < m.texture_count; t++)
            Textures.push_back({m.texture_list[t].hash, i, m.texture_list[t].entry});
    }
    // Within one hash the rows go by mod, then by entry, because std::unique keeps the first of
    // each run: that is what makes the first active mod win.
    std::sort(Textures.begin(), Textures.end(), [](const ModTextureRef &a, const ModTextureRef &b) {
        if (a.hash != b.hash)
            return a.hash < b.hash;
        return a.mod != b.mod ? a.mod < b.mod : a.entry < b.entry;
    });
    Textures.erase(std::unique(Textures.begin(), Textures.end(),
                               [](const ModTextureRef &a, const ModTextureRef &b) { return a.hash == b.hash; }),
                   Textures.end());
    // Counts every rebuild, even one that ends with the same rows.
    Generation++;
}

int mods_textures_on()
{
    return !Textures.empty();
}

int mods_texture_has(uint64_t hash)
{
    return texture_row(hash) != nullptr;
}

uint8_t *mods_texture_read(uint64_t hash, uint32_t *size)
{
    uint32_t ignored;
    if (!size)
        size = &ignored;
    *size = 0;
    const ModTextureRef *r = texture_row(hash);
    // The row may date from an earlier scan, so its mod position is checked against the present
    // count.
    if (!r || r->mod < 0 || r->mod >= NumMods)
        return nullptr;
    const ModRecord &m = Mods[r->mod];
    const char *error = nullptr;
    uint8_t *data = read_thing(&m, r->entry, TextureLimit, size, &error);
    if (!data)
        std::fprintf(stderr, "mod %s: %s: %s\n", m.key,
                     r->entry >= 0 && r->entry < m.entry_count ? m.entries[r->entry].name : "?",
                     error ? error : "CAN'T BE READ");
    return data;
}

// Removing a row keeps the rest sorted. Another mod's picture for the hash does not step in, since
// duplicates went at the rebuild; the next rebuild brings the dropped row back. Generation does
// not change.
void mods_texture_drop(uint64_t hash)
{
    const ModTextureRef *r = texture_row(hash);
    if (r)
        Textures.erase(Textures.begin() + (r - Textures.data()));
}

uint32_t mods_textures_generation()
{
    return Generation;
}

int hero_listed(int32_t index, ModRecord **mod, const char **id)
{
    int32_t m, h;
    if (!hero_at(index, &m, &h))
        return 0;
    if (mod)
        *mod = &Mods[m];
    if (id)
        *id = Mods[m].hero_list[h].id;
    return 1;
}

// Probes rising indices until one fails, which works because hero_at numbers the distinct packs
// without gaps.
int32_t mods_heroes_all()
{
    int32_t n = 0, m, h;
    while (hero_at(n, &m, &h))
        n++;
    return n;
}

// The list is copied, up to MostOnly indices, so the caller's array need not outlive the call. A
// null list or negative count lifts the restriction.
void mods_heroes_only(const int32_t *list, int32_t count)
{
    if (!list || count < 0) {
        OnlyCount = -1;
        return;
    }
    OnlyCount = count < MostOnly ? count : MostOnly;
    for (int32_t i = 0; i < OnlyCount; i++)
        Only[i] = list[i];
}

int32_t mods_heroes_count()
{
    int32_t all = mods_heroes_all();
    if (OnlyCount < 0)
        return all;
    int32_t n = 0;
    // Counting stops at the first index that names no hero: with 4 heroes and a list of 2, 0, 9, 1
    // the answer is 2.
    while (n < OnlyCount && Only[n] >= 0 && Only[n] < all)
        n++;
    return n;
}

// The text belongs to the mod's record, so it must not be freed or kept across a scan.
const char *mods_hero_id(int32_t index)
{
    const char *id = nullptr;
    return hero_listed(through_only(index), nullptr, &id) ? id : nullptr;
}

ModRecord *mods_hero_mod(int32_t index)
{
    ModRecord *mod = nullptr;
    return hero_listed(through_only(index), &mod, nullptr) ? mod : nullptr;
}

uint8_t *mods_hero_file(int32_t index, const char *name, uint32_t limit, uint32_t *size)
{
    uint32_t ignored;
    if (!size)
        size = &ignored;
    *size = 0;
    ModRecord *mod;
    const char *id;
    if (!name || !hero_listed(through_only(index), &mod, &id))
        return nullptr;
    char path[256];
    int n = std::snprintf(path, sizeof path, "heroes/%s/%s", id, name);
    if (n < 0 || n >= (int)sizeof path)
        return nullptr;
    // Names match in any case, and the first match decides: if it can't be read the result is
    // null, with the reason dropped.
    for (int32_t e = 0; e < mod->entry_count; e++) {
        if (SDL_strcasecmp(mod->entries[e].name, path) != 0)
            continue;
        const char *error = nullptr;
        return read_thing(mod, e, limit, size, &error);
    }
    return nullptr;
}

// Takes the unrestricted index, unlike mods_hero_file. Each file is hashed by itself from its
// lower-cased name, size and bytes.
uint64_t mods_hero_hash(int32_t index)
{
    ModRecord *mod;
    const char *id;
    if (!hero_listed(index, &mod, &id))
        return 0;
    uint64_t h = mods_fnv(ModsFnvBasis, id, std::strlen(id) + 1);
    char prefix[64];
    int p = std::snprintf(prefix, sizeof prefix, "heroes/%s/", id);
    for (int32_t e = 0; e < mod->entry_count; e++) {
        const char *name = mod->entries[e].name;
        if (SDL_strncasecmp(name, prefix, (size_t)p) != 0)
            continue;
        uint64_t f = ModsFnvBasis;
        for (const char *c = name + p; *c; c++) {
            uint8_t lower = (uint8_t)(*c >= 'A' && *c <= 'Z' ? *c - 'A' + 'a' : *c);
            f = mods_fnv(f, &lower, 1);
        }
        f = mods_fnv(f, "", 1);
        uint32_t size = 0;
        const char *error = nullptr;
        uint8_t *data = read_thing(mod, e, FileLimit, &size, &error);
        // A file that can't be read still counts by its name.
        if (data) {
            uint8_t bytes[8];
            // Lowest byte first on any machine: a size of 258 gives 2, 1, then six zeros.
            for (int b = 0; b < 8; b++)
                bytes[b] = (uint8_t)((uint64_t)size >> (8 * b));
            f = mods_fnv(mods_fnv(f, bytes, 8), data, size);
            std::free(data);
        }
        // Added rather than chained, so the order of the mod's entries doesn't alter the result.
        h += f;
    }
    // 0 is kept for an index without a hero, and herocache_key takes a source of 0 as no cache.
    return h ? h : 1;
}
