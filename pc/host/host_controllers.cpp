// The controller slots: four, one per player, and sticky. A controller that
// leaves keeps its key (GUID, name and serial) in its slot, so that when it
// comes back it finds its player again, unless another controller took the
// slot meanwhile. Real controllers can be limited to one (--controllers), and
// with pretend pads in use only virtual controllers are taken, so that a test
// run doesn't depend on what is plugged into the machine.
#include <SDL3/SDL.h>

#include <cstdio>
#include <cstring>

#include "platform/controls.h"
#include "pc/host/host_local.h"
#include "pc/host/platform.h"
#include "platform/settings.h"

// A slot is taken while its gamepad is non-null. A free slot may still hold a key, which plug()
// compares with a new arrival's key.
ControllerSlot Slots[4];
// Negative sets no limit, 0 refuses every real controller, and n above 0 takes only the nth one
// seen.
int32_t UseControllers = -1;
// Ids in order of first arrival; an entry's index plus one is that controller's place. Unplugging
// removes nothing here, so the places of the others don't shift.
static SDL_JoystickID Seen[16];
static int32_t NumSeen;

// The range is tested before the array is read, so callers may pass any number, and a slot without
// an open controller counts as no slot.
static bool slot_ok(int32_t slot)
{
    return slot >= 0 && slot < 4 && Slots[slot].gamepad;
}

// --- Reading a controller ---------------------------------------------------------------------

int32_t pad_buttons(SDL_Gamepad *gamepad)
{
    if (!gamepad)
        return 0;
    const Settings *s = settings();
    int32_t bits = 0;
    for (int32_t i = 0; i < ControlCount; i++) {
        // A binding is an SDL button number, or 100 and 101 for the left and right trigger, which
        // SDL reports as axes. Any other value, a negative one included, leaves the control up.
        int32_t b = s->pads[i];
        bool down = false;
        if (b >= 0 && b < SDL_GAMEPAD_BUTTON_COUNT)
            down = SDL_GetGamepadButton(gamepad, (SDL_GamepadButton)b);
        else if (b == 100)
            down = SDL_GetGamepadAxis(gamepad, SDL_GAMEPAD_AXIS_LEFT_TRIGGER) > TRIGGER_PRESSED;
        else if (b == 101)
            down = SDL_GetGamepadAxis(gamepad, SDL_GAMEPAD_AXIS_RIGHT_TRIGGER) > TRIGGER_PRESSED;
        if (down)
            bits |= control_bit(i);
    }
    return bits;
}

// Called from the event loop in host_poll() so that a tap shorter than a game step isn't lost.
// host_pad() adds these bits to the buttons held, and the first poll after that read clears them.
// An id that is in no slot changes nothing.
void controller_latch(uint32_t joystick, int32_t button)
{
    const Settings *s = settings();
    for (ControllerSlot &slot : Slots) {
        if (!slot.gamepad || slot.id != (SDL_JoystickID)joystick)
            continue;
        // There is no early exit, since one button may be bound to several controls and each of
        // them has to latch.
        for (int32_t i = 0; i < ControlCount; i++)
            if (s->pads[i] == button)
                slot.latched |= control_bit(i);
    }
}

// Bit 0 is the left trigger and bit 1 the right, whatever the bindings say; controllers_step()
// compares two of these to find a fresh pull.
static int32_t trigger_bits(SDL_Gamepad *gamepad)
{
    return (SDL_GetGamepadAxis(gamepad, SDL_GAMEPAD_AXIS_LEFT_TRIGGER) > TRIGGER_PRESSED ? 1 : 0) |
           (SDL_GetGamepadAxis(gamepad, SDL_GAMEPAD_AXIS_RIGHT_TRIGGER) > TRIGGER_PRESSED ? 2 : 0);
}

int32_t host_pad_sticks(int32_t pad, uint8_t bytes[4])
{
    if (!slot_ok(pad))
        return 0;
    SDL_Gamepad *g = Slots[pad].gamepad;
    int32_t dz = settings()->stick_deadzone;
    // The right stick goes first and the left one starts two bytes in. For an empty slot the
    // function has already returned 0 with the bytes untouched.
    controls_stick(SDL_GetGamepadAxis(g, SDL_GAMEPAD_AXIS_RIGHTX), SDL_GetGamepadAxis(g, SDL_GAMEPAD_AXIS_RIGHTY), dz,
                   bytes);
    controls_stick(SDL_GetGamepadAxis(g, SDL_GAMEPAD_AXIS_LEFTX), SDL_GetGamepadAxis(g, SDL_GAMEPAD_AXIS_LEFTY), dz,
                   bytes + 2);
    return 1;
}

// 0 means either that the slot is empty or that the controller reports no rumble.
int32_t host_pad_rumbles(int32_t pad)
{
    if (!slot_ok(pad))
        return 0;
    SDL_PropertiesID props = SDL_GetGamepadProperties(Slots[pad].gamepad);
    return SDL_GetBooleanProperty(props, SDL_PROP_GAMEPAD_CAP_RUMBLE_BOOLEAN, false) ? 1 : 0;
}

void host_rumble(int32_t pad, int32_t small, int32_t big)
{
    if (!slot_ok(pad))
        return;
    // The clamp has to come before the scaling: 255 * 257 is 65535, the top of a Uint16, while 256
    // * 257 would wrap round to 256. The small motor is only on or off, so any non-zero value runs
    // it at full strength. An effect ends by itself after 1000 ms unless another call replaces it.
    big = big < 0 ? 0 : big > 255 ? 255 : big;
    SDL_RumbleGamepad(Slots[pad].gamepad, (Uint16)(big * 257), small ? 65535 : 0, 1000);
}

// host_pad() gives pad 0 the keys, mouse and touch buttons as well as its controller; pads 1 to 3
// get their controller alone, or -1 without one.
static int32_t local_pad(int32_t pad)
{
    return host_pad(pad);
}
const HostPadSource SdlPads = {local_pad, host_pad_sticks, host_pad_rumbles, host_rumble};

// --- Names and logs ---------------------------------------------------------------------------

int32_t controller_text(int32_t slot, char *buffer, int32_t size)
{
    if (!buffer || size <= 0)
        return 0;
    // Emptied before the slot is checked, so that a caller who ignores the 0 still has a valid
    // string.
    buffer[0] = 0;
    if (!slot_ok(slot))
        return 0;
    SDL_Gamepad *g = Slots[slot].gamepad;
    const char *name = SDL_GetGamepadName(g);
    const char *kind = SDL_GetGamepadStringForType(SDL_GetGamepadType(g));
    SDL_JoystickConnectionState c = SDL_GetGamepadConnectionState(g);
    const char *link = c == SDL_JOYSTICK_CONNECTION_WIRED      ? "wired"
                       : c == SDL_JOYSTICK_CONNECTION_WIRELESS ? "wireless"
                                                               : "connection unknown";
    int n = std::snprintf(buffer, (size_t)(size < 256 ? size : 256), "%s (%s, %04X:%04X, %s%s)",
                          name && name[0] ? name : "?", kind && kind[0] ? kind : "unknown kind",
                          SDL_GetGamepadVendor(g), SDL_GetGamepadProduct(g), link,
                          Slots[slot].pretend ? ", pretend" : "");
    // snprintf returns the length the whole text would have had. The result is cut to what really
    // fits: with a size of 64, at most 63.
    int32_t limit = (size < 256 ? size : 256) - 1;
    return n < 0 ? 0 : n > limit ? limit : n;
}

// The slot says which controller to describe; the index is the player number less one, used only
// for the printed text.
void controller_log(const char *verb, int32_t slot, int32_t index)
{
    if (slot < 0 || slot > 3)
        return;
    if (host_test_run()) {
        const char *name = SDL_GetGamepadNameForID(Slots[slot].id);
        if (!name && Slots[slot].gamepad) // a controller that has just left
            name = SDL_GetGamepadName(Slots[slot].gamepad);
        std::printf("pads: %s %s player %d at vblank %d\n", name ? name : "?", verb, index + 1, Vblanks);
    }
    char text[256];
    controller_text(slot, text, sizeof text);
    std::printf("controller: %s %s player %d\n", text, verb, index + 1);
}

// --- Plugging ---------------------------------------------------------------------------------

static void slot_key(SDL_JoystickID id, SDL_Gamepad *g, char *key, size_t size)
{
    // A missing name or serial becomes empty text. Two controllers with the same GUID and name and
    // no serial therefore share a key, and either can take the other's waiting slot.
    char guid[64];
    SDL_GUIDToString(SDL_GetGamepadGUIDForID(id), guid, sizeof guid);
    const char *name = SDL_GetGamepadName(g);
    const char *serial = SDL_GetGamepadSerial(g);
    std::snprintf(key, size, "%s %s %s", guid, name ? name : "", serial ? serial : "");
}

// Gives each new id the next place, even when the controller is then refused, because the refused
// ones must count too. With UseControllers at 2, the first id gets place 1 and is refused, the
// second gets place 2 and is taken; asking about the second again finds the same place.
int32_t controller_wanted(SDL_JoystickID id)
{
    // Without a limit nothing is recorded, so counting starts with the first controller asked
    // about after a limit is set.
    if (UseControllers < 0)
        return 1;
    int32_t place = 0;
    for (int32_t i = 0; i < NumSeen && !place; i++)
        if (Seen[i] == id)
            place = i + 1;
    if (!place && NumSeen < 16) {
        Seen[NumSeen++] = id;
        place = NumSeen;
    }
    // A controller that found the list full has no place: it is never the one asked for,
    // not even when none is (0).
    return place > 0 && place == UseControllers;
}

void plug(uint32_t joystick)
{
    SDL_JoystickID id = (SDL_JoystickID)joystick;
    bool pretend = SDL_IsJoystickVirtual(id);
    // Both filters run before the controller is opened. Virtual controllers skip the second one,
    // so they never use up a place in Seen.
    if (NumPretend > 0 && !pretend)
        return;
    if (!pretend && !controller_wanted(id))
        return;
    // A second added event for a controller already in a slot must not open it again and give it
    // another player.
    for (const ControllerSlot &s : Slots)
        if (s.gamepad && s.id == id)
            return;
    SDL_Gamepad *g = SDL_OpenGamepad(id);
    if (!g)
        return;
    char key[160];
    slot_key(id, g, key, sizeof key);
    int32_t slot = -1;
    // The search for the key covers all free slots before any free slot will do. If players 1 and
    // 3 have lost their controllers and player 3's comes back first, it returns to slot 2 instead
    // of filling slot 0.
    for (int32_t i = 0; i < 4 && slot < 0; i++)
        if (!Slots[i].gamepad && std::strcmp(Slots[i].key, key) == 0)
            slot = i;
    for (int32_t i = 0; i < 4 && slot < 0; i++)
        if (!Slots[i].gamepad)
            slot = i;
    if (slot < 0) {
        SDL_CloseGamepad(g); // a fifth controller
        return;
    }
    ControllerSlot &s = Slots[slot];
    s.gamepad = g;
    s.id = id;
    // Whatever is already down at plug-in starts as held, so controllers_step() reports only
    // presses made afterwards. The triggers below are primed for the same reason.
    s.held = pad_buttons(g);
    s.pressed = 0;
    s.latched = s.latch_read = 0;
    s.triggers = trigger_bits(g);
    s.pretend = pretend;
    std::snprintf(s.key, sizeof s.key, "%s", key);
    controller_log("is", slot, slot);
}

void unplug(SDL_JoystickID id)
{
    for (int32_t i = 0; i < 4; i++) {
        ControllerSlot &s = Slots[i];
        if (!s.gamepad || s.id != id)
            continue;
        // Logged before closing, because the text is read through the open gamepad.
        controller_log("is out: no controller for", i, i);
        SDL_CloseGamepad(s.gamepad);
        s.gamepad = nullptr;
        s.id = 0;
        s.held = s.pressed = s.triggers = s.latched = s.latch_read = 0; // the key stays: the player waits for it
    }
}

// host_poll() calls this once its event queue is empty, so the states compared here include that
// poll's events.
void controllers_step()
{
    for (int32_t i = 0; i < 4; i++) {
        ControllerSlot &s = Slots[i];
        if (!s.gamepad)
            continue;
        int32_t b = pad_buttons(s.gamepad);
        // Only bits that were up at the last step are added: with held at 3 and b at 6, the new
        // bit is 4. They pile up until host_controller_pressed() takes them.
        s.pressed |= b & ~s.held;
        s.held = b;
        int32_t t = trigger_bits(s.gamepad);
        int32_t fresh = t & ~s.triggers;
        if (fresh) {
            // A trigger sends no button event, so its press is recorded here under the codes 100
            // and 101, as host_poll() does for real buttons. If both are pulled in the same step,
            // the left one is reported.
            ButtonPressed = fresh & 1 ? 100 : 101;
            UsingPad = 1;
            if (i == 0)
                P1Device = 2;
        }
        s.triggers = t;
    }
}

void controllers_close_all()
{
    for (ControllerSlot &s : Slots) {
        if (s.gamepad)
            SDL_CloseGamepad(s.gamepad);
        // Unlike unplug(), this wipes the key too, so no controller is remembered for a player
        // afterwards.
        s = ControllerSlot{};
    }
    NumSeen = 0;
    // The limit goes as well; host_controllers_use() has to be called again to have one.
    UseControllers = -1;
}

// --- The controls page ------------------------------------------------------------------------

int32_t host_controllers()
{
    int32_t n = 0;
    for (const ControllerSlot &s : Slots)
        n += s.gamepad != nullptr;
    return n;
}

// Null means an empty slot, while a controller without a name still gets a text to show.
const char *host_controller_name(int32_t slot)
{
    if (!slot_ok(slot))
        return nullptr;
    const char *name = SDL_GetGamepadName(Slots[slot].gamepad);
    return name && name[0] ? name : "CONTROLLER";
}

// Reading clears the presses, so each is handed out once; a second call in the same step gets 0.
int32_t host_controller_pressed(int32_t slot)
{
    if (!slot_ok(slot))
        return 0;
    int32_t bits = Slots[slot].pressed;
    Slots[slot].pressed = 0;
    return bits;
}

// These are SDL's raw axis values, -32768 to 32767, with no dead zone applied. When 0 is returned,
// x and y are left as they were.
int32_t host_controller_stick(int32_t slot, int32_t *x, int32_t *y)
{
    if (!slot_ok(slot))
        return 0;
    *x = SDL_GetGamepadAxis(Slots[slot].gamepad, SDL_GAMEPAD_AXIS_LEFTX);
    *y = SDL_GetGamepadAxis(Slots[slot].gamepad, SDL_GAMEPAD_AXIS_LEFTY);
    return 1;
}

void host_controllers_swap(int32_t a, int32_t b)
{
    if (a == b || a < 0 || a > 3 || b < 0 || b > 3)
        return;
    // The whole slot moves, so the key, the held buttons and the latches stay with their
    // controller. Either slot may be empty, and then its remembered key changes player too.
    ControllerSlot t = Slots[a];
    Slots[a] = Slots[b];
    Slots[b] = t;
    for (int32_t i : {a, b})
        if (Slots[i].gamepad)
            controller_log("is now", i, i);
}

void host_controllers_close_gaps()
{
    // Each gap is filled from the nearest taken slot after it, which keeps the players in order.
    // With controllers in slots 1 and 3, the first moves to 0, then the second moves to 1.
    if (!Slots[0].gamepad)
        for (int32_t j = 1; j < 4; j++)
            if (Slots[j].gamepad) {
                host_controllers_swap(0, j);
                break;
            }
    for (int32_t i = 1; i < 3; i++)
        if (!Slots[i].gamepad)
            for (int32_t j = i + 1; j < 4; j++)
                if (Slots[j].gamepad) {
                    host_controllers_swap(i, j);
                    break;
                }
    for (ControllerSlot &s : Slots)
        if (!s.gamepad)
            s.key[0] = 0; // no controller that comes back claims a player any more
}

void host_controller_buzz(int32_t slot)
{
    // A short pulse of 150 ms with both motors at about a third of full strength.
    if (slot_ok(slot))
        SDL_RumbleGamepad(Slots[slot].gamepad, 20480, 20480, 150);
}

void host_controllers_use(int32_t n)
{
    UseControllers = n;
    // Lets SDL report controller input while the window is not in focus.
    if (n > 0)
        SDL_SetHint("SDL_JOYSTICK_ALLOW_BACKGROUND_EVENTS", "1");
}

// --- Prompts and labels -----------------------------------------------------------------------

int32_t host_pad_prompts()
{
    // Only player 1's controller chooses the prompts. The exact device is tested first, then the
    // label on the lower face button, and the type only when neither has decided.
    SDL_Gamepad *g = Slots[0].gamepad;
    if (!g)
        return 6; // keyboard
    if (SDL_GetGamepadVendor(g) == 0x28DE && SDL_GetGamepadProduct(g) == 0x1205)
        return 5; // steamdeck
    SDL_GamepadButtonLabel south = SDL_GetGamepadButtonLabel(g, SDL_GAMEPAD_BUTTON_SOUTH);
    if (south == SDL_GAMEPAD_BUTTON_LABEL_CROSS)
        return 3;
    // B at the bottom is the Nintendo arrangement; an Xbox pad has A there.
    if (south == SDL_GAMEPAD_BUTTON_LABEL_B)
        return 4;
    switch (SDL_GetGamepadType(g)) {
    case SDL_GAMEPAD_TYPE_PS3:
    case SDL_GAMEPAD_TYPE_PS4:
    case SDL_GAMEPAD_TYPE_PS5:
        return 3;
    case SDL_GAMEPAD_TYPE_NINTENDO_SWITCH_PRO:
    case SDL_GAMEPAD_TYPE_NINTENDO_SWITCH_JOYCON_LEFT:
    case SDL_GAMEPAD_TYPE_NINTENDO_SWITCH_JOYCON_RIGHT:
    case SDL_GAMEPAD_TYPE_NINTENDO_SWITCH_JOYCON_PAIR:
        return 4;
    default:
        return 2; // xbox
    }
}

const char *controls_button_label(int32_t button)
{
    // The first taken slot sets the naming, whichever controller the button belongs to. With none
    // connected, the standard type leads to the PlayStation names.
    SDL_Gamepad *g = nullptr;
    for (const ControllerSlot &s : Slots)
        if (!g && s.gamepad)
            g = s.gamepad;
    SDL_GamepadType type = g ? SDL_GetGamepadType(g) : SDL_GAMEPAD_TYPE_STANDARD;
    bool xbox = type == SDL_GAMEPAD_TYPE_XBOX360 || type == SDL_GAMEPAD_TYPE_XBOXONE;
    bool ps = type == SDL_GAMEPAD_TYPE_PS3 || type == SDL_GAMEPAD_TYPE_PS4 || type == SDL_GAMEPAD_TYPE_PS5;
    // Indexed by the SDL button number, so the order must stay south, east, west, north (0 to 3).
    // It serves when there is no controller or its label is unknown.
    static const char *const Faces[4] = {"CROSS", "CIRCLE", "SQUARE", "TRIANGLE"};
    switch (button) {
    case SDL_GAMEPAD_BUTTON_SOUTH:
    case SDL_GAMEPAD_BUTTON_EAST:
    case SDL_GAMEPAD_BUTTON_WEST:
    case SDL_GAMEPAD_BUTTON_NORTH: {
        SDL_GamepadButtonLabel l = g ? SDL_GetGamepadButtonLabel(g, (SDL_GamepadButton)button)
                                     : SDL_GAMEPAD_BUTTON_LABEL_UNKNOWN;
        switch (l) {
        case SDL_GAMEPAD_BUTTON_LABEL_A: return "A";
        case SDL_GAMEPAD_BUTTON_LABEL_B: return "B";
        case SDL_GAMEPAD_BUTTON_LABEL_X: return "X";
        case SDL_GAMEPAD_BUTTON_LABEL_Y: return "Y";
        case SDL_GAMEPAD_BUTTON_LABEL_CROSS: return "CROSS";
        case SDL_GAMEPAD_BUTTON_LABEL_CIRCLE: return "CIRCLE";
        case SDL_GAMEPAD_BUTTON_LABEL_SQUARE: return "SQUARE";
        case SDL_GAMEPAD_BUTTON_LABEL_TRIANGLE: return "TRIANGLE";
        default: return Faces[button];
        }
    }
    case SDL_GAMEPAD_BUTTON_BACK:
        return type == SDL_GAMEPAD_TYPE_PS3     ? "SELECT"
               : type == SDL_GAMEPAD_TYPE_PS4   ? "SHARE"
               : type == SDL_GAMEPAD_TYPE_PS5   ? "CREATE"
               : type == SDL_GAMEPAD_TYPE_XBOXONE ? "VIEW"
                                                : "BACK";
    case SDL_GAMEPAD_BUTTON_GUIDE: return ps ? "PS" : xbox ? "XBOX" : "HOME";
    case SDL_GAMEPAD_BUTTON_START:
        return type == SDL_GAMEPAD_TYPE_PS4 || type == SDL_GAMEPAD_TYPE_PS5 ? "OPTIONS"
               : type == SDL_GAMEPAD_TYPE_XBOXONE                           ? "MENU"
                                                                             : "START";
    case SDL_GAMEPAD_BUTTON_LEFT_STICK: return xbox ? "LS" : "L3";
    case SDL_GAMEPAD_BUTTON_RIGHT_STICK: return xbox ? "RS" : "R3";
    case SDL_GAMEPAD_BUTTON_LEFT_SHOULDER: return xbox ? "LB" : "L1";
    case SDL_GAMEPAD_BUTTON_RIGHT_SHOULDER: return xbox ? "RB" : "R1";
    case SDL_GAMEPAD_BUTTON_DPAD_UP: return "D-UP";
    case SDL_GAMEPAD_BUTTON_DPAD_DOWN: return "D-DOWN";
    case SDL_GAMEPAD_BUTTON_DPAD_LEFT: return "D-LEFT";
    case SDL_GAMEPAD_BUTTON_DPAD_RIGHT: return "D-RIGHT";
    case 16: return "PADDLE 1";
    case 17: return "PADDLE 2";
    case 18: return "PADDLE 3";
    case 19: return "PADDLE 4";
    case SDL_GAMEPAD_BUTTON_TOUCHPAD: return "TOUCHPAD";
    // The same trigger codes that pad_buttons() accepts in a binding; they lie outside SDL's own
    // button numbers.
    case 100: return xbox ? "LT" : "L2";
    case 101: return xbox ? "RT" : "R2";
    default: return "OTHER";
    }
}
