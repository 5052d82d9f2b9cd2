// Navigation of loaded model and map data.
//
// Models and map scenes are used in place, as they came from the archive or a
// mod: their references are self-relative 32-bit offsets, or HeapOffsets of
// other blocks kept in 32-bit slots of the data. None of it is trusted. Every
// lookup carries the span (game/span.h) of the block it is reading and checks
// each word against it before reading; an offset, row or count that leads
// outside is taken for a missing part, exactly like an offset of 0.
#include "render/layer/navigate.h"

#include "game/core/mal.h"
#include "game/core/span.h"
#include "render/dbase_entry.h"
#include "render/layer/draw_outside.h"
#include "game/core/extra_calls.h"
#include "render/layer/xform.h"

// Row (n - 1) & 0xfff of the block's entity table, or null.
static uint8_t *entity_row(const BlockSpan *block, int32_t n)
{
    uint8_t *table = span_follow(block, block->base + MODEL_ENTITIES, 4, 4);
    if (!table)
        return nullptr;
    uint32_t row = ((uint32_t)n - 1u) & 0xfff;
    return span_at(block, (uint64_t)(table - block->base) + 4 + (uint64_t)ENTITY_ROW_BYTES * row,
                   ENTITY_ROW_BYTES);
}

// Sub-model record n (from 1), when it lies in the block, or null. Bounded by the block alone:
// the count word at 84 belongs to model files, and a map block's records would be refused by it.
static uint8_t *submodel_record(const BlockSpan *model, uint32_t n)
{
    if (n == 0)
        return nullptr;
    return span_at(model, MODEL_SUBS + (uint64_t)SUBMODEL_BYTES * (n - 1), SUBMODEL_BYTES);
}

// The kind 2 or kind 5 record that a frame number names in a model or map
// block, with the span of the block holding it (the entity's own block for
// kind 5); null for other kinds and missing records.
static uint8_t *frame_record(uint32_t frame, const BlockSpan *model, BlockSpan *in)
{
    switch (frame & FRAME_KIND) {
    case FRAME_SUBMODEL:
        *in = *model;
        return submodel_record(model, frame & 0xfff);
    case FRAME_ENTITY: {
        const uint8_t *row = entity_row(model, (int32_t)(frame & 0xfff));
        return row ? rel_ptr(row, model, in) : nullptr;
    }
    default:
        return nullptr;
    }
}

// The loaded model block of an entry, or null.
static void *entry_model(const DbaseEntry *entry)
{
    return entry ? (void *)entry->model : nullptr;
}

uint8_t *entity_address(uint32_t frame, void *model)
{
    if (!model)
        return nullptr;
    BlockSpan span = block_span(model), in;
    return frame_record(frame, &span, &in);
}

uint8_t *model_frame_record(uint32_t frame, void *model, BlockSpan *in)
{
    if (!model)
        return nullptr;
    BlockSpan span = block_span(model);
    return frame_record(frame, &span, in);
}

uint8_t *model_entry_data(const DbaseEntry *entry, uint32_t frame)
{
    void *model = entry_model(entry);
    if (!model)
        return nullptr;
    BlockSpan span = block_span(model), in;
    uint8_t *record = frame_record(frame, &span, &in);
    if (!record)
        return nullptr;
    // Its readers take two i16 from there (a map piece's id and group).
    return span_at(&in, (uint64_t)(record - in.base) + RECORD_DATA, 4);
}

int32_t model_entry_texture(const DbaseEntry *entry, uint32_t frame)
{
    void *model = entry_model(entry);
    if (!model)
        return -1;
    BlockSpan span = block_span(model), in;
    uint8_t *record = frame_record(frame, &span, &in);
    if (!record)
        return -1;
    const uint8_t *word = span_follow(&in, record + RECORD_TEXTURE, 2, 2);
    if (!word)
        return -1;
    uint16_t w = (uint16_t)read_i16(word);
    return (w & 0x8000) ? -1 : (int32_t)(0x3000 | (w & 0x1ff));
}

uint8_t *map_entity_address(int32_t n, void *map)
{
    if (!map)
        return nullptr;
    BlockSpan span = block_span(map);
    const uint8_t *row = entity_row(&span, n);
    return row ? rel_ptr(row, &span, nullptr) : nullptr;
}

int32_t entry_block_value(int32_t n, void *block)
{
    if (!block)
        return -1;
    BlockSpan span = block_span(block);
    const uint8_t *row = entity_row(&span, n);
    // A row outside the block answers as a missing block does.
    return row ? read_i32(row + 8) : -1;
}

// The point list named by the self-relative word at `word` of a block, when
// the whole list (counts, points and boxes) lies inside the block; else null.
// Callers read the counts and walk the boxes without checking again.
static PointList *checked_list(const BlockSpan *in, const uint8_t *word)
{
    uint8_t *p = span_follow(in, word, 4, 2);
    if (!p)
        return nullptr;
    int16_t points = read_i16(p), boxes = read_i16(p + 2);
    // Boxes hold a 32-bit flags word, which the console read aligned.
    if (points < 0 || boxes < 0 || (boxes > 0 && ((uintptr_t)p & 3)))
        return nullptr;
    uint64_t bytes = 4 + (uint64_t)points * sizeof(ModelPoint) + (uint64_t)boxes * sizeof(CollisionBox);
    if (!span_at(in, (uint64_t)(p - in->base), (uint32_t)bytes))
        return nullptr;
    return (PointList *)p;
}

// Row a of the model's mesh-animation rows (a below the model's count), or null.
static const MeshAnimRow *anim_row(const BlockSpan *model, uint32_t a)
{
    const uint8_t *count = span_at(model, MODEL_ANIM_COUNT, 8);
    if (!count || (int64_t)a >= read_i32(count))
        return nullptr;
    uint8_t *rows = span_follow(model, model->base + MODEL_ANIM_ROWS, ANIM_ROW_BYTES, 4);
    if (!rows)
        return nullptr;
    return (const MeshAnimRow *)span_at(model, (uint64_t)(rows - model->base) + (uint64_t)ANIM_ROW_BYTES * a,
                                        ANIM_ROW_BYTES);
}

// Frame record f of the row's loaded chunk, with the chunk's span; null when
// the chunk is not loaded or the record doesn't lie in it (the chunk's block
// bounds it, not the row's frame count).
static uint8_t *chunk_frame(const MeshAnimRow *row, uint32_t f, BlockSpan *chunk)
{
    *chunk = block_span(dbase_anim_node(0, row));
    return span_at(chunk, 4 + (uint64_t)ANIM_FRAME_BYTES * f, ANIM_FRAME_BYTES);
}

uint8_t *dbase_anim_node(int32_t, const MeshAnimRow *row)
{
    if (!row)
        return nullptr;
    return (uint8_t *)DrawAbove.smallnode_slot(row->node);
}

uint8_t *dbase_anim_frame(uint32_t frame, const MeshAnimRow *row)
{
    BlockSpan chunk;
    return chunk_frame(row, frame & 0x7f, &chunk);
}

PointList *sub_point_list(const SubObject *sub)
{
    PointList *list;
    if (extra_call_points(sub, &list))
        return list;
    void *model = sub->frame ? entry_model(sub->model) : nullptr;
    if (!model)
        return nullptr;
    BlockSpan span = block_span(model), in;
    switch (sub->frame & FRAME_KIND) {
    case FRAME_SUBMODEL:
    case FRAME_ENTITY: {
        const uint8_t *record = frame_record(sub->frame, &span, &in);
        return record ? checked_list(&in, record + RECORD_POINTS) : nullptr;
    }
    case FRAME_ANIM: {
        const MeshAnimRow *row = anim_row(&span, (sub->frame >> 7) & 0x1f);
        const uint8_t *frame = row ? chunk_frame(row, sub->frame & 0x7f, &in) : nullptr;
        return frame ? checked_list(&in, frame + ANIM_FRAME_BYTES - 4) : nullptr;
    }
    default:
        return nullptr;
    }
}

ModelPoint *sub_find_point(EngineRecord *engine, SubObject *sub, uint32_t mask, LongVector *out)
{
    PointList *list = sub_point_list(sub);
    if (!list)
        return nullptr;
    for (int32_t i = 0; i < list->points; i++) {
        ModelPoint *p = point_list_point(list, i);
        if (!(p->mask & mask))
            continue;
        if (engine->rs.dirty)
            rotscale_update(&engine->rs);
        gfx_load_xform(sub, &engine->rs.matrix, &engine->position);
        const ShortVector v = {p->x, p->y, p->z, 0};
        view_transform(&v, out);
        return p;
    }
    return nullptr;
}

CollisionBox *sub_find_box(EngineRecord *engine, SubObject *sub, uint32_t mask, LongVector *centre)
{
    PointList *list = sub_point_list(sub);
    if (!list)
        return nullptr;
    for (int32_t i = 0; i < list->boxes; i++) {
        CollisionBox *b = point_list_box(list, i);
        if (!(b->flags & mask))
            continue;
        if (engine->rs.dirty)
            rotscale_update(&engine->rs);
        gfx_load_xform(sub, &engine->rs.matrix, &engine->position);
        const ShortVector v = {b->cx, b->bottom, b->cz, 0};
        view_transform(&v, centre);
        return b;
    }
    return nullptr;
}

int32_t fx_alloc_buffers(const FxDef *def, SubObject *sub)
{
    sub->fx_slot[0] = nullptr;
    sub->fx_slot[1] = nullptr;
    sub->fx_value = 0;
    // The work block stays put on even frames and the data block on odd ones,
    // so the drawing of either parity finds its block where it left it.
    void *work = mal_alloc_owned_low(32, &sub->fx_slot[1], &MainHeap, 2);
    void *data = work ? mal_alloc_owned_low((uint32_t)def->bytes, &sub->fx_slot[0], &MainHeap, 3) : nullptr;
    if (!data) {
        // The console left a lone work block taken until the heap was laid
        // again; nothing would ever free it, so it goes back at once.
        if (work)
            mal_free(work, &MainHeap);
        sub->draw = nullptr;
        sub->release = nullptr;
        return 0;
    }
    sub->fx_value = def->value;
    sub->draw = def->draw;
    sub->release = fx_free_buffers;
    if (def->init)
        def->init(sub);
    return sub->fx_value;
}

void fx_free_buffers(SubObject *sub)
{
    // The work block may still be read by the frame being shown: it goes two
    // frames later (its slot is cleared now). The data block goes at once.
    if (sub->fx_slot[1])
        mal_free_later(sub->fx_slot[1], &MainHeap, 2);
    if (sub->fx_slot[0])
        mal_free(sub->fx_slot[0], &MainHeap);
}
