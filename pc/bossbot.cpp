// The boss-fight bot's step, the end of a won fight's run, the progress number and the state
// log (the per-level moves come with the automation module: nothing is pressed yet).
#include "pc/autoplay.h"
#include "pc/bossbot_local.h"

#include "game/shell/bossbot_state.h"
#include "game/shell/shell.h"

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

// The per-level parts (bears, minions, turrets) come with the automation module.
int32_t CheatFightProgress()
{
    return BossState.health * 256 + BossState.status;
}

// The per-level state lines come with the automation module.
void CheatFightLog()
{
    standin_trace("CheatFightLog");
}
