// Touch buttons: player 1's on-screen pad for touch screens. A d-pad at the bottom left, the
// four face buttons at the bottom right, L1/L2 and R1/R2 at the top corners of the button
// area, Select and Start. They show at the first touch and hide when other input is used;
// drawn over the picture, or (setting buttons_apart) in a strip below it or two columns
// beside it, with the picture in the rest of the window.
//
// Events and bits
//   touch_event (event)        SDL's finger down, up, motion and cancelled events
//   touch_other_input ()       player 1 pressed a key or controller button: the buttons hide
//   touch_buttons ()           pad bits under the fingers; 0 with no finger, no window or a
//                              window of no size
//   touch_area_changed () -> 1 when the buttons-apart state changed since the last check (the
//                              first check reports nothing): the picture's area moved
// Geometry (window pixels)
//   touch_picture_area (w, h, &x, &y, &pw, &ph)   where the game picture may go
//   touch_shapes (w, h, vertices, capacity, &fill, alphas) -> vertices written: triangles,
//                              the first fill filled shapes, then outlines and symbols; alphas
//                              gets the two opacities; 0 while the buttons are hidden
//   touch_layout (w, h, scale, safe, apart, &layout)   the layout for a window of that size,
//                              display scale and safe rectangle {L, T, R, B}
//   touch_bits_at (layout, x, y)   the bits of one finger at pixel x, y
//   touch_held (layout)        the bits of all fingers down
//   touch_opacity (now)        the buttons' fade at SDL ticks now (1 while held or recently
//                              touched, down to 0.45)
//   touch_reset ()             no fingers, not yet shown (tests)
//
// Game thread only.
#pragma once
#include <cstdint>

union SDL_Event;

struct TouchVertex {
    float x, y;
    uint32_t colour; // R, G, B bytes, red in the lowest
};

enum TouchRect : int32_t { TOUCH_L1, TOUCH_L2, TOUCH_R1, TOUCH_R2, TOUCH_SELECT, TOUCH_START, TOUCH_RECTS };

struct TouchLayout {
    float w, h;
    float u;             // the size unit
    float L, T, R, B;    // the safe rectangle
    float m;             // the margin
    float dpad_x, dpad_y, face_x, face_y;
    float disc_radius, disc_reach;
    float top;           // the top of the button area
    float rect[TOUCH_RECTS][4]; // x, y, width, height
    int32_t apart;       // 0 over the picture, 1 strip below, 2 columns beside
};

constexpr int32_t TouchFingers = 10;

void touch_event(const SDL_Event *event);
void touch_other_input();
uint16_t touch_buttons();
int32_t touch_area_changed();
void touch_picture_area(int32_t w, int32_t h, int32_t *x, int32_t *y, int32_t *pw, int32_t *ph);
int32_t touch_shapes(int32_t w, int32_t h, TouchVertex *vertices, int32_t capacity, int32_t *fill, float alphas[2]);

void touch_layout(float w, float h, float scale, const float safe[4], int32_t apart, TouchLayout *out);
uint16_t touch_bits_at(const TouchLayout &layout, float x, float y);
uint16_t touch_held(const TouchLayout &layout);
float touch_opacity(uint64_t now);
void touch_reset();
