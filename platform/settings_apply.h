// The video settings' change, told to the host: settings_apply () marks it, and the host's
// next event poll applies it (places the window and configures the renderer) and clears the
// mark.
//
//   settings_apply ()        the video settings changed: the next poll applies them
//   ApplyPending             1 from settings_apply (or a display change) until the poll applied it
//
// Game thread only.
#pragma once
#include <cstdint>

extern uint8_t ApplyPending;

void settings_apply();
