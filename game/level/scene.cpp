// The scripted scenes between levels: their rows of scripts, their sound cues, the skip.
#include "game/level/scene.h"

#include "game/camera/camera.h"
#include "game/core/mal.h"
#include "game/core/ovlsection.h"
#include "game/level/levelload.h"
#include "game/level/loading.h"
#include "game/level/retry.h"
#include "game/load/dbase.h"
#include "game/load/loader.h"
#include "game/script/script.h"
#include "game/shell/gameinfo.h"
#include "game/shell/pads.h"
#include "game/shell/process.h"
#include "game/shell/shell.h"
#include "render/layer/draw.h"
#include "render/layer/prims.h"
#include "render/layer/view.h"
#include "sound/sound.h"
#include "sound/vab.h"

// Plays a list of model scripts in turn, with a second list of sound cues running beside it on its
// own timer. GotoScriptScene stores the scene and its successor, and the process start reads them
// back after laying the heap and the script pool anew. Each step then advances the scripts, starts
// the next row once the last script is over and its model is in, and keeps the next model and
// sound bank loading ahead. The end of the rows or the cross button leads to SceneNextProcess,
// which acts once per scene.
OVL_GAME Process ScriptSceneProcess = {InitScriptScene, UpdateScriptScene, RenderScriptScene, QuitScriptScene,
                                       nullptr};

OVL_GAME const ScriptSceneRow *SceneMark;
OVL_GAME DbaseEntry *SceneOldDbase;
OVL_GAME int32_t SceneStarting;
OVL_GAME int32_t SceneStarted;
OVL_GAME int32_t SceneStep;
OVL_GAME Process *SceneSkipProcess;
OVL_GAME Script *SceneScript;
OVL_GAME const SceneCue *SceneVabCue;
OVL_GAME int32_t SceneVabSlot;
OVL_GAME SceneLevelConfigRecord SceneLevelConfig = {{128, 512, 32}, nullptr};
OVL_GAME Matrix SceneScriptRot = {{{4096, 0, 0}, {0, 4096, 0}, {0, 0, 4096}}, {0, 0, 0}};
OVL_GAME LongVector SceneScriptPos;

// The row after the last that a scene without rows stands at.
static const ScriptSceneRow NoRows = {nullptr, 0, 0};

// Null means the rows are at their end, whether SceneMark is unset or stands at the closing row.
static DbaseEntry *next_row_entry()
{
    return SceneMark ? SceneMark->entry : nullptr;
}

static int32_t cues_ended()
{
    return !SceneVabCue || !SceneVabCue->bank;
}

// A scene slot's bank: loading (read pending, or waiting for its upload), there, or none. A
// bank file the sound engine refused arrives too, only without an engine slot: it counts as
// there (its cue plays nothing), so that a damaged bank never holds the scene back.
static int32_t bank_loading(const SfxBankRow &row)
{
    return row.node != nullptr || SfxBankLoading == &row;
}

static int32_t bank_there(const SfxBankRow &row)
{
    return !bank_loading(row) && (row.slot != -1 || row.block != nullptr);
}

void GotoScriptScene(const ScriptSceneDef *scene, Process *next)
{
    SceneSkipProcess = next;
    SceneLevelConfig.scene = scene;
    // The fade starts again even when the scene is already the next process.
    set_fade(&ScreenFade, 512);
    ProcessControl.next = &ScriptSceneProcess;
}

const ScriptSceneDef *PickModeVariant(int32_t level)
{
    for (const ModeVariant &v : ModeVariants) {
        if (v.level != level)
            continue;
        int32_t side = GameInfoState.SideA;
        // SideA 1 and 3 are named, and any other value takes side2. Level 31 with SideA 3 gives
        // SceneMibuPazoData2.
        return side == 1 ? v.side1 : side == 3 ? v.mixed : v.side2;
    }
    return nullptr;
}

void SceneSoundInit(const ScriptSceneDef *)
{
    SceneVabSlot = 0;
    sound_reinit();
    // An empty row has no node, no block and slot -1. UpdateSceneVabCues takes such a slot as free
    // to load into, unless SfxBankLoading points at it.
    for (int32_t i = 0; i < SCENE_BANK_SLOTS; i++)
        SfxBanks[i] = {nullptr, -1, nullptr, 0, nullptr};
    SceneStarted = 0;
    VabCueTimer = 0;
    VabCuePending = 0;
}

void SetupScriptScene(const ScriptSceneDef *scene)
{
    loader_drain();
    VSyncRate = 3;
    // Script frames per step in 16.16, with a step every 3 of 60 blanks. A rate of 30.0 is
    // 1966080, and 1966080 * 3 / 60 = 98304, or 1.5 frames, the same 0x18000 used without a scene.
    ScriptTimeStep = scene ? (int32_t)((int64_t)scene->frame_rate * 3 / 60) : 0x18000;
    cam_init(&MainCamera);
    SceneOldDbase = nullptr;
    SceneStarting = 1;
    SceneMarkCount = 0;
    // NoRows has a null entry, so a scene without rows goes to the next process in its first
    // update instead of reading a null row.
    SceneMark = scene && scene->rows ? scene->rows : &NoRows;
    SceneVabCue = scene ? scene->cues : nullptr;
    SceneScript = nullptr;
    SceneSoundInit(scene);
}

void InitScriptScene()
{
    sound_stop();
    loader_drain();
    SceneStep = 0;
    sound_reinit();
    ModeOverlayLoaded = nullptr;
    shell_lay_main_heap(HeapArena + MAL_MAIN_START);
    ScreenRect = nullptr;
    ResetScreen(VideoMode ? &vmode_512_pal : &vmode_512_ntsc);
    prims_init(&SceneLevelConfig.counts);
    dbase_init_all();
    init_scripts(32, 128);
    SetupScriptScene(SceneLevelConfig.scene);
}

int32_t SceneModelLoaded()
{
    DbaseEntry *e = next_row_entry();
    return e && e->model != nullptr;
}

int32_t SceneVabReady()
{
    return cues_ended() || bank_there(SfxBanks[SceneVabSlot]);
}

void LoadSceneModel()
{
    if (DbaseEntry *e = next_row_entry())
        dbase_asload_with_anims(e, nullptr);
}

void ReleaseOldSceneModel()
{
    // Two rows in succession may use the same entry; its model is then kept for the second.
    if (SceneOldDbase && SceneOldDbase != next_row_entry())
        dbase_release(SceneOldDbase);
    SceneOldDbase = nullptr;
}

void StartSceneScript()
{
    const ScriptSceneRow *row = SceneMark;
    play_script(row->entry, row->script, &SceneScriptRot, &SceneScriptPos, SCRIPT_FREE_AT_END, &SceneScript);
    SetupSceneMarks(row->entry);
    SceneOldDbase = row->entry;
    SceneViewport.clear_flag = row->clear;
    // From here next_row_entry names the following row, so its model loads while this script
    // plays. The closing row is never started, so the step stays inside the list.
    SceneMark = row + 1;
    // Only the first row starts the cue timer and the fade-in; later rows leave the cues to their
    // own timing.
    if (SceneStarting) {
        VabCueTimer = 1;
        SceneStarting = 0;
        SceneStarted = 1;
        set_fade(&ScreenFade, -2048);
    }
}

void SceneNextProcess()
{
    // Later calls do nothing, so neither the cross button nor the end of the rows can start the
    // fade-out again.
    if (SceneStep != 0)
        return;
    GotoProcess(SceneSkipProcess, 512);
    SceneStep++;
}

void UpdateSceneVabCues()
{
    // A due cue whose bank is not in yet stays pending and plays in a later step, so a slow load
    // delays speech but does not drop it.
    if (VabCuePending > 0 && !cues_ended() && bank_there(SfxBanks[SceneVabSlot])) {
        PlaySfx(SceneVabCue->sound, nullptr, nullptr, 4096, 7680, 0);
        VabCuePending--;
        // The bank just played stays open in the other slot while its sound runs. Cue 0 plays from
        // slot 0, cue 1 from slot 1, and only when cue 1 starts is slot 0 closed and reused for
        // cue 2.
        SceneVabSlot ^= 1;
        // The wait belongs to the cue just played, so it is read before SceneVabCue moves on.
        VabCueTimer = SceneVabCue->blanks;
        if (bank_there(SfxBanks[SceneVabSlot]))
            sfx_bank_close(&SfxBanks[SceneVabSlot]);
        SceneVabCue++;
    }
    SfxBankRow &bank = SfxBanks[SceneVabSlot];
    // Asks for a bank only when the slot is empty and the loader idle; otherwise the request would
    // be repeated in each step until the bank arrived.
    if (!cues_ended() && !bank_there(bank) && !bank_loading(bank) && !loader_pending())
        machine_load_sfx(SceneVabCue->bank, &bank);
}

void UpdateScriptScene()
{
    GameFrameCount++;
    scripts_update();
    if (!SceneScript) {
        if (SceneOldDbase && SceneOldDbase != next_row_entry())
            ReleaseOldSceneModel();
        if (!next_row_entry()) {
            // The first row waits for its model and the first cue's bank, so picture and speech
            // begin together. Later rows wait for the model only.
            if (SceneStep == 0)
                SceneNextProcess();
        } else if (SceneModelLoaded() && (!SceneStarting || SceneVabReady())) {
            StartSceneScript();
        }
    }
    // Updates go on during the fade-out, so the test stops new models from being requested once
    // the exit has begun.
    if (SceneStep == 0)
        LoadSceneModel();
    UpdateSceneVabCues();
    if (SceneSkipProcess && SceneStep == 0 && ((uint32_t)Pads[0].pad_pressed & PAD_CROSS))
        SceneNextProcess();
}

void RenderScriptScene(ProcessController *)
{
    gfx_set_viewport(&SceneViewport, &MainCamera);
    int32_t fade = ScreenFade.level;
    RenderState.fade = fade;
    scripts_render();
    // Only the marks take ScriptFade as well: a screen fade of 1024 and a ScriptFade of 2048 give
    // 4096 - (3072 * 2048 >> 12) = 2560.
    RenderState.fade = 4096 - ((4096 - fade) * (4096 - ScriptFade) >> 12);
    DrawSceneMarks();
}

void UnloadScene()
{
    vab_transfer_wait();
    loader_drain();
    if (SceneOldDbase && SceneOldDbase != next_row_entry())
        dbase_release(SceneOldDbase);
    SceneOldDbase = nullptr;
    scripts_kill_all();
    SceneScript = nullptr;
    vab_transfer_wait();
    sfx_all_off();
    // Runs after the waits and sfx_all_off, so the banks are closed once their sounds have been
    // turned off.
    for (int32_t i = 0; i < SCENE_BANK_SLOTS; i++)
        if (bank_there(SfxBanks[i]))
            sfx_bank_close(&SfxBanks[i]);
    sound_reinit();
    draw_clear();
    SceneStep++;
    SceneMarkCount = 0;
}

void QuitScriptScene()
{
    UnloadScene();
    VSyncRate = 2;
}
