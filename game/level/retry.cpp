// The in-level process: a loaded level's start, its steps with the pause
// menu and the menus over it, its drawing, and its end.
#include "game/level/retry.h"

#include "game/camera/camera.h"
#include "game/shell/gameinfo.h"
#include "game/level/labels.h"
#include "game/level/level.h"
#include "game/level/levelexit.h"
#include "game/level/levelload.h"
#include "game/level/levelscreens.h"
#include "game/core/mal.h"
#include "game/core/ovlsection.h"
#include "game/shell/process.h"
#include "game/level/require.h"
#include "game/script/script.h"
#include "render/layer/mapscene.h"
#include "render/layer/prims.h"
#include "render/layer/view.h"
#include "sound/sound.h"

// Runs a loaded level from its first step to its exit, as the callbacks of one process. The start
// either initialises the level or only requests music, by a bit in ExitFlags, and sets up the menu
// controller that the step, the drawing and the end then use. A step moves the level only while
// the pause code allows it. Drawing goes through RenderHook, with the pause screen and menus laid
// over the result.
OVL_GAME Process RetryProcess = {InitRetry, UpdateGame, RenderGame, QuitGame, nullptr};
OVL_GAME int32_t GameSceneFade;
OVL_GAME void (*RenderHook)() = RenderGameScene;

void UpdateSecretLevel()
{
    GameInfo *game = &GameInfoState;
    // Both tests look at the present value, so it is raised and not lowered. With 25 trophies in
    // level 36, 0 becomes 1 and then 2 in one call.
    if (game->LevelNumber == 36 && game->SecretLevel <= 0)
        game->SecretLevel = 1;
    if (CountTrophies(game) > 24 && game->SecretLevel <= 1)
        game->SecretLevel = 2;
}

void SetReturnGateway()
{
    GameInfoState.Gateway = 10;
    GameInfoState.ReturnGateway = 1;
}

void InitRetry()
{
    GameInfo *game = &GameInfoState;
    // Clears bits 0 to 2 and bit 15. Bit 0x200 survives, because it is read below to choose
    // between a full initialisation and the music request.
    game->ExitFlags &= 0x7FF8;
    set_fade(&ScreenFade, -768);
    GameSceneFade = 0;
    UpdateSecretLevel();
    prims_empty_back();
    mal_compact(&MainHeap);
    FirstBootDone = 0;
    if (game->ExitFlags & 0x200)
        InitialiseLevel();
    else
        music_request(1);
    // The level load copied the map scene's clear colour and flag here; the
    // level itself draws without them.
    GameViewport.clear_red = 0;
    GameViewport.clear_green = 0;
    GameViewport.clear_blue = 0;
    GameViewport.clear_flag = 0;
    game->ExitFlags &= (uint16_t)~0x200u;
    UpdateCamera(1);
    process_init(&MenuProcessControl);
    ResetScreenLabels();
    int32_t kind = level_mode_kind(game->LevelNumber);
    if (kind == MODE_KIND_TITLES)
        return;
    if (kind == MODE_KIND_HUB) {
        if (game->LevelNumber == 37)
            LevelScreens.start_credits();
        return;
    }
    game->ExitFlags |= 0x1000;
    LevelScreens.start_win_sequence();
}

void UpdateGame()
{
    GameInfo *game = &GameInfoState;
    // While update_pause returns 0, both frame counts, UpdateLevel and the map update are skipped;
    // labels, scripts, menus and the exit delay below still run.
    if (LevelScreens.update_pause()) {
        GameFrameCount++;
        game->LevelFrames++;
        UpdateLevel();
        map_update(MapScene, &MainCamera.position);
    } else {
        RenderLevel();
    }
    MainGfxCamera.distance = 2048;
    MainGfxCamera.position.z = 0;
    HudCamera.distance = 1036;
    HudCamera.position.z = 0;
    UpdateScreenLabels();
    scripts_update();
    process_control_update(&MenuProcessControl, &ScreenFade);

    // The exit waits while another switch is pending, then counts its delay
    // down: a delay of n starts the fade-out in the n-th step.
    UpdateExitDelay();
}

void RenderGame(ProcessController *)
{
    RenderHook();
    RenderState.fade = ScreenFade.level;
    LevelScreens.render_pause();
    process_control_render(&MenuProcessControl);
}

int32_t SetGameViewport()
{
    gfx_set_viewport(&GameViewport, &MainCamera);
    // The unfaded shares are multiplied: 2048 and 2048 give 4096 - 2048 * 2048 / 4096 = 3072.
    // Either fade at 4096 gives 4096 whatever the other holds.
    int32_t fade = 4096 - (4096 - ScreenFade.level) * (4096 - GameSceneFade) / 4096;
    RenderState.fade = fade;
    return fade;
}

void RenderGameScene()
{
    SetGameViewport();
    PrimDepthTest = 0;
    GameSceneCounts[0] = 0;
    GameSceneCounts[1] = 0;
    scripts_render();
    RenderAllNas();
    draw_map_scene(MapScene);
    // The HUD and labels get their own viewport and the screen fade alone, so GameSceneFade dims
    // the scene behind them but not them.
    gfx_set_viewport(&MainViewport, &MainGfxCamera);
    RenderState.fade = ScreenFade.level;
    LevelScreens.draw_hud();
    RenderScreenLabels();
}

void QuitGame()
{
    scripts_kill_all();
    QuitLevel();
    sfx_delete_all();
    process_quit(&MenuProcessControl);
    prims_empty();
    primpool_free();
    HandleLevelExit();
}
