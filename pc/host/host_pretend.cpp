// The pretend devices of scripted input: virtual controllers made through SDL,
// which reach the game exactly as real ones do (hot-plug events, the slots,
// pad_buttons), and scripted keys and mouse events fed into the state that
// real keys and the mouse fill (pc/host/host_events.cpp).
#include <SDL3/SDL.h>

#include <cstdio>

#include "pc/host/host_local.h"

int32_t NumPretend;
SDL_JoystickID PretendIds[4];
SDL_Joystick *PretendSticks[4];

constexpr uint16_t PRETEND_VENDOR = 0x1209;
constexpr uint16_t PRETEND_PRODUCT = 0x00C0; // + the pad

void host_pretend_pads(int32_t n)
{
    NumPretend = n < 0 ? 0 : n > 4 ? 4 : n;
    SDL_SetHint("SDL_JOYSTICK_ALLOW_BACKGROUND_EVENTS", "1"); // input is read without focus
}

void pretend_plug(int32_t pad)
{
    if (pad < 0 || pad > 3)
        return;
    if (!PretendIds[pad]) {
        char name[32];
        std::snprintf(name, sizeof name, "Pretend pad %d", pad + 1);
        SDL_VirtualJoystickDesc desc;
        SDL_INIT_INTERFACE(&desc);
        desc.type = SDL_JOYSTICK_TYPE_GAMEPAD;
        desc.vendor_id = PRETEND_VENDOR;
        desc.product_id = (uint16_t)(PRETEND_PRODUCT + pad);
        desc.naxes = SDL_GAMEPAD_AXIS_COUNT;
        desc.nbuttons = SDL_GAMEPAD_BUTTON_COUNT;
        desc.button_mask = (1u << SDL_GAMEPAD_BUTTON_COUNT) - 1;
        desc.axis_mask = (1u << SDL_GAMEPAD_AXIS_COUNT) - 1;
        desc.name = name;
        PretendIds[pad] = SDL_AttachVirtualJoystick(&desc);
        if (!PretendIds[pad]) {
            SDL_Log("pretend pad %d: %s", pad + 1, SDL_GetError());
            return;
        }
    }
    if (!PretendSticks[pad])
        PretendSticks[pad] = SDL_OpenJoystick(PretendIds[pad]);
    host_pretend_press(pad, 0);
}

void host_pretend_plug(int32_t pad, int32_t on)
{
    if (pad < 0 || pad > 3)
        return;
    if (on) {
        pretend_plug(pad);
        return;
    }
    if (PretendSticks[pad])
        SDL_CloseJoystick(PretendSticks[pad]);
    if (PretendIds[pad])
        SDL_DetachVirtualJoystick(PretendIds[pad]);
    PretendSticks[pad] = nullptr;
    PretendIds[pad] = 0;
}

void pretend_close_all()
{
    for (int32_t pad = 0; pad < 4; pad++)
        host_pretend_plug(pad, 0);
    NumPretend = 0;
}

// The console pad's bits and the gamepad buttons they press; L2 and R2 are the triggers.
static const struct {
    int32_t bit;
    SDL_GamepadButton button;
} PadMap[] = {
    {0x4000, SDL_GAMEPAD_BUTTON_SOUTH},         {0x2000, SDL_GAMEPAD_BUTTON_EAST},
    {0x8000, SDL_GAMEPAD_BUTTON_WEST},          {0x1000, SDL_GAMEPAD_BUTTON_NORTH},
    {0x0008, SDL_GAMEPAD_BUTTON_START},         {0x0001, SDL_GAMEPAD_BUTTON_BACK},
    {0x0400, SDL_GAMEPAD_BUTTON_LEFT_SHOULDER}, {0x0800, SDL_GAMEPAD_BUTTON_RIGHT_SHOULDER},
    {0x0010, SDL_GAMEPAD_BUTTON_DPAD_UP},       {0x0040, SDL_GAMEPAD_BUTTON_DPAD_DOWN},
    {0x0080, SDL_GAMEPAD_BUTTON_DPAD_LEFT},     {0x0020, SDL_GAMEPAD_BUTTON_DPAD_RIGHT},
};

void host_pretend_press(int32_t pad, int32_t bits)
{
    if (pad < 0 || pad > 3 || !PretendSticks[pad])
        return;
    SDL_Joystick *js = PretendSticks[pad];
    // Every button is set, so that buttons no bit names are released too.
    for (int b = 0; b < SDL_GAMEPAD_BUTTON_COUNT; b++) {
        bool down = false;
        for (const auto &m : PadMap)
            if (m.button == b && (bits & m.bit))
                down = true;
        SDL_SetJoystickVirtualButton(js, b, down);
    }
    SDL_SetJoystickVirtualAxis(js, SDL_GAMEPAD_AXIS_LEFT_TRIGGER, (bits & 0x0100) ? 32767 : -32768);
    SDL_SetJoystickVirtualAxis(js, SDL_GAMEPAD_AXIS_RIGHT_TRIGGER, (bits & 0x0200) ? 32767 : -32768);
}

static int16_t percent_axis(int32_t percent)
{
    int64_t v = (int64_t)percent * 32767 / 100;
    return (int16_t)(v < -32768 ? -32768 : v > 32767 ? 32767 : v);
}

void host_pretend_stick(int32_t pad, int32_t x, int32_t y)
{
    if (pad < 0 || pad > 3 || !PretendSticks[pad])
        return;
    SDL_SetJoystickVirtualAxis(PretendSticks[pad], SDL_GAMEPAD_AXIS_LEFTX, percent_axis(x));
    SDL_SetJoystickVirtualAxis(PretendSticks[pad], SDL_GAMEPAD_AXIS_LEFTY, percent_axis(y));
}

void host_pretend_mouse(int32_t x, int32_t y, int32_t left, int32_t right, int32_t wheel)
{
    Mouse.inside = 1;
    if ((float)x != Mouse.x || (float)y != Mouse.y)
        Mouse.moved = 1;
    Mouse.x = (float)x;
    Mouse.y = (float)y;
    Mouse.left += left;
    Mouse.right += right;
    Mouse.wheel += wheel;
    Pretending = 1; // from now on the real mouse is ignored
    if (left || right || wheel)
        P1Device = 1;
    if (left) {
        PretendHeld[SDL_BUTTON_LEFT] = 6; // held for 6 polls
        MousePressed = 4096 + SDL_BUTTON_LEFT;
        UsingPad = 0;
    }
    if (right) {
        PretendHeld[SDL_BUTTON_RIGHT] = 6;
        MousePressed = 4096 + SDL_BUTTON_RIGHT;
        UsingPad = 0;
    }
}
