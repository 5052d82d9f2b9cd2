// Touch buttons: the fingers, the layout in window pixels and the bits under the fingers.
// Fingers are kept in SDL's normalised window coordinates, so a window that changes size
// keeps them where they are on the glass.
#include "platform/touch.h"

#include <SDL3/SDL.h>

#include <cmath>

#include "platform/platform_host.h"
#include "platform/settings.h"
#include "platform/touch_local.h"

namespace {

// Turns SDL finger events into a mask of pressed buttons. touch_event keeps each finger in a slot,
// and touch_buttons lays the controls out for the present window and joins the bits under each
// active finger. Nothing is cached between calls but the fingers, whether the buttons are shown,
// the last touch's time and the last answer about the separate area. The same layout gives
// touch_picture_area the room left for the picture, so drawing and touch agree.
struct Finger {
    uint64_t id;
    int32_t active;
    float x, y;
};

Finger Fingers[TouchFingers];
int32_t Shown = -1; // -1 not yet decided, 1 since a touch, 0 after other input
uint64_t LastTouch;
// -1 until touch_area_changed is first asked, so that the first answer isn't taken for a change.
int32_t AreaWas = -1;

void decide_shown()
{
    // The buttons start hidden, and the fade's clock starts now rather than at 0.
    if (Shown == -1) {
        Shown = 0;
        LastTouch = SDL_GetTicks();
    }
}

bool apart_wanted()
{
    decide_shown();
    return Shown == 1 && settings()->buttons_apart;
}

// The layout of the game window (0 when there is none or it has no size).
bool window_layout(TouchLayout *out)
{
    SDL_Window *window = HostCalls.window();
    int w = 0, h = 0;
    if (!window || !SDL_GetWindowSizeInPixels(window, &w, &h) || w <= 0 || h <= 0)
        return false;
    float scale = SDL_GetWindowDisplayScale(window);
    float safe[4] = {0, 0, (float)w, (float)h};
    SDL_Rect area;
    int ww = 0, wh = 0;
    if (SDL_GetWindowSafeArea(window, &area) && SDL_GetWindowSize(window, &ww, &wh) && ww > 0 && wh > 0 &&
        area.w > 0 && area.h > 0) {
        // SDL gives the safe area in window coordinates, but the layout is in pixels: in a window
        // 400 wide with 800 pixels, an area starting at 20 starts at pixel 40.
        float sx = (float)w / ww, sy = (float)h / wh;
        safe[0] = area.x * sx;
        safe[1] = area.y * sy;
        safe[2] = (area.x + area.w) * sx;
        safe[3] = (area.y + area.h) * sy;
    }
    touch_layout((float)w, (float)h, scale, safe, apart_wanted(), out);
    return true;
}

bool inside(const float r[4], float widen, float x, float y)
{
    return x >= r[0] - widen && x <= r[0] + r[2] + widen && y >= r[1] - widen && y <= r[1] + r[3] + widen;
}

} // namespace

void touch_reset()
{
    for (Finger &f : Fingers)
        f = {};
    Shown = -1;
    LastTouch = 0;
    AreaWas = -1;
}

void touch_event(const SDL_Event *event)
{
    if (!event)
        return;
    uint32_t type = event->type;
    if (type != SDL_EVENT_FINGER_DOWN && type != SDL_EVENT_FINGER_UP && type != SDL_EVENT_FINGER_MOTION &&
        type != SDL_EVENT_FINGER_CANCELED)
        return;
    decide_shown();
    LastTouch = SDL_GetTicks();
    const SDL_TouchFingerEvent &e = event->tfinger;
    // Known fingers come first, so a second down event with the same id moves its slot instead of
    // taking another.
    for (Finger &f : Fingers) {
        if (!f.active || f.id != (uint64_t)e.fingerID)
            continue;
        if (type == SDL_EVENT_FINGER_UP || type == SDL_EVENT_FINGER_CANCELED) {
            f.active = 0;
        } else {
            f.x = e.x;
            f.y = e.y;
            Shown = 1;
        }
        return;
    }
    // A motion or lift without a slot has nothing to update.
    if (type != SDL_EVENT_FINGER_DOWN)
        return;
    for (Finger &f : Fingers) {
        if (f.active)
            continue;
        f = {(uint64_t)e.fingerID, 1, e.x, e.y};
        Shown = 1;
        return;
    }
    // An eleventh finger is ignored.
}

void touch_other_input()
{
    decide_shown();
    // Fingers still down keep their slots and their buttons; the next motion of one shows the
    // buttons again.
    Shown = 0;
}

void touch_layout(float w, float h, float scale, const float safe[4], int32_t apart, TouchLayout *out)
{
    TouchLayout &l = *out;
    l = {};
    l.w = w;
    l.h = h;
    // The unit is the shorter side, capped so that buttons don't grow with a large screen:
    // 1920x1080 at scale 2 gives 840, not 1080. A scale of 0, SDL's failure, counts as 1.
    float cap = 420 * (scale > 0 ? scale : 1);
    l.u = std::fmin(std::fmin(w, h), cap);
    float u = l.u;
    l.L = safe[0], l.T = safe[1], l.R = safe[2], l.B = safe[3];
    l.m = 0.025f * u;
    l.apart = 0;
    // Compares how high a 4:3 picture would be above the buttons and between them. For 1920x1080
    // at scale 2 with no insets, that's 525.6 above against 973.8 between, so apart is 2. If
    // neither place has room it stays 0.
    if (apart) {
        float below = l.B - 0.66f * u;
        float beside = (l.R - l.L) - 0.74f * u;
        if (below > 0 || beside > 0) {
            float high_below = std::fmin(below, 0.75f * w);
            float high_beside = std::fmin(h, 0.75f * beside);
            l.apart = high_below >= high_beside ? 1 : 2;
        }
    }
    float m = l.m;
    l.dpad_x = l.L + m + 0.16f * u;
    l.dpad_y = l.B - m - 0.16f * u;
    l.face_x = l.R - m - 0.16f * u;
    l.face_y = l.B - m - 0.16f * u;
    l.disc_radius = 0.047f * u;
    l.disc_reach = 0.098f * u;
    bool tall = h > w * 4 / 3;
    // On a wide window the shoulder buttons sit at most one unit above the bottom edge, but never
    // above the safe area.
    if (l.apart == 1)
        l.top = l.B - 0.66f * u;
    else if (tall)
        l.top = l.T;
    else
        l.top = std::fmax(l.T, l.B - u);

    float sw = 0.15f * u, sh = 0.058f * u;
    auto set = [&](int i, float x, float y, float rw, float rh) {
        l.rect[i][0] = x, l.rect[i][1] = y, l.rect[i][2] = rw, l.rect[i][3] = rh;
    };
    set(TOUCH_L1, l.L + m, l.top + m, sw, sh);
    set(TOUCH_L2, l.L + m, l.top + m + 0.08f * u, sw, sh);
    set(TOUCH_R1, l.R - m - sw, l.top + m, sw, sh);
    set(TOUCH_R2, l.R - m - sw, l.top + m + 0.08f * u, sw, sh);
    float bw = 0.085f * u, bh = 0.04f * u;
    if (tall || l.apart == 1) {
        set(TOUCH_SELECT, w / 2 - 0.08f * u - bw / 2, l.B - m - bh, bw, bh);
        set(TOUCH_START, w / 2 + 0.08f * u - bw / 2, l.B - m - bh, bw, bh);
    } else {
        // Placed from the L2 and R2 rectangles, which therefore have to be set first.
        const float *l2 = l.rect[TOUCH_L2], *r2 = l.rect[TOUCH_R2];
        set(TOUCH_SELECT, l2[0] + l2[2] / 2 - bw / 2, l2[1] + l2[3] + 0.04f * u, bw, bh);
        set(TOUCH_START, r2[0] + r2[2] / 2 - bw / 2, r2[1] + r2[3] + 0.04f * u, bw, bh);
    }
}

uint16_t touch_bits_at(const TouchLayout &l, float x, float y)
{
    float u = l.u;
    float dx = x - l.dpad_x, dy = y - l.dpad_y;
    float d = std::sqrt(dx * dx + dy * dy);
    // The pad's circle is tested first and ends the search, even in its dead centre, which also
    // keeps the division below from dividing by zero.
    if (d <= 0.27f * u) {
        if (d <= 0.03f * u)
            return 0;
        dx /= d, dy /= d;
        uint16_t bits = 0;
        // 0.38 is about the sine of 22 degrees, which makes eight nearly equal sectors. A finger
        // at 45 degrees down and right has 0.71 on both axes and gives 0x0060.
        if (dx > 0.38f)
            bits |= 0x0020;
        if (dx < -0.38f)
            bits |= 0x0080;
        if (dy > 0.38f)
            bits |= 0x0040;
        if (dy < -0.38f)
            bits |= 0x0010;
        return bits;
    }
    // Triangle (up), Circle (right), Cross (down), Square (left): the nearest in reach wins, the
    // earlier on a tie (a tie within a thousandth of a pixel, so rounding can't break it).
    static const uint16_t FaceBits[4] = {0x1000, 0x2000, 0x4000, 0x8000};
    static const float FaceDir[4][2] = {{0, -1}, {1, 0}, {0, 1}, {-1, 0}};
    int best = -1;
    float best_d = 0;
    for (int i = 0; i < 4; i++) {
        float fx = x - (l.face_x + FaceDir[i][0] * l.disc_reach);
        float fy = y - (l.face_y + FaceDir[i][1] * l.disc_reach);
        float fd = std::sqrt(fx * fx + fy * fy);
        if (fd <= 0.085f * u && (best < 0 || fd < best_d - 0.001f)) {
            best = i;
            best_d = fd;
        }
    }
    if (best >= 0)
        return FaceBits[best];
    static const uint16_t RectBits[TOUCH_RECTS] = {0x0400, 0x0100, 0x0800, 0x0200, 0x0001, 0x0008};
    // The widened rectangles of L1 and L2 overlap, since their gap is 0.022 units and each grows
    // by 0.03; the lower index wins there.
    for (int i = 0; i < TOUCH_RECTS; i++)
        if (inside(l.rect[i], 0.03f * u, x, y))
            return RectBits[i];
    return 0;
}

uint16_t touch_held(const TouchLayout &l)
{
    uint16_t bits = 0;
    for (const Finger &f : Fingers)
        if (f.active)
            bits |= touch_bits_at(l, f.x * l.w, f.y * l.h);
    return bits;
}

uint16_t touch_buttons()
{
    bool any = false;
    for (const Finger &f : Fingers)
        any = any || f.active;
    TouchLayout l;
    if (!any || !window_layout(&l))
        return 0;
    return touch_held(l);
}

int32_t touch_area_changed()
{
    // Each call replaces the remembered answer, so a change is reported once, to whoever asks
    // first.
    int32_t now = apart_wanted() ? 1 : 0;
    int32_t was = AreaWas;
    AreaWas = now;
    return was >= 0 && was != now;
}

// The layout of a w x h window: the game window's own (its safe area and scale) when it has
// that size, else the whole rectangle at the window's scale.
void touch_layout_of(int32_t w, int32_t h, TouchLayout *l)
{
    // A layout of another size may already be in l; touch_layout clears it before filling it.
    if (window_layout(l) && (int32_t)l->w == w && (int32_t)l->h == h)
        return;
    SDL_Window *window = HostCalls.window();
    float safe[4] = {0, 0, (float)w, (float)h};
    touch_layout((float)w, (float)h, window ? SDL_GetWindowDisplayScale(window) : 1, safe, apart_wanted(), l);
}

void touch_picture_area(int32_t w, int32_t h, int32_t *x, int32_t *y, int32_t *pw, int32_t *ph)
{
    TouchLayout l;
    touch_layout_of(w, h, &l);
    *x = 0, *y = 0, *pw = w, *ph = h;
    // 0.66 and twice 0.37 are the shares touch_layout sets aside, so they have to change together.
    if (l.apart == 1) {
        *ph = (int32_t)(l.B - 0.66f * l.u);
    } else if (l.apart == 2) {
        *x = (int32_t)(l.L + 0.37f * l.u);
        *pw = (int32_t)(l.R - 0.37f * l.u) - *x;
    }
}

float touch_fade(uint64_t now, bool held)
{
    // This test also keeps the unsigned subtraction below from wrapping. After 4 seconds the
    // opacity falls over 600 ms to 0.45: at 4300 ms it's 0.725.
    if (held || now < LastTouch + 4000)
        return 1;
    float faded = (float)(now - LastTouch - 4000) / 600.0f;
    return 1 - 0.55f * std::fmin(1.0f, faded);
}

float touch_opacity(uint64_t now)
{
    TouchLayout l;
    // Only a finger on a button counts as held; one resting elsewhere lets the buttons fade.
    return touch_fade(now, window_layout(&l) && touch_held(l) != 0);
}

int32_t touch_apart_wanted()
{
    return apart_wanted();
}

int32_t touch_shown()
{
    decide_shown();
    return Shown == 1;
}
