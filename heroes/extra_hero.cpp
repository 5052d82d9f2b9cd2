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

int32_t bonus_heroes_have(int32_t)
{
    return 0;
}

// No extra hero plays yet, so every sound is the game's own (a stand-in until hero packs play).
int32_t extra_hero_sound(int32_t)
{
    return 0;
}

// Stand-in until hero packs are built into game files: no extra hero has made files, so
// nothing is lent to the archive.
void bonus_heroes_files()
{
}
