// The heroes' records and the state kept beside them.
#include "game/hero/hero.h"

#include <cstring>

#include "game/core/ovlsection.h"

OVL_GAME HeroSlot Heroes[5];
OVL_GAME int32_t HeroesInPlay, HeroesSidelined;
OVL_GAME int16_t FinalHeroesTempo;
OVL_GAME int16_t HeroLastHarm[4];
OVL_GAME int16_t AiPlayerSkill[4][3];
OVL_GAME int32_t HeroesAllOut;
OVL_GAME uint16_t ArenaGrid[ARENA_GRID_SIDE * ARENA_GRID_SIDE];
OVL_GAME BossRecord BossState;

OVL_GAME int16_t HeroAnimHeroA = -1, HeroAnimHeroB = -1;
OVL_GAME uint16_t HeroAnimSeqA, HeroAnimSeqB;
OVL_GAME const char *HeroAnimNameA, *HeroAnimNameB;
OVL_GAME DbaseEntry *HeroAnimDbaseA, *HeroAnimDbaseB;

// Stand-in until the hero step resolves queued hits: the hit is written into the hero's
// queued hit as asked (a hero outside 0..4 is ignored).
void HeroTakeHit(int32_t hero, int64_t source, int32_t attacker, uint32_t flags, int32_t sound)
{
    if (hero < 0 || hero >= 5)
        return;
    HeroSlot &h = Heroes[hero];
    h.hit_source = source;
    h.hit_attacker = (int16_t)attacker;
    h.hit_flags = (uint16_t)flags;
    h.hit_sound = (int16_t)sound;
}
