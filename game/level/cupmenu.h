// The tournament cup menu: one screen of the titles' tournament menu chain. The player browses
// the seven cups, sees the cup's four arenas spin, and starts a cup; three cups stay locked
// until every one of their arenas' trophies is held, and the trophies found in the memory
// card's saves can open them.
//
// Tables
//   CupTable[7]           {kind, arenas, count}: kind 1 always open, 2 always locked, 3 open when
//                         every arena's trophy is held; arenas {kind, level, model entry, part},
//                         arena kind 1 always shown, 2 shown once its trophy is held
// Process
//   TournamentSelect      {InitCupMenu, UpdateCupMenu, RenderCupMenu, QuitCupMenu}; the update
//                         registers the menu mouse's rows (the panel presses cross, each arrow
//                         shown left or right) and, for a locked cup, bobs the padlock and
//                         scrolls its texture one row a frame; the render draws the arenas in
//                         CupViewport0 and CupViewport1 and the panel in CupMenuViewport
// State
//   CupViewport0, CupViewport1[3], CupMenuViewport   the arena views and the panel's
//   CupMenuCompact        heap compaction steps still to run after a change of cup (4 on a press)
//   CupMenuModeName, CupMenuMessage   the texts in slot 0's mode-name and message items
// Calls
//   CupCurrent () -> cup CupIndex of the table, or null for an index past it
//   CountSavedWins (award) -> the locked cups (kind 3, not yet open) whose arenas' trophies
//                         are all held in the game or in a card save; with award set, each
//                         such cup's arenas get their trophy in GameInfoState
//   UpdateCardMessage ()  the locked cup's message by the card state; circle opens the cups
//   AnimateCupMenu ()     the arena models of slots 3..6: model, visibility, bob
//   CupMenuNext (), CupMenuPrev ()   a press of right or left: the 4 compaction steps, and the
//                         change of cup with its sound while the index stays in 0..6
//   CupUnlocked (cup) -> 1 when the cup is open; CountCupTrophies (cup) -> 1 when every
//                         arena's trophy is held in the game or in a card save;
//                         AwardCupTrophies (cup) sets every arena's trophy
//   CupCurrentArena () -> the level of arena CupArena of cup CupIndex (arena 0 when CupArena
//                         is past the cup's arenas), -1 for a cup past the table
//   CupCurrentModeType () -> the mode name of that level's kind in the chosen language
// A card save is the game state of a save slot that holds a save (its head is not empty).
#pragma once
#include <cstdint>

struct DbaseEntry;
struct Process;
struct ProcessController;
struct Viewport;

struct CupArenaDef {
    int32_t kind;      // 1 always shown, 2 shown once its level's trophy is held
    int32_t level;
    DbaseEntry *model; // the entry holding the arena's model
    int32_t part;      // the model part (a sub-model frame)
};

struct CupDef {
    int32_t kind;      // 1 always open, 2 always locked, 3 open once every arena's trophy is held
    const CupArenaDef *arenas;
    int32_t count;
};

constexpr int32_t CUP_COUNT = 7;

extern const CupDef CupTable[CUP_COUNT];
extern Process TournamentSelect;
extern Viewport CupViewport0, CupViewport1[3], CupMenuViewport; // the arenas' views and the panel's
extern int32_t CupMenuCompact;
extern const char *CupMenuModeName;
extern const char *CupMenuMessage;

extern const char MenuInsertCardForUnlocked[];
extern const char MenuCheckingUnlocked[];
extern const char MenuUnlockWithCard[];
extern const char MenuThereAreNoMoreUnlockedLevels[];

void InitCupMenu();
void UpdateCupMenu();
void RenderCupMenu(ProcessController *runner);
void QuitCupMenu();

const CupDef *CupCurrent();
int32_t CountSavedWins(int32_t award);
void UpdateCardMessage();
void AnimateCupMenu();
void CupMenuNext();
void CupMenuPrev();
int32_t CupUnlocked(const CupDef *cup);
int32_t CountCupTrophies(const CupDef *cup);
void AwardCupTrophies(const CupDef *cup);
int32_t CupCurrentArena();
const char *CupCurrentModeType();
