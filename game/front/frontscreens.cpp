// The front's part of the tables below it, filled once at start-up (game/front/frontscreens.h).
#include "game/front/frontscreens.h"

#include "game/front/panel/countdown.h"
#include "game/front/hub/hub.h"
#include "game/front/hud.h"
#include "game/front/titles/menus.h"
#include "game/front/panel/panel.h"
#include "game/front/panel/panelclock.h"
#include "game/front/panel/panelresults.h"
#include "game/front/pause/pause.h"
#include "game/front/pause/pausestats.h"
#include "game/front/pause/pausetext.h"
#include "game/front/titles/titles.h"
#include "game/camera/camera.h"
#include "game/hero/hero.h"
#include "game/hero/heropanel.h"
#include "game/level/effects.h"
#include "game/level/levelfx.h"
#include "game/level/levelload.h"
#include "game/level/levelscreens.h"
#include "game/objects/nas.h"
#include "game/script/script.h"
#include "game/script/scriptfx.h"
#include "render/layer/view.h"

namespace {

// The object types of the level's common effects and of the script effects, in their places in
// the engine's table (game/objects/ast_table.inc).
const AstEntry CommonTypes[] = {
    {BIG_POOF_TYPE, InitBigPoof, PlotBigPoof},
    {HEALTH_PU_TYPE, Init_HealthPU, Plot_HealthPU},
    {FLOATY_SCORE_TYPE, InitFloatyScore, PlotFloatyScore},
    {PARTICLE_EFFECT_TYPE, InitParticleEffect, PlotParticleEffect},
    {SMOKE_POOF_TYPE, InitSmokePoof, PlotSmokePoof},
    {WEATHER_TYPE, InitWeatherNas, PlotWeatherNas},
    {0x1605, InitScriptFX, PlotScriptFX},
    {0x020D, InitScriptFX, PlotScriptFX},
    {0x0205, InitCrateExplode, NullProc}, // a crate's blast
};

// A scene's camera track drives the level's camera.
void script_camera_frame(int32_t projection)
{
    // Only the projection comes from the scene. The view offset and the distance are zeroed, so
    // values left by the level's camera don't stay in force during the scene.
    MainCamera.view_x = 0;
    MainCamera.view_y = 0;
    MainCamera.distance = 0;
    MainCamera.projection = projection;
}

void script_camera_place(const LongVector *eye, int16_t pitch, int16_t heading)
{
    // Only pitch and heading are set; the third angle keeps whatever the camera had.
    MainCamera.rs.angles.x = pitch;
    MainCamera.rs.angles.y = heading;
    MainCamera.position = *eye;
}

void step_panel()
{
    Draw_Clock();
    UpdatePanel();
    // Tested after UpdatePanel, so the bit counts as it stands once the panel has been updated in
    // this step.
    if (PanelCtrl & PANEL_OUT_MESSAGE)
        UpdateOutMessage();
}

// The language indexes the table directly, so the caller must pass one the table has.
const void *pause_menu_sets(uint32_t language) { return PauseMenuSetsByLang[language]; }

void reset_hub_ring()
{
    // The ring's inner and outer edges are left alone; the hub reads those from the room's path
    // when it is set up.
    HubHeroRing.moving = 0;
    HubHeroRing.angle = 0;
    HubHeroRing.radius = 1024;
}

const WarpRoomItem *hub_gateway_item(int32_t gateway)
{
    // Gateway comes from a save slot too: past the table there is no gateway.
    if (gateway < 0 || gateway >= HUB_GATEWAYS)
        return nullptr;
    // The index runs from 0 to 11, one below the item's own id. The item is null for a gateway the
    // current room doesn't have.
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
// Kinds start at 257, which reads entry 0, and 258 reads entry 1. A smaller kind would index
// before the table.
const char *mode_type_text(uint32_t language, int32_t kind) { return LangModeTypeTexts[language][kind - 257]; }

} // namespace

void FrontRegisterScreens()
{
    // The functions are matched to the record's fields by position alone. This order must follow
    // the declaration of LevelScreens, as two entries with the same signature could change places
    // without a compile error.
    LevelScreens = {
        Init_Panel, step_panel, UpdatePanel, DrawLevelHud,
        pause_menu_sets, UpdatePause, UpdatePauseSlide, RenderPause,
        StartWinSequence, HubStartCredits, reset_hub_ring, hub_gateway_item,
        AnimateTitlesBackdrop, RenderTitlesBackdropAndMenu, titles_viewport, titles_menu_centre,
        menu_chain_next, menu_chain_back, mode_type_text,
    };
    HeroPanelCalls.setup = Setup_panel;
    NasHeroCalls.let_go = HeroesLetGo;
    ScriptCamera = {script_camera_frame, script_camera_place};
    // The count is taken from the table, so a row added to CommonTypes is registered without
    // another change here.
    nas_register_types(CommonTypes, (int32_t)(sizeof CommonTypes / sizeof CommonTypes[0]));
    arena_register_mode(257, &TITLES_PREMAP, &titles_shell_info, TitlesSetUp);
    arena_register_mode(258, &HUB_PREMAP, &hub_shell_info, HUBSetUp);
}
