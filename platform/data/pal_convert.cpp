// Converting the European archive into the USA layout (pal_convert).
//
// The European archive is read whole once for its CRC-32, so that a damaged or other pressing
// is refused before anything is written; then file by file into a temporary file beside the
// destination, which is renamed over it only when all of it is on the disk. The converted
// archive: the 992 entries in entry order, the language variants, the word table, then the new
// file table, the language rows and a version-6 trailer.
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <unistd.h>
#include <zlib.h>

#include "platform/data/files.h"
#include "platform/data/pal_local.h"

namespace {

constexpr uint32_t ChunkBytes = 1u << 20;
constexpr int32_t TextBytes = 512; // at most this many bytes of a text are read, 511 kept
constexpr int32_t TableBytes = PalFileCount * PalEntryRowBytes + PalLanguageFileCount * PalLanguageRowBytes + PalTrailerBytes;

const char OutOfMemory[] = "Out of memory.";
const char CantRead[] = "The European disc's data can't be read: the image may be damaged.";
const char OtherDisc[] = "That European disc isn't the one this knows (QTRE-37915): its data isn't the same. It "
                         "may be damaged, or another pressing.";
const char CantWrite[] = "The data can't be written. Is the disk full?";
const char NotExpected[] = "The European disc's font or interface isn't as this expects.";
const char CantPlace[] = "The data can't be put in place.";

struct Conversion {
    PalReader read;
    void *context;
    const uint8_t *program;
    uint32_t program_size;
    uint8_t *chunk;  // ChunkBytes
    uint8_t *table;  // TableBytes: the file table, the language rows, the trailer
    FilesOut out;
    uint64_t pos;    // bytes written, a whole number of sectors between entries
    void (*progress)(double);
};

void report(const Conversion *c, double fraction)
{
    if (c->progress)
        c->progress(fraction);
}

uint32_t sectors_of(uint64_t bytes)
{
    return (uint32_t)((bytes + PalSectorBytes - 1) / PalSectorBytes);
}

// Writes n bytes, then zeros up to `room` bytes' whole sectors (from the chunk buffer, zero
// between the check and the words).
bool write_padded(Conversion *c, const uint8_t *data, uint32_t n, uint64_t room)
{
    if (n && !files_write_all(c->out.fd, data, n))
        return false;
    uint64_t end = (uint64_t)sectors_of(room > n ? room : n) * PalSectorBytes;
    for (uint64_t left = end - n; left > 0;) {
        uint32_t k = left < ChunkBytes ? (uint32_t)left : ChunkBytes;
        if (!files_write_all(c->out.fd, c->chunk, k))
            return false;
        left -= k;
    }
    c->pos += end;
    return true;
}

const PalLanguageFile *language_row(int32_t entry)
{
    for (const PalLanguageFile &l : PalLanguageFiles)
        if (l.entry == entry)
            return &l;
    return nullptr;
}

// The largest of an entry's European size and its four language sizes.
uint32_t language_room(const PalLanguageFile &l)
{
    uint32_t most = PalFiles[l.entry].size;
    for (const PalVariant &v : l.variant)
        most = v.size > most ? v.size : most;
    return most;
}

// Reads a file of the European archive into a new buffer; null with the message in *error.
uint8_t *read_european(const Conversion *c, uint32_t sector, uint32_t size, const char **error)
{
    uint8_t *data = (uint8_t *)std::malloc(size ? size : 1);
    if (!data) {
        *error = OutOfMemory;
        return nullptr;
    }
    if (size && !c->read(c->context, (uint64_t)sector * PalSectorBytes, data, size)) {
        std::free(data);
        *error = CantRead;
        return nullptr;
    }
    return data;
}

// Step: the whole archive's CRC-32, read in chunks; the first half of the progress.
const char *check_archive(Conversion *c)
{
    uLong crc = crc32(0L, Z_NULL, 0);
    for (uint64_t at = 0; at < PalDatSize;) {
        uint32_t n = PalDatSize - at < ChunkBytes ? (uint32_t)(PalDatSize - at) : ChunkBytes;
        if (!c->read(c->context, at, c->chunk, n))
            return CantRead;
        crc = crc32(crc, c->chunk, n);
        report(c, 0.5 * (double)at / (double)PalDatSize);
        at += n;
    }
    return (uint32_t)crc == PalDatCrc ? nullptr : OtherDisc;
}

// Step: the 992 entries, each on its own sectors, and their rows of the new table.
const char *write_entries(Conversion *c)
{
    for (int32_t e = 0; e < PalFileCount; e++) {
        const PalFile &f = PalFiles[e];
        uint8_t *data = nullptr;
        uint32_t size = 0;
        if (f.kind != PAL_EMPTY) {
            const char *error = nullptr;
            data = read_european(c, (uint32_t)f.sector, f.size, &error);
            if (!data)
                return error;
            size = f.size;
            if (f.kind == PAL_FONT || f.kind == PAL_INTERFACE) {
                int32_t made_size = 0;
                uint8_t *made = f.kind == PAL_FONT
                                    ? pal_reorder(data, (int32_t)size, PalFontOrder, PalFontOrderCount, &made_size)
                                    : pal_reorder(data, (int32_t)size, PalInterfaceOrder, PalInterfaceOrderCount,
                                                  &made_size);
                std::free(data);
                if (!made)
                    return NotExpected;
                data = made;
                size = (uint32_t)made_size;
            }
        }
        uint32_t s = size;
        if (const PalLanguageFile *l = language_row(e)) {
            uint32_t room = language_room(*l);
            s = room > s ? room : s;
        }
        pal_put32(c->table + e * PalEntryRowBytes, (uint32_t)(c->pos / PalSectorBytes));
        pal_put32(c->table + e * PalEntryRowBytes + 4, s);
        bool written = write_padded(c, data, size, s);
        std::free(data);
        if (!written)
            return CantWrite;
        if (e % 32 == 0)
            report(c, 0.5 + 0.5 * (double)e / PalFileCount);
    }
    return nullptr;
}

// Step: each language row's four variants, each padded to the entry's largest size.
const char *write_variants(Conversion *c)
{
    uint8_t *rows = c->table + PalFileCount * PalEntryRowBytes;
    for (int32_t i = 0; i < PalLanguageFileCount; i++) {
        const PalLanguageFile &l = PalLanguageFiles[i];
        uint8_t *row = rows + i * PalLanguageRowBytes;
        pal_put32(row, (uint32_t)l.entry | (uint32_t)l.kind << 24);
        uint32_t room = language_room(l);
        for (int32_t v = 0; v < 4; v++) {
            const char *error = nullptr;
            uint8_t *data = read_european(c, l.variant[v].sector, l.variant[v].size, &error);
            if (!data)
                return error;
            pal_put32(row + 4 + 4 * v, (uint32_t)(c->pos / PalSectorBytes));
            bool written = write_padded(c, data, l.variant[v].size, room);
            std::free(data);
            if (!written)
                return CantWrite;
        }
    }
    return nullptr;
}

// One text of a word: its bytes (without the NUL) in text, its length, or -1 when it can't be
// had.
int32_t word_text(const Conversion *c, const PalString &w, uint32_t offset, uint8_t *text)
{
    if (w.source < 0) {
        if (!c->program || offset >= c->program_size)
            return -1;
        int32_t n = 0;
        while (n < TextBytes - 1 && offset + n < c->program_size && c->program[offset + n] != 0) {
            text[n] = c->program[offset + n];
            n++;
        }
        return n;
    }
    if (offset >= w.source_size)
        return -1;
    uint32_t want = w.source_size - offset < (uint32_t)TextBytes ? w.source_size - offset : (uint32_t)TextBytes;
    if (!c->read(c->context, (uint64_t)w.source * PalSectorBytes + offset, text, want))
        return -1;
    int32_t n = 0;
    for (; n < (int32_t)want && n < TextBytes - 1; n++) {
        uint32_t at = offset + (uint32_t)n;
        if (w.scrambled && at < (uint32_t)PalScrambledBytes)
            text[n] ^= PalScrambleKey[at & 1];
        if (text[n] == 0)
            break;
    }
    return n;
}

// Step: the word table, five NUL-ended texts a word (five empty ones when any can't be had),
// assembled in the chunk buffer. Its size in *size.
const char *write_words(Conversion *c, uint32_t *size)
{
    uint32_t used = 0;
    uint8_t text[TextBytes];
    for (const PalString &w : PalStrings) {
        uint32_t start = used;
        bool whole = true;
        for (int32_t t = 0; whole && t < 5; t++) {
            int32_t n = word_text(c, w, w.offset[t], text);
            whole = n >= 0;
            if (whole) {
                std::memcpy(c->chunk + used, text, (size_t)n);
                used += (uint32_t)n;
                c->chunk[used++] = 0;
            }
        }
        if (!whole) {
            used = start;
            std::memset(c->chunk + used, 0, 5);
            used += 5;
        }
    }
    *size = used;
    // The words take at most 139 x 5 x 512 bytes, well inside the chunk.
    uint64_t end = (uint64_t)sectors_of(used) * PalSectorBytes;
    std::memset(c->chunk + used, 0, (size_t)(end - used));
    if (!files_write_all(c->out.fd, c->chunk, (size_t)end))
        return CantWrite;
    c->pos += end;
    return nullptr;
}

const char *convert(Conversion *c, const char *to)
{
    if (const char *error = check_archive(c))
        return error;
    if (!to)
        return CantWrite;
    if (!files_begin(to, ".part", &c->out)) {
        // A link planted at the ".part" name, say, is no full disk: the sentence says what it is.
        static char problem[FilesPathSize + 128];
        const char *said = files_begin_problem(&c->out, errno, problem, sizeof problem);
        return said ? said : CantWrite;
    }
    std::memset(c->chunk, 0, ChunkBytes);
    const char *error = write_entries(c);
    if (!error)
        error = write_variants(c);
    uint32_t word_sector = (uint32_t)(c->pos / PalSectorBytes), word_size = 0;
    if (!error)
        error = write_words(c, &word_size);
    if (!error) {
        uint8_t *trailer = c->table + TableBytes - PalTrailerBytes;
        pal_put32(trailer, pal_table_hash());
        pal_put32(trailer + 4, word_sector);
        pal_put32(trailer + 8, word_size);
        pal_put32(trailer + 12, PalLanguageFileCount);
        pal_put32(trailer + 16, PalFileCount);
        pal_put32(trailer + 20, PalTrailerVersion);
        std::memcpy(trailer + 24, PalMagic, 8);
        if (!files_write_all(c->out.fd, c->table, TableBytes))
            error = CantWrite;
    }
    if (error) {
        files_abort(&c->out);
        return error;
    }
    // Closed by hand, not by files_commit, to tell a failed write from a failed rename.
    bool closed = fsync(c->out.fd) == 0;
    closed = close(c->out.fd) == 0 && closed;
    c->out.fd = -1;
    if (!closed) {
        unlink(c->out.tmp);
        return CantWrite;
    }
    if (std::rename(c->out.tmp, c->out.path) != 0) {
        unlink(c->out.tmp);
        return CantPlace;
    }
    return nullptr;
}

} // namespace

const char *pal_convert(PalReader read, void *context, const uint8_t *program, uint32_t program_size,
                        const char *to, void (*progress)(double fraction))
{
    if (!read)
        return CantRead;
    Conversion c = {};
    c.read = read;
    c.context = context;
    c.progress = progress;
    c.out.fd = -1;
    c.chunk = (uint8_t *)std::malloc(ChunkBytes);
    c.table = (uint8_t *)std::calloc(1, TableBytes);
    if (!c.chunk || !c.table) {
        std::free(c.chunk);
        std::free(c.table);
        return OutOfMemory;
    }
    if (program && (program_size != PalExeSize || (uint32_t)crc32(0L, program, program_size) != PalExeCrc)) {
        std::printf("data: that program file isn't the European disc's QTRE_379.15 this knows, so its words "
                    "aren't read from it\n");
        program = nullptr;
    }
    c.program = program;
    c.program_size = program ? program_size : 0;
    const char *error = convert(&c, to);
    std::free(c.chunk);
    std::free(c.table);
    if (!error)
        report(&c, 1.0);
    return error;
}
