// The scripted scenes' full-screen view.
#include "game/core/ovlsection.h"
#include "render/layer/view.h"

// A full-screen viewport of the 640 by 480 virtual screen.
OVL_GAME Viewport SceneViewport = {0, 0, 640, 480, 0, 0, 640, 480, 320, 240, 0, 4096, 0, 0, 0, 0, 0};
