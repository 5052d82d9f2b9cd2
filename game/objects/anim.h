// Animation script cursors: small command lists that step the frame number of
// one sub-object of one engine, with commands to loop, go to the next label,
// play sounds, change the model, report an event to the object's code or end
// the object. A cursor is a 72-byte extension of type 0x0400 chained behind
// its object; the object's update calls RunNasAnim once a step and acts on the
// event code it returns.
//
// Command sets (the cursor type's low byte)
//   1  u16 words: word 0 the delay (extra calls each frame lasts), then frame
//      words (bit 15 clear) and commands (bit 15 set), some with one argument word
//   2  pairs of u16 words {frame or command, delay or argument}
// A list must end in a restart, a next-label or a kill, or loop through its
// label table. Lists and label tables are the program's own data.
//
// Label table: 64-bit entries, each a command list; a null entry is followed
// by one whose low 16 bits (signed) are the label to go on at. Moving to the
// next label skips such pairs until a list is found.
//
// Starting and moving
//   ScriptCursorFirst (object, init) -> cursor   init on the object's first cursor, made (and
//                          NAS_HAS_CURSOR set) when it has none; null when init's kind
//                          lacks 0x0400 or the extension heap is out
//   CreateScriptCursor (object, engine, sub, init) -> cursor   always a new cursor, with the
//                          engine and sub-object overrides (null: the object's own)
//   ScriptCursorNext (cursor) -> 0 (set 1), 0xFFFF (set 2), else the set number
//                          the next label's list, from the start
//   GotoLinkAnim (cursor, label) -> as ScriptCursorNext   label number `label`'s list
// Playing (one call a step)
//   RunNasAnim (object) -> event   the object's first cursor; 1 when the object has no
//                          engine, no cursor, or a cursor of another set
//   DoAnimCommand (object, engine, sub, cursor) -> event    one call of set 1
//   DoAnimCommand2 (object, engine, sub, cursor) -> event   one call of set 2
//                          0 while the shown frame lasts; else the event code of the step
//                          (ANIM_EVENT_*, or a value of 0x8005 / 0x8006). After a kill
//                          command the object, its cursor and engine are gone: the call
//                          ends at once and nothing of them is touched again.
// Mode commands
//   ACMD[16]               {set 1 handler, set 2 handler} by (word >> 8) & 0xF for the
//                          words the base sets leave to the modes (above 0x8012 in set 1,
//                          above 0x8010 in set 2, 0x8007 to 0x800A, and 0x800F in set 2);
//                          an empty slot skips the command. A level start clears 1 to 15.
//
// Game thread only.
#pragma once
#include <cstddef>
#include <cstdint>

#include "render/engine.h"
#include "game/objects/nas.h"
#include "render/layer/subobject.h"

struct AnimCursor;

// A label table entry: a command list, or (after a null list) the label to go on at.
union AnimLabel {
    const uint16_t *list;
    int64_t index;
};
static_assert(sizeof(AnimLabel) == 8, "a label entry is 64 bits");

// What a caller passes to start a cursor: 24 bytes.
struct ScriptInit {
    const uint16_t *list;     // command list
    const AnimLabel *labels;  // label table, may be null
    uint32_t kind;            // 0x0400 | command set in the low byte
};
static_assert(sizeof(ScriptInit) == 24, "a cursor's start record is 24 bytes");

enum : uint32_t {
    ANIM_KIND = 0x0400,
    ANIM_SET1 = 0x0401,
    ANIM_SET2 = 0x0402,
};

// Event codes the base commands give.
enum : int32_t {
    ANIM_EVENT_NONE = 0,
    ANIM_EVENT_NO_CURSOR = 1,  // RunNasAnim: nothing to play
    ANIM_EVENT_RESTART = 2,    // the list started again
    ANIM_EVENT_NEXT_LABEL = 3, // the list went on to the next label
};

// Command words.
enum : uint16_t {
    ACMD_RESTART = 0x8000,
    ACMD_NEXT_LABEL = 0x8001,
    ACMD_TOGGLE = 0x8002,      // invert the engine's toggle byte
    ACMD_KILL = 0x8003,
    ACMD_KILL_FOR_GOOD = 0x8004, // mark the trigger never to make the object again, then kill
    ACMD_EVENT = 0x8005,
    ACMD_EVENT_HOLD = 0x8006,  // event, and show the current frame again
    ACMD_SOUND_B = 0x800B,     // set 1: plain; set 2: on the engine's voice slot
    ACMD_SOUND_AT = 0x800C,    // at the engine's position
    ACMD_SOUND_D = 0x800D,     // on the engine's voice slot
    ACMD_SOUND_E = 0x800E,     // set 1: plain; set 2: plain
    ACMD_WAIT = 0x800F,        // set 1: this step's wait
    ACMD_MODEL = 0x8010,       // HeroModelBank entry
    ACMD_RUN_UP = 0x8011,      // set 1: a run of frames counting up
    ACMD_RUN_DOWN = 0x8012,    // set 1: counting down
};

struct AnimCursor {
    NasExtension header;      // type 0x0400 | command set
    const uint16_t *list;     // the current command list
    const AnimLabel *labels;  // null when none
    EngineRecord *engine;     // null: the object's first engine
    SubObject *sub;           // null: the engine's first sub-object
    int16_t wait;
    int16_t position;         // the last word (set 1) or entry (set 2) read
    int16_t label;            // the current label index
    int16_t spare;
    uint16_t spare_word;
    uint16_t frame;           // set 1: the last frame shown
    uint16_t forward;         // set 1: frames left in a run counting up
    uint16_t backward;        // set 1: counting down
};
static_assert(sizeof(AnimCursor) == CURSOR_BYTES, "a cursor is 72 bytes");
static_assert(offsetof(AnimCursor, wait) == CURSOR_WAIT_AT && offsetof(AnimCursor, position) == CURSOR_POSITION_AT &&
                  offsetof(AnimCursor, label) == CURSOR_LABEL_AT,
              "the cursor template's words");

typedef void (*AnimCommandFn)(NasObject *object, AnimCursor *cursor, uint16_t word);

struct AnimCommandSlot {
    AnimCommandFn set1;
    AnimCommandFn set2;
};

constexpr int32_t ACMD_SLOTS = 16;
extern AnimCommandSlot ACMD[ACMD_SLOTS];

AnimCursor *ScriptCursorFirst(NasObject *object, const ScriptInit *init);
AnimCursor *CreateScriptCursor(NasObject *object, EngineRecord *engine, SubObject *sub, const ScriptInit *init);
int32_t ScriptCursorNext(AnimCursor *cursor);
int32_t GotoLinkAnim(AnimCursor *cursor, int32_t label);
int32_t RunNasAnim(NasObject *object);
int32_t DoAnimCommand(NasObject *object, EngineRecord *engine, SubObject *sub, AnimCursor *cursor);
int32_t DoAnimCommand2(NasObject *object, EngineRecord *engine, SubObject *sub, AnimCursor *cursor);
