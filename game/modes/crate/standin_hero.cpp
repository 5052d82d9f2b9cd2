// Stand-in bodies until this part of the crate mode lands: nothing happens, every answer is 0.
#include "game/core/ovlsection.h"
#include "game/load/engine.h"
#include "game/modes/crate/plom.h"


// Gives the crate mode's hero actions their set-up and step functions, the pairs that PlomRegister
// hands over through PlomActions. The bodies leave the hero unchanged, and the collision and grab
// queries after them report nothing found.
void SetPlomHeroLoser(int32_t) {}
void PlomHeroLoser(int32_t) {}
void SetPlomHeroHit(int32_t) {}
void PlomHeroHit(int32_t) {}
void SetPlomHeroPickup(int32_t) {}
void PlomHeroPickup(int32_t) {}
void SetPlomHeroHold(int32_t) {}
void PlomHeroHold(int32_t) {}
void SetPlomHeroCarry(int32_t) {}
void PlomHeroCarry(int32_t) {}
void SetPlomHeroThrow(int32_t) {}
void PlomHeroThrow(int32_t) {}
void SetPlomHeroBigWeight(int32_t) {}
void PlomHeroBigWeight(int32_t) {}
void SetPlomHeroDead(int32_t) {}
void PlomHeroDead(int32_t) {}
// Removing a pair also shortens PlomActions, whose static_assert demands exactly
// HERO_ACT_FIRSTBOSS - HERO_ACT_CRATE rows.
void SetPlomHeroWinner(int32_t) {}
void PlomHeroWinner(int32_t) {}
int32_t PlomHero2ObjectCollision(int32_t, int32_t, int32_t, int32_t) { return 0; }
CrateData * PlomHeroGrabObject(int32_t, int32_t) { return nullptr; }
int32_t PlomGrabHook(int32_t, int32_t) { return 0; }
int32_t PlomHeroKickCollision(int32_t) { return 0; }
void PlomHeroCarryCollision(int32_t) {}
