// The cheat menu inside the pause panel (when the cheat menu is allowed): four pages to jump to
// any level, switch the cheat flags the game tests (CheatFlags) and set or clear the awards of
// the save record.
//
//   CheatMenuUpdate ()     one step of input from the newly pressed buttons (as read) of the pad
//                          that paused the game; the pause menu calls it while PauseBits has
//                          0x00010000
//   CheatMenuDraw (y)      the pause panel's entries and the menu at vertical offset y
//   CheatHeroHealth ()     hero 0's health (the frame step's progress lines)
//
// Pages: 0 main, 1 level selector (rows 0..36: levels 0..31 and 33..37, the tie-breaker 32
// left out), 2 cheat flags (CheatFlagRows), 3 awards (levels 0..31, kind CheatAwardKinds[Award]).
#pragma once
#include <cstdint>

struct CheatFlagRow {
    const char *name;
    uint32_t flag;
};
struct CheatAwardKind {
    const char *name;
    int32_t field; // 0 trophies, 1 gems, 2 relics, 3 crystals, 4 beaten bosses
};

struct CheatMenuState {
    int32_t Page, Cursor, FirstRow, Award;
};

constexpr int32_t CheatRowsShown = 7;
constexpr uint32_t PauseCheatMenu = 0x00010000u;

extern CheatMenuState CheatMenu;
extern const CheatFlagRow CheatFlagRows[13];
extern const CheatAwardKind CheatAwardKinds[5];
extern const int32_t CheatLastRows[4];

void CheatMenuUpdate();
void CheatMenuDraw(int32_t y);
int32_t CheatHeroHealth();
// The level a row of the level selector plays.
int32_t cheat_row_level(int32_t row);
// The award byte of a level for an award kind (0..4), null outside 0..32.
uint8_t *cheat_award(int32_t kind, int32_t level);
