// The hub of warp rooms.
//
//   HubHeroRing          the warp-room hero's place on the room's ring
//   HubGateways[12]      the current warp room's gateways as the hub placed them (the level
//                        exit reads the item of the gateway the hero stands at)
//   HubStartCredits ()   starts the hub's credits (a second call ends them)
//   HubCameraFollow (camera, first)   the camera of camera mode 6: eases the camera toward
//                        its place beside the hub's hero, at once on the first call
//
// The hub comes with the menus; until then only the ring record exists, so
// that the warp-room reset can set it, and the camera only gets its projection.
#pragma once
#include <cstdint>

struct CameraRecord;

struct HubRing {
    int16_t moving;   // the three fields' use is the hub's own; the reset
    int32_t angle;    // sets them to 0, 0 and 1024
    int32_t radius;
};

extern HubRing HubHeroRing;

// The current warp room's gateways as the hub placed them; item null when absent.
struct WarpRoomItem;
struct HubGateway {
    int32_t angle;          // on the room's ring
    WarpRoomItem *item;
    int32_t menu_open;      // non-zero while the gateway's menu is open
};
constexpr int32_t HUB_GATEWAYS = 12;
extern HubGateway HubGateways[HUB_GATEWAYS];

void HubStartCredits();
void HubCameraFollow(CameraRecord *camera, int32_t first);
