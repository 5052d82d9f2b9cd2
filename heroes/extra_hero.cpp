// Extra heroes' answers to the game: none is in play yet, so every query of the drawing and the
// sound gives the game's own value back (the start-up's look-up by id is the select's,
// heroes/extra_select.cpp).
#include "heroes/extra_hero.h"

uint32_t extra_hero_anim_key(const DbaseEntry *, uint32_t hash)
{
    return hash;
}

int extra_hero_points(const SubObject *, PointList **)
{
    return 0;
}

// No extra hero plays yet, so every sound is the game's own (a stand-in until hero packs play).
int32_t extra_hero_sound(int32_t)
{
    return 0;
}
