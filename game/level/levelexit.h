// Level exit and the choice of the next level; the warp rooms. The level names and mode kinds
// are the game info's (game/shell/gameinfo.h).
//
// Tables
//   WarpRooms[10]         the hub levels with their gateways and doors: rows 0..4 the warp
//                         rooms 33..37, rows 5..7 repeat room 33 without doors, rows 8 and 9
//                         the demo hubs 38 and 39
// Lookups
//   WarpRoomIndex (level) -> the first row whose hub level is the level, or -1
//   WarpRoomOfMode (level) -> that row, or null
//   WarpRoomMode () -> the hub level of the current warp room (row 0's when the saved
//                         room index is out of range)
//   WarpRoomBestLevel () -> for the warp room of LevelNumber, the highest door index (0..3)
//                         whose room is open (ModeRequirementMet), or -1 (also when the level is
//                         no warp room)
//   GatewayMode () -> the level of the gateway the hero stands at (Gateway, through the hub's
//                         gateway table) when it is a level gateway, else -1
// Calls
//   ResetWarpRooms ()     clears flag bit 3 of every gateway item; resets the hub's hero ring
//   HandleLevelExit ()    chooses the next level when the level being quit asked to exit
//                         (ExitFlags bit 15): sets LevelNumber and ProcessControl's next, or
//                         plays a scene first (GotoScriptScene, then the level loader)
//   ReturnToWarpRoom ()   NextGameMode := the current warp room, ExitFlags := 0x8008, then
//                         HandleLevelExit; the init of WarpReturnProcess (no other slot)
//   CupNextArena () -> the next arena's level of the current cup, advancing CupArena, or 43
//                         (the podium) after the last arena; 42 (the tournament menu) for a cup
//                         index outside the cup table
//   UpdateExitDelay ()    the in-level process's exit countdown as a call of its own
#pragma once
#include <cstdint>

#include "game/shell/gameinfo.h"

struct Process;

constexpr int32_t WARP_ROOM_COUNT = 10;

// Levels the exit rules name.
enum : int32_t {
    LEVEL_FINAL_BOSS = 31,
    LEVEL_TIE_BREAKER = 32,
    LEVEL_SECRET_ROOM = 37,
    LEVEL_TITLES = 40,
    LEVEL_BATTLE_MENU = 41,
    LEVEL_TOURNAMENT_MENU = 42,
    LEVEL_PODIUM = 43,
};

// A gateway, a room's other item or a door of a warp room.
struct WarpRoomItem {
    uint16_t id;     // 1..8 level gateways, 11 and 12 the room's other items, 0x200E..0x2017 doors;
                     // 0 ends a gateway list
    uint16_t kind;   // 2 level gateway, 4 and 5 the room's other items, 0 door
    uint16_t level;  // the gateway's level, or the hub level a door leads to
    uint16_t flags;  // 3 at start
};

struct WarpRoom {
    int32_t hub_level;
    WarpRoomItem *gateways;  // ended by an item whose id is 0
    int32_t door_count;
    WarpRoomItem *doors;     // door_count items, null without doors
    int32_t door_frame;      // the door menu's frame while no door is chosen (0 without doors)
};

extern WarpRoom WarpRooms[WARP_ROOM_COUNT];
extern Process WarpReturnProcess;

int32_t WarpRoomIndex(int32_t level);
WarpRoom *WarpRoomOfMode(int32_t level);
int32_t WarpRoomMode();
int32_t WarpRoomBestLevel();
int32_t GatewayMode();
void ResetWarpRooms();
void HandleLevelExit();
void ReturnToWarpRoom();
int32_t CupNextArena();
void UpdateExitDelay();
