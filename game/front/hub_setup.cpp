// The hub (warp rooms, demo hubs, podium)'s entries in the arena definitions: its pre-load
// record, its primitive pool sizes and its set-up, which gives the level camera the hub's and
// the podium's follows.
//
// The mode's asset entries, level records and pool sizes are the disc's data and not known
// here: a stand-in record (game/level/arenadefs.h) until the mode's code comes.
#include "game/camera/camera.h"
#include "game/front/hub.h"
#include "game/front/podium.h"
#include "game/level/arenadefs.h"

ZP_MODE_STANDIN_RECORDS(HUB_PREMAP, hub_shell_info, 15, 6);

void HUBSetUp()
{
    CameraFollows.hub = HubCameraFollow;
    CameraFollows.podium = PodiumCamera;
    PodiumSetUp(); // level 43's own hooks
}
