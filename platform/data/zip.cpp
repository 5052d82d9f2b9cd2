// The zip reader. Everything in a zip comes from outside: every count, size
// and offset of the end record, the central directory and the local headers is
// checked against the file before it is used, all arithmetic on them is done in
// 64 bits, and a member's data is only handed out after its CRC-32 matched.
// The local header's sizes, CRC and flags are not used; the central
// directory's count (a local header only tells where the data starts).
#include "platform/data/zip.h"

#include <SDL3/SDL.h>
#include <unistd.h>
#include <zlib.h>

#include <cstdlib>
#include <cstring>

#include "game/core/bytes.h"
#include "platform/data/files.h"

namespace {

constexpr uint32_t EndSignature = 0x06054B50;
constexpr uint32_t CentralSignature = 0x02014B50;
constexpr uint32_t LocalSignature = 0x04034B50;
constexpr int64_t EndBytes = 22;
constexpr int64_t CentralBytes = 46;
constexpr int64_t LocalBytes = 30;
constexpr int64_t LongestTail = EndBytes + 65535; // the end record and the longest comment
constexpr int64_t LargestFile = 4294967294;
constexpr int64_t LargestDirectory = 16777216;
constexpr uint32_t LongestName = 1024; // names this long or longer take no row
constexpr uint32_t Zip64Mark = 0xFFFFFFFF;
constexpr uint32_t Zip64Method = 0xFFFF;

const char *const CantOpen = "CAN'T BE OPENED";
const char *const NotAZip = "NOT A ZIP IT CAN READ";
const char *const Split = "A ZIP SPLIT IN PARTS";
const char *const Zip64 = "A ZIP64 ZIP, WHICH IT CAN'T READ";
const char *const Broken = "BROKEN";
const char *const Encrypted = "ENCRYPTED";
const char *const OtherMethod = "PACKED IN A WAY IT CAN'T READ";
const char *const TooBig = "TOO BIG";
const char *const ReopenFailed = "THE ZIP CAN'T BE OPENED";
const char *const Damaged = "DAMAGED";

// 1 when seeking to the absolute offset worked and exactly count bytes were read.
int read_at(SDL_IOStream *stream, int64_t offset, void *buffer, size_t count)
{
    if (offset < 0 || SDL_SeekIO(stream, offset, SDL_IO_SEEK_SET) != offset)
        return 0;
    size_t got = 0;
    while (got < count) {
        size_t n = SDL_ReadIO(stream, (uint8_t *)buffer + got, count - got);
        if (n == 0)
            return 0;
        got += n;
    }
    return 1;
}

// 1 when the central record (its fixed part and name_length bytes of name)
// gives a member to keep; the member then holds a copy of the name.
int take_entry(ZipMember *member, const uint8_t *record, uint32_t name_length)
{
    const uint8_t *name = record + CentralBytes;
    if (name_length == 0 || name_length >= LongestName)
        return 0;
    if (name[name_length - 1] == '/' || name[name_length - 1] == '\\')
        return 0; // a folder
    if (std::memchr(name, 0, name_length))
        return 0;
    char *copy = (char *)std::malloc(name_length + 1);
    if (!copy)
        return 0;
    for (uint32_t i = 0; i < name_length; i++)
        copy[i] = name[i] == '\\' ? '/' : (char)name[i];
    copy[name_length] = 0;
    member->name = copy;
    member->method = read_u16(record + 10);
    member->crc = read_u32(record + 16);
    member->compressed_size = read_u32(record + 20);
    member->size = read_u32(record + 24);
    member->local_offset = read_u32(record + 42);
    member->encrypted = read_u16(record + 8) & 1;
    if (member->compressed_size == Zip64Mark || member->size == Zip64Mark || member->local_offset == Zip64Mark)
        member->method = Zip64Method; // its real sizes are in a ZIP64 field it doesn't read
    return 1;
}

// The end record's position in the file, or -1. The last position whose
// signature's comment reaches exactly to the file's end is the true one, so a
// comment that happens to hold the signature isn't taken for the record.
int64_t find_end(const uint8_t *tail, int64_t tail_bytes, int64_t file_size)
{
    for (int64_t at = tail_bytes - EndBytes; at >= 0; at--) {
        if (read_u32(tail + at) != EndSignature)
            continue;
        if (at + EndBytes + read_u16(tail + at + 20) == tail_bytes)
            return file_size - tail_bytes + at;
    }
    return -1;
}

// The open's work after the file is open; error is the word of any failure.
ZipArchive *open_stream(SDL_IOStream *io, const char *path, const char **error)
{
    *error = NotAZip;
    int64_t size = SDL_GetIOSize(io);
    if (size < EndBytes || size > LargestFile)
        return nullptr;
    int64_t tail_bytes = size < LongestTail ? size : LongestTail;
    uint8_t *tail = (uint8_t *)std::malloc((size_t)tail_bytes);
    if (!tail)
        return nullptr;
    int64_t end = read_at(io, size - tail_bytes, tail, (size_t)tail_bytes) ? find_end(tail, tail_bytes, size) : -1;
    if (end < 0) {
        std::free(tail);
        return nullptr;
    }
    const uint8_t *e = tail + (end - (size - tail_bytes));
    uint32_t disk = read_u16(e + 4), dir_disk = read_u16(e + 6), here = read_u16(e + 8), total = read_u16(e + 10);
    uint32_t dir_size = read_u32(e + 12), dir_offset = read_u32(e + 16);
    std::free(tail);
    if (disk != 0 || dir_disk != 0 || here != total) {
        *error = Split;
        return nullptr;
    }
    if (total == 0xFFFF || dir_size == Zip64Mark || dir_offset == Zip64Mark) {
        *error = Zip64;
        return nullptr;
    }
    if ((int64_t)dir_size > LargestDirectory || (int64_t)dir_offset + dir_size > end)
        return nullptr;

    uint8_t *dir = (uint8_t *)std::malloc(dir_size ? dir_size : 1);
    ZipArchive *zip = (ZipArchive *)std::calloc(1, sizeof(ZipArchive));
    if (zip)
        zip->members = (ZipMember *)std::calloc(total ? total : 1, sizeof(ZipMember));
    if (zip)
        zip->path = SDL_strdup(path);
    bool ok = dir && zip && zip->members && zip->path && read_at(io, dir_offset, dir, dir_size);
    int64_t at = 0;
    for (uint32_t i = 0; ok && i < total; i++) {
        if (at + CentralBytes > (int64_t)dir_size || read_u32(dir + at) != CentralSignature) {
            ok = false;
            break;
        }
        const uint8_t *r = dir + at;
        uint32_t name = read_u16(r + 28), extra = read_u16(r + 30), comment = read_u16(r + 32);
        int64_t next = at + CentralBytes + name + extra + comment;
        if (next > (int64_t)dir_size) {
            ok = false;
            break;
        }
        if (take_entry(&zip->members[zip->count], r, name))
            zip->count++;
        at = next;
    }
    std::free(dir);
    if (!ok) {
        zip_close(zip);
        return nullptr;
    }
    *error = nullptr;
    return zip;
}

// The member's data once its compressed bytes are in: copied or inflated into
// size + 1 bytes; null when the stream doesn't give exactly size bytes.
uint8_t *unpack(const ZipMember &m, uint8_t *packed)
{
    uint8_t *out = (uint8_t *)std::malloc((size_t)m.size + 1);
    if (!out)
        return nullptr;
    if (m.method == 0) {
        if (m.size)
            std::memcpy(out, packed, m.size);
        out[m.size] = 0;
        return out;
    }
    z_stream z;
    std::memset(&z, 0, sizeof z);
    if (inflateInit2(&z, -MAX_WBITS) != Z_OK) {
        std::free(out);
        return nullptr;
    }
    z.next_in = packed;
    z.avail_in = m.compressed_size;
    z.next_out = out;
    z.avail_out = m.size + 1u; // one byte more, so that a stream giving too much shows
    int r = inflate(&z, Z_FINISH);
    bool whole = r == Z_STREAM_END && z.total_out == m.size;
    inflateEnd(&z);
    if (!whole) {
        std::free(out);
        return nullptr;
    }
    out[m.size] = 0;
    return out;
}

// Only a plain file is opened: a pipe or a device at a mod's name would hold the game up.
bool plain_file(const char *path)
{
    int64_t size;
    int fd = files_open_plain(path, INT64_MAX, &size);
    if (fd < 0)
        return false;
    close(fd);
    return true;
}

} // namespace

ZipArchive *zip_open(const char *path, const char **error)
{
    const char *ignored;
    if (!error)
        error = &ignored;
    *error = CantOpen;
    if (!path || !plain_file(path))
        return nullptr;
    SDL_IOStream *io = SDL_IOFromFile(path, "rb");
    if (!io)
        return nullptr;
    ZipArchive *zip = open_stream(io, path, error);
    SDL_CloseIO(io);
    return zip;
}

uint8_t *zip_read(const ZipArchive *zip, int32_t index, uint32_t limit, uint32_t *size, const char **error)
{
    const char *ignored;
    uint32_t ignored_size;
    if (!error)
        error = &ignored;
    if (!size)
        size = &ignored_size;
    *size = 0;
    *error = Broken;
    if (!zip || index < 0 || index >= zip->count)
        return nullptr;
    const ZipMember &m = zip->members[index];
    if (m.encrypted) {
        *error = Encrypted;
        return nullptr;
    }
    if (m.method != 0 && m.method != 8) {
        *error = OtherMethod;
        return nullptr;
    }
    if (m.size > limit) {
        *error = TooBig;
        return nullptr;
    }
    // Deflate never grows data by more than this; a larger claim is a lie.
    if ((uint64_t)m.compressed_size > (uint64_t)m.size + m.size / 64 + 1024)
        return nullptr;
    SDL_IOStream *io = plain_file(zip->path) ? SDL_IOFromFile(zip->path, "rb") : nullptr;
    if (!io) {
        *error = ReopenFailed;
        return nullptr;
    }
    int64_t file_size = SDL_GetIOSize(io);
    uint8_t local[LocalBytes];
    uint8_t *packed = nullptr, *out = nullptr;
    if (read_at(io, m.local_offset, local, sizeof local) && read_u32(local) == LocalSignature) {
        int64_t data = (int64_t)m.local_offset + LocalBytes + read_u16(local + 26) + read_u16(local + 28);
        bool fits = file_size >= 0 && data + m.compressed_size <= file_size;
        bool sizes = m.method != 0 || m.compressed_size == m.size;
        if (fits && sizes)
            packed = (uint8_t *)std::malloc(m.compressed_size ? m.compressed_size : 1);
        if (packed && read_at(io, data, packed, m.compressed_size))
            out = unpack(m, packed);
    }
    std::free(packed);
    SDL_CloseIO(io);
    if (!out)
        return nullptr;
    if ((uint32_t)crc32(0L, out, m.size) != m.crc) {
        std::free(out);
        *error = Damaged;
        return nullptr;
    }
    *size = m.size;
    *error = nullptr;
    return out;
}

void zip_close(ZipArchive *zip)
{
    if (!zip)
        return;
    if (zip->members)
        for (int32_t i = 0; i < zip->count; i++)
            std::free(zip->members[i].name);
    std::free(zip->members);
    SDL_free(zip->path);
    std::free(zip);
}
