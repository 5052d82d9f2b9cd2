// Stand-ins for what the pause menu calls in the in-level panel and the save screen, which
// come with their own modules: each does the least that keeps the pause honest.
#include "game/front/pause.h"
#include "game/shell/shell.h"
#include "pause_local.h"

// The start countdown's step (the panel): nothing counts down yet.
void UpdateWinCounter(int32_t)
{
    standin_trace("UpdateWinCounter");
}

// The panel's completion counter: nothing to refresh yet.
void PanelCountCompletion() {}
void SetupCompletionDigits() {}

// The panel's two challenge icons: not made yet.
EngineRecord *pause_icon_engine(int32_t)
{
    return nullptr;
}

// The save screen: not built yet; the exit flag set by pause_go_save restarts the level.
void pause_open_save_screen()
{
    standin_trace("SaveScreenProcess");
}

// The round result's cup timer: the round result is not built yet.
void pause_round_result_again()
{
    standin_trace("CupTimer");
}
