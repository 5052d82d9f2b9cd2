// The level-load process: the level's placing, the heap laid again, and the load's stages
// one a step while the loading screen plays.
#include "game/level/levelload.h"

#include <cstdio>

#include "game/camera/camera.h"
#include "game/core/extra_calls.h"
#include "game/level/levelexit.h"
#include "game/core/mal.h"
#include "game/core/ovlsection.h"
#include "game/level/enginepool.h"
#include "game/hero/herohooks.h"
#include "game/level/level.h"
#include "game/level/loadcalls.h"
#include "game/level/loading.h"
#include "game/level/retry.h"
#include "game/level/scene.h"
#include "game/load/dbase.h"
#include "game/load/loader.h"
#include "game/load/mapscene_load.h"
#include "game/objects/nas.h"
#include "game/objects/naslist.h"
#include "game/script/script.h"
#include "game/shell/gameinfo.h"
#include "game/shell/process.h"
#include "game/shell/shell.h"
#include "game/text/modetext.h"
#include "platform/data/archive.h"
#include "platform/platform_base.h"
#include "platform/platform_host.h"
#include "platform/settings.h"
#include "render/layer/prims.h"
#include "render/layer/subpool.h"
#include "render/layer/view.h"
#include "sound/sound.h"
#include "sound/vab.h"

// Turns the level number in GameInfoState into a running level. InitLevelLoad empties the queue,
// lays the heap and places the level, and SetupLevelSpecs leaves the pool sizes, set-up and
// pre-load record that the stages use later. UpdateLevelLoad then calls LevelLoadStep whenever no
// read or deferred free is waiting, so a stage may queue files and the next may count on them.
// LevelLoadStage carries the progress between calls, and the last stage hands over to
// RetryProcess. The loading screen runs as a process of its own inside this one, through
// LoadingControl.
OVL_GAME Process LevelLoadProcess = {InitLevelLoad, UpdateLevelLoad, RenderLevelLoad, QuitLevelLoad, nullptr};
OVL_GAME int32_t LevelLoadStage;
OVL_GAME int32_t LevelLoadsDone;
OVL_GAME const DatEntry *ModeOverlayLoaded;
OVL_GAME uint8_t *ModeTextLoadAddr;
OVL_GAME const ArenaDef *ArenaDefs = DefaultArenaDef;


static int32_t current_level()
{
    return GameInfoState.LevelNumber;
}

// The titles' first load after a start (the intro plays first), and a return to them.
static bool titles_first_load()
{
    return current_level() == TITLES_LEVEL && FirstBootDone;
}

static bool titles_return()
{
    return current_level() == TITLES_LEVEL && !FirstBootDone;
}

// Either setting makes UpdateLevelLoad run all the stages in one call and keeps RenderLevelLoad
// from drawing.
static bool quick_load()
{
    const Settings *s = settings();
    return s->skip_loading || s->launcher;
}

// Index 0 counts as no entry, like a negative or too large one, so valid numbers are 1 to
// HeroModelCount - 1. Callers must expect null.
static DbaseEntry *asset_entry(int32_t n)
{
    return n > 0 && n < HeroModelCount ? &HeroModelBank[n] : nullptr;
}

// Looks for the level's own key through the whole table before trying its kind, so a level's own
// row wins wherever it stands. A kind of 0 skips both searches and ends in the fatal message.
void SetupLevelSpecs(const ArenaDef *table)
{
    GameInfo *game = &GameInfoState;
    LevelSpecs = LevelSpecsRecord{};
    CameraFollows = CameraFollowsRecord{};
    const int32_t level = game->LevelNumber;
    const int32_t kind = level_mode_kind(level);
    const ArenaDef *found = nullptr;
    // The keys above the levels are mode kinds: a number outside the mode table names no
    // level, and must not take a kind's row (level 260 is not the crate mode).
    for (const ArenaDef *row = table; kind && row->key != ARENA_END_KEY; row++)
        if (row->key == level) {
            found = row;
            break;
        }
    if (!found && kind)
        for (const ArenaDef *row = table; row->key != ARENA_END_KEY; row++)
            if (row->key == kind) {
                found = row;
                break;
            }
    // A row without a pre-load record counts as not found, since its mode hasn't registered yet.
    // The lines below read through found, so they rely on platform_fatal not returning.
    if (!found || !found->preload) {
        char message[96];
        snprintf(message, sizeof message, "FATAL METRICS ERROR !!!!\nUNABLE TO CONTINUE..!!\nLEV %d WORLD %d", level,
                 kind);
        platform_fatal(message);
    }
    // Both slot numbers get 4 added to the row's values. The row of key 260 (26 slots, first slot
    // 0, 18 KB) gives FirstNas 4, a pool of 30 and a heap of 18432 bytes.
    FirstNas = (uint16_t)(found->first_slot + 4);
    NasPoolUsed = NasPoolSlots = (uint16_t)(found->object_slots + 4);
    NasHeapSize = found->heap_kb * 1024;
    SubPoolCount = found->sub_objects;
    LevelConfig = found->config;
    GameBoot = found->setup;
    LevelTriggerData = found->preload;
    // A level found by its own key outside the mode table has no variant but 0.
    if (level >= 0 && level < MODE_TYPE_COUNT) {
        const ModeType &type = ModeTypes[level];
        // Bit 0x80 of GameKind picks the alternative variant of the same level.
        game->LevelVariant = (game->GameKind & 0x80) ? type.alternative : type.variant;
    } else {
        game->LevelVariant = 0;
    }
}

// Both file tables are indexed by kind less MODE_KIND_FIRST: kind 259 is column 2, text file 142
// and overlay file 720. Kind 257 has -1 for its text and goes straight to the overlay. A level
// without a kind changes nothing here.
void LoadModeOverlay()
{
    const int32_t kind = level_mode_kind(current_level());
    if (!kind)
        return;
    uint32_t language = GameInfoState.Language;
    if (language >= (uint32_t)LANGUAGE_COUNT)
        language = 0;
    const int16_t text = ModeTextTables[language][kind - MODE_KIND_FIRST];
    if (text >= 0 && text < DatIndexCount) {
        const DatEntry *file = &DatIndex[text];
        ModeTextLoadAddr = ModeTextBuffer;
        // The size is checked before anything is read: a mod may have replaced the file with
        // one larger than the buffer.
        if (file->size <= ModeTextBufferBytes)
            load_file_direct(file, ModeTextBuffer, ModeTextBufferBytes);
        const int32_t translated = ModeTextTranslate(file->size, kind);
        ModeTextLanguage(translated ? file : nullptr);
    }
    const int32_t entry = ModeOverlayFiles[kind - MODE_KIND_FIRST];
    const DatEntry *file = &DatIndex[entry];
    // Compares rows of DatIndex, so loading another level of the same mode leaves the overlay as
    // it is. Setting ModeOverlayLoaded to null forces the next load, as no row has that address.
    if (file != ModeOverlayLoaded) {
        HostCalls.overlay_load(file);
        ModeOverlayLoaded = file;
    }
}

void InitLevelLoad()
{
    call_trace("InitLevelLoad");
    GameInfo *game = &GameInfoState;
    HostCalls.savestate_drop();
    sound_stop();
    // The queue is emptied before the heap is laid again, so that no late read lands in memory
    // that has been given out anew.
    loader_drain();
    shell_lay_main_heap(HeapArena + MAL_MAIN_START);
    LoadModeOverlay();
    // The heap starts afresh after the overlay step, so nothing LoadModeOverlay takes from the
    // main heap may be kept for the level.
    shell_lay_main_heap(HeapArena + MAL_MAIN_START);
    // Has to come before prims_init, which takes LevelConfig, and before stage 1, which takes
    // NasHeapSize and SubPoolCount.
    SetupLevelSpecs(ArenaDefs);
    ScreenRect = nullptr;
    ResetScreen(VideoMode ? &vmode_512_pal : &vmode_512_ntsc);
    game->Winner = 0;
    game->WinnerPartner = 0;
    prims_init(LevelConfig ? LevelConfig : &DefaultLevelConfig);
    dbase_init_all();
    sound_init();
    draw_init();
    LevelLoadStage = 0;
    if (titles_first_load()) {
        // The intro plays first; the load is suspended, not quit, and goes on at stage 0.
        ProcessControl.next = &RunGame;
        ProcessControl.flags = PROC_INTERRUPT | PROC_NO_RENDER | PROC_NO_UPDATE | PROC_CLEAR;
    }
}

// Reads still to come, or blocks of the main heap waiting for their deferred free.
static bool load_busy()
{
    return loader_pending() != 0 || MainHeap.deferred != nullptr;
}

void UpdateLevelLoad()
{
    call_trace("UpdateLevelLoad");
    if (quick_load()) {
        // Nothing else runs between the stages here, so the inner loop itself moves the reads and
        // the deferred frees on. The loop ends only at stage 9: a new stage must lead there, or
        // this never returns.
        while (LevelLoadStage != 9) {
            while (load_busy()) {
                vab_transfer_wait();
                loader_update();
                mal_update(&MainHeap);
            }
            vab_transfer_wait();
            LevelLoadStep();
        }
        return;
    }
    // Stage 0 picks the loading process and stage 1 initialises it, so 2 is the first stage at
    // which it may be stepped or drawn.
    if (LevelLoadStage >= 2)
        process_control_update(&LoadingControl, nullptr);
    vab_transfer_wait();
    mal_count_free(&MainHeap);
    if (!load_busy())
        LevelLoadStep();
}

void RenderLevelLoad(ProcessController *)
{
    call_trace("RenderLevelLoad");
    if (LevelLoadStage >= 2 && !quick_load())
        process_control_render(&LoadingControl);
}

// Ending the loading screen here also gives back the textures LoadLoadingModel loaded, through the
// quit function of the process that was chosen.
void QuitLevelLoad()
{
    call_trace("QuitLevelLoad");
    process_quit(&LoadingControl);
}

// Runs one stage and names the next; the numbers are labels, not an order. Once at 9, further
// calls do nothing, so the process may still be stepped until the switch to RetryProcess takes
// place.
void LevelLoadStep()
{
    GameInfo *game = &GameInfoState;
    const int32_t level = current_level();
    switch (LevelLoadStage) {
    case 0:
        // LoadLoadingModel makes the same titles_return test to choose its textures. The two must
        // agree, or the screen would draw an entry whose textures weren't loaded.
        process_control_init(&LoadingControl, titles_return() ? &LoadingProcess2 : &LoadingProcess);
        process_control_init(&MenuProcessControl, nullptr);
        ResetEnginePool();
        LoadModeFiles();
        game->SkillTweakHero = -1;
        for (uint8_t &steps : game->HandicapSteps)
            steps = 0;
        game->ExitFlags &= (uint16_t)~0x200u;
        LevelLoadStage = 1;
        break;
    case 1:
        SetNasDefaults();
        game->ExitFlags = 0;
        game->PauseBits = 0;
        InitNasHeap(NasHeapSize);
        subpool_init(SubPoolCount);
        init_scripts(32, 32);
        process_init(&LoadingControl);
        InitialiseNasSystem();
        PreInitLevel();
        if (!titles_first_load()) {
            music_load_track(level);
            // UpdateLoadingScene holds its scene back until this bank's first sound shows in
            // SfxTable, so the bank is asked for here, before the screen's first step.
            if (titles_return()) {
                sfx_table_clear();
                sfx_bank_load(&DatIndex[TITLES_SFX_BANK]);
            }
        }
        set_fade(&ScreenFade, -768);
        LevelLoadStage = 2;
        break;
    case 2:
        music_request(level == TITLES_LEVEL ? 1 : 0);
        QueueHeroModels();
        LevelLoadStage = 6;
        break;
    case 6:
        if (!titles_first_load())
            music_play_level(level, level_mode_kind(level));
        // The reads queued in stage 2 are finished by now, because UpdateLevelLoad doesn't start a
        // stage while one is pending.
        load_initial_dbases();
        mapscene_init(&map, game->LevelRecord >= 0 ? asset_entry(game->LevelRecord) : nullptr);
        LevelLoadStage = 4;
        break;
    case 4:
        // The map scene's environment record (its clear colour and flag, which InitRetry
        // clears again) is read with the drawing layer; until then GameViewport keeps its own.
        ClearLevelNas();
        InitialiseEngine();
        LevelLoadStage = 7;
        break;
    case 7:
        GotoProcess(&RetryProcess, 768);
        if (level != TITLES_LEVEL)
            music_request(-1);
        LevelLoadStage = 9;
        LevelLoadsDone++;
        break;
    default:
        break;
    }
}

void LoadLoadingModel()
{
    dbase_load_textures_wait(&HeroModelBank[titles_return() ? LOADING_SCENE_ENTRY : LOADING_ICON_ENTRY]);
}

void LoadModeFiles()
{
    const int32_t level = current_level();
    if (level >= 0 && level < MODE_TYPE_COUNT && ModeFileGroups[level]) {
        queue_group_load(ModeFileGroups[level]);
        loader_drain();
    }
    load_font();
    LoadLoadingModel();
    // Stage 0 sets this default, so a mode with its own render hook has to set it in a later
    // stage.
    RenderHook = RenderGameScene;
    cam_init(&MainCamera);
    cam_init(&MainGfxCamera);
    cam_init(&HudCamera);
    // The cameras' own values are written after cam_init, so that it can't overwrite them.
    MainGfxCamera.position.z = 8192;
    cam_init(&LoadingCamera);
    LoadingCamera.distance = 2596;
    LoadingCamera.position.z = 0;
    GameViewport.centre_x = 320;
    GameViewport.centre_y = 350;
}

// The panel (entry 28) takes the files of the language's panel model.
void realign_panel_dbase()
{
    // A language out of range falls back to 0. Language 2 gives panel entry 31, whose two file
    // numbers go into entry 28; the other fields of entry 28 stay as they are, and doing it twice
    // gives the same result.
    uint32_t language = GameInfoState.Language < LANGUAGE_COUNT ? GameInfoState.Language : 0;
    const DbaseEntry &panel = HeroModelBank[LangPanelModels[language]];
    HeroModelBank[28].model_file = panel.model_file;
    HeroModelBank[28].texture_file = panel.texture_file;
}

static const char *const *level_anim_names()
{
    const LevelRecordRow *record = level_record();
    return record ? record->anim_names : nullptr;
}

// Queues every asset list whose entry is the entry; an extra hero's bank with all its
// animations.
static void queue_entry_lists(DbaseEntry *entry, const char *const *names)
{
    if (!entry)
        return;
    // Null names stand for all the animations. The loop below doesn't stop at the first match,
    // since an entry may have several rows.
    const char *const *wanted = extra_call_model_is(entry) ? nullptr : names;
    for (const DbaseListRow &row : ModeDbaseLists)
        if (row.entry == entry)
            queue_dbase_load(&row, wanted);
}

// Each player's character's model entry and its second model's (when the table has one that
// differs), through `each`.
template <typename Fn> static void for_hero_models(Fn each)
{
    // Slots whose character lies outside 1 to 8 are skipped. Two players with the same character
    // pass the same entry twice, and asset_entry may give null, so each callback has to cope with
    // both.
    const GameInfo *game = &GameInfoState;
    for (int32_t p = 0; p < 4; p++) {
        const int32_t character = game->LevelHeroes[p];
        if (character < 1 || character > 8 || !HeroHooks.HeroModels)
            continue;
        const uint16_t m = HeroHooks.HeroModels[character];
        each(asset_entry(m));
        if (HeroHooks.HeroModelsAlt && HeroHooks.HeroModelsAlt[character] != m)
            each(asset_entry(HeroHooks.HeroModelsAlt[character]));
    }
}

// The extra heroes are settled before the walk, which asks extra_call_model_is about the entries.
// load_initial_dbases doesn't repeat those two calls and so relies on this having run first.
void QueueHeroModels()
{
    extra_call_assign();
    extra_call_models();
    const char *const *names = level_anim_names();
    realign_panel_dbase();
    for_hero_models([&](DbaseEntry *entry) { queue_entry_lists(entry, names); });
}

// A negative number ends the list and a null list counts as empty. A 0 in the middle is passed
// over without ending it.
static void asload_list(const int16_t *entries)
{
    for (const int16_t *n = entries; n && *n >= 0; n++)
        if (DbaseEntry *entry = asset_entry(*n))
            dbase_asload_with_anims(entry, nullptr);
}

void load_initial_dbases()
{
    const char *const *names = level_anim_names();
    realign_panel_dbase();
    for_hero_models([&](DbaseEntry *entry) {
        if (entry)
            dbase_asload_with_anims(entry, extra_call_model_is(entry) ? nullptr : names);
    });
    if (LevelTriggerData)
        asload_list(LevelTriggerData->preload);
    if (const LevelRecordRow *record = level_record())
        asload_list(record->further);
}

// Only queues the entries, unlike asload_list, so the files aren't in yet when this returns.
void LoadModeDbases(const int16_t *entries, const char *const *names)
{
    for (const int16_t *n = entries; n && *n >= 0; n++)
        queue_entry_lists(asset_entry(*n), names);
}

void level_load_map()
{
    const int16_t n = GameInfoState.LevelRecord;
    mapscene_init(&map, n >= 0 ? asset_entry(n) : nullptr);
}
