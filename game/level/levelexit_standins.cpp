// Stand-ins for what the level exit calls of modules that are not here yet: the characters'
// sides (hero code) and the hub's gateway table (hub). Each goes when its module lands.
#include "game/core/ovlsection.h"
#include "game/front/hub.h"
#include "game/hero/hero.h"

const int8_t HeroSide[9] = {-1, 1, 1, 2, 2, 1, 2, 1, 2};

OVL_GAME HubGateway HubGateways[HUB_GATEWAYS];
