// The first-boot intro and the scripted scenes between levels.
//
//   RunGame              the first-boot intro as the engine runs it: its own init, then
//                        IntroProcess's update, render and quit
//   IntroProcess         {InitIntro, UpdateIntro, RenderIntro, QuitIntro}
//   ScriptSceneProcess   {InitScriptScene, UpdateScriptScene, RenderScriptScene, QuitScriptScene}
//
// The pictures, scenes and their scripts come with the scenes module; until then the records
// exist and do nothing.
#pragma once

struct Process;
struct ProcessController;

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
