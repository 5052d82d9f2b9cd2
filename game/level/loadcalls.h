// Calls the level framework and the level load make into the drawing layer, the sound
// interface, the system font and the extra heroes, as stand-ins until those land (each goes
// to its own module then, under the same name). Each reports its call (game/shell/shell.h).
//
// Drawing
//   map                        the map-scene record the level load fills for its level
//   mapscene_init (scene, entry)   starts loading the scene's model from the entry (null: an
//                              empty scene) and makes it MapScene
//   mapenv_place_subs (scene)  the scene's placed sub-objects again (a replay)
//   draw_init ()               the drawing scale to unit
//   wide_scenery_mark (sub)    a drawn scene mark into the side strips
// Sound
//   music_load_track (level), music_play_level (level, kind), sfx_table_clear (),
//   sfx_bank_load (entry), vab_transfer_wait ()
// System font
//   InitSysFontModel ()        the font's model of the level
// Extra heroes
//   extra_heroes_assign (), extra_heroes_models (), extra_heroes_model_is (entry) -> 0,
//   extra_heroes_stop ()       drops the save state first
#pragma once
#include <cstdint>

#include "render/mapscene.h"

struct DbaseEntry;
struct SubObject;

extern MapSceneRecord map;

void mapscene_init(MapSceneRecord *scene, DbaseEntry *entry);
void mapenv_place_subs(MapSceneRecord *scene);
void draw_init();
void wide_scenery_mark(SubObject *sub);

void music_load_track(int32_t level);
void music_play_level(int32_t level, int32_t kind);
void sfx_table_clear();
void sfx_bank_load(int32_t entry);
void vab_transfer_wait();

void InitSysFontModel();

void extra_heroes_assign();
void extra_heroes_models();
int32_t extra_heroes_model_is(const DbaseEntry *entry);
void extra_heroes_stop();
