// The launcher's picture: the title backdrop with the page's rows, the footer (the program's
// version and the project's web address, which a click opens) and the swaying logo.
#include <cstdio>

#include "pc/launcher/launcher_local.h"
#include "game/front/titles/menus.h"
#include "render/engine.h"
#include "game/shell/process.h"
#include "game/shell/shell.h"
#include "game/text/systext.h"
#include "pc/host/platform.h"
#include "render/layer/draw.h"
#include "render/gpu/gfx.h"
#include "render/layer/subpool.h"
#include "render/layer/view.h"

// Draws one frame of the launcher in a fixed order: backdrop and rows, footer, then the logo
// through its own view. launcher_render is the render entry of SettingsMenu and draws the rows as
// show_screen left them. The footer also leaves its link's rectangle in Launcher.FootLink, which
// read_input tests clicks against in a later step.
static constexpr int32_t FootY = 466, FootRight = 620;
static constexpr uint32_t FootGrey = 0x808080;

// Packs a point in 640 x 480 units as pixels, x low and y high, y halved. On a screen 512 wide,
// (620, 466) becomes (496, 233). The 16-bit casts keep a negative x out of y's half.
static uint32_t screen_xy(int32_t x, int32_t y)
{
    const int32_t px = x * ScreenRect->width / 640, py = y / 2;
    return (uint32_t)(uint16_t)px | (uint32_t)(uint16_t)py << 16;
}

static void draw_footer()
{
    if (!ScreenRect || ScreenRect->width <= 0 || !sysfont_dbase)
        return;
    char version[32], address[64];
    std::snprintf(version, sizeof version, "V%s   ", platform_version());
    const char *shown = LauncherWebAddress;
    // The address moves past a scheme only once its last character has matched, so a partial match
    // skips nothing.
    for (const char *scheme : {"https://", "http://"})
        for (int32_t i = 0; scheme[i] && shown[i] == scheme[i]; i++)
            if (!scheme[i + 1])
                shown += i + 1;
    int32_t n = 0;
    for (; shown[n] && n < (int32_t)sizeof address - 1; n++)
        address[n] = shown[n] >= 'a' && shown[n] <= 'z' ? (char)(shown[n] - 'a' + 'A') : shown[n];
    address[n] = 0;
    const int32_t saved = FontPage;
    FontPage = 1;
    const int32_t extra = gfx_view_extra() * 640 / ScreenRect->width;
    const int32_t right = FootRight + extra;
    const int32_t left = right - SysGetLenScaled(address, 1, 2);
    DrawSysTextScaled(left - SysGetLenScaled(version, 1, 2), FootY, version, FootGrey, 1, 2);
    DrawSysTextScaled(left, FootY, address, FootGrey, 1, 2);
    const int32_t bottom = FootY + SysFontWidth[1][0];
    FontPage = saved;
    const uint32_t line[4] = {screen_xy(left, bottom), screen_xy(right, bottom), screen_xy(left, bottom + 2),
                              screen_xy(right, bottom + 2)};
    const uint32_t grey[4] = {FootGrey, FootGrey, FootGrey, FootGrey};
    draw_plain_quad(RenderState.first_key, line, grey, -1);
    // Kept in 640 x 480 units from the top left, so read_input adds 320 and 240 to the pointer
    // first.
    Launcher.FootLink = {left, 1, right, bottom};
}

void launcher_render(ProcessController *)
{
    RenderTitlesBackdropAndMenu();
    if (Launcher.Screen == LAUNCHER_OPTIONS && Launcher.Category == LauncherControlsCategory && Launcher.Option == 0 &&
        Launcher.Waiting < 0)
        launcher_draw_stick();
    draw_footer();
    gfx_set_viewport(&LauncherLogoView, &Launcher.LogoCamera);
    RenderState.fade = ScreenFade.level;
    eng_render(GetEngineSlot(2));
}
