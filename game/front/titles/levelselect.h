// The level select of the battle chain: seven battle types of four arenas each, a big turning
// preview and four small ones, the open rule (types 0..3 always, 4..6 once won) and the arenas
// won on the memory card's saves, taken from the best save on entry or from all on CIRCLE.
//
// Tables
//   BattleArenas[7]       {list, count, 0} by battle type; a list row {kind, level, model, frame}:
//                         kind 1 always open, 2 a card level (open when won), other never
// Process
//   LevelSelect           {LevelSelectInit, LevelSelectUpdate, LevelSelectRender, LevelSelectQuit}
// State
//   LevelSelectBusy (no input while set), LevelSelectReload (heap tidying frames left)
//   The cursor is GameInfoState's: SelectColumn the battle type, SelectRow the row.
// Calls
//   LevelSelectInput ()        the keys and mouse, once a frame
//   LevelSelectCursor (glide)  the row cursor to the selected row's frame (glide: halfway)
//   UnlockCardLevels (take) -> the card levels won in any card save that the game lacks; take
//                         sets their trophies
//   AnyCardHasLevel (level) -> 1 when a card save holds the level's trophy
//   LevelUnlockedIn (level, game) -> 1 when that game state holds the level's trophy
//   IsLevelUnlocked (row), IsCardLevel (row)   of the current battle type
//   LevelListName/Text/Model/Anim/Type/Level (type, row), LevelListCount (type)
//   LevelSelectCardMessage () -> the card message for a locked card row (no side effects)
//   TitlesEmptyStub ()         does nothing
#pragma once
#include <cstdint>

struct DbaseEntry;
struct GameInfo;
struct Process;
struct ProcessController;

struct LevelListRow {
    int32_t kind;      // 1 always open, 2 a card level, anything else never open
    int32_t level;
    DbaseEntry *model; // the preview's entry
    int16_t frame;
    int16_t spare;
    int32_t spare2;
};

struct BattleArenaList {
    const LevelListRow *list;
    int32_t count;
    int32_t spare;
};

constexpr int32_t BATTLE_TYPES = 7;
extern const BattleArenaList BattleArenas[BATTLE_TYPES];

extern Process LevelSelect;
extern int32_t LevelSelectBusy;
extern int32_t LevelSelectReload;

extern const char TextLocked[];
extern const char LevelInsertCard[], LevelCheckingCard[], LevelUnlockWithCard[], LevelNoMoreOnCard[];

void LevelSelectInit();
void LevelSelectUpdate();
void LevelSelectRender(ProcessController *runner);
void LevelSelectQuit();
void LevelSelectInput();
void LevelSelectCursor(int32_t glide);

int32_t UnlockCardLevels(int32_t take);
int32_t AnyCardHasLevel(int32_t level);
int32_t LevelUnlockedIn(int32_t level, const GameInfo *game);
int32_t IsLevelUnlocked(int32_t row);
int32_t IsCardLevel(int32_t row);
const char *LevelSelectCardMessage();

const char *LevelListName(int32_t type, int32_t row);
const char *LevelListText(int32_t type, int32_t row);
DbaseEntry *LevelListModel(int32_t type, int32_t row);
int32_t LevelListAnim(int32_t type, int32_t row);
int32_t LevelListType(int32_t type, int32_t row);
int32_t LevelListLevel(int32_t type, int32_t row);
int32_t LevelListCount(int32_t type);
void TitlesEmptyStub();
