// The online status strip, the players' tags and the own sound options' start.
//
// The texts are worked out from the online layer's view of the machines and drawn in the
// system font's second page; the tags' status lights and plates are plain quads in screen
// pixels. Nothing is drawn without a screen or the font's pictures.
#include "pc/host/strip.h"

#include <cstdio>

#include "game/level/levelexit.h"
#include "game/load/dbase.h"
#include "game/shell/gameinfo.h"
#include "game/shell/shell.h"
#include "game/text/systext.h"
#include "pc/savestate.h"
#include "platform/settings.h"
#include "platform/sound_options.h"
#include "render/layer/draw.h"
#include "render/layer/view.h"
#include "sound/sound.h"

int32_t TagsOnIcons;

namespace {

struct StripState {
    int32_t frames;
    int32_t was[StripMachines];
    int32_t changed_at[StripMachines]; // 0 never
};

StripState Strip;

// "PLAYER 3", "PLAYERS 3 AND 4", "PLAYERS 2 TO 4".
void machine_name(const StripMachine &m, char *text, size_t size)
{
    if (m.pads <= 1)
        std::snprintf(text, size, "PLAYER %d", m.first_pad + 1);
    else if (m.pads == 2)
        std::snprintf(text, size, "PLAYERS %d AND %d", m.first_pad + 1, m.first_pad + 2);
    else
        std::snprintf(text, size, "PLAYERS %d TO %d", m.first_pad + 1, m.first_pad + m.pads);
}

int32_t gather(StripMachine machines[StripMachines])
{
    int32_t count = StripNet.machines();
    if (count > StripMachines)
        count = StripMachines;
    for (int32_t i = 0; i < count; i++)
        machines[i].state = StripNet.machine(i, &machines[i].first_pad, &machines[i].pads);
    return count < 0 ? 0 : count;
}

// The screen's width in pixels, or 0 when there is no screen or the font has no pictures.
int32_t drawable_width()
{
    if (!ScreenRect || ScreenRect->width <= 0 || !sysfont_dbase || !sysfont_dbase->textures.textures)
        return 0;
    return ScreenRect->width;
}

constexpr uint32_t LineTop = 0xD0FF, LineBottom = 0xFF;
constexpr uint32_t MyTag = 0x8040FFFF, OtherTag = 0x80FFFFFF;
constexpr uint32_t PlateGrey = 0x383838;
// The status lights (0xBBGGRR): playing, heard from again, not answering or left.
constexpr uint32_t LightColour[4] = {0x40E040, 0x20A0FF, 0x3030F0, 0x3030F0};

// A line centred on the screen at y, in the second page.
void draw_centred_text(const char *text, int32_t y)
{
    if (!drawable_width())
        return;
    const int32_t page = FontPage;
    FontPage = 1;
    DrawSysText(0x8000, y, text, LineTop, LineBottom, 0);
    FontPage = page;
}

// An untextured rectangle of screen pixels from (x0, y0) to (x1, y1).
void plain_rect(int32_t key, int32_t x0, int32_t y0, int32_t x1, int32_t y1, uint32_t colour)
{
    const uint32_t c = text_fade(colour) & 0xFFFFFF;
    const uint32_t points[4] = {text_xy(x0, y0), text_xy(x1, y0), text_xy(x0, y1), text_xy(x1, y1)};
    const uint32_t colours[4] = {c, c, c, c};
    draw_plain_quad(key, points, colours, -1);
}

// A tag centred on x at y (640 x 480 units): its text, a status light at its left edge and
// the dark plate with rounded ends behind both.
void draw_tag(const char *text, int32_t mine, int32_t state, int32_t x, int32_t y)
{
    const int32_t width = drawable_width();
    if (!width)
        return;
    const int32_t page = FontPage;
    FontPage = 1;
    const int32_t units = SysGetLen(text) * 640 / width;
    const int32_t left = x - (units + 15) / 2;
    const uint32_t colour = mine ? MyTag : OtherTag;
    DrawSysText(left + 15, y, text, colour, colour, 0);
    FontPage = page;

    const int32_t X = left * width / 640, Y = y / 2, key = RenderState.first_key;
    const uint32_t light = LightColour[state & 3];
    if (state != 2 || (FrameCount & 16)) {
        plain_rect(key, X + 1, Y + 2, X + 4, Y + 3, light);
        plain_rect(key, X, Y + 3, X + 5, Y + 5, light);
        plain_rect(key, X + 1, Y + 5, X + 4, Y + 6, light);
    }
    const int32_t E = (units + 27) * width / 640;
    plain_rect(key + 1, X - 4, Y, X + E - 6, Y + 8, PlateGrey);
    plain_rect(key + 1, X - 5, Y + 1, X - 4, Y + 7, PlateGrey);
    plain_rect(key + 1, X + E - 6, Y + 1, X + E - 5, Y + 7, PlateGrey);
}

} // namespace

void strip_reset()
{
    Strip = {};
    TagsOnIcons = 0;
}

void own_sound_start()
{
    call_trace("own_sound_start");
    if (StripNet.on() && !settings()->online_stereo)
        sound_set_mono();
}

int32_t strip_tag_text(int32_t pad, const StripMachine *machines, int32_t count, int32_t me, char *text,
                       size_t size)
{
    for (int32_t i = 0; i < count; i++) {
        const StripMachine &m = machines[i];
        if (pad < m.first_pad || pad >= m.first_pad + m.pads)
            continue;
        if (i == me && m.pads == 1)
            std::snprintf(text, size, "YOU");
        else
            std::snprintf(text, size, "P%d", pad + 1);
        return i;
    }
    if (size)
        text[0] = 0;
    return -1;
}

void tag_draw(int32_t pad, int32_t x, int32_t y)
{
    StripMachine machines[StripMachines];
    int32_t count = gather(machines);
    char text[16];
    int32_t i = strip_tag_text(pad, machines, count, StripNet.me(), text, sizeof text);
    if (i >= 0)
        draw_tag(text, i == StripNet.me(), machines[i].state, x, y);
}

void online_tag_draw(int32_t pad, int32_t x, int32_t y)
{
    if (!StripNet.on())
        return;
    TagsOnIcons++;
    tag_draw(pad, x + 36, y - 20);
}

int32_t strip_step(const StripMachine *machines, int32_t count, int32_t me, char *text, size_t size)
{
    text[0] = 0;
    Strip.frames++;
    int32_t report = -1, players = 0;
    for (int32_t i = 0; i < count && i < StripMachines; i++) {
        int32_t state = machines[i].state == 1 ? 0 : machines[i].state;
        players += machines[i].pads;
        if (state != Strip.was[i]) {
            // A change in this frame always wins; of two, the machine with the higher number.
            Strip.was[i] = state;
            Strip.changed_at[i] = Strip.frames;
            report = i;
        } else if (Strip.changed_at[i] && Strip.frames - Strip.changed_at[i] <= 179 &&
                   (report < 0 || Strip.changed_at[i] > Strip.changed_at[report])) {
            report = i;
        }
    }
    if (report < 0) {
        if (Strip.frames <= 180 && me >= 0 && me < count) {
            char name[40];
            machine_name(machines[me], name, sizeof name);
            std::snprintf(text, size, "ONLINE - %d PLAYERS - YOU ARE %s", players, name);
        }
        return players;
    }
    const StripMachine &m = machines[report];
    char name[40];
    machine_name(m, name, sizeof name);
    bool one = m.pads <= 1;
    switch (Strip.was[report]) {
    case 2:
        if (report == me)
            std::snprintf(text, size, "CATCHING UP WITH THE OTHERS");
        else
            std::snprintf(text, size, one ? "%s ISN'T ANSWERING" : "%s AREN'T ANSWERING", name);
        break;
    case 3:
        std::snprintf(text, size, one ? "%s HAS LEFT" : "%s HAVE LEFT", name);
        break;
    default:
        if (report != me)
            std::snprintf(text, size, one ? "%s IS BACK" : "%s ARE BACK", name);
        break;
    }
    return players;
}

void online_strip_draw()
{
    call_trace("online_strip_draw");
    int32_t tags = TagsOnIcons;
    TagsOnIcons = 0;
    if (!StripNet.on())
        return;
    StripMachine machines[StripMachines];
    int32_t count = gather(machines);
    if (count == 0 || !drawable_width())
        return;
    char text[96];
    int32_t players = strip_step(machines, count, StripNet.me(), text, sizeof text);
    int32_t kind = level_mode_kind(GameInfoState.LevelNumber);
    if (tags == 0 && (kind == MODE_KIND_TITLES || kind == MODE_KIND_HUB) && players > 0)
        for (int32_t p = 0; p < players; p++)
            tag_draw(p, 320 - (players - 1) * 31 + p * 62, 458);
    if (text[0])
        draw_centred_text(text, 428);
}

// Drawn like the strip's line; online there is none (save states are refused there).
void savestate_text_draw()
{
    call_trace("savestate_text_draw");
    const char *message = savestate_message();
    if (message && !StripNet.on())
        draw_centred_text(message, 428);
}
