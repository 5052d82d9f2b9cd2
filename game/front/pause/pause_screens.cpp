// The pause menu's options pages, the level's intro and rules pages, and the end-of-round
// menus.
#include <cstring>

#include <algorithm>

#include "game/core/ovlsection.h"
#include "game/level/enginepool.h"
#include "game/front/panel/panelresults.h"
#include "game/front/pause/pause.h"
#include "game/front/screens_local.h"
#include "game/level/level.h"
#include "game/level/levelexit.h"
#include "game/shell/gameinfo.h"
#include "game/shell/pads.h"
#include "game/shell/process.h"
#include "game/text/modetext.h"
#include "platform/sound_options.h"
#include "render/video_options.h"
#include "sound/music.h"
#include "sound/vab.h"
#include "pause_local.h"

// Each handler here reads fresh presses, then edits PauseBits, PauseChoice and PauseLastChoice,
// and the drawing code picks its screen from those same three. pause_options hands over to a
// subpage while PauseLastChoice is nonzero. The text pages share PauseRecSet, PauseRecIndex and
// PauseRec: pause_open_pages sets them, PauseRecNext and PauseRecPrev move them, and show_page
// puts the current page in engine slot 0. A null PauseRecSet means that there is no page to turn.
OVL_GAME const uint64_t *PauseRecSet;
OVL_GAME int32_t PauseRecIndex;
OVL_GAME const PlaceRecord *PauseRec;

// ---- options

static int32_t sound_page()
{
    const int32_t pad = PausePad;
    const uint32_t pressed = pause_pressed(pad);
    const int32_t dir = (pressed & PAD_RIGHT) ? 1 : (pressed & PAD_LEFT) ? -1 : 0;
    GameOptionsRecord &o = GameOptions;
    // When own_options() holds, the change goes through own_sound_change and GameOptions is left
    // alone here.
    if (dir && own_options()) {
        if (PauseChoice == 0 || PauseChoice == 2)
            menu_sfx(400);
        if (PauseChoice <= 2)
            own_sound_change(pad, PauseChoice, dir);
    } else if (dir) {
        if (PauseChoice == 0) {
            o.stereo = o.stereo ? 0 : 1;
            menu_sfx(400);
            if (o.stereo)
                sound_set_stereo();
            else
                sound_set_mono();
        } else if (PauseChoice == 1 || PauseChoice == 2) {
            // Both volumes share one path in steps of 5. The clamp catches values off the grid: 98
            // plus 5 gives 103 and is stored as 100, and 3 minus 5 gives -2 and is stored as 0.
            int32_t &volume = PauseChoice == 1 ? o.music_volume : o.effects_volume;
            if (dir < 0 && volume > 0)
                volume -= 5;
            if (dir > 0 && volume <= 99)
                volume += 5;
            volume = std::clamp(volume, 0, 100);
            if (PauseChoice == 2)
                menu_sfx(400);
        }
    }
    const int32_t cross = PauseChooseUpDown(pad, 3);
    // The bits are read again after the choice step; with PAUSE_ON clear, the page must not touch
    // the choice any more.
    if (!(GameInfoState.PauseBits & PAUSE_ON))
        return 0;
    if (cross || (pause_pressed(pad) & PAD_TRIANGLE)) {
        // PauseLastChoice 0 brings back the options list. music_pause undoes the continue_music
        // that pause_options did on the way in.
        PauseChoice = PauseLastChoice = 0;
        music_pause();
        menu_sfx(405);
    }
    return 0;
}

static int32_t controller_page()
{
    // The clamp keeps p inside the four rumble settings whatever PlayerCount holds.
    const int32_t players = std::clamp<int32_t>(GameInfoState.PlayerCount, 0, 4);
    for (int32_t p = 0; p < players; p++) {
        // Each player toggles their own pad's rumble, while only the pad that paused can leave the
        // page.
        if (!(pause_pressed(p) & PAD_SQUARE) || !(Pads[p].status & PAD_CAN_RUMBLE))
            continue;
        GameOptions.rumble[p] = GameOptions.rumble[p] ? 0 : 1;
        pad_rumble_small(p, 10);
        menu_sfx(405);
    }
    if (pause_pressed(PausePad) & (PAD_CROSS | PAD_TRIANGLE)) {
        // Row 1 is the row that opened this page, so the list comes back with it selected.
        PauseChoice = 1;
        PauseLastChoice = 0;
        menu_sfx(405);
    }
    return 0;
}

static int32_t video_page()
{
    const int32_t pad = PausePad;
    const uint32_t pressed = pause_pressed(pad);
    if ((pressed & (PAD_LEFT | PAD_RIGHT)) && own_press(pad)) {
        video_option_change(PauseChoice, (pressed & PAD_RIGHT) ? 1 : -1);
        menu_sfx(400);
    }
    // Rows count from 0, so the last one is the option count less one. The result is not needed:
    // leaving is decided below from the presses read at the top.
    PauseChooseUpDown(pad, video_option_count() - 1);
    if (!(GameInfoState.PauseBits & PAUSE_ON))
        return 0;
    if (pressed & (PAD_CROSS | PAD_TRIANGLE)) {
        PauseChoice = 2;
        PauseLastChoice = 0;
        menu_sfx(405);
    }
    return 0;
}

int32_t pause_options()
{
    switch (PauseLastChoice) {
    case 1: return sound_page();
    case 2: return controller_page();
    case 3: return video_page();
    default: break;
    }
    const int32_t cross = PauseChooseUpDown(PausePad, 3);
    if (!(GameInfoState.PauseBits & PAUSE_ON))
        return 0;
    if (cross) {
        if (PauseChoice == 3) {
            GameInfoState.PauseBits &= ~PAUSE_OPTIONS;
        } else {
            // Row n opens page n + 1, because 0 stands for the list itself: row 2 gives
            // PauseLastChoice 3, the video page. Row 3 has no page and closes the options.
            PauseLastChoice = PauseChoice + 1;
            if (PauseLastChoice == 1)
                continue_music();
        }
        PauseChoice = 0;
        menu_sfx(402);
    } else if (pause_pressed(PausePad) & PAD_TRIANGLE) {
        // Only the options bit goes, so a PAUSE_HUB bit set beside it still selects the hub's menu
        // afterwards.
        GameInfoState.PauseBits &= ~PAUSE_OPTIONS;
        PauseChoice = 0;
    }
    return 0;
}

// ---- pages

// A slot of the mode text is followed only when it points into the converted items (a mod's
// file may leave any value there).
static const void *mode_text_item(uint64_t slot, size_t bytes)
{
    const uintptr_t p = (uintptr_t)slot;
    const uintptr_t lo = (uintptr_t)ModeTextData, hi = lo + sizeof ModeTextData;
    if (p < lo || p + bytes > hi || (p & 7))
        return nullptr;
    return (const void *)p;
}

// Walks from entry 0 because a zero slot ends the set: with two pages and then a zero, index 2
// gives null. Each slot's own address is checked before it is read.
static const PlaceRecord *page_at(const uint64_t *set, int32_t index)
{
    if (!set || index < 0)
        return nullptr;
    for (int32_t i = 0; i <= index; i++)
        if (!mode_text_item((uint64_t)(uintptr_t)(set + i), 8) || set[i] == 0)
            return nullptr;
    return (const PlaceRecord *)mode_text_item(set[index], sizeof(PlaceRecord));
}

static void show_page()
{
    // The callers have already checked this index, or step back from one that passed, so PauseRec
    // is not null here.
    PauseRec = page_at(PauseRecSet, PauseRecIndex);
    PlaceEngineSlot(0, PauseRec);
}

// Returns 1 when the first page is up. On a 0 the shared page state is left as it was, since
// nothing is written before the last check.
int32_t pause_open_pages(int32_t entry)
{
    const int32_t level = GameInfoState.LevelNumber;
    const auto *sets = (const uint64_t *const *)PauseMenuSets;
    if (!sets || level < 0 || level >= ModeTextLevels || !sets[level])
        return 0;
    // The mode text keeps nine screens a level: the last kind's rules have none.
    if (entry < 0 || entry >= ModeTextScreens)
        return 0;
    const uint64_t *set = (const uint64_t *)mode_text_item(sets[level][entry], 8);
    if (!set || !page_at(set, 0))
        return 0;
    PauseRecSet = set;
    PauseRecIndex = 0;
    show_page();
    return 1;
}

void SetPauseRecs(int32_t, int32_t key, int32_t intro)
{
    // Entries come in pairs, intro then rules. Key 5 gives k 2, so its intro is entry 4 and its
    // rules entry 5.
    const int32_t k = key == 3 ? 3 : key == 4 ? 4 : key == 5 ? 2 : key == 6 ? 1 : 0;
    pause_open_pages(2 * k + (intro ? 0 : 1));
}

int32_t PauseRecNext()
{
    if (PauseRecSet && page_at(PauseRecSet, PauseRecIndex + 1)) {
        PauseRecIndex++;
        show_page();
        return 1;
    }
    // Past the last page the set is dropped, which also makes PauseRecPrev and PauseRecValue do
    // nothing. Slot 0 stays placed until pages_done kills it.
    PauseRecSet = nullptr;
    PauseRec = nullptr;
    return 0;
}

void PauseRecPrev()
{
    if (!PauseRecSet || PauseRecIndex <= 0)
        return;
    PauseRecIndex--;
    show_page();
    menu_sfx(405);
}

int32_t PauseRecValue()
{
    if (!PauseRec)
        return 0;
    const PlaceRecord *r = PauseRec;
    const PlaceRecord *end = (const PlaceRecord *)(ModeTextData + sizeof ModeTextData);
    // Skips records of a kind above 1 and stops at kind 1, at the list's end or at the end of the
    // data. The bound is tested first, so a partial record is never read.
    while (r + 1 <= end && r->kind > 1)
        r++;
    if (r + 1 > end || r->kind != 1)
        return 0;
    return (uint16_t)r->x;
}

static void pages_done()
{
    menu_sfx(401);
    KillEngineSlot(0);
}

int32_t pause_rules_pages()
{
    const uint32_t pressed = pause_pressed(PausePad);
    if (pause_soft_reset(PausePad))
        return 0;
    if (pressed & PAD_CROSS) {
        if (PauseRecNext()) {
            menu_sfx(405);
        } else {
            pages_done();
            // Makes the next DrawHudEntries pass leave out its text; that pass counts the hold
            // back to 0.
            PauseTextHold = 1;
            PauseChoice = 0;
            GameInfoState.PauseBits &= ~PAUSE_RULES;
        }
    } else if (pressed & PAD_TRIANGLE) {
        PauseRecPrev();
    }
    return 0;
}

int32_t pause_intro_pages()
{
    GameInfo &g = GameInfoState;
    // The secret room has no pages to turn; DrawPauseMenu shows only a banner there.
    if (g.LevelNumber == LEVEL_SECRET_ROOM)
        return 1;
    const uint32_t pressed = pause_pressed(PausePad);
    if (pressed & PAD_CROSS) {
        if (PauseRecNext()) {
            menu_sfx(405);
        } else {
            pages_done();
            if (g.PauseBits & PAUSE_END_BATTLE) {
                // The pages were opened from the battle end menu: dropping just this bit returns
                // to that menu.
                g.PauseBits &= ~PAUSE_PAGES;
            } else {
                // Otherwise the pause itself ends: every bit except these two is cleared and the
                // sound resumes.
                g.PauseBits &= PAUSE_ROUND_OFF | PAUSE_LEAVING;
                PausePad = 0;
                sound_resume();
            }
            PauseChoice = 0;
        }
    } else if (pressed & PAD_TRIANGLE) {
        PauseRecPrev();
    }
    // The battle end menu's rules keep the round's end going behind them.
    return (g.PauseBits & PAUSE_END_BATTLE) ? 1 : 0;
}

// ---- end menus

int32_t pause_battle_end()
{
    GameInfo &g = GameInfoState;
    if (!ProcessPauseUD(0, 3))
        return 1;
    menu_sfx(405);
    switch (PauseChoice) {
    case 3:
        g.PauseBits &= ~PAUSE_END_BATTLE;
        ExitToTitles();
        Unpause();
        break;
    case 2:
        PausePad = PauseChoice = 0;
        g.ExitFlags |= 0x8002;
        g.PauseBits = (g.PauseBits & PAUSE_ROUND_OFF) | PAUSE_LEAVING;
        sound_resume();
        break;
    case 1:
        SetPauseRecs(0, pause_play_key(), 0);
        // Follows SetPauseRecs, which places slot 0 anew. PAUSE_END_BATTLE stays set, so
        // pause_intro_pages knows where to return.
        SetPauseY(PauseMenuY);
        g.PauseBits |= PAUSE_PAGES;
        break;
    default:
        Unpause();
        CupTimer = 0; // the round result acts on the choice
        break;
    }
    return 1;
}

int32_t pause_adventure_end()
{
    const uint32_t pressed = pause_pressed(0);
    // Two rows without wrapping: Up on row 0 and Down on row 1 do nothing and make no sound.
    if ((pressed & PAD_UP) && PauseChoice > 0) {
        PauseChoice--;
        menu_sfx(400);
    }
    if ((pressed & PAD_DOWN) && PauseChoice < 1) {
        PauseChoice++;
        menu_sfx(400);
    }
    if (pressed & (PAD_CROSS | PAD_START)) {
        menu_sfx(402);
        CupTimer = 0; // the round result acts on the choice
        PausePad = 0;
        // PauseChoice keeps the chosen row, because it is still to be read after the menu closes.
        GameInfoState.PauseBits &= ~(PAUSE_ON | PAUSE_END_LOST);
    }
    return 1;
}
