// The warp rooms: each hub level's gateways and doors, the table the hub and the level exit read.
#include "game/core/ovlsection.h"
#include "game/level/levelexit.h"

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
