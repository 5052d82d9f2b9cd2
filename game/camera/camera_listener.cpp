// The main camera as the sound's listener.
#include "game/camera/camera_listener.h"

#include "game/camera/camera.h"
#include "game/core/geometry.h"
#include "game/shell/shell.h"

// Rebuilds MainCamera's view for the ScreenRect window, then loads it into the shared view state.
void cam_listener_lay()
{
    if (!ScreenRect)
        return;
    CameraWindow w = {ScreenRect->x, ScreenRect->y, ScreenRect->width, ScreenRect->height};
    // Must run before the view_set calls: it rebuilds the matrix they read, and advances the shake
    // one step.
    cam_build_view(&MainCamera, &w);
    view_set_rotation(&MainCamera.rs.matrix);
    view_set_distance(MainCamera.projection);
    view_set_translation(&MainCamera.rs.matrix);
    view_set_centre(ScreenRect->width / 2, 175);
}

const LongVector *cam_listener_at() { return &MainCamera.position; }
