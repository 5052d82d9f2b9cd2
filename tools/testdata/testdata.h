// The project's own synthetic game data, for tests and benchmarks.
//
// Nothing here copies the original game's data: entries are laid out by the
// built-in file table and carry made-up content in the formats the game reads.
//
// Writing
//   td_write_usa (path)        a USA-form ZIBBPLOM.DAT of the table's full length, sparse:
//                              every entry gets td_byte content in its first and last 256
//                              bytes (zeros between), model and texture entries their formats
// Content
//   td_byte (entry, offset)    the made-up byte an entry holds at an offset (outside the
//                              parts a format writer fills)
//   td_fill (buf, entry, size) fills a buffer the way td_write_usa fills an entry
// Model and texture files (models.cpp): every archive row the asset database names as a model
// file holds a model made from its row number, every texture row a texture file; the format
// fills the entry up to its last TdEdgeBytes, which keep td_byte content
//   td_format_entry (buf, entry, size)   that formatted part, when the entry has one
//   td_model_write (buf, room, row, damage)   a model; bytes used, 0 when room is too small
//   td_model_bytes (row), td_model_resident (row), td_anim_frames (row, i)
//   td_texture_write (buf, room, row, companion), td_texture_count (row, room)
// Converted (European-form) archives
//   td_europe_size (entry)     an entry's size in the converted form (not the USA table's)
//   td_europe_layout (files, rows)  the converted form's table: entries packed one after
//                              another from sector 0, no spare sectors
//   td_variant_byte (entry, language, offset)  a language variant's made-up byte
//   td_make_words (buf, cap, words)  a made-up word table of that many words; its size
//   td_write_europe (path, form)     a converted archive as TdEurope says
//   td_write_trailer_only (path, length, version, files, languages)
//                              length bytes of zeros ending in a version-6-shaped trailer (its
//                              last length bytes when shorter): for trailers that don't fit
//   td_write_europe_set (outdir)     OUTDIR/europe-v1/ZIBBPLOM.DAT (992 files, nothing else) and
//                              OUTDIR/europe-v6/ZIBBPLOM.DAT (992 files, TdEuropeLanguages and
//                              td_make_words' TdEuropeWordCount words)
// All writers return 1 on success, 0 on failure (nothing is left half-written under path).
#pragma once
#include <cstdint>

#include "pc/data/archive.h"

// Made-up content is written at both ends of every entry, this many bytes each.
constexpr int32_t TdEdgeBytes = 256;

uint8_t td_byte(int32_t entry, int32_t offset);
void td_fill(uint8_t *buf, int32_t entry, int32_t size);
int td_write_usa(const char *path);

// Fills buf[0, size - TdEdgeBytes) with the entry's model or texture file (zeros after it);
// 1 when the entry is one, 0 (buf untouched) when not.
int td_format_entry(uint8_t *buf, int32_t entry, int32_t size);
// td_write_usa's part: writes every formatted entry into the open archive file fd at its place
// by DatIndex.
int td_write_formats(int fd);

// Every model has TdAnimCount mesh animations; row i of every model is named TdAnimNames[i]
// (its hash is string_hash of the name), its chunk starts at byte 2048 (i + 1) and holds
// td_anim_frames frames. Everything before byte 2048 is resident: td_model_resident bytes.
// The two on-demand chunks start at 2048 * 11 and 2048 * 12 and are 512 and
// 384 + 4 (row % 64) bytes of td_byte content.
constexpr int32_t TdAnimCount = 10;
extern const char *const TdAnimNames[TdAnimCount];
// The asset entry whose model's last animation row ends 4096 bytes past the end of the file's
// formatted part (beyond any block the file is read into); its other rows are sound.
constexpr int32_t TdBadModelEntry = 400;

int32_t td_model_resident(int32_t row);
int32_t td_model_bytes(int32_t row);
int32_t td_anim_frames(int32_t row, int32_t i);
// damage != 0 makes the last animation row end 4096 bytes past room, as in TdBadModelEntry's.
int32_t td_model_write(uint8_t *buf, int32_t room, int32_t row, int32_t damage);
// Textures in the row's texture file: 108 + row % 21, fewer when room is short; 0 none fit.
// Texture i is 1 + i % 2 16-bit units wide (4 texels each, 2 when 8-bit: i % 5 == 1) and
// 1 + i % 3 rows high; palettes hold 16, 256 and 16 colours; every 32nd texture heads a
// language group of 4.
int32_t td_texture_count(int32_t row, int32_t room);
int32_t td_texture_write(uint8_t *buf, int32_t room, int32_t row, int32_t companion);

int32_t td_europe_size(int32_t entry);
void td_europe_layout(int32_t files, DatEntry *rows);
uint8_t td_variant_byte(int32_t entry, int32_t language, int32_t offset);
int32_t td_make_words(char *buf, int32_t cap, int32_t words);

// A language row: the entry's variants of a kind, for the languages in present.
struct TdLanguage {
    int32_t entry;       // an entry at or above the file count is written with made-up sectors
    int32_t kind;        // 1 to 4
    uint8_t present = 0xF; // bit l - 1: language l (1 French .. 4 Spanish) has a variant
};

constexpr int32_t TdReal = INT32_MIN; // a trailer field that holds the real value

// A converted archive: the entries by td_europe_layout (content by td_byte, as
// td_fill), then the variants of each language row (content by td_variant_byte,
// each the entry's size), the word table, the table, the language rows and the
// trailer of the version (1 to 6; any other version gets a 32-byte trailer).
// Version 1 has no language rows, versions 1 and 2 no word table.
struct TdEurope {
    int32_t version = 6;
    int32_t files = DiscFileCount;     // rows in the table, 1 to 2092
    const TdLanguage *languages = nullptr;
    int32_t language_count = 0;
    const char *words = nullptr;       // the word table's bytes
    int32_t words_size = 0;
    uint32_t hash = 0x7A9E11D5u;       // made up: no build's conversion tables
    const DatEntry *rows = nullptr;    // written as the table instead of the layout's rows
    int32_t files_field = TdReal;      // for trailers that don't fit: counts and the word
    int32_t languages_field = TdReal;  // table's place as written in the trailer
    int32_t word_sector_field = TdReal;
    int32_t word_size_field = TdReal;
};

int td_write_europe(const char *path, const TdEurope &form);
int td_write_trailer_only(const char *path, int32_t length, int32_t version, int32_t files,
                          int32_t languages);

constexpr int32_t TdEuropeLanguageCount = 16;
constexpr int32_t TdEuropeWordCount = 139;
extern const TdLanguage TdEuropeLanguages[TdEuropeLanguageCount];
int td_write_europe_set(const char *outdir);
