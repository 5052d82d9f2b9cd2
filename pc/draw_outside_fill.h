// The drawing layer's table of what it asks above it (render/layer/draw_outside.h), filled once at
// start-up with the game's and the extra heroes' own answers.
//   draw_outside_fill ()   every entry of the table pointed at its part of the program
#pragma once

void draw_outside_fill();
