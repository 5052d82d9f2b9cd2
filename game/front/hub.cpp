// The hub. Its rooms, gateways and credits come with the menus.
#include "game/front/hub.h"

#include "game/shell.h"

HubRing HubHeroRing;

void HubStartCredits()
{
    standin_trace("HubStartCredits");
}
