// The video options: their texts, their steps over the settings record, and the window sizes
// offered on a 1920 x 1080 screen.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "pc/host/host.h"
#include "platform/settings.h"
#include "render/video_options.h"

namespace {

// A 1920 x 1080 screen less a 40-pixel task bar, and a window top border of 30: 1010 rows.
int32_t fits_1080(int32_t w, int32_t h)
{
    return window_fits({0, 0, 1920, 1040}, 30, w, h);
}

// Has the same signature as fits_1080, so either can be handed to the step functions as the test
// of which sizes fit; this one refuses them all.
int32_t fits_nothing(int32_t, int32_t)
{
    return 0;
}

// Returns a std::string copy, so the tests can compare by content with EXPECT_EQ; the buffer
// itself ends with the call.
std::string value(const Settings &s, int32_t index)
{
    char buffer[24];
    video_value(&s, index, buffer, sizeof buffer);
    return buffer;
}

// Most tests step the copy s and leave the shared record alone; the last one works on the record
// itself.
struct VideoOptions : ::testing::Test {
    Settings s{};
    void SetUp() override
    {
        settings_defaults();
        settings()->test_run = 1; // nothing is written
        // Copied last, so s starts from the defaults with test_run already set.
        s = *settings();
    }
};

TEST_F(VideoOptions, TenOptionsWithTheirLabelsAndHelpLines)
{
    // A row's position is the option index that the other tests pass as a bare number, such as 2
    // for the resolution.
    const char *texts[10][2] = {
        {"DISPLAY", "PLAY IN A WINDOW OR FULLSCREEN"},
        {"WINDOW SIZE", "THE SIZE OF THE WINDOW ON YOUR SCREEN"},
        {"RESOLUTION", "THE SIZE THE GAME DRAWS AT"},
        {"FRAME RATE", "30 IS THE ORIGINAL, HIGHER IS SMOOTHER"},
        {"VSYNC", "MATCH YOUR SCREEN, TO STOP TEARING"},
        {"ANTIALIAS", "SMOOTHS THE EDGES OF THINGS, HIGHER IS SLOWER"},
        {"TEXTURES", "SHARP IS THE ORIGINAL, SMOOTH BLENDS PIXELS"},
        {"WIDESCREEN", "A WIDE WINDOW SHOWS MORE OF THE WORLD"},
        {"UPSCALE", "ROUNDS OFF TEXTURES AND ICONS, ON YOUR PC"},
        {"ICONS", "CRISP SHARPENS THE HERO AND BOSS ICONS"},
    };
    // An assertion, since the loop below relies on there being ten options.
    ASSERT_EQ(video_option_count(), 10);
    for (int32_t i = 0; i < 10; i++) {
        EXPECT_STREQ(video_option_label(i), texts[i][0]) << "option " << i;
        EXPECT_STREQ(video_option_help(i), texts[i][1]) << "option " << i;
    }
    // One past the last index gives an empty text, not a null pointer: EXPECT_STREQ tells the two
    // apart.
    EXPECT_STREQ(video_option_label(10), "");
}

TEST_F(VideoOptions, WindowSizesStepThroughTheRowsThatFitA1080Screen)
{
    // 960 rows and the border of 30 make 990, within the 1040 usable; 1200 + 30 = 1230 is not.
    EXPECT_EQ(fits_1080(1280, 960), 1);
    EXPECT_EQ(fits_1080(1600, 1200), 0);
    EXPECT_EQ(fits_1080(1920, 1080), 0) << "taller than the usable area less the border";
    EXPECT_EQ(window_fits({0, 0, 0, 0}, 30, 5000, 5000), 1) << "an unknown display takes every size";
    s.window_w = 640, s.window_h = 480, s.maximized = 0;
    // Each step starts from the state the one before left, so the order matters; the fifth closes
    // the circle at the starting size.
    const char *right[] = {"960 X 720", "1280 X 720", "1280 X 960", "MAXIMISED", "640 X 480"};
    for (const char *expected : right) {
        video_window_step(&s, +1, fits_1080);
        EXPECT_EQ(value(s, 1), expected);
    }
    // Left from maximised: the largest that fits; left from the smallest: maximised.
    s.maximized = 1;
    video_window_step(&s, -1, fits_1080);
    EXPECT_EQ(value(s, 1), "1280 X 960");
    s.window_w = 640, s.window_h = 480;
    video_window_step(&s, 0, fits_1080);
    EXPECT_EQ(value(s, 1), "MAXIMISED") << "0 counts as left";
    EXPECT_EQ(s.window_w, 640) << "maximising keeps the window's size";
    // A display that takes no row: maximised goes back to 640 x 480.
    video_window_step(&s, +1, fits_nothing);
    EXPECT_EQ(value(s, 1), "640 X 480");
    EXPECT_EQ(s.maximized, 0);
}

TEST_F(VideoOptions, StepsOfTheOtherOptionsWrapAsTheMenusShowThem)
{
    struct Case {
        // Only field is a pointer to member; index, from and direction are plain int32_t values.
        int32_t index, Settings::*field, from, direction;
        const char *shown;
    } cases[] = {
        {3, &Settings::fps, 30, +1, "60"},        {3, &Settings::fps, 120, +1, "UNLIMITED"},
        {3, &Settings::fps, 0, +1, "30"},         {3, &Settings::fps, 0, -1, "120"},
        {3, &Settings::fps, 30, -1, "UNLIMITED"}, {3, &Settings::fps, 45, +1, "30"},
        {3, &Settings::fps, 45, -1, "30"},        {5, &Settings::antialias, 1, -1, "8X"},
        {5, &Settings::antialias, 8, +1, "OFF"},  {5, &Settings::antialias, 2, +1, "4X"},
        {8, &Settings::upscale, 4, +1, "OFF"},    {8, &Settings::upscale, 1, -1, "4X"},
        {8, &Settings::upscale, 1, +1, "2X"},     {0, &Settings::fullscreen, 0, -1, "FULLSCREEN"},
        {4, &Settings::vsync, 1, +1, "OFF"},      {6, &Settings::smooth, 0, +1, "SMOOTH"},
        {6, &Settings::smooth, 1, -1, "SHARP"},   {7, &Settings::widescreen, 0, +1, "ON"},
        {9, &Settings::icons, 0, +1, "CRISP"},    {9, &Settings::icons, 1, +1, "ORIGINAL"},
    };
    for (const Case &c : cases) {
        // Only the row's own field is set; the others keep what earlier rows left. A frame rate of
        // 45 is not on offer, and a step either way lands on 30.
        s.*c.field = c.from;
        video_step(&s, c.index, c.direction, fits_1080);
        EXPECT_EQ(value(s, c.index), c.shown) << video_option_label(c.index) << " from " << c.from << " by "
                                              << c.direction;
    }
    // The fullscreen row left this on, and the rows after it stepped other options without
    // disturbing it.
    EXPECT_EQ(value(s, 0), "FULLSCREEN");
    s.fullscreen = 0;
    EXPECT_EQ(value(s, 0), "WINDOW");
}

TEST_F(VideoOptions, ResolutionStepsThroughItsRowsAndOtherSizesCountAsTheFirst)
{
    s.render_w = 0, s.render_h = 0;
    EXPECT_EQ(value(s, 2), "MATCH WINDOW");
    video_step(&s, 2, -1, fits_1080);
    EXPECT_EQ(value(s, 2), "3840 X 2880");
    video_step(&s, 2, +1, fits_1080);
    EXPECT_EQ(value(s, 2), "MATCH WINDOW");
    // 800 x 600 is not on offer, so it counts as MATCH WINDOW, and one step right gives the row
    // after that.
    s.render_w = 800, s.render_h = 600;
    video_step(&s, 2, +1, fits_1080);
    EXPECT_EQ(value(s, 2), "640 X 480");
}

TEST_F(VideoOptions, AChangeReachesTheSettingsRecordAndValuesStayWithinTheBuffer)
{
    settings()->antialias = 1;
    video_option_change(5, -1);
    EXPECT_EQ(settings()->antialias, 8);
    video_option_change(12, +1); // outside the list: nothing
    // Room for three letters and the terminator, so WINDOW has to be cut; the old text would show
    // if nothing were written.
    char small[4] = "xyz";
    settings()->fullscreen = 0;
    video_option_value(0, small, sizeof small);
    EXPECT_STREQ(small, "WIN") << "cut and ended";
    char untouched[8] = "keep";
    // Past the list the buffer keeps its text, whereas video_option_label answers with an empty
    // one.
    video_option_value(10, untouched, sizeof untouched);
    EXPECT_STREQ(untouched, "keep");
}

} // namespace
