// A test run's work of each game step.
#include "pc/testrun.h"

#include <cstdio>

#include "game/core/maths.h"
#include "game/hero/hero.h"
#include "game/level/intro.h"
#include "game/level/levelload.h"
#include "game/shell/gameinfo.h"
#include "game/shell/process.h"
#include "game/front/cheatmenu.h"
#include "pc/autoplay/autoplay.h"
#include "pc/host/platform.h"
#include "platform/settings.h"

// The test runs' hooks: progress lines, stall detection, the automatic players, cheats asked
// for on the command line and a boss beaten at a given blank.
void test_run_update()
{
    Settings *s = settings();
    GameInfo &g = GameInfoState;
    int32_t level = g.LevelNumber;
    int32_t now = (int32_t)platform_vblanks();

    if (level != TestRun.lastMode || (g.ExitFlags & 0x801) != TestRun.lastExit) {
        TestRun.lastExit = g.ExitFlags & 0x801;
        printf("exit flags %X, boss health %d, at vblank %d\n", g.ExitFlags, BossState.health, now);
        if (level != TestRun.lastMode) {
            printf("mode %d at vblank %d\n", level, now);
            printf("players %d, computer %d %d %d %d, heroes %d %d %d %d\n", g.PlayerCount, g.CpuPlayers[0],
                   g.CpuPlayers[1], g.CpuPlayers[2], g.CpuPlayers[3], g.LevelHeroes[0], g.LevelHeroes[1],
                   g.LevelHeroes[2], g.LevelHeroes[3]);
            TestRun.lastMode = level;
        }
    }

    // The intro's start and end, and the end of each level load.
    const Process *running = ProcessControl.current;
    int32_t intro = running == &RunGame || running == &IntroProcess;
    if (intro != TestRun.introShown) {
        TestRun.introShown = intro;
        printf(intro ? "intro at vblank %d\n" : "intro over at vblank %d\n", now);
    }
    // By the count of loads done rather than the stage: a quick load goes from the last level's
    // stage 9 to the next one's within one step.
    if (LevelLoadStage == 9 && LevelLoadsDone != TestRun.loadLogged) {
        printf("mode %d loaded at vblank %d\n", level, now);
        TestRun.loadLogged = LevelLoadsDone;
    }

    if (s->stall && (g.GameKind & 0x100)) {
        int32_t progress = (int32_t)(((uint32_t)level << 24) + (uint32_t)CheatFightProgress());
        if (progress == TestRun.lastProgress) {
            if (wrap_sub(now, TestRun.lastProgressAt) > s->stall) { // the clock wraps past 2^31
                printf("stalled: no progress since vblank %d, at %d: mode %d boss health %d flags %X, hero health "
                       "%d, exit %X, pause %X\n",
                       TestRun.lastProgressAt, now, level, BossState.health, BossState.status, CheatHeroHealth(),
                       g.ExitFlags, g.PauseBits);
                CheatFightLog();
                platform_stalled();
            }
        } else {
            TestRun.lastProgress = progress;
            TestRun.lastProgressAt = now;
            printf("progress at vblank %d: mode %d boss health %d flags %X, %X\n", now, level, BossState.health,
                   BossState.status, (uint32_t)progress);
        }
    }

    if (s->bot)
        g.CpuPlayers[0] = 1;

    if (s->adventure) {
        AdventurePlayerUpdate();
    } else if (s->aim) {
        BossBotCheckDone();
        if (g.GameKind & 0x100)
            BossBotUpdate();
    }

    g.CheatFlags |= s->cheats;

    if (s->bot || (g.GameKind & 0x100)) {
        int32_t period = now / 300;
        if (period != TestRun.lastLog) {
            TestRun.lastLog = period;
            CheatFightLog();
            printf("v%d mode %d boss health %d flags %X, hero health %d, exit %X\n", now, level, BossState.health,
                   BossState.status, CheatHeroHealth(), g.ExitFlags);
        }
    }

    if (s->boss_beat && now >= s->boss_beat) {
        s->boss_beat = 0;
        BossState.health = 0;
        BossState.status |= 0x8000;
        printf("boss beaten at vblank %d, in mode %d\n", now, level);
    }
}
