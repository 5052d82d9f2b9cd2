// What the disc image's files share: the open image and its sector layout, and the files
// found on it.
#pragma once
#include <cstdint>

// An open disc image: sector n's 2048 data bytes start at n * sector_size + data_offset.
struct DiscImage {
    int fd;             // -1 when not open
    int64_t length;     // of the file, in bytes
    uint32_t sector_size; // 2352 for raw sectors, 2048 for an ISO image
    uint32_t data_offset; // 24 raw mode 2, 16 raw mode 1, 0 ISO
};

// A file or folder on the image, as its directory record gives it.
struct DiscFile {
    uint32_t extent; // start sector
    uint32_t size;   // in bytes
};

// Opens the image that path names (a cue sheet's image, or the file itself) and tells its
// sector layout; sectors_path gets the file opened (at least 1100 bytes). Null on success,
// else the sentence for the player (the image is then closed).
const char *disc_open(const char *path, DiscImage *image, char *sectors_path);
void disc_close(DiscImage *image);
// 1 when the sector's whole 2048 data bytes lie inside the image and were read.
bool disc_read_sector(const DiscImage *image, uint32_t sector, uint8_t *out);
// Looks for name (capitals) in a folder's records; 1 with found filled at the first match.
int disc_find_in(const DiscImage *image, const DiscFile &folder, const char *name, DiscFile *found);
// disc_extract_progress; make_folder also makes the destination's folders before writing.
const char *disc_extract_into(const char *image, const char *to, void (*progress)(double), bool make_folder);
