// The stick picture of the controls' dead-zone row: a ring for the stick's reach, the dead
// zone inside it (a disc, or a square for the game's own reading), and where player 1's stick
// is now: green when it would move the hero, grey when it wouldn't. Drawn as untextured
// triangles on the 640 x 240 raster, centred at (242, -20) from the screen's middle.
#include <cmath>

#include "pc/launcher/launcher_local.h"
#include "game/shell/shell.h"
#include "platform/controls.h"
#include "pc/host/host.h"
#include "platform/settings.h"
#include "render/layer/draw.h"
#include "render/layer/view.h"

static constexpr float StickX = 320 + 242, StickY = (240 - 20) / 2.0f, Reach = 38;
static constexpr uint32_t RingColour = 0x20B0FF, ZoneColour = 0x1870D0, Moves = 0x40FF40, Still = 0xB0B0B0;
static constexpr double Turn = 6.283185307179586;

// A point of 640 x 240 units as the raster's packed x and y.
static uint32_t raster(float x, float y)
{
    const int32_t px = (int32_t)std::lround(x * ScreenRect->width / 640.0f), py = (int32_t)std::lround(y);
    return (uint32_t)(uint16_t)px | (uint32_t)(uint16_t)py << 16;
}

static void quad(uint32_t p0, uint32_t p1, uint32_t p2, uint32_t p3, uint32_t colour)
{
    const uint32_t points[4] = {p0, p1, p2, p3}, colours[4] = {colour, colour, colour, colour};
    draw_plain_quad(RenderState.first_key, points, colours, -1);
}

// Between radius inner and outer (inner 0: a disc), in segments around (x, y); y is halved.
static void ring(float x, float y, float inner, float outer, int32_t segments, uint32_t colour)
{
    for (int32_t k = 0; k < segments; k++) {
        const double a = Turn * k / segments, b = Turn * (k + 1) / segments;
        const float ca = (float)std::cos(a), sa = (float)std::sin(a), cb = (float)std::cos(b), sb = (float)std::sin(b);
        quad(raster(x + inner * ca, y + inner * sa / 2), raster(x + inner * cb, y + inner * sb / 2),
             raster(x + outer * ca, y + outer * sa / 2), raster(x + outer * cb, y + outer * sb / 2), colour);
    }
}

void launcher_draw_stick()
{
    if (!ScreenRect || ScreenRect->width <= 0)
        return;
    ring(StickX, StickY, 36.5f, 39.5f, 48, RingColour);
    const int32_t dead = settings()->stick_deadzone;
    if (dead > 0)
        ring(StickX, StickY, 0, dead * Reach / 100.0f, 48, ZoneColour);
    else
        quad(raster(534.5804f, 96), raster(589.4196f, 96), raster(534.5804f, 123), raster(589.4196f, 123), ZoneColour);
    int32_t x = 0, y = 0;
    if (!host_controller_stick(0, &x, &y))
        return;
    const float sx = std::fmax(-1.0f, std::fmin(1.0f, x / 32767.0f)),
                sy = std::fmax(-1.0f, std::fmin(1.0f, y / 32767.0f));
    uint8_t bytes[2];
    controls_stick(x, y, dead, bytes);
    const bool moves = bytes[0] < 37 || bytes[0] > 218 || bytes[1] < 37 || bytes[1] > 218;
    ring(StickX + Reach * sx, StickY + Reach * sy / 2, 0, 5, 12, moves ? Moves : Still);
}
