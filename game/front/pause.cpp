// The pause menu. Until the menus come nothing can open it, so every step runs.
#include "game/front/pause.h"

#include "game/core/ovlsection.h"
#include "game/front/countdown.h"
#include "game/shell/gameinfo.h"
#include "game/shell/shell.h"
#include "game/text/modetext.h"

// The list always ends within the record: its last row is never written.
OVL_GAME PadScreenRecord PausePadScreen = {{{-1, 0}, {-1, 0}, {-1, 0}, {-1, 0}, {-1, 0}, {-1, 0}}, {0, 0}};
OVL_GAME int32_t PausePad;
OVL_GAME int32_t PauseFlashItem = -1;
// Every language shows the mode text's screens (translated as they are drawn).
const void *const PauseMenuSetsByLang[5] = {PauseMenuTexts, PauseMenuTexts, PauseMenuTexts, PauseMenuTexts,
                                            PauseMenuTexts};
OVL_GAME int32_t PauseChoice;
OVL_GAME int32_t PauseTextHold;
const void *const PauseVideoMenu = nullptr;

// The panel's entries come with the pause menu.
void DrawHudEntries(const void *, int32_t)
{
    standin_trace("DrawHudEntries");
}

int32_t UpdatePause()
{
    standin_trace("UpdatePause");
    // The menu's own tick of the start countdown: every step runs, so every step counts.
    if (GameInfoState.ExitFlags & 0x1000)
        UpdateWinCounter(1);
    return 1;
}

void RenderPause()
{
    standin_trace("RenderPause");
}

void UpdatePauseSlide(int32_t)
{
    standin_trace("UpdatePauseSlide");
}
