// Stand-ins for the extra heroes' and the panel's level-start calls, until those modules
// land.
#include "game/hero/hero_calls.h"

// Stand-in: the extra heroes' models come with the hero packs.
void extra_heroes_start() {}
// Stand-in: the panel's pieces come with the panel.
void Setup_panel() {}
