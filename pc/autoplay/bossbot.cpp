// The boss-fight bot's step, the end of a won fight's run, the progress number and the state
// log; the per-level moves are in bossbot_mokko.cpp, bossbot_tank.cpp, bossbot_polar.cpp and
// bossbot_k7z.cpp.
#include "pc/autoplay/autoplay.h"
#include "pc/autoplay/bossbot_local.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "game/core/maths.h"
#include "game/hero/hero.h"
#include "game/modes/firstboss/mokko.h"
#include "pc/autoplay/bossbot_state.h"
#include "game/shell/gameinfo.h"
#include "game/shell/shell.h"
#include "pc/host/platform.h"

namespace {

// The first boss fight's hurt line: player 1's health fell since the last step.
void log_hurt(int32_t level)
{
    const HeroSlot &h = Heroes[0];
    const int32_t health = h.health;
    if (level == MOKKO_LEVEL && health < BossBotLog.hurt_last) {
        const int32_t x = h.model_engine ? h.model_engine->position.x : 0;
        const int32_t z = h.model_engine ? h.model_engine->position.z : 0;
        printf("hurt: vblank %d health %d -> %d hero %d,%d mode %X; boss health %d count %d open %d minions %d\n",
               (int32_t)platform_vblanks(), BossBotLog.hurt_last, health, x, z, h.action, BossState.health,
               MokkoBossCount, MokkoBossFlag, bossbot_mokko_minion_alive());
    }
    BossBotLog.hurt_last = health;
}

} // namespace

void BossBotCheckDone()
{
    const GameInfo &g = GameInfoState;
    if (g.GameKind & 0x100) {
        if (BossState.status & 0x8000)
            BossBotBeaten = 1;
        return;
    }
    if (BossBotBeaten && !(g.ExitFlags & 0x8008)) {
        printf("boss test: back in mode %d at vblank %d\n", g.LevelNumber, (int32_t)platform_vblanks());
        platform_finish(0);
    }
}

void BossBotUpdate()
{
    BotTicks += 1;
    GameInfo &g = GameInfoState;
    // Player 1 is the bot's: handed to the computer (the `bot` switch, or a demo's start), the
    // computer hero's pad would replace the presses.
    g.CpuPlayers[0] = 0;
    log_hurt(g.LevelNumber);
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

int32_t bot_distance(int64_t dx, int64_t dz)
{
    const int64_t sq = dx * dx + dz * dz;
    // The game's root while the square fits its word; past that (never within an arena) the
    // plain one, so that a far object can't wrap round to a near one.
    if (sq <= 0x7FFFFFFF)
        return int_sqrt((int32_t)sq) >> 6;
    return (int32_t)std::sqrt((double)sq);
}

int32_t CheatFightProgress()
{
    int32_t progress = (int32_t)((uint32_t)(int32_t)BossState.health * 256u + BossState.status);
    switch (GameInfoState.LevelNumber) {
    case 4: progress = (int32_t)((uint32_t)progress + (uint32_t)bossbot_mokko_progress()); break;
    case 9: progress = (int32_t)((uint32_t)progress + (uint32_t)bossbot_tank_progress()); break;
    case 22: progress = (int32_t)((uint32_t)progress + (uint32_t)bossbot_polar_progress()); break;
    default: break;
    }
    return progress;
}

void CheatFightLog()
{
    switch (GameInfoState.LevelNumber) {
    case 4: bossbot_mokko_log(); break;
    case 9: bossbot_tank_log(); break;
    case 22: bossbot_polar_log(); break;
    default: break;
    }
}
