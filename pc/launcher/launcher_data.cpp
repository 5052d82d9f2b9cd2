// The launcher pages' own data: their state in the titles overlay (put back to its first values
// whenever the titles load), the logo's layout and view, and the project's web address.
#include "game/core/ovlsection.h"
#include "pc/launcher/launcher_local.h"

OVL_MODE(title) LauncherState Launcher;

// The logo: two animated frames of its asset entry at the origin, at full scale.
const PlaceRecord LauncherLogoPlace[3] = {
    {10, 0, 0, 0, 4096, 0, 0, 0, nullptr, 0, 204, 0x2006, 0},
    {10, 0, 0, 0, 4096, 0, 0, 0, nullptr, 0, 204, 0x2007, 0},
    {0, 0, 0, 0, 0, 0, 0, 0, nullptr, 0, 0, 0, 0},
};

// The logo's view: the whole screen, not cleared. Its camera stands 5120 from the logo, whose
// faces' keys (about an eighth of their depth) lie near 640: its keys reach from the menu's
// first (16) to just before the title backdrop's (2048), so that the logo is drawn over the
// backdrop from anywhere within 16000 of the camera.
OVL_MODE(title) Viewport LauncherLogoView = {0, 0, 640, 480, 0, 0, 640, 480, 320, 240, 16, 2032, 0, 0, 0, 0, 0};

// Shown in the footer (in capitals, without the scheme) and opened by a click on it.
const char LauncherWebAddress[] = "https://zibboplom.example.org";
