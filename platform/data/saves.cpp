// Save slots on disk and in memory.
//
// Where saves live: each slot is a file "slotN.sav" in the saves folder, a
// 16-byte header (magic, version, length, CRC-32) and the data. A slot file is
// trusted only when every part of it is right: the magic, version 1, the
// length the caller wants (or one that fits its buffer), a file exactly that
// long, and the CRC-32 of the data. Anything else reads as an empty slot and,
// for a file that exists, a line on stderr; the file itself is never changed
// by a read, so a damaged save can still be looked at or mended by hand.
//
// A write never puts the old save at risk: the new file is written under the
// slot's name followed by ".new", flushed to the disk and closed, and only
// then renamed over the slot file. Any failure removes the ".new" file and
// leaves the old slot file as it was.
//
// With no saves folder (a test run without --saves) nothing is read and
// writes report success without writing anything: a test run must neither
// read nor change the player's saves, and the game must play on as if it had
// saved.
//
// Online play and its replays keep the host's saves in four slots in memory
// (Kept) for the length of the game; the slot files are then left alone.
#include "platform/data/saves.h"

#include <SDL3/SDL.h>
#include <sys/stat.h>
#include <unistd.h>
#include <zlib.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "game/core/bytes.h"
#include "platform/data/files.h"

int32_t InMemory;
KeptSave Kept[4];

namespace {

constexpr int FolderSize = 1024;          // the folder with its "/": 1023 characters at most
constexpr int FileSize = FolderSize + 16; // the folder and "slotN.sav"
constexpr uint32_t Version = 1;
const char Magic[4] = {'Z', 'P', 'S', 'V'};

char Folder[FolderSize];
// A folder was given that can't be used (too long to keep): reads find nothing and writes
// fail, rather than pretending as they do when there is no folder at all.
bool FolderBad;

bool valid_slot(int slot)
{
    return slot >= 0 && slot <= 3;
}

// slot is 0..3 here: the file names are slot1.sav to slot4.sav.
void slot_path(char *out, int slot)
{
    std::snprintf(out, FileSize, "%sslot%c.sav", Folder, (char)('1' + slot));
}

void put_u32(uint8_t *p, uint32_t v)
{
    p[0] = (uint8_t)v;
    p[1] = (uint8_t)(v >> 8);
    p[2] = (uint8_t)(v >> 16);
    p[3] = (uint8_t)(v >> 24);
}

uint32_t crc_of(const void *data, uint32_t length)
{
    return (uint32_t)crc32(0, (const Bytef *)data, length);
}

enum ReadResult { READ_GOOD, READ_MISSING, READ_BAD };

// Reads a slot file's data into buffer when it is sound. exact: the header's length must be
// capacity; otherwise at most capacity. Nothing in buffer changes unless the result is good.
ReadResult read_file(const char *path, void *buffer, uint32_t capacity, bool exact, uint32_t *length)
{
    // Only a plain file, opened without waiting: a pipe at the name can't hold the game up.
    int64_t size = 0;
    int fd = files_open_plain(path, INT64_MAX, &size);
    if (fd < 0)
        return errno == ENOENT ? READ_MISSING : READ_BAD;
    ReadResult result = READ_BAD;
    uint8_t head[sizeof(SaveFileHeader)];
    uint8_t *data = nullptr;
    if (files_read_all(fd, head, sizeof head) && std::memcmp(head, Magic, 4) == 0 && read_u32(head + 4) == Version) {
        uint32_t len = read_u32(head + 8);
        // The length is checked against the caller's room and the file's own size before
        // anything is allocated or read, so a header can't ask for more than the file holds.
        bool fits = exact ? len == capacity : len <= capacity;
        if (fits && (uint64_t)size == sizeof head + (uint64_t)len) {
            data = (uint8_t *)std::malloc(len ? len : 1);
            if (data && files_read_all(fd, data, len) && crc_of(data, len) == read_u32(head + 12)) {
                if (len)
                    std::memcpy(buffer, data, len);
                *length = len;
                result = READ_GOOD;
            }
        }
    }
    std::free(data);
    close(fd);
    return result;
}

// Reads a slot file; reports one that exists but can't be used. -1 for no good save.
int file_read(int slot, void *buffer, uint32_t capacity, bool exact, bool report)
{
    if (!Folder[0])
        return -1;
    char path[FileSize];
    slot_path(path, slot);
    uint32_t length = 0;
    ReadResult r = read_file(path, buffer, capacity, exact, &length);
    if (r == READ_BAD && report)
        std::fprintf(stderr, "Save %s can't be read, so that slot is empty.\n", path);
    return r == READ_GOOD ? (int)length : -1;
}

int file_write(int slot, const void *data, uint32_t length)
{
    char path[FileSize];
    slot_path(path, slot);
    uint8_t head[sizeof(SaveFileHeader)];
    std::memcpy(head, Magic, 4);
    put_u32(head + 4, Version);
    put_u32(head + 8, length);
    put_u32(head + 12, crc_of(data, length));
    const FilesPart parts[2] = {{head, sizeof head}, {data, length}};
    if (!files_write_atomic(path, ".new", parts, 2, 1)) {
        // The menu shows SAVE FAILED; the log says why.
        const int err = errno;
        std::fprintf(stderr, "Save %s can't be written (%s), so the slot keeps what it had.\n", path,
                     err == ELOOP ? "a link is at its temporary name" : err ? std::strerror(err) : "the disk is full");
        return 0;
    }
    // The rename itself reaches the disk with the folder; the save is in place already, so
    // a folder that can't be synced changes nothing about the result.
    files_sync_folder(Folder);
    return 1;
}

} // namespace

void saves_set_folder(const char *path)
{
    Folder[0] = 0;
    FolderBad = false;
    if (!path || !path[0]) // "" would make the file system's root the saves folder
        return;
    int n = std::snprintf(Folder, sizeof Folder, "%s/", path);
    if (n < 0 || n >= (int)sizeof Folder) {
        Folder[0] = 0;
        FolderBad = true;
        return;
    }
    SDL_CreateDirectory(path); // a folder that can't be made shows as failed writes
}

const char *saves_folder()
{
    return Folder;
}

void saves_in_memory(int on)
{
    InMemory = on != 0;
}

void saves_put(int slot, const void *data, int length)
{
    if (!valid_slot(slot) || length < 0 || length > (int)sizeof Kept[0].data || (length && !data))
        return;
    if (length)
        std::memcpy(Kept[slot].data, data, (size_t)length);
    Kept[slot].length = (uint32_t)length;
}

int saves_get(int slot, void *buffer, int capacity)
{
    if (!valid_slot(slot) || capacity <= 0 || !buffer)
        return 0;
    if (InMemory) {
        uint32_t length = Kept[slot].length;
        if (length > (uint32_t)capacity)
            return 0;
        std::memcpy(buffer, Kept[slot].data, length);
        return (int)length;
    }
    int length = file_read(slot, buffer, (uint32_t)capacity, false, false);
    return length > 0 ? length : 0;
}

int saves_read(int slot, void *buffer, int length)
{
    if (!valid_slot(slot) || length < 0 || (length && !buffer))
        return 0;
    if (InMemory) {
        if (length == 0 || Kept[slot].length != (uint32_t)length)
            return 0;
        std::memcpy(buffer, Kept[slot].data, (size_t)length);
        return 1;
    }
    return file_read(slot, buffer, (uint32_t)length, true, true) == length;
}

int saves_write(int slot, const void *data, int length)
{
    if (!valid_slot(slot) || length < 0 || (length && !data))
        return 0;
    if (InMemory) {
        if (length > (int)sizeof Kept[0].data)
            return 0;
        saves_put(slot, data, length);
        return 1;
    }
    if (FolderBad) {
        std::fprintf(stderr, "Save to slot %d can't be written (the saves folder's name is too long), so the slot "
                             "keeps what it had.\n",
                     slot + 1);
        return 0;
    }
    if (!Folder[0])
        return 1; // no saves folder: see the top of this file
    return file_write(slot, data, (uint32_t)length);
}
