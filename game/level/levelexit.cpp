// Level exit: the level names, the mode kind of each level, the warp rooms,
// and for now a reduced choice of the next level.
#include "game/level/levelexit.h"

#include "game/front/hub.h"
#include "game/shell/gameinfo.h"
#include "game/level/levelload.h"
#include "game/core/ovlsection.h"
#include "game/shell/process.h"
#include "game/level/retry.h"

const char *const LevelNames[LEVEL_COUNT] = {
    "JUNGLE PLOM", "SPACE PLOM", "SNOW PLOM", "DRAIN PLOM", "MOKKO PUMMEL",
    "SWAMP FOX", "DESERT FOX", "JUNGLE FOX", "METAL FOX", "BIG BAD FOX",
    "POGO PAINTER", "POGO-A-GOGO", "EL POGO LOCO", "POGO PADLOCK",
    "ZIBBOBALL", "BEACH BALL", "D.IZADARO", "SKY BALLS",
    "TILT PANIC", "POLAR PANIC", "MELT PANIC", "MANIC PANIC", "HULKRIM",
    "DOT DASH", "TOXIC DASH", "SPLASH DASH", "VORNA'S DASH",
    "RING DING", "DRAGON DROP", "MALLET MASH", "KEG KABOOM", "NEBRIN RIDE", "TIE-BREAKER",
    "WARP ROOM 1", "WARP ROOM 2", "WARP ROOM 3", "WARP ROOM 4", "SECRET WARP ROOM",
    "DEMO HUB", "DEMO HUB", "TITLES", "", "", "PODIUM", "SCRIPT STUFF",
};

// The mode kind of every level, as the level loader's mode table has it:
// 259 ring, 260 crate, 261 first boss, 262 tank, 263 pogo, 264 ball,
// 265 ice push (and the scripted scenes of level 44), 266 race, 267 gem,
// 268 final boss, 269 keg, 270 mallet.
static const int16_t LevelModeKinds[LEVEL_COUNT] = {
    260, 260, 260, 260, 261,            // 0..4
    262, 262, 262, 262, 262,            // 5..9
    263, 263, 263, 263,                 // 10..13
    264, 264, 264, 264,                 // 14..17
    265, 265, 265, 265, 265,            // 18..22
    266, 266, 266, 266,                 // 23..26
    259, 267, 270, 269, 268, 260,       // 27..32
    258, 258, 258, 258, 258, 258, 258,  // 33..39
    257, 257, 257, 258, 265,            // 40..44
};

int32_t level_mode_kind(int32_t level)
{
    if (level < 0 || level >= LEVEL_COUNT)
        return 0;
    return LevelModeKinds[level];
}

// Gateway lists: ids 1.. in order, kind 2, the level behind each; then the
// room's two other items; an id of 0 ends the list. Every item starts with
// flags 3.
OVL_GAME static WarpRoomItem Room33Gateways[] = {
    {1, 2, 14, 3}, {2, 2, 19, 3}, {3, 2, 10, 3}, {4, 2, 0, 3}, {5, 2, 4, 3},
    {11, 5, 0, 3}, {12, 4, 0, 3}, {0, 0, 0, 0},
};
OVL_GAME static WarpRoomItem Room34Gateways[] = {
    {1, 2, 15, 3}, {2, 2, 18, 3}, {3, 2, 11, 3}, {4, 2, 1, 3}, {5, 2, 6, 3}, {6, 2, 22, 3},
    {11, 5, 0, 3}, {12, 4, 0, 3}, {0, 0, 0, 0},
};
OVL_GAME static WarpRoomItem Room35Gateways[] = {
    {1, 2, 16, 3}, {2, 2, 20, 3}, {3, 2, 12, 3}, {4, 2, 2, 3}, {5, 2, 8, 3}, {6, 2, 23, 3},
    {7, 2, 9, 3}, {11, 5, 0, 3}, {12, 4, 0, 3}, {0, 0, 0, 0},
};
OVL_GAME static WarpRoomItem Room36Gateways[] = {
    {1, 2, 17, 3}, {2, 2, 21, 3}, {3, 2, 13, 3}, {4, 2, 3, 3}, {5, 2, 7, 3}, {6, 2, 24, 3},
    {7, 2, 27, 3}, {8, 2, 31, 3}, {11, 5, 0, 3}, {12, 4, 0, 3}, {0, 0, 0, 0},
};
OVL_GAME static WarpRoomItem Room37Gateways[] = {
    {1, 2, 25, 3}, {2, 2, 28, 3}, {3, 2, 29, 3}, {4, 2, 5, 3}, {5, 2, 30, 3}, {6, 2, 26, 3},
    {11, 5, 0, 3}, {12, 4, 0, 3}, {0, 0, 0, 0},
};
OVL_GAME static WarpRoomItem DemoGateways[] = {
    {1, 2, 10, 3}, {2, 2, 19, 3}, {3, 2, 11, 3}, {0, 0, 0, 0},
};

// Doors: kind 0, the hub level they lead to.
OVL_GAME static WarpRoomItem Room33Doors[] = {
    {0x2010, 0, 34, 3}, {0x2012, 0, 35, 3}, {0x2014, 0, 36, 3}, {0x2016, 0, 37, 3},
};
OVL_GAME static WarpRoomItem Room34Doors[] = {
    {0x200F, 0, 33, 3}, {0x2013, 0, 35, 3}, {0x2015, 0, 36, 3}, {0x2017, 0, 37, 3},
};
OVL_GAME static WarpRoomItem Room35Doors[] = {
    {0x200E, 0, 33, 3}, {0x2010, 0, 34, 3}, {0x2014, 0, 36, 3}, {0x2016, 0, 37, 3},
};
OVL_GAME static WarpRoomItem Room36Doors[] = {
    {0x200F, 0, 33, 3}, {0x2011, 0, 34, 3}, {0x2013, 0, 35, 3}, {0x2017, 0, 37, 3},
};
OVL_GAME static WarpRoomItem Room37Doors[] = {
    {0x200E, 0, 33, 3}, {0x2010, 0, 34, 3}, {0x2012, 0, 35, 3}, {0x2014, 0, 36, 3},
};

OVL_GAME WarpRoom WarpRooms[WARP_ROOM_COUNT] = {
    {33, Room33Gateways, 4, Room33Doors, 0x5021},
    {34, Room34Gateways, 4, Room34Doors, 0x502D},
    {35, Room35Gateways, 4, Room35Doors, 0x502E},
    {36, Room36Gateways, 4, Room36Doors, 0x502A},
    {37, Room37Gateways, 4, Room37Doors, 0x502D},
    {33, Room33Gateways, 0, nullptr, 0},
    {33, Room33Gateways, 0, nullptr, 0},
    {33, Room33Gateways, 0, nullptr, 0},
    {38, DemoGateways, 0, nullptr, 0},
    {39, DemoGateways, 0, nullptr, 0},
};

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
    HubHeroRing.moving = 0;
    HubHeroRing.angle = 0;
    HubHeroRing.radius = 1024;
}

// The full choice of the next level (warp rooms, battle and tournament menus,
// cup arenas, the podium, the scenes before a level) comes with the
// level-exit rules. Until then: the level's heroes and partners are taken
// from the players' choices, an exit to NextGameMode goes there, a replay of
// a mode's level runs it again without loading, and any other exit reloads
// the level that was played.
void HandleLevelExit()
{
    GameInfo *game = &GameInfoState;
    if (!(game->ExitFlags & 0x8000))
        return;
    for (int i = 0; i < 4; i++) {
        game->LevelHeroes[i] = game->HeroChoice[i];
        game->LevelPartners[i] = game->PartnerChoice[i];
    }
    if (game->ExitFlags & 0x8) {
        game->LevelNumber = (int16_t)NextGameMode;
        ProcessControl.next = &LevelLoadProcess;
        return;
    }
    int32_t kind = level_mode_kind(game->LevelNumber);
    if (kind != MODE_KIND_TITLES && kind != MODE_KIND_HUB && (game->ExitFlags & 0x200)) {
        ProcessControl.next = &RetryProcess;
        return;
    }
    ProcessControl.next = &LevelLoadProcess;
}
