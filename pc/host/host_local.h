// The host's state, shared by its files (pc/host/host*.cpp). Game thread only.
#pragma once
#include <SDL3/SDL.h>

#include <cstdint>

#include "pc/host/host.h"
#include "pc/host/platform.h"

extern SDL_Window *Window;   // null until created
extern uint8_t Fullscreen;   // the window was last put into full screen

// One player's controller. The key stays when the controller leaves, so that the same
// controller gets its player back.
struct ControllerSlot {
    SDL_Gamepad *gamepad; // null: the slot is empty
    SDL_JoystickID id;
    char key[160];        // GUID, name and serial number, blank-separated
    int32_t held;         // game-button bits at the last poll
    int32_t pressed;      // bits newly pressed since host_controller_pressed last asked
    int32_t triggers;     // bit 0 left, bit 1 right beyond 16000 at the last poll
    int32_t latched;      // game-button bits whose button went down since the step that last read it
    uint8_t latch_read;   // host_pad read the slot since the last poll: the next poll clears latched
    uint8_t pretend;      // a virtual controller (SDL can't tell once it has been detached)
};
extern ControllerSlot Slots[4];
extern int32_t UseControllers; // -1 all; else the place in Seen of the one real controller (0 none)

extern HostMouse Mouse;
extern uint8_t Pretending;     // scripted mouse events were played: the real mouse is ignored
extern int32_t MouseHeld;      // bit b: mouse button b (1 to 5) is down
extern float MouseTravel;      // pointer travel since player 1 last used another device
extern int32_t MouseMenus;     // what the menus take of the mouse (0, 1, 2)
extern int32_t PretendHeld[6]; // countdowns of scripted mouse buttons 1 to 5
extern uint8_t PretendKeys[512];
extern uint8_t LatchedKeys[512]; // keys that went down since the step that last read pad 0
extern int32_t MouseLatched;     // bit b: mouse button b went down since then
extern uint8_t LatchesRead;      // host_pad read pad 0 since the last poll
extern int32_t KeyPressed, ButtonPressed, MousePressed; // -1 none
extern int32_t UsingPad;       // -1 unknown, 1 the last press was a controller's, 0 a key's or mouse's
extern int32_t P1Device;       // -1 none yet, 0 keyboard, 1 mouse, 2 controller, 3 touch buttons
extern uint8_t EscClosing;     // Esc asked to end an automated test

extern int32_t NumPretend;                // pretend pads plugged at start (0 to 4)
extern SDL_JoystickID PretendIds[4];      // attached virtual controllers, 0 none
extern SDL_Joystick *PretendSticks[4];    // opened, null none

constexpr int32_t TRIGGER_PRESSED = 16000; // a trigger counts as pressed beyond this

// The host's shared steps.
int32_t host_tiled();                // tile_count > 0
int32_t host_test_run();             // the settings' test_run
int32_t automatic_test();            // mode_given, aim or adventure: Esc ends the run
int32_t controller_wanted(SDL_JoystickID id); // a real controller --controllers lets in (noted in Seen)
void unplug(SDL_JoystickID id);      // every slot holding the id: logged, closed, emptied
// A controller button went down (an event): the game buttons bound to it count as held at the
// next read of that controller's slot.
void controller_latch(uint32_t joystick, int32_t button);
void controllers_step();             // held, pressed and the triggers of every slot
void controllers_close_all();        // at the end
void pretend_close_all();            // at the end
int32_t audio_open();                // 1 when a stream plays
void audio_close();
void host_input_reset();             // the input state as at the start (at host_quit)
void host_apply_video();             // place_window and gfx_configure (settings_apply's poll)
extern const HostPadSource SdlPads;  // the pads the platform reads while the window is open
