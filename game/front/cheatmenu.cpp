// The cheat menu's pages: their input and their drawing in the pause panel.
#include "game/front/cheatmenu.h"

#include <cstdio>

#include "game/core/ovlsection.h"
#include "game/front/pause/pause.h"
#include "game/hero/hero.h"
#include "game/shell/gameinfo.h"
#include "game/shell/pads.h"
#include "game/shell/process.h"
#include "game/text/systext.h"
#include "sound/sound.h"

// Keeps the cheat menu's one shared record: the update step changes it from the pad and the draw
// step only reads it. Page chooses the row limit, the meaning of a press, the title and the help
// line, so both steps refuse a Page outside 0 to 3 before they index by it. Cursor is a row of the
// whole page and FirstRow the row at the top of the visible window. Award indexes CheatAwardKinds
// and keeps its value when the menu closes.
OVL_GAME CheatMenuState CheatMenu;

const CheatFlagRow CheatFlagRows[13] = {
    {"NO AI BOTS", 0x0100},   {"NO HARM HERO", 0x0001}, {"NO DEATH", 0x0002},   {"FREEZE TIME", 0x0040},
    {"NO RUMBLE", 0x0080},    {"LIMIT CAMERA", 0x0200}, {"HEALTH NUMS", 0x0400}, {"LOOP LEVEL", 0x0800},
    {"FORCE DEATH", 0x0004},  {"NUMBERS", 0x0010},      {"NO WINNERS", 0x0020},  {"NO HOLES", 0x1000},
    {"ALL HUB LEVELS", 0x2000},
};

const CheatAwardKind CheatAwardKinds[5] = {
    {"TROPHY", 0}, {"GEM", 1}, {"RELIC", 2}, {"CRYSTAL", 3}, {"BOSS", 4},
};

// The last row's index for each page, inclusive, so page 2's 12 has to follow the 13 entries of
// CheatFlagRows when a flag is added.
const int32_t CheatLastRows[4] = {3, 36, 12, 31};

// The order is tied to the pages: row 0, 1 or 2 opens page row + 1, and row 3 closes the menu.
static const char *const MainRows[4] = {"LEVEL SELECTOR", "CHEAT FLAGS", "TWEAK AWARDS", "EXIT"};
// There is no entry for page 3, whose title is built from the award's name.
static const char *const Titles[3] = {"CHEAT MENU", "LEVEL SELECTOR", "CHEAT FLAGS"};
static const char *const HelpLines[4] = {
    "\374 BUTTON TO SELECT, \376 TO GO BACK",
    "\374 BUTTON TO PLAY THE LEVEL, \376 TO GO BACK",
    "LEFT - RIGHT TO CHANGE, \376 TO GO BACK",
    "LEFT - RIGHT AWARD, \374 BUTTON CHANGE, \376 BACK",
};

constexpr int32_t SfxMove = 400, SfxSelect = 402, SfxBack = 405;

int32_t CheatHeroHealth()
{
    return Heroes[0].health;
}

int32_t cheat_row_level(int32_t row)
{
    // Skips level 32: row 31 gives 31, row 32 gives 33 and row 36 gives 37.
    return row < 32 ? row : row + 1;
}

uint8_t *cheat_award(int32_t kind, int32_t level)
{
    // One check serves all five kinds, so each of these arrays must hold at least 33 levels.
    if (level < 0 || level >= 33)
        return nullptr;
    GameInfo &g = GameInfoState;
    switch (kind) {
    case 0: return &g.Trophies[level];
    case 1: return &g.Gems[level];
    case 2: return &g.Relics[level];
    case 3: return &g.Crystals[level];
    case 4: return &g.BossesBeaten[level];
    default: return nullptr;
    }
}

static void sound(int32_t number)
{
    PlaySfx(number, nullptr, nullptr, 4096, 0x1E00, 0);
}

static void close_menu()
{
    // Page isn't reset here: both callers are already on page 0.
    CheatMenu.Cursor = CheatMenu.FirstRow = 0;
    PauseChoice = 0;
    GameInfoState.PauseBits &= ~PauseCheatMenu;
}

void CheatMenuUpdate()
{
    CheatMenuState &m = CheatMenu;
    // PausePad indexes Pads and Page indexes CheatLastRows just below, so both are checked first.
    if (PausePad < 0 || PausePad >= PAD_SLOTS || m.Page < 0 || m.Page > 3)
        return;
    const uint32_t pressed = (uint32_t)Pads[PausePad].pad_pressed;
    const int32_t last = CheatLastRows[m.Page];
    if ((pressed & PAD_UP) && m.Cursor > 0) {
        m.Cursor--;
        sound(SfxMove);
    }
    if ((pressed & PAD_DOWN) && m.Cursor < last) {
        m.Cursor++;
        sound(SfxMove);
    }
    // The cursor moves one row at a time, so the window follows by one: with FirstRow 0, a step to
    // row 7 makes FirstRow 1 and rows 1 to 7 show.
    if (m.Cursor < m.FirstRow)
        m.FirstRow = m.Cursor;
    if (m.Cursor >= m.FirstRow + CheatRowsShown)
        m.FirstRow = m.Cursor - (CheatRowsShown - 1);
    // Going back is handled before the page's own buttons and returns, so a cross pressed in the
    // same step does nothing.
    if (pressed & PAD_TRIANGLE) {
        sound(SfxBack);
        if (m.Page == 0) {
            close_menu();
        } else {
            // Puts the cursor back on the main row that opened the page: page 3 returns to row 2.
            // Cursor has to be worked out before Page is cleared.
            m.Cursor = m.Page - 1;
            m.Page = 0;
            m.FirstRow = 0;
        }
        return;
    }
    switch (m.Page) {
    case 0:
        if (pressed & PAD_CROSS) {
            sound(SfxSelect);
            if (m.Cursor == 3) {
                close_menu();
            } else {
                // Page must be taken from Cursor before Cursor is cleared. The new page first sees
                // input on the next step, since the switch has already chosen its case.
                m.Page = m.Cursor + 1;
                m.Cursor = m.FirstRow = 0;
            }
        }
        break;
    case 1:
        if (pressed & PAD_CROSS) {
            sound(SfxSelect);
            GameInfoState.ExitFlags = 0x8008;
            NextGameMode = cheat_row_level(m.Cursor);
            PausePad = 2;
            // Drops the menu's bit together with bit 0, where close_menu drops the menu's bit
            // alone.
            GameInfoState.PauseBits &= ~(0x00000001u | PauseCheatMenu);
            m.Page = m.Cursor = m.FirstRow = 0;
            PauseChoice = 0;
        }
        break;
    case 2:
        if (pressed & (PAD_CROSS | PAD_LEFT | PAD_RIGHT)) {
            // The flag is flipped, so left, right and cross all do the same thing here.
            GameInfoState.CheatFlags ^= CheatFlagRows[m.Cursor].flag;
            sound(SfxMove);
        }
        break;
    case 3:
        if (pressed & PAD_LEFT) {
            // Adding 4 steps back by one without going negative: kind 0 becomes 4, and kind 3
            // becomes 7 % 5 = 2.
            m.Award = (m.Award + 4) % 5;
            sound(SfxMove);
        }
        if (pressed & PAD_RIGHT) {
            m.Award = (m.Award + 1) % 5;
            sound(SfxMove);
        }
        if (pressed & PAD_CROSS) {
            // Left and right are handled first, so a cross in the same step changes the newly
            // chosen kind.
            uint8_t *award = cheat_award(CheatAwardKinds[m.Award].field, m.Cursor);
            if (award)
                *award = CheatAwardKinds[m.Award].field == 2 ? (uint8_t)((*award + 1) % 3) : (uint8_t)(*award ? 0 : 1);
            sound(SfxMove);
        }
        break;
    }
}

static const char *award_value(int32_t kind, int32_t level)
{
    const uint8_t *award = cheat_award(kind, level);
    const int32_t v = award ? *award : 0;
    // A relic has three states, and a value above 1 reads as platinum. The other kinds only tell
    // zero from non-zero.
    if (kind == 2)
        return v == 0 ? "-" : v == 1 ? "GOLD" : "PLATINUM";
    return v ? "WON" : "-";
}

void CheatMenuDraw(int32_t y)
{
    const CheatMenuState &m = CheatMenu;
    // The entries' end row counts the hold down: read it before they are drawn.
    const int32_t held = PauseTextHold;
    DrawHudEntries(PauseVideoMenu, y);
    if (held || m.Page < 0 || m.Page > 3)
        return;
    OVL_GAME static char title[32];
    if (m.Page == 3)
        std::snprintf(title, sizeof title, "AWARD: %s", CheatAwardKinds[m.Award % 5].name);
    else
        std::snprintf(title, sizeof title, "%s", Titles[m.Page]);
    DrawSysText(0x8000, y + 10, title, 0xD0FF, 255, 0);
    // Set after the title, so it applies to the rows; the help line goes back to page 1.
    FontPage = m.Page == 0 ? 0 : 1;
    uint32_t language = GameInfoState.Language;
    if (language > 4)
        language = 0;
    const char *const *names = LangLevelNames[language];
    for (int32_t k = 0; k < CheatRowsShown; k++) {
        const int32_t row = m.FirstRow + k;
        // A page with fewer than seven rows stops here: the main page draws rows 0 to 3.
        if (row > CheatLastRows[m.Page])
            break;
        const int32_t flash = row == m.Cursor;
        const char *name = nullptr, *value = nullptr;
        switch (m.Page) {
        case 0: name = MainRows[row]; break;
        case 1: name = names[cheat_row_level(row)]; break;
        case 2:
            name = CheatFlagRows[row].name;
            value = (GameInfoState.CheatFlags & CheatFlagRows[row].flag) ? "ON" : "OFF";
            break;
        case 3:
            name = names[row];
            value = award_value(CheatAwardKinds[m.Award % 5].field, row);
            break;
        }
        if (m.Page == 0) {
            DrawSysText(0x8000, y + 74 + 40 * k, name, 0xD0FF, 255, flash);
            continue;
        }
        // Seven rows at 24 apart run from y + 60 to y + 204, which keeps them above the help line
        // at y + 232.
        DrawSysText(88, y + 60 + 24 * k, name, 0xD0FF, 255, flash);
        if (value && value[0])
            DrawSysText(368, y + 60 + 24 * k, value, 0xD0FF, 255, flash);
    }
    FontPage = 1;
    DrawSysText(0x8000, y + 232, HelpLines[m.Page], 0xD0FF, 255, 0);
}
