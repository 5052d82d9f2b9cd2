// Which hero a player plays: the two per-player tables and the three rule queries.
#include "heroes/play/extra_which.h"

#include "heroes/play/extra_play.h"
#include "heroes/make/pack_slots.h"

int32_t PlayerExtra[4];
int32_t PlayerBase[4];

int32_t extra_hero_of(int32_t player)
{
    return player >= 0 && player < 4 ? PlayerExtra[player] : 0;
}

// The kind record of the player's extra hero for the base hero's model in this level, when
// the hero asked about is that base hero; null in every other case.
static const HeroKindDef *kind_for(int32_t player, int32_t hero)
{
    if (player < 0 || player >= 4 || PlayerExtra[player] == 0 || !ModelsFrom)
        return nullptr;
    const int32_t n = PlayerExtra[player], b = PlayerBase[player];
    if (n < 1 || n > PACK_SLOTS || !HeroDefs[n] || b < 1 || b > 9 || hero != b)
        return nullptr;
    const int32_t model = FlagFrom ? FlagFrom[b] : ModelsFrom[b];
    return &HeroDefs[n]->kinds[kind_of(model)];
}

int32_t extra_hero_like(int32_t player, int32_t hero)
{
    const HeroKindDef *k = kind_for(player, hero);
    return k && k->like >= 1 ? k->like : hero;
}

int32_t extra_hero_looks(int32_t player, int32_t hero)
{
    const HeroKindDef *k = kind_for(player, hero);
    if (!k)
        return hero;
    return k->looks >= 2 ? k->looks : 1;
}
