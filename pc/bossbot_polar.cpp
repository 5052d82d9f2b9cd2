// The boss-fight bot's moves on one boss level (they come with the automation module).
#include "pc/bossbot_local.h"

int32_t bossbot_polar()
{
    return 0;
}

int32_t bossbot_polar_progress()
{
    return 0;
}

void bossbot_polar_log() {}
