// The level framework's rules about players: the missing-controller pause, the camera's frame
// list of what must stay in view, and the computer opponents of the next level.
#include <algorithm>
#include <cstdlib>

#include "game/camera/camera.h"
#include "game/core/maths.h"
#include "game/core/ovlsection.h"
#include "game/level/level.h"
#include "game/level/levelexit.h"
#include "game/objects/nas.h"
#include "game/objects/naslist.h"
#include "game/objects/trigger.h"
#include "game/shell/gameinfo.h"
#include "game/shell/pads.h"
#include "game/shell/process.h"

// Six candidates from a start that the mode kind selects.
const uint16_t CpuHeroChoices[CPU_HERO_CHOICES] = {
    4, 7, 6, 1, 3, 7, 2, 5, 2, 8, 1, 7, 6, 5, 3, 4, 5, 1, 8, 3, 8, 6, 7, 5, 1, 3, 4, 2, 4, 7,
};

enum : int16_t {
    PAD_ROW_TEXT = 5,
    PAD_ROW_END = -1,
    PAD_TEXT_PLAYER = 28,     // + player: that player's controller is missing
    PAD_TEXT_PLAYER_TWO = 26, // + player, with at most two players and two pads
    PAD_TEXT_LAST = 32,
};

// The list always ends within the record: its last row is never written.
OVL_GAME PadScreenRecord PausePadScreen = {{{-1, 0}, {-1, 0}, {-1, 0}, {-1, 0}, {-1, 0}, {-1, 0}}, {0, 0}};
OVL_GAME int32_t PausePad;

void CheckControllers()
{
    GameInfo *game = &GameInfoState;
    const int32_t kind = level_mode_kind(game->LevelNumber);
    if (game->CreditsRunning || game->DemoPlaying || kind == MODE_KIND_TITLES)
        return;
    game->PauseBits &= ~0x4000u;
    PadScreenRecord &screen = PausePadScreen;
    for (int32_t row = 1; row <= 4; row++)
        screen.rows[row].kind = PAD_ROW_END;
    int32_t rows = 0, height = 114;
    auto add_row = [&](int16_t text) {
        screen.rows[rows].kind = PAD_ROW_TEXT;
        screen.rows[rows].text = text;
        rows++;
        height += 18;
    };
    auto pause_for_pad = [&] {
        game->PauseBits |= 0x4001;
        if (kind == MODE_KIND_HUB)
            game->PauseBits |= 0x8;
        PausePad = 0;
    };
    // A save can hold any player count: at most the four players have pads.
    const int32_t players = std::min<int32_t>(game->PlayerCount, 4);
    if (PadCount >= players) {
        const int16_t base = (players <= 2 && PadCount <= 2) ? PAD_TEXT_PLAYER_TWO : PAD_TEXT_PLAYER;
        for (int32_t p = 0; p < players; p++) {
            if (Pads[p].status & PAD_CONNECTED)
                continue;
            pause_for_pad();
            add_row((int16_t)(base + p));
        }
    } else {
        for (int32_t p = 0; p < players; p++)
            add_row((int16_t)(PAD_TEXT_PLAYER + p));
        pause_for_pad();
    }
    // The last row is text 32 (row 0 when no pad is missing); the height counts only the
    // missing pads' rows.
    screen.rows[rows].kind = PAD_ROW_TEXT;
    screen.rows[rows].text = PAD_TEXT_LAST;
    screen.height[0] = screen.height[1] = (int16_t)height;
}

// The start of a mode kind's six candidates, -1 for the kinds without computer opponents.
static int32_t cpu_choice_start(int32_t kind)
{
    switch (kind) {
    case 260: return 0;
    case 265: return 4;
    case 263: return 8;
    case 264: return 12;
    case 262: return 16;
    case 266: return 20;
    case 259: case 267: case 269: case 270: return 24;
    default: return -1; // the titles, the hub and the two boss fights
    }
}

void PickCpuHeroes()
{
    GameInfo *game = &GameInfoState;
    const int32_t start = cpu_choice_start(level_mode_kind(NextGameMode));
    if (start < 0)
        return;
    const uint16_t *candidates = &CpuHeroChoices[start];
    const int32_t p = game->LevelHeroes[0];
    int32_t next = 0;
    // The next candidate that is neither player 1's character nor `other`; -1 when none is left.
    auto take = [&](int32_t other) -> int32_t {
        while (next < 6) {
            int32_t c = candidates[next++];
            if (c != p && c != other)
                return c;
        }
        return -1;
    };
    int32_t other = -1;
    if (!game->Teams) {
        int32_t c = take(-1);
        if (c < 0)
            return;
        game->LevelHeroes[1] = (uint8_t)c;
    } else {
        other = game->LevelHeroes[1];
    }
    for (int32_t entry = 2; entry <= 3; entry++) {
        int32_t c = take(other);
        if (c < 0)
            return;
        game->LevelHeroes[entry] = (uint8_t)c;
    }
}
