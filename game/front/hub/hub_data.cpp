// The hub's own data: the globals of the warp rooms' overlay, which the game puts back to their
// first values whenever it loads the hub.
//
// The placeholder keeps the section in being; the hub's globals are defined with OVL_MODE(hub)
// in its files. What must outlive a visit (the
// warp rooms' gateway flags, the hero ring) is common game data and stays OVL_GAME.
#include "game/core/ovlsection.h"
#include "game/front/frontscreens.h"

OVL_MODE(hub) OverlayPlaceholder HubPlaceholder = {"hub"};
