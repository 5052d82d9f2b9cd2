// The map scene: its loading, animation and drawing come with the drawing
// layer; until then no scene is loaded and there is nothing to do.
#include "render/mapscene.h"

#include <cstring>

#include "game/core/ovlsection.h"
#include "game/shell/shell.h"

OVL_GAME MapSceneRecord *MapScene;

void map_update(MapSceneRecord *, const LongVector *)
{
    standin_trace("map_update");
}

void draw_map_scene(MapSceneRecord *)
{
    standin_trace("draw_map_scene");
}

uint8_t *path_get(int32_t id)
{
    const MapSceneRecord *scene = MapScene;
    if (!scene || !scene->paths)
        return nullptr;
    for (int32_t i = 0; i < scene->path_count; i++) {
        uint8_t *path = scene->paths[i];
        int32_t path_id;
        memcpy(&path_id, path + 12, sizeof path_id);
        if (path_id == id)
            return path;
    }
    return nullptr;
}
