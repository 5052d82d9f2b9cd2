// The data archive ZIBBPLOM.DAT: the file table, sector reads, replaced and
// lent entries, and what a converted European archive carries beyond the
// disc's own layout (its own table, language variants, the word table).
//
// Opening and reading
//   archive_open ()                      opens the archive once; fatal when it can't be found or
//                                        isn't a file (a folder, a device)
//   archive_read (sector, count, buf)    count whole sectors of the current layout; never fails,
//                                        what can't be read is zero
//   archive_read_whole (sector, count, bytes, buf) -> 1 when the request's first bytes bytes
//                                        all came from the archive (else 0; read as above)
//   archive_length (), archive_data_end ()  the file's length in bytes, and where the data of
//                                        its table ends (start-up refuses a file cut short)
//   archive_log_reads ()                 log every read ("files read: ...")
//   archive_from_europe (), archive_languages (), archive_language ()
//   archive_language_copy (entry, &size) the chosen language's variant in a new buffer, or null
// The table
//   archive_entries (), archive_entry_size (entry), archive_entry_now (entry, &sector, &size)
//   archive_original_table (&bytes)      the disc's own table
//   archive_own_file (entry, &size)      the disc's own data of an entry in a new buffer, or null
//   archive_own_file_whole (entry, &size, &whole)   the same; whole = 1 when every byte of the
//                                        entry came from the archive
// Replacing and lending (then archive_lay_out); the first of them opens the archive, since
// the disc's own table is kept from the file as opened
//   archive_replace (entry, buf, size)   the archive owns buf (freed at once when entry is outside
//                                        the table); null drops the replacement
//   archive_lend (entry, buf, size)      the caller keeps owning buf; null takes it back
//                                        (a negative size counts as 0 for both)
//   archive_replace_none ()
//   archive_lay_out ()                   rebuilds DatIndex and the groups' byte totals
// What a converted archive carries, for the game-text translation
//   Converted, Languages, LangSector, LangKind, NumWords, WordSet, WordLetters (below)
//   archive_word_key (text, key)         a text's key, as WordLetters holds the words' keys
// Tests only
//   archive_reset ()                     back to the state before the first open
//
// Buffers handed out are the ordinary allocator's (malloc/free). Game thread only.
#pragma once
#include <cstdint>

// One row of a file table: start sector (2048-byte sectors) and size in bytes.
struct DatEntry {
    int32_t sector;
    int32_t size;
};

// A run of consecutive entries read in one request.
struct FileGroup {
    int32_t first;
    int32_t count;
    int32_t total;
};

constexpr int32_t DatIndexCount = 2092;
constexpr int32_t DiscFileCount = 992;   // the disc's own files; the rest are spare rows
constexpr int32_t DiscEndSector = 35752; // where the disc's data ends and the spare rows start
constexpr int32_t FileGroupCount = 680;
constexpr int32_t SectorBytes = 2048;

extern DatEntry (&DatIndex)[DatIndexCount];
extern FileGroup FileGroups[FileGroupCount];

void archive_open();
void archive_read(int32_t sector, uint32_t count, void *buffer);
int archive_read_whole(int32_t sector, uint32_t count, int64_t bytes, void *buffer);
int64_t archive_length();
int64_t archive_data_end();
void archive_log_reads();
int archive_from_europe();
int archive_languages();
int archive_language();
uint8_t *archive_language_copy(int32_t entry, int32_t *size);

int archive_entries();
int archive_entry_size(int32_t entry);
int archive_entry_now(int32_t entry, int32_t *sector, int32_t *size);
const DatEntry *archive_original_table(int32_t *bytes);
uint8_t *archive_own_file(int32_t entry, int32_t *size);
uint8_t *archive_own_file_whole(int32_t entry, int32_t *size, int *whole);

void archive_replace(int32_t entry, uint8_t *buffer, int32_t size);
void archive_lend(int32_t entry, uint8_t *buffer, int32_t size);
void archive_replace_none();
void archive_lay_out();

// A converted archive's state, made when it is opened and then kept for the run.
extern int32_t Converted;                        // 1 when the file carries a valid trailer
extern int32_t Languages;                        // 1 when it carries language variants
extern int32_t LangSector[DatIndexCount][4];     // per entry: the French, German, Italian and
                                                 // Spanish variants' start sectors (0 = none)
extern uint8_t LangKind[DatIndexCount];          // per entry: its variants' kind, 0 = none
extern int32_t NumWords;                         // words in the word table
extern const char *(*WordSet)[5];                // per word: English, French, German, Italian,
                                                 // Spanish (NumWords + 1 rows, the last empty)
constexpr int32_t WordKeyBytes = 64;
extern char (*WordLetters)[WordKeyBytes];        // per word: the key of its English text

// The key a text is matched by: its letters as capitals, digits and "?" only, a carriage
// return with the two digits after it left out, at most 63 characters, then a NUL.
void archive_word_key(const char *text, char key[WordKeyBytes]);

// Closes the file, frees every table and puts DatIndex and FileGroups back to their
// built-in values, as before the first open. Only tests call it: the game opens the
// archive once and keeps it for the run.
void archive_reset();
