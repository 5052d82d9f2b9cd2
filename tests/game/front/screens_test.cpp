// The character select's taken heroes and computer picks, the level select's open levels
// against the saves on the card, team mode and the battle options, and the options screen's
// settings saved and read back.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "game/core/mal.h"
#include "game/core/maths.h"
#include "game/load/dbase.h"
#include "game/front/titles/battleopts.h"
#include "game/front/titles/charselect.h"
#include "game/level/enginepool.h"
#include "game/front/titles/levelselect.h"
#include "game/front/titles/optionsscreen.h"
#include "game/shell/gameinfo.h"
#include "game/shell/pads.h"
#include "game/shell/process.h"
#include "game/shell/shell.h"
#include "platform/data/archive.h"
#include "platform/data/card.h"
#include "platform/data/files_fixture.h"
#include "platform/data/folders.h"
#include "pc/host/platform.h"
#include "platform/settings.h"
#include "game/text/screenitems.h"
#include "render/textures/textureset.h"
#include "render/layer/subpool.h"
#include "sound/sound.h"

namespace {

struct Screens : testing::Test {
    static void SetUpTestSuite() { maths_init(); }
    void SetUp() override
    {
        // The heap is set up anew for each test: 1 << 16 is 64 KB, starting 1 MB into HeapArena.
        // Whatever a former test allocated there is given up as a whole, so no pointer into it may
        // be kept across tests.
        mal_init(&MainHeap, HeapArena + (1 << 20), 1 << 16);
        GraphicsMode = 0;
        InitGameOptions();
        ResetGameState();
        GameInfoState.CheatFlags = 0; // a new game keeps the cheat word
        memset(CardSlots, 0, sizeof CardSlots);
        CardStatus = CARD_OK;
        memset(Pads, 0, sizeof Pads);
        SfxLastAsked = -1;
    }
    // Clears all the pads first, so that the next update sees the buttons of one pad only. They
    // stay down until the next call, which is why the tests call press(0, 0) before a frame that
    // should be idle.
    void press(int32_t pad, uint32_t buttons)
    {
        for (auto &p : Pads)
            p.pad_pressed = 0;
        Pads[pad].pad_pressed = (int32_t)buttons;
    }
};

// --- Level select -------------------------------------------------------------------------

// The open types by what the card saves hold: types 0..3 always, 4..6 by trophies.
TEST_F(Screens, LevelSelectOpensExactlyTheWonLevels)
{
    struct Case {
        const char *what;
        int slot1[4], slot2[4]; // card-level trophies held by the saves in slots 1 and 2 (-1 none)
        int cheat;
        int open_card_rows; // open rows among types 4..6 once the screen is entered
    };
    // The better of the two saves counts alone: 2 and 3 trophies open 3 rows, not 5. The cheat
    // opens the three card types with four rows each, 3 x 4 = 12.
    const Case cases[] = {
        {"no save", {-1, -1, -1, -1}, {-1, -1, -1, -1}, 0, 0},
        {"one save with two", {6, 8, -1, -1}, {-1, -1, -1, -1}, 0, 2},
        {"the better of two saves", {6, 8, -1, -1}, {23, 24, 27, -1}, 0, 3},
        {"equal counts: the first", {6, 8, -1, -1}, {23, 24, -1, -1}, 0, 2},
        {"the all-levels cheat", {-1, -1, -1, -1}, {-1, -1, -1, -1}, 1, 12},
    };
    for (const Case &c : cases) {
        ResetGameState();
        GameInfoState.CheatFlags = 0;
        memset(CardSlots, 0, sizeof CardSlots);
        for (int i = 0; i < 4; i++) {
            if (c.slot1[i] >= 0) {
                CardSlots[0].HeroChoice[0] = 1;
                CardSlots[0].Game.Trophies[c.slot1[i]] = 1;
            }
            if (c.slot2[i] >= 0) {
                CardSlots[1].HeroChoice[0] = 2;
                CardSlots[1].Game.Trophies[c.slot2[i]] = 1;
            }
        }
        if (c.cheat)
            GameInfoState.CheatFlags |= 0x2000;
        LevelSelectInit();
        int open = 0;
        for (int t = 0; t < BATTLE_TYPES; t++) {
            // IsLevelUnlocked takes only the row and finds the type in SelectColumn, so the column
            // has to be set before the rows are asked.
            GameInfoState.SelectColumn = (uint8_t)t;
            for (int r = 0; r < 4; r++) {
                if (t < 4)
                    EXPECT_EQ(IsLevelUnlocked(r), 1) << c.what << ": type " << t << " row " << r;
                else
                    open += IsLevelUnlocked(r);
            }
        }
        EXPECT_EQ(open, c.open_card_rows) << c.what;
    }
}

TEST_F(Screens, LevelSelectCircleTakesEveryCardLevel)
{
    CardSlots[0].HeroChoice[0] = 1;
    CardSlots[0].Game.Trophies[6] = CardSlots[0].Game.Trophies[8] = 1;
    CardSlots[1].HeroChoice[0] = 2;
    for (int l : {23, 24, 27})
        CardSlots[1].Game.Trophies[l] = 1;
    CardStatus = CARD_PRESENT | CARD_USABLE;
    LevelSelectInit();
    // With 0 the call only counts what is left to take: level 6 is still locked after it, and
    // CIRCLE is what opens it.
    EXPECT_EQ(UnlockCardLevels(0), 2) << "the second slot's three are taken on entry, two remain";
    GameInfoState.SelectColumn = 4;
    GameInfoState.SelectRow = 0; // level 6, still locked
    press(0, 0);
    LevelSelectInput();
    EXPECT_STREQ(LevelSelectCardMessage(), LevelUnlockWithCard);
    press(0, PAD_CROSS);
    LevelSelectInput();
    EXPECT_EQ(SfxLastAsked, 909) << "a locked row refuses CROSS";
    press(0, PAD_CIRCLE);
    LevelSelectInput();
    EXPECT_EQ(SfxLastAsked, 918);
    EXPECT_EQ(IsLevelUnlocked(0), 1);
    EXPECT_EQ(UnlockCardLevels(0), 0);
    EXPECT_STREQ(LevelSelectCardMessage(), LevelNoMoreOnCard);
    // With CardStatus at 0 the message asks for a card, although there is nothing left to take:
    // the status comes before the count.
    CardStatus = 0;
    EXPECT_STREQ(LevelSelectCardMessage(), LevelInsertCard);
}

TEST_F(Screens, LevelSelectKeysStayWithinTheLists)
{
    LevelSelectInit();
    press(0, PAD_LEFT);
    LevelSelectInput();
    EXPECT_EQ(GameInfoState.SelectColumn, 0);
    EXPECT_EQ(SfxLastAsked, -1) << "LEFT on type 0 plays nothing";
    press(0, PAD_DOWN);
    LevelSelectInput();
    press(0, PAD_RIGHT);
    LevelSelectInput();
    EXPECT_EQ(GameInfoState.SelectColumn, 1);
    EXPECT_EQ(GameInfoState.SelectRow, 1) << "the row stays when the type changes";
    EXPECT_EQ(LevelSelectReload, 4);
    press(0, 0);
    // The level is worked out in the update, from the type and row the earlier calls left, so an
    // idle frame is enough to set NextGameMode to 18.
    LevelSelectUpdate();
    EXPECT_EQ(NextGameMode, 18) << "type 1 row 1 is level 18";
}

// The titles' and previews' animated textures step once a frame while the screen is up.
TEST_F(Screens, LevelSelectStepsTheAnimatedTexturesOfItsModels)
{
    // A texture file with one animated texture (4 frames, speed 64) and no scrolling ones.
    struct File {
        // 0x60 bytes are room enough: the last word written is that of frame 3 at 0x40 + 4 * 3 =
        // 0x4C, which ends at 0x50.
        uint8_t bytes[0x60] = {};
        void put(int at, int32_t v) { memcpy(bytes + at, &v, 4); }
        int32_t at(int at) const { int32_t v; memcpy(&v, bytes + at, 4); return v; }
    } files[2];
    TextureRecord records[2][1] = {};
    TextureSet kept[2];
    for (int k = 0; k < 2; k++) {
        File &f = files[k];
        f.put(0x18, 0x20);                    // the animation table
        // The 8 is counted from the start of the table, so the list lies at 0x20 + 8 = 0x28. A 0
        // stands for no list.
        f.put(0x20, 8), f.put(0x24, 0);       // its animated list at 0x28, no scrolling list
        f.put(0x28, 1);                       // one entry at 0x2C
        // Five words from 0x2C to 0x3F. The last, at 0x3C, starts at 0 and is the one the check at
        // the end reads: one step of speed 64 takes it to 64. The four frame words follow at 0x40.
        f.put(0x2C, 20), f.put(0x30, 0), f.put(0x34, 4), f.put(0x38, 64), f.put(0x3C, 0);
        for (int i = 0; i < 4; i++)
            f.put(0x40 + 4 * i, 0);
        TextureSet &set = HeroModelBank[199 + k].textures;
        kept[k] = set;
        set = {};
        set.texture_count = 1;
        set.textures = records[k];
        set.file = f.bytes;
        set.anim_table = f.bytes + 0x20;
    }
    // The check for 64 covers both calls: a step in LevelSelectInit as well as in the update would
    // leave 128.
    LevelSelectInit();
    press(0, 0);
    LevelSelectUpdate();
    for (int k = 0; k < 2; k++) {
        EXPECT_EQ(files[k].at(0x3C), 64) << "entry " << 199 + k << ": one step of speed 64";
        // The test sets point into files and records, which end with this function, so the old
        // sets have to go back before it returns.
        HeroModelBank[199 + k].textures = kept[k];
    }
}

// --- Character select ---------------------------------------------------------------------

TEST_F(Screens, CharSelectRefusesATakenHeroAndFillsTheComputerPlayers)
{
    GameInfoState.PlayerCount = 2;
    GameInfoState.GameKind = 1;
    CharSelectInit();
    ASSERT_NE(CharSelectors[0].card, CharSelectors[1].card) << "start cards differ";
    // Let both cursors settle, then player 0 picks; player 1 moves onto the same card.
    for (int i = 0; i < 20; i++) {
        press(0, 0);
        CharSelectUpdate();
    }
    press(0, PAD_CROSS);
    CharSelectUpdate();
    const int taken = CharSelectors[0].card;
    EXPECT_EQ(CharSelectors[0].flags & 1, 1u);
    EXPECT_EQ(GameInfoState.HeroChoice[0], CharCards[taken].hero);
    // The cursor is put on the taken card by hand instead of being steered there, and the idle
    // frames after it let it settle again before CROSS.
    CharSelectors[1].card = taken;
    for (int i = 0; i < 20; i++) {
        press(0, 0);
        CharSelectUpdate();
    }
    press(1, PAD_CROSS);
    CharSelectUpdate();
    EXPECT_EQ(SfxLastAsked, 909) << "the second CROSS on a taken card is refused";
    EXPECT_EQ(CharSelectors[1].flags & 1, 0u);
    press(1, PAD_RIGHT);
    CharSelectUpdate();
    for (int i = 0; i < 20; i++) {
        press(0, 0);
        CharSelectUpdate();
    }
    press(1, PAD_CROSS);
    CharSelectUpdate();
    ASSERT_EQ(CharSelectors[1].flags & 1, 1u);
    // The computer players pick 16 and 31 frames after the last human pick.
    int picked2 = -1, picked3 = -1;
    // f is the age of the last human pick in frames, since the update that made it ran just before
    // the loop. Only the first frame with the flag set is recorded, and 60 frames go well beyond
    // the 31 that are needed.
    for (int f = 1; f <= 60; f++) {
        press(0, 0);
        CharSelectUpdate();
        if (picked2 < 0 && (CharSelectors[2].flags & 1))
            picked2 = f;
        if (picked3 < 0 && (CharSelectors[3].flags & 1))
            picked3 = f;
    }
    EXPECT_EQ(picked2, 16) << "expected the first computer pick when the human pick is 16 frames old";
    EXPECT_EQ(picked3, 31);
    int heroes = 0;
    for (int p = 0; p < 4; p++) {
        EXPECT_GE(GameInfoState.HeroChoice[p], 1);
        // Each hero sets its own bit. Heroes 1, 3, 4 and 8 would give four bits, while a hero
        // chosen twice would set the same bit again and leave three.
        heroes |= 1 << GameInfoState.HeroChoice[p];
    }
    EXPECT_EQ(__builtin_popcount(heroes), 4) << "four different heroes";
}

TEST_F(Screens, ComputerPlayersOfTheAdventureTakeTheirTablesHeroes)
{
    GameInfoState.PlayerCount = 1;
    GameInfoState.GameKind = 4;
    GameInfoState.HeroChoice[0] = 1;
    // Player 1 may get either of two heroes, so a single call could miss a wrong one. Twenty calls
    // make it likely that both are seen.
    for (int i = 0; i < 20; i++) {
        int h1 = adventure_mode_head(1), h3 = adventure_mode_head(3);
        EXPECT_TRUE(h1 == 3 || h1 == 4) << "got " << h1;
        EXPECT_EQ(h3, 8);
    }
    // A second human player with hero 2 changes what the last player may get: 8 alone becomes 6 or
    // 8.
    GameInfoState.PlayerCount = 2;
    GameInfoState.HeroChoice[1] = 2;
    for (int i = 0; i < 20; i++) {
        int h3 = adventure_mode_head(3);
        EXPECT_TRUE(h3 == 6 || h3 == 8) << "got " << h3;
    }
    GameInfoState.HeroChoice[0] = 0;
    EXPECT_EQ(adventure_mode_head(1), 0) << "no pick of player 0 reads no table";
}

// --- Team mode and battle options ---------------------------------------------------------

TEST_F(Screens, TeamModePresetsSetTheTeams)
{
    team_mode_init();
    press(0, 0);
    TeamModeUpdate();
    EXPECT_EQ(GameInfoState.Teams, 0u);
    EXPECT_EQ(GameInfoState.PartnerChoice[0], 0xFF);
    press(0, PAD_RIGHT);
    TeamModeUpdate();
    EXPECT_EQ(SfxLastAsked, 901);
    EXPECT_EQ(GameInfoState.Teams, 1u);
    // Each entry names the partner of the player at that index: 0 goes with 1 and 2 with 3. The
    // leaders 0 and 2 are the first of each pair.
    const uint8_t partners[4] = {1, 0, 3, 2};
    EXPECT_EQ(memcmp(GameInfoState.PartnerChoice, partners, 4), 0);
    EXPECT_EQ(GameInfoState.TeamLeaderA, 0);
    EXPECT_EQ(GameInfoState.TeamLeaderB, 2);
    // Multiplying by 2048 and shifting right by 12 takes one half. The update for RIGHT moved the
    // bar from -290 to -284, this call moves it on to -281, and the 26 added gives -255. The call
    // is itself a glide step, so a second one would change the rectangle checked below.
    EXPECT_EQ(MoveTeamBar(0, -278), ((-290 + ((-278 + 290) * 2048 >> 12)) + ((-278 - (-290 + ((-278 + 290) * 2048 >> 12))) * 2048 >> 12)) + 26)
        << "the bar glides halfway each frame";
    // The bar's box is moved where the placing wrote it and the drawing reads it.
    PanelItem bar;
    sub_panel(sub_nth(4, GetEngineSlot(0)->first_sub), &bar);
    EXPECT_EQ(bar.rect.x0, -281) << "-290, halfway to -278 twice";
    EXPECT_EQ(bar.rect.x1, -161) << "120 wide";
    EXPECT_EQ(bar.rect.y0, -110) << "the placed top stays";
    EXPECT_EQ(bar.rect.y1, 10) << "the placed bottom stays";
    press(0, PAD_RIGHT);
    TeamModeUpdate();
    EXPECT_EQ(TeamModePreset, 0) << "RIGHT twice is VS BATTLE again";
    EXPECT_EQ(GameInfoState.Teams, 0u);
}

TEST_F(Screens, BattleOptionsKeepCupsAndDifficultyInRange)
{
    BattleOptionsInit();
    GameInfoState.WinsNeeded = 2;
    GameInfoState.AiSkill = 0;
    press(0, PAD_LEFT | PAD_DOWN);
    BattleOptionsUpdate();
    EXPECT_EQ(GameInfoState.WinsNeeded, 2);
    EXPECT_EQ(GameInfoState.AiSkill, 0);
    EXPECT_EQ(SfxLastAsked, -1) << "beyond either end plays nothing";
    // Five presses take the cups from 2 to 7 and two take the difficulty from 0 to 2; the others
    // have to change nothing.
    for (int i = 0; i < 8; i++) {
        press(0, PAD_RIGHT | PAD_UP);
        BattleOptionsUpdate();
    }
    EXPECT_EQ(GameInfoState.WinsNeeded, 7);
    EXPECT_EQ(GameInfoState.AiSkill, 2);
    EXPECT_EQ(TextCupsCount[0], '7');
    press(0, PAD_CROSS);
    BattleOptionsUpdate();
    EXPECT_EQ(GameInfoState.ExitFlags, 0x8008);
    EXPECT_EQ(SfxLastAsked, 402);

    // Values a damaged save left are brought into range when the screen opens.
    const struct {
        int16_t cups, skill, want_cups, want_skill;
        char digit;
    } damaged[] = {{40, -3, 7, 0, '7'}, {0, 9, 2, 2, '2'}, {-1, 1, 2, 1, '2'}};
    // The values are set before BattleOptionsInit here, since opening the screen is what brings
    // them into range. Cups of 40 end at the upper limit 7, while 0 and -1 both end at the lower
    // limit 2.
    for (const auto &d : damaged) {
        GameInfoState.WinsNeeded = d.cups;
        GameInfoState.AiSkill = d.skill;
        BattleOptionsInit();
        press(0, 0);
        BattleOptionsUpdate();
        EXPECT_EQ(GameInfoState.WinsNeeded, d.want_cups) << "cups " << d.cups;
        EXPECT_EQ(GameInfoState.AiSkill, d.want_skill) << "difficulty " << d.skill;
        EXPECT_EQ(TextCupsCount[0], d.digit) << "cups " << d.cups;
    }
}

// --- Options screen -----------------------------------------------------------------------

TEST_F(Screens, OptionsScreenChangesAreSavedAndReadBack)
{
    TempFolder temp;
    ASSERT_TRUE(temp.make("/tmp/zp-options-"));
    const char *had = std::getenv("ZIBBOPLOM_USER_FOLDER");
    // The text is copied because setenv may invalidate the pointer that getenv returned.
    // Afterwards had only tells whether the variable was set.
    std::string saved_env = had ? had : "";
    Settings saved = *settings();
    DataPath = ZP_TESTDATA_DIR "/usa/ZIBBPLOM.DAT"; // the test archive: one language, no LANGUAGE row
    setenv("ZIBBOPLOM_USER_FOLDER", temp.path().c_str(), 1);
    folders_reset_for_tests((temp.path() + "/prog/").c_str());
    settings_load();
    settings()->test_run = 0;

    OptionsInit();
    // The video page: the first option one step right, saved at once.
    for (int i = 0; i < 2; i++) {
        press(0, PAD_DOWN);
        OptionsUpdate();
    }
    press(0, PAD_CROSS);
    OptionsUpdate();
    ASSERT_EQ(OptionsPage, 3);
    char before[24], after[24];
    // OptionsRender is what fills VideoValues, so it has to run after a change before the text is
    // copied.
    OptionsRender(nullptr);
    memcpy(before, VideoValues[0], sizeof before);
    press(0, PAD_RIGHT);
    OptionsUpdate();
    OptionsRender(nullptr);
    memcpy(after, VideoValues[0], sizeof after);
    EXPECT_STRNE(before, after) << "RIGHT changes the first video option";
    const Settings changed = *settings();
    // The defaults wipe the changed value from memory, so that the text can only match again if
    // settings_load found it in the file.
    settings_defaults();
    settings_load();
    char reread[24];
    OptionsRender(nullptr);
    memcpy(reread, VideoValues[0], sizeof reread);
    EXPECT_STREQ(reread, after) << "the change was saved to settings.ini and read back";
    EXPECT_EQ(settings()->fullscreen, changed.fullscreen);
    EXPECT_EQ(settings()->window_w, changed.window_w);

    // The sound page changes the game's options in steps of 5.
    press(0, PAD_TRIANGLE);
    OptionsUpdate();
    ASSERT_EQ(OptionsPage, 0);
    // Row 0 opens page 1, just as row 2 opened page 3 above.
    press(0, PAD_CROSS);
    OptionsUpdate();
    ASSERT_EQ(OptionsPage, 1);
    GameOptions.music_volume = 100;
    press(0, PAD_DOWN);
    OptionsUpdate();
    press(0, PAD_LEFT);
    OptionsUpdate();
    EXPECT_EQ(GameOptions.music_volume, 95);

    *settings() = saved;
    // An unset variable and an empty one are not the same, so a variable that wasn't there before
    // is removed and not set to an empty text.
    if (had)
        setenv("ZIBBOPLOM_USER_FOLDER", saved_env.c_str(), 1);
    else
        unsetenv("ZIBBOPLOM_USER_FOLDER");
}

// With the five-language data the first page has a LANGUAGE row (EXIT moves to row 4); LEFT and
// RIGHT there change the language, which goes to settings.ini at once.
TEST_F(Screens, OptionsLanguageRowWrapsAndIsSaved)
{
    TempFolder temp;
    ASSERT_TRUE(temp.make("/tmp/zp-options-lang-"));
    const char *had = std::getenv("ZIBBOPLOM_USER_FOLDER");
    std::string saved_env = had ? had : "";
    Settings saved = *settings();
    // The archive is dropped before DataPath changes, so that archive_languages looks at the
    // European data and not at an archive opened earlier.
    archive_reset();
    DataPath = ZP_TESTDATA_DIR "/europe-v6/ZIBBPLOM.DAT";
    ASSERT_EQ(archive_languages(), 1) << "the converted European data carries the languages";
    setenv("ZIBBOPLOM_USER_FOLDER", temp.path().c_str(), 1);
    folders_reset_for_tests((temp.path() + "/prog/").c_str());
    settings_load();
    settings()->test_run = 0;
    settings()->language = 7; // outside 0..4
    OptionsInit();
    EXPECT_STREQ(TextLanguageRow, "<ENGLISH>") << "a language outside 0..4 shows English";
    EXPECT_EQ(CountPlaceRecs(options_place()), 8) << "title, band, box and five rows";
    for (int i = 0; i < 3; i++) {
        press(0, PAD_DOWN);
        OptionsUpdate();
    }
    ASSERT_EQ(OptionsCursor, 3);
    // The value put in was 7, but LEFT goes from the English that is shown, 0, and so ends at 4
    // and not at 6.
    press(0, PAD_LEFT);
    SfxLastAsked = -1;
    OptionsUpdate();
    EXPECT_EQ(SfxLastAsked, 400);
    EXPECT_EQ(settings()->language, 4) << "LEFT from English wraps to the last";
    EXPECT_STREQ(TextLanguageRow, "<ESPA\xD1OL>");
    settings_defaults();
    settings_load();
    EXPECT_EQ(settings()->language, 4) << "saved to settings.ini and read back";
    press(0, PAD_RIGHT);
    OptionsUpdate();
    EXPECT_EQ(settings()->language, 0) << "RIGHT from the last wraps to English";
    press(0, PAD_CROSS);
    OptionsUpdate();
    EXPECT_EQ(OptionsPage, 0) << "CROSS on LANGUAGE opens nothing";
    press(0, PAD_DOWN);
    OptionsUpdate();
    EXPECT_EQ(OptionsCursor, 4) << "EXIT is row 4";
    press(0, PAD_DOWN);
    OptionsUpdate();
    EXPECT_EQ(OptionsCursor, 4) << "nothing below EXIT";

    // Later tests with another DataPath must not find the European archive still open.
    archive_reset();
    *settings() = saved;
    if (had)
        setenv("ZIBBOPLOM_USER_FOLDER", saved_env.c_str(), 1);
    else
        unsetenv("ZIBBOPLOM_USER_FOLDER");
}

} // namespace
