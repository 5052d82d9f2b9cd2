// The asset database's model tables: mesh animations kept by name hash, split out of a model
// or read on their own, and on-demand chunks.
//
// Mesh-animation chunks are owned through small nodes (whose slots stay put), and a row links
// its node by HeapOffset, so the model block may move freely while chunks are held. On-demand
// chunks are owned by the 32-bit block word of their row, which lies inside the model block:
// were the model to move, the chunk's owner slot (and the slot a pending read was told to
// fill) would still name the old place. So while any on-demand chunk is loaded or requested the
// model block is held in place (made fixed), and it is given back to the entry's slot when the
// last one is released.
#include <cstring>

#include "game/load/dbase.h"
#include "game/core/extra_calls.h"
#include "game/load/dbase_local.h"
#include "game/load/loader.h"
#include "game/core/mal.h"
#include "game/core/maths.h"
#include "platform/data/archive.h"
#include "render/layer/prims.h"

// ---- Model tables ----

// The table the self-relative offset at header byte `field` leads to, when `bytes` from there
// (word-aligned) lie in the block. An offset of 0 means the model has no such table: taking it
// as the field itself would read the header as rows and let the split write over the model.
static uint8_t *follow(const BlockSpan &m, uint32_t field, uint32_t bytes)
{
    return m.base ? span_follow(&m, m.base + field, bytes, 4) : nullptr;
}

MeshAnimRow *dbase_anim_rows(const BlockSpan &m, int32_t *count)
{
    *count = 0;
    if (!m.base || m.bytes < DB_ANIM_ROWS + 4)
        return nullptr;
    uint8_t *rows = follow(m, DB_ANIM_ROWS, 0);
    *count = span_rows(&m, rows, read_i32(m.base + DB_ANIM_COUNT), sizeof(MeshAnimRow));
    return *count ? (MeshAnimRow *)rows : nullptr;
}

ChunkRow *dbase_chunk_rows(const BlockSpan &m, int32_t *count)
{
    *count = 0;
    uint8_t *table = follow(m, DB_CHUNK_TABLE, 4);
    if (!table)
        return nullptr;
    *count = span_rows(&m, table + 4, read_i32(table), sizeof(ChunkRow));
    return *count ? (ChunkRow *)(table + 4) : nullptr;
}

uint8_t *dbase_sub_records(const BlockSpan &m, int32_t *count)
{
    *count = 0;
    if (!m.base || m.bytes < DB_SUBS)
        return nullptr;
    *count = span_rows(&m, m.base + DB_SUBS, read_i32(m.base + DB_SUB_COUNT), DB_SUB_BYTES);
    return *count ? m.base + DB_SUBS : nullptr;
}

uint32_t dbase_resident_end(const BlockSpan &m)
{
    uint32_t end = DB_SUBS;
    int32_t n;
    uint8_t *p = dbase_sub_records(m, &n);
    if (p && (uint32_t)(p - m.base) + DB_SUB_BYTES * (uint32_t)n > end)
        end = (uint32_t)(p - m.base) + DB_SUB_BYTES * (uint32_t)n;
    MeshAnimRow *rows = dbase_anim_rows(m, &n);
    if (rows && (uint32_t)((uint8_t *)(rows + n) - m.base) > end)
        end = (uint32_t)((uint8_t *)(rows + n) - m.base);
    ChunkRow *chunks = dbase_chunk_rows(m, &n);
    if (chunks && (uint32_t)((uint8_t *)(chunks + n) - m.base) > end)
        end = (uint32_t)((uint8_t *)(chunks + n) - m.base);
    return end;
}

void dbase_scrub_links(void *model)
{
    BlockSpan m = block_span(model);
    int32_t n;
    MeshAnimRow *rows = dbase_anim_rows(m, &n);
    for (int32_t i = 0; i < n; i++)
        rows[i].node = 0;
    ChunkRow *chunks = dbase_chunk_rows(m, &n);
    for (int32_t i = 0; i < n; i++)
        chunks[i].block = chunks[i].pending = 0;
    uint8_t *rec = dbase_sub_records(m, &n);
    for (int32_t i = 0; i < n; i++)
        memset(rec + DB_SUB_BYTES * i, 0, 4);
}

SmallNode *dbase_row_node(const MeshAnimRow *row)
{
    return row ? smallnode_at(row->node) : nullptr;
}

int dbase_row_readable(const MeshAnimRow *row, const DatEntry *file)
{
    return file && row->start >= 0 && row->start % SectorBytes == 0 && row->end >= row->start &&
           row->end <= file->size;
}

// ---- Finding rows ----

static MeshAnimRow *find_hash(void *model, uint32_t hash)
{
    int32_t n;
    MeshAnimRow *rows = dbase_anim_rows(block_span(model), &n);
    for (int32_t i = 0; i < n; i++)
        if (rows[i].hash == hash)
            return &rows[i];
    return nullptr;
}

// The entry's row for a name, with the hash an extra hero's model may replace.
static MeshAnimRow *find_keyed(DbaseEntry *entry, const char *name)
{
    if (!entry || !entry->model || !name)
        return nullptr;
    return find_hash(entry->model, extra_call_anim_key(entry, string_hash(name)));
}

MeshAnimRow *dbase_mesh_anim_find(void *model, const char *name)
{
    return model && name ? find_hash(model, string_hash(name)) : nullptr;
}

const char *name_list_find(const char *const *names, const MeshAnimRow *row)
{
    if (!names || !row)
        return nullptr;
    for (; *names; names++)
        if (string_hash(*names) == row->hash)
            return *names;
    return nullptr;
}

static MeshAnimRow *row_at(DbaseEntry *entry, int32_t i)
{
    int32_t n;
    MeshAnimRow *rows = entry ? dbase_anim_rows(block_span(entry->model), &n) : nullptr;
    return rows && i >= 0 && i < n ? &rows[i] : nullptr;
}

// ---- Splitting a model that has just arrived ----

void dbase_setup_blocks(void *model, const char *const *names)
{
    BlockSpan m = block_span(model);
    int32_t n;
    MeshAnimRow *rows = dbase_anim_rows(m, &n);
    if (!rows)
        return;
    for (int32_t i = 0; i < n; i++)
        rows[i].node = 0;
    // From the last row down, each cut shortens the model block, whose data then ends 24 bytes
    // before the chunk just cut (its header). A row is split only when its whole range lies
    // between the resident part (plus room for the header) and that end, starts on a word and
    // leaves the chunk two words at least: anything else, from a damaged or replaced file, would
    // put a header outside the block or into a chunk already cut, so the row stays unlinked.
    uint32_t low = dbase_resident_end(m) + sizeof(MalBlock);
    int64_t limit = m.bytes;
    for (int32_t i = n - 1; i >= 0; i--) {
        MeshAnimRow &r = rows[i];
        int64_t length = (int64_t)r.end - r.start;
        if (r.start < 0 || (uint32_t)r.start < low || r.start % 4 || length < 0 ||
            r.start + (length > 8 ? length : 8) > limit)
            continue;
        SmallNode *node = smallnode_alloc();
        if (!node) {
            // No small node left: this row and the rows before it stay inside the model block,
            // unlinked. Lookups take them for not loaded, and a name load reads the chunk again
            // from the archive.
            break;
        }
        void *chunk = mal_split_ptr(model, (uint32_t)r.start);
        mal_set_owner(chunk, &node->slot);
        mal_trim(chunk, (uint32_t)length, &MainHeap);
        r.node = heap_offset(node);
        limit = r.start - (int64_t)sizeof(MalBlock);
    }
    if (!names)
        return;
    for (int32_t i = 0; i < n; i++) {
        SmallNode *node = dbase_row_node(&rows[i]);
        if (node && !name_list_find(names, &rows[i])) {
            mal_free(node->slot, &MainHeap);
            rows[i].node = 0;
            smallnode_free(node);
        }
    }
}

// ---- Mesh animations ----

SmallNode *dbase_mesh_anim_rec_load(DbaseEntry *entry, MeshAnimRow *row)
{
    if (!entry || !row)
        return nullptr;
    if (SmallNode *node = dbase_row_node(row))
        return node;
    if (!dbase_row_readable(row, entry->model_file))
        return nullptr;
    SmallNode *node = smallnode_alloc();
    if (!node)
        return nullptr;
    row->node = heap_offset(node);
    LoadNode *req = asload_chunk_relocatable(entry->model_file, row->start, node, row->end - row->start);
    if (!req) {
        smallnode_free(node);
        row->node = 0;
        return nullptr;
    }
    node->pending = req;
    return node;
}

SmallNode *dbase_mesh_anim_name_load(DbaseEntry *entry, const char *name)
{
    return dbase_mesh_anim_rec_load(entry, find_keyed(entry, name));
}

SmallNode *dbase_mesh_anim_load(DbaseEntry *entry, int32_t i)
{
    return dbase_mesh_anim_rec_load(entry, row_at(entry, i));
}

void *dbase_mesh_anim_name_loaded(DbaseEntry *entry, const char *name)
{
    SmallNode *node = dbase_row_node(find_keyed(entry, name));
    return node ? node->slot : nullptr;
}

int32_t dbase_mesh_anim_name_size(DbaseEntry *entry, const char *name)
{
    MeshAnimRow *row = find_keyed(entry, name);
    if (!row || row->end < row->start)
        return 0;
    return (int32_t)(((int64_t)row->end - row->start + SectorBytes - 1) / SectorBytes * SectorBytes);
}

MeshAnimRow *dbase_mesh_anim_rec_release(MeshAnimRow *row)
{
    SmallNode *node = dbase_row_node(row);
    if (!node)
        return nullptr;
    if (node->slot)
        mal_free(node->slot, &MainHeap); // clears the slot
    else if (node->pending)
        loader_cancel(node->pending);
    smallnode_free(node);
    row->node = 0;
    return row;
}

MeshAnimRow *dbase_mesh_anim_name_release(DbaseEntry *entry, const char *name)
{
    if (!entry || !entry->model || !name)
        return nullptr;
    return dbase_mesh_anim_rec_release(find_hash(entry->model, string_hash(name)));
}

MeshAnimRow *dbase_mesh_anim_release(DbaseEntry *entry, int32_t i)
{
    return dbase_mesh_anim_rec_release(row_at(entry, i));
}

void dbase_load_all_mesh_anims(DbaseEntry *entry)
{
    int32_t n;
    MeshAnimRow *rows = entry ? dbase_anim_rows(block_span(entry->model), &n) : nullptr;
    for (int32_t i = 0; rows && i < n; i++)
        if (rows[i].node == 0)
            dbase_mesh_anim_rec_load(entry, &rows[i]);
}

void dbase_release_all_mesh_anims(DbaseEntry *entry)
{
    int32_t n;
    MeshAnimRow *rows = entry ? dbase_anim_rows(block_span(entry->model), &n) : nullptr;
    for (int32_t i = 0; rows && i < n; i++)
        dbase_mesh_anim_rec_release(&rows[i]);
}

SmallNode *dbase_copy_block(MeshAnimRow *row, const uint8_t *image, int32_t bytes)
{
    if (!row || !image || row->start < 0 || row->end < row->start || row->end > bytes || dbase_row_node(row))
        return nullptr;
    SmallNode *node = smallnode_alloc();
    if (!node)
        return nullptr;
    uint32_t length = (uint32_t)(row->end - row->start);
    void *block = mal_alloc_owned_low(length, &node->slot, &MainHeap, 0);
    if (!block) {
        smallnode_free(node);
        return nullptr;
    }
    memcpy(block, image + row->start, length);
    row->node = heap_offset(node);
    return node;
}

// ---- On-demand chunks ----

static ChunkRow *chunk_at(DbaseEntry *entry, int32_t i, int32_t *count)
{
    *count = 0;
    ChunkRow *rows = entry ? dbase_chunk_rows(block_span(entry->model), count) : nullptr;
    return rows && i >= 0 && i < *count ? &rows[i] : nullptr;
}

static int chunks_in_use(const ChunkRow *rows, int32_t n)
{
    for (int32_t i = 0; i < n; i++)
        if (rows[i].block || rows[i].pending)
            return 1;
    return 0;
}

int dbase_owns_model(DbaseEntry *entry)
{
    MalBlock *b = mal_header(entry->model);
    if (b->owner == heap_offset(&entry->model))
        return 1;
    int32_t n;
    ChunkRow *rows = dbase_chunk_rows(block_span(entry->model), &n);
    return b->owner == -1 && rows && chunks_in_use(rows, n);
}

int dbase_anim_load(DbaseEntry *entry, int32_t i)
{
    int32_t n;
    ChunkRow *row = chunk_at(entry, i, &n);
    if (!row || row->block || row->pending || !entry->model_file)
        return 0;
    if (row->start < 0 || row->end < row->start || row->end > entry->model_file->size)
        return 0;
    MalBlock *b = mal_header(entry->model);
    int pinned = b->owner == -1 && chunks_in_use(row - i, n);
    if (!pinned && b->owner != heap_offset(&entry->model))
        return 0; // a model the entry doesn't own (dbase_set) is not the database's to hold
    if (!pinned)
        mal_disown(entry->model); // held in place while its chunk words own blocks
    LoadNode *req = asload_chunk_to_slot(entry->model_file, row->start, &row->block, row->end - row->start);
    if (!req) {
        if (!pinned)
            mal_set_owner(entry->model, &entry->model);
        return 0;
    }
    row->pending = heap_offset(req);
    return 1;
}

void *dbase_anim_ptr(DbaseEntry *entry, int32_t i)
{
    int32_t n;
    ChunkRow *row = chunk_at(entry, i, &n);
    return row && row->block ? heap_pointer(row->block) : nullptr;
}

void dbase_anim_release(DbaseEntry *entry, int32_t i)
{
    int32_t n;
    ChunkRow *row = chunk_at(entry, i, &n);
    if (!row || (!row->block && !row->pending))
        return;
    if (row->block)
        mal_free(heap_pointer(row->block), &MainHeap); // clears the block word
    else
        loader_cancel((LoadNode *)heap_pointer(row->pending));
    row->pending = 0;
    // The last one gone: the model may move again.
    if (!chunks_in_use(row - i, n) && mal_header(entry->model)->owner == -1)
        mal_set_owner(entry->model, &entry->model);
}

void dbase_release_chunks(DbaseEntry *entry)
{
    int32_t n;
    ChunkRow *rows = dbase_chunk_rows(block_span(entry->model), &n);
    if (!rows || !chunks_in_use(rows, n))
        return;
    for (int32_t i = 0; i < n; i++) {
        if (rows[i].block)
            mal_free(heap_pointer(rows[i].block), &MainHeap);
        else if (rows[i].pending)
            loader_cancel((LoadNode *)heap_pointer(rows[i].pending));
        rows[i].pending = 0;
    }
    if (mal_header(entry->model)->owner == -1)
        mal_set_owner(entry->model, &entry->model); // no longer held in place
}

// ---- Primitive-set marks ----

void slotlist_mark(SlotList *list)
{
    if (!list || !list->rows)
        return;
    for (int32_t i = 0; i < list->count; i++)
        if (list->rows[i].set)
            list->rows[i].set->release = 1;
}
