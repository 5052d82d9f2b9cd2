// Stand-ins for what the cup menu calls of the drawing layer, which is not here yet: the cup
// menu's viewports. They go when the drawing layer's views land.
#include "game/camera/camera.h"
#include "game/core/ovlsection.h"
#include "game/front/enginepool.h"
#include "game/front/titles.h"
#include "game/load/dbase.h"
#include "game/objects/nas.h"
#include "game/shell/shell.h"
#include "render/subpool.h"
#include "render/view.h"

OVL_GAME Viewport CupViewport0, CupViewport1[3], CupMenuViewport;
