// A rolling ball's turn (mode_roll.h).
#include "game/modes/shared/mode_roll.h"

#include "game/core/maths.h"
#include "render/engine.h"

void mode_roll_turn(EngineRecord *e, int32_t dx, int32_t dz)
{
    if (!e || (!dx && !dz))
        return;
    const int32_t moved = get_angle(dx, dz) & 0xfff;
    // Wraps the difference to -2048..2047 for the shorter way round: from 4000 to 100 the turn is
    // 196, so the heading moves 98 and wraps to 2.
    const int32_t turn = ((moved - e->rs.angles.y + 2048) & 0xfff) - 2048;
    e->rs.angles.y = (int16_t)((e->rs.angles.y + (turn >> 1)) & 0xfff);
    const int64_t sq = (int64_t)dx * dx + (int64_t)dz * dz;
    e->rs.angles.x = (int16_t)((e->rs.angles.x - (int_sqrt(sq > INT32_MAX ? INT32_MAX : (int32_t)sq) >> 5)) & 0xfff);
    e->rs.dirty = 1;
}
