// Calls the level framework and the level load make into the drawing layer, the sound
// interface and the extra heroes, as stand-ins until those land (each goes
// to its own module then, under the same name). Each reports its call (game/shell/shell.h).
//
// Drawing
//   map                        the map-scene record the level load fills for its level
//   wide_scenery_mark (sub)    a drawn scene mark into the side strips (render/wide.h)
// Extra heroes (heroes/extra_start.cpp, see heroes/extra_play.h)
//   extra_heroes_assign (), extra_heroes_models (), extra_heroes_model_is (entry),
//   extra_heroes_stop ()       drops the save state first
#pragma once
#include <cstdint>

#include "render/mapscene.h"
#include "render/view.h"
#include "render/wide.h"
#include "sound/music.h"
#include "sound/vab.h"

struct DbaseEntry;
struct SubObject;

extern MapSceneRecord map;

void extra_heroes_assign();
void extra_heroes_models();
int32_t extra_heroes_model_is(const DbaseEntry *entry);
void extra_heroes_stop();
