// The hub. Its rooms, gateways and credits come with the menus.
#include "game/front/hub.h"

#include "game/camera/camera.h"
#include "game/core/ovlsection.h"
#include "game/shell/shell.h"

OVL_GAME HubRing HubHeroRing;

void HubStartCredits()
{
    standin_trace("HubStartCredits");
}

void HubCameraFollow(CameraRecord *camera, int32_t)
{
    standin_trace("HubCameraFollow");
    camera->projection = 512;
}
