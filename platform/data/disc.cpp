// The game's data out of a disc image: which file holds the sectors (a cue sheet names it),
// how its sectors are laid out, the ISO 9660 walk to ZIBBPLOM/ZIBBPLOM.DAT, and the copy of
// the USA disc's archive (the European disc's goes to its conversion).
//
// The image, its cue sheet and every record on it come from outside: each offset, length
// and count is checked against the sector or the image before it is followed. A record that
// doesn't fit its sector, a name that runs past its record, an archive whose sectors lie
// beyond the image's end are refused, never read. The copy goes to the destination's ".part"
// file and only a finished copy is renamed over the destination, so a failure leaves the
// destination as it was and no ".part" behind.
#include "platform/data/disc.h"

#include <dirent.h>
#include <fcntl.h>
#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "game/core/bytes.h"
#include "platform/data/disc_local.h"
#include "platform/data/files.h"
#include "platform/data/pal.h"

namespace {

constexpr uint32_t RawSector = 2352;
constexpr uint32_t DataBytes = 2048;
constexpr uint32_t VolumeSector = 16;
constexpr uint64_t ProgressEvery = 2097152;
constexpr long CueLimit = 65536; // a cue sheet is a few lines; anything longer isn't one
constexpr int PathSize = 1100;

const uint8_t Sync[12] = {0, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0};

const char CueBad[] = "That cue sheet can't be read, or doesn't say where its disc is.";
const char CantOpen[] = "That file can't be opened. If it's a .cue, its .bin needs to be next to it.";
const char NotImage[] = "That doesn't look like a disc image this can read. It takes a .cue with its .bin, a "
                        "raw .bin or an .iso.";
const char NoArchive[] = "That disc isn't Zibbo Plom: it has no ZIBBPLOM.DAT.";
const char CantWrite[] = "The data can't be written. Is the disk full?";
const char EndsEarly[] = "The disc image ends early: it may be damaged.";
const char CantPlace[] = "The data can't be put in place.";
const char OtherVersion[] = "That's another version of Zibbo Plom. Only the USA (QTRV-61823) and European "
                            "(QTRE-37915) versions are supported.";

// The folder part of a path, up to and including its last "/" or backslash ("" for none).
size_t folder_length(const char *path)
{
    const char *slash = std::strrchr(path, '/'), *back = std::strrchr(path, '\\');
    const char *last = slash > back ? slash : back;
    return last ? (size_t)(last - path) + 1 : 0;
}

// The name between the two double quotes after the first FILE word of a cue sheet's lines
// (any case). The quotes must be on the FILE line, with a name between them.
bool cue_file_name(const char *text, char *name, size_t size)
{
    for (const char *line = text; *line;) {
        const char *p = line;
        while (*p == ' ' || *p == '\t')
            p++;
        const char *end = std::strchr(p, '\n');
        if (!end)
            end = p + std::strlen(p);
        if (end - p > 4 && strncasecmp(p, "FILE", 4) == 0 && (p[4] == ' ' || p[4] == '\t')) {
            const char *open = (const char *)std::memchr(p, '"', (size_t)(end - p));
            const char *close = open ? (const char *)std::memchr(open + 1, '"', (size_t)(end - open - 1)) : nullptr;
            size_t n = close ? (size_t)(close - open - 1) : 0;
            if (n == 0 || n >= size)
                return false;
            std::memcpy(name, open + 1, n);
            name[n] = 0;
            return true;
        }
        line = *end ? end + 1 : end;
    }
    return false;
}

// The image a cue sheet names, beside it; found without regard to case when the name as
// written isn't there.
const char *cue_image(const char *cue, char *image)
{
    int64_t size;
    int fd = files_open_plain(cue, CueLimit, &size); // a pipe can't hold it up
    if (fd < 0)
        return CueBad;
    static char text[CueLimit + 1];
    size_t got = 0;
    while (got < (size_t)CueLimit + 1) {
        ssize_t n = read(fd, text + got, (size_t)CueLimit + 1 - got);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        got += (size_t)n;
    }
    close(fd);
    if (got > (size_t)CueLimit || std::memchr(text, 0, got))
        return CueBad;
    text[got] = 0;
    // Editors on some systems open a sheet with a UTF-8 byte-order mark, before its FILE line.
    const char *lines = got >= 3 && std::memcmp(text, "\xEF\xBB\xBF", 3) == 0 ? text + 3 : text;
    char name[PathSize];
    if (!cue_file_name(lines, name, sizeof name))
        return CueBad;
    size_t folder = folder_length(cue);
    if (folder + std::strlen(name) >= PathSize)
        return CantOpen;
    std::memcpy(image, cue, folder);
    std::strcpy(image + folder, name);
    struct stat st;
    if (stat(image, &st) == 0)
        return nullptr;
    char where[PathSize];
    if (folder) {
        std::memcpy(where, cue, folder);
        where[folder] = 0;
    } else {
        std::strcpy(where, "./");
    }
    if (DIR *d = opendir(where)) {
        while (struct dirent *e = readdir(d)) {
            if (strcasecmp(e->d_name, name) == 0) {
                std::strcpy(image + folder, e->d_name); // same length as name
                break;
            }
        }
        closedir(d);
    }
    return nullptr;
}

bool read_at(int fd, uint64_t at, void *buffer, size_t size)
{
    uint8_t *p = (uint8_t *)buffer;
    while (size > 0) {
        ssize_t n = pread(fd, p, size, (off_t)at);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        p += n;
        at += (uint64_t)n;
        size -= (size_t)n;
    }
    return true;
}

// Makes the folders of path (everything before its last "/"), as "mkdir -p" does.
void make_folders_of(const char *path)
{
    char folder[PathSize];
    size_t n = folder_length(path);
    if (n == 0 || n >= sizeof folder)
        return;
    std::memcpy(folder, path, n);
    folder[n] = 0;
    for (size_t i = 1; i < n; i++) {
        if (folder[i] == '/') {
            folder[i] = 0;
            mkdir(folder, 0755);
            folder[i] = '/';
        }
    }
}

// The USA disc: the archive's sectors copied as they are through the ".part" file.
const char *copy_archive(const DiscImage *image, const DiscFile &dat, const char *to,
                         void (*progress)(double), bool make_folder)
{
    if (make_folder)
        make_folders_of(to);
    FilesOut out;
    if (!files_begin(to, ".part", &out)) {
        // A link planted at the ".part" name, say, is no full disk: the sentence says what it is.
        static char problem[FilesPathSize + 128];
        const char *said = files_begin_problem(&out, errno, problem, sizeof problem);
        return said ? said : CantWrite;
    }
    uint8_t sector[DataBytes];
    const char *error = nullptr;
    for (uint64_t at = 0; at < dat.size && !error; at += DataBytes) {
        if (at % ProgressEvery == 0 && progress)
            progress((double)at / (double)dat.size);
        uint32_t n = dat.size - at < DataBytes ? (uint32_t)(dat.size - at) : DataBytes;
        if (!disc_read_sector(image, dat.extent + (uint32_t)(at / DataBytes), sector))
            error = EndsEarly;
        else if (!files_write_all(out.fd, sector, n))
            error = CantWrite;
    }
    if (error) {
        files_abort(&out);
        return error;
    }
    bool closed = fsync(out.fd) == 0;
    closed = close(out.fd) == 0 && closed;
    out.fd = -1;
    if (!closed) {
        unlink(out.tmp);
        return CantWrite;
    }
    if (rename(out.tmp, out.path) != 0) {
        unlink(out.tmp);
        return CantPlace;
    }
    return nullptr;
}

struct DatReader {
    const DiscImage *image;
    DiscFile dat;
};

// The European archive's bytes, for its conversion.
int read_dat_bytes(void *context, uint64_t offset, void *buffer, uint32_t length)
{
    const DatReader *r = (const DatReader *)context;
    if (offset > r->dat.size || length > r->dat.size - offset)
        return 0;
    uint8_t sector[DataBytes];
    uint8_t *to = (uint8_t *)buffer;
    while (length > 0) {
        uint32_t within = (uint32_t)(offset % DataBytes);
        uint32_t n = DataBytes - within < length ? DataBytes - within : length;
        if (!disc_read_sector(r->image, r->dat.extent + (uint32_t)(offset / DataBytes), sector))
            return 0;
        std::memcpy(to, sector + within, n);
        to += n;
        offset += n;
        length -= n;
    }
    return 1;
}

// The European disc: the archive goes through the conversion, with the boot program's words
// when its sectors can all be read.
const char *convert_archive(const DiscImage *image, const DiscFile &dat, const DiscFile &program,
                            const char *image_path, const char *to, void (*progress)(double), bool make_folder)
{
    std::printf("data: the European disc (QTRE-37915), made into the USA game's\n");
    // A boot program is a few hundred KiB; a record that claims more is not the one wanted.
    uint8_t *bytes = program.size <= (16u << 20) ? (uint8_t *)std::malloc(program.size ? program.size : 1) : nullptr;
    DatReader whole = {image, program};
    if (bytes && !read_dat_bytes(&whole, 0, bytes, program.size)) {
        std::free(bytes);
        bytes = nullptr;
    }
    if (make_folder)
        make_folders_of(to);
    DatReader reader = {image, dat};
    const char *error = pal_convert(read_dat_bytes, &reader, bytes, bytes ? program.size : 0, to, progress);
    std::free(bytes);
    if (!error)
        pal_remember_source(to, image_path);
    return error;
}

} // namespace

bool disc_read_sector(const DiscImage *image, uint32_t sector, uint8_t *out)
{
    uint64_t at = (uint64_t)sector * image->sector_size + image->data_offset;
    if (at + DataBytes > (uint64_t)image->length)
        return false;
    return read_at(image->fd, at, out, DataBytes);
}

int disc_find_in(const DiscImage *image, const DiscFile &folder, const char *name, DiscFile *found)
{
    uint8_t sector[DataBytes];
    size_t want = std::strlen(name);
    uint32_t sectors = (uint32_t)(((uint64_t)folder.size + DataBytes - 1) / DataBytes);
    for (uint32_t s = 0; s < sectors; s++) {
        if (!disc_read_sector(image, folder.extent + s, sector))
            return 0;
        for (uint32_t at = 0; at + 33 < DataBytes && sector[at] != 0; at += sector[at]) {
            const uint8_t *r = sector + at;
            uint32_t length = r[0], name_length = r[32];
            // The name must lie inside its record (and so inside the sector).
            if (33 + name_length > length || at + length > DataBytes)
                continue;
            size_t n = 0;
            while (n < name_length && r[33 + n] != ';')
                n++;
            if (n != want)
                continue;
            bool same = true;
            for (size_t i = 0; i < n && same; i++) {
                uint8_t c = r[33 + i];
                same = (c >= 'a' && c <= 'z' ? c - 32 : c) == (uint8_t)name[i];
            }
            if (same) {
                found->extent = read_u32(r + 2);
                found->size = read_u32(r + 10);
                return 1;
            }
        }
    }
    return 0;
}

const char *disc_open(const char *path, DiscImage *image, char *sectors_path)
{
    image->fd = -1;
    const char *file = path;
    if (files_name_ends(path, ".cue")) {
        if (const char *error = cue_image(path, sectors_path))
            return error;
        file = sectors_path;
    } else if (std::strlen(path) < PathSize) {
        std::strcpy(sectors_path, path);
    }
    // Not held up by a pipe or a device under the image's name (a plain open of a pipe waits
    // for a writer for ever); only a plain file is read, and it never waits.
    image->fd = files_open_plain(file, INT64_MAX, &image->length);
    if (image->fd < 0)
        return CantOpen;
    uint8_t head[DataBytes];
    image->sector_size = DataBytes;
    image->data_offset = 0;
    if (image->length >= (int64_t)(VolumeSector * RawSector + DataBytes) &&
        read_at(image->fd, VolumeSector * RawSector, head, DataBytes) && std::memcmp(head, Sync, 12) == 0) {
        image->sector_size = RawSector;
        image->data_offset = head[15] == 2 ? 24 : 16;
    }
    return nullptr;
}

void disc_close(DiscImage *image)
{
    if (image->fd >= 0)
        close(image->fd);
    image->fd = -1;
}

const char *disc_extract_into(const char *path, const char *to, void (*progress)(double), bool make_folder)
{
    if (!path || !to)
        return CantOpen;
    DiscImage image;
    char sectors[PathSize];
    if (const char *error = disc_open(path, &image, sectors)) {
        disc_close(&image);
        return error;
    }
    const char *error = nullptr;
    uint8_t volume[DataBytes];
    DiscFile root = {0, 0}, folder = {0, 0}, dat = {0, 0}, program = {0, 0};
    if (!disc_read_sector(&image, VolumeSector, volume) || std::memcmp(volume + 1, "CD001", 5) != 0) {
        error = NotImage;
    } else {
        root = {read_u32(volume + 158), read_u32(volume + 166)};
        if (!disc_find_in(&image, root, "ZIBBPLOM", &folder) || !disc_find_in(&image, folder, "ZIBBPLOM.DAT", &dat))
            error = NoArchive;
    }
    // The USA archive's sectors must all be on the image before anything is written. (The
    // European archive is read whole for its check before anything is written, and says so
    // in the conversion's own words.)
    uint64_t last = (uint64_t)dat.extent + ((uint64_t)dat.size + DataBytes - 1) / DataBytes - 1;
    bool whole = dat.size == 0 || last * image.sector_size + image.data_offset + DataBytes <= (uint64_t)image.length;
    if (error) {
    } else if (disc_find_in(&image, root, "QTRV_618.23", &program)) {
        error = whole ? copy_archive(&image, dat, to, progress, make_folder) : EndsEarly;
    } else if (disc_find_in(&image, root, "QTRE_379.15", &program) && pal_is_size(dat.size)) {
        error = convert_archive(&image, dat, program, path, to, progress, make_folder);
    } else {
        error = OtherVersion;
    }
    disc_close(&image);
    return error;
}

const char *disc_extract_progress(const char *image, const char *destination, void (*progress)(double fraction))
{
    return disc_extract_into(image, destination, progress, false);
}

const char *disc_extract(const char *image, const char *destination)
{
    return disc_extract_into(image, destination, nullptr, false);
}
