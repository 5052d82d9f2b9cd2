// Files the PC layer writes: whole or not at all. A file is written under a
// temporary name (the real name and a suffix, ".new" or ".part"), flushed to the
// disk and closed, and only then renamed to its real name; any failure removes
// the temporary file and leaves the old file as it was.
//
// Names
//   files_name_ends (name, tail)           1 when name ends with tail, in any letter case
//   files_exists (path, links)             1 when something is at path (links: a link itself counts)
// Files read from outside
//   files_open_plain (path, most, &size)   an fd on a plain file of at most most bytes, or -1
// Reads and writes that go on after a signal
//   files_read_all (fd, buffer, size)      1 when exactly size bytes were read
//   files_write_all (fd, data, size)       1 when all size bytes were written
// One file through its temporary name
//   files_begin (path, suffix, &out)       creates path + suffix, empty
//   files_commit (&out, replace)           flushes, closes and renames it to path
//   files_abort (&out)                     closes and removes it
//   files_begin_problem (&out, err, ...)   the sentence for a begin that failed, or null
//   files_write_atomic (path, suffix, parts, count, replace)   the three in one
//   files_copy (from, to, suffix, replace) a copy made the same way
//   files_sync_folder (folder)             makes a rename in folder reach the disk
//
// Every call that can fail returns 0 with errno telling why (EIO for a write
// that stopped without an error).
#pragma once
#include <cstddef>
#include <cstdint>

constexpr int FilesPathSize = 4096; // the longest path the system takes, with its final 0

// A file being written under its temporary name.
struct FilesOut {
    int fd; // -1 when not open
    char path[FilesPathSize];
    char tmp[FilesPathSize];
};

// A piece of what files_write_atomic writes, in order.
struct FilesPart {
    const void *data;
    size_t size;
};

// 1 when name ends with tail (a name that is the tail alone counts), letters compared without
// their case: ".ZIP" ends "pack.zip".
int files_name_ends(const char *name, const char *tail);

// 1 when something has that name. With links set a link counts as itself, even one that
// points nowhere (a name to keep clear of); without, a link counts only when what it points to
// is there.
int files_exists(const char *path, int links);

// Opens path for reading without waiting (a pipe or a device under the name can't hold the
// caller up: a plain open of a pipe waits for a writer for ever, a device may read for ever)
// and keeps it only when it is a plain file of at most `most` bytes. The fd (close it), with
// the size in *size, or -1 with errno telling why: EINVAL for what isn't a plain file, EFBIG
// for a larger one.
int files_open_plain(const char *path, int64_t most, int64_t *size);

// 0 on an error or an end of file before size bytes (errno is then left as it was).
int files_read_all(int fd, void *buffer, size_t size);
int files_write_all(int fd, const void *data, size_t size);

// 1 with out->fd open on path + suffix, a new empty file (a stale file at that name is removed
// first). 0 when that name is too long (ENAMETOOLONG), is a link (ELOOP) or can't be made;
// a link at that name, and whatever it names, is then left alone.
int files_begin(const char *path, const char *suffix, FilesOut *out);
// What a player is told when files_begin refused a link at the temporary name (err ELOOP): no
// full disk, so a sentence that names the link, in text. Null for any other err.
const char *files_begin_problem(const FilesOut *out, int err, char *text, size_t size);
// Ends a begun file: 1 when it has its real name. replace 0 keeps a file already at path
// (EEXIST). On 0 the temporary file is removed and the file at path is as it was.
int files_commit(FilesOut *out, int replace);
// Ends a begun file that won't be kept; errno is kept as it was.
void files_abort(FilesOut *out);

// Writes the parts to path + suffix and commits it; 1 when the file is in place.
int files_write_atomic(const char *path, const char *suffix, const FilesPart *parts, int count,
                       int replace);
// Copies from to to + suffix and commits it. 0 when from isn't a plain file that opens (nothing
// is made; a pipe or a device there never holds the copy up) or any later step fails (to +
// suffix is removed).
int files_copy(const char *from, const char *to, const char *suffix, int replace);

// Best effort: a folder that can't be opened or flushed is passed over.
void files_sync_folder(const char *folder);
