// The data archive: opening ZIBBPLOM.DAT, its trailer, and the entries it
// corrects in memory.
//
// The file is exactly the USA disc's ZIBBPLOM.DAT, or a European disc's data
// converted into the USA layout, which carries a trailer at its very end:
//
//   [entries][language variants][word table][file table][language rows][trailer]
//
// The trailer (little-endian, offsets from the end of the file) ends with the
// magic "ZPUSAIDX" and its version (-12); the file count (-16) is in every
// version, the language count (-20) from version 2, the word table's sector
// (-28) and size (-24) from version 3, and version 6 adds the conversion
// tables' hash (-32), which only the converter looks at. Anything in the
// trailer that doesn't fit the file makes it a USA file: the built-in table
// is kept and nothing is said.
//
// The reads and the entries handed out are archive_read.cpp's; the replaced
// entries and their layout archive_replace.cpp's.
#include "platform/data/archive.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "game/core/bytes.h"
#include "platform/data/archive_local.h"
#include "platform/data/files.h"
#include "platform/data/pal.h"
#include "platform/platform_base.h"
#include "platform/settings.h"

std::FILE *Dat;
int64_t DatLength;

int32_t Converted;
int32_t Languages;
int32_t LangSector[DatIndexCount][4];
uint8_t LangKind[DatIndexCount];
int32_t NumWords;
const char *(*WordSet)[5];
char (*WordLetters)[WordKeyBytes];

static char *Words;              // the word table's bytes and one NUL more
uint8_t LogReads;

// Entries corrected in memory: their data as stored in the file, and the copy
// made for PutRightLanguage (null: the stored data is used as it is).
uint8_t *PutRightStored[DatIndexCount];
static uint8_t *PutRight[DatIndexCount];
int32_t NumPutRight;
static int32_t PutRightLanguage = -1;

static const char NoData[] =
    "Can't find the game's data.\n\nCopy ZIBBPLOM.DAT from your own copy of Zibbo Plom (USA or "
    "Europe) into the same folder as this program. It's in the ZIBBPLOM folder on the disc.";
static const char NotAFile[] =
    "%s isn't the game's data: it isn't a file.\n\nCopy ZIBBPLOM.DAT from your own copy of Zibbo "
    "Plom (USA or Europe) into the same folder as this program. It's in the ZIBBPLOM folder on the disc.";

// The rows of DatIndex that the file's own table gives: the converted archive's file count,
// else the disc's files (the spare rows after them hold nothing).
static int32_t TableFiles = DiscFileCount;

// The built-in tables as the program started (both are constant-initialised,
// so they hold their values before this copy is taken), for archive_reset.
static DatEntry BuiltInRows[DatIndexCount];
static FileGroup BuiltInGroups[FileGroupCount];
static const bool BuiltInKept = [] {
    std::memcpy(BuiltInRows, DatIndex, sizeof BuiltInRows);
    std::memcpy(BuiltInGroups, FileGroups, sizeof BuiltInGroups);
    return true;
}();

static int seek_to(int64_t at)
{
#ifdef _WIN32
    return _fseeki64(Dat, at, SEEK_SET);
#else
    return fseeko(Dat, (off_t)at, SEEK_SET);
#endif
}

static int64_t file_length()
{
#ifdef _WIN32
    if (_fseeki64(Dat, 0, SEEK_END) != 0)
        return 0;
    int64_t n = _ftelli64(Dat);
#else
    if (fseeko(Dat, 0, SEEK_END) != 0)
        return 0;
    int64_t n = ftello(Dat);
#endif
    return n > 0 ? n : 0;
}

int read_file(int64_t at, uint8_t *buf, int64_t len)
{
    if (len <= 0)
        return 1;
    int64_t from = at > 0 ? at : 0;
    int64_t to = at + len < DatLength ? at + len : DatLength;
    if (from >= to) {
        std::memset(buf, 0, (size_t)len);
        return 0;
    }
    int whole = from == at && to == at + len;
    std::memset(buf, 0, (size_t)(from - at));
    std::memset(buf + (to - at), 0, (size_t)(at + len - to));
    uint8_t *p = buf + (from - at);
    size_t want = (size_t)(to - from);
    size_t got = seek_to(from) == 0 ? std::fread(p, 1, want, Dat) : 0;
    if (got < want) {
        std::memset(p + got, 0, want - got);
        std::clearerr(Dat);
        whole = 0;
    }
    return whole;
}

void archive_word_key(const char *text, char key[WordKeyBytes])
{
    int n = 0;
    for (const unsigned char *s = (const unsigned char *)text; *s && n < WordKeyBytes - 1; s++) {
        unsigned c = *s;
        // "\r" and two digits set a text's colour in the game's font: not part of its words.
        if (c == '\r' && s[1] >= '0' && s[1] <= '9' && s[2] >= '0' && s[2] <= '9') {
            s += 2;
            continue;
        }
        if (c >= 'a' && c <= 'z')
            c -= 'a' - 'A';
        if ((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '?')
            key[n++] = (char)c;
    }
    key[n] = 0;
}

// The word table: five NUL-terminated texts per word, English first. A table
// that doesn't lie inside the file is left unread (no words: texts stay English).
// Returns 1 when the table was read.
static int read_words(int32_t sector, int32_t size)
{
    if (size <= 0 || sector < 0 || (int64_t)sector * SectorBytes + size > DatLength)
        return 0;
    Words = (char *)std::malloc((size_t)size + 1);
    if (!Words)
        return 0;
    if (!read_file((int64_t)sector * SectorBytes, (uint8_t *)Words, size)) {
        std::free(Words);
        Words = nullptr;
        return 0;
    }
    Words[size] = 0;
    int32_t nuls = 0;
    for (int32_t i = 0; i < size; i++)
        nuls += Words[i] == 0;
    int32_t words = nuls / 5;
    WordSet = (const char *(*)[5])std::calloc((size_t)words + 1, sizeof *WordSet);
    WordLetters = (char (*)[WordKeyBytes])std::calloc((size_t)words + 1, sizeof *WordLetters);
    if (!WordSet || !WordLetters) {
        std::free(WordSet);
        std::free(WordLetters);
        WordSet = nullptr;
        WordLetters = nullptr;
        return 1;
    }
    NumWords = words;
    const char *p = Words;
    for (int32_t w = 0; w < words; w++) {
        for (int t = 0; t < 5; t++) {
            WordSet[w][t] = p;
            p += std::strlen(p) + 1;
        }
        archive_word_key(WordSet[w][0], WordLetters[w]);
    }
    return 1;
}

// Keeps the stored data of the entries that are corrected in memory (the
// main-menu pictures, and the interface pictures that follow the language).
static void put_right(int32_t files)
{
    int32_t n = files < PalFileCount ? files : PalFileCount;
    for (int32_t e = 0; e < n; e++) {
        int kind = PalFiles[e].kind;
        int32_t size = DatIndex[e].size;
        if ((kind != PAL_PICTURES && kind != PAL_INTERFACE) || size <= 0)
            continue;
        uint8_t *data = (uint8_t *)std::malloc((size_t)size);
        if (!data)
            continue;
        if (!read_file((int64_t)DatIndex[e].sector * SectorBytes, data, size)) {
            std::free(data);
            continue;
        }
        PutRight[e] = pal_put_right(e, data, size, 0);
        if (kind == PAL_PICTURES) {
            std::printf("data: file %03X's pictures %s\n", e,
                        PutRight[e] ? "put right" : "aren't as this expects: left");
            if (!PutRight[e]) {
                std::free(data);
                continue;
            }
        }
        PutRightStored[e] = data;
        NumPutRight++;
    }
    PutRightLanguage = 0;
}

const uint8_t *put_right_now(int32_t entry)
{
    int32_t language = archive_language();
    if (PutRightLanguage != language) {
        PutRightLanguage = language;
        for (int32_t e = 0; e < DatIndexCount; e++) {
            if (!PutRightStored[e])
                continue;
            uint8_t *copy = pal_put_right(e, PutRightStored[e], own_table()[e].size, language);
            // A picture file whose new correction fails keeps the copy it had.
            if (copy || (e < PalFileCount && PalFiles[e].kind == PAL_INTERFACE)) {
                std::free(PutRight[e]);
                PutRight[e] = copy;
            }
        }
    }
    return PutRight[entry] ? PutRight[entry] : PutRightStored[entry];
}

// Reads a converted archive's trailer; returns without a change when there is
// none, or when it doesn't fit the file.
static void read_trailer()
{
    uint8_t tail[28];
    if (DatLength < 28 || !read_file(DatLength - 28, tail, 28) || std::memcmp(tail + 20, "ZPUSAIDX", 8))
        return;
    int32_t version = (int32_t)read_u32(tail + 16);
    static const int TrailerBytes[7] = {0, 16, 20, 28, 28, 28, 32};
    if (version < 1 || version > 6)
        return;
    int64_t trailer = TrailerBytes[version];
    int32_t files = (int32_t)read_u32(tail + 12);
    int32_t langs = version >= 2 ? (int32_t)read_u32(tail + 8) : 0;
    int32_t word_size = version >= 3 ? (int32_t)read_u32(tail + 4) : 0;
    int32_t word_sector = version >= 3 ? (int32_t)read_u32(tail) : 0;
    if (files < 1 || files > DatIndexCount || langs < 0 || langs > files)
        return;
    // The rows lie just before the trailer: the file must hold them and the
    // whole trailer (at least 20 bytes, as every build has checked).
    int64_t rows = (int64_t)files * 8 + (int64_t)langs * 20;
    if (DatLength < rows + (trailer > 20 ? trailer : 20))
        return;
    uint8_t *block = (uint8_t *)std::malloc((size_t)rows);
    if (!block)
        return;
    if (!read_file(DatLength - trailer - rows, block, rows)) {
        std::free(block);
        return;
    }
    // Every entry must lie inside the file: a row beyond it would make reads
    // and copies of absurd sizes. Such a table isn't one a conversion wrote.
    for (int32_t i = 0; i < files; i++) {
        int32_t sector = (int32_t)read_u32(block + i * 8), size = (int32_t)read_u32(block + i * 8 + 4);
        if (sector < 0 || size < 0 || (size > 0 && (int64_t)sector * SectorBytes + size > DatLength)) {
            std::free(block);
            return;
        }
    }

    const uint8_t *lang = block + (int64_t)files * 8;
    for (int32_t i = 0; i < langs; i++, lang += 20) {
        uint32_t id = read_u32(lang);
        int32_t entry = (int32_t)(id & 0xFFFFFF);
        if (entry >= files)
            continue;
        LangKind[entry] = (uint8_t)(id >> 24);
        for (int l = 0; l < 4; l++) {
            int32_t s = (int32_t)read_u32(lang + 4 + l * 4);
            LangSector[entry][l] = s > 0 ? s : 0;
        }
    }
    Languages = langs > 0;

    // Groups read as one request follow their entries' new sector spans.
    int64_t span[FileGroupCount];
    for (int32_t g = 0; g < FileGroupCount; g++) {
        const FileGroup &f = FileGroups[g];
        int64_t last = (int64_t)f.first + f.count - 1;
        span[g] = -1;
        if (f.first >= 0 && f.count >= 1 && last < files)
            span[g] = end_sector(DatIndex[last]) - DatIndex[f.first].sector;
    }
    for (int32_t i = 0; i < files; i++)
        DatIndex[i] = {(int32_t)read_u32(block + i * 8), (int32_t)read_u32(block + i * 8 + 4)};
    std::free(block);
    for (int32_t g = 0; g < FileGroupCount; g++) {
        const FileGroup &f = FileGroups[g];
        if (span[g] >= 0) {
            int64_t now = end_sector(DatIndex[f.first + f.count - 1]) - DatIndex[f.first].sector;
            FileGroups[g].total = group_total(f.total, now - span[g]);
        }
    }

    if (read_words(word_sector, word_size) && NumWords != PalStringCount)
        std::printf("data: its words are an older build's, so some stay English: made again from "
                    "the disc, they're all there\n");
    put_right(files);
    Converted = 1;
    TableFiles = files;
    std::printf("data: made from the European disc, its own table of %d files%s\n", files,
                Languages ? ", and its five languages" : "");
}

void archive_open()
{
    if (Dat)
        return;
    const char *path = platform_data_path();
    // A folder or a device opens, but holds no sectors: read as an archive it would start the
    // game on zeros (or on whatever a device gives) as though it were the USA disc; and a pipe
    // would hold the start up for ever. Only a plain file is opened, without waiting.
    int64_t size = 0;
    int fd = path ? files_open_plain(path, INT64_MAX, &size) : -1;
    if (fd < 0 && path && errno == EINVAL) {
        static char message[sizeof NotAFile + 1100];
        std::snprintf(message, sizeof message, NotAFile, path);
        platform_fatal(message);
    }
    Dat = fd >= 0 ? fdopen(fd, "rb") : nullptr;
    if (!Dat) {
        if (fd >= 0)
            close(fd);
        platform_fatal(NoData);
    }
    DatLength = file_length();
    read_trailer();
}

int64_t archive_length()
{
    archive_open();
    return DatLength;
}

int64_t archive_data_end()
{
    archive_open();
    int64_t end = 0;
    for (int32_t e = 0; e < TableFiles; e++) {
        const DatEntry &row = own_table()[e];
        int64_t at = (int64_t)row.sector * SectorBytes + row.size;
        if (row.size > 0 && at > end)
            end = at;
    }
    return end;
}

int archive_from_europe()
{
    archive_open();
    return Converted;
}

int archive_languages()
{
    archive_open();
    return Languages;
}

int archive_language()
{
    int32_t l = settings()->language;
    return Languages && l >= 1 && l <= 4 ? l : 0;
}

void archive_reset()
{
    if (Dat)
        std::fclose(Dat);
    Dat = nullptr;
    DatLength = 0;
    replace_reset();
    for (int32_t e = 0; e < DatIndexCount; e++) {
        std::free(PutRight[e]);
        std::free(PutRightStored[e]);
        PutRight[e] = PutRightStored[e] = nullptr;
    }
    NumPutRight = 0;
    PutRightLanguage = -1;
    std::free(Words);
    std::free(WordSet);
    std::free(WordLetters);
    Words = nullptr;
    WordSet = nullptr;
    WordLetters = nullptr;
    NumWords = 0;
    Converted = 0;
    TableFiles = DiscFileCount;
    Languages = 0;
    std::memset(LangSector, 0, sizeof LangSector);
    std::memset(LangKind, 0, sizeof LangKind);
    LogReads = 0;
    (void)BuiltInKept;
    std::memcpy(DatIndex, BuiltInRows, sizeof BuiltInRows);
    std::memcpy(FileGroups, BuiltInGroups, sizeof BuiltInGroups);
}
