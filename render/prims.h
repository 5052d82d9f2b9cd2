// The drawing layer's primitive lists and sets.
//
// The lists themselves come with the drawing layer; until then there is
// nothing to give back.
//
//   prims_empty_back ()   gives back the lists of the frame parity not shown
//   PrimSet               the faces cached for one sub-model record of a loaded
//                         model; only its mark exists so far
#pragma once
#include <cstdint>

// Gives back at once the primitive lists kept for the frame parity that is
// not being shown, returning their draw-heap blocks.
void prims_empty_back();

// A cached set of faces. The asset database sets `mark` to 1 when the model
// whose faces the set caches is released; the drawing layer then drops the set
// instead of drawing from a model that is gone.
struct PrimSet {
    uint16_t mark;
};
