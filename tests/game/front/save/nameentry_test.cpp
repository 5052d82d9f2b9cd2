// The name entry: where the cursor starts, what the keys write, the keyboard's moves, DONE and
// CANCEL as the save menu sees them, and START reopening the save menu.
#include "game/front/save/savemenu_fixture.h"
#include "game/level/retry.h"

namespace {

// Drives the name entry in two ways. The helpers here call its own update directly, so the save
// menu around it never runs, while the inherited frame() goes through the whole save menu and
// shows how that reacts.
struct NameEntry : SaveMenuFixture {
    // The press is cleared after the one update, so it can't count again in a later one.
    static void key(uint32_t buttons)
    {
        Pads[0].pad_pressed = (int32_t)buttons;
        HubSaveMenuUpdate();
        Pads[0].pad_pressed = 0;
    }
    // Copies exactly 8 bytes, so a name must be padded with blanks to eight characters. The copy
    // comes before the init, which places the cursor from the name it finds.
    static void start(const char *name)
    {
        memcpy(GameInfoState.SaveName, name, 8);
        HubSaveMenuInit();
    }
    // Takes all eight places, blanks included, without relying on a terminator.
    static std::string name() { return std::string(GameInfoState.SaveName, 8); }
    // Selects a key directly and presses CROSS on it.
    static void press_key(int32_t k)
    {
        // Setting the selection by hand keeps the writing tests independent of the keyboard's
        // moves.
        HubNameNext = k;
        key(PAD_CROSS);
    }
};

TEST_F(NameEntry, CursorStartsOnTheLastCharacterThatIsNotABlank)
{
    struct Case {
        const char *name;
        int32_t len, selected;
    };
    const Case cases[] = {
        {"        ", 0, 0},               // all blanks: A
        {"A       ", 0, 0},               // characters 1 to 7 blank: A, the first replaced
        {"ABCDE   ", 4, NAME_DONE_KEY},   // on the fifth letter, DONE
        {"       Z", 7, NAME_DONE_KEY},
        {"AB D    ", 3, NAME_DONE_KEY},
    };
    for (const Case &c : cases) {
        start(c.name);
        EXPECT_EQ(HubNameLen, c.len) << '"' << c.name << '"';
        EXPECT_EQ(HubNameNext, c.selected) << '"' << c.name << '"';
        EXPECT_EQ(HubSaveChoice, 0);
    }
}

TEST_F(NameEntry, KeysWriteTheName)
{
    enum { A = 0, B = 1, C = 2, X = 23, Z = 25, SPACE = 26, DEL = 27 };
    struct Case {
        const char *what, *before;
        // Nine keys and the -1 fill the array. A shorter list without its -1 would go on typing A,
        // since the unset entries are 0.
        int32_t keys[10]; // -1 ends
        const char *after;
        int32_t len, sound;
    };
    // In the nine-letter case the first eight fill places 0 to 7 and the cursor stays at 7, so Z
    // replaces the B there. A sound of -1 means that the last key asked for none.
    const Case cases[] = {
        {"three letters into a blank name", "        ", {A, B, C, -1}, "ABC     ", 3, 402},
        {"a letter replaces the fifth", "ABCDE   ", {X, -1}, "ABCDX   ", 5, 402},
        {"a space is typed like a letter", "        ", {A, SPACE, B, -1}, "A B     ", 3, 402},
        {"nine letters: the last is in place 7", "        ", {A, B, C, A, B, C, A, B, Z, -1}, "ABCABCAZ", 7, 402},
        // "AB": the cursor on B (1); delete blanks B; again, the blank makes it step back and
        // blank A; at 0 on a blank it refuses.
        {"delete a letter under the cursor", "AB      ", {DEL, -1}, "A       ", 1, -1},
        {"delete on a blank steps back", "AB      ", {DEL, DEL, -1}, "        ", 0, 405},
        {"delete at 0 on a blank refuses", "        ", {DEL, -1}, "        ", 0, 909},
    };
    for (const Case &c : cases) {
        start(c.before);
        for (const int32_t *k = c.keys; *k >= 0; k++) {
            // Reset before each key, so the sound checked below belongs to the last key alone.
            SfxLastAsked = -1;
            press_key(*k);
        }
        EXPECT_EQ(name(), c.after) << c.what;
        EXPECT_EQ(HubNameLen, c.len) << c.what;
        EXPECT_EQ(SfxLastAsked, c.sound) << c.what;
    }
}

TEST_F(NameEntry, KeyboardMoves)
{
    enum { A = 0, G = 6, H = 7, N = 13, V = 21, W = 22, X = 23, Y = 24, Z = 25, SPACE = 26, DEL = 27 };
    constexpr int32_t DONE = 28, CANCEL = 29;
    struct Case {
        int32_t from;
        uint32_t buttons;
        int32_t to;
    };
    // Keys stand in rows of seven, with DONE and CANCEL after them. Buttons pressed together add
    // up their moves, each taken from the starting key: DEL with down (+1) and right (-6) gives 27
    // + 1 - 6 = 22, W. A sum above 29 leaves the selection alone, as with V, left and down: 21 + 6
    // + 7 = 34.
    const Case cases[] = {
        {A, PAD_RIGHT, 1}, {A, PAD_LEFT, G}, {G, PAD_RIGHT, A}, {H, PAD_LEFT, N}, {N, PAD_RIGHT, H},
        {A, PAD_UP, V}, {G, PAD_UP, DEL}, {H, PAD_UP, A}, {A, PAD_DOWN, H},
        {V, PAD_LEFT, DEL}, {DEL, PAD_RIGHT, V}, {Z, PAD_RIGHT, SPACE}, {SPACE, PAD_RIGHT, DEL},
        {V, PAD_DOWN, DONE}, {W, PAD_DOWN, DONE}, {X, PAD_DOWN, DONE}, {Y, PAD_DOWN, DONE}, {Z, PAD_DOWN, DONE},
        {SPACE, PAD_DOWN, DONE}, {DEL, PAD_DOWN, DONE},
        {DONE, PAD_UP, X}, {DONE, PAD_DOWN, CANCEL}, {DONE, PAD_LEFT, DONE}, {CANCEL, PAD_UP, DONE},
        {CANCEL, PAD_DOWN, CANCEL},
        {A, PAD_RIGHT | PAD_DOWN, 8},  // both moves of A: to I
        {H, PAD_LEFT | PAD_RIGHT, 14}, // H's left (+6) and right (+1): O
        {DEL, PAD_DOWN | PAD_RIGHT, W}, {Y, PAD_DOWN | PAD_RIGHT, CANCEL}, {DONE, PAD_UP | PAD_DOWN, Y},
        // Moves that together would leave the keyboard (V: +6 +7, G: +21 +7) keep the key.
        {V, PAD_LEFT | PAD_DOWN, V}, {G, PAD_UP | PAD_DOWN, G}, {V, PAD_LEFT | PAD_RIGHT | PAD_DOWN, V},
    };
    for (const Case &c : cases) {
        start("        ");
        HubNameNext = c.from;
        key(c.buttons);
        EXPECT_EQ(HubNameNext, c.to) << "from key " << c.from << " with " << std::hex << c.buttons;
    }
}

TEST_F(NameEntry, DoneSavesAndCancelLeavesWithTheEditsKept)
{
    struct Case {
        int32_t key;
        int32_t choice, sound, state;
        bool saved;
    };
    for (const Case &c : {Case{28, 1, 402, SAVE_SAVING, true}, Case{29, 2, 405, SAVE_LEAVING, false}}) {
        // The second case needs empty slots and a cleared ProcessControl again, or the save made
        // by DONE would still be there when CANCEL is checked.
        SetUp();
        InitSaveMenu();
        // This first CROSS picks a slot and opens the name entry; the next ones act on its keys.
        frame(PAD_CROSS);
        ASSERT_EQ(SaveMenuState, SAVE_NAMING);
        HubNameNext = 15; // P
        frame(PAD_CROSS);
        HubNameNext = c.key;
        SfxLastAsked = -1;
        frame(PAD_CROSS);
        EXPECT_EQ(HubSaveChoice, c.choice);
        EXPECT_EQ(SfxLastAsked, c.sound);
        EXPECT_EQ(SaveMenuState, c.state) << "the save menu sees the choice on the same frame";
        EXPECT_EQ(name(), "P       ") << "the name is edited in the game either way";
        EXPECT_EQ(!CardSlotEmpty(&CardSlots[0]), c.saved);
        // Leaving by CANCEL queues the retry process at once, whereas after DONE it isn't queued
        // yet on this frame.
        EXPECT_EQ(ProcessControl.next == &RetryProcess, !c.saved);
        // Once chosen, the keys do nothing more.
        HubNameNext = 0;
        // Were the keys still live, CROSS would write an A in place 1 and right would move the
        // selection to 1.
        key(PAD_CROSS | PAD_RIGHT);
        EXPECT_EQ(HubNameNext, 0);
        EXPECT_EQ(name(), "P       ");
    }
}

TEST_F(NameEntry, StartOrSelectReopensTheSaveMenuWithoutSaving)
{
    for (uint32_t b : {PAD_START, PAD_SELECT}) {
        SetUp();
        InitSaveMenu();
        frame(PAD_CROSS);
        // Taken after the name entry has opened, so the comparison below covers just the START or
        // SELECT press.
        const Fade fade = ScreenFade;
        frame(b);
        EXPECT_EQ(ProcessControl.next, &SaveScreenProcess);
        EXPECT_EQ(ScreenFade.step, fade.step) << "without a fade of its own";
        EXPECT_TRUE(CardSlotEmpty(&CardSlots[0]));
    }
}

TEST_F(NameEntry, LettersAndDotsFollowTheName)
{
    start("AB C    ");
    HubSaveMenuRender();
    // Engine slot 0 holds the eight letters as items 0 to 7 and their dots as items 8 to 15. A dot
    // shows where its letter is blank, here at places 2 and 4 to 7.
    for (int32_t i = 0; i < 8; i++) {
        EXPECT_EQ(text(0, i), std::string(1, "AB C    "[i])) << "letter " << i;
        EXPECT_EQ(shown(0, 8 + i), "AB C    "[i] == ' ') << "dot " << i;
    }
    // Quitting has to hide both engine slots, not just the one with the name.
    HubSaveMenuQuit();
    EXPECT_FALSE(GetEngineSlot(0)->flags & ENG_VISIBLE);
    EXPECT_FALSE(GetEngineSlot(1)->flags & ENG_VISIBLE);
}

} // namespace
