// The main camera as the sound's listener: the effects' distances and stereo are worked out
// through the view it lays (sound/sound_calls.h, filled at start-up).
//
//   cam_listener_lay ()    the main camera's view on the screen, its centre 175 lines down;
//                          nothing while there is no screen
//   cam_listener_at ()     the main camera's position
// Game thread only.
#pragma once

struct LongVector;

void cam_listener_lay();
const LongVector *cam_listener_at();
