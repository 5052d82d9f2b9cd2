// The current level's hooks and pre-load record (game/objects/levelspecs.h).
#include "game/objects/levelspecs.h"

#include "game/core/ovlsection.h"

OVL_GAME LevelSpecsRecord LevelSpecs;
OVL_GAME const PreLoadRecord *LevelTriggerData;
