// The in-level panel and its state. Its round sequence comes with the menus, which fill the
// state the level's HUD draws; until then nothing sets it.
#include "game/front/panel.h"

#include "game/core/ovlsection.h"
#include "game/shell/shell.h"

OVL_GAME uint32_t PanelCtrl;
OVL_GAME PanelNumber PanelClock;
OVL_GAME PanelNumber PanelCounter;
OVL_GAME PanelScore PanelScores[4];
OVL_GAME EngineRecord *PanelCountdown;
OVL_GAME EngineRecord *PanelBigScores[2];
OVL_GAME EngineRecord *PanelIcons[4];

void StartWinSequence()
{
    standin_trace("StartWinSequence");
}

void Init_Panel()
{
    standin_trace("Init_Panel");
}

void Draw_Clock()
{
    standin_trace("Draw_Clock");
}

void UpdatePanel()
{
    standin_trace("UpdatePanel");
}

void UpdateOutMessage()
{
    standin_trace("UpdateOutMessage");
}
