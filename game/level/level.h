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
//   LevelSpecs, LevelTriggerData   the mode's hooks and pre-load record (game/objects/levelspecs.h)
//   LevelRecs            its level records (LevelRecordCount rows), null for none
//   GameBoot, LevelConfig, SubPoolCount   the arena definition's set-up, pools and sub-objects
//   HealthAst, CratePickupAst   rows of the types 0x20C and 0x206 in ASTTable, 0 when none
//   CpuHeroChoices[30]   the computer opponents' candidates by mode kind
//
// Game thread only.
#pragma once
#include <cstdint>

#include "game/objects/levelspecs.h"

struct EngineRecord;
struct Trigger;
struct PrimCounts;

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
