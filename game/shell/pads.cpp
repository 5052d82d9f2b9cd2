// The game's pad records: the once-a-step read from the platform, the bits
// the game and the menus see, and the rumble motors.
#include "game/shell/pads.h"

#include "game/shell/gameinfo.h"
#include "game/core/maths.h"
#include "game/core/ovlsection.h"
#include "game/shell/shell.h"
#include "game/shell/shellcalls.h"
#include "platform/data/card.h"
#include "platform/platform_host.h"

// Zero-initialised and only ever written field by field: the fingerprint hashes the records
// whole, padding included.
OVL_GAME Pad Pads[PAD_SLOTS];
OVL_GAME int32_t PadCount;
OVL_GAME int32_t PadLastRead;
const int32_t DirPadBits[8] = {0x10, 0x30, 0x20, 0x60, 0x40, 0xc0, 0x80, 0x90};

// Stick bytes beyond these thresholds read as d-pad bits.
enum { STICK_LOW = 37, STICK_HIGH = 218 };

void pad_input_reset(Pad *pad)
{
    pad->status = 0;
    pad->buttons = 0;
    pad->motor_setup = 1;
    pad->motors.word = 0;
    pad->motors.change = 0;
    pad->motors.stop = 0;
}

void pad_set_rumble_big(PadMotors *motors, int32_t frames, int32_t level)
{
    motors->big = (uint8_t)level;
    motors->big_count = (int16_t)(frames + 1);
    motors->change |= 1;
}

void pad_set_rumble_small(PadMotors *motors, int32_t frames)
{
    motors->small = 1;
    motors->small_count = (int16_t)(frames + 1);
    motors->change |= 1;
}

uint32_t pad_rumble_send(PadMotors *motors, int32_t slot)
{
    if (motors->small_count != 0 && --motors->small_count == 0) {
        motors->small = 0;
        motors->change |= 1;
    }
    if (motors->big_count != 0 && --motors->big_count == 0) {
        motors->big = 0;
        motors->change |= 2;
    }
    if (!HostCalls.pad_rumbles(slot))
        return 0; // the changed levels wait until the pad can take them
    if (motors->change) {
        HostCalls.pad_motors(slot, motors->small, motors->big);
        motors->change = 0;
    }
    return PAD_CAN_RUMBLE;
}

void pads_read()
{
    // The mouse's pad bits go into this step's pad 0 word, so it is stepped first.
    if (ShellCall.menu_mouse_step)
        ShellCall.menu_mouse_step();
    HostCalls.pad_step();
    PadCount = (HostCalls.pad(2) >= 0 || HostCalls.pad(3) >= 0) ? 4 : 2;

    for (int32_t i = 0; i < PadCount; i++) {
        Pad *pad = &Pads[i];
        int32_t word = HostCalls.pad(i);
        if (word < 0) {
            pad_input_reset(pad);
            continue;
        }
        pad->status |= PAD_CONNECTED;
        if (pad->motors.stop) {
            if (pad->motors.small_count != 0)
                pad->motors.small_count = 1;
            if (pad->motors.big_count != 0)
                pad->motors.big_count = 1;
            pad->motors.stop = 0;
        }
        pad->status |= pad_rumble_send(&pad->motors, i);

        // At most one pad's set-up word is cleared per 10 frames.
        if (FrameCount > PadLastRead + 10 && (pad->status & PAD_CAN_RUMBLE) && pad->motor_setup &&
            HostCalls.pad_rumbles(i)) {
            pad->motor_setup = 0;
            PadLastRead = FrameCount;
        }

        pad->status &= ~(PAD_STICKS_READ | PAD_READ);
        uint8_t bytes[4];
        if (HostCalls.pad_sticks(i, bytes)) {
            for (int k = 0; k < 4; k++)
                pad->sticks[k] = (pad->sticks[k] + bytes[k]) >> 1;
            pad->status |= PAD_STICKS_READ | PAD_READ;
        } else {
            pad->status |= PAD_READ;
        }
        pad->buttons = (uint32_t)word & 0xffff;
    }
    for (int32_t i = PadCount; i < PAD_SLOTS; i++) {
        Pads[i].status = 0;
        Pads[i].buttons = 0;
        Pads[i].motor_setup = 1;
    }
}

void pad_dpad_to_stick(int32_t buttons, Pad *pad)
{
    pad->sticks[STICK_LX] = (buttons & PAD_LEFT) ? 0 : (buttons & PAD_RIGHT) ? 255 : 128;
    pad->sticks[STICK_LY] = (buttons & PAD_UP) ? 0 : (buttons & PAD_DOWN) ? 255 : 128;
    pad->sticks[STICK_RX] = 128;
    pad->sticks[STICK_RY] = 128;
}

void pad_read(Pad *pad)
{
    int32_t read, game;
    if (pad->forced) {
        pad->forced = 0;
        game = pad->forced_buttons;
        pad_dpad_to_stick(game, pad);
        read = (int32_t)pad->buttons;
    } else if ((pad->status & PAD_STICKS_READ) && !(pad->buttons & PAD_DPAD)) {
        read = (int32_t)pad->buttons;
        int32_t x = pad->sticks[STICK_LX], y = pad->sticks[STICK_LY];
        if (x < STICK_LOW)
            read |= PAD_LEFT;
        else if (x > STICK_HIGH)
            read |= PAD_RIGHT;
        if (y < STICK_LOW)
            read |= PAD_UP;
        else if (y > STICK_HIGH)
            read |= PAD_DOWN;
        game = read;
    } else {
        // No sticks, or a d-pad button held: the d-pad wins over the stick.
        pad_dpad_to_stick((int32_t)pad->buttons, pad);
        read = game = (int32_t)pad->buttons;
    }

    int32_t dx = pad->sticks[STICK_LX] - 128;
    int32_t dy = 128 - pad->sticks[STICK_LY];
    pad->stick_magnitude = int_sqrt(dx * dx + dy * dy);
    pad->stick_angle = get_angle(dx, dy);

    pad->pad_pressed = read & ~pad->pad_held;
    pad->pad_held = read;
    pad->held_copy = read;
    pad->game_pressed = game & ~pad->game_held;
    pad->game_held = game;
    pad->hero_held = game;
}

void set_joypad(int32_t pad, int32_t buttons)
{
    if (pad < 0 || pad >= PAD_SLOTS)
        return;
    Pads[pad].forced = 1;
    Pads[pad].forced_buttons = buttons;
}

// The buttons a computer player set on the last round's last frame, or that a pad read
// before this round began, belong to that round: they would otherwise jump, lay or fire on
// the new round's first step (a replay switches rounds within one step).
void pads_round_start()
{
    for (Pad &pad : Pads) {
        pad.forced = 0;
        pad.forced_buttons = 0;
        pad.hero_held = 0;
        pad.game_pressed = 0;
    }
}

void pads_init_mtap()
{
    PadCount = 0;
    for (int i = 0; i < PAD_SLOTS; i++)
        pad_input_reset(&Pads[i]);
    card_init();
}

// A player's pad may rumble: a person plays it, the no-rumble cheat is off, the player's
// vibration option is on and the pad has motors.
static int rumble_allowed(int32_t player)
{
    // Only players 0 to 3 have a vibration option and a computer-player flag.
    if (player < 0 || player > 3)
        return 0;
    if (GameInfoState.CpuPlayers[player] || (GameInfoState.CheatFlags & 0x80) || !GameOptions.rumble[player])
        return 0;
    return (Pads[player].status & PAD_CAN_RUMBLE) != 0;
}

void pad_rumble_big(int32_t player, int32_t frames, int32_t level)
{
    if (rumble_allowed(player))
        pad_set_rumble_big(&Pads[player].motors, frames, level);
}

void pad_rumble_small(int32_t player, int32_t frames)
{
    if (rumble_allowed(player))
        pad_set_rumble_small(&Pads[player].motors, frames);
}

void pads_reset_rumble()
{
    for (int i = 0; i < PAD_SLOTS; i++)
        Pads[i].motors.stop = 1;
}
