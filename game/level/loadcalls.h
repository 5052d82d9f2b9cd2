// The level's map-scene record, and the drawing layer's and the sound interface's headers the
// level framework and the level load use together. The extra heroes are reached through
// game/core/extra_calls.h.
//
// Drawing
//   map                        the map-scene record the level load fills for its level
//   wide_scenery_mark (sub)    a drawn scene mark into the side strips (render/wide/wide.h)
#pragma once
#include <cstdint>

#include "render/layer/mapscene.h"
#include "render/layer/view.h"
#include "render/wide/wide.h"
#include "sound/music.h"
#include "sound/vab.h"

struct SubObject;

extern MapSceneRecord map;

