// Archive dumps and the --prepare progress lines.
//
// A dump counts only when every byte reached its file: counting a file as written once it
// opened would pass a cut file (a full disk) off as the entry. So a cut --dump-read ends with
// 1, --dump-files counts only whole files, and neither leaves a cut file under a dump's name.
// The same holds for the reading side: an entry that the archive can't give whole (a file cut
// short, a read that fails) is not dumped as zeros but named on standard error and left out.
#include "pc/dumps.h"

#include <sys/stat.h>

#include <cstdio>
#include <cstdlib>

#include "platform/data/archive.h"
#include "platform/data/files.h"
#include "pc/overlays.h"

void prepare_progress(double fraction)
{
    std::printf("progress %.2f Copying the game's data from your disc\n", fraction);
}

// 1 when size bytes of data are in place at path. A dump to something that is not a plain
// file (a terminal, a pipe, a device) is written straight to it: there is nothing to put in
// place there, and no temporary name beside it could be made.
static int write_whole(const char *path, const void *data, int32_t size)
{
    struct stat st;
    if (stat(path, &st) == 0 && !S_ISREG(st.st_mode) && !S_ISDIR(st.st_mode)) {
        std::FILE *f = std::fopen(path, "wb");
        if (!f)
            return 0;
        size_t written = std::fwrite(data, 1, (size_t)size, f);
        int closed = std::fclose(f) == 0;
        return written == (size_t)size && closed;
    }
    FilesPart part = {data, (size_t)size};
    return files_write_atomic(path, ".part", &part, 1, 1);
}

int32_t dump_read(uint32_t entry, const char *path)
{
    int32_t size = entry <= (uint32_t)INT32_MAX ? archive_entry_size((int32_t)entry) : -1;
    int32_t sector = 0, now = 0;
    if (entry <= (uint32_t)INT32_MAX)
        archive_entry_now((int32_t)entry, &sector, &now);
    if (size < 1) {
        std::fprintf(stderr, "--dump-read: no entry %X\n", entry);
        return 1;
    }
    // The disc's size is written, read from the current layout's place: the buffer holds the
    // whole sectors of the larger of the two, so a layout that differs never makes the write
    // reach past it (what the layout doesn't have reads as zero).
    int32_t larger = size > now ? size : now;
    uint32_t sectors = (uint32_t)(((int64_t)larger + SectorBytes - 1) / SectorBytes);
    uint8_t *buffer = (uint8_t *)std::calloc(sectors, SectorBytes);
    if (!buffer)
        return 1;
    if (!archive_read_whole(sector, (uint32_t)(((int64_t)now + SectorBytes - 1) / SectorBytes), now, buffer)) {
        std::fprintf(stderr, "--dump-read: entry %X can't be read whole\n", entry);
        std::free(buffer);
        return 1;
    }
    int whole = write_whole(path, buffer, size);
    std::printf("--dump-read: %X, %d bytes, to %s\n", entry, size, path);
    std::free(buffer);
    return whole ? 0 : 1;
}

int32_t dump_files(const char *folder)
{
    // An existing folder is fine; one that can't be made fails every file below.
    mkdir(folder, 0777);
    int32_t count = 0;
    int32_t entries = archive_entries();
    for (int32_t entry = 0; entry < entries; entry++) {
        if (overlay_is_code(entry) || archive_entry_size(entry) <= 0)
            continue;
        int32_t size = 0;
        int read = 0;
        uint8_t *data = archive_own_file_whole(entry, &size, &read);
        if (!data)
            continue;
        if (!read) {
            std::fprintf(stderr, "--dump-files: entry %03X can't be read whole\n", (unsigned)entry);
            std::free(data);
            continue;
        }
        char path[1100];
        // A cut path would name some other file, so it is left out.
        int n = std::snprintf(path, sizeof path, "%s/%03X.bin", folder, (unsigned)entry);
        if (n > 0 && n < (int)sizeof path && write_whole(path, data, size))
            count++;
        std::free(data);
    }
    std::printf("%d files in %s\n", count, folder);
    return count == 0 ? 1 : 0;
}
