// Parts of the game's own models, read straight from the data archive (not through the asset
// database): one mesh of a model, its strips and triangles kept or dropped by the caller, made
// into MadeFace and MadeImage records over compact point numbers; its animation frames decoded
// into float points; its attachment points.
//
// Taking a part
//   hm_game_part_faces(entry, mesh, keep, face, context, &part) -> 1 when a triangle was kept;
//       0 (part freed and cleared) when the file, the mesh or every triangle is missing
//   hm_game_part_of(entry, mesh, keep, context, &part), hm_game_part(entry, keep, context, &part)
//   hm_file_part_faces(file, length, texture, texture length, mesh, keep, face, context, &part)
//       the same over files in hand: the part takes the model file (malloc'd) whatever the
//       answer; the texture file (may be null) stays the caller's
//   keep(context, points, count, textured) -> 0 drops the strip, 1 keeps it, 2 asks face(context,
//       a, a + 1, a + 2) per triangle (a its window's first mesh vertex)
//   ride_keep                      keeps everything
//   hm_part_free(&part)
// Frames and points (lengths bound every read; a file that doesn't hold what it names answers 0)
//   hm_strip_list(file, length, mesh, &list) -> the bytes of the mesh's strip list with its
//       0xFFFF end, 0 (list null) when the mesh or the list is not all inside the file
//   hm_anim_mesh(file, length, anim) -> the mesh the animation draws, -1 when it names none
//   file_frame(file, length, anim, frame, out, room) -> the mesh's vertex count, min(count, room)
//       points written; 0 when anim, frame or the data is out of range
//   hm_model_at(&part, anim, time, out) -> 1 with one point per mesh vertex, frames blended by
//       time's fraction; 0 when the animation's mesh is not the part's size
//   hm_model_anim(&part, name, &frames) -> the animation named, -1 (frames 0) none
//   hm_file_points(file, length, anim, frame, out, room) -> attachment points copied
//   hm_bank_frames(entry, name) -> frames of that bank model's animation, 0 none
// Texture files
//   tex_set(file, length, &view) -> 1 when every table and image lies inside the file
//   face_image(images, &count, room, &view, word, sources, tables) -> the made image showing
//       that texture word, made on first use; -1 when there is no room or the word names nothing
// Game thread only (hm_model_at keeps its second frame between calls).
#pragma once
#include <cstdint>

#include "heroes/make/pack_made.h"

enum { PART_IMAGES = 16, TEX_SET_MAX = 64 };

struct GamePart {
    uint8_t *file;          // the model file (owned)
    int32_t file_length;
    int32_t vertex_count;   // vertices of the mesh's strips that the file holds
    float *points;          // rest pose, x y z per mesh vertex (owned)
    uint8_t *used;          // 1 per mesh vertex a kept triangle uses (owned)
    MadeFace *faces;        // corners are compact point numbers (owned)
    int32_t face_count;
    MadeImage images[PART_IMAGES];
    int16_t image_sources[PART_IMAGES]; // the file's image each came from
    int32_t image_count;
    int16_t *used_list;     // per compact point, the mesh vertex (owned)
    int32_t used_count;
    uint16_t *words;        // per face, its texture word (0 untextured; owned)
    int32_t mesh;
};

struct TexSetView {
    int32_t image_count, table_count;
    const uint8_t *heads[TEX_SET_MAX];
    const uint8_t *tables[TEX_SET_MAX];   // each table's first entry
    int32_t table_sizes[TEX_SET_MAX];
};

typedef int (*PartKeepFn)(void *context, const float *points, int32_t count, int32_t textured);
typedef int (*PartFaceFn)(void *context, int32_t a, int32_t b, int32_t c);

int hm_game_part_faces(int32_t entry, int32_t mesh, PartKeepFn keep, PartFaceFn face, void *context,
                       GamePart *part);
int hm_game_part_of(int32_t entry, int32_t mesh, PartKeepFn keep, void *context, GamePart *part);
int hm_game_part(int32_t entry, PartKeepFn keep, void *context, GamePart *part);
int hm_file_part_faces(uint8_t *file, int32_t length, const uint8_t *texture, int32_t texture_length,
                       int32_t mesh, PartKeepFn keep, PartFaceFn face, void *context, GamePart *part);
int ride_keep(void *context, const float *points, int32_t count, int32_t textured);
void hm_part_free(GamePart *part);

int32_t hm_strip_list(const uint8_t *file, int32_t length, int32_t mesh, const uint8_t **list);
int32_t hm_anim_mesh(const uint8_t *file, int32_t length, int32_t anim);
int32_t file_frame(const uint8_t *file, int32_t length, int32_t anim, int32_t frame, float *out, int32_t room);
int hm_model_at(const GamePart *part, int32_t anim, float time, float *out);
int32_t hm_model_anim(const GamePart *part, const char *name, int32_t *frames);
int32_t hm_file_points(const uint8_t *file, int32_t length, int32_t anim, int32_t frame, MadePoint *out,
                       int32_t room);
int32_t hm_bank_frames(int32_t entry, const char *name);

int tex_set(const uint8_t *file, int32_t length, TexSetView *view);
int32_t face_image(MadeImage *images, int32_t *count, int32_t room, const TexSetView *view, uint16_t word,
                   int16_t *sources, int16_t *tables);
