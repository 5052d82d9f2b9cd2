// Achievements (the host and its rules come later: nothing is told yet).
#include "pc/achievements.h"

#include "game/shell.h"

void achievements_step()
{
    standin_trace("achievements_step");
}
