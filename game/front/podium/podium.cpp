// The podium's level hooks: the ranking and its tie layout, the heroes placed on their steps,
// the camera's flights and phases, the score panel, the fireworks and the exit to the titles.
#include "game/front/podium/podium.h"

#include <cstdio>
#include <cstring>

#include "game/camera/camera.h"
#include "game/core/extra_calls.h"
#include "game/core/maths.h"
#include "game/core/ovlsection.h"
#include "game/front/podium/podium_local.h"
#include "game/hero/hero.h"
#include "game/level/level.h"
#include "game/level/loading.h"
#include "game/level/retry.h"
#include "game/load/dbase.h"
#include "game/objects/collide.h"
#include "game/objects/nas.h"
#include "game/shell/gameinfo.h"
#include "game/shell/pads.h"
#include "game/shell/shell.h"
#include "platform/settings.h"
#include "render/layer/mapscene.h"
#include "render/layer/subpool.h"
#include "render/layer/view.h"
#include "sound/sound.h"

OVL_MODE(hub) int32_t PodiumState;
OVL_MODE(hub) int32_t PodiumReady;
OVL_MODE(hub) int32_t PodiumCamTimer;
OVL_MODE(hub) int32_t PodiumCamState;
OVL_MODE(hub) int32_t PodiumCamAt[3];
OVL_MODE(hub) int32_t PodiumTies;
OVL_MODE(hub) NasObject *PodiumHeroNas[4];
OVL_MODE(hub) int32_t PodiumOwnBank[4];
OVL_MODE(hub) NasObject *PodiumTrophyObj;
OVL_MODE(hub) int32_t PodiumCheerTimer;
OVL_MODE(hub) int32_t PodiumCheerKind;
OVL_MODE(hub) char PodiumScore1[4];
OVL_MODE(hub) char PodiumScore2[4];
OVL_MODE(hub) char PodiumScore3[4];
OVL_MODE(hub) char PodiumScore4[4];

// The spark burst of a firework (the hub's effects).
constexpr uint32_t SPARK_BURST_TYPE = 0x1628;

static void podium_sfx(int32_t number)
{
    PlaySfx(number, nullptr, nullptr, 4096, 7680, 0);
}

int32_t podium_sine(int32_t k)
{
    return sin_cos_table[(k * FrameCount + 3072) & 4095].cosine;
}

static int32_t points(int32_t player)
{
    return GameInfoState.Wins[player & 3];
}

static int32_t winner_hero()
{
    return GameInfoState.HeroChoice[GameInfoState.Places[0] & 3];
}

void PodiumSetUp()
{
    if (GameInfoState.LevelNumber != PODIUM_LEVEL)
        return;
    LevelSpecs.FirstInit = InitialisePodiumFirst;
    LevelSpecs.Init = InitialisePodium;
    LevelSpecs.ReInit = InitialisePodium;
    LevelSpecs.Update = UpdatePodium;
}

// --- Ranking ---------------------------------------------------------------------------------

void PodiumRankPlayers()
{
    bool placed[4] = {};
    for (int32_t place = 0; place < 4; place++) {
        int32_t best = -1;
        for (int32_t p = 0; p < 4; p++)
            if (!placed[p] && (best < 0 || points(p) > points(best)))
                best = p;
        placed[best] = true;
        GameInfoState.Places[place] = (uint8_t)best;
    }
}

int32_t PodiumFindTies()
{
    int32_t p[4];
    for (int32_t k = 0; k < 4; k++)
        p[k] = points(GameInfoState.Places[k]);
    if (p[0] == p[3])
        PodiumTies = 7;
    else if (p[1] == p[3])
        PodiumTies = 5;
    else if (p[0] == p[2])
        PodiumTies = 6;
    else if (p[2] == p[3] && p[0] != p[1])
        PodiumTies = 1;
    else if (p[1] == p[2])
        PodiumTies = 2;
    else if (p[0] == p[1])
        PodiumTies = p[2] == p[3] ? 4 : 3;
    else
        PodiumTies = 0;
    return p[0];
}

// --- Level hooks -----------------------------------------------------------------------------

void InitialisePodiumFirst()
{
    GameInfo *g = &GameInfoState;
    PodiumTrophyObj = nullptr;
    for (int32_t i = 0; i < 4; i++) {
        PodiumHeroNas[i] = nullptr;
        // Extra heroes' own podium models come with the hero packs; a base hero's podium
        // model has its textures queued.
        const uint32_t h = g->HeroChoice[i];
        if (h >= 1 && h <= 8)
            dbase_load_textures(&HeroModelBank[213 + h]);
    }
    memset(g->LevelHeroes, 9, sizeof g->LevelHeroes); // no hero is in play
    PodiumState = PODIUM_FIRST_FLIGHT;
    g->GameKind |= 0x200;
    PodiumRankPlayers();
    PodiumFindTies();
    g->LevelRecord = PODIUM_SCENE_ENTRY;
}

void PodiumShowScores()
{
    char *const texts[4] = {PodiumScore1, PodiumScore2, PodiumScore3, PodiumScore4};
    for (int32_t i = 0; i < 4; i++) {
        const int32_t v = points(i);
        texts[i][0] = (char)('0' + (v / 10) % 10);
        texts[i][1] = (char)('0' + v % 10);
        texts[i][2] = 0;
    }
    PlaceEngineSlot(6, PodiumScorePanel);
    EngineRecord *panel = GetEngineSlot(6);
    panel->position.x = 40;
    panel->position.y = 540; // below the screen until the scores phase
    panel->flags |= 0x10008000;
}

void PodiumInitScript(int32_t place, int32_t hero)
{
    NasObject *o = PodiumHeroNas[place & 3];
    if (!o || !o->first_engine)
        return;
    SubObject *model = o->first_engine->first_sub;
    if (hero >= 1 && hero <= 8) {
        if (model)
            model->model = &HeroModelBank[PodiumHeroModels[hero]];
        ScriptCursorFirst(o, PodiumHeroScripts[hero]);
    }
    if (PodiumOwnBank[place & 3] && model)
        model->model = &HeroModelBank[PodiumOwnBank[place & 3]];
    o->general[2].l = hero;
    RunNasAnim(o);
    o->first_engine->flags |= ENG_VISIBLE;
}

void InitialisePodium()
{
    GameInfo *g = &GameInfoState;
    World_floor_level = 0;
    CameraMode = CAM_MODE_PODIUM;
    PodiumReady = 0;
    PodiumCheerTimer = 90;
    for (int32_t k = 0; k < 4; k++) {
        const int32_t p = g->Places[k] & 3;
        Heroes[p].character = (uint32_t)g->HeroChoice[p]; // the score panel's icon of the player
        // An extra hero with a podium model of its own plays its preferred hero's moves in it.
        int32_t own = 0;
        const int32_t as = extra_call_podium(p, &own);
        const int32_t h = as ? as : g->HeroChoice[p];
        const int32_t m = h >= 2 && h <= 8 ? 213 + h : 214;
        PodiumOwnBank[k] = own;
        if (own)
            extra_call_load(own);
        else
            for (const char *const *name = PodiumAnimNames; *name; name++)
                dbase_mesh_anim_name_load(&HeroModelBank[m], *name);
        PodiumSpawnHero(k, &PodiumSpawns[PodiumTies & 7][k]);
        PodiumInitScript(k, h);
    }
    PodiumShowScores();
    SetupSceneMarks(&HeroModelBank[PODIUM_SCENE_ENTRY]);
    if (settings()->test_run)
        printf("podium: points %d %d %d %d, places %d %d %d %d, layout %d\n", g->Wins[0], g->Wins[1], g->Wins[2],
               g->Wins[3], g->Places[0], g->Places[1], g->Places[2], g->Places[3], PodiumTies);
    // The podium draws the level's scene and then its own.
    RenderHook = [] {
        PodiumClearPicture();
        RenderGameScene();
        PodiumRenderScene();
    };
}

void PodiumSpawnHero(int32_t place, const PodiumSpawn *s)
{
    NasObject *o = CreateNAS(s->x, World_floor_level, s->z, PODIUM_HERO_TYPE, 0x11);
    if (!o)
        return; // the place stays empty
    PodiumHeroNas[place & 3] = o;
    o->general[1].l = place + 1;
    o->general[0].s[1] = s->loser;
    int32_t step = s->step < 2 ? 1 : s->step > 4 ? 4 : s->step;
    if (step == 1 || !o->first_engine)
        return;
    eng_add_subs(o->first_engine, 1);
    SubObject *hero = o->first_engine->first_sub;
    SubObject *block = hero ? hero->next : nullptr;
    if (!block)
        return;
    block->model = &HeroModelBank[PODIUM_SCENE_ENTRY];
    block->frame = (uint16_t)PodiumHeroAnims[step];
    block->flags |= SUB_VISIBLE;
    hero->y = -PodiumHeroX[step]; // up onto the block
}

void PodiumClearPicture()
{
    // The scene clears the picture to its own background; one that sets no clear of its own
    // (nothing behind the steps) has the picture cleared to black here, as the credits' room
    // is, so the titles' last menu doesn't stay on screen and the panel and the fireworks leave
    // no trails.
    if (GameViewport.clear_flag)
        return;
    GameViewport.clear_flag = 1;
    GameViewport.clear_red = GameViewport.clear_green = 0;
    GameViewport.clear_blue = 0;
}

void PodiumRenderScene()
{
    DrawSceneMarks();
    gfx_set_viewport(&MainViewport, &MainGfxCamera);
    eng_render_subs(GetEngineSlot(6));
}

// --- The camera ------------------------------------------------------------------------------

static int32_t word(const uint8_t *p, int32_t at)
{
    int32_t v;
    memcpy(&v, p + at, sizeof v);
    return v;
}

// A path's first key's frame (0 in the scene's own data), its last frame.
static int32_t path_first(const uint8_t *path)
{
    const uint8_t *key = key_find(path, 0);
    return key ? word(key, 12) : 0;
}

static void panel_by(int32_t dy, int32_t stop_at)
{
    EngineRecord *panel = GetEngineSlot(6);
    if (dy < 0 ? panel->position.y >= stop_at : panel->position.y <= stop_at)
        panel->position.y += dy;
}

void PodiumScoresDown()
{
    EngineRecord *panel = GetEngineSlot(6);
    if (panel->position.y > 340)
        panel->position.y -= 5;
}

void PodiumScoresUp()
{
    EngineRecord *panel = GetEngineSlot(6);
    if (panel->position.y <= 539)
        panel->position.y += 5;
}

void PodiumReleaseTrophy()
{
    NasObject *t = PodiumTrophyObj;
    if (!t || !t->first_engine || t->general[0].s[0] != 0)
        return;
    t->general[0].s[0] = 1;
    EngineRecord *e = t->first_engine;
    e->rs.scale_on = 1;
    e->rs.scale = {0, 0, 0};
    e->rs.dirty = 1;
    e->flags |= ENG_VISIBLE;
}

// A flight: the eye runs along the path at 32 frames a step; at its last frame the phase
// moves on. A scene without the path ends the flight at once.
static bool fly(const uint8_t *path)
{
    if (!path)
        return true;
    PodiumCamTimer += 32;
    const int32_t last = word(path, 4);
    if (PodiumCamTimer >= last) {
        PodiumCamTimer = last;
        return true;
    }
    return false;
}

void PodiumCamera(CameraRecord *w, int32_t first)
{
    call_trace("PodiumCamera"); // the camera tests follow the hook's call
    if (first) {
        PodiumState = PODIUM_FIRST_FLIGHT;
        const int32_t h = winner_hero();
        if (h >= 1 && h <= 8)
            podium_sfx(PodiumWinSfx[h]);
    }
    const uint8_t *path = path_get(PodiumState < PODIUM_SECOND_FLIGHT ? 1 : 2);
    if (path) {
        const int32_t at[3] = {word(path, 48), word(path, 52), word(path, 56)};
        if (first) {
            memcpy(PodiumCamAt, at, sizeof at);
            PodiumCamTimer = path_first(path);
        }
        LongVector eye = {PodiumCamAt[0], PodiumCamAt[1], PodiumCamAt[2]};
        key_interp_pos(path, PodiumCamTimer, &eye);
        for (int32_t i = 0; i < 3; i++)
            PodiumCamAt[i] += (at[i] - PodiumCamAt[i]) >> 4;
        w->position = {PodiumCamAt[0], PodiumCamAt[1], PodiumCamAt[2]};
        w->view_x = w->view_y = 0;
        const int32_t dx = PodiumCamAt[0] - eye.x, dy = PodiumCamAt[1] - eye.y, dz = PodiumCamAt[2] - eye.z;
        // The scene's distances stay well inside 32 bits squared (a few thousand units).
        const int32_t flat = int_sqrt(wrap_add(wrap_mul(dx, dx), wrap_mul(dz, dz)));
        w->distance = int_sqrt(wrap_add(wrap_add(wrap_mul(dx, dx), wrap_mul(dy, dy)), wrap_mul(dz, dz))) >> 6;
        w->rs.angles.y = (int16_t)get_angle(-dx, dz);
        w->rs.angles.x = (int16_t)get_angle(dy, flat >> 6);
        w->rs.angles.z = 0;
    }
    switch (PodiumState) {
    case PODIUM_FIRST_FLIGHT:
        if (fly(path)) {
            PodiumCamState = 60;
            PodiumState = PODIUM_PAUSE;
        }
        break;
    case PODIUM_PAUSE:
        if (--PodiumCamState <= 0) {
            PodiumState = PODIUM_SECOND_FLIGHT;
            const uint8_t *second = path_get(2);
            PodiumCamTimer = second ? path_first(second) : 0;
            PodiumReleaseTrophy();
        }
        break;
    case PODIUM_SECOND_FLIGHT:
        if (fly(path)) {
            PodiumCamState = 240;
            PodiumState = PODIUM_SCORES;
            PodiumReady = 1;
        }
        break;
    case PODIUM_SCORES:
        panel_by(-5, 341); // up from 540 to 340 in 40 steps
        if (--PodiumCamState <= 0)
            PodiumState = PODIUM_SCORES_GO;
        break;
    case PODIUM_SCORES_GO:
        PodiumState = PODIUM_SCORES_LEAVING;
        PodiumCamState = 60;
        break;
    case PODIUM_SCORES_LEAVING:
        panel_by(5, 539); // back down to 540
        if (--PodiumCamState <= 0)
            PodiumState = PODIUM_DONE;
        break;
    default:
        break;
    }
    w->projection = 512;
    GameViewport.centre_y = 350;
}

// --- Each step -------------------------------------------------------------------------------

void PodiumCheer()
{
    const int32_t h = winner_hero();
    if (GameInfoState.PauseBits != 0)
        return;
    if (PodiumCheerTimer-- >= 0)
        return;
    PodiumCheerKind = (h == 3 || h == 4 || h == 6 || h == 8) ? 2 + Random(2) : Random(2);
    podium_sfx(853 + Random(6));
    podium_sfx(859 + Random(6));
    const int32_t a = Random(8192), b = Random(8192), r = Random(1024);
    CreateNAS(b - a, r - 3072, 4096, SPARK_BURST_TYPE, 0x11);
    PodiumCheerTimer = 10 + Random(20);
}

void UpdatePodium()
{
    bool cross = false;
    for (int32_t pad = 0; pad < 4; pad++)
        cross = cross || ((uint32_t)Pads[pad].game_pressed & PAD_CROSS);
    if (PodiumReady && PodiumState < PODIUM_SCORES_GO && cross) {
        PodiumState = PODIUM_SCORES_GO; // the scores leave at once
    } else if (PodiumState == PODIUM_DONE) {
        GameInfoState.ExitDelay = 0;
        GameInfoState.ExitFlags = 0x8002;
    }
    PodiumCheer();
}
