// The map-scene record the level load fills for its level.
#include "game/level/loadcalls.h"

#include "game/core/ovlsection.h"
#include "game/load/dbase.h"
#include "game/shell/shell.h"

OVL_GAME MapSceneRecord map;

