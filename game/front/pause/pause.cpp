// The pause menu: who pauses, the pause edges (sound, motors), and the main, hub and
// confirmation screens; the options, pages and end menus are in pause_screens.cpp.
#include "game/front/pause/pause.h"

#include <algorithm>

#include "game/core/ovlsection.h"
#include "game/front/panel/countdown.h"
#include "game/level/enginepool.h"
#include "game/front/panel/panel.h"
#include "game/front/pause/pausestats.h"
#include "game/front/screens_local.h"
#include "game/hero/hero.h"
#include "game/level/levelexit.h"
#include "game/shell/gameinfo.h"
#include "game/shell/pads.h"
#include "game/shell/process.h"
#include "game/shell/shell.h"
#include "game/front/cheatmenu.h"
#include "game/text/modetext.h"
#include "game/text/systext.h"
#include "platform/settings.h"
#include "sound/sound.h"
#include "sound/vab.h"
#include "pause_local.h"

// The player who paused, for the display; look_for_pause sets it together with PausePad and resets
// it to -1 on steps where it looks and finds no press. PausePad is what the menus read input from,
// and Unpause resets that one but leaves this alone.
OVL_GAME int32_t PauseFlashItem = -1;
// Every language shows the mode text's screens (translated as they are drawn).
const void *const PauseMenuSetsByLang[5] = {PauseMenuTexts, PauseMenuTexts, PauseMenuTexts, PauseMenuTexts,
                                            PauseMenuTexts};
// The highlighted row, shared by the screens here and by the end-of-round menus: Cups_Update reads
// it to choose between replay, quit and the rest. Screens therefore set it when they open or
// close.
OVL_GAME int32_t PauseChoice;
OVL_GAME int32_t PauseLastChoice;
OVL_GAME int32_t PauseTextHold;

// A pad number out of range reads as no buttons, so the helpers built on this need no check of
// their own.
uint32_t pause_pressed(int32_t pad)
{
    return pad >= 0 && pad < PAD_SLOTS ? (uint32_t)Pads[pad].pad_pressed : 0;
}

// Select and Start held together (the soft reset) block the pause actions of Start.
int32_t pause_soft_reset(int32_t pad)
{
    if (pad < 0 || pad >= PAD_SLOTS)
        return 0;
    const uint32_t held = (uint32_t)Pads[pad].pad_held;
    // Both bits must be down; Start alone is not the reset.
    return (held & (PAD_SELECT | PAD_START)) == (PAD_SELECT | PAD_START);
}

static int32_t start_pressed(int32_t pad)
{
    return (pause_pressed(pad) & PAD_START) && !pause_soft_reset(pad);
}

int32_t pause_hub_level()
{
    return level_mode_kind(GameInfoState.LevelNumber) == MODE_KIND_HUB;
}

// The 0 or 1 is also used as a number: hub_menu adds it to its row count.
int32_t pause_warp_room()
{
    const int32_t row = WarpRoomIndex(GameInfoState.LevelNumber);
    return row >= 0 && row <= 4;
}

int32_t pause_play_key()
{
    const uint32_t kind = GameInfoState.GameKind;
    // Bit 0x8 counts only beside 0x20: 0x24 gives 3 and 0x2C gives 4. The results 3 to 6 are the
    // same numbers game_kind_key gives for those kinds.
    if (kind & 0x20)
        return (kind & 0x8) ? 4 : 3;
    if (kind & 0x40)
        return 5;
    if (kind & 0x80)
        return 6;
    return 0;
}

// This limit has to agree with the row switches in main_menu and hub_menu: the cheats row is last
// in both and can be reached only when it is counted here.
int32_t pause_last_row()
{
    int32_t last = 3;
    if (!(GameInfoState.GameKind & 4))
        last++;
    if (pause_cheats_armed())
        last++;
    return last;
}

void Unpause()
{
    PausePad = 0;
    PauseChoice = 0;
    // Everything but these two bits is cleared, PAUSE_WAS_ON included. pause_edges then sees no
    // change on the next step, so the sound has to be resumed here or it would stay paused.
    GameInfoState.PauseBits &= PAUSE_ROUND_OFF | PAUSE_LEAVING;
    sound_resume();
}

// With PAUSE_LEAVING set, UpdatePause returns 0 early, so the level is held and no menu is drawn
// or answered.
void RequestQuit()
{
    GameInfoState.PauseBits |= PAUSE_LEAVING;
    GameInfoState.ExitFlags |= 0x8002;
}

void pause_go_save()
{
    Unpause();
    GameInfoState.ExitFlags |= 0x200;
    pause_open_save_screen();
}

static void move_choice(int32_t pad, int32_t last, uint32_t less, uint32_t more)
{
    const uint32_t pressed = pause_pressed(pad);
    if (pressed & less) {
        PauseChoice--;
        menu_sfx(400);
    }
    if (pressed & more) {
        PauseChoice++;
        menu_sfx(400);
    }
    // The choice stops at the ends and does not wrap: Up on row 0 gives -1 and is set back to 0,
    // though the sound has played. The max keeps the upper bound from falling below the lower one,
    // which std::clamp does not allow.
    PauseChoice = std::clamp(PauseChoice, 0, std::max(last, 0));
}

int32_t PauseChooseUpDown(int32_t pad, int32_t last)
{
    move_choice(pad, last, PAD_UP, PAD_DOWN);
    // Start is tested before Cross, so with both pressed in one step the game resumes and the row
    // is not chosen. The caller sees 0, the same as for no press.
    if (start_pressed(pad)) {
        Unpause();
        return 0;
    }
    return (int32_t)(pause_pressed(pad) & PAD_CROSS);
}

int32_t PauseChooseYesNo(int32_t pad)
{
    const uint32_t pressed = pause_pressed(pad);
    const int32_t was = PauseChoice;
    if (pressed & PAD_LEFT)
        PauseChoice = 0;
    if (pressed & PAD_RIGHT)
        PauseChoice = 1;
    // Compared with the old choice so that pressing toward the side already chosen is silent,
    // unlike in move_choice.
    if (PauseChoice != was)
        menu_sfx(400);
    if (start_pressed(pad)) {
        Unpause();
        return 0;
    }
    return (int32_t)(pressed & PAD_CROSS);
}

// Start counts as a choice here, and Select held with it makes no difference.
int32_t ProcessPauseUD(int32_t pad, int32_t last)
{
    move_choice(pad, last, PAD_UP, PAD_DOWN);
    return (int32_t)(pause_pressed(pad) & (PAD_CROSS | PAD_START));
}

int32_t PauseExitPressed()
{
    return (pause_pressed(PausePad) & (PAD_CROSS | PAD_START)) && !pause_soft_reset(PausePad) ? 1 : 0;
}

static void open_rules()
{
    // The page is put in place before the flag, so it is there when the next step's state calls
    // pause_rules_pages.
    SetPauseRecs(0, pause_play_key(), 0);
    GameInfoState.PauseBits |= PAUSE_RULES;
}

static void open_options()
{
    GameInfoState.PauseBits |= PAUSE_OPTIONS;
    PauseChoice = PauseLastChoice = 0;
}

static void open_confirm(uint32_t bit)
{
    GameInfoState.PauseBits |= bit;
    // 1 is No, so pressing Cross again without moving cancels instead of leaving.
    PauseChoice = 1;
}

static void open_cheats()
{
    GameInfoState.PauseBits |= PAUSE_CHEATS;
    PauseChoice = 0;
}

static int32_t main_menu()
{
    GameInfo &g = GameInfoState;
    // PAUSE_STATE_MASK leaves these bits out, so a level held by PAUSE_PAD_SCREEN arrives here as
    // state 0. Returning keeps it held without letting the hidden menu take input.
    if (g.PauseBits & 0x7000)
        return 0;
    const int32_t last = pause_last_row();
    if (!PauseChooseUpDown(PausePad, last))
        return 0;
    // Clears the bits of the other screens but keeps PAUSE_ON, PAUSE_LEAVING and the high bits, so
    // the row chosen below opens its screen from a clean state word.
    g.PauseBits &= 0xFFC070D3u;
    menu_sfx(402);
    const int32_t row = PauseChoice;
    // With bit 4 set there is one leaving row, which quits from the tie breaker and exits
    // elsewhere. Otherwise exit and quit have a row each and cheats move from 4 to 5.
    if (g.GameKind & 4) {
        switch (row) {
        case 0: Unpause(); break;
        case 1: open_rules(); break;
        case 2: open_options(); break;
        case 3: open_confirm(g.LevelNumber == LEVEL_TIE_BREAKER ? PAUSE_QUIT : PAUSE_EXIT); break;
        case 4: open_cheats(); break;
        }
    } else {
        switch (row) {
        case 0: Unpause(); break;
        case 1: open_rules(); break;
        case 2: open_options(); break;
        case 3: open_confirm(PAUSE_EXIT); break;
        case 4: open_confirm(PAUSE_QUIT); break;
        case 5: open_cheats(); break;
        }
    }
    return 0;
}

static int32_t hub_menu()
{
    const int32_t warp = pause_warp_room();
    // The hub has no rules row, hence the -1; a warp room adds the save row. With bit 4 of
    // GameKind set and cheats unarmed, a warp room gives 3 - 1 + 1 = 3.
    const int32_t last = pause_last_row() - 1 + warp;
    if (!PauseChooseUpDown(PausePad, last))
        return 0;
    int32_t row = PauseChoice;
    if (warp && row == 2) {
        menu_sfx(402);
        pause_go_save();
        return 0;
    }
    // Takes the save row out of the count so one switch serves both layouts: row 3 in a warp room
    // becomes 2, the quit question.
    if (warp && row > 2)
        row--;
    switch (row) {
    case 0: Unpause(); break;
    case 1: open_options(); break;
    case 2: open_confirm(PAUSE_QUIT); break;
    case 3: open_cheats(); break;
    }
    menu_sfx(402);
    return 0;
}

static int32_t quit_confirm()
{
    const int32_t cross = PauseChooseYesNo(PausePad);
    // Start may have unpaused inside PauseChooseYesNo. PAUSE_ON is then gone and PauseChoice
    // already 0, so the rest of the step must not run.
    if (!(GameInfoState.PauseBits & PAUSE_ON))
        return 0;
    if (cross && PauseChoice == 0) {
        ExitToTitles();
    } else if (cross || (pause_pressed(PausePad) & PAD_TRIANGLE)) {
        PauseChoice = 0;
        // Only the question's own bit is removed. PAUSE_HUB stays if it was set, so the player
        // returns to the menu the question was opened from.
        GameInfoState.PauseBits &= ~PAUSE_QUIT;
    }
    return 0;
}

static int32_t exit_confirm()
{
    GameInfo &g = GameInfoState;
    const int32_t cross = PauseChooseYesNo(PausePad);
    if (!(g.PauseBits & PAUSE_ON))
        return 0;
    if (cross && PauseChoice == 0) {
        // Leaving a trophy challenge once someone has two cups counts as a loss there.
        const int32_t level = g.LevelNumber;
        // With cups of 0, 2, 0, 0 and a count of 1, the count becomes 2; at 3 it stays. Nothing is
        // added once the level's trophy is won. match_decided raises the same count when a
        // computer player wins the match.
        if ((g.GameKind & 0x10) && level >= 0 && level < 33 && !g.Trophies[level]) {
            bool ahead = false;
            for (int32_t h = 0; h < 4; h++)
                ahead = ahead || g.HandicapSteps[h] > 1;
            if (ahead && g.LevelTuning[level] < 3)
                g.LevelTuning[level]++;
        }
        g.PauseBits |= PAUSE_LEAVING;
        g.ExitFlags |= 0x8002;
    } else if (cross || (pause_pressed(PausePad) & PAD_TRIANGLE)) {
        PauseChoice = 0;
        g.PauseBits &= ~PAUSE_EXIT;
    }
    return 0;
}

static int32_t automatic_player()
{
    const Settings *s = settings();
    return s && (s->aim || s->adventure);
}

// The menu of the current state; 1 when the level runs this step.
static int32_t paused_step(uint32_t state)
{
    GameInfo &g = GameInfoState;
    // A demo's round that ends opens its end menu over the demo's own state: the menu is what
    // runs then (left alone, no state would match and the menu could never be answered).
    if (state != PAUSE_DEMO)
        state &= ~PAUSE_DEMO;
    switch (state) {
    case 0: return main_menu();
    case PAUSE_HUB: return hub_menu();
    case PAUSE_QUIT:
    case PAUSE_QUIT | PAUSE_HUB: return quit_confirm();
    case PAUSE_EXIT: return exit_confirm();
    case PAUSE_OPTIONS:
    case PAUSE_OPTIONS | PAUSE_HUB: return pause_options();
    case PAUSE_RULES:
    case PAUSE_RULES | PAUSE_HUB: return pause_rules_pages();
    case PAUSE_PAGES:
    case PAUSE_PAGES | PAUSE_HUB:
    // This pair arises when choice 1 of the battle's end menu adds PAUSE_PAGES while
    // PAUSE_END_BATTLE is still set.
    case PAUSE_PAGES | PAUSE_END_BATTLE: return pause_intro_pages();
    case PAUSE_END_BATTLE: return pause_battle_end();
    case PAUSE_END_LOST:
    case PAUSE_END_ADVENTURE: return pause_adventure_end();
    case PAUSE_CHEATS:
    case PAUSE_CHEATS | PAUSE_HUB: CheatMenuUpdate(); return 0;
    // A touched pad does not leave the demo at once: it sets the time to 0, and UpdatePause goes
    // to the titles on the next step. A test run ignores the pads.
    case PAUSE_DEMO:
        if (joypad_idle_count <= 0 && !(settings() && settings()->test_run))
            g.DemoTimeLeft = 0;
        if (g.LevelFrames & 0x10)
            DrawHudEntries(PauseDemoLabel, 112);
        return 1;
    default:
        PausePad = PauseChoice = 0;
        g.PauseBits |= PAUSE_ON;
        return 0;
    }
}

static void pause_edges()
{
    GameInfo &g = GameInfoState;
    const uint32_t on = g.PauseBits & PAUSE_ON;
    // The end screens and pages cause no pause sound or motor reset. PAUSE_WAS_ON is still noted,
    // so the sound is resumed if PAUSE_ON later goes without Unpause.
    if (g.PauseBits & (PAUSE_END_LOST | PAUSE_PAGES | PAUSE_END_BATTLE | PAUSE_END_ADVENTURE)) {
        if (on)
            g.PauseBits |= PAUSE_WAS_ON;
        return;
    }
    // The two flags are different bits, so they are compared as yes or no; equal means there is no
    // edge.
    if (!on == !(g.PauseBits & PAUSE_WAS_ON))
        return;
    if (on) {
        pads_reset_rumble();
        sound_pause();
        menu_sfx(403);
        g.PauseBits |= PAUSE_WAS_ON;
    } else {
        sound_resume();
        g.PauseBits &= ~PAUSE_WAS_ON;
    }
}

// Nobody has paused: the first player whose Start is new pauses (a hero that is out can't,
// except player 1 and in the hub). 1 when the level runs.
static int32_t look_for_pause()
{
    GameInfo &g = GameInfoState;
    // After the round is decided Start is ignored, except while exit flag 0x1000 marks the start
    // countdown.
    if ((g.PauseBits & PAUSE_ROUND_OFF) && !(g.ExitFlags & 0x1000))
        return 1;
    PausePad = 0;
    PauseFlashItem = -1;
    const int32_t hub = pause_hub_level();
    const int32_t players = hub ? 1 : std::clamp<int32_t>(g.PlayerCount, 0, 4);
    for (int32_t p = 0; p < players; p++) {
        if (!start_pressed(p))
            continue;
        if (Heroes[p].status >= 0x800 && p != 0 && !hub)
            continue;
        PausePad = PauseFlashItem = p;
        PauseChoice = 0;
        // PAUSE_HUB makes paused_step choose hub_menu from the next step on; without it the state
        // is 0 and main_menu runs.
        g.PauseBits |= hub ? (PAUSE_ON | PAUSE_HUB) : PAUSE_ON;
        StatsPageWanted = 1;
        DrawAdventureStats(1);
        return 0;
    }
    return 1;
}

int32_t UpdatePause()
{
    GameInfo &g = GameInfoState;
    if (automatic_player() && (g.LevelFrames & 0x10)) {
        PauseTexts[PAUSE_TEXT_DEMO] = "TESTING";
        // The font page is put back afterwards, so later text does not pick up the label's page.
        const int32_t page = FontPage;
        FontPage = 0;
        DrawHudEntries(PauseDemoLabel, 112);
        FontPage = page;
    }
    if (g.PauseBits & PAUSE_LEAVING)
        return 0;
    const int32_t kind = level_mode_kind(g.LevelNumber);
    // The hub goes on past this test even with these exit flags set; other levels are held.
    if ((g.ExitFlags & 0x8008) && kind != MODE_KIND_HUB)
        return 0;
    if (g.LevelNumber == LEVEL_PODIUM || kind == MODE_KIND_TITLES || g.CreditsRunning)
        return 1;
    if (g.DemoPlaying) {
        if (g.DemoTimeLeft > 0) {
            // When the time is already 0 the demo ends on this step, and clearing both demo marks
            // keeps ExitToTitles from being called again from here.
            g.DemoTimeLeft--;
        } else {
            ExitToTitles();
            g.DemoPlaying = 0;
            g.PauseBits &= ~PAUSE_DEMO;
        }
    }
    // Runs before look_for_pause, so the sound and motor change for a new pause comes on the step
    // after the press.
    pause_edges();
    int32_t runs;
    // The test is wider than PAUSE_ON: the pad screen and a running demo also go to paused_step,
    // which for a demo returns 1 and lets the level run.
    if (!(g.PauseBits & (PAUSE_ON | 0x7000 | PAUSE_DEMO)))
        runs = look_for_pause();
    else
        runs = paused_step(g.PauseBits & PAUSE_STATE_MASK);
    // Passes on whether the level runs this step, so the countdown can tell a held step from a
    // running one.
    if (g.ExitFlags & 0x1000)
        UpdateWinCounter(runs);
    // The end menus (and the rules opened from the battle's) keep the level running behind
    // them, yet they are menus to read and answer: drawing only the screens that hold the
    // level left them an empty box, so they are drawn every step they are up.
    if (runs && !(g.PauseBits & PAUSE_ON))
        return 1;
    DrawPauseMenu();
    return runs;
}
