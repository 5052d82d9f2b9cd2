// Loading and releasing a map scene (the scene record and its drawing are render/layer/mapscene.h).
//   mapscene_init (scene, entry or null)   starts loading (textures, then geometry); null
//                                          makes an empty scene
//   map_loaded_textureset (file, scene), map_loaded_geo (block, scene)   the loader's callbacks;
//                                          the geometry is laid out by mapscene_load
//   mapscene_release (scene)               the entry released and the pieces freed; no table
//                                          of the scene points into the model afterwards
// Game thread only.
#pragma once

struct DbaseEntry;
struct MapSceneRecord;

void mapscene_init(MapSceneRecord *scene, DbaseEntry *entry);
void map_loaded_textureset(void *file, void *scene);
void map_loaded_geo(void *block, void *scene);
void mapscene_release(MapSceneRecord *scene);
