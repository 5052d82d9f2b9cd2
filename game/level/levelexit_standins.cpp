// Stand-ins for what the level exit calls of modules that are not here yet: the hub's gateway
// table (hub). It goes when its module lands.
#include "game/core/ovlsection.h"
#include "game/front/hub.h"
#include "game/hero/hero.h"

OVL_GAME HubGateway HubGateways[HUB_GATEWAYS];
