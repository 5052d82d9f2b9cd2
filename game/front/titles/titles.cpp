// The titles level: its hooks, the backdrop and camera of every title screen, the attract
// sequence and the command-line start.
#include "game/front/titles/titles.h"

#include <algorithm>
#include <cstring>

#include "game/camera/camera.h"
#include "game/core/maths.h"
#include "game/core/ovlsection.h"
#include "game/level/enginepool.h"
#include "game/front/pause/pausetext.h"
#include "game/front/titles/titles_local.h"
#include "game/front/titles/titles_premap.inc"
#include "game/front/frontscreens.h"
#include "game/level/arenadefs.h"
#include "game/level/level.h"
#include "game/level/levelexit.h"
#include "game/level/levelload.h"
#include "game/level/retry.h"
#include "game/level/scene.h"
#include "game/objects/nas.h"
#include "game/shell/combo.h"
#include "game/shell/gameinfo.h"
#include "game/shell/pads.h"
#include "game/shell/process.h"
#include "game/shell/shell.h"
#include "platform/settings.h"
#include "render/layer/mapscene.h"
#include "render/layer/subpool.h"
#include "render/layer/view.h"

// The titles' scene, animations and pool sizes are the disc's data and not known here; the
// entries the screens draw load with the level.
static const LevelRecordRow LevelRecords[] = {ZP_LEVEL_RECORD(3)};
const PreLoadRecord TITLES_PREMAP = {TitlesPreLoadDB, LevelRecords, nullptr, 1};
const PrimCounts titles_shell_info = {128, 512, 32};

OVL_GAME CameraRecord TitlesCamera;
OVL_GAME Viewport TitlesMenuView = {0, 0, 640, 480, 0, 0, 640, 480, 320, 240, 16, 495, 0, 0, 0, 0, 0};
OVL_GAME Viewport TitlesBackdropView = {0, 0, 640, 480, 0, 0, 640, 480, 320, 240, 2048, 2047, (uint32_t)-128,
                                        0, 0, 0, 1};

static constexpr int32_t IdleFramesToAttract = 901;
static constexpr int32_t AttractDemoFrames = 900;

static void titles_follow(CameraRecord *camera, int32_t first)
{
    TitlesCameraHook(camera, first);
}

void TitlesSetUp()
{
    CameraFollows.titles = titles_follow;
    LevelSpecs.FirstInit = TitlesPreInitLevel;
    LevelSpecs.Init = TitlesInitLevel;
    LevelSpecs.ReInit = TitlesInitLevel;
    LevelSpecs.Update = TitlesUpdateLevel;
    LevelSpecs.FirstTriggers = nullptr;
    LevelSpecs.Spare7 = nullptr;
    LevelSpecs.Spare8 = nullptr;
    RenderHook = TitlesEmptyHook;
}

void TitlesEmptyHook() {}

void TitlesPreInitLevel()
{
    for (uint8_t &hero : GameInfoState.LevelHeroes)
        hero = 9;
    GameInfoState.GameKind |= 0x200;
}

void TitlesInitLevel()
{
    GameInfo *game = &GameInfoState;
    ResetWarpRooms();
    game->CurrentWarpRoom = 0;
    cam_init(&TitlesCamera);
    TitlesCamera.distance = 1024;
    TitlesCamera.projection = 400;
    PlaceEngineSlot(1, TitlesBackdropPlace);
    static const int32_t hidden[] = {4, 5, 6, 7, 3};
    for (int32_t n : hidden)
        if (SubObject *sub = sub_nth(n, GetEngineSlot(1)->first_sub))
            sub->flags &= ~SUB_VISIBLE;
    joypad_idle_count = 0;
    switch (game->LevelNumber) {
    case 42:
        MenuChainPos = TournamentChainResume->resume;
        game->MaxPlayers = 4;
        process_control_init(&MenuProcessControl, MenuChainPos->screen);
        break;
    case 41:
        MenuChainPos = BattleChainResume->resume;
        game->MaxPlayers = 4;
        process_control_init(&MenuProcessControl, MenuChainPos->screen);
        break;
    case 40:
        ResetGameState();
        game->GameKind |= 0x200;
        process_control_init(&MenuProcessControl, settings()->launcher && TitlesLauncher ? TitlesLauncher : &MainMenu);
        break;
    default:
        break;
    }
    memcpy(&TitlesBackdropAnimator, ExtTemplate400, sizeof TitlesBackdropAnimator);
    TitlesBackdropAnimator.list = TitlesBackdropAtable;
}

void TitlesUpdateLevel()
{
    combo_check_all();
}

// The demo banner's own text, kept while a command-line start shows "TESTING" in its place (a
// restart puts both back).
OVL_GAME const char *OwnDemoBanner;

// The command-line start: the level at once, as a test run that never ends by itself.
static void start_asked_level(Settings *s)
{
    GameInfo *game = &GameInfoState;
    game->DemoPlaying = 1;
    game->DemoTimeLeft = 2147483647;
    if (!OwnDemoBanner)
        OwnDemoBanner = PauseTexts[PAUSE_TEXT_DEMO];
    PauseTexts[PAUSE_TEXT_DEMO] = "TESTING";
    // A level asked for from outside may not fit the level number: it is held at the largest,
    // which names no level, rather than wrapping round onto one that does.
    game->LevelNumber = (int16_t)std::clamp<int32_t>(s->mode, INT16_MIN, INT16_MAX);
    for (int32_t p = 0; p < 4; p++)
        if (s->heroes[p] > 0 && s->heroes[p] <= 8)
            game->HeroChoice[p] = game->LevelHeroes[p] = (uint8_t)s->heroes[p];
    if (s->level_flags) {
        game->GameKind |= (uint16_t)s->level_flags;
        game->DemoPlaying = 0;
        game->PlayerCount = 1;
        game->CpuPlayers[0] = 0;
        // One person: the other three are computer players, as the player count menu makes
        // them (left as people they would stand without a pad all round).
        for (int32_t p = 1; p < 4; p++)
            game->CpuPlayers[p] = 1;
    }
    if (game->LevelNumber == 43) { // the podium, seated as after a tournament
        static const uint8_t wins[4] = {4, 3, 2, 1};
        for (int32_t p = 0; p < 4; p++) {
            const bool chosen = s->heroes[p] > 0 && s->heroes[p] <= 8;
            game->HeroChoice[p] = game->LevelHeroes[p] = (uint8_t)(chosen ? s->heroes[p] : p + 1);
            game->Wins[p] = s->points_given ? (uint8_t)s->points[p] : wins[p];
        }
        game->GameKind = (uint16_t)((game->GameKind & 0xFF00) | 2);
    }
    s->mode = -1;
    ProcessControl.next = &LevelLoadProcess;
}

void TitlesCheckIdle()
{
    Settings *s = settings();
    if (s->mode >= 0) {
        start_asked_level(s);
        return;
    }
    if (joypad_idle_count < IdleFramesToAttract)
        return;
    GameInfo *game = &GameInfoState;
    joypad_idle_count = 0;
    set_fade(&ScreenFade, 512);
    if (IdleFrames & 1) {
        game->LevelNumber = 40;
        GotoScriptScene(&IntroMovieMsgs, &LevelLoadProcess);
    } else {
        game->LevelNumber = TitlesDemoModes[IdleFrames & 6];
        game->DemoPlaying = 1;
        game->DemoTimeLeft = AttractDemoFrames;
        // An attract demo after a command-line start in the same run is a demo again.
        if (OwnDemoBanner)
            PauseTexts[PAUSE_TEXT_DEMO] = OwnDemoBanner;
        ProcessControl.next = &LevelLoadProcess;
    }
    IdleFrames++;
}

static int32_t word_at(const uint8_t *p, int32_t at)
{
    int32_t v;
    memcpy(&v, p + at, sizeof v);
    return v;
}

int32_t TitlesCamFromPath(CameraRecord *camera, int32_t id)
{
    const uint8_t *p = path_get(id);
    if (!p)
        return 0;
    camera->view_x = 0;
    camera->view_y = -word_at(p, 52);
    camera->distance = word_at(p, 88);
    camera->position = {word_at(p, 48), word_at(p, 52), word_at(p, 56)};
    camera->projection = (word_at(p, 64) >> 2) + 512;
    camera->rs.angles.x =
        (int16_t)((get_angle(word_at(p, 88) - word_at(p, 60), word_at(p, 80) - word_at(p, 52)) + 3072) & 4095);
    camera->rs.angles.y = 0;
    camera->rs.angles.z = 0;
    camera->rs.dirty = 1;
    return camera->distance;
}

Viewport *TitlesCameraHook(CameraRecord *camera, int32_t first)
{
    call_trace("TitlesCameraHook"); // the camera tests follow the hook's call
    if (first && path_get(1))
        TitlesCamFromPath(camera, 1);
    GameViewport.centre_y = 240;
    return &GameViewport;
}

// The 4.12 sine of GameFrameCount x k, read as the cosine a quarter turn on.
static int32_t sway(int32_t k)
{
    const int32_t mask = k == 20 ? 4092 : 4095;
    return sin_cos_table[(GameFrameCount * k + 3072) & mask].cosine;
}

void SetupTitlesBackdrop()
{
    SubObject *back = GetEngineSlot(1)->first_sub;
    if (!back)
        return;
    back->rs.angles.y = 659;
    back->rs.angles.z = (int16_t)(FrameCount * 20);
    back->rs.scale.x = back->rs.scale.z = 10240;
    back->rs.scale_on = 1;
    back->rs.dirty = 1;
}

void AnimateTitlesBackdrop()
{
    SetupTitlesBackdrop();
    EngineRecord *slot = GetEngineSlot(1);
    SubObject *logo = sub_nth(1, slot->first_sub);
    SubObject *shade = logo ? logo->next : nullptr;
    if (!shade)
        return;
    const int32_t x = ((sway(20) * 143) >> 15) - 380;
    const int32_t y = ((sway(47) * 23) >> 12) + 400;
    const int16_t rz = (int16_t)((sway(19) * 819) >> 16);
    logo->x = x, logo->y = y, logo->z = -100;
    logo->rs.angles.y = -455;
    logo->rs.angles.z = rz;
    logo->rs.order = ROT_XYZ;
    logo->rs.dirty = 1;
    DoAnimCommand(nullptr, slot, logo, &TitlesBackdropAnimator);
    shade->x = x, shade->y = y, shade->z = -100;
    shade->rs.angles.z = rz;
    shade->rs.angles.y = -341;
    shade->flags |= SUB_FIXED_DEPTH;
    shade->fixed_depth = 128;
    shade->rs.order = ROT_XYZ;
    shade->rs.dirty = 1;
}

static void show_logo(bool shown)
{
    SubObject *logo = sub_nth(1, GetEngineSlot(1)->first_sub);
    for (int32_t i = 0; i < 2 && logo; i++, logo = logo->next)
        logo->flags = shown ? logo->flags | SUB_VISIBLE : logo->flags & ~SUB_VISIBLE;
}

static void draw_slot(int32_t slot, Viewport *view)
{
    gfx_set_viewport(view, &TitlesCamera);
    RenderState.fade = ScreenFade.level;
    eng_render(GetEngineSlot(slot));
}

void RenderTitlesMenu(ProcessController *)
{
    show_logo(true);
    draw_slot(0, &TitlesMenuView);
    draw_slot(1, &TitlesBackdropView);
}

void RenderTitlesBackdrop(ProcessController *)
{
    show_logo(false);
    draw_slot(1, &TitlesBackdropView);
}

void RenderTitlesBackdropAndMenu()
{
    show_logo(false);
    draw_slot(1, &TitlesBackdropView);
    draw_slot(0, &TitlesMenuView);
}

void num_players_render(ProcessController *)
{
    draw_slot(0, &TitlesMenuView);
}
