// The memory-card screens: the save menu, the load menu and the question that leads to either.
// All three draw through one render hook (RenderSaveMenu), which also turns a model behind
// them; their update does nothing. Pad 1's newly pressed buttons drive them.
//
// Processes (run by ProcessControl)
//   SaveScreenProcess    {InitSaveMenu, UpdateSaveScreen, RenderSaveMenu, ClearEngineSlots}:
//                        the four slots; a chosen slot asks for the save's name (the name
//                        entry, game/front/save/nameentry.h), then the whole game state goes into
//                        the slot and the slot files; leaving restarts the level without a
//                        load (RetryProcess, exit flag 0x200)
//   SaveScreenProcess2   {InitCardPromptMenu, ...}: a used slot chosen copies its game state
//                        into the game and loads its level (LevelLoadProcess)
//   SaveMenuAnims        {InitCardMenu, ...}: the question, which hands over to either menu
// Slots: 1 the message box, 2 the highlight, 3 the statistics and prompts, 4..7 the save
//   slots (slot 0 top left, 1 top right, 2 bottom left, 3 bottom right), 8 the turning model.
// Steps and states
//   SaveMenuStep         0 the question, 1 the save menu, 2 the load menu
//   SaveMenuYesNo        the question's choice: 1 save, 2 load
//   SaveMenuState        the save menu: SAVE_CHOOSE, SAVE_CONFIRM, SAVE_NAMING, SAVE_SAVING,
//                        SAVE_DONE, SAVE_FAILED, SAVE_LEAVING
//   CardPromptStep       the load menu: 0 choosing, 3 leaving
//   CardSlotIndex        the selected slot 0..3
//   CardBufferStamp      the CardSaveSum the panels were built for (1234 at each opening)
// Panels
//   ShowCardSlots ()     the four slot panels, the statistics panel and the selected slot's
//                        statistics; RefreshCardSlots () the same with the highlight placed
//   ShowCardSlotStats (save, empty)   the five award counts and their layout row
//   EngineSetSlot3Digits (row)        the statistics groups placed by a Slot3DigitSrc row
// Saves
//   SaveHeroChoice (slot)     the game into the slot (head, options copy, whole GameInfo)
//   RestoreHeroChoice (slot)  the slot into the game (achievements told, options restored)
//   CardSlotEmpty (slot) -> 1 when its first word is 0
//   GameCount105, GameExtra105, GameSum126, GameSum147 (game) -> relics won, platinum
//                        extras, gems, crystals
//
// Game thread only.
#pragma once
#include <cstdint>

struct GameInfo;
struct Process;
struct ProcessController;
struct SaveSlot;

enum : int32_t {
    SAVE_CHOOSE = 0,
    SAVE_SAVING = 1,
    SAVE_FAILED = 2,
    SAVE_NAMING = 3,
    SAVE_LEAVING = 4,
    SAVE_DONE = 5,
    SAVE_CONFIRM = 7,
};

extern Process SaveScreenProcess, SaveScreenProcess2, SaveMenuAnims;

extern int32_t SaveMenuStep, SaveMenuYesNo, SaveMenuState, CardPromptStep, CardSlotIndex;
extern uint32_t CardBufferStamp;
extern char CardStatsText[5][3]; // the selected slot's five counts, two digits each
extern char PercentText[4][5];   // each slot's completion, "042%"
extern char CardNameText[4][9];  // each slot's name as shown

void InitSaveMenu();
void InitCardPromptMenu();
void InitCardMenu();
void UpdateSaveScreen();
void RenderSaveMenu(ProcessController *runner);
void ClearEngineSlots();

void UpdateSaveMenu();
void UpdateCardPrompt();
void UpdateCardSlots();
void ShowCardSlots();
void ShowCardSlot(const SaveSlot *save, int32_t slot, int32_t empty, int32_t x, int32_t y);
void ShowCardSlotStats(const SaveSlot *save, int32_t empty);
void EngineSetSlot3Digits(int32_t row);
void GameSetSlot3Digits(int32_t row);
void RefreshCardSlots();
void ShowSaveScreen();

void SaveHeroChoice(SaveSlot *slot);
void RestoreHeroChoice(const SaveSlot *slot);
int32_t CardSlotEmpty(const SaveSlot *slot);

int32_t GameCount105(const GameInfo *game);
int32_t GameExtra105(const GameInfo *game);
int32_t GameSum126(const GameInfo *game);
int32_t GameSum147(const GameInfo *game);

// The screens' texts by language (GameInfo's language), for the lines the menus show.
extern const char *const LangSaveGame[5], *const LangSelectAGameSave[5], *const LangSaveOrExit[5],
    *const LangPressButtonToOverwrite[5], *const LangPressButtonToExitWithoutSaving[5],
    *const LangSelectGameToLoad[5], *const LangPressButtonToLoad[5],
    *const LangPressButtonToExitWithoutLoading[5], *const LangEmpty[5], *const LangSaving[5],
    *const LangSaveCompleted[5], *const LangSaveFailedPressButtonToExit[5],
    *const LangConfirmOverwrite[5];
