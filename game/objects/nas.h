// Game objects and their extensions.
//
// Every object of a level is a 208-byte NasObject from the level's pool (game/naslist.h). What
// varies between kinds is chained behind it as extensions from the extension heap: engines
// (the drawn instances, game/engine.h), a script cursor, a motion record, an object data
// record, and records of the modes' own. An object's kind is a row of the object-type table.
//
// Records
//   NasObject                  status, extension chain, the seven lists' links, camera framing,
//                              init and update functions, trigger, first engine, data
//                              extension, three general words, flags, error byte, type index
//   ExtBlock                   the 48-byte header in front of every extension heap block
//   MotionRecord, ObjectData   the 64-byte motion (0x0800) and object data (0x1000) records
//   AstEntry                   a type row: type id, init, update
// Type table
//   EngineASTTable             the engine's table (AST_TABLE_ROWS rows); ASTTable, ASTCount the
//                              table in use
//   nas_register_types (rows, count) -> rows placed   a mode's block handed over at start-up:
//                              each row's init and update go into the table's first row of its
//                              type id (its place, and so its index, is the table's); a row whose
//                              type has no place, or is one of rows 0..3, is left out
//   nas_find_type (id) -> row  first row with the type id, -1 when none
//   FindIdEntry (rows, row_bytes, id)   first row (starting with a u16 key) whose key is id; the
//                              table ends with the key 999; null for a null table or no match
// Extension heap (inside the main heap)
//   InitNasHeap (size) -> area (2 * size + 7) & ~7 bytes from mal_alloc as one cleared free
//                              block, or null (no heap then)
//   ResetNasHeap ()            the area one cleared free block again (nothing when none)
//   FreeNasHeap ()             the area back to the main heap; no heap afterwards
//   nas_heap_forget ()         drop the heap without freeing (the main heap was laid again)
//   ext_heap_count_free (bytes) -> blocks   free blocks and their body bytes
//   ext_heap_check () -> 1     the tiling, links and free list agree
// Extensions
//   AllocExtension (object, bytes, type, tmpl) -> body, or null (then error byte bit 0)
//                              appended at the chain's end; with a template the type and back
//                              link go into the template (the caller copies it over the body),
//                              else into the body, whose next link is cleared
//   AddExt (object, bytes, type)           AllocExtension without template; body not cleared
//   AllocExtensionCopy (object, bytes, type, record)   header via the record, copied into the
//                              body with a null next link; the rest is the caller's
//   AddMotion, AddObject, AllocExt400 (object)   64-byte motion, 64-byte data record, 72-byte
//                              script cursor from their templates; set the status bit
//   AddExtEngine (object, variant)         an engine (EngineTemplate, one sub-object) linked
//                              into the engine list; null when the heap or sub pool is out
//   FreeExtension (ext)        out of its chain, block back to the heap; addresses outside the
//                              area, and blocks not in use (freed already), are ignored
//   FindExtension (object, type)           first extension sharing a bit of type & ~0xFF and,
//                              when type's low byte is set, with that low byte
//   FreeAllExtensions (object) last first; extension bits cleared, state byte kept
// Objects
//   CreateNAS (x, y, z, type_id, flags) -> object, or null (no row / row 0, pool empty,
//                              engine not made, init killed it). flags: NAS_MAKE_ENGINE,
//                              NAS_KILL_HALF_MADE (callers pass NAS_CREATE_DEFAULT)
//   CreateASTNas (x, y, z, type_id, slot)  the same with an engine, in pool slot `slot` (one
//                              of the reserved 4..FirstNas-1), taken as it is (a dead record
//                              still on the free list is taken off it; a live one is refused);
//                              the object whatever its init did, null when no engine
//   nas_create (x, y, z, type_id, flags, trigger)   CreateNAS's steps; with a trigger (for
//                              TriggerNas, game/trigger.h) the object is the trigger's: TRIG_LIVE
//                              as soon as the record is taken, an all-ones toggle byte with
//                              TRIG_TOGGLE, and a half-made object is always ended
//   KillNAS (object) -> 1, or 0 when its trigger protects it
//   ReleaseNasEngines (object) each engine's pieces given back (its release), partner links
//                              broken; the engine list itself is left as it is
//   NullProc (object)          does nothing
//   SetNasDefaults ()          fills the templates
//
// Every pointer in these records is the PC's 8 bytes wide, so each record keeps the console
// game's field order with wider links; the sizes and offsets below are fixed (the state
// fingerprint reads objects by them). Game thread only.
#pragma once
#include <cstddef>
#include <cstdint>

#include "render/engine.h"
#include "render/layer/subobject.h"

struct NasObject;
struct Trigger;

typedef void (*NasFn)(NasObject *object);

// Status word: the low byte is the state, the second byte the extension bits.
enum : uint32_t {
    NAS_ALIVE = 0x0001,
    NAS_STATE_MASK = 0x00FF,
    NAS_HAS_ENGINE = 0x0100,
    NAS_HAS_CURSOR = 0x0400,
    NAS_HAS_MOTION = 0x0800,
    NAS_HAS_OBJECT = 0x1000,
};

// Extension types: bits 8 and up the kind, the low byte a variant.
enum : uint32_t {
    EXT_ENGINE = 0x0100,
    EXT_MAIN_ENGINE = 0x0101,
    EXT_CURSOR = 0x0400,
    EXT_MOTION = 0x0800,
    EXT_OBJECT = 0x1000,
    EXT_KIND_MASK = ~0xFFu,
};

// Object flags.
enum : uint16_t {
    NAS_UPDATE = 0x0001,         // run the update in the main object pass
    NAS_LATE = 0x0002,           // queued for the pass after the heroes (template value)
    NAS_REINIT_ON_KILL = 0x0004, // KillNAS runs the init once more
    NAS_PLATFORM = 0x0100,       // platform solid
    NAS_PUSHING = 0x0200,        // pushing solid
    NAS_SOLID_BITS = 0x0300,
    NAS_HERO_LIKE = 0x1000,      // goes into the frame's hero-like list
    NAS_OWN_DRAWN = 0x2000,      // the object keeps its engines' drawn position itself
};

// CreateNAS flags.
enum : uint32_t {
    NAS_MAKE_ENGINE = 0x0001,
    NAS_KILL_HALF_MADE = 0x0010,
    NAS_CREATE_DEFAULT = 0x0011,
};

// A general word, free for the type's own use.
union NasWord {
    int64_t l;
    void *p;
    int32_t i[2];
    int16_t s[4];
};
static_assert(sizeof(NasWord) == 8, "a general word is 64 bits");

struct NasObject {
    uint32_t status;            // NAS_ALIVE, NAS_HAS_*; upper bytes 0
    void *chain_prev;           // always null: the object heads its own extension chain
    NasExtension *first_ext;    // null when none
    NasObject *active_prev;     // the active list; the same links chain the free list
    NasObject *active_next;
    NasObject *family_prev;
    NasObject *family_next;
    NasObject *group_prev;
    NasObject *group_next;
    NasObject **group_head;     // the caller-owned head of the object's group, null when none
    NasObject *object_prev;     // HeadOfObjects
    NasObject *object_next;
    NasObject *solid_prev;      // HeadOfSolids
    NasObject *solid_next;
    NasObject *camera_prev;     // HeadOfCameras
    NasObject *camera_next;
    int16_t frame_mark;         // negative: counts for the camera framing while on its list
    uint16_t frame_half_width;
    uint16_t frame_height;
    uint16_t frame_lead;        // taken along the engine's heading
    NasFn init;                 // run at creation, and at the kill with NAS_REINIT_ON_KILL
    NasFn update;
    Trigger *trigger;           // the trigger that made the object, null otherwise
    EngineRecord *first_engine; // the main drawn instance, null when none
    void *data_ext;             // the extension with the type's own data (set by the init)
    NasWord general[3];
    uint16_t flags;             // NAS_UPDATE ...
    uint8_t error;              // bit 0: an extension could not be had; never cleared
    uint8_t spare;
    uint16_t type_index;        // the type's row in ASTTable
};
static_assert(sizeof(NasObject) == 208, "an object is 208 bytes");
static_assert(offsetof(NasObject, status) == 0 && offsetof(NasObject, chain_prev) == 8 &&
                  offsetof(NasObject, first_ext) == 16 && offsetof(NasObject, active_prev) == 24 &&
                  offsetof(NasObject, active_next) == 32 && offsetof(NasObject, family_prev) == 40 &&
                  offsetof(NasObject, group_prev) == 56 && offsetof(NasObject, group_head) == 72 &&
                  offsetof(NasObject, object_prev) == 80 && offsetof(NasObject, solid_prev) == 96 &&
                  offsetof(NasObject, camera_prev) == 112 && offsetof(NasObject, frame_mark) == 128 &&
                  offsetof(NasObject, frame_lead) == 134 && offsetof(NasObject, init) == 136 &&
                  offsetof(NasObject, update) == 144 && offsetof(NasObject, trigger) == 152 &&
                  offsetof(NasObject, first_engine) == 160 && offsetof(NasObject, data_ext) == 168 &&
                  offsetof(NasObject, general) == 176 && offsetof(NasObject, flags) == 200 &&
                  offsetof(NasObject, error) == 202 && offsetof(NasObject, type_index) == 204,
              "object field offsets");
// The object heads its chain like an extension: status in the type's place, then the links.
static_assert(offsetof(NasObject, chain_prev) == offsetof(NasExtension, prev) &&
                  offsetof(NasObject, first_ext) == offsetof(NasExtension, next),
              "an object's chain links sit where an extension's do");

// Header of a block of the extension heap; the body (an extension) follows directly.
struct ExtBlock {
    ExtBlock *prev;      // physically previous (ExtHeap for the first block)
    ExtBlock *next;      // physically next, null for the last
    ExtBlock *free_prev; // free list (ExtHeap heads it)
    ExtBlock *free_next;
    int32_t size;        // body bytes, a multiple of 8, | EXT_FREE, | EXT_SENTINEL
    int32_t spare;
    NasObject *owner;
};
static_assert(sizeof(ExtBlock) == 48, "an extension block header is 48 bytes");

enum : int32_t {
    EXT_FREE = 1,
    EXT_SENTINEL = 2,
    EXT_SIZE_MASK = ~7,
    EXT_SPLIT_MIN = 56, // a block splits only when more than this is left over
};

// Motion record (EXT_MOTION).
struct MotionRecord {
    NasExtension header;
    uint8_t rising;      // 0xFF rising, 0 falling
    uint8_t spare_byte;
    int16_t h_speed, h_accel, h_drag, h_top;
    int16_t v_speed, v_accel, v_decel, v_top;
    int16_t spare[11];
};
static_assert(sizeof(MotionRecord) == 64 && offsetof(MotionRecord, rising) == 24 &&
                  offsetof(MotionRecord, h_speed) == 26 && offsetof(MotionRecord, v_top) == 40,
              "motion record layout");

// Object data record (EXT_OBJECT); the crate mode defines kinds, states and flags.
struct ObjectData {
    NasExtension header;
    uint8_t own[16];
    uint16_t kind;
    int16_t hero;        // the hero that holds or touched the object, -1 none
    int16_t second;      // -1 at start
    uint16_t state;
    uint32_t flags;
    uint8_t spare[12];
};
static_assert(sizeof(ObjectData) == 64 && offsetof(ObjectData, kind) == 40 && offsetof(ObjectData, state) == 46 &&
                  offsetof(ObjectData, flags) == 48,
              "object data record layout");

constexpr uint32_t CURSOR_BYTES = 72;
// Words of a script cursor (game/anim.h) that its template sets to 0xFFFF: wait, position,
// label index.
constexpr uint32_t CURSOR_WAIT_AT = 56, CURSOR_POSITION_AT = 58, CURSOR_LABEL_AT = 60;

void NullProc(NasObject *object);

// Rows left out of a table's initialiser are empty: type 0 and NullProc for both functions.
struct AstEntry {
    uint32_t type_id = 0; // 16-bit value; the high byte is the mode group
    NasFn init = NullProc;
    NasFn update = NullProc;
};

constexpr int32_t AST_TABLE_ROWS = 186;
extern AstEntry EngineASTTable[AST_TABLE_ROWS];
extern const AstEntry *ASTTable;
extern int32_t ASTCount;

// 1 while the extension heap exists (read by the state fingerprint); laying the main heap
// clears it, ResetNasLists sets it.
extern int32_t NasHeapLive;
extern int32_t NasHeapSize;   // the level's size, from its arena definition
extern uint8_t *NasHeapMem;   // the area, null when there is none
extern int32_t NasHeapBytes;
extern uint8_t *ExtHeapLow;   // the area's first and one-past-last bytes
extern uint8_t *ExtHeapHigh;
extern ExtBlock ExtHeap;      // free-list head and the first block's physical predecessor

// Head of the active list (update and drawing order); the lists are game/naslist.h.
extern NasObject *NASActiveHead;

extern NasObject NASTemplate;
extern EngineRecord EngineTemplate;
extern uint8_t ExtTemplate400[CURSOR_BYTES];
extern ObjectData ExtTemplate1000;
extern MotionRecord ExtMotionTemplate;

void SetNasDefaults();
int32_t nas_register_types(const AstEntry *rows, int32_t count);

int32_t nas_find_type(uint32_t type_id);
const void *FindIdEntry(const void *rows, size_t row_bytes, uint16_t id);

void *InitNasHeap(int32_t size);
void ResetNasHeap();
void FreeNasHeap();
void nas_heap_forget();
int32_t ext_heap_count_free(int32_t *bytes);
int ext_heap_check();

NasExtension *AllocExtension(NasObject *object, int32_t bytes, uint32_t type, void *tmpl);
NasExtension *AddExt(NasObject *object, int32_t bytes, uint32_t type);
NasExtension *AllocExtensionCopy(NasObject *object, int32_t bytes, uint32_t type, void *record);
MotionRecord *AddMotion(NasObject *object);
ObjectData *AddObject(NasObject *object);
NasExtension *AllocExt400(NasObject *object);
EngineRecord *AddExtEngine(NasObject *object, uint32_t variant);
void FreeExtension(void *ext);
NasExtension *FindExtension(NasObject *object, uint32_t type);
void FreeAllExtensions(NasObject *object);

NasObject *CreateNAS(int32_t x, int32_t y, int32_t z, uint32_t type_id, uint32_t flags);
NasObject *CreateASTNas(int32_t x, int32_t y, int32_t z, uint32_t type_id, int32_t slot);
NasObject *nas_create(int32_t x, int32_t y, int32_t z, uint32_t type_id, uint32_t flags, Trigger *trigger);
int32_t KillNAS(NasObject *object);

// What a kill tells the heroes above the objects, filled at start-up (game/front/frontscreens.h):
//   let_go (data_ext)   a hero that holds the object lets go of it (HeroesLetGo); while null no
//                       hero is told
struct NasHeroCallsRecord {
    void (*let_go)(void *data_ext);
};
extern NasHeroCallsRecord NasHeroCalls;
void ReleaseNasEngines(NasObject *object);
