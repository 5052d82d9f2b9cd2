// The heroes' records (zero until the hero code fills them).
#include "game/hero.h"

#include <cstring>

#include "game/ovlsection.h"

OVL_GAME HeroSlot Heroes[5];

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
