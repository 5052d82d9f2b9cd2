// Extra heroes' answers to the game: none is in play yet, so every query
// gives the game's own value back.
#include "heroes/extra_hero.h"

uint32_t extra_hero_anim_key(const DbaseEntry *, uint32_t hash)
{
    return hash;
}

int extra_hero_points(const SubObject *, PointList **)
{
    return 0;
}
