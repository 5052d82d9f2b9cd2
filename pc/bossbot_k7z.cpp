// The boss-fight bot's moves on one boss level (they come with the automation module).
#include "pc/bossbot_local.h"

int32_t bossbot_k7z()
{
    return 0;
}
