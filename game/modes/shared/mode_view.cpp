// The arena modes' fixed view (mode_view.h).
#include "game/modes/shared/mode_view.h"

#include "game/camera/camera.h"

// Overwrites the main camera's position, angles and projection outright, so nothing of an earlier
// view's offsets or roll remains.
void mode_fixed_view(const ModeView &view)
{
    MainCamera.position = view.at;
    MainCamera.distance = view.distance;
    MainCamera.view_x = 0;
    MainCamera.view_y = 0;
    MainCamera.projection = view.projection;
    MainCamera.rs.angles = {(int16_t)view.pitch, 0, 0, 0};
    MainCamera.rs.dirty = 1;
}
