// The intro and scripted scenes (their pictures and scripts come with the scenes module).
#include "game/level/scene.h"

#include "game/core/ovlsection.h"
#include "game/level/levelload.h"
#include "game/shell/process.h"

OVL_GAME Process RunGame = {InitRunGame, UpdateIntro, RenderIntro, QuitIntro, nullptr};
OVL_GAME Process IntroProcess = {InitIntro, UpdateIntro, RenderIntro, QuitIntro, nullptr};
OVL_GAME Process ScriptSceneProcess = {InitScriptScene, UpdateScriptScene, RenderScriptScene, QuitScriptScene,
                              nullptr};

// The intro's script pools, sound and first picture come with the scenes module.
void InitRunGame()
{
}

// The intro's pictures and scenes come with the scenes module.
void InitIntro()
{
}

// Until the pictures come the intro is over at its first update: the suspended level load goes
// on where it stopped, without its init again.
void UpdateIntro()
{
    ProcessControl.next = &LevelLoadProcess;
    ProcessControl.flags = PROC_BACK | PROC_CLEAR;
}

void RenderIntro(ProcessController *)
{
}

void QuitIntro()
{
}

// The scenes between levels come with the scenes module.
void InitScriptScene()
{
}

void UpdateScriptScene()
{
}

void RenderScriptScene(ProcessController *)
{
}

void QuitScriptScene()
{
}
