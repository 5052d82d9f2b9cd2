// Stand-ins for the drawing calls of the level framework, until their modules land.
#include "game/level/loadcalls.h"

#include "game/core/ovlsection.h"
#include "game/load/dbase.h"
#include "game/shell/shell.h"

OVL_GAME MapSceneRecord map;

