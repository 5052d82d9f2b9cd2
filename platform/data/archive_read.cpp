// The archive's reads, and the entries and table it hands out.
//
// Reads go straight to the file while nothing is replaced or corrected: one
// seek and one read. Otherwise each request is cut at entry boundaries and each
// piece comes from a replacement, a corrected copy or the file at the entry's
// place in the disc's own table (see archive_replace.cpp for the layout).
//
// The game's reads never fail: whatever can't be read is zero, as the console's
// drive gave the game what it had. Tools that must not pass a cut entry off as
// a whole one (the dumps) ask the checked forms, which say whether every byte
// that belongs to the entry came from the archive.
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/data/archive_local.h"
#include "platform/platform_base.h"

void archive_log_reads()
{
    LogReads = 1;
}

// The last row of DatIndex whose start sector is at or below a sector (the
// last of rows with equal starts), -1 when the sector lies before every row.
static int32_t row_holding(int64_t sector)
{
    int32_t lo = 0, hi = DatIndexCount;
    while (lo < hi) {
        int32_t mid = (lo + hi) / 2;
        if (DatIndex[mid].sector <= sector)
            lo = mid + 1;
        else
            hi = mid;
    }
    return lo - 1;
}

static void log_read(int32_t sector, uint32_t count)
{
    int32_t first = row_holding(sector);
    int32_t last = row_holding((int64_t)sector + count - 1);
    std::printf("files read:");
    for (int32_t e = first > 0 ? first : 0; e <= last; e++)
        if (DatIndex[e].size > 0)
            std::printf(" %03X", e);
    std::printf(" at vblank %d\n", (int)platform_vblanks());
}

// len bytes of a piece from data of size bytes, from pos on; zeros after the data.
static void copy_piece(uint8_t *out, int64_t len, const uint8_t *data, int64_t size, int64_t pos)
{
    int64_t n = size - pos < len ? size - pos : len;
    if (n > 0)
        std::memcpy(out, data + pos, (size_t)n);
    else
        n = 0;
    std::memset(out + n, 0, (size_t)(len - n));
}

// len bytes from the file at byte at; 1 when the first need bytes of them came
// from the file (the rest may lie past its end: an entry's last sector needn't
// be there whole).
static int read_needed(int64_t at, uint8_t *buf, int64_t len, int64_t need)
{
    if (need <= 0) {
        read_file(at, buf, len);
        return 1;
    }
    if (need >= len)
        return read_file(at, buf, len);
    int whole = read_file(at, buf, need);
    read_file(at + need, buf + need, len - need);
    return whole;
}

// The reads of both forms: 1 when the first need bytes came whole.
static int read_sectors(int32_t sector, uint32_t count, int64_t need, uint8_t *out)
{
    archive_open();
    if (LogReads)
        log_read(sector, count);
    if (NumReplaced == 0 && NumPutRight == 0)
        return read_needed((int64_t)sector * SectorBytes, out, (int64_t)count * SectorBytes, need);
    const DatEntry *own = own_table();
    int whole = 1;
    int64_t at = sector, left = count;
    while (left > 0) {
        int32_t r = row_holding(at);
        int64_t piece = left;
        if (r + 1 < DatIndexCount && DatIndex[r + 1].sector - at < piece)
            piece = DatIndex[r + 1].sector - at;
        if (piece < 1) // only a table out of order could say so
            piece = 1;
        int64_t len = piece * SectorBytes;
        if (r < 0) {
            whole &= read_needed(at * SectorBytes, out, len, need);
        } else {
            int64_t pos = (at - DatIndex[r].sector) * SectorBytes;
            if (Original && Replaced[r])
                copy_piece(out, len, Replaced[r], ReplacedSize[r], pos);
            else if (PutRightStored[r])
                copy_piece(out, len, put_right_now(r), own[r].size, pos);
            else
                whole &= read_needed((own[r].sector + at - DatIndex[r].sector) * SectorBytes, out, len, need);
        }
        out += len;
        need -= len;
        at += piece;
        left -= piece;
    }
    return whole;
}

void archive_read(int32_t sector, uint32_t count, void *buffer)
{
    read_sectors(sector, count, 0, (uint8_t *)buffer);
}

int archive_read_whole(int32_t sector, uint32_t count, int64_t bytes, void *buffer)
{
    return read_sectors(sector, count, bytes, (uint8_t *)buffer);
}

uint8_t *archive_language_copy(int32_t entry, int32_t *size)
{
    archive_open();
    if (size)
        *size = 0;
    int32_t language = archive_language();
    if (language == 0 || entry < 0 || entry >= DatIndexCount || !LangKind[entry])
        return nullptr;
    int32_t sector = LangSector[entry][language - 1];
    int32_t bytes = own_table()[entry].size;
    if (sector == 0 || (Original && Replaced[entry]) || bytes <= 0)
        return nullptr;
    int64_t whole = sectors_for(bytes) * SectorBytes;
    uint8_t *buf = (uint8_t *)std::malloc((size_t)whole);
    if (!buf)
        return nullptr;
    read_file((int64_t)sector * SectorBytes, buf, whole);
    if (size)
        *size = bytes;
    return buf;
}

int archive_entries()
{
    return DatIndexCount;
}

int archive_entry_size(int32_t entry)
{
    return entry >= 0 && entry < DatIndexCount ? own_table()[entry].size : -1;
}

int archive_entry_now(int32_t entry, int32_t *sector, int32_t *size)
{
    archive_open();
    DatEntry e = entry >= 0 && entry < DatIndexCount ? DatIndex[entry] : DatEntry{0, 0};
    if (sector)
        *sector = e.sector;
    if (size)
        *size = e.size;
    return e.size;
}

const DatEntry *archive_original_table(int32_t *bytes)
{
    if (bytes)
        *bytes = DatIndexCount * (int32_t)sizeof(DatEntry);
    return own_table();
}

uint8_t *archive_own_file_whole(int32_t entry, int32_t *size, int *whole)
{
    archive_open();
    if (size)
        *size = 0;
    if (whole)
        *whole = 0;
    if (entry < 0 || entry >= DatIndexCount)
        return nullptr;
    DatEntry own = own_table()[entry];
    int64_t bytes = sectors_for(own.size) * SectorBytes;
    uint8_t *buf = (uint8_t *)std::malloc((size_t)bytes + 1);
    if (!buf)
        return nullptr;
    int read = read_needed((int64_t)own.sector * SectorBytes, buf, bytes, own.size);
    buf[bytes] = 0;
    if (PutRightStored[entry]) {
        std::memcpy(buf, put_right_now(entry), (size_t)own.size);
        read = 1;
    }
    if (size)
        *size = own.size;
    if (whole)
        *whole = read;
    return buf;
}

uint8_t *archive_own_file(int32_t entry, int32_t *size)
{
    return archive_own_file_whole(entry, size, nullptr);
}
