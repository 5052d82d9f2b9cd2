// The in-level panel: win counters, timers and the round's result sequence.
//
//   StartWinSequence ()   starts the panel's round sequence at the start of a level
//   Init_Panel ()         the panel of a newly loaded level
//   Draw_Clock (), UpdatePanel ()   the level clock and the panel's step
//   UpdateOutMessage ()   the out message's step, while PanelCtrl has PANEL_OUT_MESSAGE
// The panel's state (the level framework reads it, the level's HUD draws it, game/level/hud.h)
//   PanelCtrl             the panel's flag word: bit 31 shown, 0x1 clock, 0x100 / 0x200 / 0x400
//                         one to three score digits, 0x1000 big scores, 0x4000 out message,
//                         0x20000 completion counter
//   PanelClock, PanelCounter   the clock and the completion counter: position, flag word (bit 15
//                         shown; clock bit 1: no digit forced on in a pause), four digit records
//   PanelScores[4]        each player's score: position, flag word (bit 15 shown), value
//   PanelCountdown, PanelBigScores[2], PanelIcons[4]   the panel's engines, null when absent;
//                         an icon flashes with PANEL_ICON_FLASH in its flags
//
// The panel comes with the menus; until then a round has no sequence and the panel's state is
// only kept (nothing sets it).
#pragma once
#include <cstdint>

struct EngineRecord;

// A digit: its sprite (low 12 bits: a texture of the panel's set), x offset, flags.
struct PanelDigit {
    uint16_t sprite;
    int16_t x;
    uint16_t spare;
    uint16_t flags; // bit 15 visible
};
struct PanelNumber {
    int16_t x, y;
    uint16_t flags;
    PanelDigit digits[4];
};
struct PanelScore {
    int16_t x, y;     // of the units digit
    uint16_t flags;   // bit 15 shown
    int32_t value;
};

enum : uint32_t {
    PANEL_SHOWN = 0x80000000u,
    PANEL_CLOCK = 0x00000001,
    PANEL_SCORE1 = 0x00000100,
    PANEL_SCORE2 = 0x00000200,
    PANEL_SCORE3 = 0x00000400,
    PANEL_BIG_SCORES = 0x00001000,
    PANEL_OUT_MESSAGE = 0x00004000,
    PANEL_COUNTER = 0x00020000,
    PANEL_ICON_FLASH = 0x00000002, // in an icon engine's flags
};

extern uint32_t PanelCtrl;
extern PanelNumber PanelClock;
extern PanelNumber PanelCounter;
extern PanelScore PanelScores[4];
extern EngineRecord *PanelCountdown;
extern EngineRecord *PanelBigScores[2];
extern EngineRecord *PanelIcons[4];

void StartWinSequence();
void Init_Panel();
void Draw_Clock();
void UpdatePanel();
void UpdateOutMessage();
