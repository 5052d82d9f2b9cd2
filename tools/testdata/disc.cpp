// The USA-form test archive: the built-in table's layout, sparse.
#include "tools/testdata/testdata.h"

#include <unistd.h>

#include "platform/data/archive.h"
#include "tools/testdata/testdata_local.h"

// Depends on nothing but entry and offset, so an expected byte can be recomputed at any time.
uint8_t td_byte(int32_t entry, int32_t offset)
{
    uint32_t h = (uint32_t)entry * 0x9E3779B1u ^ (uint32_t)offset * 0x85EBCA77u;
    h ^= h >> 15;
    h *= 0x2C1B3C6Du;
    h ^= h >> 12;
    return (uint8_t)h;
}

void td_fill(uint8_t *buf, int32_t entry, int32_t size)
{
    // An entry of at most twice TdEdgeBytes is patterned throughout; a longer one is zero in
    // between.
    for (int32_t i = 0; i < size; i++)
        buf[i] = (i < TdEdgeBytes || i >= size - TdEdgeBytes) ? td_byte(entry, i) : 0;
    // Must follow the loop, which sets every byte of buf.
    td_format_entry(buf, entry, size);
}

int td_write_usa(const char *path)
{
    TdPart part;
    if (!td_part_open(&part, path))
        return 0;
    // Sets the full length first, so ranges not written later read as zeros.
    int ok = ftruncate(part.fd, (off_t)DiscEndSector * SectorBytes) == 0;
    for (int32_t e = 0; ok && e < DiscFileCount; e++)
        ok = td_write_edges(part.fd, (int64_t)DatIndex[e].sector * SectorBytes, DatIndex[e].size, e, 0);
    ok = ok && td_write_formats(part.fd);
    return td_part_finish(&part, path, ok);
}
