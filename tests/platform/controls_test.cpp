// The game buttons' bindings, key and controller names with their other spellings, the menu
// labels and the stick's dead zone.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "platform/controls.h"
#include "platform/settings.h"

namespace {

TEST(Controls, BindingSwapsAwayFromTheButtonThatHadTheCode)
{
    int32_t keys[ControlCount];
    // The array starts uninitialised, so the defaults must go in before the first bind: a swap
    // depends on the codes already held.
    controls_default_keys(keys);
    controls_bind(keys, 0, 27); // Cross to X, which Circle has
    EXPECT_EQ(keys[0], 27) << "cross";
    EXPECT_EQ(keys[1], 29) << "circle gets Cross's old Z";
    controls_bind(keys, 0, 27); // again: nothing moves
    EXPECT_EQ(keys[0], 27);
    EXPECT_EQ(keys[1], 29);
    // Both ends of the index range are tried. The loop below starts at 2 because buttons 0 and 1
    // now hold swapped codes; the rest must still equal a fresh set of defaults.
    controls_bind(keys, 14, 4); // no such button
    controls_bind(keys, -1, 4);
    int32_t defaults[ControlCount];
    controls_default_keys(defaults);
    for (int32_t i = 2; i < ControlCount; i++)
        EXPECT_EQ(keys[i], defaults[i]) << control_file_id(i);
    // Out of range, the name is an empty string, not null, and the bit is 0, so combining it into
    // a button mask adds nothing.
    EXPECT_STREQ(control_name(14), "");
    EXPECT_EQ(control_bit(14), 0);
    EXPECT_EQ(control_bit(8), 0x0100) << "L2";
    EXPECT_EQ(control_from_file_id("Cross"), -1) << "file ids are compared exactly";
}

TEST(Controls, KeyNamesAndTheirOtherSpellings)
{
    struct Case {
        const char *text;
        // Mouse codes start at 4097 for the left button. The digit in a name is not simply an
        // offset: "mouse2" gives 4099, while "Mouse_3" gives 4098, the code labelled MOUSE MID in
        // the KeyLabels test.
        int32_t expected;
    } cases[] = {
        {"Z", 29},          {"Return", 40},        {"Digit1", 30},     {"keyA", 4},        {"ArrowLeft", 80},
        {"Numpad5", 93},    {"LMB", 4097},         {"Mouse forward", 4101}, {"MOUSE LEFT", 4097},
        {"mouse2", 4099},   {"Mouse_3", 4098},     {"xbutton1", 4100}, {"Enter", 40},      {"esc", 41},
        {"Ctrl", 224},      {"right-control", 228}, {"AltGr", 230},    {"Win", 227},       {"bracket_left", 47},
        {"NumpadEnter", 88}, {"numpad multiply", 85}, {"pgdn", 78},    {"Space", 44},      {"spacebar", 44},
        {"keyAB", -1},      {"digit", -1},         {"numpadfoo", -1},  {"arrowsideways", -1}, {"", -1},
        {"no such key", -1},
    };
    // The -1 rows include known prefixes with a bad or absent remainder ("keyAB", "digit",
    // "numpadfoo"), which must not match on the prefix alone.
    for (const Case &c : cases)
        EXPECT_EQ(controls_key_from_id(c.text), c.expected) << "\"" << c.text << "\"";
    EXPECT_EQ(controls_key_from_id(nullptr), -1);
    // What the file writes reads back as the same key.
    for (int32_t code : {4, 29, 40, 44, 82, 85, 93, 225, 229, 4097, 4101})
        EXPECT_EQ(controls_key_from_id(controls_key_id(code)), code) << controls_key_id(code);
}

TEST(Controls, ControllerButtonNames)
{
    struct Case {
        const char *text;
        // The triggers have codes 100 and 101, apart from the buttons' low numbers. The stick axis
        // "leftx" is refused.
        int32_t expected;
    } cases[] = {
        {"a", 0},       {"Cross", 0},     {"south", 0},  {"ZL", 100},   {"righttrigger", 101}, {"LeftTrigger", 100},
        {"R2", 101},    {"Triangle", 3},  {"options", 6}, {"Share", 4}, {"L1", 9},             {"d-pad up", 11},
        {"Right", 14},  {"PS", 5},        {"L3", 7},     {"start", 6},  {"leftx", -1},         {"bogus", -1},
    };
    for (const Case &c : cases)
        EXPECT_EQ(controls_button_from_id(c.text), c.expected) << "\"" << c.text << "\"";
    int32_t pads[ControlCount];
    controls_default_buttons(pads);
    for (int32_t i = 0; i < ControlCount; i++)
        EXPECT_EQ(controls_button_from_id(controls_button_id(pads[i])), pads[i]) << controls_button_id(pads[i]);
    EXPECT_STREQ(controls_button_id(100), "lefttrigger");
    // 99 lies just below the trigger codes and has no id, which again gives an empty string.
    EXPECT_STREQ(controls_button_id(99), "");
}

TEST(Controls, KeyLabels)
{
    // Labels differ from the names read from text: 85 is read from "numpad multiply" but shown as
    // "KP STAR".
    struct Case {
        int32_t code;
        const char *label;
    } cases[] = {{40, "ENTER"},      {85, "KP STAR"},     {95, "KP 7"},      {100, "BACKSLASH"}, {4, "A"},
                 {225, "LEFT SHIFT"}, {4098, "MOUSE MID"}, {4101, "MOUSE FWD"}, {56, "SLASH"}};
    for (const Case &c : cases)
        EXPECT_STREQ(controls_key_label(c.code), c.label) << c.code;
}

TEST(Controls, StickBytes)
{
    struct Case {
        int32_t x, y, zone;
        // With a 20% zone (about 6553 of 32767) the expected bytes rise steadily to 220 at the
        // zone's edge: 3000 / 6553 * 92 is about 42, hence 128 + 42. On the same slope 9100
        // already reaches 255, where the byte is held.
        int expected_x, expected_y;
    } cases[] = {
        {0, 0, 0, 0x80, 0x80},          {-32768, 0, 0, 0x00, 0x80},  {32767, -32768, 0, 0xFF, 0x00},
        {6554, 0, 20, 220, 128},        {9100, 0, 20, 255, 128},     {32767, 0, 20, 255, 128},
        {0, 0, 20, 0x80, 0x80},         {3000, 0, 20, 128 + 42, 128}, {-32768, 0, 20, 0, 128},
        {32767, 32767, 10, 255, 255},
    };
    for (const Case &c : cases) {
        uint8_t b[2];
        controls_stick(c.x, c.y, c.zone, b);
        EXPECT_EQ(b[0], c.expected_x) << c.x << ", " << c.y << " at " << c.zone << "%";
        EXPECT_EQ(b[1], c.expected_y) << c.x << ", " << c.y << " at " << c.zone << "%";
    }
    // Beyond the dead zone the direction is kept.
    uint8_t b[2];
    // The stick's length is 15000, beyond the 30% zone of about 9830, yet y alone is under it, so
    // cutting each axis separately would turn the direction.
    controls_stick(12000, -9000, 30, b);
    double angle = std::atan2(b[1] - 127.5, b[0] - 127.5), wanted = std::atan2(-9000.0, 12000.0);
    // The tolerance, in radians, leaves room for rounding to whole bytes.
    EXPECT_NEAR(angle, wanted, 0.03);
}

TEST(Controls, StickSelfCheckPasses)
{
    // Capturing lets the test require silence on success and show the check's own output on
    // failure.
    testing::internal::CaptureStdout();
    int32_t ok = controls_check_sticks();
    std::string out = testing::internal::GetCapturedStdout();
    EXPECT_EQ(ok, 1) << out;
    EXPECT_EQ(out, "");
}

} // namespace
