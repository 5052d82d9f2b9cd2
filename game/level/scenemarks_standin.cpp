// Stand-ins for the scene marks and the overlay memory, until the level loader brings them:
// no entry has marks yet.
#include "game/core/ovlsection.h"
#include "game/level/levelload.h"
#include "game/shell/shell.h"

OVL_GAME int32_t SceneMarkCount;
OVL_GAME const DatEntry *ModeOverlayLoaded;

void SetupSceneMarks(DbaseEntry *)
{
    standin_trace("SetupSceneMarks");
    SceneMarkCount = 0;
}

void DrawSceneMarks()
{
    standin_trace("DrawSceneMarks");
}
