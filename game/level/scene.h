// The first-boot intro and the scripted scenes between levels.
//
//   RunGame              the first-boot intro as the engine runs it: its own init, then
//                        IntroProcess's update, render and quit
//   IntroProcess         {InitIntro, UpdateIntro, RenderIntro, QuitIntro}
//   ScriptSceneProcess   {InitScriptScene, UpdateScriptScene, RenderScriptScene, QuitScriptScene}
//   GotoScriptScene (scene, next)   plays a scene (SceneLevelConfig's scene), then switches
//                        to next (SceneSkipProcess)
//   PickModeVariant (level) -> the talk before a boss level by SideA, or null
//   LevelExitMsgsA, B, C  the endings after the tie-breaker and the final boss
//
// The pictures, scenes and their scripts come with the scenes module; until then the records
// exist and do nothing.
#pragma once

#include <cstdint>

#include "render/prims.h"

struct Process;
struct ProcessController;
struct ScriptSceneDef;

// The exit scenes after the tie-breaker and the final boss.
extern const ScriptSceneDef LevelExitMsgsA, LevelExitMsgsB, LevelExitMsgsC;
extern Process *SceneSkipProcess; // the process that follows the scene
struct SceneConfig {
    PrimCounts prims;              // the scene's primitive pools
    const ScriptSceneDef *scene;   // the scene to play
};
extern SceneConfig SceneLevelConfig;

// Plays a scene, then switches to next.
void GotoScriptScene(const ScriptSceneDef *scene, Process *next);
// The scene to play before a level (by SideA), or null.
const ScriptSceneDef *PickModeVariant(int32_t level);

extern Process RunGame;
extern Process IntroProcess;
extern Process ScriptSceneProcess;

void InitRunGame();
void InitIntro();
void UpdateIntro();
void RenderIntro(ProcessController *runner);
void QuitIntro();
void InitScriptScene();
void UpdateScriptScene();
void RenderScriptScene(ProcessController *runner);
void QuitScriptScene();
