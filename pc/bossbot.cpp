// The boss-fight bot's step, the end of a won fight's run, the progress number and the state
// log; the per-level moves are in bossbot_mokko.cpp, bossbot_tank.cpp, bossbot_polar.cpp and
// bossbot_k7z.cpp.
#include "pc/autoplay.h"
#include "pc/bossbot_local.h"

#include <cstdlib>

#include "game/shell/bossbot_state.h"
#include "game/shell/gameinfo.h"
#include "game/shell/shell.h"
#include "pc/platform.h"

// The end of a won boss-fight run comes with the automation module.
void BossBotCheckDone()
{
    standin_trace("BossBotCheckDone");
}

void BossBotUpdate()
{
    BotTicks += 1;
    GameInfo &g = GameInfoState;
    int32_t buttons = 0;
    if (g.ExitFlags != 0 || (BossState.status & 0x8000)) {
        if ((BotTicks & 31) < 3)
            buttons = BOT_CROSS;
    } else {
        switch (g.LevelNumber) {
        case 4: buttons = bossbot_mokko(); break;
        case 9: buttons = bossbot_tank(); break;
        case 22: buttons = bossbot_polar(); break;
        case 31: buttons = bossbot_k7z(); break;
        default: break;
        }
    }
    platform_bot_buttons(buttons);
}

int32_t aim_at(int32_t dx, int32_t dz)
{
    int64_t ax = std::llabs(dx), az = std::llabs(dz);
    int64_t m = (ax > az ? ax : az) * 5 / 12;
    int32_t b = 0;
    if (dx > m)
        b |= BOT_RIGHT;
    else if (dx < -m)
        b |= BOT_LEFT;
    if (dz > m)
        b |= BOT_UP;
    else if (dz < -m)
        b |= BOT_DOWN;
    return b;
}

int32_t steer(int32_t dx, int32_t dz)
{
    return aim_at(dx, dz);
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
