// The hub's camera (camera mode 6): it looks at the hero from the ring's outside, its pitch,
// height, distance and projection from the scene's path 1 (path 3 while the hero is touched).
#include <cstring>

#include "game/camera/camera.h"
#include "game/core/maths.h"
#include "game/front/hub/hub.h"
#include "game/front/hub/hub_local.h"
#include "game/front/titles/titles.h"
#include "game/hero/hero.h"
#include "game/shell/shell.h"
#include "render/layer/mapscene.h"

int32_t HubCamFromPath(CameraRecord *camera, int32_t id)
{
    return TitlesCamFromPath(camera, id);
}

void HubCameraFollow(CameraRecord *camera, int32_t first)
{
    call_trace("HubCameraFollow"); // the camera's tests follow the mode's call
    camera->projection = 512;
    // What the path doesn't give stays as the camera has it.
    CameraRecord wanted;
    std::memcpy((void *)&wanted, (const void *)camera, sizeof wanted);
    const uint8_t *p = path_get(HubHeroTouchCount ? 3 : 1);
    int32_t p52, p60, p64, p80, p88;
    if (hub_path_word(p, 52, &p52) && hub_path_word(p, 60, &p60) && hub_path_word(p, 64, &p64) &&
        hub_path_word(p, 80, &p80) && hub_path_word(p, 88, &p88)) {
        wanted.rs.angles.x = (int16_t)((get_angle(p88 - p60, p80 - p52) + 3072) & 4095);
        wanted.rs.angles.z = 0;
        wanted.projection = (p64 >> 2) + 512;
        wanted.view_x = 0;
        wanted.view_y = -p52;
        wanted.distance = p88;
    }
    if (const EngineRecord *e = Heroes[0].model_engine)
        wanted.position = e->position;
    wanted.rs.angles.y = (int16_t)-(int16_t)HubHeroRing.angle;
    cam_ease_to(camera, &wanted, first ? nullptr : HubCamEase);
    camera->rs.dirty = 1;
}
