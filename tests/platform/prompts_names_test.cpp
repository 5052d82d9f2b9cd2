// The button prompts' picture names: every key, mouse button and controller button in each
// family, and every stored picture found by its exact name and decoded.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "platform/prompts_local.h"

namespace {

// Keypad keys share pictures with the main ones: 30 and 89 both give keyboard_1. In both rows 0
// comes after 9, so 39 and 98 are keyboard_0 and a plain count upwards from 1 would be wrong
// there.
TEST(PromptNames, KeysAndMouseButtonsHaveTheirPictures)
{
    // Mouse buttons are 4096 plus the button's number, so 4097 is button 1, the left one. 4096 and
    // 4102 lie just outside the five and have no picture.
    struct Case {
        int32_t scancode;
        const char *name; // null: none
    } cases[] = {
        {4, "keyboard_a"},         {29, "keyboard_z"},       {30, "keyboard_1"},          {38, "keyboard_9"},
        {39, "keyboard_0"},        {89, "keyboard_1"},       {97, "keyboard_9"},          {98, "keyboard_0"},
        {40, "keyboard_enter"},    {158, "keyboard_enter"},  {44, "keyboard_space"},      {86, "keyboard_minus"},
        {49, "keyboard_slash_back"}, {100, "keyboard_slash_back"}, {53, "keyboard_tilde"},  {99, "keyboard_period"},
        {84, "keyboard_slash_forward"}, {57, "keyboard_capslock"}, {58, "keyboard_f1"},    {69, "keyboard_f12"},
        {70, "keyboard_printscreen"}, {78, "keyboard_page_down"}, {79, "keyboard_arrow_right"},
        {82, "keyboard_arrow_up"}, {83, "keyboard_numlock"},  {88, "keyboard_numpad_enter"},
        {224, "keyboard_ctrl"},    {229, "keyboard_shift"},  {230, "keyboard_alt"},       {231, "keyboard_win"},
        {4097, "mouse_left"},      {4098, "mouse_scroll"},   {4099, "mouse_right"},       {4101, "mouse_side_forward"},
        {0, nullptr},              {3, nullptr},             {50, nullptr},               {104, nullptr}, // F13
        {232, nullptr},            {4096, nullptr},          {4102, nullptr},             {-1, nullptr},
    };
    for (const Case &c : cases) {
        // Room for key_picture to build a name in; the longest name in the table has 22
        // characters.
        char buffer[32];
        const char *got = key_picture(c.scancode, buffer);
        if (!c.name)
            EXPECT_EQ(got, nullptr) << c.scancode << " got " << got;
        else
            EXPECT_STREQ(got, c.name) << "scancode " << c.scancode;
    }
}

TEST(PromptNames, ControllerButtonsHaveEachFamilysPictures)
{
    // A null means that this family has no such button, not that the number is bad: 20, the
    // touchpad, is there for PlayStation alone. 100 and 101 stand for the two triggers, while 21,
    // -1 and 102 are buttons in no family.
    struct Case {
        int32_t button;
        const char *names[4]; // xbox (2), playstation (3), nintendo (4), steamdeck (5)
    } cases[] = {
        {0, {"xbox_button_color_a", "playstation_button_color_cross", "switch_button_b", "steamdeck_button_a"}},
        {3, {"xbox_button_color_y", "playstation_button_color_triangle", "switch_button_x", "steamdeck_button_y"}},
        {5, {"xbox_guide", nullptr, "switch_button_home", "steamdeck_button_guide"}},
        {6, {"xbox_button_menu", "playstation5_button_options", "switch_button_plus", "steamdeck_button_options"}},
        {14, {"xbox_dpad_right", "playstation_dpad_right", "switch_dpad_right", "steamdeck_dpad_right"}},
        {15, {"xbox_button_share", nullptr, nullptr, nullptr}},
        {19, {"xbox_elite_paddle_bottom_left", nullptr, nullptr, "steamdeck_button_l5"}},
        {20, {nullptr, "playstation5_touchpad", nullptr, nullptr}},
        {100, {"xbox_lt", "playstation_trigger_l2", "switch_button_zl", "steamdeck_button_l2"}},
        {101, {"xbox_rt", "playstation_trigger_r2", "switch_button_zr", "steamdeck_button_r2"}},
        {21, {nullptr, nullptr, nullptr, nullptr}},
        {-1, {nullptr, nullptr, nullptr, nullptr}},
        {102, {nullptr, nullptr, nullptr, nullptr}},
    };
    for (const Case &c : cases)
        for (int32_t family = 0; family < 4; family++) {
            // The names are indexed from 0 but the styles start at 2, so names[1] is checked
            // against style 3, PlayStation.
            const char *got = pad_picture(family + 2, c.button);
            if (!c.names[family])
                EXPECT_EQ(got, nullptr) << "button " << c.button << " style " << family + 2 << " got " << got;
            else
                EXPECT_STREQ(got, c.names[family]) << "button " << c.button << " style " << family + 2;
        }
    EXPECT_STREQ(pad_picture(7, 0), "xbox_button_color_a") << "another style is Xbox";
}

// Every picture a binding can ask for is stored, and each decodes to 128 x 128.
TEST(PromptNames, EveryNamedPictureIsStoredAndDecodes)
{
    // An exact count, so adding or removing a stored picture means changing this number too.
    EXPECT_EQ(prompts_stored_count(), 192);
    std::vector<std::string> asked;
    // Every code here must have a picture: a null result can't be turned into a std::string. Codes
    // without one, such as 50 or 104, belong in the first test's table.
    for (int32_t code : {4, 30, 39, 40, 41, 42, 43, 44, 45, 46, 47, 48, 49, 51, 52, 53, 54, 55, 56, 57, 58, 69, 70,
                         71, 72, 73, 74, 75, 76, 77, 78, 79, 80, 81, 82, 83, 85, 87, 88, 224, 225, 226, 227,
                         4097, 4098, 4099, 4100, 4101}) {
        char buffer[32];
        // push_back makes a string of its own from the name, which matters because buffer is gone
        // at the end of each round.
        asked.push_back(key_picture(code, buffer));
    }
    // Goes through the whole range, with the gap between the last button and the triggers at 100,
    // and skips the nulls. A button that later gets a name is then checked without a change here.
    for (int32_t style = 2; style <= 5; style++)
        for (int32_t b = 0; b <= 101; b++)
            if (const char *n = pad_picture(style, b))
                asked.push_back(n);
    // The whole d-pad's pictures are added by hand, since pad_picture gives a name for one button,
    // such as xbox_dpad_right, and not for the cross.
    for (const char *dpad : {"xbox_dpad", "playstation_dpad", "switch_dpad", "steamdeck_dpad"})
        asked.push_back(dpad);
    for (const std::string &name : asked) {
        size_t size = 0;
        EXPECT_NE(prompts_stored(name.c_str(), &size), nullptr) << name << " isn't stored";
    }
    // Goes by index and not by the names asked for, so a stored picture that no binding uses must
    // decode as well.
    for (int32_t i = 0; i < prompts_stored_count(); i++) {
        int32_t w = 0, h = 0;
        // The pixels belong to the caller and are freed in each round. The sizes start at 0 each
        // time, so those of the picture before can't make a failed one pass.
        uint8_t *px = load(prompts_stored_name(i), &w, &h);
        EXPECT_TRUE(px && w == 128 && h == 128) << prompts_stored_name(i) << ": " << w << "x" << h;
        std::free(px);
    }
    int32_t w = 0, h = 0;
    // F13 is a real key but has no stored picture. Both loads here are expected to give null, so
    // there is nothing to free.
    EXPECT_EQ(load("keyboard_f13", &w, &h), nullptr);
    EXPECT_EQ(load("Keyboard_a", &w, &h), nullptr) << "names are exact";
}

} // namespace
