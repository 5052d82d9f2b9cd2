// Level triggers.
//
// The marker list is read in place from the map scene's model block. Before
// anything is written, the whole list is checked against that block: the
// count must be positive and its rows must lie in the block, and every row's
// parameter block must lie there too (4 bytes to tell the kind, then 6 for an
// object trigger or 20 for a map point). A list that fails is refused whole,
// as if it were empty. The console trusted every word of it.
//
// A trigger keeps its parameter block as an offset into the map block, and
// trigger_params forms the address when it is read: the map block is owned and
// moves with every compaction, so an address kept from the build would, after
// a small move, still pass the bounds check and read the wrong bytes (the
// console kept the address).
//
// The trigger array is a fixed block of the main heap, taken at the first
// build and refilled in place on a replay. The block goes when the main heap
// is laid again for the next level, so ForgetTriggers drops the pointer then;
// the console kept it and wrote the next level's triggers through it.
#include "game/objects/trigger.h"

#include <cstring>

#include "game/load/dbase.h"
#include "render/engine.h"
#include "game/objects/levelspecs.h"
#include "game/core/mal.h"
#include "game/objects/nas.h"
#include "game/core/ovlsection.h"
#include "game/core/span.h"
#include "game/objects/mapbody.h"
#include "render/layer/mapscene.h"

OVL_GAME Trigger *HeadOfTriggers;
OVL_GAME int32_t TriggerCount;
OVL_GAME MapPoint MapPoints[MAP_POINT_COUNT];

// What a row's word holds.
enum : uint32_t {
    ROW_WORD = 12,
    ROW_KIND = 3,           // the word's low bits; the rest is the parameter block's offset
    PARAM_POINT_BYTE = 3,   // bit 0x40 of this byte marks a map point
    PARAM_OBJECT_BYTES = 6,
    PARAM_POINT_BYTES = 20,
};

constexpr int32_t OBJECT_TRIGGER_VALUE = 511;

// The current map scene's marker list (at its count word) and the span of
// its block; null when no scene is loaded or its list can't be reached.
static uint8_t *map_trigger_list(BlockSpan *span)
{
    return map_body_list(span, MAP_BODY_TRIGGERS);
}

// The parameter block of a row (which lies in the span), when the block lies
// whole in the span too; else null.
static uint8_t *row_params(const BlockSpan *span, const uint8_t *row)
{
    const uint8_t *word = row + ROW_WORD;
    int64_t at = (int64_t)(word - span->base) + (int32_t)((uint32_t)read_i32(word) & ~ROW_KIND);
    if (at < 0)
        return nullptr;
    uint8_t *p = span_at(span, (uint64_t)at, 4);
    if (!p)
        return nullptr;
    uint32_t need = (p[PARAM_POINT_BYTE] & 0x40) ? PARAM_POINT_BYTES : PARAM_OBJECT_BYTES;
    return span_at(span, (uint64_t)at, need);
}

// The list's row count when the rows and their parameter blocks all lie in
// the block; 0 for an empty or refused list.
static int32_t checked_count(const BlockSpan *span, const uint8_t *list)
{
    int32_t count = read_i32(list);
    if (count <= 0 || span_rows(span, list + 4, count, TRIGGER_ROW_BYTES) != count)
        return 0;
    for (int32_t i = 0; i < count; i++)
        if (!row_params(span, list + 4 + TRIGGER_ROW_BYTES * (uint32_t)i))
            return 0;
    return count;
}

// The object type of a trigger index through the mode's lookup; 0 (the null
// type) past its end or without one.
static uint16_t lookup_type(uint16_t index)
{
    const TriggerTypeTable *t = LevelTriggerData ? LevelTriggerData->trigger_types : nullptr;
    return t && t->ids && index < t->count ? t->ids[index] : 0;
}

// Room for count triggers in HeadOfTriggers, taking a new array when there is
// none or the one kept is too small; 0 when the heap has no room.
static int array_for(int32_t count)
{
    if (HeadOfTriggers && mal_header(HeadOfTriggers)->size * 4 / sizeof(Trigger) >= (uint32_t)count)
        return 1;
    // Only a different map in the same heap can ask for more than the array
    // holds; the console wrote past it.
    if (HeadOfTriggers)
        mal_free(HeadOfTriggers, &MainHeap);
    HeadOfTriggers = (Trigger *)mal_alloc((uint32_t)count * sizeof(Trigger), &MainHeap);
    if (!HeadOfTriggers)
        return 0;
    memset(HeadOfTriggers, 0, (size_t)count * sizeof(Trigger));
    return 1;
}

static void fill_trigger(Trigger *t, const BlockSpan *span, const uint8_t *row, uint8_t *p)
{
    uint16_t kind = (uint16_t)((uint32_t)read_i32(row + ROW_WORD) & ROW_KIND);
    LongVector pos = {read_i32(row), read_i32(row + 4), read_i32(row + 8)};
    t->params = (uint32_t)(p - span->base);
    t->kind = kind;
    if (p[PARAM_POINT_BYTE] & 0x40) {
        t->position = pos;
        t->flags = TRIG_NEVER;
        int32_t n = read_i32(p + 4);
        // A number past the table has no record to go to: the point is left out.
        if (n >= 0 && n < MAP_POINT_COUNT)
            MapPoints[n] = {pos.x, pos.y, pos.z, {read_i32(p + 8), read_i32(p + 12), read_i32(p + 16)}};
        return;
    }
    t->value = OBJECT_TRIGGER_VALUE;
    if (kind == TRIG_KIND_PLACED)
        t->position = pos;
    t->type_id = lookup_type((uint16_t)read_i16(p));
    t->flags = (uint16_t)(((uint32_t)(uint16_t)read_i16(p + 2) << 4) & TRIG_MAP_FLAGS);
    t->parameter = read_i16(p + 4);
}

void InitTriggers()
{
    BlockSpan span;
    const uint8_t *list = map_trigger_list(&span);
    TriggerCount = list ? checked_count(&span, list) : 0;
    if (TriggerCount == 0)
        return;
    if (!array_for(TriggerCount)) {
        TriggerCount = 0;
        return;
    }
    // The allocation may have compacted the heap: the map is found again.
    list = map_trigger_list(&span);
    if (!list || checked_count(&span, list) != TriggerCount) {
        TriggerCount = 0;
        return;
    }
    memset(MapPoints, 0, sizeof MapPoints);
    for (int32_t i = 0; i < TriggerCount; i++) {
        const uint8_t *row = list + 4 + TRIGGER_ROW_BYTES * (uint32_t)i;
        fill_trigger(&HeadOfTriggers[i], &span, row, row_params(&span, row));
    }
    if (LevelSpecs.Triggers)
        LevelSpecs.Triggers(HeadOfTriggers, TriggerCount);
}

int32_t RunTriggers()
{
    if (LevelSpecs.FirstTriggers)
        LevelSpecs.FirstTriggers();
    // An object's init may read or change the triggers: the array and its
    // count are read again for every row.
    for (int32_t i = 0; HeadOfTriggers && i < TriggerCount; i++) {
        Trigger *t = &HeadOfTriggers[i];
        if (!(t->flags & (TRIG_LIVE | TRIG_NEVER)))
            TriggerNas(t);
    }
    return TriggerCount;
}

void ForgetTriggers()
{
    HeadOfTriggers = nullptr;
    TriggerCount = 0;
}

uint8_t *trigger_params(const Trigger *trigger, uint32_t bytes)
{
    if (!trigger || !trigger->params || !MapScene || !MapScene->entry || !MapScene->entry->model)
        return nullptr;
    // Formed from the map block where it lies now.
    BlockSpan span = block_span(MapScene->entry->model);
    return span_at(&span, trigger->params, bytes);
}

NasObject *TriggerNas(Trigger *trigger)
{
    // The creation steps of CreateNAS, always with the main engine; the
    // object is the trigger's from the moment its record is taken.
    const LongVector p = trigger->position;
    return nas_create(p.x, p.y, p.z, trigger->type_id, NAS_CREATE_DEFAULT, trigger);
}
