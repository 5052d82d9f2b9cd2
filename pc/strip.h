// The online status strip and the own sound options.
//
//   online_strip_draw ()     the strip line, once a frame from the frame flip
//   savestate_text_draw ()   the save-state message, once a frame from the frame flip
//   own_sound_start ()       at the start and restart of a game: online stereo choice
//
// Online play, save-state messages and the system font come later; until then there is
// nothing to draw or choose. Game thread only.
#pragma once

void online_strip_draw();
void savestate_text_draw();
void own_sound_start();
