// The load queue's request functions: whole files and ranges, to callbacks, owner slots or
// fixed blocks, and the waiting ones that drain the whole queue before they return.
#include <cstring>

#include "game/load/loader.h"
#include "game/core/mal.h"
#include "game/core/ovlsection.h"

LoadNode *load_file_cb(const DatEntry *file, LoadCallback callback, void *arg)
{
    return file ? loader_queue(file, 0, file->size, callback, arg, 1, nullptr) : nullptr;
}

LoadNode *asload_permanent_callback(const DatEntry *file, LoadCallback callback, void *arg)
{
    return file ? loader_queue(file, 0, file->size, callback, arg, 0, nullptr) : nullptr;
}

LoadNode *asload_chunk_relocatable(const DatEntry *file, int32_t offset, SmallNode *node, int32_t length)
{
    // Callers pass what smallnode_alloc gave them: with none free, nothing is queued.
    if (!node)
        return nullptr;
    return loader_queue(file, offset, length, nullptr, &node->slot, 1, nullptr);
}

LoadNode *asload_chunk_to_slot(const DatEntry *file, int32_t offset, int32_t *slot, int32_t length)
{
    return loader_queue(file, offset, length, nullptr, slot, 3, nullptr);
}

LoadNode *load_file(const DatEntry *file, void **slot)
{
    return file ? loader_queue(file, 0, file->size, nullptr, slot, 1, nullptr) : nullptr;
}

LoadNode *load_file_to(const DatEntry *file, void **slot)
{
    return file ? loader_queue(file, 0, file->size, nullptr, slot, 0, nullptr) : nullptr;
}

void *load_file_permanent(const DatEntry *file)
{
    // Only a size below 0 (the -1 of a missing file) means nothing to read; a file of 0 bytes
    // gets its empty block like any other read.
    if (!file || file->size < 0)
        return nullptr;
    return load_file_to_wait(file, 0, file->size);
}

void *load_file_to_wait(const DatEntry *file, int32_t offset, int32_t length)
{
    LoadPermanentBuf = nullptr;
    LoadNode *n = loader_queue(file, offset, length, nullptr, &LoadPermanentBuf, 0, nullptr);
    loader_drain();
    void *block = n ? LoadPermanentBuf : nullptr;
    LoadPermanentBuf = nullptr;
    return block;
}

// Reads into LoadWaitBuf's block, then hands the block to the caller's slot.
static int wait_owned(const DatEntry *file, int32_t offset, int32_t length, void **slot)
{
    LoadNode *n = loader_queue(file, offset, length, nullptr, &LoadWaitBuf, 1, nullptr);
    loader_drain();
    if (!n || !LoadWaitBuf)
        return 0;
    mal_set_owner(LoadWaitBuf, slot); // clears LoadWaitBuf
    return 1;
}

int32_t load_file_wait(const DatEntry *file, void **slot)
{
    if (!file || !wait_owned(file, 0, file->size, slot))
        return 0;
    return file->size;
}

int32_t load_file_part_wait(const DatEntry *file, int32_t offset, void **slot, int32_t length)
{
    wait_owned(file, offset, length, slot);
    return 0;
}

int load_file_direct(const DatEntry *file, void *buffer, int32_t room)
{
    loader_drain();
    if (!file || !buffer || file->size <= 0)
        return 0;
    int32_t bytes = file->size;
    if (room >= 0 && room < bytes)
        bytes = room; // the caller's buffer ends there: read no further
    int32_t whole = bytes / SectorBytes;
    int32_t part = bytes % SectorBytes;
    if (room < 0) {
        whole = (int32_t)(((int64_t)bytes + SectorBytes - 1) / SectorBytes);
        part = 0;
    }
    cd_read(file, 0, buffer, whole);
    if (part) {
        OVL_GAME static uint8_t bounce[SectorBytes];
        cd_read(file, whole, bounce, 1);
        std::memcpy((uint8_t *)buffer + (int64_t)whole * SectorBytes, bounce, (size_t)part);
    }
    return 0;
}
