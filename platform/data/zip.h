// Zip archives, as mods come in them: one file, no ZIP64, members stored or
// deflated, each checked against its CRC-32. Opening reads only the central
// directory; every read opens the file again, so an open archive holds no
// file handle.
//
//   zip_open (path, &error) -> archive, or null with error one of
//                              "CAN'T BE OPENED", "NOT A ZIP IT CAN READ", "A ZIP SPLIT IN PARTS",
//                              "A ZIP64 ZIP, WHICH IT CAN'T READ" (error null on success)
//   zip_read (zip, index, limit, &size, &error) -> a new buffer of size + 1 bytes holding the
//                              member's data (the extra byte for a caller's terminator), or null
//                              with size 0 and error one of "BROKEN", "ENCRYPTED",
//                              "PACKED IN A WAY IT CAN'T READ", "TOO BIG",
//                              "THE ZIP CAN'T BE OPENED", "DAMAGED"; the caller frees it
//   zip_close (zip)            frees everything; null is allowed
//
// Folder members, empty names, names of 1024 bytes or more and names holding a zero byte
// take no row. Names keep "/" separators ("\" is turned into "/"); whoever turns a name into
// a path must still refuse ".." and absolute names. Nothing is logged here. Game thread only.
#pragma once
#include <cstdint>

struct ZipMember {
    char *name;               // "/" separators
    uint32_t method;          // 0 stored, 8 deflate; 0xFFFF for a ZIP64 member (never read)
    uint32_t crc;             // from the central directory
    uint32_t compressed_size;
    uint32_t size;
    uint32_t local_offset;    // of the local file header
    uint32_t encrypted;       // bit 0 of the general-purpose flags
};

struct ZipArchive {
    char *path;
    ZipMember *members;       // count rows in central-directory order
    int32_t count;
};

ZipArchive *zip_open(const char *path, const char **error);
uint8_t *zip_read(const ZipArchive *zip, int32_t index, uint32_t limit, uint32_t *size, const char **error);
void zip_close(ZipArchive *zip);
