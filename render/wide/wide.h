// The wide view's side filling: what the map scene adds, hides and restricts while the picture
// shows more than the 4:3 frame (gfx_view_extra () above 0), level by level.
//
// A level is recognised by its map scene's level key: the archive row of the scene's model file
// (wide_level_key). Every entry point returns at once when gfx_view_extra () is below 1, and
// nothing below reads the tuning variables then.
//
// Entry points (the map scene's drawing, in this order, for every frame)
//   wide_scenery_hides (scene, piece) -> 1 when the piece is not drawn at all
//   wide_scenery_piece_faces (scene, piece)   the face filter for the piece about to be drawn
//   wide_scenery_draw (scene, view matrix)    after every piece: the level's backdrop and copies
// Others
//   wide_scenery_cover_sides ()   black covers over both strips (the binocular view)
//   wide_scenery_mark (mark)      the final boss map's haze column continued (wide_haze.cpp)
//   wide_level_key (scene) -> the key, -1 without a model file in the archive's table
//   wide_piece_number (scene, piece) -> its place in the scene's piece array, -1 when not in it
//   wide_reset ()                 every state back to its first value (restarts and tests)
//
// Tuning (read once, at the first wide frame that needs each):
//   WIDE_EXTRA   entries "piece,pivot x,pivot z,offset x,offset y,offset z,angle[,in front
//                [,face outward[,entity in hex]]]" separated by ";": tried copies on every level;
//                any valid entry switches every level's own side filling off
//   WIDE_RING    "floor image,wall image,images,floor y,floor step,floor inner radius,wall
//                radius,wall top,segments,floor colour hex,wall colour hex": a tried ring in
//                place of every level's backdrop
//   WIDE_HIDE    piece numbers, comma-separated, hidden on every level
//   WIDE_LIST    set: each new piece array is printed, one line a piece
// Game thread only.
#pragma once
#include <cstdint>

#include "game/core/geometry.h"

struct MapSceneRecord;
struct SubObject;

int32_t wide_scenery_hides(const MapSceneRecord *scene, const SubObject *piece);
void wide_scenery_piece_faces(const MapSceneRecord *scene, const SubObject *piece);
void wide_scenery_draw(const MapSceneRecord *scene, const Matrix *view);
void wide_scenery_cover_sides();

int32_t wide_level_key(const MapSceneRecord *scene);
int32_t wide_piece_number(const MapSceneRecord *scene, const SubObject *piece);
void wide_reset();
void wide_scenery_mark(SubObject *mark);
