// The nine engine slots that the menus and the panel place their items in.
//
//   ResetEnginePool ()   copies the engine template over all nine slots (graphics start, game
//                        start and restart)
//   EnginePool[9]        the slots; each lays its items over its own 40 sub-objects
//   GetEngineSlot (slot) -> the slot's engine, 0..8 (null for any other number)
//   PlaceEngineSlot (slot, list)   lays the slot out from a layout list, one sub-object per
//                        row up to the first row of kind 1 or less; a null list changes nothing
//   PlaceFlashSub (sub, x, y, text, colour) -> the next sub-object: sub becomes a text item
//
// The slots and their layouts come with the menus; until then there is nothing to reset, and
// placing takes a row's position, model entry and frame and makes the item visible.
#pragma once
#include <cstdint>

#include "game/load/engine.h"

struct SubObject;

// One row of a screen layout.
struct PlaceRecord {
    int32_t kind;        // what the row makes; 1 or less ends the list
    int16_t x, y, z;     // 640 x 480 screen units, depth
    int16_t scale;       // 4096 = 1.0
    int16_t rx, ry, rz;  // rotation (a box row: its style in rx)
    const void *data;    // a text, or a table of texts by language
    int32_t colour;
    int16_t model;       // HeroModelBank entry
    int16_t frame;
    uint16_t flags;
};

constexpr int32_t ENGINE_SLOTS = 9;
constexpr int32_t ENGINE_SLOT_SUBS = 40;

extern EngineRecord EnginePool[ENGINE_SLOTS];

void ResetEnginePool();
EngineRecord *GetEngineSlot(int32_t slot);
void PlaceEngineSlot(int32_t slot, const PlaceRecord *list);
SubObject *PlaceFlashSub(SubObject *sub, int32_t x, int32_t y, const char *text, int32_t colour);
