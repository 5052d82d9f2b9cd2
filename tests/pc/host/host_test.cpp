// The host's window geometry worked out by hand, and the text keys of host_typed; no display.
#include <SDL3/SDL.h>
#include <gtest/gtest.h>

#include <string>

#include "pc/host/host_local.h"

namespace {

// window_fit takes the size through w and h, changes them in place and returns 1 only when it had
// to shrink them. The shape is kept by scaling from the side that is tightest: 4000x3000 in a
// height of 1080 gives 1080 * 4000 / 3000 = 1440.
TEST(WindowGeometry, ATooLargeWindowShrinksToTheUsableAreaKeepingItsShape)
{
    // The border comes off the usable height first: 1080 - 30 leaves 1050, hence 1400 wide.
    // Fractions are cut, so 3000x1000 at 1280 wide gives 426, not 427. For 100000x1 the cut would
    // leave a height of 0, which is raised to 1.
    struct Case {
        HostRect area;
        int32_t border, w, h;
        int32_t fitted, out_w, out_h;
    } cases[] = {
        {{0, 0, 1920, 1080}, 0, 4000, 3000, 1, 1440, 1080},  // the height decides
        {{0, 0, 1920, 1080}, 30, 4000, 3000, 1, 1400, 1050}, // below the top border
        {{0, 0, 1280, 720}, 0, 3000, 1000, 1, 1280, 426},    // the width decides
        {{0, 0, 1920, 1080}, 0, 1920, 1080, 0, 1920, 1080},  // exactly fits
        {{0, 0, 1920, 1040}, 30, 1280, 960, 0, 1280, 960},
        {{0, 0, 0, 0}, 0, 4000, 3000, 0, 4000, 3000}, // no usable area: left alone
        {{0, 0, 1280, 720}, 0, 100000, 1, 1, 1280, 1},   // a sliver keeps its one pixel
    };
    for (const Case &c : cases) {
        int32_t w = c.w, h = c.h;
        EXPECT_EQ(window_fit(c.area, c.border, &w, &h), c.fitted) << c.w << "x" << c.h << " in " << c.area.w;
        EXPECT_EQ(w, c.out_w) << c.w << "x" << c.h << ": expected " << c.out_w << ", got " << w;
        EXPECT_EQ(h, c.out_h) << c.w << "x" << c.h << ": expected " << c.out_h << ", got " << h;
    }
}

// The grid has the fewest columns whose square holds the count, and only as many rows as are
// needed. For five that is 3 columns of 640 and 2 rows of 540; index 4 is column 1, row 1, so x =
// 100 + 640 and y = 540 + 32. The 32 at the top of each cell is left free, which makes the height
// 508.
TEST(WindowGeometry, TilesFillTheSmallestSquareGridInRows)
{
    // In the last case 46341 squared is 2147488281, more than an int32_t holds, so the column
    // search must not square in 32 bits. The cell size divides down to 0 there and is raised to
    // one pixel.
    struct Case {
        int32_t index, count;
        HostRect tile;
    } cases[] = {
        {0, 3, {100, 32, 960, 508}},  {1, 3, {1060, 32, 960, 508}}, {2, 3, {100, 572, 960, 508}},
        {0, 1, {100, 32, 1920, 1048}}, {4, 5, {740, 572, 640, 508}}, // 3 x 2 for five
        // --tile 0 2147483647: a 46341-wide grid of tiles no bigger than a pixel, worked out at once
        {0, 2147483647, {100, 32, 1, 1}},
    };
    for (const Case &c : cases) {
        // The area starts at x = 100, so a tile placed without the area's own origin shows up as a
        // wrong x.
        HostRect t = window_tile({100, 0, 1920, 1080}, c.index, c.count);
        EXPECT_EQ(t.x, c.tile.x) << c.index << " of " << c.count;
        EXPECT_EQ(t.y, c.tile.y) << c.index << " of " << c.count;
        EXPECT_EQ(t.w, c.tile.w) << c.index << " of " << c.count;
        EXPECT_EQ(t.h, c.tile.h) << c.index << " of " << c.count;
    }
}

TEST(WindowGeometry, CentringKeepsTheTopBorderOnTheScreen)
{
    int32_t x = 0, y = 0;
    window_centred({0, 0, 1280, 720}, 20, 800, 600, &x, &y);
    EXPECT_EQ(x, 240);
    EXPECT_EQ(y, 70) << "20 + (720 - 620) / 2";
    // Centring would put x at 1920 - 360 and y above the border; both are held at the area's
    // start, y still leaving the 20 for the border.
    window_centred({1920, 0, 1280, 720}, 20, 2000, 900, &x, &y);
    EXPECT_EQ(x, 1920) << "too wide: at the area's left edge";
    EXPECT_EQ(y, 20);
}

// --controllers N lets in only the N-th real controller first seen; 0 lets in none, however many
// come and go (each comeback has a new id).
TEST(HostControllersUse, OnlyTheChosenControllerIsTakenAndNoneMeansNone)
{
    // A taken of -1 means that all forty are let in. With 17, none is, although a seventeenth
    // controller is seen.
    struct Case {
        int32_t use;
        int32_t taken; // 1-based id of the one let in among ids 1..40; 0 none
    } cases[] = {{0, 0}, {2, 2}, {16, 16}, {17, 0}, {-1, -1}};
    for (const Case &c : cases) {
        // The choice goes by the order in which ids are first seen, so each case has to start with
        // none seen.
        controllers_close_all();
        host_controllers_use(c.use);
        for (SDL_JoystickID id = 1; id <= 40; id++) {
            int32_t expected = c.taken < 0 || (SDL_JoystickID)c.taken == id;
            EXPECT_EQ(controller_wanted(id), expected) << "--controllers " << c.use << ", controller " << id;
        }
        // Asking again must give the same answer once an id is known, and must not count it as a
        // new controller.
        EXPECT_EQ(controller_wanted(c.taken > 0 ? (SDL_JoystickID)c.taken : 1), c.taken != 0 ? 1 : 0)
            << "--controllers " << c.use << ": asked again";
    }
    controllers_close_all();
}

TEST(HostTyped, TextKeysGiveTheirCharactersAndOthersStay)
{
    struct Case {
        SDL_Scancode key;
        int32_t typed;
    } cases[] = {
        {SDL_SCANCODE_A, 'A'},      {SDL_SCANCODE_Z, 'Z'},       {SDL_SCANCODE_1, '1'},
        {SDL_SCANCODE_0, '0'},      {SDL_SCANCODE_KP_7, '7'},    {SDL_SCANCODE_KP_0, '0'},
        {SDL_SCANCODE_ESCAPE, 27},  {SDL_SCANCODE_DELETE, 8},    {SDL_SCANCODE_BACKSPACE, 8},
        {SDL_SCANCODE_KP_MINUS, '-'}, {SDL_SCANCODE_PERIOD, '.'}, {SDL_SCANCODE_F3, 0},
    };
    for (const Case &c : cases) {
        host_input_reset();
        host_pretend_key(c.key, 1);
        EXPECT_EQ(host_typed(), c.typed) << "scancode " << c.key;
        // host_typed uses up a key that gives a character, so nothing is left for
        // host_key_pressed_any (-1). A key without one, such as F3, gives 0 and is still there to
        // be read, which is why the two calls come in this order.
        EXPECT_EQ(host_key_pressed_any(), c.typed ? -1 : (int32_t)c.key) << "scancode " << c.key;
    }
    host_input_reset();
}

TEST(HostWithoutControllers, LabelsPromptsAndTheAboutLine)
{
    // SDL reports the triggers as axes, not buttons, so L2 and R2 have the numbers 100 and 101,
    // outside its button range.
    struct Case {
        int32_t button;
        const char *label;
    } cases[] = {
        {SDL_GAMEPAD_BUTTON_SOUTH, "CROSS"}, {SDL_GAMEPAD_BUTTON_NORTH, "TRIANGLE"},
        {SDL_GAMEPAD_BUTTON_BACK, "BACK"},   {SDL_GAMEPAD_BUTTON_GUIDE, "HOME"},
        {SDL_GAMEPAD_BUTTON_LEFT_SHOULDER, "L1"}, {17, "PADDLE 2"},
        {100, "L2"},                          {101, "R2"},
        {SDL_GAMEPAD_BUTTON_TOUCHPAD, "TOUCHPAD"}, {15, "OTHER"},
    };
    for (const Case &c : cases)
        EXPECT_STREQ(controls_button_label(c.button), c.label) << "button " << c.button;
    EXPECT_EQ(host_pad_prompts(), 6) << "keyboard prompts without a controller";
    EXPECT_EQ(host_prompt_device(), 0);
    EXPECT_EQ(host_pad(1), -1);
    EXPECT_EQ(host_controller_name(0), nullptr);
    char about[251];
    host_about(about, sizeof about);
    std::string line = about;
    const std::string tail = "; player 1 on the keyboard; controllers by player: none";
    // Checked first because the subtraction below is unsigned and would wrap on a line shorter
    // than the tail.
    ASSERT_GE(line.size(), tail.size());
    EXPECT_EQ(line.substr(line.size() - tail.size()), tail) << line;
    char tiny[8];
    host_about(tiny, sizeof tiny);
    EXPECT_EQ(std::string(tiny).size(), 7u) << "cut to the buffer";
}

} // namespace
