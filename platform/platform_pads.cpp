// The local pads of the platform: this machine's pad words, scripted test input for pad 0,
// and the rumble motors. The game's pads online are the program's (platform.cpp).
//
// Where pad 0's word comes from, in this order: the host's pads (the window's
// keyboard, touch and first controller), then the repeating macro, the bits an
// automatic player asks for, the menu mouse's bits and every scripted press that
// is active at the current event key. Pads 1 to 3 are the host's controllers
// only. While online play (or a replay of it) runs, the game's pads are the
// lockstep's final step, which holds every machine's players; the local pads
// only feed it.
#include <cstdint>
#include <cstdio>

#include "platform/platform_base.h"

// The host's window and input aren't built yet, so the host counts as absent: pad 0 reads only
// what is added to it and pads 1 to 3 are unplugged. Start-up is to clear it once it opens a window.
uint8_t NoWindow = 1;
int32_t Epoch;
int32_t MouseButtons;
int32_t BotButtons;

ScriptedPress Presses[MAX_PRESSES];
int32_t NumPresses;
ScriptedStick Sticks[MAX_STICKS];
int32_t NumSticks;
MacroStep Macro[MAX_MACRO_STEPS];
int32_t MacroSteps;
int32_t MacroLength;
int32_t MacroFrom;
int32_t MacroUntil = 2147483647;
const HostPadSource *HostPads;

// Scripted presses and sticks last 6 vblanks.
enum { ACTIVE_VBLANKS = 6 };

int32_t platform_key_at(int32_t epoch, int32_t vblank)
{
    // Signed 32-bit, wrapping as the console's arithmetic did.
    return (int32_t)((uint32_t)epoch * 100000000u + (uint32_t)vblank);
}

int32_t platform_event_key()
{
    return platform_key_at(Epoch, Vblanks);
}

static int active(int32_t item, int32_t key)
{
    return item <= key && (int64_t)key < (int64_t)item + ACTIVE_VBLANKS;
}

int platform_add_press(int32_t key, int32_t bits)
{
    if (NumPresses >= MAX_PRESSES)
        return 0;
    Presses[NumPresses++] = {key, bits};
    return 1;
}

int platform_add_stick(int32_t key, uint8_t x, uint8_t y)
{
    if (NumSticks >= MAX_STICKS)
        return 0;
    Sticks[NumSticks++] = {key, x, y, {0, 0}};
    return 1;
}

int platform_add_macro_step(int32_t bits, int32_t vblanks)
{
    if (MacroSteps >= MAX_MACRO_STEPS || vblanks <= 0 || MacroLength > INT32_MAX - vblanks)
        return 0;
    Macro[MacroSteps++] = {bits, vblanks};
    MacroLength += vblanks;
    return 1;
}

static int32_t host_pad(int32_t pad)
{
    if (HostPads)
        return HostPads->pad(pad);
    return pad == 0 ? 0 : -1;
}

static int32_t add_bits(int32_t word, int32_t bits)
{
    return (word < 0 ? 0 : word) | bits;
}

static int32_t macro_bits(int32_t key)
{
    if (MacroLength <= 0 || MacroSteps <= 0 || key < MacroFrom || key >= MacroUntil)
        return 0;
    int32_t at = (int32_t)(((int64_t)key - MacroFrom) % MacroLength);
    int32_t sum = 0;
    for (int32_t i = 0; i < MacroSteps; i++) {
        sum += Macro[i].length;
        if (sum > at)
            return Macro[i].bits;
    }
    return 0;
}

int32_t platform_local_pad(int32_t pad)
{
    if (pad < 0 || pad > 3)
        return -1;
    int32_t word = NoWindow ? (pad == 0 ? 0 : -1) : host_pad(pad);
    if (pad != 0)
        return word;
    int32_t key = platform_event_key();
    int32_t bits = macro_bits(key);
    if (bits)
        word = add_bits(word, bits);
    if (BotButtons)
        word = add_bits(word, BotButtons);
    if (MouseButtons)
        word = add_bits(word, MouseButtons);
    for (int32_t i = 0; i < NumPresses; i++)
        if (active(Presses[i].key, key))
            word = add_bits(word, Presses[i].bits);
    return word;
}

int32_t platform_local_pad_sticks(int32_t pad, uint8_t bytes[4])
{
    if (pad == 0 && NumSticks > 0) {
        // Scripted sticks replace the controller's own.
        bytes[0] = bytes[1] = bytes[2] = bytes[3] = 0x80;
        int32_t key = platform_event_key();
        for (int32_t i = 0; i < NumSticks; i++) {
            if (active(Sticks[i].key, key)) {
                bytes[2] = Sticks[i].x;
                bytes[3] = Sticks[i].y;
            }
        }
        return 1;
    }
    if (NoWindow || !HostPads)
        return 0;
    return HostPads->sticks(pad, bytes);
}

int32_t platform_local_pad_rumbles(int32_t pad)
{
    if (pad == 0 && NumSticks > 0)
        return 1;
    if (NoWindow || !HostPads)
        return 0;
    return HostPads->rumbles(pad);
}

void platform_rumble(int32_t pad, int32_t small, int32_t big)
{
    if (StopAt >= 0 || NoWindow) {
        std::printf("rumble: pad %d small %d big %d at vblank %d\n", pad, small, big, Vblanks);
        return;
    }
    if (HostPads)
        HostPads->rumble(pad, small, big);
}

void platform_mouse_buttons(int32_t bits)
{
    MouseButtons = bits;
}

void platform_bot_buttons(int32_t bits)
{
    BotButtons = bits;
}
