// Scripted input's table (the pretend devices that play it come with the host's input).
#include "pc/scriptinput.h"

#include "pc/platform.h"

PadEvent PadEvents[MAX_PAD_EVENTS];
int32_t NumPadEvents;

int pad_event_add(const PadEvent *event)
{
    if (event->pad < 0 || event->pad > 3)
        return 1;
    if (NumPadEvents >= MAX_PAD_EVENTS)
        return 0;
    PadEvents[NumPadEvents++] = *event;
    return 1;
}

// No pretend controllers, keys or mouse exist before the host's input layer, so there is
// nothing to play the events on.
void pretend_pads_vblank()
{
    host_trace("pretend_pads_vblank");
}
