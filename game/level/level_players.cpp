// The level framework's rules about players: the missing-controller pause, the camera's frame
// list of what must stay in view, and the computer opponents of the next level.
#include <algorithm>
#include <cstdlib>

#include "game/camera/camera.h"
#include "game/core/maths.h"
#include "game/front/pause.h"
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

// Adds a map point with a fixed frame of 128 around it. The list keeps the position's address
// until the framing reads it, so it is the map point's own x, y, z.
static void add_map_point(int32_t n)
{
    camera_add_frame_list(&MapPoints[n].x, 128, 128, 0, 0, 128);
}

void BuildCameraFrameList()
{
    const GameInfo *game = &GameInfoState;
    const bool decided = (game->ExitFlags & 0x0801) != 0;
    camera_frame_list_size = 0;
    for (NasObject *object = HeadOfCameras; object; object = object->camera_next) {
        EngineRecord *engine = object->first_engine;
        if (!engine || object->frame_mark >= 0)
            continue;
        const int32_t w = object->frame_half_width, s = object->frame_height, d = object->frame_lead;
        const int32_t *position = &engine->position.x;
        if (decided) {
            camera_add_frame_list(position, w / 2, w / 2, 0, 0, s - s / 4);
            continue;
        }
        // The room ahead of the object, along its heading, on the side it heads to.
        const SinCos sc = sin_cos_table[engine->rs.angles.y & 0xFFF];
        const int32_t dx = -(sc.sine * d) >> 12;
        const int32_t dz = -(sc.cosine * d) >> 12;
        const int32_t wide_x = std::max(std::abs(dx), w);
        const int32_t wide_z = std::max(std::abs(dz), w);
        camera_add_frame_list(position, dx < 0 ? wide_x : w, dx < 0 ? w : wide_x, (dz < 0 ? wide_z : w) / 2,
                              (dz < 0 ? w : wide_z) / 2, s);
    }
    if ((game->CheatFlags & 0x200) && !decided) {
        add_map_point(10);
        add_map_point(11);
    }
    if ((game->GameKind & 0x800) && !(game->ExitFlags & 0x800)) {
        add_map_point(12);
        add_map_point(13);
    }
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
