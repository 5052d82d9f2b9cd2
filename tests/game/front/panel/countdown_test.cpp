// The round's start countdown in a demo (a level started from the command line): every player
// goes to the computer, but for player 1 of a boss fight that the boss-fight bot plays.
#include <gtest/gtest.h>

#include "game/front/panel/countdown.h"
#include "game/shell/gameinfo.h"
#include "platform/settings.h"

namespace {

TEST(DemoCountdown, EveryPlayerIsTheComputersButTheBossBotsPlayerOne)
{
    GameInfo &g = GameInfoState;
    const GameInfo saved = g;
    Settings *s = settings();
    const int32_t aim = s->aim;
    const struct Case {
        const char *what;
        uint8_t demo;
        int32_t aim;
        uint16_t kind;
        uint8_t cpu[4];
    } cases[] = {
        {"a demo", 1, 0, 0x114, {1, 1, 1, 1}},
        {"a demo with the bot, no boss fight", 1, 1, 0x014, {1, 1, 1, 1}},
        {"a demo's boss fight with the bot", 1, 1, 0x114, {0, 1, 1, 1}},
        {"no demo", 0, 1, 0x114, {0, 0, 1, 0}},
    };
    for (const Case &c : cases) {
        g.DemoPlaying = c.demo;
        g.GameKind = c.kind;
        s->aim = c.aim;
        g.CpuPlayers[0] = 0;
        g.CpuPlayers[1] = 0;
        g.CpuPlayers[2] = 1;
        g.CpuPlayers[3] = 0;
        StartWinSequence();
        for (int p = 0; p < 4; p++)
            EXPECT_EQ(g.CpuPlayers[p], c.cpu[p]) << c.what << ", player " << p + 1;
    }
    s->aim = aim;
    g = saved;
}

} // namespace
