// The heroes' records (zero until the hero code fills them).
#include "game/hero.h"

HeroSlot Heroes[5];
