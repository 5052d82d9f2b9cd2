// The online status strip and the own sound options.
//
//   online_strip_draw ()     the strip line, once a frame from the frame flip
//   savestate_text_draw ()   the save-state message, once a frame from the frame flip
//   own_sound_start ()       at the start and restart of a game: online stereo choice
//   heard_music (), heard_sfx (), heard_stereo ()   the music and effects volumes (0..100)
//                            and the stereo flag this machine hears: the game's options
//                            (online play's own local values come with online play)
//
// Online play, save-state messages and the system font come later; until then there is
// nothing to draw or choose. Game thread only.
#pragma once
#include <cstdint>

void online_strip_draw();
void savestate_text_draw();
void own_sound_start();
int32_t heard_music();
int32_t heard_sfx();
int32_t heard_stereo();
