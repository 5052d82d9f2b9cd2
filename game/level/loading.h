// The loading screens that play while a level loads, and the spinning marks of the scripted
// scenes (also drawn by the intro, the hub and the podium).
//
// Processes (run by LoadingControl without a fade, game/shell/process.h)
//   LoadingProcess     {InitLoadingScreen, AnimateLoadingIcon, RenderLoadingScreen,
//                      QuitLoadingScreen}: the spinning icon of entry 198, ordinary loads
//   LoadingProcess2    {InitLoadingCamera, UpdateLoadingScene, RenderLoadingScene,
//                      QuitLoadingScene}: entry 204's scene, on a return to the titles; it
//                      starts once the model is in and sound 965 is in the sound table
// Scene marks
//   SetupSceneMarks (entry)   every part of the entry's model tagged 100 becomes a mark
//                      (at most SCENE_MARK_MAX), with the spin row the part names
//   DrawSceneMarks ()  each mark's part spun by GameFrameCount, under the current camera
// Records
//   LoadingCamera, LoadingViewport, LoadingSceneViewport, LoadingIconEngine
//
// A part's tag is the i16 at byte 48 of its sub-model record, its spin row the i16 after it
// (rows of SceneMarkPos, game/level/scene_marks.inc); records that don't lie in the model's
// block are not read. Game thread only.
#pragma once
#include <cstdint>

#include "game/camera/camera.h"
#include "render/engine.h"
#include "render/layer/view.h"

struct DbaseEntry;
struct Process;
struct ProcessController;

constexpr int32_t LOADING_ICON_ENTRY = 198;
constexpr int32_t LOADING_SCENE_ENTRY = 204;
constexpr int32_t LOADING_SCENE_SOUND = 965; // its four sounds: 965 to 968
constexpr int32_t SCENE_MARK_MAX = 32;
constexpr int16_t SCENE_MARK_TAG = 100;

struct SceneMarkRecord {
    uint16_t part;       // the frame number of the model part, 0x2001 + j
    int16_t spin_row;    // row of SceneMarkPos
    DbaseEntry *entry;
};

struct SceneMarkRow {
    int32_t rates[3];
    int16_t depth;
};

extern Process LoadingProcess;
extern Process LoadingProcess2;
extern CameraRecord LoadingCamera;
extern Viewport LoadingViewport;
extern Viewport LoadingSceneViewport;
extern EngineRecord LoadingIconEngine;
extern int32_t LoadingScenePlaying;
extern int32_t LoadingSceneDelay;
extern SceneMarkRecord SceneMarks[SCENE_MARK_MAX];
extern int32_t SceneMarkCount;
extern const SceneMarkRow SceneMarkPos[];
extern const int32_t SceneMarkPosCount;

void InitLoadingScreen();
void AnimateLoadingIcon();
void RenderLoadingScreen(ProcessController *runner);
void QuitLoadingScreen();
void InitLoadingCamera();
void UpdateLoadingScene();
void RenderLoadingScene(ProcessController *runner);
void QuitLoadingScene();

void SetupSceneMarks(DbaseEntry *entry);
void DrawSceneMarks();
