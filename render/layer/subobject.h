// Sub-objects: the drawable pieces of an engine (a model frame, a text, a
// panel, a shaded quad, a map tile, a particle effect).
//
// Record
//   SubObject      208 bytes; every piece carries its own draw and release
//                  callbacks, so an engine's render only walks its list
//   SubDrawFn      (sub, matrix, flags): draws the piece under the matrix
//   SubReleaseFn   (sub): gives back what the piece holds
//
// Frame numbers (SubObject::frame): bits 12 to 14 the kind, see FRAME_*;
// 0 and 0xffff draw nothing.
//
// The fields from `model` on are read according to the piece's draw callback:
// a text keeps its text pointer and colours there, a panel or a quad its
// description, a piece that plays a script the first fields of the script.
// Only the model piece's meaning is declared here so far.
#pragma once
#include <cstddef>
#include <cstdint>

#include "render/engine.h"

struct DbaseEntry;
struct SubObject;

typedef void (*SubDrawFn)(SubObject *sub, const Matrix *matrix, uint32_t flags);
typedef void (*SubReleaseFn)(SubObject *sub);

// Sub-object flags.
enum : uint32_t {
    SUB_SEMI = 0x1,              // bit 0 and bits 5-6: semi-transparency and its mode
    SUB_VISIBLE = 0x8000,
    SUB_ROTATED_POS = 0x10000,   // the position is turned by the own rotation too
    SUB_CAMERA_ROT = 0x40000,    // rotation = camera view rotation x own
    SUB_CAMERA_FRAME = 0x80000,  // position taken in the camera's frame
    SUB_MAP_FRAME = 0x200000,
    SUB_PART_ANIM = 0x400000,    // the animated part is chosen by sub_model
    SUB_NO_CULL = 0x1000000,     // no visibility test
    SUB_FIXED_DEPTH = 0x2000000,
    SUB_SCREEN = 0x10000000,     // position in 640 x 480 screen units
    SUB_BILLBOARD = 0x20000000,
    SUB_DEPTH_CUE = 0x40000000,  // translucent / depth cue toward far_colour
    SUB_OWN_FRAME = 0x80000000u, // own animation frame and blend; set by the entity track
};

// Frame-number kinds (frame & FRAME_KIND).
enum : uint32_t {
    FRAME_KIND = 0x7000,
    FRAME_ANIM_ALT = 0x1000,  // mesh animation, as 0x4000 for the drawing
    FRAME_SUBMODEL = 0x2000,  // bits 0-11 the record number, from 1
    FRAME_SPRITE = 0x3000,    // bits 0-11 a texture of the entry's set
    FRAME_ANIM = 0x4000,      // bits 7-11 the animation row, bits 0-6 the frame
    FRAME_ENTITY = 0x5000,    // bits 0-11 the entity number, from 1
};

struct SubObject {
    uint32_t flags;
    int32_t x, y, z;
    RotScale rs;                 // own rotation; ROT_NONE in the template
    SubDrawFn draw;              // draw_object by default
    SubReleaseFn release;        // sub_release_none by default
    SubObject *next;             // the engine's list, or the free list
    SubObject *prev;
    uint8_t tags[4];             // map pieces: the placement's tag bytes
    int16_t fixed_depth;         // depth bias used with SUB_FIXED_DEPTH
    DbaseEntry *model;           // a model piece's asset-database entry
    int32_t anim_pos;            // 16.16 frames: high half the own frame, low half the
                                 // morph blend in 65536ths (used with SUB_OWN_FRAME)
    uint16_t frame;              // the frame number to draw
    int16_t cue;                 // translucency: depth-cue factor toward far_colour,
                                 // 0 opaque to 4096 invisible
    LongVector far_colour;
    uint16_t sub_model;          // with SUB_PART_ANIM, low 12 bits
    void *sprite_prims[2];       // a single-quad tile's sprite prims, one per frame parity
    // A particle effect's blocks (fx_alloc_buffers): owner slots of the heap.
    // fx_slot[0] the data block (stays put on odd frames), fx_slot[1] the
    // 32-byte work block (stays put on even frames).
    void *fx_slot[2];
    int32_t fx_value;            // the effect definition's value while it has its buffers
    uint8_t spare[12];
};
static_assert(sizeof(SubObject) == 208, "a sub-object is 208 bytes");
static_assert(offsetof(SubObject, rs) == 16 && offsetof(SubObject, draw) == 88 &&
                  offsetof(SubObject, next) == 104 && offsetof(SubObject, tags) == 120 &&
                  offsetof(SubObject, fixed_depth) == 124 && offsetof(SubObject, model) == 128 &&
                  offsetof(SubObject, anim_pos) == 136 && offsetof(SubObject, frame) == 140 &&
                  offsetof(SubObject, cue) == 142 && offsetof(SubObject, far_colour) == 144 &&
                  offsetof(SubObject, sub_model) == 156 && offsetof(SubObject, sprite_prims) == 160 &&
                  offsetof(SubObject, fx_slot) == 176 && offsetof(SubObject, fx_value) == 192,
              "sub-object field offsets");

// The piece every new sub-object is a copy of (the pool's, the map scene's); the objects'
// start-up fills it (NASInit, game/objects/nas.h), and it is defined beside the pool.
extern SubObject SubEngineTemplate;
