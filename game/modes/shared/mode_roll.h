// A rolling ball's turn: mode_roll_turn (e, dx, dz) after the ball moved by (dx, dz) this
// frame turns its heading (angles.y) half-way toward the way it moved and rolls it forward
// (angles.x less the distance moved / 2: int_sqrt of the square held at INT32_MAX, >> 5).
// Nothing changes when it did not move.
// Game thread only.
#pragma once
#include <cstdint>

struct EngineRecord;

void mode_roll_turn(EngineRecord *e, int32_t dx, int32_t dz);
