// The scripted scenes: rows played in order, the speech cues alternating between the two bank
// slots, the start that waits for the first bank, the skip that switches once, the end, the
// choice of a boss level's scene, and the drawing fade.
#include "game/level/scene.h"

#include "game/level/levelload.h"
#include "game/shell/gameinfo.h"
#include "game/script/script.h"
#include "render/layer/view.h"

#include "game/level/scene_fixture.h"

namespace scenetest {
namespace {

// A target whose address alone matters: the tests compare ProcessControl.next and SceneSkipProcess
// with it, and since no process controller runs here its empty hooks are never called.
Process After = {nullptr, nullptr, nullptr, nullptr, nullptr};

// TearDown quits the scene before the base class drains the loader and checks the heap, so damage
// done by the quit itself also fails the test.
struct Scene : SceneTest {
    // GotoScriptScene, then the switch's init as the process controller makes it.
    void enter(const ScriptSceneDef *scene)
    {
        // The assertions below return only from enter (), which is why callers wrap it in
        // ASSERT_NO_FATAL_FAILURE; a bare call would let the test run on after a failed start.
        GotoScriptScene(scene, &After);
        ASSERT_EQ(ProcessControl.next, &ScriptSceneProcess);
        ASSERT_EQ(ScreenFade.step, 512);
        // Takes the request by hand, as the controller would, so that a next process seen later
        // was asked for by the scene itself.
        ProcessControl.next = nullptr;
        InitScriptScene();
        ASSERT_EQ(VSyncRate, 3);
        // The step is 16.16 fixed point. With a VSyncRate of 3, 60 blanks a second make 20
        // updates, and 30 / 20 = 1.5 = 0x18000.
        ASSERT_EQ(ScriptTimeStep, 0x18000) << "30 frames a second at 20 steps: 1.5 frames a step";
    }
    void TearDown() override
    {
        QuitScriptScene();
        SceneTest::TearDown();
    }
};

// One row's start as seen just after the update that made it: entry and script come from the row
// SceneMark has moved past, clear from the scene's viewport at that moment.
struct Start {
    int32_t step;
    DbaseEntry *entry;
    int32_t script;
    uint8_t clear;
};

// LevelExitMsgsA: rows 266/0 (clear), 266/1, 267/0; cues 930 -> 1200 (150 blanks), 931 -> 1201
// (120), 932 -> 1202. Scripts 0 and 1 of the test data end at frames 30 and 45, so at 1.5
// frames a step a row plays 19 and 29 updates after the one that started it.
TEST_F(Scene, RowsInOrderAndCuesAlternatingSlots)
{
    ASSERT_NO_FATAL_FAILURE(enter(&LevelExitMsgsA));
    std::vector<Start> starts;
    int32_t ended_at = 0, model_at = 0;
    bool bank0_at_start = false;
    // SceneMark moves on when a row starts, so the value kept from before the update names the row
    // that has just begun, not the one waiting.
    const ScriptSceneRow *mark = SceneMark;
    // The third sound is the last thing expected (t0 + 91, after the scene's end at t0 + 67), so
    // stopping there misses nothing; 400 only bounds a scene that hangs.
    for (int32_t i = 1; i <= 400 && sounds().size() < 3; i++) {
        step(UpdateScriptScene);
        if (!model_at && HeroModelBank[266].model)
            model_at = i;
        if (SceneMark != mark) {
            starts.push_back({i, mark->entry, mark->script, SceneViewport.clear_flag});
            if (starts.size() == 1) {
                bank0_at_start = bank_there(SfxBanks[0]);
                EXPECT_EQ(ScreenFade.step, -2048) << "the scene fades in as its first script starts";
                EXPECT_EQ(SceneStarted, 1);
                EXPECT_EQ(SceneStarting, 0);
            }
            mark = SceneMark;
        }
        if (!ended_at && ProcessControl.next == &After)
            ended_at = i;
    }
    ASSERT_EQ(starts.size(), 3u);
    const int32_t t0 = starts[0].step;
    EXPECT_TRUE(bank0_at_start) << "the first script waits for the first cue's bank";
    EXPECT_EQ(starts[0].entry, &HeroModelBank[266]);
    EXPECT_EQ(starts[0].clear, 1);
    // 30 frames at 1.5 a step are 20 updates with the starting one counted, hence 19 later; 45
    // frames are 30 updates, hence 29.
    EXPECT_EQ(starts[1].step, t0 + 19);
    EXPECT_EQ(starts[1].entry, &HeroModelBank[266]);
    EXPECT_EQ(starts[1].script, 1);
    EXPECT_EQ(starts[1].clear, 0);
    EXPECT_EQ(starts[2].step, t0 + 19 + 29);
    EXPECT_EQ(starts[2].entry, &HeroModelBank[267]);
    EXPECT_EQ(ended_at, t0 + 19 + 29 + 19) << "the row without an entry ends the scene";
    EXPECT_EQ(SceneStep, 1);
    EXPECT_EQ(HeroModelBank[266].model, nullptr) << "released when the next row's entry differed";
    EXPECT_EQ(HeroModelBank[267].model, nullptr);

    // The first cue is due one vertical blank after the start; each next one its blanks later
    // (3 a step).
    const std::vector<std::pair<int32_t, int32_t>> want = {{t0 + 1, 1200}, {t0 + 51, 1201}, {t0 + 91, 1202}};
    // step () ticks the sound before the update, so the blanks after a start at t0 begin in step
    // t0 + 1, and step t0 + k holds blanks 3k - 2 to 3k. The cues fall on blanks 1, 151 and 271,
    // which gives k = 1, 51 and 91.
    EXPECT_EQ(sounds(), want);
    std::vector<std::pair<std::string, int32_t>> banks; // loads and closes, with the step
    for (const Event &e : Events)
        if (e.what == "machine_load_sfx" || e.what == "sfx_bank_close")
            banks.push_back({e.what, e.step});
    const std::vector<std::pair<std::string, int32_t>> want_banks = {
        // 930 into slot 0 once the queue is idle: after the model and the queue's pause
        {"machine_load_sfx", model_at + LoaderPause},
        {"machine_load_sfx", t0 + LoaderPause}, // 931 into slot 1 once 930 is in and 1200 played
        {"sfx_bank_close", t0 + 51},    // slot 0's bank, once 1201 played from slot 1
        {"machine_load_sfx", t0 + 51},  // 932 into slot 0
        {"sfx_bank_close", t0 + 91},    // slot 1's, once 1202 played
    };
    // Only names and steps are compared, not slots. Where a close and a load share a step, as at
    // t0 + 51, their order is the one in which step () records them for a slot.
    EXPECT_EQ(banks, want_banks);
    EXPECT_EQ(SceneVabSlot, 1);
    EXPECT_EQ(SceneVabCue->bank, nullptr) << "the cue list has ended";
}

TEST_F(Scene, CrossPressedTwiceSwitchesOnce)
{
    ASSERT_NO_FATAL_FAILURE(enter(&LevelExitMsgsB));
    for (int32_t i = 0; i < 200 && SceneStarting; i++)
        step(UpdateScriptScene);
    ASSERT_EQ(SceneStarting, 0);
    // The start left a fade-in running; clearing it means the 512 below can come only from the
    // skip.
    ScreenFade = {0, 0, 0};
    // step () doesn't read the pads, so this press stays set for both updates and the second one
    // sees Cross pressed again.
    Pads[0].pad_pressed = PAD_CROSS;
    step(UpdateScriptScene);
    EXPECT_EQ(ProcessControl.next, &After);
    EXPECT_EQ(ScreenFade.step, 512);
    EXPECT_EQ(SceneStep, 1);
    // Request and fade are both wiped so that anything the second press wrote would show.
    ProcessControl.next = nullptr;
    ScreenFade = {0, 0, 0};
    step(UpdateScriptScene);
    EXPECT_EQ(ProcessControl.next, nullptr) << "a second press switches nothing";
    EXPECT_EQ(ScreenFade.step, 0);
    EXPECT_EQ(SceneStep, 1);
    Pads[0].pad_pressed = 0;
}

TEST_F(Scene, WithoutCuesTheFirstScriptStartsOnceItsModelIsLoaded)
{
    static const ScriptSceneRow rows[] = {{&HeroModelBank[271], 0, 1}, {nullptr, 0, 0}};
    static const SceneCue empty[] = {{nullptr, 0, 0}};
    const ScriptSceneDef cases[] = {{rows, empty, 0x1E0000}, {rows, nullptr, 0x1E0000}};
    for (const ScriptSceneDef &scene : cases) {
        const char *what = scene.cues ? "an empty cue list" : "no cues";
        ASSERT_NO_FATAL_FAILURE(enter(&scene));
        Events.clear();
        int32_t loaded_at = 0, started_at = 0;
        // The parts of step () are written out so that the model's arrival is noted between the
        // loader's step and the update: the script must start in that very update, with no wait
        // for a bank.
        for (int32_t i = 1; i <= 200 && !started_at; i++) {
            StepNumber++;
            loader_update();
            if (!loaded_at && HeroModelBank[271].model)
                loaded_at = i;
            UpdateScriptScene();
            if (SceneScript)
                started_at = i;
            // A pending node in either slot counts, whichever step it shows in, so the zero
            // expected below rules out loads through the whole wait.
            if (SfxBanks[0].node || SfxBanks[1].node)
                Events.push_back({i, "machine_load_sfx", 0});
        }
        EXPECT_NE(loaded_at, 0) << what;
        EXPECT_EQ(started_at, loaded_at) << what;
        int loads = 0;
        for (const Event &e : Events)
            loads += e.what == "machine_load_sfx";
        EXPECT_EQ(loads, 0) << what;
        QuitScriptScene();
        StepNumber = 0;
    }
}

TEST_F(Scene, QuitClosesTheBanksAndRestoresTheRate)
{
    ASSERT_NO_FATAL_FAILURE(enter(&LevelExitMsgsB));
    for (int32_t i = 0; i < 200 && SceneStarting; i++)
        step(UpdateScriptScene);
    // Without a bank in slot 0 the checks on closing would pass with nothing closed.
    ASSERT_TRUE(bank_there(SfxBanks[0]));
    Events.clear();
    QuitScriptScene();
    // 2 is the rate the fixture set before the scene raised it to 3.
    EXPECT_EQ(VSyncRate, 2);
    EXPECT_EQ(SceneStep, 1);
    for (const SfxBankRow &b : {SfxBanks[0], SfxBanks[1]}) {
        EXPECT_EQ(b.slot, -1) << "closed in the sound engine";
        EXPECT_EQ(b.block, nullptr) << "its file's block given back";
        EXPECT_EQ(b.node, nullptr);
    }
    EXPECT_EQ(SceneScript, nullptr);
    EXPECT_EQ(HeroModelBank[268].model, nullptr) << "the entry played last goes when the next row has another";
    int clears = 0;
    for (const Event &e : Events)
        clears += e.what == "draw_clear";
    EXPECT_EQ(clears, 1);
    InitScriptScene(); // for the fixture's own quit
}

TEST_F(Scene, GotoRestartsTheFadeEvenWhenTheSceneIsNext)
{
    // A fade already under way, with the scene already requested: a call that returned early for a
    // repeated request would leave step 0 and count 2 here.
    ScreenFade = {4096, 0, 2};
    ProcessControl.next = &ScriptSceneProcess;
    GotoScriptScene(&LevelExitMsgsA, &After);
    EXPECT_EQ(ScreenFade.step, 512);
    EXPECT_EQ(ScreenFade.count, 0);
    EXPECT_EQ(SceneSkipProcess, &After);
    EXPECT_EQ(SceneLevelConfig.scene, &LevelExitMsgsA);
    ProcessControl.next = nullptr;
    // Goto only makes the request, so the scene is started here to give TearDown one to quit.
    InitScriptScene();
}

TEST_F(Scene, ModeVariantBySide)
{
    // Level 31 takes all four sides, with side 0 giving the same scene as side 2. Level 4 has a
    // single scene even for side 3, and level 5 has none, so null is a valid answer.
    const struct {
        int32_t level;
        int16_t side;
        const ScriptSceneDef *want;
    } cases[] = {
        {31, 1, &SceneMibuData2}, {31, 2, &ScenePazoData2}, {31, 3, &SceneMibuPazoData2}, {31, 0, &ScenePazoData2},
        {9, 3, &SceneMibuPazoData}, {4, 3, &SceneMibuData3},  {22, 2, &ScenePazoData4},    {5, 1, nullptr},
    };
    // The fixture's SetUp doesn't reset SideA, so it is put back for the tests that follow.
    const int16_t kept = GameInfoState.SideA;
    for (const auto &c : cases) {
        GameInfoState.SideA = c.side;
        EXPECT_EQ(PickModeVariant(c.level), c.want) << "level " << c.level << ", side " << c.side;
    }
    GameInfoState.SideA = kept;
    InitScriptScene();
}

TEST_F(Scene, DrawingFadeCombinesTheScriptsFade)
{
    SceneLevelConfig.scene = &LevelExitMsgsA;
    InitScriptScene();
    // Set after the init, so that nothing the scene's start does to the fade can replace it.
    ScreenFade.level = 1024;
    ScriptFade = 2048;
    RenderScriptScene(&ProcessControl);
    EXPECT_EQ(CurrentViewport, &SceneViewport);
    // Each fade is taken as the light it leaves, 4096 - 1024 = 3072 and 4096 - 2048 = 2048, and
    // these multiply: 3072 * 2048 >> 12 = 1536, so the darkness is 2560. Simply adding the fades
    // would give 3072.
    EXPECT_EQ(RenderState.fade, 2560) << "4096 - (3072 * 2048 >> 12)";
    ScriptFade = 0;
}

} // namespace
} // namespace scenetest
