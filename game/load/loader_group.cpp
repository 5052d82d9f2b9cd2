// Group reads: consecutive archive files read in one request, and the split of the buffer into
// one heap block per file.
//
// The buffer holds the group's files at their sector distances from the first. Working from the
// last member down, each member gets a block header in the 24 bytes in front of its first sector
// (the unused end of the previous member's last sector) and the tail past its last word is given
// back when more than 15 words remain; member 0 keeps the buffer block itself, uncut at its end.
// Every member's block is fixed until the asset database gives it an owner.
//
// The group's rows come from the archive's table, which replaced files and converted archives
// rewrite, so nothing about them is trusted: a member whose start, size or order would put its
// header or data outside the block as it stands is left without a block (missing), and its
// member rows are skipped. A member whose previous neighbour ends within 24 bytes of its start
// would have its header written over that neighbour's last bytes; such a member is copied into
// a block of its own instead, and left missing when the heap has no room for the copy.
#include <cstring>

#include "game/load/dbase.h"
#include "game/load/loader.h"
#include "game/core/mal.h"
#include "game/core/ovlsection.h"

namespace {

// The blocks the last split gave each member of its group, by index in the group.
OVL_GAME void *GroupBlocks[DatIndexCount];
OVL_GAME const FileGroup *GroupSplit; // the group those blocks belong to
OVL_GAME void *GroupSplitBuffer;      // and the buffer they were cut from

// The group's rows lie inside the file table.
bool group_valid(const FileGroup *g)
{
    return g && g->first >= 0 && g->count >= 1 && g->count <= DatIndexCount - g->first && g->total > 0;
}

uint32_t words_of(int32_t bytes) { return (uint32_t)(((int64_t)bytes + 3) / 4); }

// A fixed copy of a member whose header has no room in front of it.
void *copy_member(const uint8_t *data, int32_t size)
{
    void *copy = mal_alloc_nocompact((uint32_t)size, &MainHeap);
    if (!copy)
        return nullptr;
    std::memcpy(copy, data, (size_t)size);
    mal_header(copy)->flags = 4;
    return copy;
}

// Cuts the member at byte dist of the buffer off the buffer block's end and trims its tail.
void *cut_member(uint8_t *buffer, int64_t dist, int32_t size)
{
    MalBlock *b = mal_header(buffer);
    uint32_t at = (uint32_t)(dist / 4);
    MalBlock *h = (MalBlock *)(buffer + dist - (int64_t)sizeof(MalBlock));
    h->flags = 4;
    h->countdown = 0;
    h->owner = -1;
    h->size = b->size - at;
    h->prev = heap_offset(b);
    h->free_prev = 0;
    h->free_next = 0;
    b->size = at - MAL_HEADER_WORDS;
    mal_next_block(h)->prev = heap_offset(h);
    // Keeps ceil(size / 4) words and frees a rest of more than 15 words after its header.
    return mal_trim(mal_data(h), (uint32_t)size, &MainHeap);
}

} // namespace

int group_split_buffer(void *buffer, const FileGroup *group)
{
    GroupSplit = nullptr;
    GroupSplitBuffer = nullptr;
    if (!buffer || !group_valid(group))
        return 0;
    GroupSplit = group;
    GroupSplitBuffer = buffer;
    uint8_t *base = (uint8_t *)buffer;
    MalBlock *b = mal_header(buffer);
    const DatEntry *rows = &DatIndex[group->first];
    int64_t read = ((int64_t)group->total + SectorBytes - 1) / SectorBytes * SectorBytes;
    int got = 0;
    for (int32_t i = group->count - 1; i >= 1; i--) {
        GroupBlocks[i] = nullptr;
        const DatEntry &e = rows[i];
        int64_t dist = ((int64_t)e.sector - rows[0].sector) * SectorBytes;
        // Past member 0, inside what was read, and wholly inside the block as it stands (which
        // also rejects members that aren't in ascending order).
        if (e.size <= 0 || dist < SectorBytes || dist + e.size > read ||
            (uint64_t)dist / 4 + words_of(e.size) > b->size)
            continue;
        const DatEntry &p = rows[i - 1];
        int64_t pdist = ((int64_t)p.sector - rows[0].sector) * SectorBytes;
        int64_t pend = pdist + p.size;
        if (pdist < dist && pend > dist - (int64_t)sizeof(MalBlock) && pend <= dist)
            GroupBlocks[i] = copy_member(base + dist, e.size);
        else
            GroupBlocks[i] = cut_member(base, dist, e.size);
        got += GroupBlocks[i] != nullptr;
    }
    const DatEntry &e0 = rows[0];
    GroupBlocks[0] = e0.size > 0 && e0.size <= read && words_of(e0.size) <= b->size ? buffer : nullptr;
    return got + (GroupBlocks[0] != nullptr);
}

void *group_member_block(const DatEntry *file, const FileGroup *group)
{
    if (!group || group != GroupSplit || !group_valid(group))
        return nullptr;
    const DatEntry *rows = &DatIndex[group->first];
    if (file < rows || file >= rows + group->count)
        return nullptr;
    return GroupBlocks[file - rows];
}

int32_t group_file_offset(const DatEntry *file, const FileGroup *group)
{
    if (!group_valid(group))
        return -1;
    const DatEntry *rows = &DatIndex[group->first];
    if (file < rows || file >= rows + group->count)
        return -1;
    return file->sector - rows[0].sector;
}

LoadNode *queue_group_load(const FileGroupRecord *record)
{
    if (!record || !record->group || !record->members || !group_valid(record->group))
        return nullptr;
    const FileGroup *g = record->group;
    return loader_queue(&DatIndex[g->first], 0, g->total, load_group_done, (void *)record, 1, nullptr);
}

// Takes the block the last split gave a file: each block goes to the database once, since the
// database makes it owned (movable) and a second row naming the same file would take it from
// its first owner.
static void *take_member_block(const DatEntry *file, const FileGroup *group)
{
    void *block = group_member_block(file, group);
    if (block)
        GroupBlocks[file - &DatIndex[group->first]] = nullptr;
    return block;
}

// The textures, then the model, of one row whose files came in the group read into buffer
// (split by group_split_buffer). An entry missing either file is skipped whole, so it stays
// unloaded rather than half built; the half it has is given back at once (the console left it
// a fixed block until the heap was laid again).
void dbase_files_loaded(const GroupMember *row, const FileGroup *group, void *buffer)
{
    if (!row || !row->entry || !buffer || buffer != GroupSplitBuffer || group != GroupSplit)
        return;
    void *tex = take_member_block(row->texture, group);
    void *mod = take_member_block(row->model, group);
    if (!tex || !mod) {
        if (tex)
            mal_free(tex, &MainHeap);
        if (mod)
            mal_free(mod, &MainHeap);
        return;
    }
    dbase_group_textures_loaded(tex, row->entry);
    dbase_asload_with_anims_callback(mod, row->entry);
}

void load_group_done(void *buffer, void *arg)
{
    const FileGroupRecord *record = (const FileGroupRecord *)arg;
    if (!record)
        return;
    group_split_buffer(buffer, record->group);
    for (const GroupMember *m = record->members; m && m->entry; m++) {
        m->entry->anim_names = nullptr; // every mesh animation is kept
        dbase_files_loaded(m, record->group, buffer);
    }
}

LoadNode *queue_dbase_load(const DbaseListRow *row, const char *const *names)
{
    if (!row || !row->entry || !group_valid(row->group))
        return nullptr;
    row->entry->anim_names = names;
    const FileGroup *g = row->group;
    return loader_queue(&DatIndex[g->first], 0, g->total, load_dbase_done, (void *)row, 1, nullptr);
}

void load_dbase_done(void *buffer, void *arg)
{
    const DbaseListRow *row = (const DbaseListRow *)arg;
    if (!row || !row->entry)
        return;
    group_split_buffer(buffer, row->group);
    const GroupMember member = {row->entry, row->model_file, row->texture_file};
    dbase_files_loaded(&member, row->group, buffer);
}
