// Navigation of loaded model and map data: how the game reaches into models
// and map scenes used in place, as they came from the archive.
//
// Loaded data comes from files that a mod may replace, so nothing read from it
// is trusted. Every self-relative offset, row number and count met on the way
// is checked against the heap block it lies in (the block's size from its
// header), and one that would lead outside is a missing part: the lookup
// answers null (or -1 where that is its "none"), never reads outside the block.
// Offsets must also be aligned as the console's loads needed them. The block
// spans and checked reads are game/span.h's.
//
// Records behind a frame number (kind = bits 12-14, see FRAME_* in subobject.h)
//   entity_address(frame, model)   kind 2: sub-model record n (byte 88 + 52 (n - 1)),
//                                  when it lies in the block (model and map blocks
//                                  alike: the count at 84 is not consulted);
//                                  kind 5: the resolved entity row; else null
//   model_entry_data(entry, frame) record + 12 of a kind 2 or 5 record of the
//                                  entry's loaded model; null otherwise
//   model_entry_texture(entry, frame)
//                                  kind 2 or 5: -1 when the record's texture word
//                                  has bit 15, else 0x3000 | its low 9 bits; else -1
//   map_entity_address(n, map)     entity row (n - 1) & 0xfff resolved, or null
//   model_frame_record(frame, model, in)
//                                  entity_address's record, with the span of the block
//                                  it lies in (the entity's own block for kind 5)
//   entry_block_value(n, block)    the value word of that row; -1 without block or row
// Named points
//   sub_point_list(sub)            the point list of the record the sub-object shows
//                                  (an extra hero's own when it shows one), or null;
//                                  a list returned lies whole (points and boxes) in
//                                  its block
//   sub_find_point(engine, sub, mask, out)
//                                  the first point whose mask shares a bit with mask,
//                                  its world position in out; null (out untouched)
//                                  when there is none. Boxes are not searched.
//   sub_find_box(engine, sub, mask, centre)
//                                  the first box of the list whose flags share a bit
//                                  with mask, its point (cx, bottom, cz) in the world in
//                                  centre; null (centre untouched) when there is none
// Mesh animations
//   dbase_anim_node(n, row)        the row's loaded chunk, null for a null row, when
//                                  unlinked or still loading (n is not used)
//   dbase_anim_frame(frame, row)   frame record (frame & 0x7f) of that chunk when it
//                                  lies in the chunk's block, or null
// Particle effects
//   fx_alloc_buffers(def, sub)     gives the sub-object a 32-byte work block and a
//                                  block of def->bytes; returns def->value, or 0 with
//                                  both callbacks cleared when the heap has no room
//   fx_free_buffers(sub)           the effect's release callback: the data block is
//                                  freed at once, the work block two frames later
//
// All calls run on the game thread.
#pragma once
#include <cstdint>

#include "game/core/mal.h"
#include "game/core/span.h"
#include "render/engine.h"
#include "render/layer/subobject.h"

struct DbaseEntry;
struct MeshAnimRow;

// Model and map block header words.
enum : uint32_t {
    MODEL_ENTITIES = 28,   // i32 self-relative offset of the entity table
    MODEL_ANIM_COUNT = 64, // i32 number of mesh-animation rows
    MODEL_ANIM_ROWS = 68,  // i32 self-relative offset of the rows
    MODEL_SUB_COUNT = 84,  // i32 number of sub-model records (model files only)
    MODEL_SUBS = 88,       // the sub-model records, from number 1
};

// Records and rows.
enum : uint32_t {
    SUBMODEL_BYTES = 52,
    ENTITY_ROW_BYTES = 12,  // {i32 offset in the target, i32 self-relative slot offset, i32 value}
    ANIM_ROW_BYTES = 24,    // MeshAnimRow
    ANIM_FRAME_BYTES = 16,  // chunk frame records from byte 4; the last word the point list
    RECORD_DATA = 12,
    RECORD_TEXTURE = 28,    // i32 self-relative offset of a u16 texture word
    RECORD_POINTS = 44,     // i32 self-relative offset of the point list
};

// A named attachment position in the record's model space.
struct ModelPoint {
    int16_t x, y, z;
    uint16_t mask; // the purposes it serves
};

// Followed by `points` ModelPoint and then `boxes` CollisionBox.
struct PointList {
    int16_t points;
    int16_t boxes;
};

inline ModelPoint *point_list_point(PointList *l, int32_t i) { return (ModelPoint *)(l + 1) + i; }
inline CollisionBox *point_list_box(PointList *l, int32_t i)
{
    return (CollisionBox *)((ModelPoint *)(l + 1) + l->points) + i;
}

// One particle effect (a weather, spark or trail definition).
struct FxDef {
    int32_t value;              // handed back by fx_alloc_buffers (a particle count)
    int32_t bytes;              // size of the data block
    void (*init)(SubObject *);  // fills the blocks once they are taken
    SubDrawFn draw;             // becomes the sub-object's draw callback
};

uint8_t *entity_address(uint32_t frame, void *model);
uint8_t *model_entry_data(const DbaseEntry *entry, uint32_t frame);
int32_t model_entry_texture(const DbaseEntry *entry, uint32_t frame);
uint8_t *map_entity_address(int32_t n, void *map);
uint8_t *model_frame_record(uint32_t frame, void *model, BlockSpan *in);
int32_t entry_block_value(int32_t n, void *block);

PointList *sub_point_list(const SubObject *sub);
ModelPoint *sub_find_point(EngineRecord *engine, SubObject *sub, uint32_t mask, LongVector *out);
CollisionBox *sub_find_box(EngineRecord *engine, SubObject *sub, uint32_t mask, LongVector *centre);

uint8_t *dbase_anim_node(int32_t n, const MeshAnimRow *row);
uint8_t *dbase_anim_frame(uint32_t frame, const MeshAnimRow *row);

int32_t fx_alloc_buffers(const FxDef *def, SubObject *sub);
void fx_free_buffers(SubObject *sub);
