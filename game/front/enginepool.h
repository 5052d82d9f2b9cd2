// The nine engine slots that the menus and the panel place their items in.
//
//   ResetEnginePool ()   copies the engine template over all nine slots (graphics start, game
//                        start and restart)
//   GetEngineSlot (slot) -> the slot's engine, null for a slot outside 0..8
//
// The slots and their layouts come with the menus; until then there is nothing to reset and no
// slot exists (GetEngineSlot gives null).
#pragma once
#include <cstdint>

struct EngineRecord;
EngineRecord *GetEngineSlot(int32_t slot);

void ResetEnginePool();
