// Mods: folders and zips in the mods folders that replace files of the data
// archive (whole, or as BPS patches on the disc's own file), replace textures
// by PNG pictures named after a texel hash, and bring hero packs. Texture packs
// are mods too ("packs" places, --texture-pack). The first active mod in the
// user's order wins an archive entry, a texture hash or a hero id.
//
// Command line (before the scan)
//   mods_only_in (folder)      --mods-dir: look for mods only there (place 0)
//   mods_turn_on (name)        --mod: switch that mod on for this run
//   mods_add_pack (path)       --texture-pack: a pack folder (or a bare name looked up in the
//                              "packs" places), loaded and switched on
// Scanning
//   mods_scan ()               reads every mod again, orders them by the settings' mod list, logs
//                              one line a mod, rewrites the list and rebuilds the texture index
//   mods_rescan_if_changed () -> 1 when the folders' top levels changed and it scanned again
//   standard_places (out, word) -> 1..3 places "<program>word/", "<user>word/", "word/"
// The launcher's mods page
//   mods_count (), mods_info (index) -> record or null (valid until the next scan, move or switch)
//   mods_set_on (index, on), mods_move (index, by)   then rewrite the settings' list (unsaved)
//   mods_open_folder ()        the mods folder in the system's file browser
//   mods_hero_tool_there (), hero_tool_path (out), mods_open_hero_tool ()   the outside hero
//                              tool, started detached with an argument vector (no shell)
// Reading one entry of a mod
//   read_thing (mod, entry, limit, &size, &error) -> a new buffer of size + 1 bytes, or null
//                              with error "CAN'T BE READ", "TOO BIG" or a zip_read word
// What the active mods give the game (modfiles.cpp)
//   mods_apply_files ()        every replacement dropped, the extra heroes' files lent, the
//                              active mods' files (and patches) in place, the archive laid out
//   mods_apply_online ()       online play and replays: no mod file, only the extra heroes'
//   mods_apply_textures (), mods_textures_on (), mods_texture_has (hash),
//   mods_texture_read (hash, &size), mods_texture_drop (hash), mods_textures_generation ()
//   hero_listed (index, &mod, &id), mods_heroes_all (), mods_heroes_only (list, count),
//   mods_heroes_count (), mods_hero_id (i), mods_hero_mod (i), mods_hero_file (i, name, limit,
//   &size), mods_hero_hash (i)
// Tests only
//   mods_reset_for_tests ()    no mods, no roots, no command-line wishes, as before the first scan
//
// A mod's problem is logged as "mod KEY: ENTRY: WORD" on standard error and kept, in capitals,
// as the first error text of its record for the launcher. Game thread only.
#pragma once
#include <cstddef>
#include <cstdint>

struct ZipArchive;

constexpr int32_t ModsMax = 64;
constexpr int32_t ModEntriesMax = 65536;
constexpr int32_t ModRootsMax = 8;
constexpr int32_t ModHeroIdBytes = 32;

// One file of a mod: its name inside the mod ("/" separators, top folder stripped) and its
// zip member, -1 for a file of a folder mod.
struct ModEntry {
    char *name;
    int32_t member;
};

struct ModTexture {
    uint64_t hash;
    int32_t entry;
};

struct ModFile {
    int32_t archive_entry;
    int32_t entry;
    int32_t patch; // a BPS patch on the disc's own file
};

struct ModHeroId {
    char id[ModHeroIdBytes]; // lower case
};

struct ModRecord {
    char key[128];          // the folder's or zip's name (a pack folder's whole path); any case
    char title[128];
    char author[128];
    char version[32];
    char description[256];
    uint32_t active;        // on, with at least one texture, file or hero pack
    int32_t textures, files, heroes;
    int32_t place;          // 0 a "mods" place or --mods-dir, 1 a "packs" place or pack folder
    char error[96];         // the first problem found, in capitals; "" none
    uint32_t on;            // the user's switch
    char path[1024];        // a folder mod's folder ending with "/", or the zip's path
    ZipArchive *zip;        // null for a folder mod
    ModEntry *entries;
    int32_t entry_count, entry_capacity;
    ModTexture *texture_list;
    int32_t texture_count, texture_capacity;
    ModFile *file_list;
    int32_t file_count, file_capacity;
    ModHeroId *hero_list;
    int32_t hero_count, hero_capacity;
};

struct ModRoot {
    char path[1024]; // ending with "/"
    int32_t place;
};

void mods_only_in(const char *folder);
void mods_turn_on(const char *name);
void mods_add_pack(const char *path_or_name);

void mods_scan();
int mods_rescan_if_changed();
int standard_places(char out[3][1024], const char *word);

int32_t mods_count();
ModRecord *mods_info(int32_t index);
void mods_set_on(int32_t index, int32_t on);
void mods_move(int32_t index, int32_t by);
void mods_open_folder();
int mods_hero_tool_there();
int hero_tool_path(char out[1024]);
void mods_open_hero_tool();

uint8_t *read_thing(const ModRecord *mod, int32_t entry, uint32_t limit, uint32_t *size, const char **error);

void mods_apply_files();
void mods_apply_online();
void mods_apply_textures();
int mods_textures_on();
int mods_texture_has(uint64_t hash);
uint8_t *mods_texture_read(uint64_t hash, uint32_t *size);
void mods_texture_drop(uint64_t hash);
uint32_t mods_textures_generation();

int hero_listed(int32_t index, ModRecord **mod, const char **id);
int32_t mods_heroes_all();
void mods_heroes_only(const int32_t *list, int32_t count);
int32_t mods_heroes_count();
const char *mods_hero_id(int32_t index);
ModRecord *mods_hero_mod(int32_t index);
uint8_t *mods_hero_file(int32_t index, const char *name, uint32_t limit, uint32_t *size);
uint64_t mods_hero_hash(int32_t index);

void mods_reset_for_tests();
