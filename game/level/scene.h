// The scripted scenes between levels: rows of timed scripts of asset entries, played one after
// another at 20 steps a second, with speech streamed from two alternating sound-bank slots.
//
// Records
//   ScriptSceneDef       {script rows, sound cues, frame rate of the scripts in 16.16}
//   ScriptSceneRow       {entry (null ends the scene), script number, clear flag}
//   SceneCue             {bank file (null ends the list), sound, vertical blanks to the next}
// Process
//   ScriptSceneProcess   {InitScriptScene, UpdateScriptScene, RenderScriptScene, QuitScriptScene}
//   GotoScriptScene (scene, next)   fades out into the scene (step 512), which then switches to
//                        next after its last row or when cross is pressed (once)
//   PickModeVariant (level) -> the scene to play before that level (by SideA), null for none
// Pieces
//   SetupScriptScene (scene)   the scene's state from its first row and cue; VSyncRate 3
//   UpdateSceneVabCues ()      plays a due cue from the slot in use and switches slots, and loads
//                        the next cue's bank into the slot that is free
//   StartSceneScript, ReleaseOldSceneModel, SceneModelLoaded, LoadSceneModel, SceneNextProcess,
//   UnloadScene (the quit without VSyncRate), SceneVabReady, SceneSoundInit (scene)
// Data (scene_data.cpp, from scene_rows.inc)
//   LevelExitMsgsA, LevelExitMsgsB, LevelExitMsgsC   the scenes the level exit chooses
//   SceneMibuData .. SceneMibuPazoData2              the scenes before the boss levels
//   ModeVariants[4]      {level, side 1, side 2, mixed}
//
// Game thread only.
#pragma once
#include <cstdint>

#include "game/core/geometry.h"
#include "game/level/intro.h"
#include "render/layer/prims.h"

struct DatEntry;
struct DbaseEntry;
struct Process;
struct ProcessController;
struct Script;

struct ScriptSceneRow {
    DbaseEntry *entry;  // null ends the scene
    int32_t script;
    uint8_t clear;      // copied into SceneViewport's clear flag
};

struct SceneCue {
    const DatEntry *bank; // null ends the list
    int32_t sound;
    int32_t blanks;       // vertical blanks to the next cue
};

struct ScriptSceneDef {
    const ScriptSceneRow *rows;
    const SceneCue *cues;  // null: no cues
    int32_t frame_rate;    // 16.16 frames a second (30.0)
};

struct SceneLevelConfigRecord {
    PrimCounts counts;           // 128 sets, 512 links, 32 nodes
    const ScriptSceneDef *scene; // the scene to play
};

struct ModeVariant {
    int32_t level;
    const ScriptSceneDef *side1, *side2, *mixed;
};

constexpr int32_t MODE_VARIANTS = 4;
constexpr int32_t SCENE_BANK_SLOTS = 2;

extern Process ScriptSceneProcess;
extern const ScriptSceneDef LevelExitMsgsA, LevelExitMsgsB, LevelExitMsgsC;
extern const ScriptSceneDef SceneMibuData, SceneMibuData2, SceneMibuData3, SceneMibuData4;
extern const ScriptSceneDef ScenePazoData, ScenePazoData2, ScenePazoData3, ScenePazoData4;
extern const ScriptSceneDef SceneMibuPazoData, SceneMibuPazoData2;
extern const ScriptSceneDef IntroMovieMsgs; // the introduction scene of the titles
extern const ModeVariant ModeVariants[MODE_VARIANTS];

extern const ScriptSceneRow *SceneMark; // the next row
extern DbaseEntry *SceneOldDbase;       // the entry of the row playing
extern int32_t SceneStarting;           // 1 until the first script started
extern int32_t SceneStarted;
extern int32_t SceneStep;               // 0 while the scene runs; counts exits
extern Process *SceneSkipProcess;       // the process after the scene
extern Script *SceneScript;             // non-null while a row's script plays
extern const SceneCue *SceneVabCue;     // the next cue
extern int32_t SceneVabSlot;            // 0 or 1
extern SceneLevelConfigRecord SceneLevelConfig;
extern Matrix SceneScriptRot;
extern LongVector SceneScriptPos;

void InitScriptScene();
void UpdateScriptScene();
void RenderScriptScene(ProcessController *runner);
void QuitScriptScene();
void GotoScriptScene(const ScriptSceneDef *scene, Process *next);
const ScriptSceneDef *PickModeVariant(int32_t level);
void SetupScriptScene(const ScriptSceneDef *scene);
void UpdateSceneVabCues();

void StartSceneScript();
void ReleaseOldSceneModel();
int32_t SceneModelLoaded();
void LoadSceneModel();
void SceneNextProcess();
void UnloadScene();
int32_t SceneVabReady();
void SceneSoundInit(const ScriptSceneDef *scene);
