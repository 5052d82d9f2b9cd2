// The hub of warp rooms: levels 33 to 37 and the demo hubs 38 and 39 (the podium, level 43,
// shares the arena definition). One hero walks on a ring round the room's middle and turns
// into the straight lanes that lead out to the gateways: level doors, the save point and the
// warp gateway.
//
// Records that outlive a visit (common game data)
//   HubHeroRing          the hero's bearing and distance from the room's middle, and the
//                        ring's inner and outer edge (the warp-room reset sets angle 0 and
//                        radius 1024)
//   HubGateways[12]      the current room's gateways: record n - 1 for gateway id n
// The level (hub.cpp)
//   HUBSetUp ()          the level hooks, the render hook and the hub's camera follow
//   InitialiseHUBFirst (), InitialiseHUB (), UpdateHUB (), HubRender ()   the hooks
//   HubUpdateRoom ()     outside the credits: gateways, warp room choice, button cheats
//   HubInitGateways (), HubUpdateGateways (), HubDrawObj (piece)   the gateways' pieces and
//                        the sign revealed at the door the hero stands at
//   HubCullObjects ()    hides the plain scenery on the camera's side of the room
// The hero (hub_hero.cpp)
//   HubInitHero, HubPreMoveHero, HubHeroTestButton, HubHeroSetIdle, HubHeroTouched
//                        the hero hooks; HubHeroTestJump and HubHeroTestKick answer 0
//   HubCreateShadow, HubShowShadow, HubHideShadow (hero)   the hero's shadow engine
// Small shared questions (hub_hero.cpp)
//   HubSelectedLevel () -> the room chosen at the warp gateway, or -1
//   HubGatewayKind () -> the current gateway's item kind, 0 none
//   HubGatewayIsKind (kind) -> 1 when the hero stands near a gateway of that kind
//   HubNearestGateway () -> the lane the hero would enter from the ring here, or -1
//   HubGoToMode (level)  leaves for that level after 10 frames
//   HubShowSub (object, flag), HubCamTarget (), HubDist (a, b), HubDistXZ (a, b)
// The camera (hub_camera.cpp)
//   HubCameraFollow (camera, first)   camera mode 6: eases toward the hero, seen from the
//                        ring's outside along path 1 (path 3 while the hero is touched)
//   HubCamFromPath (camera, id) -> as the titles' camera from a path
// The credits of the secret warp room
// The credits of the secret warp room (hub_credits.cpp, their rows in hub_credits.inc)
//   HubStartCredits ()   starts them on the first entry; ends them at once when they run or
//                        have been seen
//   HubCreditsScroll () -> 1 on the frame they end: one frame (the camera held, fireworks,
//                        the lines scrolled up 2 units, then 45 frames of fading out)
//   HubEndCredits ()     the room's song, shadow, camera and fade back; the fireworks killed
//   HubCreditsEffects () a firework every 5 to 14 frames while the game runs
//   HubCreditsActive () -> 1 while they run; HubCountLines (text) -> its lines (\r breaks)
//   CreditsStep, CreditsTimer, HubCreditsY   their state (the fireworks' timer is the
//                        podium's PodiumCheerTimer)
//
// Game thread only.
#pragma once
#include <cstdint>

struct CameraRecord;
struct EngineRecord;
struct Matrix;
struct NasObject;
struct SubObject;
struct WarpRoomItem;
struct SfxInstance;

struct HubRing {
    int16_t moving;   // kept by the warp-room reset (0); unused by the hub
    int32_t angle;    // 0..4095 round the room's middle; in a lane the lane's bearing
    int32_t radius;   // distance from the middle
    int32_t inner;    // inner edge of the ring
    int32_t outer;    // outer edge; the lanes begin beyond it
};
extern HubRing HubHeroRing;

struct HubGateway {
    SubObject *piece1;      // the scene piece tagged {1, n}
    SubObject *piece2;      // tagged {2, n}
    int32_t lane_start;     // distance of path 100 + n from the middle (path 2)
    int32_t door_radius;    // distance of that path's first key: where the lane ends
    int32_t angle;          // bearing of path 100 + n from the middle
    WarpRoomItem *item;     // the room's item of this id, null when the room has none
    SubObject *sign;        // tagged {4, n}: revealed while the hero stands at this door
    int32_t selected;       // 1 for the current gateway
    int32_t near;           // 1 while the hero is in this lane less than 256 from its door
    int32_t sign_anim;      // the sign's streamed animation in the scene entry, 0 none
};
constexpr int32_t HUB_GATEWAYS = 12;
extern HubGateway HubGateways[HUB_GATEWAYS];

extern int32_t HubHeroPressed;
extern int32_t HubHeroTouchCount;
extern const int16_t HubHeroSizes[10];
extern int32_t HubDoorFade;
extern SfxInstance *HubSelectSfx;
extern const int32_t HubCamEase[9];

void HUBSetUp();
void InitialiseHUBFirst();
void InitialiseHUB();
void UpdateHUB();
void HubRender();
void HubUpdateRoom();
void HubRenderScene();
void HubInitGateways();
void HubUpdateGateways();
void HubDrawObj(SubObject *piece, const Matrix *matrix, uint32_t flags);
void HubCullObjects();

void HubInitHero(int32_t hero);
void HubPreMoveHero(int32_t hero);
int32_t HubHeroTestButton(int32_t hero);
int32_t HubHeroTestJump(int32_t hero);
int32_t HubHeroTestKick(int32_t hero);
void HubHeroSetIdle(int32_t hero);
void HubHeroTouched(int32_t hero);
void HubCreateShadow(int32_t hero);
void HubShowShadow(int32_t hero);
void HubHideShadow(int32_t hero);

int32_t HubSelectedLevel();
int32_t HubGatewayKind();
int32_t HubGatewayIsKind(int32_t kind);
int32_t HubNearestGateway();
void HubGoToMode(int32_t level);
void HubShowSub(NasObject *object, int32_t flag);
void HubCamTarget();
int32_t HubDist(const EngineRecord *a, const EngineRecord *b);
int32_t HubDistXZ(const EngineRecord *a, const EngineRecord *b);

void HubCameraFollow(CameraRecord *camera, int32_t first);
int32_t HubCamFromPath(CameraRecord *camera, int32_t id);

void HubStartCredits();
int32_t HubCreditsScroll();
void HubEndCredits();
void HubCreditsEffects();
int32_t HubCreditsActive();
int32_t HubCountLines(const char *text);
extern int16_t CreditsStep;
extern int16_t CreditsTimer;
extern int32_t HubCreditsY;

// The ring position of a bearing and a distance: x = (r sin a) >> 12, z = (r cos a) >> 12,
// both read from the table's cosine column.
int32_t hub_ring_x(int32_t radius, int32_t angle);
int32_t hub_ring_z(int32_t radius, int32_t angle);
