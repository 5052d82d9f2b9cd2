// What the crate tests do to a crate by hand: hero_0_does (d, event) makes the crate react to
// grabs and kicks and gives it the event as done by hero 0 this frame; plot_until_gone (o)
// plays the crate until it is no longer alive, 300 steps at the most.
#pragma once
#include <cstdint>

#include "game/modes/shared/crate.h"
#include "game/objects/nas.h"

namespace cratefix {

inline void hero_0_does(CrateData *d, uint16_t event)
{
    d->reacts |= REACT_GRAB | REACT_HIT;
    d->events = event;
    d->holder = 0;
}

inline void plot_until_gone(NasObject *o)
{
    for (int i = 0; i < 300 && (o->status & NAS_ALIVE) != 0; i++)
        PlotCrate(o);
}

} // namespace cratefix
