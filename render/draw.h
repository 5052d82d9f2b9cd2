// The drawing layer's frame: clearing the picture and handing a finished frame on.
//
//   draw_clear ()       forgets the full-screen picture and clears the frame being built
//   draw_end_frame ()   ends the frame's drawing and hands it to the renderer
//
// The renderer comes later; until then a frame holds nothing. Game thread only.
#pragma once

void draw_clear();
void draw_end_frame();
