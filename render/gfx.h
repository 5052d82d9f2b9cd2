// The renderer as the rest of the program reaches it: the switches that start-up
// sets from the command line, and what the clock and the platform ask of it.
//
//   gfx_draw_every (n)      draw only every n-th game frame (0 or 1: every frame)
//   gfx_draws_every ()      the n in force, at least 1
// What the clock and the platform ask of it
//   gfx_present ()          one picture between the last two game steps (the real-time wait
//                           calls it at the fps setting; at 30 it does nothing)
//   gfx_step_at (deadline)  the performance-counter time at which the next game step is due
//   gfx_unlimited_rate () -> pictures a second at the unlimited setting: the display's rate
//                           with vsync when known, else 500
//   gfx_screenshot (path)   the next finished picture is to be saved as a PNG file at path
//   gfx_forget_textures ()  every cached texture is looked up again at its next use
//
// What the host asks of it
//   VideoSettings           the nine video settings, in this order, that the host hands over
//   gfx_init (window, video) -> 1, or 0 when the renderer can't be made on the window
//   gfx_configure (video)   applies changed video settings to the running renderer
//   gfx_window_point (x, y, gx, gy) -> 1 when the window point (window units) lies on the game
//                           picture, with gx, gy the point in the game's screen units; else 0
//   gfx_window_resized ()   the window's pixel size or the picture's area changed
//
// The renderer comes later; until then the switch is only kept, there is no picture to
// present or save (a screenshot is only remembered: GfxShotsAsked, GfxLastShot) and no
// display, so the unlimited rate is 500; it takes any window, keeps no video settings, and shows
// no picture on which a window point could lie. Game thread only.
#pragma once
#include <cstdint>

void gfx_draw_every(int32_t n);
int32_t gfx_draws_every();

void gfx_present();
void gfx_step_at(uint64_t deadline);
int32_t gfx_unlimited_rate();
void gfx_screenshot(const char *path);
void gfx_forget_textures();
struct SDL_Window;
struct VideoSettings {
    int32_t render_w, render_h, vsync, fps, antialias, smooth, widescreen, upscale, icons;
};
int32_t gfx_init(SDL_Window *window, const VideoSettings *video);
void gfx_configure(const VideoSettings *video);
int32_t gfx_window_point(float x, float y, float *gx, float *gy);
void gfx_window_resized();

extern int32_t GfxShotsAsked;     // screenshots asked for so far
extern const char *GfxLastShot;   // the path of the last one, or null
