// The game buttons' names and binding (the rest of the controls come with the controls module).
#include "pc/controls.h"

#include <SDL3/SDL.h>

static const char *const FileIds[ControlCount] = {
    "cross", "circle", "square", "triangle", "start", "select", "l1",
    "r1",    "l2",     "r2",     "up",       "down",  "left",   "right",
};

const char *control_file_id(int32_t index)
{
    return index >= 0 && index < ControlCount ? FileIds[index] : "";
}

int32_t controls_key_from_id(const char *text)
{
    static const char *const Mouse[5] = {"Mouse Left", "Mouse Middle", "Mouse Right", "Mouse Back",
                                         "Mouse Forward"};
    if (!text || !text[0])
        return -1;
    for (int32_t i = 0; i < 5; i++)
        if (SDL_strcasecmp(text, Mouse[i]) == 0)
            return 4097 + i;
    SDL_Scancode code = SDL_GetScancodeFromName(text);
    return code != SDL_SCANCODE_UNKNOWN ? (int32_t)code : -1;
}

void controls_bind(int32_t *binds, int32_t index, int32_t code)
{
    if (index < 0 || index >= ControlCount)
        return;
    int32_t old = binds[index];
    for (int32_t i = 0; i < ControlCount; i++)
        if (i != index && binds[i] == code)
            binds[i] = old;
    binds[index] = code;
}

// The console pad's bit and the default key (SDL scancode) and controller button (SDL gamepad
// button; 100 and 101 are the triggers) of each game button.
static const int32_t Bits[ControlCount] = {0x4000, 0x2000, 0x8000, 0x1000, 0x0008, 0x0001, 0x0400,
                                           0x0800, 0x0100, 0x0200, 0x0010, 0x0040, 0x0080, 0x0020};
static const int32_t DefaultKeys[ControlCount] = {29, 27, 4, 22, 40, 229, 20, 26, 30, 31, 82, 81, 80, 79};
static const int32_t DefaultButtons[ControlCount] = {0, 1, 2, 3, 6, 4, 9, 10, 100, 101, 11, 12, 13, 14};

int32_t control_bit(int32_t index)
{
    return index >= 0 && index < ControlCount ? Bits[index] : 0;
}

void controls_default_keys(int32_t *binds)
{
    for (int32_t i = 0; i < ControlCount; i++)
        binds[i] = DefaultKeys[i];
}

void controls_default_buttons(int32_t *binds)
{
    for (int32_t i = 0; i < ControlCount; i++)
        binds[i] = DefaultButtons[i];
}

// Stand-in until the controls module: the game's own reading (the axis's high byte + 0x80)
// for every dead zone.
void controls_stick(int32_t x, int32_t y, int32_t, uint8_t bytes[2])
{
    auto byte = [](int32_t v) {
        v = v < -32768 ? -32768 : v > 32767 ? 32767 : v;
        return (uint8_t)((v >> 8) + 0x80);
    };
    bytes[0] = byte(x);
    bytes[1] = byte(y);
}
