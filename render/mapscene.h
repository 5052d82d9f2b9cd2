// The level's map scene as the game reaches it.
//
//   MapSceneRecord            the loaded scene; only its first field, the scene's own
//                             asset-database entry (null while none is loaded), exists so far
//   MapScene                  the current scene, or null
//   map_update (scene, pos)   steps the scene's animated textures for a camera position
//   draw_map_scene (scene)    draws the scene
//   path_get (id)             the current scene's first path record with that id, or null
//                             (a path record: i32 id at byte 12; the first point at 0x30
//                             and the second at 0x4C, each i32 x, y, z and a fourth i32)
//
// The map scene comes with the drawing layer; until then there is nothing to
// step or draw. Both calls accept a null scene.
#pragma once
#include <cstdint>

struct DbaseEntry;
struct LongVector;

struct MapSceneRecord {
    DbaseEntry *entry;
    // Stand-in for the scene's paths table until the scene is read from its
    // model: the path records in table order, each at least 0x5C bytes.
    uint8_t *const *paths;
    int32_t path_count;
};

extern MapSceneRecord *MapScene;

void map_update(MapSceneRecord *scene, const LongVector *camera_position);
void draw_map_scene(MapSceneRecord *scene);
uint8_t *path_get(int32_t id);
