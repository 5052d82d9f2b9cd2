// The touch buttons of player 1, as the event poll and player 1's pad reach them.
//
//   touch_event (event)        a finger down, up, motion or cancelled event
//   touch_other_input ()       player 1 used another device: the buttons hide
//   touch_buttons () -> pad bits of the buttons under the fingers
//   touch_area_changed () -> 1 when the buttons-apart state changed since the last check
//
// The touch buttons come with their own module; until then no finger holds a button and the
// picture's area never changes. Game thread only.
#pragma once
#include <cstdint>

union SDL_Event;

void touch_event(const SDL_Event *event);
void touch_other_input();
int32_t touch_buttons();
int32_t touch_area_changed();
