// The asset database's own helpers, shared by dbase.cpp and dbase_anims.cpp: a loaded model's
// header, tables and rows, read through the model block's span (game/span.h).
//
// A model block's tables are found through words the file supplies; each accessor checks the
// table against the block's bytes and returns null (count 0) for one that doesn't fit, and
// clamps a count to the rows that lie wholly inside the block.
#pragma once
#include <cstdint>

#include "game/load/dbase.h"
#include "game/core/span.h"

// Header words of a model.
enum : uint32_t {
    DB_CHUNK_TABLE = 60, // self-relative offset of the on-demand chunk table {count, rows}
    DB_ANIM_COUNT = 64,
    DB_ANIM_ROWS = 68,   // self-relative offset of the mesh-animation rows
    DB_SUB_COUNT = 84,
    DB_SUBS = 88,        // the 52-byte sub-model records
    DB_SUB_BYTES = 52,
};

// Each takes the span of a model block (block_span of a main-heap block's data; empty for none).
MeshAnimRow *dbase_anim_rows(const BlockSpan &m, int32_t *count);
ChunkRow *dbase_chunk_rows(const BlockSpan &m, int32_t *count);
uint8_t *dbase_sub_records(const BlockSpan &m, int32_t *count);
// First byte after the parts the database reads and writes (header, sub-model records, both
// tables): a chunk split out of the model must start 24 bytes after it at least.
uint32_t dbase_resident_end(const BlockSpan &m);
// Clears the words that only ever hold run-time links (row links, chunk words, the primitive
// sets of sub-model records): a model file arriving with anything there would otherwise name
// arbitrary memory.
void dbase_scrub_links(void *model);
// The small node a row links, null for none or a link that is not a node of the pool.
SmallNode *dbase_row_node(const MeshAnimRow *row);
// 1 when the row's chunk can be read from the file on its own: a range inside the file that
// starts on a sector (a read hands back its first sector from the sector's first byte).
int dbase_row_readable(const MeshAnimRow *row, const DatEntry *file);
// Releases every on-demand chunk of the entry's model, loaded or requested.
void dbase_release_chunks(DbaseEntry *entry);
// 1 when the entry's model block is the entry's to free: owned by its slot, or held in place
// by the database while on-demand chunks are in use.
int dbase_owns_model(DbaseEntry *entry);
