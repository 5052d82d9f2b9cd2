// What can be told of a European or converted archive from its file alone, and where it was
// made from.
//
// Every file here may be anyone's: it is opened only when it is a plain file (a pipe or a
// device under the name can't hold the start-up), its trailer's counts are checked before a
// table is read, and a table that doesn't fit the file counts nothing.
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <unistd.h>
#include <zlib.h>

#include "platform/data/files.h"
#include "platform/data/pal_local.h"

namespace {

// Bounds both buffers sized from a file's own numbers: the word table and the source note. With
// its added terminator a note takes at most 1048576 bytes.
constexpr int32_t MostWordBytes = 1048575;

// The last PalTrailerBytes of a plain file of at least that many bytes; 0 when there's none.
int read_tail(const char *path, uint8_t *tail, int32_t bytes, int *fd_out, int64_t *size_out)
{
    int64_t size = 0;
    int fd = path ? files_open_plain(path, INT64_MAX, &size) : -1;
    if (fd < 0)
        return 0;
    // The size test comes first, so the offset size - bytes can't go negative; a short read counts
    // as no tail.
    if (size < bytes || pread(fd, tail, (size_t)bytes, (off_t)(size - bytes)) != bytes) {
        close(fd);
        return 0;
    }
    // On a return of 1 a caller that passed fd_out owns the open descriptor and must close it; on
    // 0 nothing is left open and fd_out is untouched.
    if (fd_out)
        *fd_out = fd;
    else
        close(fd);
    if (size_out)
        *size_out = size;
    return 1;
}

// Loads a file whole when it has the boot program's size and CRC-32.
uint8_t *load_program(const char *path)
{
    int64_t size = 0;
    int fd = files_open_plain(path, PalExeSize, &size);
    if (fd < 0)
        return nullptr;
    uint8_t *bytes = size == PalExeSize ? (uint8_t *)std::malloc(PalExeSize ? PalExeSize : 1) : nullptr;
    // The CRC runs only over a buffer that was filled completely.
    if (bytes && (!files_read_all(fd, bytes, PalExeSize) ||
                  (uint32_t)crc32(0L, bytes, PalExeSize) != PalExeCrc)) {
        std::free(bytes);
        bytes = nullptr;
    }
    close(fd);
    return bytes;
}

} // namespace

int read_file(void *context, uint64_t offset, void *buffer, uint32_t length)
{
    int fd = context ? *(const int *)context : -1;
    // The range test keeps the cast to off_t from turning negative. The seek moves the
    // descriptor's one shared position, so reads through the same descriptor must not overlap.
    return fd >= 0 && offset <= (uint64_t)INT64_MAX && lseek(fd, (off_t)offset, SEEK_SET) == (off_t)offset &&
           files_read_all(fd, buffer, length);
}

int pal_is_size(uint64_t size)
{
    return size == PalDatSize;
}

int pal_is_file(const char *path)
{
    int64_t size = 0;
    int fd = path ? files_open_plain(path, INT64_MAX, &size) : -1;
    if (fd < 0)
        return 0;
    close(fd);
    return pal_is_size((uint64_t)size);
}

// Looks at the magic alone, so an archive made with another trailer version or other tables still
// passes; pal_is_converted refuses those.
int pal_is_made(const char *path)
{
    uint8_t tail[16];
    return read_tail(path, tail, 16, nullptr, nullptr) && std::memcmp(tail + 8, PalMagic, 8) == 0;
}

// As read here and in pal_missing_words, the trailer holds the table hash at 0, the word table's
// sector at 4 and its length in bytes at 8, the version at 20 and the magic at 24.
int pal_is_converted(const char *path)
{
    uint8_t tail[PalTrailerBytes];
    return read_tail(path, tail, PalTrailerBytes, nullptr, nullptr) && std::memcmp(tail + 24, PalMagic, 8) == 0 &&
           pal_get32(tail + 20) == (uint32_t)PalTrailerVersion && pal_get32(tail) == pal_table_hash();
}

// A result of 0 doesn't prove that every word was found: an archive that isn't converted, a table
// out of bounds and a failed read give it too.
int pal_missing_words(const char *path)
{
    if (!pal_is_converted(path))
        return 0;
    uint8_t tail[PalTrailerBytes];
    int fd = -1;
    int64_t size = 0;
    if (!read_tail(path, tail, PalTrailerBytes, &fd, &size))
        return 0;
    // Widened before multiplying, so a large sector can't overflow: sector 3 gives byte 6144. A
    // negative sector gives a negative offset, refused below.
    int64_t at = (int64_t)(int32_t)pal_get32(tail + 4) * PalSectorBytes;
    int32_t bytes = (int32_t)pal_get32(tail + 8);
    uint8_t *table = bytes > 1 && bytes <= MostWordBytes && at >= 0 && at + bytes <= size
                         ? (uint8_t *)std::malloc((size_t)bytes)
                         : nullptr;
    int missing = 0;
    if (table && pread(fd, table, (size_t)bytes, (off_t)at) == bytes) {
        // Five texts a word; a word whose five are all empty wasn't found when it was made.
        int text = 0, filled = 0;
        int32_t start = 0;
        for (int32_t i = 0; i < bytes; i++) {
            if (table[i] != 0)
                continue;
            // A text is filled when at least one byte lies before its zero. The bytes 'A' 0 0 0 0
            // 0 make one found word; five zeros from a word's start make a missing one. A last
            // group of fewer than five texts isn't counted.
            filled += i > start;
            start = i + 1;
            if (++text == 5) {
                missing += filled == 0;
                text = filled = 0;
            }
        }
    }
    std::free(table);
    close(fd);
    return missing;
}

uint8_t *program_beside(const char *archive, uint32_t *size)
{
    if (!archive)
        return nullptr;
    const char *slash = std::strrchr(archive, '/'), *back = std::strrchr(archive, '\\');
    const char *end = back > slash ? back : slash;
    // The length keeps the separator: "discs/eu/X.DAT" gives 9, so "discs/eu/" is searched, then
    // "discs/eu/../". A bare name gives 0 and searches the current folder.
    int folder = end ? (int)(end - archive + 1) : 0;
    static const char *const Ups[2] = {"", "../"};
    static const char *const Names[3] = {"QTRE_379.15", "qtre_379.15", "QTRE_379.15;1"};
    char path[FilesPathSize];
    for (const char *up : Ups)
        for (const char *name : Names) {
            if (std::snprintf(path, sizeof path, "%.*s%s%s", folder, archive, up, name) >= (int)sizeof path)
                continue;
            // A file with the right name but the wrong size or CRC gives null, and the search goes
            // on to the next candidate.
            if (uint8_t *bytes = load_program(path)) {
                std::printf("data: the European program file, %s, for the words only it has\n", path);
                if (size)
                    *size = PalExeSize;
                return bytes;
            }
        }
    return nullptr;
}

// Costs a full load and CRC check of the program, and prints program_beside's message when it is
// found.
int pal_program_beside(const char *archive)
{
    uint32_t size = 0;
    uint8_t *bytes = program_beside(archive, &size);
    std::free(bytes);
    return bytes != nullptr;
}

// Reads back the note that pal_remember_source writes beside the archive; the caller frees the
// text.
char *pal_source(const char *path)
{
    char name[FilesPathSize];
    if (!path || std::snprintf(name, sizeof name, "%s.source", path) >= (int)sizeof name)
        return nullptr;
    int64_t size = 0;
    int fd = files_open_plain(name, MostWordBytes, &size);
    if (fd < 0)
        return nullptr;
    char *text = (char *)std::malloc((size_t)size + 1);
    if (text && files_read_all(fd, text, (size_t)size)) {
        text[size] = 0;
    } else {
        std::free(text);
        text = nullptr;
    }
    close(fd);
    return text;
}

void pal_remember_source(const char *to, const char *source)
{
    if (!to || !source)
        return;
    char name[FilesPathSize], cwd[FilesPathSize], text[2 * FilesPathSize];
    // A source that isn't absolute, a drive path or a URL gets the current folder in front, so the
    // note still holds when a later run starts elsewhere: "a.dat" in /data becomes "/data/a.dat".
    bool whole = source[0] == '/' || source[0] == '\\' || (source[0] && source[1] == ':') ||
                 std::strstr(source, "://") != nullptr;
    int n;
    if (whole) {
        n = std::snprintf(text, sizeof text, "%s", source);
    } else {
        // The byte held back leaves room for the slash added below. If the folder can't be had,
        // the source is kept as given.
        if (!getcwd(cwd, sizeof cwd - 1))
            cwd[0] = 0;
        size_t len = std::strlen(cwd);
        if (len && cwd[len - 1] != '/') {
            cwd[len] = '/';
            cwd[len + 1] = 0;
        }
        n = std::snprintf(text, sizeof text, "%s%s", cwd, source);
    }
    int named = std::snprintf(name, sizeof name, "%s.source", to);
    // snprintf returns the length it wanted, so a cut text or name shows here and isn't written.
    bool ok = n >= 0 && n < (int)sizeof text && named < (int)sizeof name;
    FilesPart part = {text, ok ? (size_t)n : 0};
    if (!ok || !files_write_atomic(name, ".new", &part, 1, 1))
        std::printf("data: where it was made from can't be kept (%s)\n", name);
}

const char *pal_convert_file(const char *from, const char *to, void (*progress)(double fraction))
{
    int64_t size = 0;
    int fd = from ? files_open_plain(from, INT64_MAX, &size) : -1;
    if (fd < 0)
        return "The European disc's ZIBBPLOM.DAT can't be opened.";
    uint32_t program_size = 0;
    uint8_t *program = program_beside(from, &program_size);
    // The descriptor must stay open until this returns, since read_file reads through its address.
    // The program may be null, with size 0.
    const char *error = pal_convert(read_file, &fd, program, program_size, to, progress);
    std::free(program);
    close(fd);
    // A null error means success; a failed conversion leaves any earlier note alone.
    if (!error)
        pal_remember_source(to, from);
    return error;
}
