// The automatic players (they come with the automation module: nothing is pressed yet).
#include "pc/autoplay.h"

#include "game/shell/shell.h"


// The auto-player's walk through the adventure comes with the automation module.
void AdventurePlayerUpdate()
{
    standin_trace("AdventurePlayerUpdate");
}

// The end of a won boss-fight run comes with the automation module.
void BossBotCheckDone()
{
    standin_trace("BossBotCheckDone");
}

// The bot's moves come with the automation module.
void BossBotUpdate()
{
    standin_trace("BossBotUpdate");
}

// The per-level parts (bears, minions, turrets) come with the boss modes.
int32_t CheatFightProgress()
{
    return BossState.health * 256 + BossState.status;
}

// The per-level state lines come with the boss modes.
void CheatFightLog()
{
    standin_trace("CheatFightLog");
}
