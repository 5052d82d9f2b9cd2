// The online overlays: over each frame, the players' name tags, the strip line that tells what
// happened to the other machines, and offline the save-state message; and the start of the own
// sound options (platform/sound_options.h, included here) with each game.
//
// The own sound options (platform/sound_options.h)
//   own_sound_start ()           at the start and restart of a game: online mono when chosen
// Overlays
//   TagsOnIcons                  hero tags the level's panel drew this frame
//   online_tag_draw (pad, x, y)  online only: a hero's tag, 36 right of and 20 above x, y
//   tag_draw (pad, x, y)         the tag of the player with that pad (640 x 480 units)
//   online_strip_draw ()         once a frame from the frame flip
//   savestate_text_draw ()       the save-state message, once a frame; nothing online
// The texts, without drawing
//   strip_step (machines, count, me, text, size) -> players   one frame of the strip: text gets
//                                the line to show ("" none)
//   strip_tag_text (pad, machines, count, me, text, size) -> the machine with that pad, or -1
//   strip_reset ()               no frames drawn, every machine playing (tests)
//
// Game thread only.
#pragma once
#include <cstddef>
#include <cstdint>

#include "platform/sound_options.h"

struct StripMachine {
    int32_t state;     // 0 playing, 1 heard from again, 2 not answering, 3 left
    int32_t first_pad; // from 0
    int32_t pads;
};

constexpr int32_t StripMachines = 4;

extern int32_t TagsOnIcons;

void own_sound_start();

void online_tag_draw(int32_t pad, int32_t x, int32_t y);
void tag_draw(int32_t pad, int32_t x, int32_t y);
void online_strip_draw();
void savestate_text_draw();

int32_t strip_step(const StripMachine *machines, int32_t count, int32_t me, char *text, size_t size);
int32_t strip_tag_text(int32_t pad, const StripMachine *machines, int32_t count, int32_t me, char *text,
                       size_t size);
void strip_reset();
