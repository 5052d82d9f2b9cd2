// The in-level panel. Its round sequence comes with the menus.
#include "game/front/panel.h"

#include "game/core/ovlsection.h"
#include "game/shell/shell.h"

OVL_GAME PanelControl PanelCtrl;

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
