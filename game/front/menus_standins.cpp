// Stand-ins for the screens further down the chains that are not here yet: the character
// select, the level select, team mode, the battle options, the options screen, the launcher
// pages and the load screen. Each walks its chain on CROSS and TRIANGLE and draws the titles as they stand; each
// goes when its screen lands.
#include "game/core/ovlsection.h"
#include "game/front/menus.h"
#include "game/shell/gameinfo.h"
#include "game/shell/pads.h"
#include "game/shell/process.h"
#include "game/shell/shell.h"
#include "sound/sound.h"

static void standin_screen_update()
{
    AnimateTitlesBackdrop();
    MenuConfirmOrBack();
}

// The battle options end the level into the chosen arena: the level select's choice stands
// in the level number.
static void standin_battle_options_update()
{
    SetupTitlesBackdrop();
    const uint32_t pressed = (uint32_t)Pads[0].pad_pressed;
    if (pressed & PAD_CROSS) {
        PlaySfx(402, nullptr, nullptr, 4096, 7680, 0);
        NextGameMode = GameInfoState.LevelNumber;
        GameInfoState.ExitFlags = 0x8008;
        return;
    }
    if (pressed & PAD_TRIANGLE) {
        PlaySfx(900, nullptr, nullptr, 4096, 7680, 0);
        MenuChainBack();
    }
}

static void standin_options_update()
{
    SetupTitlesBackdrop();
    if ((uint32_t)Pads[0].pad_pressed & PAD_TRIANGLE) {
        PlaySfx(900, nullptr, nullptr, 4096, 7680, 0);
        process_control_back(&MenuProcessControl);
    }
}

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

OVL_MODE(title) Process CharSelect = {nullptr, standin_screen_update, RenderTitlesMenu, nullptr, nullptr};
OVL_MODE(title) Process LevelSelect = {nullptr, standin_screen_update, RenderTitlesMenu, nullptr, nullptr};
OVL_MODE(title) Process TeamMode = {nullptr, standin_screen_update, standin_render, nullptr, nullptr};
OVL_MODE(title) Process BattleOptions = {nullptr, standin_battle_options_update, RenderTitlesBackdrop, nullptr,
                                         nullptr};
OVL_MODE(title) Process OptionsScreen = {nullptr, standin_options_update, RenderTitlesBackdrop, nullptr, nullptr};
OVL_MODE(title) Process SettingsMenu = {standin_settings_init, nullptr, standin_render, nullptr, nullptr};
OVL_MODE(title) Process SaveScreenProcess2 = {standin_load_init, nullptr, nullptr, nullptr, nullptr};
