// The test-data writers' own helpers (output.cpp), shared by disc.cpp, trailer.cpp and
// models.cpp.
//
// Output files
//   td_part_open (part, path)      creates "<path>.part" for writing, empty; 1 opened, 0 not
//   td_part_finish (part, path, ok)    closes it, then renames it to path when ok and the close
//                                  succeeded, else removes it; 1 when path now holds the file
// Writing
//   td_write_at (fd, data, bytes, at)  all bytes at byte at of fd; 0 on a failed write
//   td_write_edges (fd, at, size, entry, language)
//                                  the made-up edges of an entry (language 0, td_byte) or of
//                                  a variant (td_variant_byte), size bytes at byte at of the
//                                  file: its first and last TdEdgeBytes, zeros between left
//                                  unwritten; 0 on a failed write
#pragma once
#include <cstddef>
#include <cstdint>

struct TdPart {
    int fd;
    char tmp[1100];
};

int td_part_open(TdPart *part, const char *path);
int td_part_finish(TdPart *part, const char *path, int ok);

int td_write_at(int fd, const void *data, size_t bytes, int64_t at);
int td_write_edges(int fd, int64_t at, int32_t size, int32_t entry, int32_t language);
