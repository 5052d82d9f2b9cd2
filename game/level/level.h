// The level framework: the engine side of a level (the mode's hooks, the
// object system, the per-step order of mode, objects, heroes, panel, camera).
//
//   InitialiseLevel ()   builds a loaded level's objects and heroes again (a replay)
//   UpdateLevel ()       one running step
//   RenderLevel ()       one paused step (the panel and the pause slide only)
//   RenderAllNas ()      draws every object
//   QuitLevel ()         the end of a level's objects
//   BuildCameraFrameList ()   fills the camera's frame list (game/camera.h) with what the
//                        framing keeps in view; the camera calls it each step
//   PickCpuHeroes ()     the computer heroes of the next level (the level exit calls it)
//
// Hooks and level data
//   LevelSpecs           the mode's eleven hook slots (null: not set), filled by its set-up
//   LevelTriggerData     the mode's pre-load record, null until a level is chosen
//
// Only what the in-level process, the triggers and the floors call is here so
// far; the framework itself comes with the level module, and until then a
// level has no objects.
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

// A mode's pre-load record (its own data, resident).
struct PreLoadRecord {
    const int16_t *preload;                // asset entries loaded with every level, ended by < 0
    const void *level_records;             // by LevelVariant
    const TriggerTypeTable *trigger_types; // null: every trigger gets type 0
};

extern LevelSpecsRecord LevelSpecs;
extern const PreLoadRecord *LevelTriggerData;

void InitialiseLevel();
void UpdateLevel();
void RenderLevel();
void RenderAllNas();
void QuitLevel();
void BuildCameraFrameList();
void PickCpuHeroes(); // the computer heroes of the next level (NextGameMode) into LevelHeroes
