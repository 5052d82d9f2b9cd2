// Achievements (the host and its rules come later: the client is off and nothing is told).
#include "pc/achievements.h"

#include "game/shell/shell.h"

int32_t achievements_start()
{
    return 0;
}

void achievements_step()
{
    standin_trace("achievements_step");
}
