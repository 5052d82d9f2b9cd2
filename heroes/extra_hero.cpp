// Extra heroes' start-up calls: the look-up by id finds made heroes (the answers in play are
// extra_play.cpp's and extra_points.cpp's).
#include "heroes/extra_hero.h"

#include <cstring>

#include "heroes/pack_slots.h"
#include "pc/data/mods.h"
#include "pc/settings.h"

// A published hero of that id first; else the first listed pack of it, taken into a slot that no
// player's chosen hero holds (and made).
int32_t extra_hero_named(const char *id)
{
    if (!id)
        return 0;
    for (int32_t n = 1; n <= PACK_SLOTS; n++)
        if (HeroDefs[n] && std::strcmp(HeroDefs[n]->id, id) == 0)
            return n;
    const int32_t count = pack_heroes_count();
    for (int32_t i = 0; i < count; i++) {
        const char *pack = mods_hero_id(i);
        if (!pack || std::strcmp(pack, id) != 0)
            continue;
        int32_t wanted[4];
        for (int32_t p = 0; p < 4; p++)
            wanted[p] = settings()->extra_hero[p];
        return pack_heroes_take(i, wanted, 4);
    }
    return 0;
}

// Stand-in until portraits and faces are made: there are none to drop.
void extra_hero_forget_pictures(int32_t)
{
}
