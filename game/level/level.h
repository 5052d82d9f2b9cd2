// The level framework: the engine side of a level (the mode's hooks, the
// object system, the per-step order of mode, objects, heroes, panel, camera).
//
// Building a level (the level load's stages, game/level/levelload.h)
//   InitialiseNasSystem ()   the mode's level records, its set-up (GameBoot), the object
//                        defaults, the panel, the pool and its two lists, the pause texts
//   PreInitLevel ()      the engine's hero defaults, the level's camera mode, FirstInit
//   ClearLevelNas ()     the trigger list built, the pool and the lists emptied
//   InitialiseEngine ()  the object-type table, the heroes, the triggers' objects, Init
//   InitialiseLevel ()   all of it again on a level that stays loaded (a replay); the last
//                        round's sound effects are ended and its objects' pieces go back
//                        to the sub-object pool first
// Steps
//   UpdateLevel ()       one running step: CheckControllers, the mode's Update and the
//                        object pass, the heroes, the late pass, panel, pause slide, camera
//   RenderLevel ()       one paused step (the panel and the pause slide only)
//   UpdateAllNas ()      the mode's Update, then every live object from FirstNas: flag 1 runs
//                        its update, flag 2 queues it for the late pass (both read first)
//   UpdateNasObjects ()  the late pass and the panel alone; RenderNas () the paused panel
//   RenderAllNas ()      draws every object's engines
//   QuitLevel ()         the Quit hook, the heroes' animations, the extra heroes, every object
//   CheckControllers ()  the missing-controller pause and its panel rows (PausePadScreen, which
//                        the pause menu draws; PausePad, the pad that paused)
//   PickCpuHeroes ()     the computer opponents of NextGameMode's level in LevelHeroes 1..3
//   SetLevelCameraMode ()     CameraMode from the level record of LevelVariant
// Not called by the game: ResetASTTable (), ASTTableCount () -> 174, RunLevelTriggers (),
//   UpdateLevelTriggers (), LevelUnused ()
//
// Hooks and level data
//   LevelSpecs           the mode's eleven hook slots (null: not set), filled by its set-up
//   LevelTriggerData     the mode's pre-load record, null until a level is chosen
//   LevelRecs            its level records (LevelRecordCount rows), null for none
//   GameBoot, LevelConfig, SubPoolCount   the arena definition's set-up, pools and sub-objects
//   HealthAst, CratePickupAst   rows of the types 0x20C and 0x206 in ASTTable, 0 when none
//   CpuHeroChoices[30]   the computer opponents' candidates by mode kind
//
// Game thread only.
#pragma once
#include <cstdint>

struct EngineRecord;
struct Trigger;
struct PrimCounts;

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
extern const LevelRecordRow *LevelRecs;
extern int32_t LevelRecordCount;
extern void (*GameBoot)();
extern const PrimCounts *LevelConfig;
extern int32_t SubPoolCount;
extern int32_t HealthAst;
extern int32_t CratePickupAst;
extern const void *PauseMenuSets;

struct PadScreenRow {
    int16_t kind; // 5 a text row, -1 the end of the list
    int16_t text; // the text's number
};
constexpr int32_t PAD_SCREEN_ROWS = 6;
struct PadScreenRecord {
    PadScreenRow rows[PAD_SCREEN_ROWS];
    int16_t height[2];
};
extern PadScreenRecord PausePadScreen;
extern int32_t PausePad;

constexpr int32_t CPU_HERO_CHOICES = 30;
extern const uint16_t CpuHeroChoices[CPU_HERO_CHOICES];

// The level record of LevelVariant, or null (no records, or a variant past them).
const LevelRecordRow *level_record();

void InitialiseNasSystem();
void PreInitLevel();
void ClearLevelNas();
void InitialiseEngine();
void InitialiseLevel();
void UpdateLevel();
void RenderLevel();
void UpdateAllNas();
void UpdateNasObjects();
void RenderNas();
void RenderAllNas();
void QuitLevel();
void CheckControllers();
void PickCpuHeroes();
void SetLevelCameraMode();

void ResetASTTable();
int32_t ASTTableCount();
void RunLevelTriggers();
void UpdateLevelTriggers();
void LevelUnused();
