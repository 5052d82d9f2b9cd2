// Stand-ins for the extra heroes' level-start calls, until that module lands.
#include "game/hero/hero_calls.h"

// Stand-in: the extra heroes' models come with the hero packs.
void extra_heroes_start() {}
