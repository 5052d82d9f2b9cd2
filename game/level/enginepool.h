// The nine engine slots that every two-dimensional screen lays its items in, and their layout
// lists.
//
//   EnginePool[9]        the slots; each lays its items over its own 40 sub-objects, so placing
//                        never allocates and a placed item never moves
//   ResetEnginePool ()   copies the engine template over all nine slots (graphics start, game
//                        start and restart)
//   GetEngineSlot (slot) -> the slot's engine, 0..8 (null for any other number)
//   PlaceEngineSlot (slot, list)   resets the slot (visible, screen-fixed, at 0, 0, 0) and lays
//                        it out from a layout list, one sub-object per row up to the first row of
//                        kind 1 or less, 40 at most; a null list changes nothing. The old items'
//                        release callbacks are not run: kill a slot with scripted items first
//   InitEngineSlot (slot, n)   the same reset with n blank, hidden items
//   KillEngineSlot (slot)      releases the slot's items and hides it
//   CountPlaceRecs (list) -> rows before the end row
//   ApplyPlaceRecs (sub, list) fills consecutive items from consecutive rows (every row takes
//                        one item, also a condition row or one that makes nothing)
//   PlaceFlashSub (sub, x, y, text, colour) -> the next item: sub becomes a flashing text
//   PlaceTextSub (sub, left, right or width, top, bottom, style) -> the next item: a box
//   draw_animated_sub (sub, matrix, flags)   the draw callback of animated model rows
//   TextTemplates[13]    the box styles; IconImage[16] each hero character's icon frame
//
// Row kinds: see game/load/placerecord.h.
//
// Game thread only.
#pragma once
#include <cstdint>

#include "game/core/geometry.h"
#include "render/engine.h"
#include "game/load/placerecord.h"

struct SubObject;

// One box style; colours 0xBBGGRR, flags 0x8000 drawn, bit 0 semi-transparent in the mode of
// bits 5 and 6.
struct TextTemplate {
    int32_t fill_flags;
    uint32_t fill_colour;
    int32_t border_flags;
    uint32_t border_colour;
    int16_t border_width, border_height;
    int16_t depth;
};

constexpr int32_t ENGINE_SLOTS = 9;
constexpr int32_t ENGINE_SLOT_SUBS = 40;
constexpr int32_t TEXT_TEMPLATES = 13;

extern EngineRecord EnginePool[ENGINE_SLOTS];
extern const TextTemplate TextTemplates[TEXT_TEMPLATES];
extern const uint16_t IconImage[16];

void ResetEnginePool();
EngineRecord *GetEngineSlot(int32_t slot);
void PlaceEngineSlot(int32_t slot, const PlaceRecord *list);
void InitEngineSlot(int32_t slot, int32_t n);
void KillEngineSlot(int32_t slot);
int32_t CountPlaceRecs(const PlaceRecord *list);
void ApplyPlaceRecs(SubObject *sub, const PlaceRecord *list);
SubObject *PlaceFlashSub(SubObject *sub, int32_t x, int32_t y, const char *text, int32_t colour);
SubObject *PlaceTextSub(SubObject *sub, int32_t left, int32_t right, int32_t top, int32_t bottom, int32_t style);
void draw_animated_sub(SubObject *sub, const Matrix *matrix, uint32_t flags);
