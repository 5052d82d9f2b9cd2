// Button prompts: which style is showing, which picture a binding has, and the made picture of
// each of the seven replaced game images (four face buttons, START, SELECT, the d-pad), remade
// only when its picture, the game image's size or the target's height changes it.
//
// Every refusal (no style, no binding picture, a picture that doesn't decode, no memory) gives
// null, and the renderer then draws the game's own image.
#include "platform/prompts.h"

#include <SDL3/SDL.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/platform_host.h"
#include "platform/prompts_local.h"
#include "platform/settings.h"

namespace {

const char *const Names[7] = {"AUTO", "ORIGINAL", "XBOX", "PLAYSTATION", "NINTENDO", "STEAM DECK", "KEYBOARD"};
const char *const Ids[7] = {"auto", "original", "xbox", "playstation", "nintendo", "steamdeck", "keyboard"};

int32_t KeysOnly;

// One made picture per replaced game image: 0..3 face buttons, 4 START, 5 SELECT, 6 the d-pad.
struct PromptSlot {
    char name[128];
    int32_t a, b;  // the game image's size
    int32_t w, h;  // the made size
    uint8_t *pixels;
};
PromptSlot Pictures[7];

// Keys and mouse buttons by scancode, for the ranges that are one name each.
struct KeyRun {
    int32_t first, last;
    const char *names[12];
};
const KeyRun KeyRuns[] = {
    {40, 44, {"keyboard_enter", "keyboard_escape", "keyboard_backspace", "keyboard_tab", "keyboard_space"}},
    {45, 48, {"keyboard_minus", "keyboard_equals", "keyboard_bracket_open", "keyboard_bracket_close"}},
    {49, 49, {"keyboard_slash_back"}},
    {51, 57,
     {"keyboard_semicolon", "keyboard_apostrophe", "keyboard_tilde", "keyboard_comma", "keyboard_period",
      "keyboard_slash_forward", "keyboard_capslock"}},
    {70, 78,
     {"keyboard_printscreen", "keyboard_scroll_lock", "keyboard_pause", "keyboard_insert", "keyboard_home",
      "keyboard_page_up", "keyboard_delete", "keyboard_end", "keyboard_page_down"}},
    {79, 83,
     {"keyboard_arrow_right", "keyboard_arrow_left", "keyboard_arrow_down", "keyboard_arrow_up",
      "keyboard_numlock"}},
    {84, 88,
     {"keyboard_slash_forward", "keyboard_asterisk", "keyboard_minus", "keyboard_numpad_plus",
      "keyboard_numpad_enter"}},
    {99, 100, {"keyboard_period", "keyboard_slash_back"}},
    {158, 158, {"keyboard_enter"}},
    {224, 231,
     {"keyboard_ctrl", "keyboard_shift", "keyboard_alt", "keyboard_win", "keyboard_ctrl", "keyboard_shift",
      "keyboard_alt", "keyboard_win"}},
    {4097, 4101, {"mouse_left", "mouse_scroll", "mouse_right", "mouse_side_back", "mouse_side_forward"}},
};

// Controller pictures by SDL gamepad button 0..20, then the triggers (100, 101); columns Xbox,
// PlayStation, Nintendo, Steam Deck.
const char *const PadNames[23][4] = {
    {"xbox_button_color_a", "playstation_button_color_cross", "switch_button_b", "steamdeck_button_a"},
    {"xbox_button_color_b", "playstation_button_color_circle", "switch_button_a", "steamdeck_button_b"},
    {"xbox_button_color_x", "playstation_button_color_square", "switch_button_y", "steamdeck_button_x"},
    {"xbox_button_color_y", "playstation_button_color_triangle", "switch_button_x", "steamdeck_button_y"},
    {"xbox_button_view", "playstation5_button_create", "switch_button_minus", "steamdeck_button_view"},
    {"xbox_guide", nullptr, "switch_button_home", "steamdeck_button_guide"},
    {"xbox_button_menu", "playstation5_button_options", "switch_button_plus", "steamdeck_button_options"},
    {"xbox_ls", "playstation_button_l3", "switch_stick_l_press", "steamdeck_stick_l_press"},
    {"xbox_rs", "playstation_button_r3", "switch_stick_r_press", "steamdeck_stick_r_press"},
    {"xbox_lb", "playstation_trigger_l1", "switch_button_l", "steamdeck_button_l1"},
    {"xbox_rb", "playstation_trigger_r1", "switch_button_r", "steamdeck_button_r1"},
    {"xbox_dpad_up", "playstation_dpad_up", "switch_dpad_up", "steamdeck_dpad_up"},
    {"xbox_dpad_down", "playstation_dpad_down", "switch_dpad_down", "steamdeck_dpad_down"},
    {"xbox_dpad_left", "playstation_dpad_left", "switch_dpad_left", "steamdeck_dpad_left"},
    {"xbox_dpad_right", "playstation_dpad_right", "switch_dpad_right", "steamdeck_dpad_right"},
    {"xbox_button_share", nullptr, nullptr, nullptr},
    {"xbox_elite_paddle_top_right", nullptr, nullptr, "steamdeck_button_r4"},
    {"xbox_elite_paddle_top_left", nullptr, nullptr, "steamdeck_button_l4"},
    {"xbox_elite_paddle_bottom_right", nullptr, nullptr, "steamdeck_button_r5"},
    {"xbox_elite_paddle_bottom_left", nullptr, nullptr, "steamdeck_button_l5"},
    {nullptr, "playstation5_touchpad", nullptr, nullptr},
    {"xbox_lt", "playstation_trigger_l2", "switch_button_zl", "steamdeck_button_l2"},
    {"xbox_rt", "playstation_trigger_r2", "switch_button_zr", "steamdeck_button_r2"},
};

uint64_t fnv1a(const char *text)
{
    uint64_t h = 0xCBF29CE484222325ull;
    for (; *text; text++)
        h = (h ^ (uint8_t)*text) * 0x100000001B3ull;
    return h;
}

int32_t made_size(int32_t t, int32_t n, float unit, int32_t most)
{
    int32_t v = (int32_t)((float)t * (float)n / unit + 0.5f);
    if (v < n)
        v = n;
    return v > most ? most : v;
}

// The picture's name for a button in a style, or null; the composite for the keyboard d-pad is
// written into name (128 bytes).
const char *picture_name(int32_t button, int32_t style, char *name)
{
    const Settings &s = *settings();
    if (button == 100) {
        switch (style) {
        case 3: return "playstation_dpad";
        case 4: return "switch_dpad";
        case 5: return "steamdeck_dpad";
        case 6: break;
        default: return "xbox_dpad";
        }
        int at = std::snprintf(name, 128, "keys:");
        for (int32_t i = 10; i <= 13; i++) { // UP, DOWN, LEFT, RIGHT
            char buffer[32];
            const char *key = key_picture(s.keys[i], buffer);
            if (!key)
                return nullptr;
            at += std::snprintf(name + at, (size_t)(128 - at), "%s%s", i > 10 ? "," : "", key);
            if (at >= 127)
                return nullptr;
        }
        return name;
    }
    // The renderer asks for START as 6 and SELECT as 7, but those are L1 and R1 among the game
    // buttons: START and SELECT are game buttons 4 and 5, so they show their own binds.
    int32_t game = button == 6 ? 4 : button == 7 ? 5 : button;
    if (style == 6) {
        if (s.button_prompts == 0 && !KeysOnly && HostCalls.prompt_device() == 1) {
            if (button == 0)
                return "mouse_left"; // the menu mouse's confirm
            if (button == 3)
                return "mouse_right"; // and its back
        }
        const char *key = key_picture(s.keys[game], name);
        return key;
    }
    return pad_picture(style, s.pads[game]);
}

} // namespace

const char *prompts_name(int32_t style)
{
    return style >= 0 && style < 7 ? Names[style] : Names[0];
}

const char *prompts_id(int32_t style)
{
    return style >= 0 && style < 7 ? Ids[style] : Ids[0];
}

int32_t prompts_from_id(const char *text)
{
    for (int32_t i = 0; text && i < 7; i++)
        if (SDL_strcasecmp(text, Ids[i]) == 0)
            return i;
    return -1;
}

void prompts_keys_only(int32_t flag)
{
    KeysOnly = flag != 0;
}

int32_t prompts_showing()
{
    int32_t style = settings()->button_prompts;
    if (style != 0)
        return style;
    switch (HostCalls.prompt_device()) {
    case 3: return 1; // touch buttons: the game's own pictures
    case 2: return HostCalls.pad_prompts();
    default: return 6;
    }
}

const char *key_picture(int32_t scancode, char *buffer)
{
    if (scancode >= 4 && scancode <= 29) {
        std::snprintf(buffer, 32, "keyboard_%c", 'a' + (scancode - 4));
        return buffer;
    }
    if ((scancode >= 30 && scancode <= 38) || (scancode >= 89 && scancode <= 97)) {
        std::snprintf(buffer, 32, "keyboard_%c", '1' + (scancode - (scancode >= 89 ? 89 : 30)));
        return buffer;
    }
    if (scancode == 39 || scancode == 98)
        return "keyboard_0";
    if (scancode >= 58 && scancode <= 69) {
        std::snprintf(buffer, 32, "keyboard_f%d", scancode - 57);
        return buffer;
    }
    for (const KeyRun &r : KeyRuns)
        if (scancode >= r.first && scancode <= r.last)
            return r.names[scancode - r.first];
    return nullptr;
}

const char *pad_picture(int32_t style, int32_t button)
{
    int32_t column = style == 3 ? 1 : style == 4 ? 2 : style == 5 ? 3 : 0;
    int32_t row = button >= 0 && button <= 20 ? button : button == 100 || button == 101 ? button - 79 : -1;
    return row >= 0 ? PadNames[row][column] : nullptr;
}

const uint8_t *prompts_art(int32_t button, int32_t a, int32_t b, int32_t t, int32_t *w, int32_t *h,
                           uint64_t *key)
{
    int32_t style = settings()->button_prompts;
    if (style == 0)
        style = prompts_showing();
    if (button < 0 || a <= 0 || b <= 0 || t <= 0 || style == 1)
        return nullptr;
    int32_t slot = button == 100 ? 6 : button == 6 ? 4 : button == 7 ? 5 : button <= 3 ? button : -1;
    if (slot < 0)
        return nullptr;
    char buffer[128];
    const char *name = picture_name(button, style, buffer);
    if (!name)
        return nullptr;
    const PromptPicture *p = ready(name);
    if (!p)
        return nullptr;
    int32_t W = made_size(t, a, 384, 640), H = made_size(t, b, 240, 512);

    PromptSlot &s = Pictures[slot];
    if (!s.pixels || std::strcmp(s.name, name) != 0 || s.a != a || s.b != b || s.w != W || s.h != H) {
        std::free(s.pixels);
        s = PromptSlot{};
        s.pixels = (uint8_t *)std::malloc((size_t)W * (size_t)H * 4);
        if (!s.pixels)
            return nullptr;
        float fw = (float)W, fh = (float)H, fa = (float)a, fb = (float)b;
        float font = (float)(p->height * 17 / 128) * fh / fb; // a picture's height on the font's scale
        float x, y, size;
        if (button == 100 && style == 6)
            x = fw * 32 / fa, y = 15 * fh / fb, size = font;
        else if (button == 100)
            x = fw * 22.5f / fa, y = 14.5f * fh / fb, size = 36 * fh / fb;
        else if (button >= 6)
            x = fw * 18 / fa, y = 7 * fh / fb, size = font;
        else
            x = fw * 15 / fa, y = 7.5f * fh / fb, size = font;
        shrink(p, s.pixels, W, H, x, y, size);
        SDL_strlcpy(s.name, name, sizeof s.name);
        s.a = a, s.b = b, s.w = W, s.h = H;
    }
    *w = W, *h = H;
    *key = (uint64_t)H ^ ((uint64_t)W << 10) ^ 0x50524F4D50000000ull ^ (fnv1a(name) << 20);
    return s.pixels;
}

void prompts_reset_slots()
{
    for (PromptSlot &s : Pictures) {
        std::free(s.pixels);
        s = PromptSlot{};
    }
    KeysOnly = 0;
}
