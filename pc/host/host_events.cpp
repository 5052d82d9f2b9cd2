// The event poll of every vblank, player 1's pad word, the menu mouse and the
// last presses.
//
// Player 1 plays with everything at once: the keys and mouse buttons bound to
// game buttons, slot 1's controller and the touch buttons; the device used last
// decides the button prompts (P1Device). Alt held blocks the keys so that
// Alt+Enter (full screen) never presses a game button. Scripted keys and mouse
// clicks (pc/host/host_pretend.cpp) are read here exactly as real ones.
//
// Presses are latched: the pad word is read once a game step (two polls apart), and a key,
// mouse button or controller button (a trigger pulled past its mark too) that went down and came up again between two steps' reads
// (a quick tap of START) counts as held for the next step's reads, then no more: the first poll
// after a read clears what was latched before it. Releases and holds read as they are.
#include <SDL3/SDL.h>

#include <cmath>
#include <cstdio>

#include "platform/controls.h"
#include "pc/host/host_local.h"
#include "pc/host/platform.h"
#include "pc/savestate.h"
#include "platform/settings.h"
#include "platform/touch.h"
#include "render/gpu/gfx.h"

HostMouse Mouse;
uint8_t Pretending;
int32_t MouseHeld;
float MouseTravel;
int32_t MouseMenus;
int32_t PretendHeld[6];
uint8_t PretendKeys[512];
uint8_t LatchedKeys[512];
int32_t MouseLatched;
uint8_t LatchesRead;
int32_t KeyPressed = -1, ButtonPressed = -1, MousePressed = -1;
int32_t UsingPad = -1;
int32_t P1Device = -1;
uint8_t EscClosing;

static int32_t DeviceLogged = -1;
static float WheelRest; // the wheel's scrolling short of a whole notch
static int32_t MenusWithout;
static bool CursorHidden;

constexpr int32_t MOUSE_BUTTON_KEY = 4096; // key binds 4097 to 4101 are mouse buttons 1 to 5

int32_t automatic_test()
{
    const Settings *s = settings();
    return s->mode_given || s->aim || s->adventure;
}

void host_input_reset()
{
    Mouse = HostMouse{};
    Pretending = 0;
    MouseHeld = 0;
    MouseTravel = 0;
    MouseMenus = 0;
    for (int32_t &h : PretendHeld)
        h = 0;
    for (uint8_t &k : PretendKeys)
        k = 0;
    for (uint8_t &k : LatchedKeys)
        k = 0;
    MouseLatched = 0;
    LatchesRead = 0;
    KeyPressed = ButtonPressed = MousePressed = -1;
    UsingPad = -1;
    P1Device = -1;
    EscClosing = 0;
    DeviceLogged = -1;
    MenusWithout = 0;
    CursorHidden = false;
    WheelRest = 0;
}

static void device_log()
{
    if (P1Device < 0 || P1Device == DeviceLogged)
        return;
    DeviceLogged = P1Device;
    char text[256] = "a controller";
    const char *what = P1Device == 0 ? "the keyboard" : P1Device == 1 ? "the mouse" : "the touch buttons";
    if (P1Device == 2) {
        if (Slots[0].gamepad)
            controller_text(0, text, sizeof text);
        what = text;
    }
    std::printf("input: player 1 is playing with %s\n", what);
}

// A key of the window or of a script, pressed (not repeated).
static void key_down(SDL_Scancode code, SDL_Keycode key, SDL_Keymod mod)
{
    if (key == SDLK_RETURN && (mod & SDL_KMOD_ALT)) {
        settings()->fullscreen = !Fullscreen;
        ApplyPending = 1;
        return;
    }
    if (code == SDL_SCANCODE_ESCAPE && automatic_test()) {
        EscClosing = 1;
        return;
    }
    if (code == SDL_SCANCODE_F1)
        savestate_key(1);
    else if (code == SDL_SCANCODE_F2)
        savestate_key(2);
    if (code >= 1 && code < 512)
        LatchedKeys[code] = 1;
    KeyPressed = code;
    UsingPad = 0;
    P1Device = 0;
    MouseTravel = 0;
}

void host_pretend_key(int32_t scancode, int32_t down)
{
    if (scancode < 1 || scancode > 511)
        return;
    if (down && !PretendKeys[scancode])
        key_down((SDL_Scancode)scancode, SDLK_UNKNOWN, SDL_KMOD_NONE); // no Alt: never Alt+Enter
    PretendKeys[scancode] = down ? 1 : 0;
}

static void mouse_point(float x, float y)
{
    float gx = Mouse.x, gy = Mouse.y;
    Mouse.inside = gfx_window_point(x, y, &gx, &gy) ? 1 : 0;
    if (!Mouse.inside)
        return;
    if (gx != Mouse.x || gy != Mouse.y)
        Mouse.moved = 1;
    Mouse.x = gx;
    Mouse.y = gy;
}

static void mouse_event(const SDL_Event &e)
{
    switch (e.type) {
    case SDL_EVENT_MOUSE_MOTION:
        if (e.motion.which == SDL_TOUCH_MOUSEID || Pretending)
            return;
        mouse_point(e.motion.x, e.motion.y);
        MouseTravel += std::fabs(e.motion.xrel) + std::fabs(e.motion.yrel);
        if (MouseTravel > 48)
            P1Device = 1;
        return;
    case SDL_EVENT_MOUSE_BUTTON_DOWN: {
        if (e.button.which == SDL_TOUCH_MOUSEID || Pretending)
            return;
        mouse_point(e.button.x, e.button.y);
        int b = e.button.button;
        if (b == SDL_BUTTON_LEFT)
            Mouse.left++;
        else if (b == SDL_BUTTON_RIGHT)
            Mouse.right++;
        P1Device = 1;
        if (b >= 1 && b <= 5) {
            MouseHeld |= 1 << b;
            MouseLatched |= 1 << b;
            MousePressed = MOUSE_BUTTON_KEY + b;
            UsingPad = 0;
        }
        return;
    }
    case SDL_EVENT_MOUSE_BUTTON_UP:
        if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button >= 1 && e.button.button <= 5)
            MouseHeld &= ~(1 << e.button.button);
        return;
    case SDL_EVENT_MOUSE_WHEEL: {
        if (e.wheel.which == SDL_TOUCH_MOUSEID || Pretending)
            return;
        // Touchpads scroll in fractions of a notch: they add up until they make whole ones.
        float y = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -e.wheel.y : e.wheel.y;
        WheelRest += y;
        int32_t notches = (int32_t)WheelRest;
        WheelRest -= (float)notches;
        Mouse.wheel += notches;
        P1Device = 1;
        return;
    }
    default:
        return;
    }
}

static void window_event(const SDL_Event &e, bool *resized)
{
    Settings *s = settings();
    SDL_WindowFlags flags = Window ? SDL_GetWindowFlags(Window) : 0;
    switch (e.type) {
    case SDL_EVENT_WINDOW_RESIZED:
        if (!Fullscreen && !host_tiled() && !(flags & (SDL_WINDOW_MAXIMIZED | SDL_WINDOW_MINIMIZED))) {
            s->window_w = e.window.data1;
            s->window_h = e.window.data2;
        }
        return;
    case SDL_EVENT_WINDOW_PIXEL_SIZE_CHANGED:
        *resized = true;
        return;
    case SDL_EVENT_WINDOW_MAXIMIZED:
    case SDL_EVENT_WINDOW_RESTORED:
        if (!Fullscreen && !host_tiled())
            s->maximized = (flags & SDL_WINDOW_MAXIMIZED) ? 1 : 0;
        return;
    case SDL_EVENT_WINDOW_FOCUS_LOST:
        MouseHeld = 0;
        MouseLatched = 0;
        return;
    default:
        return;
    }
}

// What a step has read has counted: the presses latched before it are forgotten.
static void clear_read_latches()
{
    if (LatchesRead) {
        for (uint8_t &k : LatchedKeys)
            k = 0;
        MouseLatched = 0;
        LatchesRead = 0;
    }
    for (ControllerSlot &slot : Slots)
        if (slot.latch_read)
            slot.latched = slot.latch_read = 0;
}

int32_t host_poll()
{
    host_trace("host_poll");
    if (ApplyPending) {
        ApplyPending = 0;
        host_apply_video();
    }
    for (int32_t &h : PretendHeld)
        if (h > 0)
            h--;
    clear_read_latches();
    device_log();
    bool resized = false;
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
        case SDL_EVENT_QUIT:
            settings_save();
            return 0;
        case SDL_EVENT_KEY_DOWN:
            if (!e.key.repeat)
                key_down(e.key.scancode, e.key.key, e.key.mod);
            break;
        case SDL_EVENT_GAMEPAD_AXIS_MOTION:
            // A trigger is a button to the game (L2, R2): one pulled past its mark and let go
            // between two steps counts as a tapped button does.
            if (e.gaxis.value > TRIGGER_PRESSED && (e.gaxis.axis == SDL_GAMEPAD_AXIS_LEFT_TRIGGER ||
                                                    e.gaxis.axis == SDL_GAMEPAD_AXIS_RIGHT_TRIGGER))
                controller_latch(e.gaxis.which, e.gaxis.axis == SDL_GAMEPAD_AXIS_LEFT_TRIGGER ? 100 : 101);
            if (Slots[0].gamepad && e.gaxis.which == Slots[0].id && (e.gaxis.value > 20000 || e.gaxis.value < -20000)) {
                P1Device = 2;
                MouseTravel = 0;
            }
            break;
        case SDL_EVENT_GAMEPAD_BUTTON_DOWN:
            controller_latch(e.gbutton.which, e.gbutton.button);
            ButtonPressed = e.gbutton.button;
            UsingPad = 1;
            if (Slots[0].gamepad && e.gbutton.which == Slots[0].id) {
                P1Device = 2;
                MouseTravel = 0;
            }
            break;
        case SDL_EVENT_GAMEPAD_ADDED:
            plug(e.gdevice.which);
            break;
        case SDL_EVENT_GAMEPAD_REMOVED:
            unplug(e.gdevice.which);
            break;
        case SDL_EVENT_FINGER_DOWN:
            P1Device = 3;
            touch_event(&e);
            break;
        case SDL_EVENT_FINGER_UP:
        case SDL_EVENT_FINGER_MOTION:
        case SDL_EVENT_FINGER_CANCELED:
            touch_event(&e);
            break;
        default:
            if (e.type >= SDL_EVENT_MOUSE_MOTION && e.type <= SDL_EVENT_MOUSE_WHEEL)
                mouse_event(e);
            else if (e.type >= SDL_EVENT_WINDOW_FIRST && e.type <= SDL_EVENT_WINDOW_LAST)
                window_event(e, &resized);
            break;
        }
    }
    if (EscClosing) {
        EscClosing = 0;
        SDL_Log("Esc closed the test");
        settings_save();
        return 0;
    }
    if (touch_area_changed() || resized)
        gfx_window_resized();
    controllers_step();
    return 1;
}

// --- Player 1 and the others ------------------------------------------------------------------

static bool key_down_now(int32_t code, const bool *keys, int count)
{
    return (code < count && keys[code]) || PretendKeys[code];
}

// A controller's bits held now, with those latched since the last step's read.
static int32_t controller_word(ControllerSlot &slot)
{
    slot.latch_read = 1;
    return pad_buttons(slot.gamepad) | slot.latched;
}

int32_t host_pad(int32_t pad)
{
    if (pad < 0 || pad > 3)
        return -1;
    if (pad > 0)
        return Slots[pad].gamepad ? controller_word(Slots[pad]) : -1;
    int count = 0;
    const bool *keys = SDL_GetKeyboardState(&count);
    int32_t bits = 0;
    bool alt = key_down_now(SDL_SCANCODE_LALT, keys, count) || key_down_now(SDL_SCANCODE_RALT, keys, count);
    if (!alt) {
        const Settings *s = settings();
        for (int32_t i = 0; i < ControlCount; i++) {
            int32_t k = s->keys[i];
            bool down = false;
            if (k >= 1 && k <= 511) {
                down = key_down_now(k, keys, count) || LatchedKeys[k];
            } else if (k > MOUSE_BUTTON_KEY && k <= MOUSE_BUTTON_KEY + 5) {
                int32_t b = k - MOUSE_BUTTON_KEY;
                bool taken = MouseMenus == 2 || (MouseMenus == 1 && (b == SDL_BUTTON_LEFT || b == SDL_BUTTON_RIGHT));
                down = !taken && (((MouseHeld | MouseLatched) >> b) & 1 || PretendHeld[b] > 0);
            }
            if (down)
                bits |= control_bit(i);
        }
    }
    LatchesRead = 1; // with Alt held, a tapped key counts for nothing
    if (Slots[0].gamepad)
        bits |= controller_word(Slots[0]);
    if (bits)
        touch_other_input();
    bits |= touch_buttons();
    if (key_down_now(SDL_SCANCODE_AC_BACK, keys, count))
        bits |= 0x1000; // the Android back key is Triangle
    return bits;
}

// --- The menu mouse ---------------------------------------------------------------------------

void host_mouse(HostMouse *out)
{
    if (out)
        *out = Mouse;
    Mouse.moved = 0;
    Mouse.left = Mouse.right = 0;
    Mouse.wheel = 0;
}

void host_mouse_for_menus(int32_t use)
{
    MouseMenus = use;
    if (use == 0) {
        if (MenusWithout < 15)
            MenusWithout++;
    } else {
        MenusWithout = 0;
    }
    if (CursorHidden && use != 0) {
        SDL_ShowCursor();
        CursorHidden = false;
        if (host_test_run())
            std::printf("cursor: shown at vblank %d\n", Vblanks);
    } else if (!CursorHidden && MenusWithout >= 15) {
        SDL_HideCursor();
        CursorHidden = true;
        if (host_test_run())
            std::printf("cursor: hidden at vblank %d\n", Vblanks);
    }
}

int32_t host_mouse_controls(int32_t button)
{
    int32_t bits = 0;
    for (int32_t i = 0; i < ControlCount; i++)
        if (settings()->keys[i] == MOUSE_BUTTON_KEY + button)
            bits |= control_bit(i);
    return bits;
}

// --- Last presses -----------------------------------------------------------------------------

static int32_t take(int32_t &value)
{
    int32_t v = value;
    value = -1;
    return v;
}

int32_t host_key_pressed_any()
{
    return take(KeyPressed);
}

int32_t host_button_pressed_any()
{
    return take(ButtonPressed);
}

int32_t host_mouse_pressed_any()
{
    return take(MousePressed);
}

int32_t host_typed()
{
    int32_t k = KeyPressed, c = 0;
    if (k >= SDL_SCANCODE_A && k <= SDL_SCANCODE_Z)
        c = 'A' + (k - SDL_SCANCODE_A);
    else if (k >= SDL_SCANCODE_1 && k <= SDL_SCANCODE_9)
        c = '1' + (k - SDL_SCANCODE_1);
    else if (k == SDL_SCANCODE_0 || k == SDL_SCANCODE_KP_0)
        c = '0';
    else if (k >= SDL_SCANCODE_KP_1 && k <= SDL_SCANCODE_KP_9)
        c = '1' + (k - SDL_SCANCODE_KP_1);
    else if (k == SDL_SCANCODE_ESCAPE)
        c = 27;
    else if (k == SDL_SCANCODE_BACKSPACE || k == SDL_SCANCODE_DELETE)
        c = 8;
    else if (k == SDL_SCANCODE_MINUS || k == SDL_SCANCODE_KP_MINUS)
        c = '-';
    else if (k == SDL_SCANCODE_PERIOD || k == SDL_SCANCODE_KP_PERIOD)
        c = '.';
    if (c)
        KeyPressed = -1;
    return c;
}

int32_t host_prompt_device()
{
    if (P1Device >= 0)
        return P1Device;
    return Slots[0].gamepad ? 2 : 0;
}

int32_t host_using_gamepad()
{
    if (UsingPad >= 0)
        return UsingPad;
    return host_controllers() > 0 ? 1 : 0;
}
