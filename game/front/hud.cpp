// The level's HUD drawing: the panel's digits, engines, icons and scores.
#include "game/front/hud.h"

#include "game/camera/camera.h"
#include "game/level/enginepool.h"
#include "game/front/panel/panel.h"
#include "game/front/pause/pause.h"
#include "game/level/levelexit.h"
#include "game/load/dbase.h"
#include "game/shell/gameinfo.h"
#include "game/shell/shell.h"
#include "game/text/systext.h"
#include "platform/platform_host.h"
#include "render/layer/draw.h"
#include "render/layer/subpool.h"
#include "render/layer/view.h"

// Draws the panel's stored state over the scene. draw_number and draw_score pick the digits, and
// digit_quad fetches each digit's texture and shades it from a top to a bottom colour, with its
// corner packed as x in the low half and y in the high half. DrawLevelHud chooses the pieces from
// PanelCtrl, the pause bits and FrameCount, and leaves the out message to the end because that
// changes the viewport.
static uint32_t pack_xy(int32_t x, int32_t y)
{
    return (uint32_t)(x & 0xFFFF) | (uint32_t)(y & 0xFFFF) << 16;
}

static void digit_quad(uint32_t sprite, int32_t x, int32_t y, uint32_t top, uint32_t bottom)
{
    const TextureRecord *image = dbase_texture_ptr(&HeroModelBank[PanelEntry], sprite & 0xFFF);
    texture_draw_quad(image, pack_xy(x, y), 0, top, top, bottom, bottom);
}

static void draw_number(const PanelNumber &n, uint32_t top, uint32_t bottom)
{
    for (const PanelDigit &d : n.digits)
        if (d.flags & 0x8000)
            digit_quad(d.sprite, n.x + d.x, n.y, top, bottom);
}

// Bit 0 must be the only masked bit set: 0x1 passes, while 0x41, the pause on the intro pages,
// does not.
static int32_t plain_pause(const GameInfo &g)
{
    return (g.PauseBits & HudPlainPauseMask) == 1 && !(g.GameKind & 3);
}

static void draw_score(const PanelScore &s)
{
    // The largest count wins when several score bits are set. Digits run leftwards from the units
    // with leading zeros: 7 in three digits draws 007, and 1234 draws 234.
    const int32_t digits = PanelCtrl & PANEL_SCORE3 ? 3 : PanelCtrl & PANEL_SCORE2 ? 2 : PanelCtrl & PANEL_SCORE1 ? 1 : 0;
    if (!digits || !(s.flags & 0x8000))
        return;
    int32_t value = s.value < 0 ? 0 : s.value;
    for (int32_t i = 0; i < digits; i++, value /= 10)
        digit_quad((uint32_t)(HudScoreDigits + value % 10), s.x - HudScoreSpacing * i, s.y, HudDigitTop,
                   HudDigitBottom);
}

void DrawLevelHud()
{
    // The in-level process's tests see the order of the drawing through this.
    call_trace("DrawLevelHud");
    const GameInfo &g = GameInfoState;
    if (level_mode_kind(g.LevelNumber) == MODE_KIND_HUB) {
        if (plain_pause(g) && (PanelCtrl & PANEL_COUNTER))
            draw_number(PanelCounter, HudCounterTop, HudCounterBottom);
        return;
    }
    if (!(PanelCtrl & PANEL_SHOWN))
        return;
    const int32_t clock_shown = (PanelClock.flags & 0x8000) && (PanelCtrl & PANEL_CLOCK);
    // With a clock, bit 0x20 of FrameCount shares out the time: frames 0 to 31 show the clock and
    // 32 to 63 the counter. Without one the counter stays up.
    if (plain_pause(g) && !(clock_shown && !(FrameCount & 0x20))) {
        if (PanelCtrl & PANEL_COUNTER)
            draw_number(PanelCounter, HudCounterTop, HudCounterBottom);
    } else if (clock_shown) {
        if ((g.PauseBits & 1) && !(PanelClock.flags & 2))
            PanelClock.digits[0].flags |= 0x8000;
        draw_number(PanelClock, HudDigitTop, HudDigitBottom);
    }
    if (PanelCountdown)
        eng_render(PanelCountdown);
    if (PanelCtrl & PANEL_BIG_SCORES)
        for (EngineRecord *e : PanelBigScores)
            if (e)
                eng_render(e);
    for (int32_t p = 0; p < 4; p++) {
        EngineRecord *icon = PanelIcons[p];
        // A player without an icon gets no score digits either.
        if (!icon)
            continue;
        // The flag lives in the engine between frames, so the other branch has to clear it, both
        // for the dark half of the flash and when the flashing player changes.
        if (p == PauseFlashItem && (FrameCount & 8))
            icon->flags |= PANEL_ICON_FLASH;
        else
            icon->flags &= ~PANEL_ICON_FLASH;
        eng_render(icon);
        if ((icon->flags & ENG_VISIBLE) && p < g.PlayerCount && !g.CpuPlayers[p])
            HostCalls.online_tag_draw(p, icon->position.x, icon->position.y);
        draw_score(PanelScores[p]);
    }
    if (!(g.PauseBits & 1) && (PanelCtrl & PANEL_OUT_MESSAGE)) {
        gfx_set_viewport(&HudViewport, &HudCamera);
        if (EngineRecord *slot = GetEngineSlot(5))
            eng_render_subs(slot);
    }
}
