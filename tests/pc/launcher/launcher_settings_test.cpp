// The launcher's settings pages step by step: the categories, the GAME rows without languages,
// the controls' dead zone, prompts, separators, key waits and reset, the bottom lines, the
// mouse over the two columns, and a folder's path as two help lines.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "game/core/maths.h"
#include "game/level/enginepool.h"
#include "pc/launcher/launcher_local.h"
#include "game/front/titles/menus.h"
#include "game/front/titles/titles.h"
#include "game/objects/nas.h"
#include "game/shell/gameinfo.h"
#include "game/shell/pads.h"
#include "game/shell/process.h"
#include "game/text/mouse.h"
#include "platform/controls.h"
#include "pc/card_image_dialogs.h"
#include "platform/data/card_image.h"
#include "platform/data/mods.h"
#include "platform/data/saves.h"
#include "pc/host/host.h"
#include "pc/host/platform.h"
#include "platform/settings.h"
#include "render/layer/subpool.h"
#include "sound/sound.h"

// The tests hold a key down across one step and then release it with the same scancode, so the
// press doesn't reach the steps that follow.
void host_pretend_key(int32_t scancode, int32_t down);

namespace {

// These are the indexes Launcher.Category takes, counted from the top of the column. A category's
// label is sub-object row 4 + index, so GAME is read at 4 and BACK at 9, and its top edge for the
// mouse is 34 units times the index below y -112.
enum : int32_t { GAME = 0, VIDEO = 1, CONTROLS = 2, MODS = 3, DATA = 4, BACK = 5 };
constexpr int32_t Row0 = 10; // the first row pair's label; its value is Row0 + 1
// Ten row pairs fit from Row0: 10 + 2 * 10 = 30, so the second help line has the first number
// after them. The first help line and the bottom line lie below the pairs, at 2 and 3.
constexpr int32_t Help1 = 2, Bottom = 3, Help2 = 30;

// Drives the real menu process one frame at a time over the game's global state. SetUp() leaves
// the launcher on the categories page with GAME chosen; a test then calls open() for the rows,
// step() or mouse() for input, and row_text() to read what was drawn. The globals outlive a test,
// so whatever a test relies on has to be reset here.
struct SettingsPages : testing::Test {
    static void SetUpTestSuite() { maths_init(); }
    void SetUp() override
    {
        // The calls to the host are replaced by an empty set for the length of a test; TearDown()
        // puts the default ones back.
        LauncherHost = LauncherHostCalls{};
        SetNasDefaults();
        ResetEnginePool();
        ResetGameState();
        *settings() = Settings{};
        // The default keys and buttons go in after the whole Settings struct has been replaced.
        // The other way round, the replacement would wipe them, and the key wait test takes its
        // expected values from them.
        controls_default_keys(settings()->keys);
        controls_default_buttons(settings()->pads);
        settings()->mode = -1;
        settings()->launcher = 1;
        settings()->test_run = 1;
        memset(Pads, 0, sizeof Pads);
        menu_mouse_reset();
        ProcessControl = {};
        ScreenFade = {};
        Launcher = LauncherState{};
        DataPath = ZP_TESTDATA_DIR "/usa/ZIBBPLOM.DAT";
        // The level number and the data path are in place before TitlesInitLevel() and the menu
        // process start.
        GameInfoState.LevelNumber = 40;
        TitlesInitLevel();
        process_init(&MenuProcessControl);
        // One idle frame runs the top page first. Row 2 there is SETTINGS, chosen by writing the
        // cursor instead of pressing DOWN twice, and CROSS then opens the categories.
        step();
        Launcher.TopCursor = 2;
        step(PAD_CROSS);
    }
    // The host's calls and the mouse are globals that the next test in the same program would
    // inherit.
    void TearDown() override
    {
        LauncherHost = LauncherHostDefaults;
        menu_mouse_reset();
    }
    // Runs one frame with the given buttons newly pressed on pad 0 and returns the sound it asked
    // for. In these tests 400 goes with a choice that moves, 402 with a page opened or left or a
    // key bound, 900 with something refused or given up, and -1 with no sound at all.
    int32_t step(uint32_t buttons = 0)
    {
        Pads[0].pad_pressed = (int32_t)buttons;
        // Without this a silent frame would return the sound of the frame before it, and the
        // checks for -1 would mean nothing.
        SfxLastAsked = -1;
        process_control_update(&MenuProcessControl, &ScreenFade);
        Pads[0].pad_pressed = 0;
        return SfxLastAsked;
    }
    // Puts the pointer at x, y, measured from the middle of the screen, and runs a frame. The
    // categories are reached at x -200 in steps of 34 units and the rows at x 0 in steps of 24,
    // both from y -112; the tests add 5 to land inside an entry. The pointer and its button stay
    // as set for later calls of step(), until something clears MenuMouse.
    int32_t mouse(float x, float y, int32_t left)
    {
        MenuMouse.Mouse = {x, y, 1, 1, left, 0, 0};
        return step();
    }
    // The text's address lies in the bytes of the model field, and memcpy takes it out whatever
    // type that field is declared with. A missing row and a row with a null text both give
    // "(none)", which keeps them apart from a row that is there but blank, "".
    std::string row_text(int32_t n)
    {
        SubObject *sub = launcher_row(n);
        const char *text = nullptr;
        if (sub)
            memcpy(&text, (uint8_t *)sub + offsetof(SubObject, model), sizeof text);
        return text ? text : "(none)";
    }
    // From the categories page, into a category's rows.
    void open(int32_t category)
    {
        // A failed ASSERT in a helper returns from the helper alone, so the test goes on from
        // whatever page it is on.
        ASSERT_EQ(Launcher.Screen, LAUNCHER_CATEGORIES);
        // This goes down only: the wanted category must be the chosen one or one below it. It must
        // not be above 5 either, since the column stops at BACK and the loop would never end.
        while (Launcher.Category < category)
            step(PAD_DOWN);
        EXPECT_EQ(step(PAD_CROSS), 402);
        ASSERT_EQ(Launcher.Screen, LAUNCHER_OPTIONS);
    }
    // Returns what one frame printed and drops its sound. GoogleTest allows one capture of stdout
    // at a time, so this can't be called while a test has its own capture open.
    std::string logged(uint32_t buttons)
    {
        testing::internal::CaptureStdout();
        step(buttons);
        return testing::internal::GetCapturedStdout();
    }
};

TEST_F(SettingsPages, TheCategoryColumnMovesOpensAndGoesBack)
{
    EXPECT_EQ(row_text(4), "GAME");
    EXPECT_EQ(row_text(9), "BACK");
    EXPECT_EQ(step(PAD_UP), -1) << "nothing above GAME";
    // Five presses take the choice from GAME, 0, to BACK, 5, and the sixth, below, finds the end
    // of the column.
    for (int32_t k = 1; k <= 5; k++)
        EXPECT_EQ(step(PAD_DOWN), 400);
    EXPECT_EQ(Launcher.Category, BACK);
    EXPECT_EQ(step(PAD_DOWN), -1) << "nothing below BACK";
    EXPECT_EQ(step(PAD_RIGHT), -1) << "BACK opens nothing";
    EXPECT_EQ(Launcher.Screen, LAUNCHER_CATEGORIES);
    // Back up to DATA, because RIGHT opens a category but does nothing on BACK.
    step(PAD_UP);
    EXPECT_EQ(step(PAD_RIGHT), 402);
    EXPECT_EQ(Launcher.Screen, LAUNCHER_OPTIONS);
    EXPECT_EQ(Launcher.Option, 0);
    EXPECT_EQ(step(PAD_TRIANGLE), 402);
    EXPECT_EQ(Launcher.Screen, LAUNCHER_CATEGORIES);
    EXPECT_EQ(step(PAD_TRIANGLE), 402);
    EXPECT_EQ(Launcher.Screen, LAUNCHER_TOP);
}

// The test data is an American archive: no languages, so four GAME rows.
TEST_F(SettingsPages, GameRowsToggleWithoutALanguageRow)
{
    open(GAME);
    EXPECT_EQ(row_text(Row0), "SKIP INTRO");
    EXPECT_EQ(row_text(Row0 + 1), "< OFF >");
    EXPECT_EQ(row_text(Help1), "START AT THE MAIN MENU, WITHOUT THE LOGOS");
    // Row0 + 2 * 4 = 18 is the label of a fifth row. It reads "" and not "(none)": the sub-object
    // is there, with no text in it.
    EXPECT_EQ(row_text(Row0 + 2 * 4), "") << "no LANGUAGE row";
    step(PAD_CROSS);
    EXPECT_EQ(settings()->skip_intro, 1);
    EXPECT_EQ(row_text(Row0 + 1), "< ON >");
    step(PAD_LEFT);
    EXPECT_EQ(settings()->skip_intro, 0) << "a toggle whatever the direction";
    // Five presses where three are enough, so the choice is also shown to stop at the end instead
    // of going round to the first row.
    for (int32_t k = 0; k < 5; k++)
        step(PAD_DOWN);
    EXPECT_EQ(Launcher.Option, 3) << "SAVE STATES is the last row";
    step(PAD_RIGHT);
    EXPECT_EQ(settings()->save_states, 1);
    EXPECT_EQ(row_text(Row0 + 1), "OFF") << "only the chosen row's value has arrows";
    // The point is y -112 + 96 + 5 = -11, inside the fifth row's band from -16 to 8. The same
    // click with VIDEO chosen does pick a row, in TheMouseChoosesCategoriesAndRows.
    mouse(0, -112 + 4 * 24 + 5, 1);
    EXPECT_EQ(Launcher.Option, 3) << "the mouse can't reach a fifth row either";
}

TEST_F(SettingsPages, StickDeadZoneAndPromptsStepAndWrap)
{
    open(CONTROLS);
    struct Case {
        int32_t from;
        uint32_t button;
        int32_t to;
    };
    // 45 lies between two steps: RIGHT goes up to 50, but LEFT goes to 30 and not 40. The ends
    // meet, so CROSS, which steps forward like RIGHT, takes 60 to 0, and LEFT takes 0 to 60.
    const Case dead[] = {{45, PAD_RIGHT, 50}, {45, PAD_LEFT, 30}, {60, PAD_CROSS, 0}, {0, PAD_LEFT, 60}, {0, PAD_RIGHT, 10}};
    for (const Case &c : dead) {
        // The start value is written straight into the settings, so no case depends on the result
        // of the one before.
        settings()->stick_deadzone = c.from;
        EXPECT_EQ(logged(c.button), "controls: stick deadzone " + std::to_string(c.to) + "\n") << c.from;
        EXPECT_EQ(settings()->stick_deadzone, c.to) << c.from;
    }
    settings()->stick_deadzone = 0;
    step();
    EXPECT_EQ(row_text(Row0 + 1), "< ORIGINAL >");
    step(PAD_DOWN);
    // Seven prompts, 0 to 6, go round in the same way: LEFT from 0 gives 6 and RIGHT from 6 gives
    // 0. The value is also the index into ids, the names used in the printed line.
    const Case prompts[] = {{0, PAD_LEFT, 6}, {6, PAD_RIGHT, 0}, {2, PAD_CROSS, 3}};
    const char *const ids[] = {"auto", "original", "xbox", "playstation", "nintendo", "steamdeck", "keyboard"};
    for (const Case &c : prompts) {
        settings()->button_prompts = c.from;
        EXPECT_EQ(logged(c.button), std::string("controls: button prompts ") + ids[c.to] + "\n") << c.from;
        EXPECT_EQ(settings()->button_prompts, c.to);
    }
    settings()->button_prompts = 1;
    step();
    EXPECT_EQ(row_text(Row0 + 3), "< ORIGINAL >");
    EXPECT_EQ(row_text(Help1), "THE GAME'S OWN PLAYSTATION BUTTONS");
}

TEST_F(SettingsPages, TheSeparatorIsJumpedBothWays)
{
    struct Case {
        int32_t category, from;
        uint32_t button;
        int32_t to;
    };
    // The separators are option 2 in CONTROLS and option 3 in DATA, so one press moves the choice
    // by two there. The last two cases check that the list ends at 17 and doesn't go round.
    const Case cases[] = {{CONTROLS, 1, PAD_DOWN, 3}, {CONTROLS, 3, PAD_UP, 1},  {DATA, 2, PAD_DOWN, 4},
                          {DATA, 4, PAD_UP, 2},       {CONTROLS, 16, PAD_DOWN, 17}, {CONTROLS, 17, PAD_DOWN, 17}};
    for (const Case &c : cases) {
        Launcher.Screen = LAUNCHER_CATEGORIES;
        Launcher.Category = c.category;
        step(PAD_CROSS);
        Launcher.Option = c.from;
        step(c.button);
        EXPECT_EQ(Launcher.Option, c.to) << c.category << " from " << c.from;
        // The chosen row has to be among the ten on show. For option 17 that means a FirstShown
        // from 8 to 17.
        EXPECT_LE(Launcher.FirstShown, Launcher.Option);
        EXPECT_GT(Launcher.FirstShown + 10, Launcher.Option);
        step(PAD_TRIANGLE);
    }
}

TEST_F(SettingsPages, AKeyWaitBindsSwapsOrGivesUp)
{
    open(CONTROLS);
    Settings *s = settings();
    // Both are read before anything is bound, so they are the defaults and serve again at the end
    // to check the reset, without a scancode written into the test.
    const int32_t x = s->keys[0], q = s->keys[6]; // CROSS's key and L1's key
    // Two presses reach option 3, since the second one jumps the separator at 2.
    step(PAD_DOWN);
    step(PAD_DOWN);
    ASSERT_EQ(Launcher.Option, 3);
    EXPECT_EQ(step(PAD_CROSS), 400);
    // Waiting holds the index of the button being bound, which is the row's option less 3: CROSS
    // at 3 gives 0, CIRCLE at 4 gives 1. It is -1 when nothing is awaited.
    EXPECT_EQ(Launcher.Waiting, 0);
    EXPECT_EQ(row_text(Row0 + 7), "PRESS ONE NOW");
    EXPECT_EQ(row_text(Help1), "A KEY, CLICK OR BUTTON FOR CROSS, OR ESC");
    EXPECT_EQ(row_text(Bottom), "");
    EXPECT_EQ(step(PAD_DOWN), -1) << "nothing moves while a key is awaited";
    EXPECT_EQ(Launcher.Option, 3);
    // The key chosen is one already in use, L1's, so that the swap is tested: without it two
    // buttons would end up on the same key.
    host_pretend_key(q, 1);
    testing::internal::CaptureStdout();
    EXPECT_EQ(step(), 402);
    const std::string out = testing::internal::GetCapturedStdout();
    host_pretend_key(q, 0);
    // A search back from position 0 can match only at the start, so this compares the beginning of
    // the line and leaves out the vblank number, which isn't known beforehand.
    EXPECT_EQ(out.rfind(std::string("controls: CROSS is key ") + controls_key_id(q) + " at vblank ", 0), 0u) << out;
    EXPECT_EQ(s->keys[0], q);
    EXPECT_EQ(s->keys[6], x) << "L1 takes CROSS's old key";
    EXPECT_EQ(Launcher.Waiting, -1);

    // Escape gives up and binds nothing.
    step(PAD_CROSS);
    ASSERT_EQ(Launcher.Waiting, 0);
    host_pretend_key(41, 1);
    EXPECT_EQ(step(), 900);
    host_pretend_key(41, 0);
    EXPECT_EQ(Launcher.Waiting, -1);
    EXPECT_EQ(s->keys[0], q);

    // 300 frames without a press give up too.
    step(PAD_CROSS);
    int32_t frames = 0, sound = -1;
    // The limit of 400 keeps a wait that never ends from hanging the test. The step that began the
    // wait isn't counted, and sound keeps the value of the last frame, the one that gave up.
    while (Launcher.Waiting >= 0 && frames < 400) {
        sound = step();
        frames++;
    }
    EXPECT_EQ(frames, 300);
    EXPECT_EQ(sound, 900);

    // Reset puts the defaults back.
    Launcher.Option = 17;
    EXPECT_EQ(logged(PAD_CROSS), "controls: keys and buttons as they were\n");
    EXPECT_EQ(s->keys[0], x);
    EXPECT_EQ(s->keys[6], q);
}

TEST_F(SettingsPages, TheBottomLineSaysWhatThePageTakes)
{
    struct Case {
        int32_t page, category, option;
        const char *line;
    };
    // The space after \xFE is needed by the compiler too: B, A and C are hex digits and would
    // otherwise be read as part of the escape.
    const Case cases[] = {
        {LAUNCHER_CATEGORIES, GAME, 0, "UP - DOWN TO CHOOSE, RIGHT OR \xFC BUTTON TO OPEN"},
        {LAUNCHER_CATEGORIES, CONTROLS, 0, "UP - DOWN CHOOSE, \xFE BACK"},
        {LAUNCHER_OPTIONS, VIDEO, 2, "UP - DOWN CHOOSE, LEFT - RIGHT CHANGE, \xFE BACK"},
        {LAUNCHER_OPTIONS, CONTROLS, 1, "UP - DOWN CHOOSE, LEFT - RIGHT CHANGE, \xFE BACK"},
        {LAUNCHER_OPTIONS, CONTROLS, 5, "UP - DOWN CHOOSE, \xFE BACK"},
        {LAUNCHER_OPTIONS, CONTROLS, 17, "UP - DOWN CHOOSE, \xFC BUTTON TO RESET, \xFE BACK"},
        {LAUNCHER_OPTIONS, DATA, 1, "LEFT - RIGHT WHERE, \xFC PICK A FOLDER, \xFE BACK"},
        {LAUNCHER_OPTIONS, DATA, 4, "UP - DOWN CHOOSE, \xFC BUTTON TO OPEN, \xFE BACK"},
        {LAUNCHER_OPTIONS, MODS, 0, "UP - DOWN CHOOSE, \xFC BUTTON TO OPEN, \xFE BACK"},
    };
    for (const Case &c : cases) {
        Launcher.Screen = c.page;
        Launcher.Category = c.category;
        Launcher.Option = c.option;
        // The list is scrolled by hand to match the option: 17 gives 8, so rows 8 to 17 are on
        // show and the chosen one is the last of them.
        Launcher.FirstShown = c.option > 9 ? c.option - 9 : 0;
        step();
        EXPECT_EQ(row_text(Bottom), c.line) << c.page << " " << c.category << " " << c.option;
        if (c.category != DATA && c.category != MODS) {
            EXPECT_EQ(row_text(Help2), "") << "a second help line only for mods and data";
        }
    }
}

TEST_F(SettingsPages, TheMouseChoosesCategoriesAndRows)
{
    mouse(-200, -112 + 34 + 5, 0);
    EXPECT_EQ(Launcher.Category, VIDEO) << "hovering a category chooses it";
    EXPECT_EQ(Launcher.Screen, LAUNCHER_CATEGORIES);
    // The pointer goes straight from the column to a row while the categories page is still shown,
    // so one click both opens VIDEO and chooses its row.
    mouse(0, -112 + 4 * 24 + 5, 1);
    EXPECT_EQ(Launcher.Screen, LAUNCHER_OPTIONS) << "a click on the fifth row opens the category";
    EXPECT_EQ(Launcher.Option, 4) << "with that row chosen";
    mouse(0, -112 + 1 * 24 + 5, 0);
    EXPECT_EQ(Launcher.Option, 1);
    // This click comes from inside VIDEO's rows: the rows change to those of CONTROLS without
    // going back to the categories page first.
    mouse(-200, -112 + 2 * 34 + 5, 1);
    EXPECT_EQ(Launcher.Screen, LAUNCHER_OPTIONS) << "a click on a category opens it";
    EXPECT_EQ(Launcher.Category, CONTROLS);
    // Option 0 is where CONTROLS opened; hovering its separator, option 2, leaves the choice
    // there.
    mouse(0, -112 + 2 * 24 + 5, 0);
    EXPECT_EQ(Launcher.Option, 0) << "the separator can't be chosen";
    mouse(-200, -112 + 5 * 34 + 5, 1);
    EXPECT_EQ(Launcher.Screen, LAUNCHER_TOP) << "a click on BACK leaves";
}

TEST_F(SettingsPages, ThePointerLeavesTheRowsAloneWhileAKeyIsAwaited)
{
    open(CONTROLS);
    Launcher.Option = 4; // CIRCLE
    step(PAD_CROSS);
    ASSERT_EQ(Launcher.Waiting, 1);
    struct Case {
        float x, y;
        int32_t left;
        const char *what;
    };
    const Case cases[] = {
        {0, -112 + 6 * 24 + 5, 0, "hovering another row"},
        {0, -112 + 7 * 24 + 5, 1, "a click on another row"},
        {-200, -112 + 0 * 34 + 5, 0, "hovering another category"},
        {-200, -112 + 0 * 34 + 5, 1, "a click on another category"},
        {-200, -112 + 5 * 34 + 5, 1, "a click on BACK"},
    };
    // Every case runs a frame of the same wait, five in all, far from the 300 after which it would
    // give up by itself.
    for (const Case &c : cases) {
        mouse(c.x, c.y, c.left);
        EXPECT_EQ(Launcher.Screen, LAUNCHER_OPTIONS) << c.what;
        EXPECT_EQ(Launcher.Category, CONTROLS) << c.what;
        EXPECT_EQ(Launcher.Option, 4) << c.what;
        EXPECT_EQ(Launcher.Waiting, 1) << c.what << ": the wait goes on";
    }
    // mouse() left the pointer pressing on BACK. Once the wait is over that click would count
    // again and leave the page before TRIANGLE is tried.
    MenuMouse.Mouse = {};
    host_pretend_key(41, 1);
    EXPECT_EQ(step(), 900);
    host_pretend_key(41, 0);
    EXPECT_EQ(Launcher.Waiting, -1);
    EXPECT_EQ(step(PAD_TRIANGLE), 402) << "the page can be left once the wait is over";
    EXPECT_EQ(Launcher.Screen, LAUNCHER_CATEGORIES);
}

// The buttons go through pad_read() and the frame is run directly, because step() would write over
// the pad_pressed that pad_read() works out. Stick values of 128 are the centre.
TEST_F(SettingsPages, OnTheDeadZoneRowThePadsButtonsCountButNotItsStick)
{
    open(CONTROLS);
    struct Case {
        uint32_t buttons;
        int32_t lx, ly;
        int32_t option, deadzone;
        const char *what;
    };
    // Directions from the d-pad move and change; the stick pushed the same way does neither.
    const Case cases[] = {
        {PAD_DOWN, 128, 128, 1, 0, "the d-pad's DOWN"},
        {PAD_RIGHT, 128, 128, 0, 10, "the d-pad's RIGHT"},
        {PAD_DOWN, 128, 250, 1, 0, "the d-pad's DOWN with the stick down too"},
        {PAD_RIGHT, 250, 128, 0, 10, "the d-pad's RIGHT with the stick right too"},
        {0, 128, 250, 0, 0, "the stick down"},
        {0, 250, 128, 0, 0, "the stick right"},
        {0, 5, 5, 0, 0, "the stick up and left"},
    };
    for (const Case &c : cases) {
        Launcher.Option = 0;
        settings()->stick_deadzone = 0;
        Pads[0].status = PAD_CONNECTED | PAD_STICKS_READ | PAD_READ;
        // A held button from the case before would keep the same button from counting as a new
        // press. The idle read and frame at the end of the loop serve the same end, with the
        // buttons up and the stick centred.
        Pads[0].pad_held = 0;
        Pads[0].buttons = c.buttons;
        Pads[0].sticks[2] = c.lx;
        Pads[0].sticks[3] = c.ly;
        pad_read(&Pads[0]);
        // The capture only keeps the dead zone's printed line out of the test output.
        testing::internal::CaptureStdout();
        process_control_update(&MenuProcessControl, &ScreenFade);
        testing::internal::GetCapturedStdout();
        EXPECT_EQ(Launcher.Option, c.option) << c.what;
        EXPECT_EQ(settings()->stick_deadzone, c.deadzone) << c.what;
        Pads[0].buttons = 0;
        Pads[0].sticks[2] = Pads[0].sticks[3] = 128;
        pad_read(&Pads[0]);
        process_control_update(&MenuProcessControl, &ScreenFade);
    }
    memset(Pads, 0, sizeof Pads);
}

// A folder of its own under /tmp, removed with what is in it.
struct Scratch {
    std::string path;
    Scratch()
    {
        // mkdtemp() writes the folder's real name over the X's, so this must be an array and not a
        // pointer to a literal. If it fails, path stays empty and the destructor removes nothing.
        char name[] = "/tmp/zp-launcher-XXXXXX";
        if (mkdtemp(name))
            path = name;
    }
    ~Scratch()
    {
        if (!path.empty())
            std::system(("rm -rf '" + path + "'").c_str());
    }
    void put(const std::string &name, const std::string &text) const
    {
        const std::string full = path + "/" + name;
        // Makes the folders above the file one by one, starting after the slash that follows path.
        // "Alpha/files/10" makes Alpha, then Alpha/files; mkdir() on one that exists fails
        // harmlessly and its result isn't looked at.
        for (size_t at = full.find('/', path.size() + 1); at != std::string::npos; at = full.find('/', at + 1))
            mkdir(full.substr(0, at).c_str(), 0755);
        if (FILE *f = std::fopen(full.c_str(), "wb")) {
            std::fwrite(text.data(), 1, text.size(), f);
            std::fclose(f);
        }
    }
};

struct ModsPage : SettingsPages {
    // The mod folder is filled and named before the launcher is started. If the ASSERT fails,
    // GoogleTest skips the test's body but still calls TearDown().
    void SetUp() override
    {
        mods_reset_for_tests();
        ASSERT_FALSE(mods.path.empty());
        // Two mods with a file each and one with nothing in it.
        mods.put("Alpha/files/10", "x");
        mods.put("Beta/files/11", "y");
        mods.put("Empty/readme.txt", "nothing for the game");
        mods_only_in(mods.path.c_str());
        SettingsPages::SetUp();
    }
    void TearDown() override
    {
        SettingsPages::TearDown();
        mods_reset_for_tests();
    }
    // Looks a mod up by its folder's name, because the tests don't assume an order and L1 and R1
    // change it. Returns -1 when no mod has that name.
    int32_t index_of(const char *key)
    {
        for (int32_t k = 0; k < mods_count(); k++)
            if (std::strcmp(mods_info(k)->key, key) == 0)
                return k;
        return -1;
    }
    // GoogleTest destroys the fixture after TearDown(), so the folder is still on disk while the
    // mods are being reset.
    Scratch mods;
};

TEST_F(ModsPage, ModsSwitchMoveAndShowUpWhenDropped)
{
    testing::internal::CaptureStdout();
    open(MODS); // scans the mods folder
    testing::internal::GetCapturedStdout();
    ASSERT_EQ(mods_count(), 3);
    // Options 0 and 1 come first and this separator is option 2, so mod k is option 3 + k and its
    // value is at Row0 + 2 * (3 + k) + 1. For the first mod that is 17.
    EXPECT_EQ(row_text(Row0 + 4), "- - - - - YOUR MODS - - - - -");
    const int32_t alpha = index_of("Alpha"), empty = index_of("Empty");
    ASSERT_GE(alpha, 0);
    ASSERT_GE(empty, 0);
    // The values of the three mod rows: each with files ON or OFF as switched, the empty BROKEN.
    step();
    EXPECT_EQ(row_text(Row0 + 2 * (3 + empty) + 1), "BROKEN");
    Launcher.Option = 3 + alpha;
    step();
    // Whether a new mod starts ON or OFF isn't assumed: the checks compare with the state found
    // here, and two switches bring it back.
    const bool was_on = mods_info(alpha)->active != 0;
    EXPECT_EQ(row_text(Row0 + 2 * (3 + alpha) + 1), was_on ? "< ON >" : "< OFF >");
    EXPECT_EQ(row_text(Help1), "1 FILE");
    step(PAD_CROSS);
    EXPECT_EQ(mods_info(index_of("Alpha"))->active != 0, !was_on) << "CROSS switches a mod";
    step(PAD_LEFT);
    EXPECT_EQ(mods_info(index_of("Alpha"))->active != 0, was_on) << "and LEFT too";
    Launcher.Option = 3 + empty;
    step(PAD_CROSS);
    EXPECT_EQ(mods_info(index_of("Empty"))->active, 0u) << "a broken mod can't be switched";

    // L1 on the first mod row and R1 on the last do nothing; R1 on the first moves it down.
    const std::string first = mods_info(0)->key, last = mods_info(2)->key;
    Launcher.Option = 3;
    EXPECT_EQ(step(PAD_L1), -1);
    EXPECT_EQ(mods_info(0)->key, first);
    Launcher.Option = 5;
    EXPECT_EQ(step(PAD_R1), -1);
    EXPECT_EQ(mods_info(2)->key, last);
    Launcher.Option = 3;
    EXPECT_EQ(step(PAD_R1), 400);
    EXPECT_EQ(mods_info(1)->key, first);
    EXPECT_EQ(Launcher.Option, 4) << "the choice follows the mod";

    // A mod dropped in while the page is shown comes within 30 frames; the chosen mod stays.
    mods.put("Gamma/files/12", "z");
    testing::internal::CaptureStdout();
    for (int32_t k = 0; k < 30; k++)
        step();
    testing::internal::GetCapturedStdout();
    EXPECT_EQ(mods_count(), 4);
    // Stops the test before a choice above the mod rows would give a negative index.
    ASSERT_GE(Launcher.Option, 3);
    EXPECT_EQ(mods_info(Launcher.Option - 3)->key, first);
}

TEST_F(SettingsPages, CardAnswersShowTheirMessage)
{
    Scratch place;
    place.put("bad.mcr", "not a card");
    // Hands the file to the import as its answer. The step inside open() still returns 402, and
    // the next one takes the answer up.
    card_import_pretend((place.path + "/bad.mcr").c_str());
    open(DATA);
    EXPECT_EQ(step(), 900) << "a card that can't be read";
    // The frame that set the message has already counted one off. The 240 steps further down are
    // therefore one more than the 239 left.
    EXPECT_EQ(Launcher.ImportShown, 240 - 1);
    EXPECT_NE(row_text(Help1), "") << "the import's message takes the help line's place";
    EXPECT_EQ(row_text(Help1), std::string(Launcher.Message));
    Launcher.Option = 4;
    for (int32_t k = 0; k < 240; k++)
        step();
    EXPECT_EQ(row_text(Help1), "AN EMULATOR'S .SRM, .MCD OR .MCR, USA OR EUROPE") << "the help is back";
    EXPECT_EQ(row_text(Help2), "ITS SAVES REPLACE YOURS: THOSE ARE KEPT");
}

// A run given --saves keeps its saves in that folder: the SAVES row says so and shows its path,
// and neither LEFT - RIGHT nor the folder dialog moves it; the other rows are as they were.
TEST_F(SettingsPages, TheSavesRowShowsTheFolderThisRunUses)
{
    Scratch place;
    const std::string run = place.path + "/run-saves";
    saves_set_folder(run.c_str());
    open(DATA);
    ASSERT_EQ(Launcher.Option, 0);
    EXPECT_EQ(row_text(Row0 + 1), "< THIS RUN'S >");
    char one[49], two[49];
    // The scratch folder's name is different on each run, so the expected lines are worked out
    // with the launcher's own function, which the LauncherPathLines test checks against fixed
    // texts.
    launcher_path_lines((run + "/").c_str(), one, two);
    EXPECT_EQ(row_text(Help1), std::string(one)) << "expected the run's own folder as the help";
    EXPECT_EQ(row_text(Help2), std::string(two));
    EXPECT_EQ(row_text(Bottom), "UP - DOWN CHOOSE, \xFE BACK");
    EXPECT_EQ(logged(PAD_RIGHT), "") << "the place moved";
    EXPECT_EQ(step(PAD_CROSS), 900) << "expected the folder dialog refused";
    EXPECT_EQ(row_text(Row0 + 1), "< THIS RUN'S >");
    step(PAD_DOWN);
    EXPECT_EQ(row_text(Row0 + 3), "< USER FOLDER >") << "the settings' row";
    // Takes the run's folder away again, both for the checks below and because the saves folder is
    // a global that later tests would find.
    saves_set_folder(nullptr);
    step(PAD_UP);
    EXPECT_EQ(row_text(Row0 + 1), "< USER FOLDER >") << "without --saves, the place kept";
}

TEST(LauncherPathLines, AFolderPathInTheFontOverTwoLines)
{
    struct Case {
        std::string path, line1, line2;
    };
    const Case cases[] = {
        {"/home/pat/zp/", "\\HOME\\PAT\\ZP", ""},
        {"C:\\Games\\Zib (1)\\", "C:\\GAMES\\ZIB  1 ", ""},
        // 57 characters shown; the last "\" among the first 44 is the fifth, at 26.
        {"/home/someone/.local/share/a-rather-long-folder/for_saves/", "\\HOME\\SOMEONE\\.LOCAL\\SHARE\\",
         "A-RATHER-LONG-FOLDER\\FOR SAVES"},
        {"/" + std::string(60, 'a') + "/", "\\", std::string(48, 'A')},
        {std::string(60, 'b') + "/", std::string(44, 'B'), std::string(16, 'B')},
        {std::string(44, 'c') + "/", std::string(44, 'C'), ""},
    };
    for (const Case &c : cases) {
        // Room for 48 characters and the ending zero.
        char one[49], two[49];
        launcher_path_lines(c.path.c_str(), one, two);
        EXPECT_EQ(std::string(one), c.line1) << c.path;
        EXPECT_EQ(std::string(two), c.line2) << c.path;
    }
}

} // namespace
