// The drawing layer's primitive lists and sets.
//
// The lists themselves come with the drawing layer; until then nothing is held, and laying
// the pools out only lays the draw heap afresh.
//
//   PrimCounts, DefaultLevelConfig   pool sizes {sets, links, nodes}; the default 128, 512, 32
//   prims_init (counts)   a new layout (level, scene, restart): the draw heap laid afresh over
//                         the arena's last 16 MiB, then the pools
//                         (and makes prims_empty_back the main heap's MalGiveBackRoom)
//   prims_forget ()       the heaps were laid again (game/shell/shell_heap.cpp): every pool
//                         block is gone; nothing is freed
//   prims_empty ()        gives back every copy of every set, both halves
//   prims_empty_back ()   gives back the lists of the frame parity not shown
//   prims_update ()       once per displayed frame, right after FrameCount advances: ages the
//                         sets of the coming frame's half
//   primpool_free ()      the sprite pool's block, at the end of a level
//   PrimSet               the faces cached for one sub-model record of a loaded
//                         model; only its mark exists so far
#pragma once
#include <cstdint>

struct PrimCounts {
    int32_t sets;
    int32_t links;
    int32_t nodes;
};

extern const PrimCounts DefaultLevelConfig;
extern PrimCounts PrimsConfig;     // the counts of the last layout
extern int32_t PrimsGeneration;    // layouts made so far

void prims_init(const PrimCounts *counts);
void prims_forget();
void prims_empty();
void prims_update();
void primpool_free();

// Gives back at once the primitive lists kept for the frame parity that is
// not being shown, returning their draw-heap blocks.
void prims_empty_back();

// A cached set of faces. The asset database sets `mark` to 1 when the model
// whose faces the set caches is released; the drawing layer then drops the set
// instead of drawing from a model that is gone.
struct PrimSet {
    uint16_t mark;
};
