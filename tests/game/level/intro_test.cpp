// The first-boot intro: its steps with their timers and sounds, the hand-back to the suspended
// level load, the settings that skip it and the demo key combination.
#include "game/level/intro.h"

#include "game/level/levelload.h"
#include "game/script/script.h"
#include "game/shell/gameinfo.h"
#include "platform/data/archive.h"
#include "render/textures/textureset.h"
#include "render/layer/view.h"

#include "game/level/scene_fixture.h"

namespace scenetest {
namespace {

struct Intro : SceneTest {};

TEST_F(Intro, SkipSettingsEndItAtTheFirstUpdate)
{
    for (int launcher = 0; launcher < 2; launcher++) {
        settings_defaults();
        settings()->launcher = 0;
        (launcher ? settings()->launcher : settings()->skip_intro) = 1;
        process_control_init(&ProcessControl, nullptr);
        Events.clear();
        InitIntro();
        EXPECT_EQ(IntroStepIndex, INTRO_STEPS);
        EXPECT_EQ(IntroStepTimer, 0);
        EXPECT_EQ(FirstBootDone, 1);
        step(UpdateIntro);
        const char *what = launcher ? "launcher" : "skip_intro";
        EXPECT_EQ(ProcessControl.next, &LevelLoadProcess) << what;
        EXPECT_EQ(ProcessControl.flags, 0x12u) << what << ": back to the level load, no new init";
        EXPECT_EQ(IntroStepTimer, -1) << what;
        EXPECT_TRUE(sounds().empty()) << what << ": no step played";
        QuitIntro();
    }
}

// The picture steps' files are pictures: the test archive's rows 139 and 138 hold 512 x 248
// title cards, rows bottom first. For a 240-row screen the first row is the picture's row
// 248 - 9 = 239 (its top 8 are skipped); its pixel 5 is the cards' background there, stored
// 15-bit blue low and converted to red low:
//   row 139, the sunburst's rim (16, 20, 70): 8 | 2 << 5 | 2 << 10 -> 2 | 2 << 5 | 8 << 10 = 8258
//   row 138, the sky's top (20, 30, 90): 11 | 3 << 5 | 2 << 10 -> 2 | 3 << 5 | 11 << 10 = 11362
TEST_F(Intro, PictureStepsNameTheArchivesPictures)
{
    const struct {
        int32_t step, row;
        uint16_t pixel5;
    } cases[] = {{0, 139, 8258}, {1, 138, 11362}};
    for (const auto &c : cases) {
        const DatEntry *file = IntroSteps[c.step].picture;
        ASSERT_EQ(file, &DatIndex[c.row]) << "step " << c.step;
        uint8_t *data = (uint8_t *)load_file_permanent(file);
        ASSERT_NE(data, nullptr) << "row " << c.row;
        uint16_t *picture = tga_convert(data, (uint32_t)file->size, 512, 240);
        mal_free(data, &MainHeap);
        ASSERT_NE(picture, nullptr) << "row " << c.row << " is a picture";
        EXPECT_EQ(picture[5], c.pixel5) << "row " << c.row << ": expected " << c.pixel5 << ", got "
                                        << picture[5];
        mal_free(picture, &MainHeap);
    }
}

// Pictures for 90 and 140 steps (their fourth sound 6 steps after the first three), then the
// scenes: each script (entries 203 and 204, script 0 of the test data: frames 0 to 29 at one
// frame a step) plays 29 updates after it started, and the scene's 20 steps are counted from
// the update in which it ended; their fourth sounds come 22 steps after the first three.
TEST_F(Intro, StepsPlayInOrderWithTheirTimersAndSounds)
{
    InitIntro();
    const int32_t scene2 = 1 + 90 + 140, scene3 = scene2 + 29 + 19, end = scene3 + 29 + 19;
    std::vector<int32_t> index_at;
    int32_t music_at = 0, dbase_shown_at[2] = {0, 0};
    for (int32_t i = 1; i <= end + 5 && !ProcessControl.next; i++) {
        step(UpdateIntro);
        index_at.push_back(IntroStepIndex);
        if (!music_at && MusicRequest == 1)
            music_at = i;
        for (int k = 0; k < 2; k++)
            if (!dbase_shown_at[k] && IntroDbase == &HeroModelBank[203 + k])
                dbase_shown_at[k] = i;
    }
    const std::vector<std::pair<int32_t, int32_t>> want = {
        {1, 950},       {1, 951},       {1, 952},       {7, 953},            // picture 139
        {91, 955},      {91, 956},      {91, 957},      {97, 958},           // picture 138
        {scene2, 960},  {scene2, 961},  {scene2, 962},  {scene2 + 22, 963},  // scene 203
        {scene3, 965},  {scene3, 966},  {scene3, 967},  {scene3 + 22, 968},  // scene 204
    };
    EXPECT_EQ(sounds(), want);
    ASSERT_GE((int32_t)index_at.size(), end);
    EXPECT_EQ(index_at[0], 1);
    EXPECT_EQ(index_at[89], 1) << "update 90: the first picture still shows";
    EXPECT_EQ(index_at[90], 2);
    EXPECT_EQ(index_at[scene2 - 1], 3);
    EXPECT_EQ(index_at[scene3 - 1], 4);
    EXPECT_EQ(dbase_shown_at[0], scene2);
    EXPECT_EQ(dbase_shown_at[1], scene3);
    EXPECT_EQ(music_at, scene3) << "the second scene asks for song 1";
    EXPECT_EQ(StepNumber, end) << "expected the hand-back in update " << end << ", got it in " << StepNumber;
    EXPECT_EQ(ProcessControl.next, &LevelLoadProcess);
    EXPECT_EQ(ProcessControl.flags, 0x12u);
    EXPECT_EQ(IntroDbase, nullptr) << "the last scene's entry is released once its script ended";
    EXPECT_EQ(HeroModelBank[204].model, nullptr);
    EXPECT_EQ(GameFrameCount, end);
    EXPECT_EQ(VSyncRate, 2);
    step(UpdateIntro);
    EXPECT_EQ(IntroStepTimer, -1) << "finished: nothing more happens";
    QuitIntro();
}

TEST_F(Intro, DrawsTheSceneMarksOnlyWhileASceneIsShown)
{
    InitIntro();
    RenderIntro(&ProcessControl);
    EXPECT_EQ(CurrentViewport, &IntroViewport);
    IntroDbase = &HeroModelBank[203];
    RenderIntro(&ProcessControl);
    IntroDbase = nullptr;
    int marks = 0;
    for (const Event &e : Events)
        marks += e.what == "DrawSceneMarks";
    EXPECT_EQ(marks, 1);
    QuitIntro();
}

TEST_F(Intro, WaitsForTheLoadQueue)
{
    InitIntro();
    step(UpdateIntro); // the first picture
    IntroStepTimer = 1;
    dbase_asload_with_anims(&HeroModelBank[5], nullptr);
    ASSERT_NE(loader_pending(), 0);
    UpdateIntro();
    EXPECT_EQ(IntroStepIndex, 1) << "no step while the queue is busy";
    EXPECT_EQ(IntroStepTimer, 1) << "tried again next time";
    loader_drain();
    UpdateIntro();
    EXPECT_EQ(IntroStepIndex, 2);
    dbase_release(&HeroModelBank[5]);
    QuitIntro();
}

// The first boot's wrapper: before the intro plays, the titles' music track and the menus'
// effect bank (archive entry 274) are loaded, and the first picture is up.
TEST_F(Intro, FirstBootLoadsTheTitlesMusicAndEffectBank)
{
    GameInfoState.LevelNumber = 40;
    CurrentMusic = {};
    SfxBankCount = 0;
    for (SlotEntry &e : SlotEntries)
        e = {nullptr, -1};
    Events.clear();
    CallTrace = [](const char *name) {
        record(name);
        if (std::string(name) == "music_load_track")
            Events.push_back({StepNumber, name, 0});
    };
    InitRunGame();
    bool music = false;
    for (const Event &e : Events)
        music |= e.what == "music_load_track";
    EXPECT_TRUE(music) << "the titles' track is asked for";
    EXPECT_EQ(CurrentMusic.file_bytes, DatIndex[MusicTable[40].music].size) << "level 40's music file";
    EXPECT_EQ(loader_pending(), 0) << "both loads have arrived before the intro starts";
    // The test archive's banks are all alike, so the asked-for file is told by its size.
    ASSERT_EQ(SfxBankCount, 1) << "expected one effect bank, got " << SfxBankCount;
    EXPECT_EQ(SfxBanks[0].file_bytes, DatIndex[274].size) << "archive entry 274";
    EXPECT_NE(DatIndex[274].size, DatIndex[273].size) << "the sizes tell the entries apart";
    EXPECT_GE(SfxBanks[0].slot, 0) << "the test archive's entry 274 is a bank: it opens";
    QuitIntro();
    sfx_banks_close();
    music_free();
}

using IntroDeath = Intro;

TEST_F(IntroDeath, StartL1R1SquareRunsTheDemoAndEndsTheProgram)
{
    InitIntro();
    Pads[0].pad_held = PAD_START | PAD_L1 | PAD_R1; // not all four: the intro goes on
    step(UpdateIntro);
    EXPECT_EQ(IntroStepIndex, 1);
    Pads[0].pad_held = PAD_START | PAD_L1 | PAD_R1 | PAD_SQUARE | PAD_CROSS;
    EXPECT_EXIT(UpdateIntro(), testing::ExitedWithCode(0),
                "The game asked to run the Flarn 3 demo, which the PC build can't.");
    Pads[0].pad_held = 0;
    QuitIntro();
}

} // namespace
} // namespace scenetest
