// A test run's work of each step, seen through the shell's step: the mode, exit flag and
// periodic lines, the player-one switch and the automatic players, a boss beaten at a given
// blank, stall detection across the clock's wrap, and the boss-fight bot's end of the run.
#include <gtest/gtest.h>

#include <string>

#include "game/hero/hero.h"
#include "game/shell/gameinfo.h"
#include "game/shell/shell.h"
#include "game/text/mouse.h"
#include "pc/autoplay/bossbot_state.h"
#include "pc/host/platform.h"
#include "platform/settings.h"
#include "pc/testrun.h"
#include "game/shell/shell_fixture.h"

namespace {

using namespace shellfix;

using TestRunStep = ShellStep;

TEST_F(TestRunStep, TestRunHooksWriteTheirLinesAndRunTheBots)
{
    Settings *s = settings();
    // With no menu shown the host hides the pointer after 15 steps (a line of its own): done
    // before the run so that only the hooks' lines follow.
    for (int i = 0; i < 15; i++)
        menu_mouse_step();
    s->test_run = 1;
    LogLevelLast = GameInfoState.LevelNumber; // no level line
    std::string out = step();
    EXPECT_EQ(out, "exit flags 0, boss health 0, at vblank 0\nmode 40 at vblank 0\n"
                   "players 1, computer 0 0 0 0, heroes 1 3 5 7\n");
    EXPECT_EQ(step(), "") << "nothing changed";
    GameInfoState.ExitFlags = 0x8000; // not among the bits watched
    EXPECT_EQ(step(), "");
    GameInfoState.ExitFlags = 0x8801;
    Vblanks = 12;
    EXPECT_EQ(step(), "exit flags 8801, boss health 0, at vblank 12\n");
    GameInfoState.ExitFlags = 0;
    step();

    // The player-one switch and the automatic players. The boss-fight bot's check shows by the
    // won fight it notes (the fight's status has bit 15 in the boss fights here), its step by
    // its tick count; its end of the run outside a fight is the death test below.
    struct Bots {
        int32_t bot, adventure, aim;
        uint16_t kind;
        const char *traced;
    } bots[] = {
        {1, 0, 0, 0x14, ""},
        {0, 1, 1, 0x114, "AdventurePlayerUpdate BossBotUpdate "}, // it hands boss fights to the bot
        {0, 0, 1, 0x14, ""},
        {0, 0, 1, 0x114, "BossBotCheckDone BossBotUpdate "},
    };
    for (const Bots &k : bots) {
        s->bot = k.bot, s->adventure = k.adventure, s->aim = k.aim;
        GameInfoState.GameKind = k.kind;
        GameInfoState.CpuPlayers[0] = 0;
        Trace.clear();
        BossState.status = (k.kind & 0x100) ? 0x8000 : 0;
        BossBotBeaten = 0;
        uint32_t ticks = BotTicks;
        std::string lines = step();
        std::string seen;
        for (const Call &c : Trace)
            if (c.name.find("Boss") == 0 || c.name.find("Adventure") == 0)
                seen += c.name + " ";
        if (BossBotBeaten) // the boss-fight bot's check noted the won fight
            seen += "BossBotCheckDone ";
        if (BotTicks != ticks) // the boss-fight bot counts its steps
            seen += "BossBotUpdate ";
        EXPECT_EQ(seen, k.traced) << "bot " << k.bot << " adventure " << k.adventure << " aim " << k.aim;
        EXPECT_EQ(GameInfoState.CpuPlayers[0], k.bot ? 1 : 0);
    }
    s->bot = s->adventure = s->aim = 0;
    GameInfoState.GameKind = 0x14;
    GameInfoState.CpuPlayers[0] = 0;
    BossState.status = 0;
    BossBotBeaten = 0;

    // The periodic line, each time the blank count / 300 changes.
    s->bot = 1;
    Vblanks = 299;
    EXPECT_EQ(step(), "");
    Vblanks = 300;
    EXPECT_EQ(step(), "v300 mode 40 boss health 0 flags 0, hero health 0, exit 0\n");
    EXPECT_EQ(step(), "");
    s->bot = 0;
    GameInfoState.CpuPlayers[0] = 0;

    // A boss beaten at a given blank.
    s->boss_beat = 400;
    BossState.health = 20;
    Vblanks = 398;
    EXPECT_EQ(step(), "");
    Vblanks = 400;
    EXPECT_EQ(step(), "boss beaten at vblank 400, in mode 40\n");
    EXPECT_EQ(s->boss_beat, 0);
    EXPECT_EQ(BossState.health, 0);
    EXPECT_EQ(BossState.status, 0x8000);
}

TEST_F(TestRunStep, StallDetectionInABossFight)
{
    Settings *s = settings();
    s->test_run = 1;
    s->stall = 50;
    GameInfoState.LevelNumber = 4;
    GameInfoState.GameKind = 0x114;
    LogLevelLast = 4;
    TestRun.lastMode = 4;
    TestRun.lastLog = 0;
    BossState.health = 20;
    StopAt = 1000;
    Vblanks = 10;
    // progress = (4 << 24) + 20 * 256 + status 0 = 0x4001400
    EXPECT_EQ(step(), "progress at vblank 10: mode 4 boss health 20 flags 0, 4001400\n");
    Vblanks = 60; // 50 blanks: not more than the stall
    EXPECT_EQ(step(), "");
    Vblanks = 61;
    // The stall line, then the level's state lines.
    EXPECT_EQ(step(), "stalled: no progress since vblank 10, at 61: mode 4 boss health 20 flags 0, hero health 0, "
                      "exit 0, pause 0\n"
                      "  hero mode 0 facing 0 frozen 0\n"
                      "  mokko hero at 0,0 carrying 0; mokko at 0,0 open 0; minions 0\n");
    EXPECT_EQ(Stalled, 1);
    EXPECT_EQ(StopAt, 67) << "the run ends 6 vblanks after the stall";
    BossState.health = 19;
    Vblanks = 62;
    EXPECT_EQ(step(), "progress at vblank 62: mode 4 boss health 19 flags 0, 4001300\n");

    // The blank count wraps past 2^31 as the console's 32-bit clock does: the stall is the
    // wrapping distance from the last progress, so 40 blanks across the wrap are no stall and
    // 51 are one.
    Stalled = 0;
    BossState.health = 18;
    Vblanks = (int32_t)0x7FFFFFF0u;
    // (The periodic line comes too, as the blank count / 300 changes.)
    EXPECT_EQ(step().rfind("progress at vblank 2147483632: mode 4 boss health 18 flags 0, 4001200\n", 0), 0u);
    Vblanks = (int32_t)0x80000018u;
    EXPECT_EQ(step().find("stalled"), std::string::npos) << "40 blanks across the wrap";
    EXPECT_EQ(Stalled, 0);
    Vblanks = (int32_t)0x80000023u;
    EXPECT_NE(step().find("stalled: no progress since vblank 2147483632, at -2147483613:"), std::string::npos)
        << "51 blanks across the wrap";
    EXPECT_EQ(Stalled, 1);
}

using TestRunStepDeathTest = ShellStep;

TEST_F(TestRunStepDeathTest, TheBossBotEndsTheRunOnceTheGameHasLeftAWonFight)
{
    Settings *s = settings();
    s->test_run = 1;
    s->aim = 1;
    GameInfoState.LevelNumber = 33;
    GameInfoState.GameKind = 0x14;
    LogLevelLast = 33;
    TestRun.lastMode = 33;
    BossBotBeaten = 1;
    // Still on the way out of the fight: the run goes on.
    const struct Case {
        uint16_t exit;
    } going[] = {{0x8000}, {0x0008}, {0x8808}};
    for (const Case &c : going) {
        GameInfoState.ExitFlags = c.exit;
        step();
        EXPECT_EQ(BossBotBeaten, 1) << std::hex << c.exit;
    }
    GameInfoState.ExitFlags = 0;
    EXPECT_EXIT(shell_update(), testing::ExitedWithCode(0), "");
    s->aim = 0;
    BossBotBeaten = 0;
}

} // namespace
