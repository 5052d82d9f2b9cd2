// The level's map scene as the game reaches it.
//
//   MapSceneRecord            the loaded scene; only its first field, the scene's own
//                             asset-database entry (null while none is loaded), exists so far
//   MapScene                  the current scene, or null
//   map_update (scene, pos)   steps the scene's animated textures for a camera position
//   draw_map_scene (scene)    draws the scene
//
// The map scene comes with the drawing layer; until then there is nothing to
// step or draw. Both calls accept a null scene.
#pragma once

struct DbaseEntry;
struct LongVector;

struct MapSceneRecord {
    DbaseEntry *entry;
};

extern MapSceneRecord *MapScene;

void map_update(MapSceneRecord *scene, const LongVector *camera_position);
void draw_map_scene(MapSceneRecord *scene);
