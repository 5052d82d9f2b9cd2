// Stand-in bodies until this part of the crate mode lands: nothing happens, every answer is 0.
#include "game/core/ovlsection.h"
#include "game/load/engine.h"
#include "game/modes/crate/plom.h"

OVL_MODE(plom) EngineRecord *PlomPenguinEng;
OVL_MODE(plom) CrateData *PlomPenguinObj;

void InitSnowGlint(NasObject *) {}
void PlotSnowGlint(NasObject *) {}
void InitPlomPenguin(NasObject *) {}
void PlotPlomPenguin(NasObject *) {}
void PlomPenguinPush(EngineRecord *) {}
void InitTumbler(NasObject *) {}
void PlotTumbler(NasObject *) {}
void PlomTumblerAim(EngineRecord *, MotionRecord *, int32_t) {}
void InitBoing(NasObject *) {}
void PlotBoing(NasObject *) {}
