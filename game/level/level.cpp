// The level framework: a level's object system, its start (and its start again for a replay),
// its running and paused steps in their fixed order, the drawing of its objects and its end.
#include "game/level/level.h"

#include "game/camera/camera.h"
#include "game/core/extra_calls.h"
#include "game/core/mal.h"
#include "game/core/ovlsection.h"
#include "game/hero/herohooks.h"
#include "game/level/levelscreens.h"
#include "game/level/loadcalls.h"
#include "game/objects/nas.h"
#include "game/objects/naslist.h"
#include "game/objects/trigger.h"
#include "game/script/scriptfx.h"
#include "game/shell/gameinfo.h"
#include "game/shell/pads.h"
#include "game/shell/shell.h"
#include "game/text/systext.h"
#include "render/layer/mapscene.h"
#include "render/layer/subpool.h"
#include "sound/sound.h"

OVL_GAME const LevelRecordRow *LevelRecs;
OVL_GAME int32_t LevelRecordCount;
OVL_GAME void (*GameBoot)();
OVL_GAME const PrimCounts *LevelConfig;
OVL_GAME int32_t SubPoolCount;
OVL_GAME int32_t HealthAst;
OVL_GAME int32_t CratePickupAst;
OVL_GAME const void *PauseMenuSets;

// GameKind bits that every level's first-init starts without: the boss fight, no round
// winner, the race camera.
static constexpr uint16_t LevelKindBits = 0x100 | 0x200 | 0x800;

const LevelRecordRow *level_record()
{
    int32_t variant = GameInfoState.LevelVariant;
    if (!LevelRecs || variant < 0 || variant >= LevelRecordCount)
        return nullptr;
    return &LevelRecs[variant];
}

void SetLevelCameraMode()
{
    const LevelRecordRow *record = level_record();
    CameraMode = record ? record->camera_mode : 0;
}

// The first row of the type in the table in use, 0 when there is none.
static int32_t type_row(uint32_t type_id)
{
    int32_t row = nas_find_type(type_id);
    return row < 0 ? 0 : row;
}

void InitialiseNasSystem()
{
    GameInfo *game = &GameInfoState;
    LevelRecs = LevelTriggerData ? LevelTriggerData->level_records : nullptr;
    LevelRecordCount = LevelRecs ? LevelTriggerData->level_record_count : 0;
    if (LevelRecs) {
        // A variant the mode has no record for has no map scene rather than another's.
        const LevelRecordRow *record = level_record();
        game->LevelRecord = record ? record->map_entry : -1;
    }
    if (GameBoot)
        GameBoot();
    SetNasDefaults();
    LevelScreens.init_panel();
    nas_pool_alloc(); // the pool, NasUpdateList and the second list that nothing reads
    InitSysFontModel();
    uint32_t language = game->Language < 5 ? game->Language : 0;
    PauseMenuSets = LevelScreens.pause_menu_sets(language);
}

void PreInitLevel()
{
    GameInfoState.GameKind &= (uint16_t)~LevelKindBits;
    SetDefaultHeroHooks();
    SetLevelCameraMode();
    if (LevelSpecs.FirstInit)
        LevelSpecs.FirstInit();
}

void ClearLevelNas()
{
    InitTriggers();
    ClearAllNasPool();
    ResetNasLists();
}

void ResetASTTable()
{
    ASTTable = EngineASTTable;
    ASTCount = AST_TABLE_ROWS;
}

int32_t ASTTableCount()
{
    return AST_TABLE_ROWS;
}

// The object-type table, the heroes and the triggers' objects, before the level's own Init;
// no button of the last round acts in this one.
static void start_engine()
{
    pads_round_start();
    ResetASTTable();
    ScriptFxOn = 0;
    InitialiseHeroes();
    SetTweakAi();
    RunTriggers();
    HealthAst = type_row(0x20C);
}

void InitialiseEngine()
{
    start_engine();
    if (LevelSpecs.Init)
        LevelSpecs.Init();
}

void InitialiseLevel()
{
    call_trace("InitialiseLevel");
    // The last round's effects end with its objects: an effect left playing would keep its
    // owner's slot in an object record that is about to be reused and clear it when it ends.
    sfx_delete_all();
    // The sub-object pool is laid once per level load: the last round's objects give their
    // engines' pieces back before their records are cleared, or every replay would lose them
    // and a later round's heroes would find the pool empty.
    for (int32_t i = 0; NasPool && i < NasPoolUsed; i++) {
        NasObject *object = &NasPool[i];
        if (object->status & NAS_ALIVE)
            ReleaseNasEngines(object);
    }
    GameInfoState.GameKind &= (uint16_t)~LevelKindBits;
    InitTriggers();
    mapenv_place_subs(MapScene);
    ClearAllNasPool();
    ResetNasHeap();
    ResetNasLists();
    SetDefaultHeroHooks();
    SetLevelCameraMode();
    if (LevelSpecs.FirstInit)
        LevelSpecs.FirstInit();
    start_engine();
    CratePickupAst = type_row(0x206);
    if (LevelSpecs.Init)
        LevelSpecs.Init();
}

void UpdateAllNas()
{
    if (NasUpdateList)
        NasUpdateList->count = 0;
    if (LevelSpecs.Update)
        LevelSpecs.Update();
    if (!NasPool)
        return;
    GlobalNAStatus = 1;
    for (int32_t slot = FirstNas; slot < NasPoolSlots; slot++) {
        NasObject *object = &NasPool[slot];
        if (!(object->status & NAS_ALIVE))
            continue;
        // The flags read before the update decide both: the update can't change them now.
        const uint16_t flags = object->flags;
        if ((flags & NAS_UPDATE) && object->update)
            object->update(object);
        if ((flags & NAS_LATE) && NasUpdateList && NasUpdateList->count < NasPoolUsed)
            NasUpdateList->objects[NasUpdateList->count++] = object;
    }
    GlobalNAStatus = 0;
}

// The late pass: the count is read again after every call.
static void late_pass()
{
    if (!NasUpdateList)
        return;
    GlobalNAStatus = 2;
    for (int32_t i = 0; i < NasUpdateList->count; i++) {
        NasObject *object = NasUpdateList->objects[i];
        if ((object->status & NAS_ALIVE) && object->update)
            object->update(object);
    }
    GlobalNAStatus = 0;
}

static void panel_step()
{
    GlobalNAStatus = 4;
    LevelScreens.step_panel();
    GlobalNAStatus = 0;
}

void UpdateLevel()
{
    call_trace("UpdateLevel");
    mal_count_free(&MainHeap);
    CheckControllers();
    UpdateAllNas();
    ProcessHeroes();
    UpdateNasObjects();
}

void UpdateNasObjects()
{
    late_pass();
    panel_step();
    LevelScreens.update_pause_slide(1);
    UpdateCamera(0);
}

void RenderNas()
{
    LevelScreens.update_panel();
}

void RenderLevel()
{
    call_trace("RenderLevel");
    mal_count_free(&MainHeap);
    CheckControllers();
    LevelScreens.update_panel();
    LevelScreens.update_pause_slide(0);
}

void RenderAllNas()
{
    call_trace("RenderAllNas");
    for (NasObject *object = NASActiveHead; object; object = object->active_next) {
        if (!(object->status & NAS_ALIVE) || !(object->status & NAS_HAS_ENGINE))
            continue;
        for (EngineRecord *engine = object->first_engine; engine; engine = engine->next_engine) {
            if (!(object->flags & NAS_OWN_DRAWN)) {
                engine->rs.matrix.t[0] = engine->position.x;
                engine->rs.matrix.t[1] = engine->position.y;
                engine->rs.matrix.t[2] = engine->position.z;
            }
            eng_render(engine);
        }
    }
}

void QuitLevel()
{
    call_trace("QuitLevel");
    if (LevelSpecs.Quit)
        LevelSpecs.Quit();
    ReleaseHeroAnims();
    extra_call_stop();
    KillEveryNas();
}

void RunLevelTriggers()
{
    RunTriggers();
}

void UpdateLevelTriggers()
{
    RunTriggers();
}

void LevelUnused()
{
}
