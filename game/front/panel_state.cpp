// The panel's state as the level's HUD reads it, and the slots the HUD draws from: stand-ins
// until the menus bring the panel, which fills them (until then nothing does).
#include "game/core/ovlsection.h"
#include "game/front/enginepool.h"
#include "game/front/panel.h"
#include "game/front/pause.h"

OVL_GAME uint32_t PanelCtrl;
OVL_GAME PanelNumber PanelClock;
OVL_GAME PanelNumber PanelCounter;
OVL_GAME PanelScore PanelScores[4];
OVL_GAME EngineRecord *PanelCountdown;
OVL_GAME EngineRecord *PanelBigScores[2];
OVL_GAME EngineRecord *PanelIcons[4];
OVL_GAME int32_t PauseFlashItem = -1;

EngineRecord *GetEngineSlot(int32_t)
{
    return nullptr;
}
