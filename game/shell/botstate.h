// The test automation's state that belongs to the game: it lives in the common game data, so
// a restart puts it back to 0 with the rest of the game (the automatic players themselves are
// the PC layer's, pc/autoplay_bots.h).
//
//   LoopStep            0..15: player 1's pogo bot's step along the border of its square
//   next_loop_square    that square's corner cell (column cx, row cz)
//
// Game thread only.
#pragma once
#include <cstdint>

struct LoopSquare {
    int32_t cx, cz;
};
extern int32_t LoopStep;
extern LoopSquare next_loop_square;
