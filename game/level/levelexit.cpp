// Level exit: the choice of the next level when a level is quit.
//
// The choice reads GameInfoState, which a save slot may have brought in from
// outside: the warp room, cup, cup arena, gateway and winner are indexes into
// tables here, and each is checked before it is used (an index past its table
// stands for the first room, the tournament menu, or no side).
#include "game/level/levelexit.h"

#include <algorithm>
#include <cstdint>

#include "game/hero/hero.h"
#include "game/level/cupmenu.h"
#include "game/level/level.h"
#include "game/level/levelload.h"
#include "game/level/levelscreens.h"
#include "game/level/require.h"
#include "game/level/retry.h"
#include "game/level/scene.h"
#include "game/core/ovlsection.h"
#include "game/shell/gameinfo.h"
#include "game/shell/process.h"
#include "sound/sound.h"

int32_t WarpRoomIndex(int32_t level)
{
    for (int32_t i = 0; i < WARP_ROOM_COUNT; i++)
        if (WarpRooms[i].hub_level == level)
            return i;
    return -1;
}

WarpRoom *WarpRoomOfMode(int32_t level)
{
    int32_t i = WarpRoomIndex(level);
    return i < 0 ? nullptr : &WarpRooms[i];
}

// CurrentWarpRoom comes from a save slot; an index past the table would read
// outside it, so such an index stands for the first room.
int32_t WarpRoomMode()
{
    uint32_t room = GameInfoState.CurrentWarpRoom;
    if (room >= (uint32_t)WARP_ROOM_COUNT)
        room = 0;
    return WarpRooms[room].hub_level;
}

void ResetWarpRooms()
{
    for (WarpRoom &room : WarpRooms)
        for (WarpRoomItem *item = room.gateways; item->id != 0; item++)
            item->flags &= (uint16_t)~8u;
    LevelScreens.reset_hub_ring();
}

int32_t WarpRoomBestLevel()
{
    int32_t row = WarpRoomIndex(GameInfoState.LevelNumber);
    if (row < 0)
        return -1;
    const WarpRoom &room = WarpRooms[row];
    int32_t best = -1;
    for (int32_t i = 0; i < room.door_count; i++)
        if (ModeRequirementMet(room.doors[i].level))
            best = i;
    return best;
}

int32_t GatewayMode()
{
    // Gateway comes from a save slot too: past the hub's table there is no gateway.
    const WarpRoomItem *item = LevelScreens.hub_gateway_item(GameInfoState.Gateway);
    if (!item || item->kind != 2)
        return -1;
    return item->level;
}

OVL_GAME Process WarpReturnProcess = {ReturnToWarpRoom, nullptr, nullptr, nullptr, nullptr};

void ReturnToWarpRoom()
{
    NextGameMode = WarpRoomMode();
    GameInfoState.ExitFlags = 0x8008;
    HandleLevelExit();
}

int32_t CupNextArena()
{
    GameInfo *game = &GameInfoState;
    const CupDef *cup = CupCurrent();
    if (!cup)
        return LEVEL_TOURNAMENT_MENU;
    if (game->CupArena + 1 < cup->count) {
        game->CupArena++;
        return cup->arenas[game->CupArena].level;
    }
    return LEVEL_PODIUM;
}

void UpdateExitDelay()
{
    GameInfo *game = &GameInfoState;
    if (!(game->ExitFlags & 0x8000) || ProcessControl.next)
        return;
    if (game->ExitDelay != 0) {
        game->ExitDelay--;
        if (game->ExitDelay != 0)
            return;
    }
    set_fade(&ScreenFade, 512);
    ProcessControl.next = &LevelLoadProcess;
    if (!(game->ExitFlags & 0x200))
        music_request(-1);
}

namespace {

// The next level is `level`, reached through the level loader after `scene`.
void exit_through_scene(int32_t level, const ScriptSceneDef *scene)
{
    GameInfoState.LevelNumber = (int16_t)level;
    GotoScriptScene(scene, &LevelLoadProcess);
}

// The side of a character; a winner byte past the characters has none.
int32_t character_side(uint32_t character)
{
    return character < sizeof HeroSide ? HeroSide[character] : -1;
}

// A mode's level has ended (not the titles, hub or podium): the next level by
// the level and the game kind. Returns 1 when the level loader is to follow.
bool choose_after_mode_level(GameInfo *game)
{
    if (game->ExitFlags & 0x200) {
        // A replay: the level stays loaded and starts again.
        ProcessControl.next = &RetryProcess;
        return false;
    }
    if (game->LevelNumber == LEVEL_TIE_BREAKER) {
        exit_through_scene(LEVEL_SECRET_ROOM,
                           character_side(game->Winner) == 1 ? &LevelExitMsgsA : &LevelExitMsgsB);
        return false;
    }
    if (game->LevelNumber == LEVEL_FINAL_BOSS) {
        if (!(game->ExitFlags & 1) || !game->BossesBeaten[LEVEL_FINAL_BOSS]) {
            // Back to the warp room; the level loader that the exit set stays next.
            game->LevelNumber = (int16_t)WarpRoomMode();
            return false;
        }
        if (game->SideA == 1)
            exit_through_scene(LEVEL_SECRET_ROOM, &LevelExitMsgsA);
        else if (game->SideA == 3)
            exit_through_scene(LEVEL_TIE_BREAKER, &LevelExitMsgsC);
        else
            exit_through_scene(LEVEL_SECRET_ROOM, &LevelExitMsgsB);
        return false;
    }
    // The whole low byte: a battle or tournament with a challenge bit is played
    // as the adventure's round and goes back to the warp room.
    switch (game->GameKind & 0xFF) {
    case 1:
        game->LevelNumber = LEVEL_BATTLE_MENU;
        break;
    case 2:
        game->LevelNumber = (int16_t)((game->ExitFlags & 1) ? CupNextArena() : LEVEL_TOURNAMENT_MENU);
        break;
    default:
        game->LevelNumber = (int16_t)WarpRoomMode();
        break;
    }
    return true;
}

// NextGameMode as a level number. A level asked for from outside (--mode) may not fit the
// 16-bit number: it stays a number that names no level rather than wrapping onto a real one.
int16_t next_game_level()
{
    return (int16_t)std::clamp<int32_t>(NextGameMode, INT16_MIN, INT16_MAX);
}

} // namespace

void HandleLevelExit()
{
    GameInfo *game = &GameInfoState;
    if (!(game->ExitFlags & 0x8000))
        return;
    for (int i = 0; i < 4; i++) {
        game->LevelHeroes[i] = game->HeroChoice[i];
        game->LevelPartners[i] = game->PartnerChoice[i];
    }
    if (game->GameKind & 0x20)
        PickCpuHeroes();

    if (game->ExitFlags & 0x8) {
        game->LevelNumber = next_game_level();
        if (const ScriptSceneDef *scene = PickModeVariant(NextGameMode))
            GotoScriptScene(scene, &LevelLoadProcess);
        else
            ProcessControl.next = &LevelLoadProcess;
        return;
    }

    int32_t kind = level_mode_kind(game->LevelNumber);
    if (kind == MODE_KIND_TITLES)
        return;
    if (kind == MODE_KIND_HUB) {
        if (game->LevelNumber == LEVEL_PODIUM)
            game->LevelNumber = LEVEL_TITLES;
        else if (game->ExitFlags == 0x8002) // a quit from the hub's pause menu
            game->LevelNumber = (int16_t)WarpRoomMode();
        else
            game->LevelNumber = next_game_level();
        ProcessControl.next = &LevelLoadProcess;
        return;
    }
    if (choose_after_mode_level(game))
        ProcessControl.next = &LevelLoadProcess;
}
