// The drawing layer's primitive lists.
//
// The lists themselves come with the drawing layer; until then there is
// nothing to give back.
#pragma once

// Gives back at once the primitive lists kept for the frame parity that is
// not being shown, returning their draw-heap blocks.
void prims_empty_back();
