// Scripted input's table and its playing: once per vblank the events whose
// time has come act on the pretend devices (pc/host/host_pretend.cpp), and each
// pretend pad is given the OR of the presses that cover the vblank. Presses and
// keys last 6 vblanks; a stick stays until the pad's next stick event.
#include "pc/options/scriptinput.h"

#include "pc/host/host.h"
#include "pc/host/platform.h"

PadEvent PadEvents[MAX_PAD_EVENTS];
int32_t NumPadEvents;
int32_t PretendWords[4] = {-1, -1, -1, -1};

enum { HELD_VBLANKS = 6 };

int pad_event_add(const PadEvent *event)
{
    if (event->pad < 0 || event->pad > 3)
        return 1;
    if (NumPadEvents >= MAX_PAD_EVENTS)
        return 0;
    PadEvents[NumPadEvents++] = *event;
    return 1;
}

void pretend_pads_vblank()
{
    host_trace("pretend_pads_vblank");
    const int64_t k = platform_event_key();
    for (int32_t i = 0; i < NumPadEvents; i++) {
        const PadEvent &e = PadEvents[i];
        switch (e.kind) {
        case PAD_EVENT_PLUG:
        case PAD_EVENT_UNPLUG:
            if (k == e.at) {
                host_pretend_plug(e.pad, e.kind == PAD_EVENT_PLUG);
                PretendWords[e.pad] = -1; // the pad's word goes to the controller in this vblank
            }
            break;
        case PAD_EVENT_KEY:
            if (k == e.at)
                host_pretend_key(e.value, 1);
            else if (k == (int64_t)e.at + HELD_VBLANKS)
                host_pretend_key(e.value, 0);
            break;
        case PAD_EVENT_STICK:
            if (k == e.at)
                host_pretend_stick(e.pad, e.x, e.y);
            break;
        case PAD_EVENT_MOUSE:
            if (k == e.at)
                host_pretend_mouse(e.x, e.y, e.value == 1, e.value == 2, e.value == 3 ? 1 : e.value == 4 ? -1 : 0);
            break;
        default:
            break;
        }
    }
    for (int32_t pad = 0; pad < 4; pad++) {
        int32_t word = 0;
        for (int32_t i = 0; i < NumPadEvents; i++) {
            const PadEvent &e = PadEvents[i];
            if (e.kind == PAD_EVENT_PRESS && e.pad == pad && e.at <= k && k < (int64_t)e.at + HELD_VBLANKS)
                word |= e.value;
        }
        if (word != PretendWords[pad]) {
            host_pretend_press(pad, word);
            PretendWords[pad] = word;
        }
    }
}
