// The front's part of the tables below it, filled once at start-up (game/front/frontscreens.h).
#include "game/front/frontscreens.h"

#include "game/front/countdown.h"
#include "game/front/hub.h"
#include "game/front/hud.h"
#include "game/front/menus.h"
#include "game/front/panel.h"
#include "game/front/panelclock.h"
#include "game/front/panelresults.h"
#include "game/front/pause.h"
#include "game/front/pausestats.h"
#include "game/front/pausetext.h"
#include "game/front/titles.h"
#include "game/hero/heropanel.h"
#include "game/level/levelload.h"
#include "game/level/levelscreens.h"
#include "render/view.h"

namespace {

void step_panel()
{
    Draw_Clock();
    UpdatePanel();
    if (PanelCtrl & PANEL_OUT_MESSAGE)
        UpdateOutMessage();
}

const void *pause_menu_sets(uint32_t language) { return PauseMenuSetsByLang[language]; }

void reset_hub_ring()
{
    HubHeroRing.moving = 0;
    HubHeroRing.angle = 0;
    HubHeroRing.radius = 1024;
}

const WarpRoomItem *hub_gateway_item(int32_t gateway)
{
    // Gateway comes from a save slot too: past the table there is no gateway.
    if (gateway < 0 || gateway >= HUB_GATEWAYS)
        return nullptr;
    return HubGateways[gateway].item;
}

void titles_viewport(Viewport *view) { gfx_set_viewport(view, &TitlesCamera); }

void titles_menu_centre(int32_t *x, int32_t *y)
{
    *x = TitlesMenuView.centre_x;
    *y = TitlesMenuView.centre_y;
}

void menu_chain_next() { MenuChainNext(); }
void menu_chain_back() { MenuChainBack(); }
const char *mode_type_text(uint32_t language, int32_t kind) { return LangModeTypeTexts[language][kind - 257]; }

} // namespace

void FrontRegisterScreens()
{
    LevelScreens = {
        Init_Panel, step_panel, UpdatePanel, DrawLevelHud,
        pause_menu_sets, UpdatePause, UpdatePauseSlide, RenderPause,
        StartWinSequence, HubStartCredits, reset_hub_ring, hub_gateway_item,
        AnimateTitlesBackdrop, RenderTitlesBackdropAndMenu, titles_viewport, titles_menu_centre,
        menu_chain_next, menu_chain_back, mode_type_text,
    };
    HeroPanelCalls.setup = Setup_panel;
    arena_register_mode(257, &TITLES_PREMAP, &titles_shell_info, TitlesSetUp);
    arena_register_mode(258, &HUB_PREMAP, &hub_shell_info, HUBSetUp);
}
