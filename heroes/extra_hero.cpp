// Extra heroes' start-up calls (the answers in play are extra_play.cpp's and extra_points.cpp's).
#include "heroes/extra_hero.h"

int32_t extra_hero_named(const char *)
{
    return 0;
}

// Stand-in until portraits and faces are made: there are none to drop.
void extra_hero_forget_pictures(int32_t)
{
}
