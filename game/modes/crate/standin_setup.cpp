// Stand-in bodies until this part of the crate mode lands: nothing happens, every answer is 0.
#include "game/core/ovlsection.h"
#include "game/load/engine.h"
#include "game/modes/crate/plom.h"

OVL_MODE(plom) EngineRecord PlomSfxEngine;

void InitialisePLOMFirst() {}
void FirstTriggersPLOM() {}
void PlomDrawView() {}
int32_t PlomSpacePadHook(int32_t) { return 0; }
