// The adventure auto-player's log: the awards won since the last look and the progress line,
// and one line per decided round.
#include "pc/autoplay/autoplay.h"
#include "pc/autoplay/autoplay_local.h"

#include <cstdio>

#include "game/shell/botstate.h"
#include "game/shell/gameinfo.h"
#include "platform/data/card.h"
#include "pc/host/platform.h"

// Reports the adventure run's progress by comparing the game's state with what Adventure kept from
// the previous call. Awards are compared level by level and rounds by the decided bit, and the new
// state is then stored, so that a change is reported once. A win counts as weak by the WeakLevel
// held when it is noticed.
bool autoplay_weak()
{
    return Adventure.WeakLevel > 0 && Adventure.WeakLevel < 32;
}

const char *log_progress()
{
    AdventureState &a = Adventure;
    GameInfo &g = GameInfoState;
    // The index here is also the award number in the log and the row in LastAwards, so the order
    // must stay.
    const uint8_t *const awards[5] = {g.Trophies, g.Relics, g.Gems, g.Crystals, g.BossesBeaten};
    const bool weak = autoplay_weak();
    int32_t held[5] = {0, 0, 0, 0, 0};
    for (int32_t k = 0; k < 5; k++) {
        for (int32_t level = 0; level < 33; level++) {
            const uint8_t value = awards[k][level];
            held[k] += value != 0;
            // Compares values, not just nonzero: a relic going from 1 to 2 is logged again, while
            // held[1] still counts that level once.
            if (value == a.LastAwards[k][level])
                continue;
            printf("adventure: won award %d %d of level %d%s\n", k, value, level,
                   weak ? " against weak opponents" : "");
            if (weak)
                a.WeakWins += 1;
            a.Unsaved += 1;
            a.LastAwards[k][level] = value;
        }
    }
    // Static because the pointer is returned; the next call overwrites the text.
    static char line[200];
    snprintf(line, sizeof line,
             "adventure: vblank %d room %d trophies %d relics %d crystals %d gems %d bosses %d stage %d complete %d%%",
             (int32_t)platform_vblanks(), g.LevelNumber, held[0], held[1], held[3], held[2], held[4], g.SecretLevel,
             count_completion(&g));
    printf("%s\n", line);
    return line;
}

void log_round()
{
    AdventureState &a = Adventure;
    const GameInfo &g = GameInfoState;
    const int32_t decided = g.ExitFlags & 1;
    if (decided && !a.LastDecided) {
        if (g.Winner == 0 || g.HandicapSteps[1] > 2 || g.HandicapSteps[2] > 2 || g.HandicapSteps[3] > 2)
            a.Losses += 1;
        printf("round: vblank %d mode %d winner %d points %d %d %d %d scores %d %d %d %d\n", (int32_t)platform_vblanks(),
               g.LevelNumber, g.Winner, g.HandicapSteps[0], g.HandicapSteps[1], g.HandicapSteps[2],
               g.HandicapSteps[3], Heroes[0].score, Heroes[1].score, Heroes[2].score, Heroes[3].score);
    }
    // Stored on every call, so the bit falling to 0 arms the next round's line.
    a.LastDecided = decided;
}
