// Stand-in for what the hub opens that comes with another screen: the save menu of the save
// point. It goes when the save menus land.
//
// The save point's stand-in records that it was entered and runs the hub again at once
// without loading (the save point set the replay bit before it came here).
#include "game/core/ovlsection.h"
#include "game/front/hub_local.h"
#include "game/level/retry.h"
#include "game/shell/process.h"
#include "game/shell/shell.h"

static void save_screen_init()
{
    standin_trace("SaveScreenProcess");
    ProcessControl.next = &RetryProcess;
}

OVL_GAME Process HubSaveScreen = {save_screen_init, nullptr, nullptr, nullptr, nullptr};
