// The host window and its input.
//
// Only the window handle the dialogs ask for exists so far; the window itself
// comes with the host module.
#pragma once

struct SDL_Window;

// The game window, or null while there is none.
SDL_Window *host_window();
