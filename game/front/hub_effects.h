// The hub's effects: the flash at a door the hero goes through, and the walking figures and
// crystal flashes of the second warp room.
//
//   HubSpawnFlash (position, effect)   a one-off script effect of the hub's award models
//                        (HeroModelBank entry 213) at the position, drawn facing the camera;
//                        sound 920 plays also when the effect can't be made
//   HubSpawnEffects ()   the walkers and crystal holders of the scene's paths 200 to 204
//
// Game thread only.
#pragma once
#include <cstdint>

struct LongVector;

void HubSpawnFlash(const LongVector *position, int32_t effect);
void HubSpawnEffects();
