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
// The renderer comes later; until then the switch is only kept, there is no picture to
// present or save (a screenshot is only remembered: GfxShotsAsked, GfxLastShot) and no
// display, so the unlimited rate is 500. Game thread only.
#pragma once
#include <cstdint>

void gfx_draw_every(int32_t n);
int32_t gfx_draws_every();

void gfx_present();
void gfx_step_at(uint64_t deadline);
int32_t gfx_unlimited_rate();
void gfx_screenshot(const char *path);
void gfx_forget_textures();
extern int32_t GfxShotsAsked;     // screenshots asked for so far
extern const char *GfxLastShot;   // the path of the last one, or null
