// The game's pads: eight records filled from the platform once per step, the
// buttons the game and the menus see, sticks turned into d-pad bits and back,
// and the rumble motors with their countdowns.
//
// Reading (the shell's pad scan, once per step)
//   pads_read ()                   menu mouse, online step, then slots 0..PadCount-1 from the
//                                  platform: connection, motors, sticks, the button word
//   pad_read (pad)                 the step's held and newly pressed bits, the stick's angle
//                                  and magnitude; called for all eight records, connected or not
//   set_joypad (pad, buttons)      a computer player's buttons for the game at the next pad_read,
//                                  for that one step; pad 0..7
//   pad_dpad_to_stick (buttons, pad)   left stick 0 / 255 / 128 per axis from the d-pad bits,
//                                  right stick at rest
//   pad_input_reset (pad)          the state of an absent pad
//   pads_round_start ()            a new round starts: a computer player's buttons waiting for
//                                  the next read are dropped, and the buttons read before the
//                                  round (held for the heroes, newly pressed) are cleared
//   pads_init_mtap ()              PadCount 0, every pad absent, then the memory cards
// Rumble (players 0..3; other numbers are ignored)
//   pad_rumble_big (player, frames, level), pad_rumble_small (player, frames)
//                                  start a motor for frames steps, unless the player is a computer,
//                                  the no-rumble cheat is on, the player's vibration option is off
//                                  or the pad cannot rumble
//   pads_reset_rumble ()           stops every running motor at the next read
//   pad_set_rumble_big (motors, frames, level), pad_set_rumble_small (motors, frames)
//                                  the unchecked starts
//   pad_rumble_send (motors, slot) -> 8 when the pad can rumble, else 0: counts the motors down
//                                  and sends changed levels to a pad that can rumble
//
// The records are hashed whole by the state fingerprint, so their layout is fixed (checked
// below) and their padding bytes must stay zero: they are only ever written field by field.
// Game thread only.
#pragma once
#include <cstddef>
#include <cstdint>

// Button word bits, the console pad's layout; a set bit means held.
enum : uint32_t {
    PAD_SELECT = 0x0001,
    PAD_START = 0x0008,
    PAD_UP = 0x0010,
    PAD_RIGHT = 0x0020,
    PAD_DOWN = 0x0040,
    PAD_LEFT = 0x0080,
    PAD_L2 = 0x0100,
    PAD_R2 = 0x0200,
    PAD_L1 = 0x0400,
    PAD_R1 = 0x0800,
    PAD_TRIANGLE = 0x1000,
    PAD_CIRCLE = 0x2000,
    PAD_CROSS = 0x4000,
    PAD_SQUARE = 0x8000,
    PAD_DPAD = 0x00f0,
};

// Pad status bits.
enum : uint32_t {
    PAD_CONNECTED = 1,
    PAD_STICKS_READ = 2,
    PAD_READ = 4,
    PAD_CAN_RUMBLE = 8, // stays set while the pad is connected
};

// Stick axes, in the platform's byte order.
enum { STICK_RX = 0, STICK_RY = 1, STICK_LX = 2, STICK_LY = 3 };

struct PadMotors {
    int32_t word;        // cleared with the set-up word while the pad is absent
    uint8_t small;       // 0 off, 1 on
    uint8_t big;         // level 0..255
    uint16_t change;     // bit 0 a start or the small countdown's end, bit 1 the big countdown's end
    int16_t small_count; // reads left until the small motor stops; 0 idle
    int16_t big_count;   // reads left until the big motor stops; 0 idle
    uint16_t stop;       // non-zero: stop both motors at the next read
};
static_assert(sizeof(PadMotors) == 16, "the motors are 14 bytes and 2 of padding");
static_assert(offsetof(PadMotors, small) == 4 && offsetof(PadMotors, change) == 6 &&
                  offsetof(PadMotors, small_count) == 8 && offsetof(PadMotors, big_count) == 10 &&
                  offsetof(PadMotors, stop) == 12,
              "motor field offsets");

struct Pad {
    uint32_t status;         // PAD_CONNECTED, PAD_STICKS_READ, PAD_READ, PAD_CAN_RUMBLE
    uint32_t buttons;        // the step's button word from the platform (low 16 bits)
    int32_t sticks[4];       // right x, right y, left x, left y; 0..255, 128 at rest, averaged
    int32_t motor_setup;     // 1 while the pad is absent; cleared once the pad can rumble
    PadMotors motors;
    int32_t forced;          // non-zero: forced_buttons are the game's buttons at the next read
    int32_t forced_buttons;
    int32_t spare;
    int32_t stick_angle;     // left stick: 0 up, 1024 right, 2048 down, 3072 left
    int32_t stick_magnitude; // 64 times the distance from the centre
    int32_t pad_held;        // the button word as read this step (menus, cheats, combos)
    int32_t held_copy;       // the same, for readers that may clear it
    int32_t pad_pressed;     // in pad_held and not in it the step before
    int32_t game_held;       // the buttons the game sees: forced ones, else pad_held
    int32_t hero_held;       // copy of game_held that the hero code reads and clears
    int32_t game_pressed;    // in game_held and not in it the step before
};
static_assert(sizeof(Pad) == 88, "a pad record is 88 bytes");
static_assert(offsetof(Pad, buttons) == 4 && offsetof(Pad, sticks) == 8 && offsetof(Pad, motor_setup) == 24 &&
                  offsetof(Pad, motors) == 28 && offsetof(Pad, forced) == 44 &&
                  offsetof(Pad, forced_buttons) == 48 && offsetof(Pad, stick_angle) == 56 &&
                  offsetof(Pad, stick_magnitude) == 60 && offsetof(Pad, pad_held) == 64 &&
                  offsetof(Pad, held_copy) == 68 && offsetof(Pad, pad_pressed) == 72 &&
                  offsetof(Pad, game_held) == 76 && offsetof(Pad, hero_held) == 80 &&
                  offsetof(Pad, game_pressed) == 84,
              "pad field offsets");

constexpr int PAD_SLOTS = 8;

extern Pad Pads[PAD_SLOTS];
static_assert(sizeof(Pads) == 704, "the fingerprint hashes 704 bytes of pads");

extern int32_t PadCount;    // 2 or 4: how many slots pads_read reads
extern int32_t PadLastRead; // FrameCount at which a set-up word was last cleared
// D-pad bits of the eight directions, indexed by (angle >> 9) & 7: Up, Up+Right, Right,
// Down+Right, Down, Down+Left, Left, Up+Left.
extern const int32_t DirPadBits[8];

void pads_read();
void pad_read(Pad *pad);
void set_joypad(int32_t pad, int32_t buttons);
void pad_dpad_to_stick(int32_t buttons, Pad *pad);
void pad_input_reset(Pad *pad);
void pads_round_start();
void pads_init_mtap();

void pad_rumble_big(int32_t player, int32_t frames, int32_t level);
void pad_rumble_small(int32_t player, int32_t frames);
void pads_reset_rumble();
void pad_set_rumble_big(PadMotors *motors, int32_t frames, int32_t level);
void pad_set_rumble_small(PadMotors *motors, int32_t frames);
uint32_t pad_rumble_send(PadMotors *motors, int32_t slot);
