// The map scene's loading: the loader brings a scene's texture file, then its model, and the
// drawing layer lays the scene out (mapscene_load); a scene released gives its entry back to
// the asset database and forgets every table that pointed into the model.
#include "game/load/mapscene_load.h"

#include "game/core/mal.h"
#include "game/load/dbase.h"
#include "game/load/loader.h"
#include "render/layer/mapscene.h"
#include "render/textures/textureset.h"

void mapscene_init(MapSceneRecord *scene, DbaseEntry *entry)
{
    scene->entry = entry;
    scene->index = 0;
    MapScene = scene;
    if (!entry) {
        scene->triggers = nullptr;
        scene->state &= ~3;
        return;
    }
    scene->state = 3;
    textureset_clear(&entry->textures);
    entry->pending = load_file_cb(entry->texture_file, map_loaded_textureset, scene);
}

void map_loaded_textureset(void *file, void *arg)
{
    MapSceneRecord *scene = (MapSceneRecord *)arg;
    DbaseEntry *entry = scene->entry;
    if (!entry)
        return;
    TextureSet *set = &entry->textures;
    textureset_init(set, (uint8_t *)file, block_span(file).bytes);
    textureset_upload(set);
    texture_release_loading_mem(set);
    entry->pending = set->model_length > 0
                         ? loader_queue(entry->model_file, 0, set->model_length, map_loaded_geo, scene, 0, nullptr)
                         : nullptr;
}

void map_loaded_geo(void *block, void *arg)
{
    MapSceneRecord *scene = (MapSceneRecord *)arg;
    if (!scene->entry)
        return;
    scene->entry->pending = nullptr;
    scene->entry->model = (uint8_t *)block;
    mapscene_load(scene, scene->entry);
    dbase_load_all_mesh_anims(scene->entry);
}

void mapscene_release(MapSceneRecord *scene)
{
    if (scene->entry)
        dbase_release(scene->entry);
    if (scene->subs)
        mal_free(scene->subs, &MainHeap);
    scene->subs = nullptr;
    scene->sub_count = 0;
    // Every table pointed into the model block that went with the entry: none may be read
    // again (the background at the next draw, the triggers and tables the game reads).
    scene->header = scene->body = nullptr;
    scene->table_1c = scene->table_10 = nullptr;
    scene->triggers = nullptr;
    scene->placements = nullptr;
    scene->placement_count = 0;
    scene->paths = nullptr;
    scene->path_count = 0;
    scene->span = {nullptr, 0};
}
