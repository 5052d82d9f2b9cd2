// The memory-card screens: the slot list's moves, the panels' texts and statistics groups, the
// question, the save menu's states, a save written to the slot files and read back equal, a
// failed write and a damaged slot file, and the load menu.
#include <sys/stat.h>

#include "game/front/save/savemenu_fixture.h"
#include "sound/engine.h"
#include "sound/engine_local.h"
#include "game/level/levelload.h"
#include "game/load/dbase.h"
#include "game/shell/shell.h"
#include "game/level/retry.h"
#include "platform/data/files_fixture.h"

namespace {

using SaveMenu = SaveMenuFixture;

// Engine slots and rows the screens lay out.
constexpr int32_t Stats = 3, Prompt = 1;
// The panel of slot n is engine slot 4 + n, so slots 0 to 3 use 4 to 7. Inside a panel the hero
// icons follow the name and the percentage as items 3 to 6, one for each player.
constexpr int32_t FirstSlotPanel = 4, Name = 1, Percent = 2;
constexpr int32_t Title = 12, Action = 13, ExitLine = 14;

// Each group is an icon item with its count right after it: group 3 has its icon at 1 + 2 * 3 = 7
// and its count at 8.
int32_t group_count(int32_t g)
{
    return 2 + 2 * g;
}

TEST_F(SaveMenu, SlotListMovesByRowsAndInReadingOrder)
{
    struct Case {
        int32_t from;
        uint32_t buttons;
        int32_t to;
    };
    // Slot 0 top left, 1 top right, 2 bottom left, 3 bottom right.
    const Case cases[] = {
        {0, PAD_RIGHT, 1}, {1, PAD_RIGHT, 2}, {3, PAD_RIGHT, 0}, {0, PAD_LEFT, 3}, {2, PAD_LEFT, 1},
        {0, PAD_DOWN, 2}, {3, PAD_UP, 1}, {1, PAD_DOWN, 3}, {2, PAD_UP, 0},
        {0, PAD_UP | PAD_DOWN, 0},            // up and down on one frame undo each other
        {1, PAD_UP | PAD_DOWN, 1},
        {0, PAD_UP | PAD_RIGHT, 3},           // up (to 2) first, then right
        {2, PAD_LEFT | PAD_RIGHT, 2},
        {1, PAD_DOWN | PAD_LEFT, 2},          // down to 3, then left
    };
    for (const Case &c : cases) {
        InitSaveMenu();
        CardSlotIndex = c.from;
        // Cleared so that the sound of the case before can't pass for this one. The moves that
        // cancel out are expected to play the cursor sound too, so 400 alone doesn't show that the
        // slot changed.
        SfxLastAsked = -1;
        frame(c.buttons);
        EXPECT_EQ(CardSlotIndex, c.to) << "from " << c.from << " with buttons " << std::hex << c.buttons;
        EXPECT_EQ(SfxLastAsked, 400) << "a move plays the cursor sound";
        // Bit 0 of the slot number is the column and bit 1 the row: slot 2 has bit 0 clear and bit
        // 1 set, which gives x 40 and y 124.
        EXPECT_EQ(GetEngineSlot(2)->position.x, c.to & 1 ? 320 : 40) << "the highlight follows, from " << c.from;
        EXPECT_EQ(GetEngineSlot(2)->position.y, c.to & 2 ? 124 : 30) << "the highlight follows, from " << c.from;
    }
}

TEST_F(SaveMenu, AllSlotsEmptyShowEmptyAndNoStatistics)
{
    InitSaveMenu();
    frame();
    for (int32_t n = 0; n < 4; n++) {
        EXPECT_EQ(text(FirstSlotPanel + n, Name), "EMPTY") << "slot " << n;
        // 0x8000 + 150 is 32918, which a signed 16-bit number can't hold; the cast wraps it to
        // -32618, and that is the value the item's x is compared with.
        EXPECT_EQ(item(FirstSlotPanel + n, Name)->x, (int16_t)(0x8000 + 150)) << "centred in the slot";
        EXPECT_EQ(text(FirstSlotPanel + n, Percent), "") << "no completion in an empty slot";
        for (int32_t i = 0; i < 4; i++)
            EXPECT_EQ(item(FirstSlotPanel + n, 3 + i)->frame, 0) << "no hero icons, slot " << n;
    }
    for (int32_t g = 0; g < 5; g++) {
        EXPECT_FALSE(shown(Stats, 1 + 2 * g)) << "group " << g << "'s icon is hidden";
        EXPECT_FALSE(shown(Stats, group_count(g))) << "group " << g << "'s count is hidden";
    }
    EXPECT_EQ(text(Stats, Title), "SELECT A GAME SAVE");
    // The space after \xFC ends the escape. A hex escape takes in all the hex digits that follow
    // it, so the B of BUTTON directly behind it would be read as part of the number.
    EXPECT_EQ(text(Stats, Action), "PRESS \xFC BUTTON TO SAVE");
    EXPECT_EQ(text(Stats, ExitLine), "PRESS \xFE BUTTON TO EXIT WITHOUT SAVING");
}

// Awards worked out by hand: the completion adds 1 for each award byte that is not 0, 2 more
// for a platinum relic and 8 for a beaten boss; the statistics are trophies, gems (the sum),
// crystals (the sum), relics won and platinum extras (value - 1 over bytes of 2 or more).
TEST_F(SaveMenu, UsedSlotShowsItsNameCompletionAndCounts)
{
    struct Case {
        const char *what;
        int trophies, gem_levels, gem_value, crystal_levels, relics, platinum_levels, platinum_value, bosses;
        int stage;
        const char *percent;
        const char *counts[5];
        // The stage decides how many groups are laid out, 100 apart and centred on 280: three at
        // 180 to 380, four at 130 to 430, five at 80 to 480.
        int16_t xs[5]; // -1 hidden
    };
    const Case cases[] = {
        // 10 + 10 + 10 + 4 + 8 = 42
        {"forty-two", 10, 10, 1, 10, 4, 0, 0, 1, 0, "042%", {"10", "10", "10", "04", "00"}, {180, 280, 380, -1, -1}},
        // 7 trophies, 3 levels holding 3 gems each (9, completion 3), 7 crystals, relics on 2
        // levels of which one platinum (value 3: 2 extra, completion 1 + 1 + 2): 7 + 3 + 7 + 4 = 21
        {"sums and platinum", 7, 3, 3, 7, 2, 1, 3, 0, 1, "021%", {"07", "09", "07", "02", "02"},
         {130, 230, 330, 430, -1}},
        // Everything on all 33 levels, platinum relics and bosses: 33 x (4 + 2 + 8) = 462
        {"all", 33, 33, 1, 33, 33, 33, 2, 33, 2, "462%", {"33", "33", "33", "33", "33"}, {80, 180, 280, 380, 480}},
        {"stage 3 lays out as 0", 1, 0, 0, 0, 0, 0, 0, 0, 3, "001%", {"01", "00", "00", "00", "00"},
         {180, 280, 380, -1, -1}},
    };
    for (const Case &c : cases) {
        // Each case needs a record free of the awards of the one before: the last case expects
        // 001% straight after the case with 462%.
        fill_save(&CardSlots[1], "ZED     ", 4);
        GameInfo &g = CardSlots[1].Game;
        for (int l = 0; l < c.trophies; l++)
            g.Trophies[l] = 1;
        for (int l = 0; l < c.gem_levels; l++)
            g.Gems[l] = (uint8_t)c.gem_value;
        for (int l = 0; l < c.crystal_levels; l++)
            g.Crystals[l] = 1;
        for (int l = 0; l < c.relics; l++)
            g.Relics[l] = 1;
        // This runs after the relics loop because it raises the first of the relics already won.
        // With 2 relics and 1 platinum of value 3, level 0 ends at 3 and level 1 at 1, so the
        // groups show 2 relics and 3 - 1 = 2 extras.
        for (int l = 0; l < c.platinum_levels; l++)
            g.Relics[l] = (uint8_t)c.platinum_value;
        for (int l = 0; l < c.bosses; l++)
            g.BossesBeaten[l] = 1;
        g.SecretLevel = c.stage;
        InitSaveMenu();
        frame(PAD_RIGHT); // to slot 1
        EXPECT_EQ(text(FirstSlotPanel + 1, Name), "ZED     ") << c.what;
        EXPECT_EQ(text(FirstSlotPanel + 1, Percent), c.percent) << c.what;
        EXPECT_EQ(item(FirstSlotPanel + 1, 3)->frame, IconImage[4]) << c.what << ": player 1's hero icon";
        EXPECT_EQ(item(FirstSlotPanel + 1, 4)->frame, 0) << c.what << ": no hero for player 2";
        for (int32_t i = 0; i < 5; i++) {
            // A count in the table is compared only where its group is shown. The first case has 4
            // relics, but stage 0 hides that group, so only the hiding is checked there.
            EXPECT_EQ(shown(Stats, group_count(i)), c.xs[i] >= 0) << c.what << ": group " << i;
            EXPECT_EQ(shown(Stats, 1 + 2 * i), c.xs[i] >= 0) << c.what << ": group " << i << "'s icon";
            if (c.xs[i] >= 0) {
                EXPECT_EQ(text(Stats, group_count(i)), c.counts[i]) << c.what << ": group " << i;
                EXPECT_EQ(item(Stats, group_count(i))->x, c.xs[i]) << c.what << ": group " << i;
                EXPECT_EQ(item(Stats, 1 + 2 * i)->x, c.xs[i]) << c.what << ": group " << i << "'s icon";
            }
        }
        EXPECT_EQ(text(Stats, Action), "PRESS \xFC BUTTON TO OVERWRITE") << c.what;
        frame(PAD_LEFT); // back to the empty slot 0: its statistics are hidden again
        EXPECT_FALSE(shown(Stats, group_count(0))) << c.what;
        EXPECT_EQ(text(Stats, Action), "PRESS \xFC BUTTON TO SAVE") << c.what;
    }
}

TEST_F(SaveMenu, QuestionFlipsAndLeadsToEitherMenu)
{
    struct Case {
        uint32_t first; // pressed before CROSS
        int32_t step, shown_title;
    };
    // The answer starts at 1, which leads to the save menu (step 1); one flip leads to the load
    // menu (step 2). UP and DOWN together count as a single flip here, unlike in the slot list,
    // where they undo each other.
    const Case cases[] = {{0, 1, 0}, {PAD_LEFT, 2, 1}, {PAD_DOWN, 2, 1}, {PAD_UP | PAD_DOWN, 2, 1}};
    for (const Case &c : cases) {
        InitCardMenu();
        EXPECT_EQ(SaveMenuStep, 0);
        EXPECT_EQ(SaveMenuYesNo, 1);
        if (c.first) {
            frame(c.first);
            EXPECT_EQ(SfxLastAsked, 400);
        }
        frame(PAD_CROSS);
        EXPECT_EQ(SfxLastAsked, 402);
        EXPECT_EQ(SaveMenuStep, c.step) << "after " << std::hex << c.first;
        // The title is read after one more frame, because the frame with CROSS only changes the
        // step and the chosen menu draws its own texts in the next.
        frame();
        EXPECT_EQ(text(Stats, Title), c.shown_title ? "SELECT GAME TO LOAD" : "SELECT A GAME SAVE");
    }
}

TEST_F(SaveMenu, SaveMenuStatesAndTheirButtons)
{
    struct Case {
        const char *what;
        bool used;                 // slot 0 holds a save
        uint32_t presses[3];       // frame by frame, 0 ends
        int32_t state;             // SaveMenuState at the end
        int32_t sound;             // the last sound asked for (-1 none)
        bool leaves;               // RetryProcess is next, with the replay bit
    };
    const Case cases[] = {
        {"cross on an empty slot asks for the name", false, {PAD_CROSS}, SAVE_NAMING, 402, false},
        {"cross on a used slot asks first", true, {PAD_CROSS}, SAVE_CONFIRM, -1, false},
        {"square confirms the overwrite", true, {PAD_CROSS, PAD_SQUARE}, SAVE_NAMING, 402, false},
        {"cross doesn't confirm", true, {PAD_CROSS, PAD_CROSS}, SAVE_CONFIRM, -1, false},
        {"triangle goes back to the list quietly", true, {PAD_CROSS, PAD_TRIANGLE}, SAVE_CHOOSE, -1, false},
        {"triangle leaves", false, {PAD_TRIANGLE}, SAVE_LEAVING, 405, true},
    };
    for (const Case &c : cases) {
        // Google Test runs SetUp once for a test, not for each case of a table. The call by hand
        // gives every case a fresh start, so that a slot filled for one isn't still used in the
        // next.
        SetUp();
        if (c.used)
            fill_save(&CardSlots[0], "OLD     ", 2);
        InitSaveMenu();
        for (uint32_t p : c.presses) {
            if (!p)
                break;
            // Cleared before each press, so that the check sees only what the last one asked for.
            // For CROSS then TRIANGLE on a used slot that is -1: going back to the list is silent,
            // while leaving plays 405.
            SfxLastAsked = -1;
            frame(p);
        }
        EXPECT_EQ(SaveMenuState, c.state) << c.what;
        EXPECT_EQ(SfxLastAsked, c.sound) << c.what;
        EXPECT_EQ(ProcessControl.next == &RetryProcess, c.leaves) << c.what;
        EXPECT_EQ((GameInfoState.ExitFlags & 0x200) != 0, c.leaves) << c.what;
    }
}

TEST_F(SaveMenu, PromptsShowTheirMessages)
{
    fill_save(&CardSlots[0], "OLD     ", 2);
    InitSaveMenu();
    frame(PAD_CROSS);
    // The first frame handles CROSS and changes the state to SAVE_CONFIRM; the prompt's texts are
    // read after a second frame in that state.
    frame();
    EXPECT_EQ(text(Prompt, 0), "SAVE GAME");
    EXPECT_EQ(text(Prompt, 1), "\r08CONFIRM OVERWRITE\n\nPRESS \xFF TO SAVE\r25PRESS \xFE TO EXIT\r17WITHOUT SAVING");
}

// The name entry typed through and DONE chosen; then one frame of the saving message.
void save_into(int32_t slot, const char *letters_from_a)
{
    // The caller gets the menu back in SAVE_SAVING. The frame it runs next takes the state on to
    // SAVE_DONE or SAVE_FAILED.
    InitSaveMenu();
    for (int32_t i = 0; i < slot; i++)
        SaveMenuFixture::frame(PAD_RIGHT);
    SaveMenuFixture::frame(PAD_CROSS);
    // A used slot asks before it is overwritten, an empty one goes straight to the name.
    // FailedWriteIsShownAndKeepsTheOldFile needs both: its first round puts a save in slot 1 and
    // its second round finds it there.
    if (SaveMenuState == SAVE_CONFIRM)
        SaveMenuFixture::frame(PAD_SQUARE);
    ASSERT_EQ(SaveMenuState, SAVE_NAMING);
    // Each letter from A: that many steps right (the top row), then CROSS, then back to A.
    for (const char *l = letters_from_a; *l; l++) {
        // For BED the cursor goes 1, 4 and 3 steps right and as many back. Coming back to A each
        // time keeps the count for a letter independent of the one before. Only capital letters of
        // the top row can be typed, since the count is *l - 'A'.
        for (int32_t k = 0; k < *l - 'A'; k++)
            SaveMenuFixture::frame(PAD_RIGHT);
        SaveMenuFixture::frame(PAD_CROSS);
        for (int32_t k = 0; k < *l - 'A'; k++)
            SaveMenuFixture::frame(PAD_LEFT);
    }
    HubNameNext = NAME_DONE_KEY;
    SaveMenuFixture::frame(PAD_CROSS);
}

TEST_F(SaveMenu, SaveIsWrittenWholeAndReadBackEqual)
{
    TempFolder dir;
    ASSERT_TRUE(dir.make("/tmp/zp-savemenu-"));
    saves_set_folder(dir.path().c_str());
    fill_save(&CardSlots[0], "FIRST   ", 2);
    card_save();
    const Bytes first = slurp_bytes(dir.path() + "/slot1.sav");
    // Two failed reads would compare equal further down, so the file has to hold something before
    // it can serve as the reference.
    ASSERT_FALSE(first.empty());

    GameInfoState.HeroChoice[0] = 6;
    GameInfoState.CpuPlayers[1] = 1;
    GameInfoState.Trophies[5] = 1;
    GameInfoState.Relics[2] = 2;
    GameInfoState.SecretLevel = 1;
    GameOptions.music_volume = 35;
    save_into(2, "BED");
    EXPECT_EQ(SaveMenuState, SAVE_SAVING);
    EXPECT_EQ(std::string(GameInfoState.SaveName, 8), "BED     ");
    EXPECT_EQ(GameInfoState.OptionsCopy.music_volume, 35) << "the options go with the save";
    // Copied after the naming, which puts the name and the options into the game state; a copy
    // taken earlier would differ from the file in both.
    const GameInfo saved = GameInfoState;
    // One frame both shows the saving message and moves the state on, so the text read here
    // belongs to SAVE_SAVING while the state is already SAVE_DONE. The completed message needs the
    // next frame.
    frame();
    EXPECT_EQ(text(Prompt, 1), "\r08SAVING\n\nPLEASE DO NOT REMOVE\nTHE MEMORY CARD");
    EXPECT_EQ(SaveMenuState, SAVE_DONE);
    frame();
    EXPECT_EQ(text(Prompt, 1), "\r08SAVE COMPLETED\n\nPRESS \xFC BUTTON\nTO CONTINUE");
    frame(PAD_CROSS);
    EXPECT_EQ(SaveMenuState, SAVE_LEAVING);
    EXPECT_EQ(ProcessControl.next, &RetryProcess);

    // With the slots wiped, whatever card_init brings back can only have come from the files.
    memset(CardSlots, 0, sizeof CardSlots);
    card_init();
    EXPECT_EQ(memcmp(&CardSlots[2].Game, &saved, sizeof saved), 0) << "the whole game state comes back";
    EXPECT_EQ(CardSlots[2].HeroChoice[0], 6);
    EXPECT_EQ(CardSlots[2].CpuPlayers[1], 1);
    EXPECT_EQ(slurp_bytes(dir.path() + "/slot1.sav"), first) << "the other save is as it was";
    EXPECT_EQ(listing(dir.path()), "slot1.sav slot3.sav") << "empty slots write no file";
    // File names count from 1, so slot 2 of the array is slot3.sav.
    const Bytes file = slurp_bytes(dir.path() + "/slot3.sav");
    char why[64] = "";
    // The file is 16 bytes followed by the whole SaveSlot. card_check is given only the part
    // behind those 16 bytes.
    ASSERT_EQ(file.size(), 16u + sizeof(SaveSlot));
    EXPECT_EQ(card_check(file.data() + 16, file.size() - 16, why, sizeof why), 1) << why;
}

TEST_F(SaveMenu, FailedWriteIsShownAndKeepsTheOldFile)
{
    TempFolder dir;
    ASSERT_TRUE(dir.make("/tmp/zp-savemenu-"));
    saves_set_folder(dir.path().c_str());
    fill_save(&CardSlots[0], "FIRST   ", 2);
    card_save();
    const Bytes first = slurp_bytes(dir.path() + "/slot1.sav");
    // The new file can't be made where a folder of its name stands.
    ASSERT_EQ(mkdir((dir.path() + "/slot1.sav.new").c_str(), 0755), 0);
    struct Case {
        uint32_t answer;
        int32_t state;
        int32_t sound;
    };
    for (const Case &c : {Case{PAD_CROSS, SAVE_CHOOSE, 402}, Case{PAD_TRIANGLE, SAVE_LEAVING, 405}}) {
        ProcessControl = {};
        save_into(1, "A");
        frame();
        EXPECT_EQ(SaveMenuState, SAVE_FAILED);
        frame();
        EXPECT_EQ(text(Prompt, 1), "\nSAVE FAILED\n\nPRESS \xFE BUTTON TO EXIT");
        frame(c.answer);
        EXPECT_EQ(SaveMenuState, c.state);
        EXPECT_EQ(SfxLastAsked, c.sound);
        EXPECT_EQ(CardStatus, (uint32_t)CARD_OK) << "the status is reset";
        EXPECT_EQ(slurp_bytes(dir.path() + "/slot1.sav"), first) << "the old file is as it was";
        EXPECT_EQ(CardSlots[1].HeroChoice[0], GameInfoState.HeroChoice[0]) << "memory keeps the new save";
        frame();
        EXPECT_EQ(text(FirstSlotPanel + 1, Name), "A       ") << "and the list shows it";
    }
}

TEST_F(SaveMenu, DamagedSlotFileShowsEmptyAndLosesNothingElse)
{
    TempFolder dir;
    ASSERT_TRUE(dir.make("/tmp/zp-savemenu-"));
    saves_set_folder(dir.path().c_str());
    fill_save(&CardSlots[0], "GOOD    ", 2);
    fill_save(&CardSlots[1], "HURT    ", 3);
    card_save();
    Bytes hurt = slurp_bytes(dir.path() + "/slot2.sav");
    ASSERT_GT(hurt.size(), 100u);
    // Index 100 lies past the 16 bytes at the front, at byte 84 of the record. XOR with 0x40 flips
    // one bit whatever the byte holds, so the file is certain to change, and a CRC-32 finds every
    // single-bit change.
    hurt[100] ^= 0x40; // one data byte: the CRC-32 no longer matches
    spit_bytes(dir.path() + "/slot2.sav", hurt);
    const Bytes good = slurp_bytes(dir.path() + "/slot1.sav");

    testing::internal::CaptureStderr();
    card_init();
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_NE(said.find("slot2.sav can't be read, so that slot is empty."), std::string::npos) << said;
    InitSaveMenu();
    frame();
    EXPECT_EQ(text(FirstSlotPanel + 0, Name), "GOOD    ");
    EXPECT_EQ(text(FirstSlotPanel + 1, Name), "EMPTY") << "the damaged slot shows as empty";

    // Slot 1 is empty in memory at this point although its file is still there. Saving slot 3 must
    // neither delete that file nor write over it, which the comparison and the listing below
    // check.
    save_into(3, "C");
    frame();
    EXPECT_EQ(SaveMenuState, SAVE_DONE);
    EXPECT_EQ(slurp_bytes(dir.path() + "/slot1.sav"), good) << "the good save is as it was";
    EXPECT_EQ(slurp_bytes(dir.path() + "/slot2.sav"), hurt) << "the damaged file is left for its owner";
    EXPECT_EQ(listing(dir.path()), "slot1.sav slot2.sav slot4.sav");
}

TEST_F(SaveMenu, ListRefreshesWhenTheSlotsChangeElsewhere)
{
    InitSaveMenu();
    frame();
    EXPECT_EQ(text(FirstSlotPanel + 2, Name), "EMPTY");
    fill_save(&CardSlots[2], "IMPORTED", 5);
    card_save(); // no folder: nothing written, the sum moves
    frame();
    EXPECT_EQ(text(FirstSlotPanel + 2, Name), "IMPORTED");
    // The list keeps the sum it was last built from. Equal values mean that it has caught up with
    // the slots.
    EXPECT_EQ(CardBufferStamp, CardSaveSum);
}

TEST_F(SaveMenu, LoadMenuCopiesAUsedSlotAndLoadsItsLevel)
{
    fill_save(&CardSlots[1], "LOADME  ", 8);
    CardSlots[1].Game.LevelNumber = 35;
    CardSlots[1].Game.Trophies[3] = 1;
    CardSlots[1].Game.OptionsCopy.music_volume = 15;
    CardSlots[1].Game.OptionsCopy.effects_volume = 60;
    card_save();
    GameInfoState.LevelNumber = 40;
    InitCardPromptMenu();
    EXPECT_EQ(SaveMenuStep, 2);
    frame();
    EXPECT_EQ(text(Stats, Title), "SELECT GAME TO LOAD");
    EXPECT_EQ(text(Stats, Action), "") << "nothing to load from an empty slot";
    EXPECT_EQ(text(Stats, ExitLine), "PRESS \xFE BUTTON TO EXIT WITHOUT LOADING");
    frame(PAD_CROSS);
    EXPECT_EQ(CardPromptStep, 0) << "cross on an empty slot does nothing";
    EXPECT_EQ(ProcessControl.next, nullptr);
    frame(PAD_RIGHT);
    EXPECT_EQ(text(Stats, Action), "PRESS \xFC BUTTON TO LOAD");
    frame(PAD_CROSS);
    EXPECT_EQ(SfxLastAsked, 402);
    EXPECT_EQ(CardPromptStep, 3);
    EXPECT_EQ(ProcessControl.next, &LevelLoadProcess);
    EXPECT_EQ(memcmp(&GameInfoState, &CardSlots[1].Game, sizeof(GameInfo)), 0);
    EXPECT_EQ(GameInfoState.LevelNumber, 35);
    EXPECT_EQ(GameOptions.music_volume, 15) << "the save's volumes apply";
    EXPECT_EQ(GameOptions.effects_volume, 60);
    // The same button would choose RetryProcess while the menu is open, as the second half shows.
    // In step 3 it must not replace the level load already chosen.
    frame(PAD_TRIANGLE);
    EXPECT_EQ(ProcessControl.next, &LevelLoadProcess) << "nothing more once it leaves";

    SetUp();
    InitCardPromptMenu();
    frame(PAD_TRIANGLE);
    EXPECT_EQ(SfxLastAsked, 405);
    EXPECT_EQ(CardPromptStep, 3);
    EXPECT_EQ(ProcessControl.next, &RetryProcess);
    EXPECT_EQ(GameInfoState.ExitFlags & 0x200, 0x200) << "the titles start again without a load";
}

// The save's stereo switch is heard as soon as it is loaded, as the options pages show it,
// whichever way the sound was switched before.
TEST_F(SaveMenu, LoadedSaveIsHeardInItsStereoOrMono)
{
    // The four cases pair each saved setting with each earlier one. The result is the opposite of
    // the saved stereo value in all of them: stereo 0 gives mono 1, whatever mono was before.
    const struct {
        int32_t saved_stereo;
        int32_t mono_before;
        int32_t mono_after;
    } cases[] = {{0, 0, 1}, {1, 1, 0}, {0, 1, 1}, {1, 0, 0}};
    for (const auto &c : cases) {
        SetUp();
        fill_save(&CardSlots[0], "STEREO  ", 2);
        CardSlots[0].Game.OptionsCopy.stereo = c.saved_stereo;
        card_save();
        audio_set_mono(c.mono_before);
        InitCardPromptMenu();
        frame();
        frame(PAD_CROSS);
        ASSERT_EQ(ProcessControl.next, &LevelLoadProcess);
        EXPECT_EQ(GameOptions.stereo, c.saved_stereo);
        EXPECT_EQ(Mono, c.mono_after) << "saved stereo " << c.saved_stereo << ", mono before " << c.mono_before;
    }
    // The switch belongs to the sound engine and would carry over into later tests.
    audio_set_mono(0);
}

// A slot file is only checked for damage when it is read; one whose record the game could not
// have written (made or changed by hand) would send the level load and the warp rooms' tables
// out of range, so the load menu refuses it and the game state stays as it was.
TEST_F(SaveMenu, LoadMenuRefusesASaveTheGameCouldNotHaveWritten)
{
    struct Case {
        const char *what;
        void (*spoil)(GameInfo *g);
    };
    const Case cases[] = {
        {"the titles' level", [](GameInfo *g) { g->LevelNumber = 40; }},
        {"a level past the table", [](GameInfo *g) { g->LevelNumber = 300; }},
        {"a warp room past the rooms", [](GameInfo *g) { g->CurrentWarpRoom = 200; }},
        {"a hero past the eight", [](GameInfo *g) { g->HeroChoice[2] = 77; }},
    };
    for (const Case &c : cases) {
        SetUp();
        fill_save(&CardSlots[0], "BROKEN  ", 1);
        c.spoil(&CardSlots[0].Game);
        GameInfoState.LevelNumber = 40;
        const GameInfo before = GameInfoState;
        InitCardPromptMenu();
        frame(PAD_CROSS);
        EXPECT_EQ(SfxLastAsked, 909) << c.what << ": refused";
        EXPECT_EQ(CardPromptStep, 0) << c.what << ": the menu stays";
        EXPECT_EQ(ProcessControl.next, nullptr) << c.what << ": nothing is loaded";
        EXPECT_EQ(memcmp(&GameInfoState, &before, sizeof before), 0) << c.what << ": the game is as it was";
    }
}

TEST_F(SaveMenu, TurningModelByLevel)
{
    struct Case {
        int16_t level;
        int32_t entry;
        uint16_t frame;
    };
    for (const Case &c : {Case{40, 199, 0x2007}, Case{33, 213, 0x201F}}) {
        GameInfoState.LevelNumber = c.level;
        InitSaveMenu();
        // The angle z follows the frame counter: 10 x 20 = 200. The counter is set after
        // InitSaveMenu, right before the frame that reads it.
        FrameCount = 10;
        frame();
        SubObject *model = item(8, 0);
        ASSERT_NE(model, nullptr);
        EXPECT_EQ(model->model, &HeroModelBank[c.entry]) << "level " << c.level;
        EXPECT_EQ(model->frame, c.frame) << "level " << c.level;
        EXPECT_EQ(model->rs.angles.y, 659);
        EXPECT_EQ(model->rs.angles.z, 200) << "20 a frame";
        EXPECT_EQ(model->rs.scale.x, 10240);
        EXPECT_EQ(model->rs.scale.z, 10240);
    }
}

} // namespace
