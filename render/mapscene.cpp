// The map scene: its loading, animation and drawing come with the drawing
// layer; until then no scene is loaded and there is nothing to do.
#include "render/mapscene.h"

#include "game/shell.h"

MapSceneRecord *MapScene;

void map_update(MapSceneRecord *, const LongVector *)
{
    standin_trace("map_update");
}

void draw_map_scene(MapSceneRecord *)
{
    standin_trace("draw_map_scene");
}
