// Files written whole or not at all.
//
// A file takes its real name only once every byte of it is on the disk: it is
// written under the real name followed by a suffix, flushed, closed and then
// renamed. A rename is all or nothing, so the real name always names either
// the old file or the complete new one; a failure at any step removes the
// temporary file, and the old file is never touched.
//
// A rename may replace a file already at the real name (a save written again)
// or refuse to (a copy must never overwrite a file that appeared meanwhile).
// Refusing is done by the kernel in one step where the file system can; on
// one that can't, the name is checked first, which leaves a moment in which
// another program could still put a file there.
#include "platform/data/files.h"

#include <fcntl.h>
#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

// Moves tmp to path; without replace, a file already at path is kept (EEXIST).
bool put_in_place(const char *tmp, const char *path, int replace)
{
    if (replace)
        return rename(tmp, path) == 0;
    if (renameat2(AT_FDCWD, tmp, AT_FDCWD, path, RENAME_NOREPLACE) == 0)
        return true;
    if (errno != EINVAL && errno != ENOSYS)
        return false;
    // A file system without no-replace renames.
    struct stat st;
    if (stat(path, &st) == 0) {
        errno = EEXIST;
        return false;
    }
    return rename(tmp, path) == 0;
}

} // namespace

int files_name_ends(const char *name, const char *tail)
{
    size_t n = std::strlen(name), t = std::strlen(tail);
    return n >= t && strcasecmp(name + n - t, tail) == 0;
}

int files_exists(const char *path, int links)
{
    struct stat st;
    return (links ? lstat(path, &st) : stat(path, &st)) == 0;
}

int files_open_plain(const char *path, int64_t most, int64_t *size)
{
    int fd = open(path, O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0)
        return -1;
    struct stat st;
    int err = 0;
    if (fstat(fd, &st) != 0)
        err = errno;
    else if (!S_ISREG(st.st_mode))
        err = EINVAL;
    else if ((int64_t)st.st_size > most)
        err = EFBIG;
    if (err) {
        close(fd);
        errno = err;
        return -1;
    }
    *size = (int64_t)st.st_size;
    return fd;
}

int files_read_all(int fd, void *buffer, size_t size)
{
    uint8_t *p = (uint8_t *)buffer;
    while (size > 0) {
        ssize_t n = read(fd, p, size);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return 0;
        p += n;
        size -= (size_t)n;
    }
    return 1;
}

int files_write_all(int fd, const void *data, size_t size)
{
    const uint8_t *p = (const uint8_t *)data;
    while (size > 0) {
        ssize_t n = write(fd, p, size);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return 0;
        if (n == 0) {
            errno = EIO;
            return 0;
        }
        p += n;
        size -= (size_t)n;
    }
    return 1;
}

int files_begin(const char *path, const char *suffix, FilesOut *out)
{
    out->fd = -1;
    out->path[0] = 0;
    out->tmp[0] = 0;
    size_t len = std::strlen(path), extra = std::strlen(suffix);
    // A cut name could be some other file, so a name that doesn't fit is refused.
    if (len + extra >= sizeof out->tmp) {
        errno = ENAMETOOLONG;
        return 0;
    }
    std::memcpy(out->path, path, len + 1);
    std::memcpy(out->tmp, path, len);
    std::memcpy(out->tmp + len, suffix, extra + 1);
    // The temporary file is always made new, never opened through what is already at its
    // name: a stale file from a run that stopped is removed first, but a link planted there is
    // refused (ELOOP) and left alone, so the write can't land in whatever the link names. A
    // link put there between the two steps makes the open fail (EEXIST), not follow it.
    struct stat st;
    if (lstat(out->tmp, &st) == 0) {
        if (S_ISLNK(st.st_mode)) {
            errno = ELOOP;
            return 0;
        }
        if (unlink(out->tmp) != 0)
            return 0;
    }
    out->fd = open(out->tmp, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    return out->fd >= 0;
}

const char *files_begin_problem(const FilesOut *out, int err, char *text, size_t size)
{
    if (err != ELOOP || !text || size == 0)
        return nullptr;
    std::snprintf(text, size, "The data can't be written: %s is a link, which is left as it is. Remove it and try again.",
                  out->tmp[0] ? out->tmp : "the temporary file");
    return text;
}

int files_commit(FilesOut *out, int replace)
{
    int err = 0;
    if (fsync(out->fd) != 0)
        err = errno;
    if (close(out->fd) != 0 && !err)
        err = errno;
    out->fd = -1;
    if (!err && !put_in_place(out->tmp, out->path, replace))
        err = errno;
    if (err)
        unlink(out->tmp);
    errno = err;
    return err == 0;
}

void files_abort(FilesOut *out)
{
    int err = errno;
    if (out->fd >= 0)
        close(out->fd);
    out->fd = -1;
    unlink(out->tmp);
    errno = err;
}

int files_write_atomic(const char *path, const char *suffix, const FilesPart *parts, int count,
                       int replace)
{
    FilesOut out;
    if (!files_begin(path, suffix, &out))
        return 0;
    for (int i = 0; i < count; i++) {
        if (!files_write_all(out.fd, parts[i].data, parts[i].size)) {
            files_abort(&out);
            return 0;
        }
    }
    return files_commit(&out, replace);
}

int files_copy(const char *from, const char *to, const char *suffix, int replace)
{
    // Only a plain file is copied, and what else is at the name can't hold the copy up.
    int64_t length;
    int in = files_open_plain(from, INT64_MAX, &length);
    if (in < 0)
        return 0;
    int err = 0;
    FilesOut out;
    if (!files_begin(to, suffix, &out)) {
        err = errno;
    } else {
        const size_t chunk = 1 << 20;
        char *buffer = (char *)std::malloc(chunk);
        if (!buffer)
            err = ENOMEM;
        while (!err) {
            ssize_t n = read(in, buffer, chunk);
            if (n < 0 && errno == EINTR)
                continue;
            if (n < 0)
                err = errno;
            if (n <= 0)
                break;
            if (!files_write_all(out.fd, buffer, (size_t)n))
                err = errno;
        }
        std::free(buffer);
        if (err)
            files_abort(&out);
        else if (!files_commit(&out, replace))
            err = errno;
    }
    close(in);
    errno = err;
    return err == 0;
}

void files_sync_folder(const char *folder)
{
    int dir = open(folder, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        fsync(dir);
        close(dir);
    }
}
