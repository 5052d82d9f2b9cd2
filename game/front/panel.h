// The in-level panel: win counters, timers and the round's result sequence.
//
//   StartWinSequence ()   starts the panel's round sequence at the start of a level
//   Init_Panel ()         the panel of a newly loaded level
//   Draw_Clock (), UpdatePanel ()   the level clock and the panel's step
//   UpdateOutMessage ()   the out message's step, while PanelCtrl.out_message is set
//   PanelCtrl             the panel's state the level framework reads
//
// The panel comes with the menus; until then a round has no sequence.
#pragma once
#include <cstdint>

struct PanelControl {
    int32_t out_message; // non-zero while the out message of a player whose heroes are out shows
};
extern PanelControl PanelCtrl;

void Init_Panel();
void Draw_Clock();
void UpdatePanel();
void UpdateOutMessage();

void StartWinSequence();
