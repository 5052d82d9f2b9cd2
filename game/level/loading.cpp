// The loading screens and the scene marks.
#include "game/level/loading.h"

#include <cstring>

#include "game/core/maths.h"
#include "game/core/ovlsection.h"
#include "game/core/span.h"
#include "game/level/loadcalls.h"
#include "game/level/retry.h"
#include "game/load/dbase.h"
#include "render/layer/navigate.h"
#include "game/objects/nas.h"
#include "game/script/script.h"
#include "game/shell/process.h"
#include "game/shell/shell.h"
#include "render/layer/subpool.h"
#include "sound/sound.h"

// Runs the two loading screens, a wobbling icon and a scripted scene with sounds, and draws the
// scene marks, the model parts that stay at a fixed distance from the camera. Each screen is a
// process whose quit function releases the entry it showed. The scene waits in UpdateLoadingScene
// for its model and sound, then collects its marks once with SetupSceneMarks and starts its
// script. DrawSceneMarks draws whatever was collected last, turned by GameFrameCount.
OVL_GAME Process LoadingProcess = {InitLoadingScreen, AnimateLoadingIcon, RenderLoadingScreen, QuitLoadingScreen,
                                   nullptr};
OVL_GAME Process LoadingProcess2 = {InitLoadingCamera, UpdateLoadingScene, RenderLoadingScene, QuitLoadingScene,
                                    nullptr};
OVL_GAME CameraRecord LoadingCamera;
// The whole 640 by 480 screen, centred.
OVL_GAME Viewport LoadingViewport = {0, 0, 640, 480, 0, 0, 640, 480, 320, 240, 0, 0, 0, 0, 0, 0, 0};
OVL_GAME Viewport LoadingSceneViewport = {0, 0, 640, 480, 0, 0, 640, 480, 320, 240, 0, 0, 0, 0, 0, 0, 0};
OVL_GAME EngineRecord LoadingIconEngine;
OVL_GAME int32_t LoadingScenePlaying;
OVL_GAME int32_t LoadingSceneDelay;
OVL_GAME SceneMarkRecord SceneMarks[SCENE_MARK_MAX];
OVL_GAME int32_t SceneMarkCount;
OVL_GAME static LongVector LoadingScenePos;
// 4096 stands for one, so this is the identity: with the zero position above, the scene plays
// unturned at the origin.
OVL_GAME static Matrix LoadingSceneRot = {{{4096, 0, 0}, {0, 4096, 0}, {0, 0, 4096}}, {0, 0, 0}};

const SceneMarkRow SceneMarkPos[] = {
#include "game/level/scene_marks.inc"
};
const int32_t SceneMarkPosCount = (int32_t)(sizeof SceneMarkPos / sizeof SceneMarkPos[0]);

// The two parts of the loading icon, ended by 0.
static const uint16_t LoadingEntities[] = {0x2001, 0x2002, 0};

// The mask wraps the angle at 4096 steps a turn, so a rate of 70 repeats about every 59 frames. A
// larger shift makes the swing smaller.
static int32_t wobble(int32_t rate, int32_t shift)
{
    return sin_cos_table[(uint32_t)(FrameCount * rate) & 0xFFF].sine >> shift;
}

void InitLoadingScreen()
{
    LoadingIconEngine = EngineTemplate;
    // The template's links are dropped before parts are added, so the engine owns only its own
    // two. They come from the pool, so subpool_init must have run. If fewer were free, the loop
    // below stops early.
    LoadingIconEngine.first_sub = LoadingIconEngine.last_sub = nullptr;
    LoadingIconEngine.sub_count = 0;
    eng_add_subs(&LoadingIconEngine, 2);
    const uint16_t *part = LoadingEntities;
    for (SubObject *sub = LoadingIconEngine.first_sub; sub && *part; sub = sub->next, part++) {
        sub->model = &HeroModelBank[LOADING_ICON_ENTRY];
        sub->frame = *part;
        sub->flags = 0x1008000;
        sub->x = sub->y = sub->z = 0;
    }
}

void AnimateLoadingIcon()
{
    SubObject *first = LoadingIconEngine.first_sub;
    if (!first)
        return;
    first->rs.angles.x = (int16_t)wobble(70, 4);
    first->rs.angles.y = (int16_t)wobble(140, 4);
    first->rs.angles.z = (int16_t)wobble(100, 4);
    first->rs.dirty = 1;
    first->x = wobble(35, 6);
    first->y = wobble(45, 6);
    first->z = wobble(145, 6);
    SubObject *second = first->next;
    if (!second)
        return;
    // This angle grows by 23 a call, a full turn in about 178 calls, while the others follow
    // FrameCount.
    second->rs.angles.z = (int16_t)((second->rs.angles.z + 23) & 0xFFF);
    // 4086 is 10 short of a full turn, so the angle runs slowly backwards: 4086 on frame 1, 4076
    // on frame 2.
    second->rs.angles.x = (int16_t)wobble(4086, 4);
    second->rs.angles.y = (int16_t)wobble(4086, 4);
    second->rs.dirty = 1;
}

void RenderLoadingScreen(ProcessController *)
{
    gfx_set_viewport(&LoadingViewport, &LoadingCamera);
    RenderState.fade = ScreenFade.level;
    eng_render(&LoadingIconEngine);
}

void QuitLoadingScreen()
{
    eng_release_subs_sfx(&LoadingIconEngine);
    dbase_release(&HeroModelBank[LOADING_ICON_ENTRY]);
}

void InitLoadingCamera()
{
    cam_init(&MainCamera);
    // Cleared at each start, so that the scene and its delayed sound play again on every return to
    // the titles.
    LoadingScenePlaying = 0;
    LoadingSceneDelay = 0;
}

// The scene's sounds play at full volume and the pitch they were recorded at.
static void play_scene_sound(int32_t sound)
{
    PlaySfx(sound, nullptr, nullptr, 4096, 7680, 0);
}

void UpdateLoadingScene()
{
    DbaseEntry *entry = &HeroModelBank[LOADING_SCENE_ENTRY];
    // The scene starts once its model is in and its first sound's bank has been entered.
    if (!LoadingScenePlaying && entry->model && SfxTable[LOADING_SCENE_SOUND][1] != 0xFF) {
        for (int32_t n = 0; n < 3; n++)
            play_scene_sound(LOADING_SCENE_SOUND + n);
        // The count drops once in this same call, so the fourth sound follows the first three five
        // updates later.
        LoadingSceneDelay = 6;
        SetupSceneMarks(entry);
        LoadingScenePlaying = 1;
        play_script(entry, 0, &LoadingSceneRot, &LoadingScenePos, 8, nullptr);
    }
    if (LoadingSceneDelay > 0 && --LoadingSceneDelay == 0)
        play_scene_sound(LOADING_SCENE_SOUND + 3);
    scripts_update();
}

void RenderLoadingScene(ProcessController *)
{
    // The marks turn by this count, so it has to advance with each frame drawn here.
    GameFrameCount++;
    gfx_set_viewport(&LoadingSceneViewport, &MainCamera);
    // Until the scene starts, SceneMarks may still hold the parts of an earlier model.
    if (LoadingScenePlaying)
        DrawSceneMarks();
    scripts_render();
}

void QuitLoadingScene()
{
    // The scripts go first, as they play from the entry released next.
    scripts_kill_all();
    dbase_release(&HeroModelBank[LOADING_SCENE_ENTRY]);
}

void SetupSceneMarks(DbaseEntry *entry)
{
    call_trace("SetupSceneMarks"); // when the marks are collected, as the scenes' tests follow it
    // Cleared before the checks, so a missing or unreadable model leaves no marks rather than the
    // old ones.
    SceneMarkCount = 0;
    if (!entry || !entry->model)
        return;
    BlockSpan span = block_span(entry->model);
    const uint8_t *count_word = span_at(&span, MODEL_SUB_COUNT, 4);
    if (!count_word)
        return;
    // Only the records that lie in the block are parts; the count can't lead past it.
    const int32_t parts = span_rows(&span, span_at(&span, MODEL_SUBS, 0), read_i32(count_word), SUBMODEL_BYTES);
    // Part numbers start at 0x2001, so the third record is 0x2003. The limit on j keeps the last
    // one at 0x2FFF, inside the 0x2000 range.
    for (int32_t j = 0; j < parts && SceneMarkCount < SCENE_MARK_MAX && j < 0xFFF; j++) {
        const uint8_t *record = span_at(&span, MODEL_SUBS + (uint64_t)SUBMODEL_BYTES * j, SUBMODEL_BYTES);
        if (!record || read_i16(record + 48) != SCENE_MARK_TAG)
            continue;
        // The mark keeps the entry itself, so the model must stay loaded as long as marks are
        // drawn.
        SceneMarks[SceneMarkCount++] = {(uint16_t)(0x2001 + j), read_i16(record + 50), entry};
    }
}

void DrawSceneMarks()
{
    call_trace("DrawSceneMarks");
    CameraRecord *camera = CurrentCamera ? CurrentCamera : &MainCamera;
    Matrix view = camera->rs.matrix;
    // Only the camera's turn is kept. Its position is replaced by a fixed distance straight ahead,
    // so the marks don't shift as the camera moves.
    view.t[0] = view.t[1] = 0;
    view.t[2] = camera->distance;
    for (int32_t i = 0; i < SceneMarkCount; i++) {
        const SceneMarkRecord &mark = SceneMarks[i];
        SubObject sub = SubEngineTemplate;
        sub.next = sub.prev = nullptr;
        sub.model = mark.entry;
        sub.frame = mark.part;
        sub.flags = 0x3008000;
        // A spin row outside the table, such as -1, leaves the part with the template's rotation
        // and depth.
        if (mark.spin_row >= 0 && mark.spin_row < SceneMarkPosCount) {
            const SceneMarkRow &row = SceneMarkPos[mark.spin_row];
            // Rates are in 4096ths of an angle step a frame: a rate of 2048 at frame 100 gives 50.
            // The product is 64 bits wide so that long counts don't overflow, and cutting to 16
            // bits drops whole turns only, as 65536 is 16 turns.
            sub.rs.angles.x = (int16_t)((int64_t)GameFrameCount * row.rates[0] >> 12);
            sub.rs.angles.y = (int16_t)((int64_t)GameFrameCount * row.rates[1] >> 12);
            sub.rs.angles.z = (int16_t)((int64_t)GameFrameCount * row.rates[2] >> 12);
            sub.fixed_depth = row.depth;
            sub.rs.order = ROT_XYZ;
            sub.rs.dirty = 1;
        }
        draw_object(&sub, &view, sub.flags);
        wide_scenery_mark(&sub);
    }
}
