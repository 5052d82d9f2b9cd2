// The current level's hooks and pre-load record: the level's set-up fills them (game/level),
// the objects' collision and triggers call and read them.
//
//   LevelSpecs           the mode's eleven hook slots (null: not set), filled by its set-up
//   LevelTriggerData     the mode's pre-load record, null until a level is chosen
//
// Game thread only.
#pragma once
#include <cstdint>

struct EngineRecord;
struct Trigger;

// The current mode's hooks; a slot left null is not called.
struct LevelSpecsRecord {
    void (*FirstInit)();
    void (*Init)();
    void (*ReInit)();
    void (*Update)();
    void (*Quit)();
    void (*FirstTriggers)();                          // before the triggers make their objects
    void (*Triggers)(Trigger *array, int32_t count);  // the trigger array has just been built
    void (*Spare7)();
    void (*Spare8)();
    int32_t (*GetContour)(EngineRecord *engine);      // the floor result under an engine
    void (*FinishRound)();
};

// The object type made for each trigger index of the map's markers.
struct TriggerTypeTable {
    const uint16_t *ids;
    uint16_t count;
};

// One level of a mode, indexed by LevelVariant.
struct LevelRecordRow {
    int16_t map_entry;               // asset entry of the map scene, negative for none
    uint16_t camera_mode;            // CameraMode of the level (game/camera.h)
    const char *const *anim_names;   // the mesh animations wanted, null-ended; null: all
    const int16_t *further;          // further asset entries, ended by < 0; null: none
};

// A mode's pre-load record (its own data, resident).
struct PreLoadRecord {
    const int16_t *preload;                // asset entries loaded with every level, ended by < 0
    const LevelRecordRow *level_records;   // by LevelVariant
    const TriggerTypeTable *trigger_types; // null: every trigger gets type 0
    int32_t level_record_count = 0;        // rows of level_records
};

extern LevelSpecsRecord LevelSpecs;
extern const PreLoadRecord *LevelTriggerData;
