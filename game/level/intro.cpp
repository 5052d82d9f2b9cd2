// The first-boot intro: its steps, their timers and sounds, and the full-screen pictures.
#include "game/level/intro.h"

#include <cstring>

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
#include "platform/data/archive.h"
#include "platform/settings.h"
#include "render/layer/draw.h"
#include "render/layer/subpool.h"
#include "render/textures/textureset.h"
#include "render/layer/view.h"
#include "sound/sound.h"

OVL_GAME Process RunGame = {InitRunGame, UpdateIntro, RenderIntro, QuitIntro, nullptr};
OVL_GAME Process IntroProcess = {InitIntro, UpdateIntro, RenderIntro, QuitIntro, nullptr};

// The picture files are DatIndex rows, reached through a reference that can't be folded into
// a constant: the table is filled before main (in the game's section, as the asset tables are).
OVL_GAME IntroStep IntroSteps[INTRO_STEPS] = {
    {INTRO_PICTURE, &DatIndex[139], nullptr, 0, -1, {950, 951, 952, 953}, 90},
    {INTRO_PICTURE, &DatIndex[138], nullptr, 0, -1, {955, 956, 957, 958}, 140},
    {INTRO_SCENE, nullptr, &HeroModelBank[203], 0, -1, {960, 961, 962, 963}, 20},
    {INTRO_SCENE, nullptr, &HeroModelBank[204], 0, 1, {965, 966, 967, 968}, 20},
};

OVL_GAME int32_t IntroStepIndex;
OVL_GAME int32_t IntroStepTimer;
OVL_GAME Script *IntroScriptHandle;
OVL_GAME DbaseEntry *IntroDbase;
OVL_GAME int32_t IntroSfxDelay;
OVL_GAME int32_t IntroNextSfx = -1;
OVL_GAME SfxInstance *IntroSfxHandle;
OVL_GAME SfxInstance *IntroSfx[3];
OVL_GAME Matrix IntroScriptRot = {{{4096, 0, 0}, {0, 4096, 0}, {0, 0, 4096}}, {0, 0, 0}};
OVL_GAME LongVector IntroScriptPos;
OVL_GAME Viewport IntroViewport = {0, 0, 640, 480, 0, 0, 640, 480, 320, 240, 0, 4096, 0, 0, 0, 0, 0};

static constexpr int32_t PictureSoundDelay = 6;
static constexpr int32_t SceneSoundDelay = 22;

static void play(int32_t sound, SfxInstance **owner)
{
    PlaySfx(sound, owner, nullptr, 4096, 7680, 0);
}

// The first boot: the intro, with the titles' music track and the menus' effect bank
// (TitlesSfxBankEntry) loaded before it starts, so the titles that follow it have both.

void InitRunGame()
{
    init_scripts(32, 32);
    InitIntro();
    sound_init();
    music_load_track(GameInfoState.LevelNumber);
    loader_drain();
    LoadScreenImage(IntroSteps[0].picture);
    sfx_table_clear();
    sfx_bank_load(&DatIndex[TitlesSfxBankEntry]);
    loader_drain();
}

void InitIntro()
{
    const Settings *s = settings();
    IntroStepIndex = s->skip_intro || s->launcher ? INTRO_STEPS : 0;
    IntroStepTimer = 0;
    IntroScriptHandle = nullptr;
    IntroDbase = nullptr;
    init_scripts(32, 128);
    IntroNextSfx = -1;
    IntroSfxDelay = 0;
    subpool_init(512);
    cam_init(&MainCamera);
    FirstBootDone = 1;
}

static void start_step(const IntroStep *step)
{
    IntroStepTimer = step->duration;
    if (step->kind == INTRO_PICTURE) {
        LoadScreenImage(step->picture);
        if (step->sounds[0] != -1) {
            for (int i = 0; i < 3; i++)
                play(step->sounds[i], &IntroSfx[i]);
            IntroNextSfx = step->sounds[3];
            IntroSfxDelay = PictureSoundDelay;
        }
        return;
    }
    SetupSceneMarks(step->entry);
    ScriptTimeStep = 0x10000;
    VSyncRate = 2;
    play_script(step->entry, step->script, &IntroScriptRot, &IntroScriptPos, SCRIPT_FREE_AT_END, &IntroScriptHandle);
    if (step->sounds[0] != -1) {
        for (int i = 0; i < 3; i++)
            play(step->sounds[i], &IntroSfx[i]);
        IntroNextSfx = step->sounds[3];
        IntroSfxDelay = SceneSoundDelay;
    }
    if (step->music != -1)
        music_request(step->music);
    // The entry shown before is normally released already (its script has ended); never the
    // entry that has just started playing.
    if (IntroDbase && IntroDbase != step->entry)
        dbase_release(IntroDbase);
    IntroDbase = step->entry;
}

void UpdateIntro()
{
    GameFrameCount++;
    if (((uint32_t)Pads[0].pad_held & INTRO_DEMO_KEYS) == INTRO_DEMO_KEYS)
        shell_run_flarn_demo();
    scripts_update();
    if (IntroSfxDelay > 0 && --IntroSfxDelay == 0)
        play(IntroNextSfx, &IntroSfxHandle);
    if (IntroScriptHandle)
        return;
    if (IntroDbase) {
        dbase_release(IntroDbase);
        IntroDbase = nullptr;
    }
    if (IntroStepTimer < 0)
        return;
    if (--IntroStepTimer > 0)
        return;
    if (loader_pending()) {
        IntroStepTimer = 1;
        return;
    }
    if (IntroStepIndex >= INTRO_STEPS) {
        ProcessControl.flags = PROC_BACK | PROC_CLEAR;
        ProcessControl.next = &LevelLoadProcess;
        IntroStepTimer = -1;
        return;
    }
    start_step(&IntroSteps[IntroStepIndex]);
    IntroStepIndex++;
    if (IntroStepIndex < INTRO_STEPS && IntroSteps[IntroStepIndex].kind == INTRO_SCENE)
        dbase_asload_with_anims(IntroSteps[IntroStepIndex].entry, nullptr);
}

void RenderIntro(ProcessController *)
{
    gfx_set_viewport(&IntroViewport, &MainCamera);
    if (IntroDbase)
        DrawSceneMarks();
    scripts_render();
}

void QuitIntro()
{
    if (IntroDbase)
        dbase_release(IntroDbase);
    IntroDbase = nullptr;
    scripts_release();
    IntroScriptHandle = nullptr;
    subpool_free();
}

void LoadScreenImage(const DatEntry *file)
{
    if (!file || !ScreenRect)
        return;
    uint8_t *data = (uint8_t *)load_file_permanent(file);
    if (!data)
        return;
    const int32_t width = ScreenRect->width, height = ScreenRect->height;
    uint16_t *picture = tga_convert(data, file->size, width, height);
    int16_t pw = 0, ph = 0;
    if (file->size >= 18) {
        memcpy(&pw, data + 12, 2);
        memcpy(&ph, data + 14, 2);
    }
    mal_free(data, &MainHeap);
    if (!picture)
        return;
    // The picture is shown at the screen's whole size: one smaller than the screen is copied
    // into a cleared picture of that size first, so that nothing past its own rows is read.
    int32_t w = pw < width ? pw : width, rows = ph - 8 < height ? ph - 8 : height;
    if (w < width || rows < height) {
        uint16_t *whole = (uint16_t *)mal_alloc((uint32_t)(width * height * 2), &MainHeap);
        if (whole) {
            memset(whole, 0, (size_t)width * height * 2);
            for (int32_t k = 0; k < rows; k++)
                memcpy(whole + k * width, picture + k * w, (size_t)w * 2);
            draw_picture(whole);
            mal_free(whole, &MainHeap);
        }
    } else {
        draw_picture(picture);
    }
    mal_free(picture, &MainHeap);
}
