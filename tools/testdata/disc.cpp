// The USA-form test archive: the built-in table's layout, sparse.
#include "tools/testdata/testdata.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "pc/data/archive.h"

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
    for (int32_t i = 0; i < size; i++)
        buf[i] = (i < TdEdgeBytes || i >= size - TdEdgeBytes) ? td_byte(entry, i) : 0;
    td_format_entry(buf, entry, size);
}

static int write_at(int fd, const void *data, size_t bytes, off_t at)
{
    const uint8_t *p = (const uint8_t *)data;
    while (bytes) {
        ssize_t n = pwrite(fd, p, bytes, at);
        if (n <= 0)
            return 0;
        p += n;
        bytes -= (size_t)n;
        at += n;
    }
    return 1;
}

int td_write_usa(const char *path)
{
    char tmp[1100];
    std::snprintf(tmp, sizeof tmp, "%s.part", path);
    int fd = open(tmp, O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd < 0)
        return 0;
    int ok = ftruncate(fd, (off_t)DiscEndSector * SectorBytes) == 0;
    uint8_t edge[TdEdgeBytes];
    for (int32_t e = 0; ok && e < DiscFileCount; e++) {
        const DatEntry &d = DatIndex[e];
        off_t at = (off_t)d.sector * SectorBytes;
        int32_t head = d.size < TdEdgeBytes ? d.size : TdEdgeBytes;
        for (int32_t i = 0; i < head; i++)
            edge[i] = td_byte(e, i);
        ok = write_at(fd, edge, (size_t)head, at);
        int32_t from = d.size - TdEdgeBytes > head ? d.size - TdEdgeBytes : head;
        for (int32_t i = from; ok && i < d.size; i++)
            edge[i - from] = td_byte(e, i);
        if (ok && d.size > from)
            ok = write_at(fd, edge, (size_t)(d.size - from), at + from);
    }
    ok = ok && td_write_formats(fd);
    ok = close(fd) == 0 && ok;
    if (ok)
        ok = std::rename(tmp, path) == 0;
    if (!ok)
        unlink(tmp);
    return ok;
}
