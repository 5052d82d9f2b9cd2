// Drawing the pause screens: the row lists, the screen of each pause state, the video page and
// the render's pause step.
#include "game/front/pause/pausetext.h"

#include "game/camera/camera.h"
#include "game/core/ovlsection.h"
#include "game/level/enginepool.h"
#include "game/front/panel/panel.h"
#include "game/front/pause/pause.h"
#include "game/front/pause/pausestats.h"
#include "game/level/levelexit.h"
#include "game/level/effects.h"
#include "game/shell/gameinfo.h"
#include "game/shell/process.h"
#include "game/front/cheatmenu.h"
#include "game/text/mouse.h"
#include "game/text/systext.h"
#include "platform/sound_options.h"
#include "render/layer/subpool.h"
#include "render/video_options.h"
#include "render/layer/view.h"
#include "game/shell/pads.h"

// DrawPauseMenu turns PauseBits into one screen: it picks a row list, and DrawHudEntries walks
// that list, drawing text, registering mouse rows and filling in PauseMenuPanel. RenderPause then
// renders the panel, the page text in slot 0, the strip in slot 4 and the two icons, so it relies
// on what DrawPauseMenu left behind. PauseMenuY, FontPage, PauseMouse and the panel's rectangle
// are shared by all of these and are reset at the top of DrawPauseMenu.
OVL_GAME int16_t PauseToggles[4];
OVL_GAME int16_t PauseMenuY = 112;
// 0 registers no mouse rows. Any other value registers the choice rows; bit 2 adds the toggle rows
// and makes plain choices react to selection only.
OVL_GAME int32_t PauseMouse;
OVL_GAME PanelItem PauseMenuPanel = {0x10008001u, {124, -1, 0, 516, -1, 0}, 0x000000, 0x008080, 4, 4, 0x10008021u};

// Icon offsets per language: {intro x1, y1, x2, y2}, {rules x1, y1, x2, y2}.
static const int16_t LangHudRows[5][2][4] = {
    {{-150, 35, 150, 35}, {-170, 35, 170, 35}}, {{-170, 35, 170, 35}, {-170, 35, 170, 35}},
    {{-170, 35, 170, 35}, {-170, 35, 170, 35}}, {{-170, 35, 170, 35}, {-170, 35, 170, 35}},
    {{-170, 35, 170, 35}, {-170, 35, 170, 35}},
};

int32_t pause_cheats_armed()
{
    const uint32_t f = GameInfoState.CheatFlags;
    // Both bits are needed; either one alone leaves the cheat row hidden.
    return (f & 0x80000000u) && (f & 0x10000u) ? 1 : 0;
}

static uint32_t language()
{
    const uint32_t l = GameInfoState.Language;
    // The text and offset tables have a row for each of five languages, so any other value falls
    // back to row 0.
    return l < 5 ? l : 0;
}

static const char *message(int32_t text)
{
    // An index outside the table gives an empty string, so callers can draw the result without a
    // test.
    if (text < 0 || text >= PAUSE_TEXTS)
        return "";
    return LangMessages[language()][text];
}

static void set_box(const HudEntry &row, int32_t base, int16_t left, int16_t right)
{
    // A box row uses its fields in its own way: x is the top measured from base, y the height, and
    // text the height when cheats are armed. With base 112, x 10 and y 100 the box runs from 122
    // to 222.
    const int32_t top = base + row.x;
    PauseMenuPanel.rect.x0 = left;
    PauseMenuPanel.rect.x1 = right;
    PauseMenuPanel.rect.y0 = (int16_t)top;
    PauseMenuPanel.rect.y1 = (int16_t)(top + (pause_cheats_armed() ? row.text : row.y));
    PauseMenuPanel.fill_colour = row.colour1;
    PauseMenuPanel.frame_colour = row.colour3;
}

// The challenge the level plays for, as the icons' frame (0 hides them).
static uint16_t challenge_icon_frame()
{
    const uint32_t kind = GameInfoState.GameKind;
    if (GameInfoState.LevelNumber == LEVEL_TIE_BREAKER || (kind & 0x100) || pause_hub_level())
        return 0;
    // The first match wins here, and bit 0x20 is looked at before the rest. Bit 0x8 matters only
    // together with it.
    if (kind & 0x20)
        return (kind & 0x8) ? 0x2020 : 0x2021;
    if (kind & 0x40)
        return 0x201F;
    if (kind & 0x80)
        return 0x201E;
    if (kind & 0x10)
        return 0x2022;
    return 0;
}

static void set_icon(int32_t n, int32_t x, int32_t y, uint16_t frame)
{
    EngineRecord *icon = &PanelTab[5 + n];
    // The two icons are panel entries 5 and 6. Without a sub-object there is nothing to give a
    // frame to.
    if (!icon->first_sub) // the panel has not made it
        return;
    icon->first_sub->frame = frame;
    if (frame) {
        icon->position.x = x;
        icon->position.y = y;
    }
}

static void draw_banner(const HudEntry &row, int32_t base)
{
    const uint32_t flags = GameInfoState.PauseBits;
    if (!(pause_hub_level() && (flags & PAUSE_PAGES)))
        DrawSpriteTriple(row.x, base + row.y, row.colour1, row.colour2, row.text);
    // Outside the pages a banner hides both icons, so they do not linger from an earlier screen.
    if (!(flags & (PAUSE_PAGES | PAUSE_RULES))) {
        set_icon(0, 0, 0, 0);
        set_icon(1, 0, 0, 0);
        return;
    }
    // Offsets count from the centre at 320: -150 and 150 put the icons at x 170 and 470. With both
    // bits set, PAUSE_PAGES decides.
    const int16_t *o = LangHudRows[language()][(flags & PAUSE_PAGES) ? 0 : 1];
    const uint16_t frame = challenge_icon_frame();
    set_icon(0, o[0] + 320, base + row.y + o[1], frame);
    set_icon(1, o[2] + 320, base + row.y + o[3], frame);
}

static void turn_icons()
{
    for (int32_t n = 0; n < 2; n++) {
        EngineRecord *icon = &PanelTab[5 + n];
        // Runs once for each list drawn. The cast wraps the angle at 16 bits, so it can keep
        // growing.
        icon->rs.angles.y = (int16_t)(icon->rs.angles.y + 64);
        icon->rs.dirty = 1;
    }
}

void DrawHudEntries(const HudEntry *rows, int32_t base)
{
    if (!rows)
        return;
    // Numbers the choice rows in list order to match PauseChoice. A cheat row that is not armed
    // takes no number, so the rows after it move up by one.
    int32_t k = 0;
    const int32_t armed = pause_cheats_armed();
    for (const HudEntry *row = rows;; row++) {
        const uint32_t kind = row->kind;
        if (kind == HUD_END) {
            // The hold is counted in whole lists. Choice and plain text rows are left out while it
            // is positive, but boxes and banners still appear.
            if (PauseTextHold > 0)
                PauseTextHold--;
            turn_icons();
            return;
        }
        const int32_t y = base + row->y;
        if (kind == HUD_CHOICE || (kind == HUD_CHEAT_CHOICE && armed)) {
            const char *text = message(row->text);
            if (PauseTextHold <= 0)
                DrawSysText(row->x, y, text, row->colour1, row->colour2, k == PauseChoice);
            // Separate from the hold test, so a row answers the mouse even in a pass that leaves
            // out its text.
            if (PauseMouse)
                menu_mouse_text(k, row->x, y, text, (PauseMouse & 2) ? MOUSE_SELECT_ONLY : 0);
            k++;
        } else if (kind == HUD_OWN_CHOICE) {
            const char *text = PauseOwnTexts[row->text & 1];
            if (PauseTextHold <= 0)
                DrawSysText(row->x, y, text, row->colour1, row->colour2, k == PauseChoice);
            if (PauseMouse)
                menu_mouse_text(k, row->x, y, text, 0);
            k++;
        } else if (kind == HUD_BOX) {
            // Only records the rectangle, which RenderPause uses later; with two box rows the last
            // one counts.
            set_box(*row, base, 124, 516);
        } else if (kind == HUD_WIDE_BOX) {
            set_box(*row, base, 64, 576);
        } else if (kind == HUD_BANNER) {
            draw_banner(*row, base);
        } else if (kind == HUD_TEXT) {
            if (PauseTextHold <= 0)
                DrawSysText(row->x, y, message(row->text), row->colour1, row->colour2, 0);
        } else if (kind == HUD_FONT) {
            // Stays in force for the rows that follow, until another such row or DrawPauseMenu
            // changes it.
            FontPage = row->x;
        } else if (kind >= HUD_TOGGLE_ON && kind < HUD_TOGGLE_NONE + 10) {
            // The last decimal digit of the kind is the toggle's number and its range the value it
            // stands for. With PauseToggles[2] at 1, only the "on" row numbered 2 is drawn and its
            // "off" and "none" rows are skipped.
            const int32_t n = (int32_t)(kind % 10);
            const int32_t want = kind < HUD_TOGGLE_OFF ? 1 : kind < HUD_TOGGLE_NONE ? 0 : 9;
            if (n >= 4 || PauseToggles[n] != want)
                continue;
            // Toggles are matched to PauseChoice by their own number and not by k, so that number
            // has to equal the menu row.
            const int32_t lit = want != 9 && n == PauseChoice;
            DrawSysText(row->x, y, message(row->text), lit ? row->colour3 : row->colour1,
                        lit ? row->colour4 : row->colour2, 0);
            if (PauseMouse & 2)
                menu_mouse_text(n, row->x, y, message(row->text), MOUSE_HALVES);
        }
    }
}

void SetPauseY(int32_t y)
{
    if (EngineRecord *slot = GetEngineSlot(0))
        slot->position.y = y;
}

static void draw_pad_screen(int32_t base)
{
    // The rows the level's pad check wrote; the box grows with them.
    const PadScreenRecord &screen = PausePadScreen;
    PauseMenuPanel.rect.x0 = 124;
    PauseMenuPanel.rect.x1 = 516;
    PauseMenuPanel.rect.y0 = (int16_t)(base + 50);
    PauseMenuPanel.rect.y1 = (int16_t)(base + screen.height[0]);
    // Stops at the first row that is not of kind 5. Rows are 18 apart: with base 112, row 2 is
    // drawn at 228.
    for (int32_t r = 0; r < PAD_SCREEN_ROWS && screen.rows[r].kind == 5; r++)
        DrawSysText(HUD_CENTRE, base + 80 + 18 * r, message(screen.rows[r].text), 0xFFFFFF, 0x808080, 0);
}

// With cheats armed the main and hub menus gain their CHEAT MENU row and a taller box, which
// from the menu's usual top would run down over the statistics strip resting below it: the
// menu is then drawn that much higher, its box ending just above the strip.
static int32_t main_menu_top(const HudEntry *rows)
{
    constexpr int32_t Gap = 6;
    if (!pause_cheats_armed())
        return PauseMenuY;
    for (const HudEntry *r = rows; r->kind != HUD_END; r++) {
        if (r->kind != HUD_BOX)
            continue;
        // How far the armed box would reach past the limit. For a menu at 112, a box with x 0 and
        // height 240 and a strip at 350, it is 352 - 344 = 8, so the menu moves up to 104.
        const int32_t over = PauseMenuY + r->x + r->text - (stats_strip_rest() - Gap);
        return over > 0 ? PauseMenuY - over : PauseMenuY;
    }
    return PauseMenuY;
}

static void open_list(int32_t pad, int32_t kind, const HudEntry *rows)
{
    // The mouse list is set up before DrawHudEntries, which registers its rows in it.
    menu_mouse_list(pad, PauseChoice, kind);
    PauseMouse = 1;
    DrawHudEntries(rows, PauseMenuY);
}

static void draw_sound_page()
{
    // The two volume rows have no off state; a fixed 1 selects their "on" rows. Only toggle 0
    // follows a setting.
    PauseToggles[1] = PauseToggles[2] = 1;
    PauseToggles[0] = heard_stereo() ? 1 : 0;
    // Both texts are written before the list is drawn, so the rows show the present volumes.
    FormatPercent(PauseMusicText, heard_music());
    FormatPercent(PauseEffectsText, heard_sfx());
    menu_mouse_list(PausePad, PauseChoice, 0);
    PauseMouse = 3;
    DrawHudEntries(PauseSoundMenu, PauseMenuY);
}

static void draw_controller_page()
{
    const int32_t players = GameInfoState.PlayerCount;
    for (int32_t i = 0; i < 4; i++) {
        // 9 selects the "none" row for a slot without a player or without rumble. The other two
        // values follow the player's setting.
        if (i >= players || !(Pads[i].status & PAD_CAN_RUMBLE))
            PauseToggles[i] = 9;
        else
            PauseToggles[i] = GameOptions.rumble[i] ? 1 : 0;
    }
    DrawHudEntries(PauseControllerMenu, PauseMenuY);
}

void DrawPauseVideo()
{
    DrawHudEntries(PauseVideoMenu, PauseMenuY);
    if (PauseTextHold)
        return;
    DrawSysText(HUD_CENTRE, PauseMenuY + 10, PauseOwnTexts[1], 0xFFFFFF, 0x808080, 0);
    // Set for the option rows and put back to 0 at the end, as FontPage is shared with all later
    // text.
    FontPage = 1;
    menu_mouse_list(PausePad, PauseChoice, 0);
    const int32_t n = video_option_count();
    for (int32_t i = 0; i < n; i++) {
        char value[24];
        video_option_value(i, value, sizeof value);
        const int32_t y = PauseMenuY + 44 + 18 * i;
        DrawSysText(88, y, video_option_label(i), 0xD0FF, 0xFF, i == PauseChoice);
        DrawSysText(316, y, value, 0xD0FF, 0xFF, i == PauseChoice);
        // Each option has two mouse areas: the label only selects the row, while the value is
        // split into halves.
        menu_mouse_text(i, 88, y, video_option_label(i), MOUSE_SELECT_ONLY);
        menu_mouse_text(i, 316, y, value, MOUSE_HALVES);
    }
    DrawSysText(HUD_CENTRE, PauseMenuY + 232, video_option_help(PauseChoice), 0xFFFFFF, 0x808080, 0);
    FontPage = 0;
}

static void draw_pages(uint32_t flags)
{
    if (GameInfoState.LevelNumber == LEVEL_SECRET_ROOM) {
        // The level runs under this banner: no click turns a page here.
        DrawHudEntries(PauseIntroBanner, 112);
    } else {
        menu_mouse_list(PausePad, 0, 0);
        menu_mouse_row(0, 0, 0, 639, 479, 0); // a click anywhere turns the page
        // The rules opened from the battle end menu set PAUSE_PAGES, so they take the second list.
        DrawHudEntries((flags & PAUSE_RULES) && !(flags & PAUSE_PAGES) ? PauseRules0 : PauseRules1, PauseMenuY);
    }
    // Keeps the page text in slot 0 level with the menu drawn around it.
    SetPauseY(PauseMenuY);
}

void DrawPauseMenu()
{
    const uint32_t flags = GameInfoState.PauseBits;
    if (!flags)
        return;
    // Icons start hidden in every pass, and a banner row brings them back where they belong.
    set_icon(0, 0, 0, 0);
    set_icon(1, 0, 0, 0);
    PanelCountCompletion();
    SetupCompletionDigits();
    PauseMenuY = 112;
    // -1 in both means that no list has set a box yet; draw_box then draws nothing.
    PauseMenuPanel.rect.y0 = PauseMenuPanel.rect.y1 = -1;
    FontPage = 0;
    PauseMouse = 0;
    // The pad screen comes before every other state and leaves the rest of the menu undrawn.
    if (flags & PAUSE_PAD_SCREEN) {
        draw_pad_screen(112);
        return;
    }
    const uint32_t state = flags & PAUSE_STATE_MASK;
    const int32_t level = GameInfoState.LevelNumber;
    if (state == 0) {
        const HudEntry *rows = level == LEVEL_TIE_BREAKER      ? PauseMenuQuit
                               : (GameInfoState.GameKind & 3) ? PauseMenuChangeArena
                                                              : PauseMenuExitArena;
        // Given anew in each pass, since UpdatePauseSlide uses it up. States that do not set it
        // make the strip slide away.
        PauseStatsAllowed = level == LEVEL_TIE_BREAKER ? 0 : 1;
        // Found before the list is opened, because the rows, box and mouse areas are all laid out
        // from PauseMenuY.
        PauseMenuY = (int16_t)main_menu_top(rows);
        open_list(PausePad, 0, rows);
    } else if (state == PAUSE_HUB) {
        const HudEntry *rows = pause_warp_room() ? PauseMenuSave : PauseMenuShort;
        PauseStatsAllowed = 1;
        PauseMenuY = (int16_t)main_menu_top(rows);
        open_list(PausePad, 0, rows);
    } else if (state == PAUSE_QUIT || state == (PAUSE_QUIT | PAUSE_HUB)) {
        open_list(PausePad, MOUSE_HORIZONTAL, PauseConfirmMenus);
    } else if (state == PAUSE_EXIT) {
        open_list(PausePad, MOUSE_HORIZONTAL, PauseConfirmExit);
    } else if (state & (PAUSE_PAGES | PAUSE_RULES)) {
        // Tested by bit and not by equality, so the rules still show while PAUSE_END_BATTLE is set
        // beside them.
        draw_pages(flags);
    } else if (state == PAUSE_END_BATTLE) {
        // The end menus use pad 0, the pad their handlers read, and not the one that paused.
        open_list(0, 0, PauseEndMenu);
    } else if (state == PAUSE_END_LOST) {
        open_list(0, 0, PauseEndWarpMenu);
    } else if (state == PAUSE_END_ADVENTURE) {
        open_list(0, 0, PauseEndAdventureMenu);
    } else if (state == PAUSE_OPTIONS || state == (PAUSE_OPTIONS | PAUSE_HUB)) {
        switch (PauseLastChoice) {
        case 1: draw_sound_page(); break;
        case 2: draw_controller_page(); break;
        case 3: DrawPauseVideo(); break;
        default: open_list(PausePad, 0, PauseOptionsMenu); break;
        }
    } else if (state == PAUSE_CHEATS || state == (PAUSE_CHEATS | PAUSE_HUB)) {
        CheatMenuDraw(112);
    } else if (state == PAUSE_DEMO) {
        // The label blinks with bit 4 of the frame count: hidden for frames 0 to 15, shown for 16
        // to 31, and so on.
        if (GameInfoState.LevelFrames & 0x10)
            DrawHudEntries(PauseDemoLabel, 112);
    }
    PauseMouse = 0;
}

static void draw_box()
{
    if (PauseMenuPanel.rect.y0 == -1 && PauseMenuPanel.rect.y1 == -1)
        return;
    gfx_set_viewport(&MainViewport, &MainGfxCamera);
    RenderState.depth_bias = 512;
    RenderState.fade = ScreenFade.level;
    draw_panel_rect(&PauseMenuPanel, 0x10000000u);
}

void RenderPause()
{
    const uint32_t flags = GameInfoState.PauseBits;
    // With any of these bits set only the box is rendered; the slots and icons are left out.
    if (flags & 0x7000) {
        RenderState.offset_x = RenderState.offset_y = 0;
        draw_box();
        return;
    }
    if (!(flags & PAUSE_ON))
        return;
    RenderState.offset_x = RenderState.offset_y = 0;
    // Text pages go without the box.
    if (!(flags & PAUSE_PAGES))
        draw_box();
    gfx_set_viewport(&HudViewport, &HudCamera);
    eng_render(GetEngineSlot(0));
    // Only slot 0 uses the HUD view. The main view has to be set again before the strip and the
    // icons are rendered.
    gfx_set_viewport(&MainViewport, &MainGfxCamera);
    eng_render(GetEngineSlot(4));
    for (int32_t n = 0; n < 2; n++)
        eng_render(&PanelTab[5 + n]);
}
