// Disc images for the tests: ISO images made by genisoimage from a folder, and raw images of
// 2352-byte sectors (mode 1 or mode 2) made from an ISO image as a disc's sectors lay them
// out, with a cue sheet naming them.
//
//   make_iso (folder, iso, extra)   genisoimage over folder (extra: more of its options)
//   raw_from_iso (iso, raw, mode)   every 2048-byte sector behind its sync, header (and for
//                                   mode 2 its subheader); the error-correction bytes are 0
//   write_cue (cue, image_name, mode)   a one-track cue sheet for a raw image
#pragma once
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "files_fixture.h"

namespace discfix {

inline bool make_iso(const std::string &folder, const std::string &iso, const std::string &extra = "")
{
    std::string command = "genisoimage -quiet -f " + extra + " -o '" + iso + "' '" + folder + "' 2>/dev/null";
    return std::system(command.c_str()) == 0;
}

inline uint8_t bcd(int v)
{
    return (uint8_t)(v / 10 * 16 + v % 10);
}

inline bool raw_from_iso(const std::string &iso, const std::string &raw, int mode)
{
    std::FILE *in = std::fopen(iso.c_str(), "rb");
    std::FILE *out = std::fopen(raw.c_str(), "wb");
    bool ok = in && out;
    uint8_t data[2048], sector[2352];
    for (long n = 0; ok && std::fread(data, 1, sizeof data, in) == sizeof data; n++) {
        std::memset(sector, 0, sizeof sector);
        std::memset(sector + 1, 0xFF, 10);
        long frame = n + 150; // the first sector of a disc is at 00:02:00
        sector[12] = bcd((int)(frame / 4500));
        sector[13] = bcd((int)(frame / 75 % 60));
        sector[14] = bcd((int)(frame % 75));
        sector[15] = (uint8_t)mode;
        int at = 16;
        if (mode == 2) {
            const uint8_t sub[8] = {0, 0, 8, 0, 0, 0, 8, 0};
            std::memcpy(sector + 16, sub, 8);
            at = 24;
        }
        std::memcpy(sector + at, data, sizeof data);
        ok = std::fwrite(sector, 1, sizeof sector, out) == sizeof sector;
    }
    if (in)
        std::fclose(in);
    if (out)
        ok = std::fclose(out) == 0 && ok;
    return ok;
}

inline void write_cue(const std::string &cue, const std::string &image_name, int mode)
{
    spit(cue, "FILE \"" + image_name + "\" BINARY\r\n  TRACK 01 MODE" + std::to_string(mode) +
                  "/2352\r\n    INDEX 01 00:00:00\r\n");
}

} // namespace discfix
