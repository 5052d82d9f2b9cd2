// Scripted input of test runs beyond player 1's presses, sticks and macro: pretend
// controllers plugged and unplugged, their buttons and sticks, keys and the mouse, each at
// a chosen event key (Epoch * 100000000 + Vblanks, see pc/host/platform.h).
//
//   PadEvents, NumPadEvents      the events in command-line order (at most 512)
//   pad_event_add (event) -> 0 when the table is full; an event for a pad outside 0..3 is
//                                not stored (and is no error: 1)
//   pretend_pads_vblank ()       once per vblank from platform_vblank, with a window and only
//                                when events exist: plays the events whose time has come and
//                                gives each pretend pad the OR of its active presses
//
//   PretendWords                 the word last given to each pretend pad; -1 at start and
//                                after the pad is plugged or unplugged
//
// The pretend devices they act on are the host's (pc/host/host.h). Game thread only.
#pragma once
#include <cstdint>

enum PadEventKind : int32_t {
    PAD_EVENT_PRESS = 0,  // value: console pad bits, held for 6 vblanks
    PAD_EVENT_UNPLUG = 1,
    PAD_EVENT_PLUG = 2,
    PAD_EVENT_KEY = 3,    // value: the SDL scancode, held for 6 vblanks
    PAD_EVENT_STICK = 4,  // x, y: the left stick in percent, -100 to 100
    PAD_EVENT_MOUSE = 5,  // value: 1 left click, 2 right, 3 wheel up, 4 wheel down, 0 a move; x, y
};

struct PadEvent {
    int32_t pad;   // 0 to 3
    int32_t at;    // event key
    int32_t value;
    int32_t kind;  // PadEventKind
    int32_t x, y;
};
static_assert(sizeof(PadEvent) == 24, "a pad event is six 32-bit fields");

constexpr int32_t MAX_PAD_EVENTS = 512;
extern PadEvent PadEvents[MAX_PAD_EVENTS];
extern int32_t NumPadEvents;
extern int32_t PretendWords[4];

int pad_event_add(const PadEvent *event);
void pretend_pads_vblank();
