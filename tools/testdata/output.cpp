// Writing the test data's files: whole or not at all.
//
// Every file is written under "<path>.part" and renamed into place once complete, so a run
// that fails half-way (a full disc, a killed build) never leaves a short file where a test
// would take it for the real thing.
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>

#include "tools/testdata/testdata.h"
#include "tools/testdata/testdata_local.h"

int td_part_open(TdPart *part, const char *path)
{
    std::snprintf(part->tmp, sizeof part->tmp, "%s.part", path);
    part->fd = open(part->tmp, O_WRONLY | O_CREAT | O_TRUNC, 0644);
    return part->fd >= 0;
}

int td_part_finish(TdPart *part, const char *path, int ok)
{
    ok = close(part->fd) == 0 && ok;
    if (ok)
        ok = std::rename(part->tmp, path) == 0;
    if (!ok)
        unlink(part->tmp);
    return ok;
}

int td_write_at(int fd, const void *data, size_t bytes, int64_t at)
{
    const uint8_t *p = (const uint8_t *)data;
    while (bytes) {
        ssize_t n = pwrite(fd, p, bytes, (off_t)at);
        if (n <= 0)
            return 0;
        p += n;
        bytes -= (size_t)n;
        at += n;
    }
    return 1;
}

int td_write_edges(int fd, int64_t at, int32_t size, int32_t entry, int32_t language)
{
    int32_t head = size < TdEdgeBytes ? size : TdEdgeBytes;
    int32_t tail = size - TdEdgeBytes > head ? size - TdEdgeBytes : head;
    const int32_t parts[2][2] = {{0, head}, {tail, size}};
    uint8_t edge[TdEdgeBytes];
    for (const auto &p : parts) {
        for (int32_t i = p[0]; i < p[1]; i++)
            edge[i - p[0]] = language ? td_variant_byte(entry, language, i) : td_byte(entry, i);
        if (p[1] > p[0] && !td_write_at(fd, edge, (size_t)(p[1] - p[0]), at + p[0]))
            return 0;
    }
    return 1;
}
