// The title menus' screens and the chains they are walked along.
//
// Screens (each a Process run by MenuProcessControl inside the titles level)
//   MainMenu, PlayersMenu, NewLoadMenu, TitlesLeave   the title menus (titles.cpp, titles_menus.cpp)
//   CharSelect        the character select
//   LevelSelect       the level select (the battle chain's resume point at level 41)
//   TeamMode          team mode of a battle
//   BattleOptions     the battle options; its confirm ends the level into the chosen arena
//   OptionsScreen     interrupts the main menu and steps back to it (process_control_back)
//   TitlesLauncher    the launcher pages: the program's slot, filled at start-up (null: none)
//   TournamentSelect  the cup menu (game/level/cupmenu.h)
//   SaveScreenProcess2   the load screen that LOAD GAME hands over to
//
// Chains (MenuChain, one table; CROSS goes one element on, TRIANGLE one back)
//   BattleChain       MainMenu, PlayersMenu, CharSelect, LevelSelect, TeamMode, BattleOptions,
//                     BattleChainResume (-> BattleChain[3]), null
//   AdventureChain    MainMenu, NewLoadMenu, PlayersMenu, CharSelect, TitlesLeave, MainMenu
//   TournamentChain   PlayersMenu, CharSelect, TournamentSelect, BattleOptions,
//                     TournamentChainResume (-> TournamentChain[2]); one step back from its
//                     first element reads the adventure chain's last, MainMenu
//   MenuChainPos      the current element
//   MenuChainStart (pos)   MenuChainPos := pos and switch to the screen there
//   MenuChainNext (), MenuChainBack () -> the new position: one element on or back, and a
//                     switch to the screen there unless it is null (or a resume entry)
//   MenuChainStep (n) -> the old position: n elements either way, the same switch
//   MenuConfirmOrBack ()   CROSS newly pressed on pad 0: sound 402 and MenuChainNext; then
//                     TRIANGLE: sound 900 and MenuChainBack
//
// Drawing shared by the screens (slot 0 the menu page, slot 1 the titles backdrop)
//   AnimateTitlesBackdrop ()   one frame of the turning background and the swaying logo
//   SetupTitlesBackdrop ()     the background's part of it alone (screens that hide the logo)
//   RenderTitlesMenu (runner)  logo shown; slot 0 through TitlesMenuView, then slot 1 through
//                     TitlesBackdropView, the screen fade copied before each
//   RenderTitlesBackdrop (runner)   logo hidden, slot 1 alone
//   RenderTitlesBackdropAndMenu ()  logo hidden, slot 1 and then slot 0
//   num_players_render (runner)     slot 0 alone through TitlesMenuView
//   TitlesSetHeroMasks ()      GameInfo's hero-side masks from the chosen heroes
//   TitlesCamera, TitlesMenuView, TitlesBackdropView
//
// Game thread only.
#pragma once
#include <cstdint>

struct CameraRecord;
struct Process;
struct ProcessController;
struct Viewport;

extern Process MainMenu, PlayersMenu, NewLoadMenu, TitlesLeave;
extern Process CharSelect, LevelSelect, TeamMode, BattleOptions, OptionsScreen;
// The launcher pages (the program's, pc/launcher/), filled at start-up; null in a run without
// them: the titles then start at the main menu and the main menu's launcher entry does nothing.
extern Process *TitlesLauncher;
extern Process TournamentSelect;
extern Process SaveScreenProcess2; // the load screen, run by ProcessControl in place of the titles

// One element of the chain table: a screen, or (the resume entries) an element to start at.
union MenuChainEntry {
    Process *screen;
    const MenuChainEntry *resume;
};

constexpr int32_t MENU_CHAIN_ELEMENTS = 19;
extern const MenuChainEntry MenuChain[MENU_CHAIN_ELEMENTS];
inline const MenuChainEntry *const BattleChain = &MenuChain[0];
inline const MenuChainEntry *const BattleChainResume = &MenuChain[6];
inline const MenuChainEntry *const AdventureChain = &MenuChain[8];
inline const MenuChainEntry *const TournamentChain = &MenuChain[14];
inline const MenuChainEntry *const TournamentChainResume = &MenuChain[18];

extern const MenuChainEntry *MenuChainPos;

void MenuChainStart(const MenuChainEntry *pos);
const MenuChainEntry *MenuChainNext();
const MenuChainEntry *MenuChainBack();
const MenuChainEntry *MenuChainStep(int32_t n);
void MenuConfirmOrBack();

extern CameraRecord TitlesCamera;
extern Viewport TitlesMenuView, TitlesBackdropView;

void AnimateTitlesBackdrop();
void SetupTitlesBackdrop();
void RenderTitlesMenu(ProcessController *runner);
void RenderTitlesBackdrop(ProcessController *runner);
void RenderTitlesBackdropAndMenu();
void num_players_render(ProcessController *runner);
void TitlesSetHeroMasks();
