// The European corrections at run time, before the European conversion exists.
//
// Until the conversion is built there are no European tables: every row is
// kind PAL_COPY, so the archive stores nothing to correct, and no copy is ever
// made. Without the tables the European archive's size isn't known and no
// conversion can be this build's; what can be told from a file alone (its
// trailer magic, its ".source" file) is real.
#include "pc/data/pal.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <unistd.h>

#include "pc/data/files.h"

int pal_is_file(const char *)
{
    return 0;
}

int pal_is_made(const char *path)
{
    // Only a plain file is looked at, and opened without waiting on a pipe at the name.
    int64_t size = 0;
    int fd = path ? files_open_plain(path, INT64_MAX, &size) : -1;
    if (fd < 0)
        return 0;
    char magic[8];
    bool made = size >= 16 && pread(fd, magic, 8, (off_t)(size - 8)) == 8 && std::memcmp(magic, "ZPUSAIDX", 8) == 0;
    close(fd);
    return made;
}

int pal_is_converted(const char *)
{
    return 0;
}

int pal_missing_words(const char *)
{
    return 0;
}

int pal_program_beside(const char *)
{
    return 0;
}

char *pal_source(const char *path)
{
    char name[1100];
    if (!path || std::snprintf(name, sizeof name, "%s.source", path) >= (int)sizeof name)
        return nullptr;
    int64_t size = 0;
    int fd = files_open_plain(name, (1 << 20) - 1, &size);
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

const char *pal_convert_file(const char *from, const char *, void (*)(double))
{
    int64_t size = 0;
    int fd = from ? files_open_plain(from, INT64_MAX, &size) : -1;
    if (fd < 0)
        return "The European disc's ZIBBPLOM.DAT can't be opened.";
    close(fd);
    return "This version can't make the European disc's data into the USA game's yet.";
}

// The size isn't known without the tables: every European disc goes on to the conversion,
// whose answer says what can be done today.
int pal_is_size(uint64_t)
{
    return 1;
}

// A stand-in until the conversion exists: nothing is read or written.
const char *pal_convert(PalReader, void *, const uint8_t *, uint32_t, const char *, void (*)(double))
{
    return "This version can't make the European disc's data into the USA game's yet.";
}

void pal_remember_source(const char *to, const char *source)
{
    if (!to || !source)
        return;
    char name[1100], cwd[1024], text[2200];
    bool whole = source[0] == '/' || source[0] == '\\' || (source[0] && source[1] == ':') ||
                 std::strstr(source, "://") != nullptr;
    int n;
    if (whole) {
        n = std::snprintf(text, sizeof text, "%s", source);
    } else {
        if (!getcwd(cwd, sizeof cwd - 1))
            cwd[0] = 0;
        size_t len = std::strlen(cwd);
        if (len && cwd[len - 1] != '/') {
            cwd[len] = '/';
            cwd[len + 1] = 0;
        }
        n = std::snprintf(text, sizeof text, "%s%s", cwd, source);
    }
    bool ok = n >= 0 && n < (int)sizeof text && std::snprintf(name, sizeof name, "%s.source", to) < (int)sizeof name;
    FilesPart part = {text, ok ? (size_t)n : 0};
    if (!ok || !files_write_atomic(name, ".new", &part, 1, 1))
        std::printf("data: where it was made from can't be kept (%s)\n", name);
}
