// The cheat menu (its pages come later).
#include "game/text/cheatmenu.h"

// The hero records have no health field yet (it comes with the hero code): every hero reads 0.
int32_t CheatHeroHealth()
{
    return 0;
}
