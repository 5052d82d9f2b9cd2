// The host window and its input.
//
//   host_init () -> 1 / 0    opens the window, renderer, controllers and audio device; 0 when
//                            the window or the renderer can't be opened (start-up then runs
//                            without them)
//   host_window ()           the game window, or null while there is none
//   host_poll () -> 1 / 0    polls window and input events once; 0 when the user closed the
//                            window
//   host_quit ()             closes the window, renderer, controllers and audio device
//
// The window itself comes with the host module: until then there is never a window, so
// host_init fails and dialogs get no parent.
#pragma once
#include <cstdint>

struct SDL_Window;

int32_t host_init();
SDL_Window *host_window();
int32_t host_poll();
void host_quit();
