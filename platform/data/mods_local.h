// What the mods' files share: the loaded records, the roots and the command
// line's wishes (mods.cpp scans and orders, mods_load.cpp reads one mod,
// mods_places.cpp finds the places, signs them and starts outside programs,
// modfiles.cpp hands the active mods' content to the game).
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/data/mods.h"

extern ModRecord Mods[ModsMax];
extern int32_t NumMods;
extern ModRoot Roots[ModRootsMax];
extern int32_t NumRoots;
extern int32_t RootsFound;
extern uint64_t Signature;
extern int32_t Scanned; // a scan has run (rescans only follow a first scan)

// Reads one mod into the record (cleared first): a folder mod's files by a
// walk, a zip mod's members from its central directory; then the top folder
// stripped, every entry classified and mod.json read.
void load_mod(ModRecord *mod, const char *path, const char *key, int is_folder, int32_t place);
// Frees every list, name copy and the zip, and clears the record.
void free_mod(ModRecord *mod);
// Stores text as the mod's error unless it has one already.
void mod_error(ModRecord *mod, const char *text);

// The file:// link of a folder, its name escaped (a longer name is cut at a whole byte).
constexpr size_t ModsLinkSize = 3 * 1024 + 8;
void mods_folder_link(const char *folder, char url[ModsLinkSize]);

// 64-bit FNV-1a over size bytes, continuing from h (start with ModsFnvBasis).
constexpr uint64_t ModsFnvBasis = 0xcbf29ce484222325ull;
constexpr uint64_t ModsFnvPrime = 0x100000001b3ull;
inline uint64_t mods_fnv(uint64_t h, const void *data, size_t size)
{
    const uint8_t *p = (const uint8_t *)data;
    for (size_t i = 0; i < size; i++)
        h = (h ^ p[i]) * ModsFnvPrime;
    return h;
}

// The roots' top-level listings summed (FNV-1a names, types, sizes, times).
uint64_t sign_roots();
// The names in a folder (not its sub-folders), sorted by their bytes; none when it can't be
// listed. Empty names and names with a separator are left out.
std::vector<std::string> list_folder(const char *folder);
// 1 when a folder is at path.
int is_folder(const char *path);
// Case-insensitive comparison of keys.
int same_key(const char *a, const char *b);
// Copies at most size - 1 bytes and ends with 0.
void copy_text(char *to, const char *from, size_t size);
