// The adventure statistics strip: which page the kind of play has, its counts, and its slide.
#include "game/front/pause/pausestats.h"

#include <algorithm>

#include "game/core/ovlsection.h"
#include "game/level/enginepool.h"
#include "game/front/pause/pause.h"
#include "game/front/pause/pausetext.h"
#include "game/front/screens_local.h"
#include "game/level/levelexit.h"
#include "game/shell/gameinfo.h"
#include "game/shell/pads.h"
#include "render/layer/subpool.h"
#include "render/layer/subobject.h"
#include "sound/sound.h"

// Runs the strip in engine slot 4 as a small state machine. DrawAdventureStats settles a page,
// writes its digits and places its layout low down; UpdatePauseSlide then moves the slot by up to
// 32 a call and, once an old page is below the screen, calls DrawAdventureStats for the next.
// Triangle only changes StatsPageWanted, which the following UpdatePauseSlide compares with
// StatsPageShown. PauseStatsAllowed has to be set again before each UpdatePauseSlide, or the strip
// leaves.
OVL_GAME int16_t StatsPageWanted;
OVL_GAME uint16_t StatsPageShown;
OVL_GAME int32_t StatsHasPage1, StatsHasPage3, StatsHasBonus;
// A permission for one step: DrawPauseMenu sets it for the main and hub menus, and
// UpdatePauseSlide clears it after use.
OVL_GAME int32_t PauseStatsAllowed;
// The count records point at these buffers, which is how constant layouts can carry changing
// numbers. All pages share them, so a page writes its counts before it is placed.
OVL_GAME char PauseDigits[3] = "10";
OVL_GAME char PauseDigits2[3] = "20";
OVL_GAME char PauseDigits3[3] = "30";
OVL_GAME char PauseDigits4[3] = "40";
OVL_GAME char PauseDigits5[3] = "50";

namespace {
constexpr int32_t SlotStats = 4;
// The y at which the strip counts as gone.
constexpr int32_t OffScreen = 480;

constexpr PlaceRecord box(int16_t right) { return {4, 0, right, 0, 86, 0, 0, 0, nullptr, 0, 0, 0, 0}; }
constexpr PlaceRecord scripted(int16_t x, int16_t y, int16_t model, int16_t script)
{
    return {5, x, y, 0, 4096, 0, 0, 0, nullptr, 0, model, script, 2};
}
constexpr PlaceRecord animated(int16_t x, int16_t y, int16_t model, int16_t frame)
{
    return {10, x, y, 0, 4096, 0, 0, 0, nullptr, 0, model, frame, 0};
}
constexpr PlaceRecord count(int16_t x, const char *digits)
{
    return {3, x, 64, 0, 4096, 0, 0, 0, digits, 4, 0, 0, 0};
}
constexpr PlaceRecord icon(int16_t x, int16_t player) { return {8, x, 16, 0, 1792, 0, 0, 0, nullptr, 0, 0, player, 0}; }
// Kind 0 closes a layout.
constexpr PlaceRecord End = {0, 0, 0, 0, 0, 0, 0, 0, nullptr, 0, 0, 0, 0};

// Level icons from entry 28: scripts 4 trophy, 1 gem, 0 crystal, 3 relic, 2 platinum; the hub's
// from entry 213: 0, 5, 7, 3, 2.
const PlaceRecord AdvStatsPanel0[] = {box(450), scripted(75, 44, 28, 5), animated(434, 60, 202, 0x3065),
                                      scripted(75, 44, 28, 4), count(80, PauseDigits),
                                      scripted(225, 44, 28, 1), count(230, PauseDigits2),
                                      scripted(375, 44, 28, 0), count(380, PauseDigits3), End};
// The order of entries matters, since the code finds them by row number: 0 is the box, 1 the
// marker, 2 the entry that show_row turns on and off, then icon and count in turn from row 3. A
// new entry in front of these would shift them all.
const PlaceRecord AdvStatsPanel1[] = {box(450), animated(434, 60, 213, 0), animated(434, 60, 213, 0),
                                      scripted(75, 44, 213, 0), count(80, PauseDigits),
                                      scripted(225, 44, 213, 5), count(230, PauseDigits2),
                                      scripted(375, 44, 213, 7), count(380, PauseDigits3), End};
// Columns split the box evenly with the icon in the middle: 448 / 4 is 112, so icons stand at 56,
// 168, 280 and 392. Three columns are 150 apart and five are 90 apart. Each count is 5 to the
// right of its icon.
const PlaceRecord AdvStatsPanel2[] = {box(448), scripted(56, 44, 28, 5), animated(432, 60, 202, 0x3065),
                                      scripted(56, 44, 28, 4), count(61, PauseDigits),
                                      scripted(168, 44, 28, 1), count(173, PauseDigits2),
                                      scripted(280, 44, 28, 0), count(285, PauseDigits3),
                                      scripted(392, 44, 28, 3), count(397, PauseDigits4), End};
const PlaceRecord AdvStatsPanel3[] = {box(448), animated(320, 60, 213, 0), animated(434, 60, 213, 0),
                                      scripted(56, 44, 213, 0), count(61, PauseDigits),
                                      scripted(168, 44, 213, 5), count(173, PauseDigits2),
                                      scripted(280, 44, 213, 7), count(285, PauseDigits3),
                                      scripted(392, 44, 213, 3), count(397, PauseDigits4), End};
const PlaceRecord AdvStatsPanel4[] = {box(450), scripted(45, 44, 28, 5), animated(434, 60, 202, 0x3065),
                                      scripted(45, 44, 28, 4), count(50, PauseDigits),
                                      scripted(135, 44, 28, 1), count(140, PauseDigits2),
                                      scripted(225, 44, 28, 0), count(230, PauseDigits3),
                                      scripted(315, 44, 28, 3), count(320, PauseDigits4),
                                      scripted(405, 44, 28, 2), count(410, PauseDigits5), End};
const PlaceRecord AdvStatsPanel5[] = {box(450), animated(254, 60, 213, 0), animated(434, 60, 213, 0),
                                      scripted(45, 44, 213, 0), count(50, PauseDigits),
                                      scripted(135, 44, 213, 5), count(140, PauseDigits2),
                                      scripted(225, 44, 213, 7), count(230, PauseDigits3),
                                      scripted(315, 44, 213, 3), count(320, PauseDigits4),
                                      scripted(405, 44, 213, 2), count(410, PauseDigits5), End};
// Four player columns on a grid of 90 that skips the middle one at 180, where the large icon at
// 225 stands.
const PlaceRecord AdvStatsPanel6[] = {box(450),
                                      {10, 225, 64, 0, 6144, 256, -128, 0, nullptr, 0, 28, 0x2001, 2},
                                      animated(434, 60, 202, 0x3065),
                                      icon(0, 0), count(50, PauseDigits), icon(90, 1), count(140, PauseDigits2),
                                      icon(270, 2), count(320, PauseDigits3), icon(360, 3), count(410, PauseDigits4),
                                      End};
// Same columns as the layout above, so cups_page can fill either one through the same four
// buffers.
const PlaceRecord AdvStatsPanel7[] = {box(450), scripted(225, 44, 28, 4), animated(434, 60, 202, 0x3065),
                                      icon(0, 0), count(50, PauseDigits), icon(90, 1), count(140, PauseDigits2),
                                      icon(270, 2), count(320, PauseDigits3), icon(360, 3), count(410, PauseDigits4),
                                      End};

// Keeps the last two digits and pads with a zero: 7 gives "07" and 123 gives "23". n must not be
// negative.
void digits(char *out, int32_t n)
{
    out[0] = (char)('0' + (n / 10) % 10);
    out[1] = (char)('0' + n % 10);
    out[2] = 0;
}

SubObject *row(int32_t n)
{
    return slot_sub(SlotStats, n);
}

void show_row(int32_t n, bool shown)
{
    sub_show(row(n), shown);
}

void place(const PlaceRecord *list, int32_t y)
{
    PlaceEngineSlot(SlotStats, list);
    EngineRecord *slot = GetEngineSlot(SlotStats);
    // The position is set after PlaceEngineSlot has filled the slot; y is where the slide up
    // begins.
    slot->position.x = 96;
    slot->position.y = y;
    slot->flags |= 0x10008000u;
}

void page_one()
{
    const GameInfo &g = GameInfoState;
    int32_t trophies = 0, gems = 0, crystals = 0, relics = 0, platinum = 0;
    for (int32_t l = 0; l < 33; l++) {
        trophies += g.Trophies[l] != 0;
        gems += g.Gems[l] != 0;
        crystals += g.Crystals[l] != 0;
        relics += g.Relics[l] != 0;
        // A relic value of 2 counts twice, as a relic and as platinum: values 1, 2 and 0 on three
        // levels give 2 relics and 1 platinum.
        platinum += g.Relics[l] == 2;
    }
    digits(PauseDigits, trophies);
    digits(PauseDigits2, gems);
    digits(PauseDigits3, crystals);
    digits(PauseDigits4, relics);
    digits(PauseDigits5, platinum);
    const int32_t columns = ((g.CheatFlags & 0x2000) || g.SecretLevel == 2) ? 5 : g.SecretLevel == 1 ? 4 : 3;
    const int32_t hub = (g.PauseBits & PAUSE_HUB) ? 1 : 0;
    // Layouts are stored in pairs, level then hub, from three columns up. Four columns in a hub
    // give (4 - 3) * 2 + 1 = 3, which is AdvStatsPanel3.
    const PlaceRecord *list = AdvStatsPanels[(columns - 3) * 2 + hub];
    place(list, 500);
    // The marker moves to the current challenge's icon (the last match wins); a column the
    // list lacks leaves it where the list put it.
    const uint32_t kind = g.GameKind;
    // A row number in the layout, where -1 means no challenge. Icons stand on the odd rows from 3,
    // so the fourth column is row 9 and exists only with four columns or more.
    int32_t at = -1;
    if (kind & 0x10)
        at = 3;
    if (kind & 0x40)
        at = 5;
    if (kind & 0x80)
        at = 7;
    if ((kind & 0x20) && columns >= 4)
        at = 9;
    if ((kind & 0x08) && columns == 5)
        at = 11;
    // Rows are looked up only after place(), because they belong to the layout just put in the
    // slot. Hub layouts keep their row 1 where it is.
    SubObject *marker = row(1);
    if (at >= 0 && marker && !hub) {
        if (SubObject *target = row(at))
            marker->x = target->x;
    }
    show_row(2, StatsHasPage3 == 1);
}

void cups_page(int32_t page)
{
    const GameInfo &g = GameInfoState;
    char *out[4] = {PauseDigits, PauseDigits2, PauseDigits3, PauseDigits4};
    for (int32_t h = 0; h < 4; h++) {
        int32_t n = g.HandicapSteps[h];
        // Page 5 adds the wins to the steps: 2 steps and 3 wins read "02" on page 3 and "05" on
        // page 5.
        if (page == 5 && (g.GameKind & 2))
            n += g.Wins[h];
        digits(out[h], n);
    }
    place(page == 3 ? AdvStatsPanel6 : AdvStatsPanel7, 480);
    // Row 2 shows only when Triangle has another page to go to, the same test as in
    // triangle_page_three.
    show_row(2, StatsHasPage1 == 1 || StatsHasBonus == 1);
}

int32_t triangle()
{
    // PausePad is used as an index below, so a value outside the pads counts as no press.
    if (PausePad < 0 || PausePad >= PAD_SLOTS)
        return 0;
    return (Pads[PausePad].pad_pressed & PAD_TRIANGLE) ? 1 : 0;
}

// Only records the wish. UpdatePauseSlide has read StatsPageWanted by then, so the change of state
// starts on its next call.
void ask(int16_t page)
{
    StatsPageWanted = page;
    menu_sfx(405);
}

// Triangle on page 1 (or while it comes in) asks for the cups page.
void triangle_page_one()
{
    if (StatsHasPage3 == 1 && triangle())
        ask(3);
}

void triangle_page_three()
{
    // The cups page leads on to page 5 when GameKind has bit 2, otherwise back to page 1.
    if ((StatsHasBonus == 1 || StatsHasPage1 == 1) && triangle())
        ask((GameInfoState.GameKind & 2) ? 5 : 1);
}

// Lowers the strip until it is off the screen; the slot is killed there.
void go_away(int32_t snap)
{
    EngineRecord *slot = GetEngineSlot(SlotStats);
    // 9 marks the strip as leaving and stays until the slot is killed, when it becomes 0.
    StatsPageShown = 9;
    if (snap) {
        KillEngineSlot(SlotStats);
        StatsPageShown = 0;
        return;
    }
    // From a rest of 350 the strip passes 382, 414, 446 and 478, and the fifth step reaches 510
    // and kills the slot in the same call.
    if (slot->position.y < OffScreen)
        slot->position.y += 32;
    if (slot->position.y >= OffScreen) {
        KillEngineSlot(SlotStats);
        StatsPageShown = 0;
    }
}

void rise()
{
    EngineRecord *slot = GetEngineSlot(SlotStats);
    const int32_t rest = stats_strip_rest();
    if (slot->position.y > rest)
        slot->position.y = std::max(slot->position.y - 32, rest);
    else if (slot->position.y < rest)
        slot->position.y = rest;
}
} // namespace

int32_t stats_strip_rest()
{
    // main_menu_top measures the menu's box against this same value, so a change here also moves
    // the tall menus.
    return level_mode_kind(GameInfoState.LevelNumber) == MODE_KIND_HUB ? 320 : 350;
}

const PlaceRecord *const AdvStatsPanels[8] = {AdvStatsPanel0, AdvStatsPanel1, AdvStatsPanel2, AdvStatsPanel3,
                                             AdvStatsPanel4, AdvStatsPanel5, AdvStatsPanel6, AdvStatsPanel7};

void DrawAdventureStats(int32_t page)
{
    const GameInfo &g = GameInfoState;
    const uint32_t kind = g.GameKind;
    // Page 3 is ruled out in a hub and for the kinds with bit 0x100, 0x80 or 0x40.
    StatsHasPage3 = !(kind & 0x100) && !(g.PauseBits & PAUSE_HUB) && !(kind & 0xC0) ? 1 : 0;
    StatsHasPage1 = (kind & 3) ? 0 : 1;
    StatsHasBonus = (kind & 2) ? 1 : 0;
    int32_t shown = 0;
    // With either low bit set page 1 is not offered, so a request for it becomes page 3 where that
    // exists: kind 1 and page 1 end with both shown and wanted at 3.
    if (kind & 3) {
        if (page == 1 || page == 3) {
            shown = StatsHasPage3 ? 3 : 0;
            if (page == 1 || !StatsHasPage3)
                StatsPageWanted = StatsHasPage3 ? 3 : 1;
        } else if (page == 5) {
            shown = StatsHasPage3 ? 5 : 0;
        }
    } else {
        // Without a page 3, a request for it falls back to page 1. The wanted page is changed too,
        // so that the next step does not ask for page 3 again.
        if (page == 3 && !StatsHasPage3) {
            shown = 1;
            StatsPageWanted = 1;
        } else if (page == 1 || page == 3 || page == 5) {
            shown = page;
        }
    }
    // Overwrites the changing state that led here, for example 2 with 1, so the next step raises
    // the new page.
    StatsPageShown = (uint16_t)shown;
    if (shown == 1)
        page_one();
    else if (shown == 3 || shown == 5)
        cups_page(shown);
}

void UpdatePauseSlide(int32_t snap)
{
    const uint32_t shown = StatsPageShown;
    // Without permission in this step the strip is lowered, whatever page was wanted.
    if (!PauseStatsAllowed) {
        if (shown != 0)
            go_away(snap);
        PauseStatsAllowed = 0;
        return;
    }
    const int32_t wanted = StatsPageWanted;
    uint32_t state = shown;
    // The state for a change is the wanted page plus 1, and a change under way can be redirected:
    // state 2 with page 3 wanted becomes 4. A strip that is leaving (9) also changes over when
    // allowed again.
    if ((shown == 1 || shown == 2 || shown == 5 || shown == 6) && wanted == 3)
        state = 4;
    else if ((shown == 3 || shown == 4) && wanted == 1)
        state = 2;
    else if ((shown == 3 || shown == 4) && wanted == 5)
        state = 6;
    else if ((shown == 0 || shown >= 7) && (wanted == 1 || wanted == 3 || wanted == 5))
        state = (uint32_t)wanted + 1;
    StatsPageShown = (uint16_t)state;
    switch (state) {
    case 1:
    case 5:
        rise();
        // On page 5 Triangle goes back to the cups of this match.
        if (state == 5 && StatsHasPage3 == 1 && triangle())
            ask(3);
        else if (state == 1)
            triangle_page_one();
        break;
    case 3:
        rise();
        triangle_page_three();
        break;
    case 2:
    case 4:
    case 6: {
        EngineRecord *slot = GetEngineSlot(SlotStats);
        // The old page is first lowered past the screen's edge. Only then is the layout swapped,
        // so the swap is not seen.
        if (slot->position.y > OffScreen) {
            KillEngineSlot(SlotStats);
            // The page is the state less 1: state 4 draws page 3.
            DrawAdventureStats((int32_t)state - 1);
            menu_sfx(404);
        } else {
            slot->position.y += 32;
        }
        // While page 5 comes in a press is ignored: the page asked for is already under way.
        if (state == 2)
            triangle_page_one();
        else if (state == 4)
            triangle_page_three();
        break;
    }
    case 9: go_away(snap); break;
    default: break;
    }
    PauseStatsAllowed = 0;
}
