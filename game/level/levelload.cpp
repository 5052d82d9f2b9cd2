// The level-load process (its stages come with the level loader).
#include "game/level/levelload.h"

#include "game/core/ovlsection.h"
#include "game/shell/process.h"
#include "game/shell/shell.h"

OVL_GAME Process LevelLoadProcess = {InitLevelLoad, UpdateLevelLoad, RenderLevelLoad, QuitLevelLoad, nullptr};
OVL_GAME int32_t LevelLoadStage;

// The overlay, the arena definition and the heap's fresh layout come with the level loader.
void InitLevelLoad()
{
    standin_trace("InitLevelLoad");
}

// The load stages and the loading screen come with the level loader.
void UpdateLevelLoad()
{
    standin_trace("UpdateLevelLoad");
}

// The loading screen's drawing comes with the level loader.
void RenderLevelLoad(ProcessController *)
{
    standin_trace("RenderLevelLoad");
}

// The loading screen's quit comes with the level loader.
void QuitLevelLoad()
{
    standin_trace("QuitLevelLoad");
}
