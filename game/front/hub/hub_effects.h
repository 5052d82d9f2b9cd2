// The hub's effects: the flash at a door the hero goes through, and the walking figures and
// crystal flashes of the second warp room.
//
//   HubSpawnFlash (position, effect)   a one-off script effect of the hub's award models
//                        (HeroModelBank entry 213) at the position, drawn facing the camera;
//                        sound 920 plays also when the effect can't be made
//   HubSpawnEffects ()   the walkers and crystal holders of the scene's paths 200 to 204
//   InitPathEffect, PlotPathEffect (object)     object type 0x1626: a walker (paths 200 to
//                        202: to and fro, pausing at keys of code 1, turning at random at code
//                        2) or a crystal holder (203, 204: keeps one crystal flash)
//   InitCrystalFlash, PlotCrystalFlash (object) object type 0x1627: a billboard that its holder
//                        shows only while the camera looks at it from one side
//   InitSparkGFX, PlotSparkGFX (object)   object type 0x1628: twelve glowing heads thrown out
//                        in eight directions, falling, with trails that fade from the 20th draw;
//                        the object lives 30 updates while the game runs
//                        PodiumCheerKind (0..5, game/front/podium/podium.h), set by a spark's creator
//                        just before, picks the heads' frame and the trails' texture (other
//                        values: the template's frame, no texture)
//   hub_register_types ()   the hub's object types handed to the object-type table
//
// Game thread only.
#pragma once
#include <cstdint>

struct LongVector;
struct NasObject;

void HubSpawnFlash(const LongVector *position, int32_t effect);
void HubSpawnEffects();
void InitPathEffect(NasObject *object);
void PlotPathEffect(NasObject *object);
void InitCrystalFlash(NasObject *object);
void PlotCrystalFlash(NasObject *object);
void InitSparkGFX(NasObject *object);
void PlotSparkGFX(NasObject *object);
void hub_register_types();
