// The heroes' records (zero until the hero code fills them).
#include "game/hero/hero.h"

#include <cstring>

#include "game/core/ovlsection.h"

OVL_GAME HeroSlot Heroes[5];
OVL_GAME HeroHitRequest HeroHitAsked[5];
OVL_GAME int32_t HeroesAllOut;
OVL_GAME uint16_t ArenaGrid[ARENA_GRID_SIDE * ARENA_GRID_SIDE];

EngineRecord *hero_model_engine(int32_t h)
{
    EngineRecord *engine;
    memcpy(&engine, Heroes[h].bytes + HERO_MODEL_ENGINE_AT, sizeof engine);
    return engine;
}

uint16_t hero_status(int32_t h)
{
    uint16_t status;
    memcpy(&status, Heroes[h].bytes + HERO_STATUS_AT, sizeof status);
    return status;
}

OVL_GAME BossRecord BossState;

// The hero step that resolves queued hits comes with the hero code: until then a hit is only
// recorded.
void HeroTakeHit(int32_t hero, int64_t, int32_t attacker, uint32_t flags, int32_t sound)
{
    if (hero < 0 || hero >= 5)
        return;
    HeroHitRequest &r = HeroHitAsked[hero];
    r.count++;
    r.attacker = attacker;
    r.flags = flags;
    r.sound = sound;
}
