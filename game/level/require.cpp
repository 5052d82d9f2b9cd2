// Award counts.
#include "game/level/require.h"

#include "game/shell/gameinfo.h"

int32_t CountTrophies(const GameInfo *game)
{
    int32_t sum = 0;
    for (uint8_t t : game->Trophies)
        sum += t;
    return sum;
}
