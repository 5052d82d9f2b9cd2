// Level loading: the arena definitions, the stages one a step from the test archive, quick
// load, the mode overlay's data, the titles' first load and a return to them, and a whole
// level chosen, loaded, run, decided and left through the in-level process.
#include <gtest/gtest.h>

#include "platform/data/archive.h"
#include "sound/vab.h"

#include <algorithm>
#include <cstring>

#include "game/camera/camera.h"
#include "game/core/ovlsection.h"
#include "game/front/titles/titles.h"
#include "game/hero/herohooks.h"
#include "game/level/levelload.h"
#include "game/level/loading.h"
#include "game/level/retry.h"
#include "game/level/scene.h"
#include "game/load/dbase.h"
#include "game/load/loader.h"
#include "game/modes/crate/plom.h"
#include "game/modes/modes.h"
#include "game/objects/naslist.h"
#include "render/layer/view.h"
#include "test_mode.h"

namespace {

using namespace testmode;

struct LevelLoad : LevelLoadFixture {
    void SetUp() override
    {
        LevelLoadFixture::SetUp();
        settings_defaults();
    }
};

TEST(ArenaDefs, EveryLevelTakesItsOwnRowOrItsKinds)
{
    struct Case {
        int16_t level;
        uint16_t kind_bits;
        int32_t subs, heap, slots, variant;
        const PrimCounts *config;
    } cases[] = {
        {25, 0, 100, 30 * 1024, 104, 2, &race_shell_info},      // its own row
        {23, 0, 130, 30 * 1024, 104, 0, &race_shell_info},      // the race kind's
        {24, 0x80, 130, 30 * 1024, 104, 4, &race_shell_info},   // alternative variant
        {26, 0, 130, 30 * 1024, 104, 3, &race_shell_info},
        {18, 0, 140, 20 * 1024, 64, 0, &polar_shell_info_b},
        {19, 0x80, 200, 25 * 1024, 104, 9, &polar_shell_info},  // the ice-push kind's
        {20, 0, 130, 15 * 1024, 44, 2, &polar_shell_info_b},
        {21, 0, 140, 15 * 1024, 64, 3, &polar_shell_info_b},
        {22, 0, 120, 20 * 1024, 64, 4, &polar_shell_info_b},
        {0, 0, 105, 18 * 1024, 30, 0, &plom_shell_info},        // level 0 through the crate kind
        {40, 0, 64, 4 * 1024, 8, 0, &titles_shell_info},
        {44, 0, 200, 25 * 1024, 104, 5, &polar_shell_info},
    };
    for (const Case &c : cases) {
        ResetGameState();
        GameInfoState.LevelNumber = c.level;
        GameInfoState.GameKind = c.kind_bits;
        LevelSpecs.Update = TitlesCheckIdle; // cleared by the choice
        SetupLevelSpecs(DefaultArenaDef);
        EXPECT_EQ(SubPoolCount, c.subs) << "level " << c.level;
        EXPECT_EQ(NasHeapSize, c.heap) << "level " << c.level;
        EXPECT_EQ(NasPoolUsed, c.slots) << "level " << c.level;
        EXPECT_EQ(NasPoolSlots, c.slots) << "level " << c.level;
        EXPECT_EQ(FirstNas, 4) << "level " << c.level;
        EXPECT_EQ(GameInfoState.LevelVariant, c.variant) << "level " << c.level;
        EXPECT_EQ(LevelConfig, c.config) << "level " << c.level;
        EXPECT_EQ(LevelSpecs.Update, nullptr) << "level " << c.level << ": the hooks are cleared";
    }
    EXPECT_EQ(DefaultArenaDef[22].key, ARENA_END_KEY) << "the table ends with key 999 after its 22 rows";
}

// The level camera's follows come from the set-up of the level's owner: the choice of a level
// clears those of the level before, and the set-up gives its own.
TEST_F(LevelLoad, TheLevelsSetUpGivesTheCameraItsFollows)
{
    static const auto junk = [](CameraRecord *, int32_t) {};
    struct Case {
        int16_t level;
        bool titles, podium, hub, final_boss;
    } cases[] = {
        {40, true, false, false, false}, // the titles
        {33, false, true, true, false},  // a warp room: the hub's set-up, which also has the podium's
        {43, false, true, true, false},  // the podium
        {31, false, false, false, true}, // the final boss fight
        {0, false, false, false, false}, // a crate level frames its heroes itself
    };
    for (const Case &c : cases) {
        SCOPED_TRACE("level " + std::to_string(c.level));
        ResetGameState();
        GameInfoState.LevelNumber = c.level;
        CameraFollows = {junk, junk, junk, junk};
        SetupLevelSpecs(DefaultArenaDef);
        EXPECT_EQ(CameraFollows.titles, nullptr) << "the follows of the level before stay";
        EXPECT_EQ(CameraFollows.hub, nullptr) << "the follows of the level before stay";
        ASSERT_NE(GameBoot, nullptr);
        GameBoot();
        EXPECT_EQ(CameraFollows.titles != nullptr, c.titles);
        EXPECT_EQ(CameraFollows.podium != nullptr, c.podium);
        EXPECT_EQ(CameraFollows.hub != nullptr, c.hub);
        EXPECT_EQ(CameraFollows.final_boss != nullptr, c.final_boss);
    }
    CameraFollows = CameraFollowsRecord{};
    LevelSpecs = LevelSpecsRecord{};
}

TEST_F(LevelLoad, StagesRunOneAStepInTheirOrder)
{
    GameInfoState.LevelNumber = TestLevel;
    InitLevelLoad();
    ASSERT_EQ(LevelLoadStage, 0);
    std::vector<int32_t> stages = {0};
    for (int i = 0; i < 400 && LevelLoadStage != 9; i++) {
        const int32_t before = LevelLoadStage;
        loader_update();
        UpdateLevelLoad();
        if (LevelLoadStage != before)
            stages.push_back(LevelLoadStage);
    }
    EXPECT_EQ(stages, (std::vector<int32_t>{0, 1, 2, 6, 4, 7, 9}));
    EXPECT_EQ(calls_of({"SetUp", "FirstInit", "Init"}), (std::vector<std::string>{"SetUp", "FirstInit", "Init"}));
    EXPECT_EQ(ProcessControl.next, &RetryProcess);
    EXPECT_EQ(ScreenFade.step, 768) << "stage 7 fades out to the level";
    EXPECT_EQ(LoadingControl.current, &LoadingProcess);
    EXPECT_EQ(FirstNas, 6);
    EXPECT_EQ(NasPoolUsed, 24);
    ASSERT_NE(NasPool, nullptr) << "the pool is laid at stage 1";
    EXPECT_EQ(GameInfoState.LevelRecord, TestMapEntry);
    loader_drain();
    EXPECT_NE(HeroModelBank[TestMapEntry].model, nullptr) << "the map scene";
    EXPECT_NE(HeroModelBank[TestPreloadEntry].model, nullptr) << "the mode's pre-load entry";
    EXPECT_NE(HeroModelBank[TestFurtherEntry].model, nullptr) << "the level record's further entry";
    for (int c : {1, 3, 5, 7})
        EXPECT_NE(HeroModelBank[DefaultHeroModels[c]].model, nullptr) << "hero " << c;
    EXPECT_EQ(HeroModelBank[28].model_file, HeroModelBank[29].model_file) << "the English panel";
}

TEST_F(LevelLoad, StageWaitsWhileAReadIsPending)
{
    GameInfoState.LevelNumber = TestLevel;
    InitLevelLoad();
    for (int i = 0; i < 400 && LevelLoadStage != 6; i++) {
        loader_update();
        UpdateLevelLoad();
    }
    ASSERT_EQ(LevelLoadStage, 6);
    ASSERT_NE(loader_pending(), 0) << "stage 2 queued the heroes' models";
    UpdateLevelLoad(); // no loader step: the reads stay pending
    EXPECT_EQ(LevelLoadStage, 6) << "expected no stage while reads are pending";
}

TEST_F(LevelLoad, QuickLoadRunsEveryStageInOneUpdateWithoutTheScreen)
{
    settings()->skip_loading = 1;
    GameInfoState.LevelNumber = TestLevel;
    FrameCount = 17;
    InitLevelLoad();
    CurrentViewport = nullptr;
    UpdateLevelLoad();
    EXPECT_EQ(LevelLoadStage, 9);
    RenderLevelLoad(nullptr);
    EXPECT_EQ(CurrentViewport, nullptr) << "expected no loading screen drawn";
    ASSERT_NE(LoadingIconEngine.first_sub, nullptr);
    EXPECT_EQ(LoadingIconEngine.first_sub->rs.angles.x, 0) << "expected the icon never animated";
    EXPECT_EQ(loader_pending(), 0);
}

TEST_F(LevelLoad, LoadingScreenRunsFromStageTwo)
{
    GameInfoState.LevelNumber = TestLevel;
    FrameCount = 17;
    InitLevelLoad();
    for (int i = 0; i < 400 && LevelLoadStage < 2; i++) {
        loader_update();
        UpdateLevelLoad();
    }
    CurrentViewport = nullptr;
    RenderLevelLoad(nullptr);
    EXPECT_EQ(CurrentViewport, &LoadingViewport);
    UpdateLevelLoad();
    ASSERT_NE(LoadingIconEngine.first_sub, nullptr);
    EXPECT_NE(LoadingIconEngine.first_sub->rs.angles.y, 0) << "the icon turns from stage 2 on";
}

TEST_F(LevelLoad, TwoLevelsOfOneModeRestoreItsOverlayOnce)
{
    ArenaDefs = DefaultArenaDef;
    auto enter = [](int16_t level) {
        GameInfoState.LevelNumber = level;
        LoadModeOverlay();
    };
    enter(0);
    EXPECT_STREQ(PlomPlaceholder.name, "plom");
    std::strcpy(PlomPlaceholder.name, "changed");
    enter(1);
    EXPECT_STREQ(PlomPlaceholder.name, "changed") << "a second crate level keeps the mode's data";
    enter(5);
    EXPECT_EQ(overlay_loaded(), 726);
    enter(2);
    EXPECT_STREQ(PlomPlaceholder.name, "plom") << "after another mode the crate data starts afresh";
}

TEST_F(LevelLoad, FirstTitlesLoadPlaysTheIntroFirstAndNoMusic)
{
    ArenaDefs = DefaultArenaDef;
    settings()->skip_loading = 1;
    GameInfoState.LevelNumber = TITLES_LEVEL;
    FirstBootDone = 1;
    InitLevelLoad();
    EXPECT_EQ(ProcessControl.next, &RunGame);
    EXPECT_EQ(ProcessControl.flags, 0x1Du);
    UpdateLevelLoad();
    EXPECT_EQ(LevelLoadStage, 9);
    EXPECT_EQ(count_of("music_load_track"), 0);
    EXPECT_EQ(count_of("music_play_level"), 0);
    EXPECT_EQ(LoadingControl.current, &LoadingProcess) << "the icon follows the intro";
}

TEST_F(LevelLoad, ReturnToTheTitlesLoadsItsMusicAndBankAndPlaysItsScene)
{
    ArenaDefs = DefaultArenaDef;
    settings()->skip_loading = 1;
    GameInfoState.LevelNumber = TITLES_LEVEL;
    FirstBootDone = 0;
    InitLevelLoad();
    EXPECT_EQ(ProcessControl.next, nullptr);
    UpdateLevelLoad();
    EXPECT_EQ(calls_of({"music_load_track", "music_play_level"}),
              (std::vector<std::string>{"music_load_track", "music_play_level"}));
    // The effect table was cleared and the titles' bank (entry 273) asked for first.
    ASSERT_GE(SfxBankCount, 1);
    EXPECT_EQ(SfxBanks[0].file_bytes, DatIndex[273].size);
    EXPECT_EQ(LoadingControl.current, &LoadingProcess2);
}

// The titles draw their backdrop and logo from entry 199 and the level select's previews from
// entries 200 and 201: all three come with the level, on a first load as on a return.
TEST_F(LevelLoad, TitlesLoadTheModelsTheirScreensDraw)
{
    for (int32_t first_boot : {1, 0}) {
        ArenaDefs = DefaultArenaDef;
        settings()->skip_loading = 1;
        GameInfoState.LevelNumber = TITLES_LEVEL;
        FirstBootDone = first_boot;
        InitLevelLoad();
        UpdateLevelLoad();
        ASSERT_EQ(LevelLoadStage, 9);
        loader_drain();
        for (int32_t entry : {199, 200, 201}) {
            EXPECT_NE(HeroModelBank[entry].model, nullptr) << "entry " << entry << ", first boot " << first_boot;
            EXPECT_GT(HeroModelBank[entry].textures.texture_count, 0) << "entry " << entry << ", first boot " << first_boot;
        }
    }
}

// The whole life of a level: chosen, loaded a stage a step, run until the mode decides, faded
// out after the exit delay, quit, and the next level that the exit asked for loaded.
TEST_F(LevelLoad, LevelIsLoadedRunDecidedAndLeft)
{
    GameInfoState.LevelNumber = TestLevel;
    TestMode.decide_at = 5;
    ProcessControl.next = &LevelLoadProcess;
    int i = 0;
    for (; i < 600 && ProcessControl.current != &RetryProcess; i++)
        step();
    ASSERT_EQ(ProcessControl.current, &RetryProcess) << "the level never started";
    EXPECT_EQ(LevelLoadStage, 9);
    for (; i < 1200 && !(ProcessControl.current == &LevelLoadProcess && GameInfoState.LevelNumber == 40); i++)
        step();
    EXPECT_EQ(GameInfoState.LevelNumber, 40) << "the exit's next level";
    EXPECT_EQ(count_of("Quit"), 1) << "QuitLevel ran the mode's Quit hook";
    auto quit = std::find(TestMode.calls.begin(), TestMode.calls.end(), "Quit");
    EXPECT_EQ(std::find(quit, TestMode.calls.end(), "Update"), TestMode.calls.end())
        << "no step of the level after its end";
    // Decided at step 5: from the next step the pause holds the level (its exit is asked)
    // while the delay and the fade-out run.
    EXPECT_EQ(TestMode.steps, 5);
    EXPECT_EQ(ProcessControl.current, &LevelLoadProcess);
    for (; i < 1800 && ProcessControl.current != &RetryProcess; i++)
        step();
    EXPECT_EQ(ProcessControl.current, &RetryProcess) << "the titles were loaded";
    EXPECT_EQ(LevelSpecs.Update, TitlesUpdateLevel);
}

} // namespace

// The heroes' models are queued by their asset lists; an extra hero's bank too, from the rows
// its made files are lent to (970 + 22n and the next), with all its animations.
TEST_F(LevelLoad, AnExtraHerosBankIsQueuedByItsAssetLists)
{
    static const uint16_t none[10] = {};
    static const uint16_t plain[10] = {0, 1};
    static const uint16_t extra[10] = {0, 283};
    // Hero 1's on-foot files: entry 1's, lent to rows 992 and 993.
    int32_t sizes[2];
    uint8_t *files[2] = {archive_own_file(0, &sizes[0]), archive_own_file(1, &sizes[1])};
    ASSERT_TRUE(files[0] && files[1]);
    archive_lend(992, files[0], sizes[0]);
    archive_lend(993, files[1], sizes[1]);
    archive_lay_out();
    GameInfoState.LevelNumber = TestLevel;
    for (int32_t p = 0; p < 4; p++)
        GameInfoState.LevelHeroes[p] = p == 0 ? 1 : 9;
    int32_t pending[3];
    const uint16_t *tables[3] = {none, plain, extra};
    for (int32_t t = 0; t < 3; t++) {
        loader_drain();
        HeroHooks.HeroModels = tables[t];
        HeroHooks.HeroModelsAlt = nullptr;
        QueueHeroModels();
        pending[t] = loader_pending();
    }
    EXPECT_GT(pending[1], pending[0]) << "entry 1's list is queued";
    EXPECT_GT(pending[2], pending[0]) << "entry 283, hero 1's on-foot bank, is queued too";
    loader_drain();
    const DbaseEntry &bank = HeroModelBank[283];
    EXPECT_NE(bank.model, nullptr) << "loaded from the lent rows";
    EXPECT_EQ(bank.anim_names, nullptr) << "with all its animations";
    dbase_release(&HeroModelBank[283]);
    dbase_release(&HeroModelBank[1]);
    archive_lend(992, nullptr, 0);
    archive_lend(993, nullptr, 0);
    archive_lay_out();
    free(files[0]);
    free(files[1]);
}
