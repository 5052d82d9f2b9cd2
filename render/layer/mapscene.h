// The map scene: a level's static pieces, where they stand, and its paths, triggers and
// zones, from one asset-database entry's texture file and model file.
//
// Record
//   MapSceneRecord    the scene: its entry (null: no scene), the state word, the body index,
//                     the tables laid out from its model (see below), its pieces
//   MapScene          the scene last initialised, laid out or drawn
//   MapSceneRot       three angles that tilt the whole scene; MapSceneMatrix the camera's view
//                     rotation times that tilt (rebuilt by every draw_map_scene)
// Laying out (the loading and the release are game/load/mapscene_load.h)
//   mapscene_load (scene, entry)           lays out a scene whose model is loaded already
//   mapscene_setup_tables (scene)          the tables and the back-link, pieces untouched
//   mapenv_place_subs (scene), mapscene_place_subs (scene)   create or refill the pieces
// Each frame
//   map_update (scene, camera position)    steps the scene's animated textures
//   draw_map_scene (scene)                 draws every piece in the camera's frame and writes
//                                          the background into the current view
//   draw_map_sub (piece, matrix, flags), draw_map_object (piece, matrix, flags)
// Questions
//   mapscene_find_sub (tag, value)         the first piece whose tag byte tag is value, or null
//   path_get (id) -> the current scene's first path record with that id, or null;
//   path_find (id) -> its index, or -1
//   key_interp_pos (track, frame, out) -> the key used, out its position (interpolated
//                     between it and the next unless it holds), or null outside the track
//   key_find (track, frame) -> the key at or before the frame, or null
//
// A path record: i32 at 4 the track's last frame, i32 at 12 its id, from byte 76 the keys of
// 28 bytes {i32 x, y, z, frame, -, u32 flags (0x2000 hold), -}. Everything is read from the
// model block with its bounds checked: the tables, counts and offsets of the scene body, each
// path and every key (a key past the block ends the track: the answer is null).
// Game thread only.
#pragma once
#include <cstdint>

#include "game/core/geometry.h"
#include "game/core/span.h"

struct DbaseEntry;
struct LongVector;
struct SubObject;

struct MapSceneRecord {
    DbaseEntry *entry;          // null: no scene
    int32_t state;              // 3 once loading has started
    int32_t index;              // the scene body in use (0)
    uint8_t *header;            // the scene header table
    uint8_t *body;              // the scene body (40 bytes at least)
    uint8_t *placements;        // placement_count rows of 160 bytes, all in the block
    int32_t placement_count;
    SubObject *subs;            // one piece per placement (a fixed main-heap block)
    int32_t sub_count;
    uint8_t *table_1c, *table_10; // the model's tables for the game's readers
    uint8_t *paths;             // the paths table: its count word, then the offsets
    int32_t path_count;         // offsets that lie in the block
    uint8_t *triggers;          // the trigger list
    BlockSpan span;             // the model block, for every read
};

constexpr int32_t PLACEMENT_BYTES = 160;
constexpr int32_t PATH_KEYS = 76;
constexpr int32_t PATH_KEY_BYTES = 28;
constexpr uint32_t KEY_HOLD = 0x2000;

extern MapSceneRecord *MapScene;
extern ShortVector MapSceneRot;
extern Matrix MapSceneMatrix;

void mapscene_load(MapSceneRecord *scene, DbaseEntry *entry);
void mapscene_setup_tables(MapSceneRecord *scene);
void mapenv_place_subs(MapSceneRecord *scene);
void mapscene_place_subs(MapSceneRecord *scene);

void map_update(MapSceneRecord *scene, const LongVector *camera_position);
void draw_map_scene(MapSceneRecord *scene);
void draw_map_sub(SubObject *piece, const Matrix *matrix, uint32_t flags);
void draw_map_object(SubObject *piece, const Matrix *matrix, uint32_t flags);

SubObject *mapscene_find_sub(int32_t tag, int32_t value);
uint8_t *path_get(int32_t id);
int32_t path_find(int32_t id);
const uint8_t *key_interp_pos(const uint8_t *track, int32_t frame, LongVector *out);
const uint8_t *key_find(const uint8_t *track, int32_t frame);
