// Scripted pretend pads, keys and mouse reaching the slots, pad 0's word and the menu mouse.
#include "pc/window/host_fixture.h"

namespace {

using hostfix::Host;

TEST_F(Host, PretendPadPressesHoldSixVblanksAndOverlap)
{
    host_pretend_pads(1);
    ASSERT_EQ(host_init(), 1);
    ASSERT_STREQ(host_controller_name(0), "Pretend pad 1");
    event(0, PAD_EVENT_PRESS, 10, 0x4000);
    event(0, PAD_EVENT_PRESS, 12, 0x0010);
    const int32_t expected[] = {0, 0, 0x4000, 0x4000, 0x4010, 0x4010, 0x4010, 0x4010, 0x0010, 0x0010, 0, 0};
    for (int32_t v = 8; v < 20; v++) {
        ASSERT_EQ(play(v), 1);
        EXPECT_EQ(host_pad(0), expected[v - 8]) << "vblank " << v;
    }
    EXPECT_EQ(host_pad(1), -1) << "no controller for player 2";
}

TEST_F(Host, PretendTriggersAndSticksReadAsAControllersDo)
{
    host_pretend_pads(1);
    ASSERT_EQ(host_init(), 1);
    event(0, PAD_EVENT_PRESS, 5, 0x0300);
    event(0, PAD_EVENT_STICK, 5, 0, 100, 150);
    event(0, PAD_EVENT_STICK, 9, 0, -150, 0);
    play(4);
    host_button_pressed_any();
    play(5);
    EXPECT_EQ(host_pad(0), 0x0300) << "L2 and R2 from the trigger axes";
    EXPECT_EQ(host_button_pressed_any(), 100) << "a trigger newly beyond 16000 is the last press";
    int32_t x = 0, y = 0;
    ASSERT_EQ(host_controller_stick(0, &x, &y), 1);
    EXPECT_EQ(x, 32767);
    EXPECT_EQ(y, 32767) << "150 percent is clamped";
    play(9);
    host_controller_stick(0, &x, &y);
    EXPECT_EQ(x, -32768);
    EXPECT_EQ(y, 0);
    uint8_t bytes[4];
    ASSERT_EQ(host_pad_sticks(0, bytes), 1);
    EXPECT_EQ(bytes[2], 0x00) << "a full left stick";
    EXPECT_EQ(bytes[3], 0x80);
}

TEST_F(Host, UnpluggedPadsComeBackToTheirOwnSlots)
{
    host_pretend_pads(2);
    ASSERT_EQ(host_init(), 1);
    event(1, PAD_EVENT_UNPLUG, 10);
    event(0, PAD_EVENT_UNPLUG, 12);
    event(1, PAD_EVENT_PLUG, 20); // back to slot 2, though slot 1 is free
    event(2, PAD_EVENT_PLUG, 30); // a new one takes the first free slot
    event(0, PAD_EVENT_PLUG, 40); // its own slot is taken: the next free one
    event(0, PAD_EVENT_PRESS, 40, 0x2000);
    struct Step {
        int32_t vblank;
        const char *slots[4];
    } steps[] = {
        {0, {"Pretend pad 1", "Pretend pad 2", nullptr, nullptr}},
        {10, {"Pretend pad 1", nullptr, nullptr, nullptr}},
        {12, {nullptr, nullptr, nullptr, nullptr}},
        {20, {nullptr, "Pretend pad 2", nullptr, nullptr}},
        {30, {"Pretend pad 3", "Pretend pad 2", nullptr, nullptr}},
        {40, {"Pretend pad 3", "Pretend pad 2", "Pretend pad 1", nullptr}},
    };
    for (const Step &s : steps) {
        if (s.vblank)
            play(s.vblank);
        for (int32_t slot = 0; slot < 4; slot++) {
            const char *name = host_controller_name(slot);
            EXPECT_STREQ(name, s.slots[slot]) << "slot " << slot << " at vblank " << s.vblank;
        }
    }
    EXPECT_EQ(host_pad(2), 0x2000) << "the press of the vblank it came back in reaches it";
    host_controllers_close_gaps();
    EXPECT_STREQ(host_controller_name(2), "Pretend pad 1");
    host_pretend_plug(1, 0);
    play(41);
    host_controllers_close_gaps(); // slots 1 and 3 only: they move to 1 and 2, in order
    EXPECT_STREQ(host_controller_name(0), "Pretend pad 3");
    EXPECT_STREQ(host_controller_name(1), "Pretend pad 1");
    EXPECT_EQ(host_controller_name(2), nullptr);
}

TEST_F(Host, ScriptedKeysReachPadZeroForSixVblanksAndPressOnce)
{
    ASSERT_EQ(host_init(), 1);
    event(0, PAD_EVENT_KEY, 5, SDL_SCANCODE_Z); // Cross by default
    for (int32_t v = 4; v <= 12; v++) {
        play(v);
        bool cross = v >= 5 && v <= 10;
        EXPECT_EQ(host_pad(0), cross ? 0x4000 : 0) << "vblank " << v;
        if (v == 5)
            EXPECT_EQ(host_key_pressed_any(), SDL_SCANCODE_Z);
        else
            EXPECT_EQ(host_key_pressed_any(), -1) << "vblank " << v << ": a held key presses once";
    }
    EXPECT_EQ(host_prompt_device(), 0) << "the keyboard";
    host_pretend_key(SDL_SCANCODE_LALT, 1);
    host_pretend_key(SDL_SCANCODE_Z, 1);
    EXPECT_EQ(host_pad(0), 0) << "with Alt held no key counts";
}

// A tap shorter than a game step: the window's events bring a press and its release between two
// steps' reads of the pad word. The press counts as held for the next step (all its reads: the
// game asks for some pads twice), and no more once a poll has followed. Each device's events go
// into the window's own event queue.
TEST_F(Host, ATapBetweenTwoReadsCountsOnce)
{
    host_pretend_pads(1); // a controller in slot 1 for its button events
    ASSERT_EQ(host_init(), 1);
    const SDL_WindowID window = SDL_GetWindowID(Window);
    const SDL_JoystickID pad = Slots[0].id;
    struct Case {
        const char *what;
        uint32_t down, up;
        int32_t code; // a scancode, a mouse button or a controller button
        int32_t bits;
    };
    Settings *s = settings();
    controls_bind(s->keys, 1, 4098); // Circle on Mouse Middle
    const Case cases[] = {
        {"a key (Z, Cross)", SDL_EVENT_KEY_DOWN, SDL_EVENT_KEY_UP, SDL_SCANCODE_Z, 0x4000},
        {"the Return key (Start)", SDL_EVENT_KEY_DOWN, SDL_EVENT_KEY_UP, SDL_SCANCODE_RETURN, 0x0008},
        {"a mouse button (Middle, Circle)", SDL_EVENT_MOUSE_BUTTON_DOWN, SDL_EVENT_MOUSE_BUTTON_UP, SDL_BUTTON_MIDDLE,
         0x2000},
        {"a controller button (South, Cross)", SDL_EVENT_GAMEPAD_BUTTON_DOWN, SDL_EVENT_GAMEPAD_BUTTON_UP,
         SDL_GAMEPAD_BUTTON_SOUTH, 0x4000},
        // A trigger's pull and its let-go are moves of its axis.
        {"a controller trigger (left, L2)", SDL_EVENT_GAMEPAD_AXIS_MOTION, SDL_EVENT_GAMEPAD_AXIS_MOTION,
         SDL_GAMEPAD_AXIS_LEFT_TRIGGER, 0x0100},
        {"a controller trigger (right, R2)", SDL_EVENT_GAMEPAD_AXIS_MOTION, SDL_EVENT_GAMEPAD_AXIS_MOTION,
         SDL_GAMEPAD_AXIS_RIGHT_TRIGGER, 0x0200},
    };
    for (const Case &c : cases) {
        ASSERT_EQ(host_poll(), 1);
        EXPECT_EQ(host_pad(0), 0) << c.what << ": before the tap";
        for (int pull = 1; pull >= 0; pull--) {
            const uint32_t type = pull ? c.down : c.up;
            SDL_Event e{};
            e.type = type;
            if (type == SDL_EVENT_KEY_DOWN || type == SDL_EVENT_KEY_UP) {
                e.key.windowID = window;
                e.key.scancode = (SDL_Scancode)c.code;
                e.key.down = type == SDL_EVENT_KEY_DOWN;
            } else if (type == SDL_EVENT_MOUSE_BUTTON_DOWN || type == SDL_EVENT_MOUSE_BUTTON_UP) {
                e.button.windowID = window;
                e.button.button = (uint8_t)c.code;
                e.button.down = type == SDL_EVENT_MOUSE_BUTTON_DOWN;
                e.button.x = e.button.y = 10;
            } else if (type == SDL_EVENT_GAMEPAD_AXIS_MOTION) {
                e.gaxis.which = pad;
                e.gaxis.axis = (uint8_t)c.code;
                e.gaxis.value = pull ? 32767 : 0;
            } else {
                e.gbutton.which = pad;
                e.gbutton.button = (uint8_t)c.code;
                e.gbutton.down = type == SDL_EVENT_GAMEPAD_BUTTON_DOWN;
            }
            ASSERT_TRUE(SDL_PushEvent(&e)) << c.what;
        }
        ASSERT_EQ(host_poll(), 1); // both events in one poll, between two reads
        EXPECT_EQ(host_pad(0), c.bits) << c.what << ": expected the tap to count at the next read";
        EXPECT_EQ(host_pad(0), c.bits) << c.what << ": expected it for the whole step";
        ASSERT_EQ(host_poll(), 1);
        EXPECT_EQ(host_pad(0), 0) << c.what << ": expected it to count for one step";
    }

    // With Alt held a tapped key counts for nothing, then or later.
    host_pretend_key(SDL_SCANCODE_LALT, 1);
    SDL_Event e{};
    e.type = SDL_EVENT_KEY_DOWN;
    e.key.windowID = window;
    e.key.scancode = SDL_SCANCODE_Z;
    e.key.down = true;
    ASSERT_TRUE(SDL_PushEvent(&e));
    ASSERT_EQ(host_poll(), 1);
    EXPECT_EQ(host_pad(0), 0);
    host_pretend_key(SDL_SCANCODE_LALT, 0);
    ASSERT_EQ(host_poll(), 1);
    EXPECT_EQ(host_pad(0), 0) << "the tap made under Alt came back";

    // Two polls without a read between them (two vblanks a step) keep the tap for the step.
    e.key.scancode = SDL_SCANCODE_Z;
    ASSERT_TRUE(SDL_PushEvent(&e));
    e.type = SDL_EVENT_KEY_UP;
    e.key.down = false;
    ASSERT_TRUE(SDL_PushEvent(&e));
    ASSERT_EQ(host_poll(), 1);
    ASSERT_EQ(host_poll(), 1);
    EXPECT_EQ(host_pad(0), 0x4000) << "the tap was forgotten at the step's second vblank";
}

TEST_F(Host, EscEndsOnlyAnAutomaticTest)
{
    ASSERT_EQ(host_init(), 1);
    host_pretend_key(SDL_SCANCODE_ESCAPE, 1);
    EXPECT_EQ(host_poll(), 1);
    EXPECT_EQ(host_key_pressed_any(), SDL_SCANCODE_ESCAPE);
    host_pretend_key(SDL_SCANCODE_ESCAPE, 0);
    settings()->mode_given = 1;
    host_pretend_key(SDL_SCANCODE_ESCAPE, 1);
    EXPECT_EQ(host_poll(), 0);
    EXPECT_EQ(host_key_pressed_any(), -1);
}

TEST_F(Host, ScriptedMouseReachesTheMenuMouseAndPadZero)
{
    ASSERT_EQ(host_init(), 1);
    Settings *s = settings();
    controls_bind(s->keys, 0, 4097); // Cross on Mouse Left
    controls_bind(s->keys, 1, 4098); // Circle on Mouse Middle
    event(0, PAD_EVENT_MOUSE, 5, 1, 100, 200);
    event(0, PAD_EVENT_MOUSE, 20, 3, 100, 200);
    play(5);
    HostMouse m{};
    host_mouse(&m);
    EXPECT_EQ(m.x, 100.0f);
    EXPECT_EQ(m.y, 200.0f);
    EXPECT_EQ(m.inside, 1);
    EXPECT_EQ(m.moved, 1);
    EXPECT_EQ(m.left, 1);
    EXPECT_EQ(m.right, 0);
    EXPECT_EQ(host_mouse_pressed_any(), 4097);
    EXPECT_EQ(host_pad(0), 0x4000) << "Cross held by the click";
    host_mouse_for_menus(1);
    EXPECT_EQ(host_pad(0), 0) << "the menus take Mouse Left";
    host_mouse_for_menus(0);
    // Six polls: the one that played the click lowered it to 5, so it holds through vblank 9.
    for (int32_t v = 6; v <= 9; v++)
        play(v);
    EXPECT_EQ(host_pad(0), 0x4000) << "held for 6 polls";
    play(10);
    EXPECT_EQ(host_pad(0), 0);
    host_mouse(&m);
    EXPECT_EQ(m.moved, 0) << "cleared once read";
    EXPECT_EQ(m.left, 0);

    // From the first scripted event on the real mouse is ignored.
    SDL_Event e{};
    e.type = SDL_EVENT_MOUSE_BUTTON_DOWN;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.down = true;
    e.button.x = 5;
    e.button.y = 5;
    ASSERT_TRUE(SDL_PushEvent(&e));
    play(20);
    host_mouse(&m);
    EXPECT_EQ(m.left, 0) << "a real click after a scripted one";
    EXPECT_EQ(m.inside, 1);
    EXPECT_EQ(m.wheel, 1) << "the scripted wheel";
    EXPECT_EQ(host_mouse_controls(2), 0x2000) << "Circle is on Mouse Middle";
}

TEST_F(Host, TheWheelCountsWholeNotchesAndAddsUpFractions)
{
    ASSERT_EQ(host_init(), 1);
    struct Step {
        float y;
        SDL_MouseWheelDirection direction;
        int32_t wheel; // read after the step
    } steps[] = {
        {2, SDL_MOUSEWHEEL_NORMAL, 2},      {0.25f, SDL_MOUSEWHEEL_NORMAL, 0}, {0.25f, SDL_MOUSEWHEEL_NORMAL, 0},
        {0.25f, SDL_MOUSEWHEEL_NORMAL, 0},  {0.25f, SDL_MOUSEWHEEL_NORMAL, 1}, {1, SDL_MOUSEWHEEL_FLIPPED, -1},
        {-0.5f, SDL_MOUSEWHEEL_NORMAL, 0},  {-0.5f, SDL_MOUSEWHEEL_NORMAL, -1},
    };
    HostMouse m{};
    for (const Step &s : steps) {
        SDL_Event e{};
        e.type = SDL_EVENT_MOUSE_WHEEL;
        e.wheel.y = s.y;
        e.wheel.direction = s.direction;
        ASSERT_TRUE(SDL_PushEvent(&e));
        ASSERT_EQ(host_poll(), 1);
        host_mouse(&m);
        EXPECT_EQ(m.wheel, s.wheel) << "after " << s.y << (s.direction ? " flipped" : "");
    }
}

TEST_F(Host, TheCursorHidesAfterFifteenFramesWithoutMenusAndShowsAtOnce)
{
    ASSERT_EQ(host_init(), 1);
    for (int i = 0; i < 14; i++)
        host_mouse_for_menus(0);
    EXPECT_TRUE(SDL_CursorVisible()) << "14 frames";
    host_mouse_for_menus(0);
    EXPECT_FALSE(SDL_CursorVisible()) << "15 frames";
    host_mouse_for_menus(1);
    EXPECT_TRUE(SDL_CursorVisible()) << "a menu uses the mouse";
}

} // namespace
