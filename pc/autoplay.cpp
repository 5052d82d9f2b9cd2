// The adventure auto-player (it comes with the automation module: nothing is pressed yet).
#include "pc/autoplay.h"

#include "game/shell/shell.h"


// The auto-player's walk through the adventure comes with the automation module.
void AdventurePlayerUpdate()
{
    standin_trace("AdventurePlayerUpdate");
}
