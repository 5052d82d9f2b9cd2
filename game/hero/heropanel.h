// What the hero code calls of the level's panel above it: the front fills HeroPanelCalls at
// start-up (game/front/frontscreens.h); while a slot is null the heroes are set up without it.
//
//   setup ()   chooses the panel pieces of the level's heroes (Setup_panel), after the heroes
//              are built at every level start and replay
#pragma once

struct HeroPanelCallsRecord {
    void (*setup)();
};
extern HeroPanelCallsRecord HeroPanelCalls;
