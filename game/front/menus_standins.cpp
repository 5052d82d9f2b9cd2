// Stand-ins for the screens further down the chains that are not here yet: the load screen.
// It records that it was entered; it goes when its screen lands.
#include "game/core/ovlsection.h"
#include "game/front/menus.h"
#include "game/shell/process.h"
#include "game/shell/shell.h"

static void standin_load_init()
{
    standin_trace("SaveScreenProcess2");
}

OVL_MODE(title) Process SaveScreenProcess2 = {standin_load_init, nullptr, nullptr, nullptr, nullptr};
