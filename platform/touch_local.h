// What the touch buttons' drawing asks of their state.
#pragma once
#include <cstdint>

int32_t touch_shown();                     // 1 while the buttons show
int32_t touch_apart_wanted();              // shown, and the setting wants them apart
float touch_fade(uint64_t now, bool held); // the opacity at SDL ticks now
struct TouchLayout;
void touch_layout_of(int32_t w, int32_t h, TouchLayout *layout); // a w x h window's layout
