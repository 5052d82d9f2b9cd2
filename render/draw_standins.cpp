// Stand-ins for the HUD's and the scenes' full-screen views, until the drawing layer brings
// its own.
#include "game/core/ovlsection.h"
#include "render/view.h"

// Full-screen viewports of the 640 by 480 virtual screen.
OVL_GAME Viewport HudViewport = {0, 0, 640, 480, 0, 0, 640, 480, 320, 240, 0, 4096, 0, 0, 0, 0, 0};
OVL_GAME Viewport SceneViewport = {0, 0, 640, 480, 0, 0, 640, 480, 320, 240, 0, 4096, 0, 0, 0, 0, 0};
