// Engines: the drawable instances of game objects, and the rotation-and-scale
// block that engines, sub-objects and cameras share.
//
// Records
//   RotScale        rotation (angles or a quaternion), scale, the matrix built
//                   from them, scale-on, rotation order, dirty (68 bytes)
//   EngineRecord    an object's drawable instance: flags, position, RotScale,
//                   drawn position, sub-object list, render and release
//                   functions, collision box, sound voice (200 bytes)
//   NasExtension    the header of every object extension (an engine is one)
//   CollisionBox    the 16-byte box of engines and of model point lists
//
// Rotation and scale (rotscale.cpp)
//   rotscale_update(rs)       clears dirty, rebuilds the matrix by the order
//                             (orders 4 and above leave it as it is), then
//                             scales its rows when scaling is on
//   quat_to_matrix(q, m)      the rotation of a 4.12 quaternion, made
//                             orthonormal again; the translation is untouched
// Showing
//   engine_show(e, shown)     sets or clears the engine's ENG_VISIBLE flag (nothing
//                             for no engine)
#pragma once
#include <cstddef>
#include <cstdint>

#include "game/core/geometry.h"

struct SubObject;

enum RotOrder : uint8_t {
    ROT_XYZ = 0,
    ROT_YXZ = 1,
    ROT_ZYX = 2,
    ROT_QUAT = 3,
    ROT_NONE = 4, // the matrix is set directly and never rebuilt
};

struct RotScale {
    union {
        ShortVector angles; // x, y, z in 4096ths of a turn, then a spare i16 (and 8 spare bytes)
        int32_t quat[4];    // x, y, z, w in 4.12, for ROT_QUAT
    };
    LongVector scale;  // 4096 = 1 on each axis
    int32_t spare;
    Matrix matrix;     // built from the above unless the order is ROT_NONE
    uint8_t scale_on;
    uint8_t order;     // RotOrder
    uint8_t dirty;     // the matrix must be rebuilt before use
    uint8_t spare_byte;
};
static_assert(sizeof(RotScale) == 68, "RotScale keeps its 68-byte layout");
static_assert(offsetof(RotScale, scale) == 16 && offsetof(RotScale, matrix) == 32 &&
                  offsetof(RotScale, scale_on) == 64 && offsetof(RotScale, dirty) == 66,
              "RotScale field offsets");

// Type: bits 8 and up the kind (0x0100 an engine), the low byte a variant.
struct NasExtension {
    uint32_t type;
    void *prev;         // the object, or the previous extension of its chain
    NasExtension *next; // null at the chain's end
};

// y offsets are in world units with y growing downward: top is negative
// above the position.
struct CollisionBox {
    int16_t cx;       // centre x offset
    int16_t bottom;   // y offset of the lower end
    int16_t cz;       // centre z offset
    int16_t radius;
    int16_t top;      // y offset of the upper end
    int16_t spare;
    uint32_t flags;   // box kinds, tested against a mask
};
static_assert(sizeof(CollisionBox) == 16, "a collision box is 16 bytes");

// Engine flags.
enum : uint32_t {
    ENG_VISIBLE = 0x8000,
    ENG_MAP_FRAME = 0x200000,      // placed with the map scene's matrix
    ENG_SCREEN = 0x10000000,       // the position is an offset on the screen
    ENG_NO_ROTATION = 0x20000000,  // drawn without its own rotation
};

struct EngineRecord {
    NasExtension header;            // type 0x0100 | variant
    uint32_t flags;
    LongVector position;            // world units
    RotScale rs;
    LongVector drawn;               // the position at the last draw
    SubObject *first_sub;
    SubObject *last_sub;
    void (*render)(EngineRecord *); // eng_render_subs by default
    void (*release)(EngineRecord *); // eng_release_subs_sfx by default; run at the kill
    EngineRecord *next_engine;      // the object's next engine, null at the last
    EngineRecord *partner;          // mutual; killing either clears both sides
    CollisionBox box;
    void *sound_voice;              // slot of the voice that plays on this engine
    uint8_t owner_byte;             // free for the owner's use
    uint8_t toggle;                 // 0 or 0xff
    uint16_t sub_count;
    uint32_t spare;
};
static_assert(sizeof(EngineRecord) == 200, "an engine is 200 bytes");

inline void engine_show(EngineRecord *e, bool shown)
{
    if (!e)
        return;
    if (shown)
        e->flags |= ENG_VISIBLE;
    else
        e->flags &= ~ENG_VISIBLE;
}
static_assert(offsetof(EngineRecord, flags) == 24 && offsetof(EngineRecord, position) == 28 &&
                  offsetof(EngineRecord, rs) == 40 && offsetof(EngineRecord, drawn) == 108 &&
                  offsetof(EngineRecord, first_sub) == 120 && offsetof(EngineRecord, box) == 168 &&
                  offsetof(EngineRecord, sound_voice) == 184 && offsetof(EngineRecord, sub_count) == 194,
              "engine field offsets");

void rotscale_update(RotScale *rs);
void quat_to_matrix(const int32_t q[4], Matrix *m);
