// Level exit and the choice of the next level; the level names and the warp rooms.
//
// Tables
//   LevelNames[45]        the name of each level 0..44 ("" for 41 and 42, the titles' menus)
//   WarpRooms[10]         the hub levels with their gateways and doors: rows 0..4 the warp
//                         rooms 33..37, rows 5..7 repeat room 33 without doors, rows 8 and 9
//                         the demo hubs 38 and 39
// Lookups
//   level_mode_kind (level) -> the mode kind of a level (257 titles, 258 hub, 259..270 the
//                         modes), 0 for a level outside 0..44
//   WarpRoomIndex (level) -> the first row whose hub level is the level, or -1
//   WarpRoomOfMode (level) -> that row, or null
//   WarpRoomMode () -> the hub level of the current warp room (row 0's when the saved
//                         room index is out of range)
// Calls
//   ResetWarpRooms ()     clears flag bit 3 of every gateway item; resets the hub's hero ring
//   HandleLevelExit ()    chooses the next level when the level being quit asked to exit
#pragma once
#include <cstdint>

constexpr int32_t LEVEL_COUNT = 45;
constexpr int32_t WARP_ROOM_COUNT = 10;

enum : int32_t {
    MODE_KIND_TITLES = 257,
    MODE_KIND_HUB = 258,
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

extern const char *const LevelNames[LEVEL_COUNT];
extern WarpRoom WarpRooms[WARP_ROOM_COUNT];

int32_t level_mode_kind(int32_t level);
int32_t WarpRoomIndex(int32_t level);
WarpRoom *WarpRoomOfMode(int32_t level);
int32_t WarpRoomMode();
void ResetWarpRooms();
void HandleLevelExit();
