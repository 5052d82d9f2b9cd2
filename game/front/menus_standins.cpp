// Stand-ins for the screens further down the chains that are not here yet: the launcher pages
// and the load screen. Each records that it was entered; each goes when its screen lands.
#include "game/core/ovlsection.h"
#include "game/front/menus.h"
#include "game/shell/process.h"
#include "game/shell/shell.h"

static void standin_settings_init()
{
    standin_trace("SettingsMenu");
}

static void standin_load_init()
{
    standin_trace("SaveScreenProcess2");
}

static void standin_render(ProcessController *)
{
    RenderTitlesBackdropAndMenu();
}

OVL_MODE(title) Process SettingsMenu = {standin_settings_init, nullptr, standin_render, nullptr, nullptr};
OVL_MODE(title) Process SaveScreenProcess2 = {standin_load_init, nullptr, nullptr, nullptr, nullptr};
