// Level triggers: the markers placed in the level's map scene, made into
// Trigger records at each level start. Most of them name an object type and
// get one object each; map points are numbered places with three values (the
// heroes' start places and headings, the camera's extra framing points).
//
// The marker list lies in the map scene's model block and comes from a file
// that a mod may replace: its count, every row and every parameter block are
// checked against that block (game/span.h). A list that doesn't fit is refused
// whole (no triggers, no hook call); a map point numbered outside MapPoints is
// left out of the table (its trigger stays, making no object).
//
// State (per level, in the main heap)
//   HeadOfTriggers, TriggerCount   the trigger array; kept for the replays of a level
//   MapPoints[MAP_POINT_COUNT]     the map points by number, cleared at each build
// Building and running
//   InitTriggers()                 builds the array from MapScene's list, then calls the mode's
//                                  Triggers hook with (array, count); no hook for an empty list
//   RunTriggers()                  the FirstTriggers hook, then TriggerNas for every trigger
//                                  without TRIG_LIVE and TRIG_NEVER; returns TriggerCount
//   TriggerNas(trigger)            makes the trigger's object (with its main engine) at its
//                                  position; the object, or null (then TRIG_LIVE stays clear)
//   ForgetTriggers()               the main heap was laid again: the array is gone
//                                  (shell_main_heap_laid calls it)
// Reading a trigger's own values
//   trigger_params(trigger, bytes) the trigger's parameter block, at its offset in the current
//                                  map block wherever that block lies now, when bytes of it
//                                  lie in the block; else null (also for an offset of 0)
//
// Game thread only.
#pragma once
#include <cstdint>

#include "game/core/geometry.h"

struct NasObject;

// Trigger flags. TRIG_LIVE, TRIG_NEVER and the two object bits change while
// the level runs; InitTriggers writes them all again from the map.
enum : uint16_t {
    TRIG_LIVE = 0x0001,      // the trigger's object exists
    TRIG_PROTECTED = 0x0010, // KillNAS refuses to end its object (map flag bit 0)
    TRIG_TOGGLE = 0x0020,    // its object's main engine gets an all-ones toggle byte
    TRIG_MAP_FLAGS = 0x7FF0, // the map flags, shifted left by 4
    TRIG_NEVER = 0x8000,     // never make an object (map points, killed for good)
};

// Trigger kinds (the row word's bits 0 and 1).
enum : uint16_t {
    TRIG_KIND_PLACED = 0, // the only kind whose object trigger takes the row's position
};

// One marker of the map: 40 bytes.
struct Trigger {
    LongVector position; // written for kind 0 and for map points only
    int32_t spare_a;     // never written
    int32_t value;       // 511 for object triggers; not read by the object system
    int32_t spare_b;     // never written
    uint32_t params;     // the row's parameter block: its byte offset in the map block, read
                         // through trigger_params (the block moves); 0 for none
    uint32_t spare_c;    // the rest of the console's parameter pointer; never written
    int16_t parameter;   // the block's i16 at 4 (object triggers)
    uint16_t kind;       // 0 to 3
    uint16_t type_id;    // the object type looked up; 0 for an index past the lookup
    uint16_t flags;      // TRIG_*
};
static_assert(sizeof(Trigger) == 40, "a trigger is 40 bytes");

constexpr int32_t MAP_POINT_COUNT = 32;
constexpr uint32_t TRIGGER_ROW_BYTES = 16; // i32 x, y, z, u32 word

// A map point: points 0 to 3 are the heroes' start places (heading in
// value[0]); 10 and 11, 12 and 13 the camera's extra framing points.
struct MapPoint {
    int32_t x, y, z;
    int32_t value[3];
};
static_assert(sizeof(MapPoint) == 24, "a map point is 24 bytes");

extern Trigger *HeadOfTriggers;
extern int32_t TriggerCount;
extern MapPoint MapPoints[MAP_POINT_COUNT];

void InitTriggers();
int32_t RunTriggers();
NasObject *TriggerNas(Trigger *trigger);
void ForgetTriggers();
uint8_t *trigger_params(const Trigger *trigger, uint32_t bytes);
