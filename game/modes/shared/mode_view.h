// The fixed view from which the arena modes without a following camera show their arena.
//   mode_fixed_view (view)   MainCamera looks at the view's point from its distance with its
//                            pitch (no heading, no roll), its projection, no view offsets; its
//                            matrix is marked for rebuilding
// Game thread only.
#pragma once
#include <cstdint>

#include "game/core/geometry.h"

struct ModeView {
    LongVector at;    // the point looked at
    int32_t distance; // the eye's distance behind it
    int32_t pitch;    // 4096ths of a turn, downward
    int32_t projection;
};

void mode_fixed_view(const ModeView &view);
