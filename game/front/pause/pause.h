// The pause menu over a level: who paused, its screens' input, the level's intro and rules
// pages, the end-of-round menus, quitting and leaving. Its whole state is the level flags word
// (GameInfoState.PauseBits, PAUSE_* below) so that the level's other code sees the pause.
//
//   UpdatePause () -> 1 when the level runs this step, 0 while it is held (then the screen of
//                     the current state is drawn); called first in every step of the level
//   Unpause ()        back to the game: PausePad, PauseChoice 0, flags &= 0x4000010, sound resumed
//   RequestQuit ()    the level ends: flags |= 0x10, exit flags |= 0x8002
//   pause_go_save ()  unpauses, exit flag 0x200 (the level starts again afterwards) and goes to
//                     the save screen
//   pause_play_key () -> the kind of play: 3 gold relic, 4 platinum relic, 5 gem, 6 crystal, 0 other
// Input helpers (pad 0..7; the presses are the pad's newly pressed buttons)
//   PauseChooseUpDown (pad, last) -> Cross press or 0: Up / Down move PauseChoice in 0..last
//                     (sound 400); a Start press (not with Select) unpauses and gives 0
//   PauseChooseYesNo (pad) -> the same with Left (0, yes) and Right (1, no)
//   ProcessPauseUD (pad, last) -> the Cross or Start press; never unpauses
//   PauseExitPressed () -> 1 for a Cross or Start press of PausePad (not the soft reset)
// Pages (engine slot 0 shows the page; the lists come with the level's mode text)
//   SetPauseRecs (ignored, key, intro)   the first intro (1) or rules (0) page of the kind of
//                     play of key; a missing list changes nothing
//   PauseRecNext () -> 1 with the next page placed; 0 at the end (the list is forgotten)
//   PauseRecPrev ()   the previous page (sound 405), if any
//   PauseRecValue () -> the value a page's end row carries (kind 1), else 0
//   pause_open_pages (entry) -> 1 with entry 2k (intro) or 2k + 1 (rules) of kind of play k
//                     of the current level's set on its first page; 0 when it has none
// State
//   PausePad, PauseFlashItem (-1 none), PauseChoice, PauseLastChoice (options page: 0 list,
//   1 sound, 2 controller, 3 video), PauseTextHold (steps the texts are not drawn),
//   PauseRecSet, PauseRecIndex, PauseRec (the pages on screen)
//   PausePadScreen    the missing-controller panel: text rows (kind 5 a text row, -1 ends the
//                     list) and the panel's two height words (written by the level's pad check)
//   PauseMenuSetsByLang[5]   the page sets by language (the mode text's screens)
//
// Game thread only.
#pragma once
#include <cstdint>

#include "game/front/pause/pausetext.h"
#include "game/level/level.h" // PausePad, PausePadScreen: the level's pad check writes them

struct PlaceRecord;

enum : uint32_t {
    PAUSE_ON = 0x1,
    PAUSE_QUIT = 0x4,
    PAUSE_HUB = 0x8,
    PAUSE_LEAVING = 0x10,
    PAUSE_END_LOST = 0x20,
    PAUSE_PAGES = 0x40,
    PAUSE_RULES = 0x80,
    PAUSE_OPTIONS = 0x100,
    PAUSE_END_BATTLE = 0x200,
    PAUSE_END_ADVENTURE = 0x400,
    PAUSE_PAD_SCREEN = 0x4000,
    PAUSE_EXIT = 0x8000,
    PAUSE_CHEATS = 0x10000,
    PAUSE_WAS_ON = 0x1000000,
    PAUSE_DEMO = 0x2000000,
    PAUSE_ROUND_OFF = 0x4000000,
    PAUSE_STATE_MASK = 0x23F8FEC,
};

extern const void *const PauseMenuSetsByLang[5];
extern int32_t PauseFlashItem;
extern int32_t PauseChoice;
extern int32_t PauseLastChoice;
extern int32_t PauseTextHold;
extern const uint64_t *PauseRecSet;
extern int32_t PauseRecIndex;
extern const PlaceRecord *PauseRec;

int32_t UpdatePause();
void Unpause();
void RequestQuit();
void pause_go_save();
int32_t pause_play_key();
int32_t PauseChooseUpDown(int32_t pad, int32_t last);
int32_t PauseChooseYesNo(int32_t pad);
int32_t ProcessPauseUD(int32_t pad, int32_t last);
int32_t PauseExitPressed();
void SetPauseRecs(int32_t ignored, int32_t key, int32_t intro);
int32_t PauseRecNext();
void PauseRecPrev();
int32_t PauseRecValue();
// The last row of the main menu: 3, + 1 outside the adventure, + 1 while cheats are armed.
int32_t pause_last_row();
int32_t pause_hub_level();
int32_t pause_warp_room();

// Opens entry `entry` of the current level's page set (2k intro, 2k + 1 rules of kind of play k)
// on its first page in slot 0; 1 when the list exists, 0 (nothing changed) when it is missing.
int32_t pause_open_pages(int32_t entry);
// The save screen: SaveScreenProcess next, behind a fade of step 512 (savemenu.cpp).
void pause_open_save_screen();

void UpdatePauseSlide(int32_t snap);
