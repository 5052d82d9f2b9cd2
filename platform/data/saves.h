// Save slots on disk: four slot files in the saves folder, or four slots in
// memory while an online game (or its replay) shares the host's saves.
//
// Folder
//   saves_set_folder (path)    path + "/" becomes the saves folder (created when missing);
//                              null or "" means none: nothing is read, writes pretend
//   saves_folder ()            the saves folder ending with "/", "" when there is none
// Slots (0 to 3, files "slot1.sav" to "slot4.sav")
//   saves_read (slot, buffer, length)  1 when the slot holds exactly length good bytes
//   saves_write (slot, data, length)   1 when the data is safely in place
//   saves_get (slot, buffer, capacity) the slot's whole save, its length, 0 for none
// In memory (online play)
//   saves_in_memory (on), saves_put (slot, data, length)
#pragma once
#include <cstdint>

// The 16 bytes in front of a slot file's data; all words little-endian.
struct SaveFileHeader {
    char magic[4];    // "ZPSV"
    uint32_t version; // 1
    uint32_t length;  // of the data that follows (404 for a save slot)
    uint32_t crc;     // CRC-32 of the data, zlib's, start value 0
};
static_assert(sizeof(SaveFileHeader) == 16, "the slot file header is 16 bytes");

// One in-memory slot.
struct KeptSave {
    uint32_t length;
    uint8_t data[1024];
};

extern int32_t InMemory; // not 0 while the saves live in Kept
extern KeptSave Kept[4];

void saves_set_folder(const char *path);
const char *saves_folder();

// Switches reads and writes to Kept (on) or back to the slot files; Kept keeps its contents.
void saves_in_memory(int on);
// Stores a save in Kept[slot]; nothing for a slot outside 0..3 or a length outside 0..1024.
void saves_put(int slot, const void *data, int length);
// The slot's save whatever its length, when it fits capacity: Kept in memory mode, else a
// sound slot file. 0 for anything else, silently.
int saves_get(int slot, void *buffer, int capacity);
// 1 when the slot holds exactly length bytes of good data, copied into buffer; else 0 and
// buffer untouched. A slot file that exists but is bad is reported on stderr.
int saves_read(int slot, void *buffer, int length);
// In memory mode: 1 when stored (slot 0..3, length 0..1024). With no saves folder: 1 and
// nothing written. Otherwise 1 only when the new file is complete and has replaced the old;
// on 0 the old slot file is as it was.
int saves_write(int slot, const void *data, int length);
