// The test-data writers' own helpers, shared by the writers of this folder.
//
// Output files
//   td_part_open (part, path)      creates "<path>.part" for writing, empty; 1 opened, 0 not
//   td_part_finish (part, path, ok)    closes it, then renames it to path when ok and the close
//                                  succeeded, else removes it; 1 when path now holds the file
// Writing
//   td_write_at (fd, data, bytes, at)  all bytes at byte at of fd; 0 on a failed write
//   td_write_edges (fd, at, size, entry, language)
//                                  the made-up edges of an entry (language 0, td_byte) or of
//                                  a variant (td_variant_byte), size bytes at byte at of the
//                                  file: its first and last TdEdgeBytes, zeros between left
//                                  unwritten; 0 on a failed write
// Map scene rows shared by the writers
//   td_put_marker (buf, row, block, marker)   a marker list row at row and its parameter block
//                                  at block (maps.cpp)
//   td_put_placement (buf, q, piece)          a 160-byte map scene placement at q (drawmodels.cpp)
//   td_draw_part_write (buf, rec, at, part)   a drawable part's record at rec, its data from at;
//                                  the byte after the data (drawmodels.cpp)
//   td_draw_geometry_write (buf, rec, at, box, verts, vert_count)   a sub-model's geometry
//                                  from at (its 20-byte box, then 8-byte vertices) and the
//                                  record's words at rec leading there and past it; the byte
//                                  after it (drawmodels.cpp)
// The asset database's rows
//   TdModelBank[TdModelBankCount]  each entry's model and texture rows, as the game's bank
//                                  gives them (game/load/model_bank.inc)
// The scripted scenes' cues
//   TdSceneCues[TdSceneCueCount]   each scene's cue bank, first sound and blanks, as the game's
//                                  scene table gives them (game/level/scene_rows.inc)
// Laying out a block in memory (inline)
//   td_put16 (buf, at, v), td_put32 (buf, at, v)   v's low 16 bits, v, little-endian at byte at
//   td_rel (buf, at, target)       the self-relative word at byte at leading to byte target
#pragma once
#include <cstddef>
#include <cstdint>
#include <cstring>

struct TdPart {
    int fd;
    char tmp[1100];
};

int td_part_open(TdPart *part, const char *path);
int td_part_finish(TdPart *part, const char *path, int ok);

int td_write_at(int fd, const void *data, size_t bytes, int64_t at);
int td_write_edges(int fd, int64_t at, int32_t size, int32_t entry, int32_t language);

struct TdMarker;
struct TdPiece;
void td_put_marker(uint8_t *buf, int32_t row, int32_t block, const TdMarker &m);
void td_put_placement(uint8_t *buf, int32_t q, const TdPiece &pc);
struct TdDrawPart;
int32_t td_draw_part_write(uint8_t *buf, int32_t rec, int32_t at, const TdDrawPart &part);
struct ShortVector;
int32_t td_draw_geometry_write(uint8_t *buf, int32_t rec, int32_t at, const int16_t box[10], const ShortVector *verts,
                               int32_t vert_count);

struct TdBankRow {
    int32_t model, texture;
};
inline constexpr TdBankRow TdModelBank[] = {
#include "game/load/model_bank.inc"
};
inline constexpr int32_t TdModelBankCount = (int32_t)(sizeof TdModelBank / sizeof TdModelBank[0]);

struct TdCueNums {
    int32_t bank, sound, blanks;
};
#define SCENE_UNPACK(...) __VA_ARGS__
#define SCENE(name, rate, rows, cues) SCENE_UNPACK cues,
inline constexpr TdCueNums TdSceneCues[] = {
#include "game/level/scene_rows.inc"
};
#undef SCENE
#undef SCENE_UNPACK
inline constexpr int32_t TdSceneCueCount = sizeof TdSceneCues / sizeof TdSceneCues[0];

// How far above the floe's centre the first key of an ice-push variant's camera path lies (its
// other words as the other arenas'): the pitch of the framing camera (icepush_data.cpp).
int32_t td_icepush_camera_rise(int32_t variant);

inline void td_put16(uint8_t *buf, int32_t at, int32_t v)
{
    uint16_t w = (uint16_t)v;
    memcpy(buf + at, &w, 2);
}

inline void td_put32(uint8_t *buf, int32_t at, int32_t v) { memcpy(buf + at, &v, 4); }

inline void td_rel(uint8_t *buf, int32_t at, int32_t target) { td_put32(buf, at, target - at); }

// The strip word's winding bit (8) for a strip whose first triangle is a, b, c: the game's model
// readers take a strip's first triangle as corners 0, 1 + d, 2 - d with d that bit, and the side
// the drawing layer shows is the one where those corners run clockwise on the screen (the cross
// product (b - a) x (c - a) pointing away from the eye). The figures are drawn two-sided, so
// the game shows them either way; a made hero that borrows their faces draws them one-sided,
// and the bit keeps each face's shown side outward, away from its box's centre.
inline uint8_t td_strip_outward(const float a[3], const float b[3], const float c[3], const float centre[3])
{
    const float u[3] = {b[0] - a[0], b[1] - a[1], b[2] - a[2]}, v[3] = {c[0] - a[0], c[1] - a[1], c[2] - a[2]};
    const float n[3] = {u[1] * v[2] - u[2] * v[1], u[2] * v[0] - u[0] * v[2], u[0] * v[1] - u[1] * v[0]};
    float out = 0;
    for (int k = 0; k < 3; k++)
        out += n[k] * ((a[k] + b[k] + c[k]) / 3 - centre[k]);
    return out > 0 ? 8 : 0; // pointing outward: the corners run anticlockwise, flip them
}
