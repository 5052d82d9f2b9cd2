// Made models: a model described as triangles over numbered points, images and named
// animations whose points come from a callback, written into the game's own model and
// texture files (the files the asset database loads for the disc's heroes), and the small
// helpers the makers of extra heroes share (hm_).
//
// Writing
//   made_write(model, &texture, &texture_length, &file, &file_length) -> 1, both files new
//       heap blocks (free()) of exactly those lengths; 0 (both null) when a count is out of
//       range (faces 1..2730, points 1..8192, corner slots below 8192), an animation has more
//       than 128 frames (logged), or memory runs out. Then made_dump(model, file).
//   made_images_free(images, count)     frees and clears each image's pixels
//   put_box(buffer, corners, count)     appends the 20-byte box of count points (3 floats each)
// Dumps (pack_dump.cpp): while a dump folder is set, every model written is kept as an HPV1
// file, the plain viewer format
//   bonus_heroes_dump_to(folder), bonus_heroes_dump_folder()   set and read it (null: none)
//   made_dump(model, file)              "%s/made%d.hpv" while under MADE_DUMPS are held
//   made_dump_to(model, path) -> 0 when the file can't be made
//   Dumps, DumpCount                    the dumps written: {model file, path}
// Helpers (pack_hm.cpp)
//   hm_rd32, hm_rd16, hm_wr32, hm_wr16  little-endian words at any address
//   hm_put(buffer, source, length) -> where the bytes went (zeros for a null source); a buffer
//       that can't grow takes nothing, is marked failed and answers its length
//   hm_align(buffer, n), hm_self(buffer, at, target)   zero padding; a self-relative offset
//   hm_smooth(a, b, x), hm_mix(out, a, b, t)
//   hm_turn_x/_y/_z(out, point, centre, angle)   a turn in radians about an axis through centre
//   hm_turned(out, m, v) = M v, hm_unturned(out, m, v) = M^T v   (M row-major 3 x 3)
//   hm_fit(from, to, list, count, &fit), hm_moved(out, fit, p) = M (p - from) + to: the turn
//       and shift that best carry the listed points of one set onto the same points of another
// Game thread only.
#pragma once
#include <cstddef>
#include <cstdint>

enum {
    MADE_MAX_FACES = 2730,
    MADE_MAX_POINTS = 8192,
    MADE_MAX_FRAMES = 128, // a frame number has 7 bits for the frame
    MADE_MAX_ANIMS = 32,   // ... and 5 for the animation
    MADE_ROOM_POINTS = 8,  // attachment points a frame may carry
    MADE_DUMPS = 64,
};

struct MadeFace {
    int32_t corners[3];   // point numbers
    int32_t texture;      // image number, -1 untextured
    uint16_t uv[3];       // packed texture coordinates, one per corner
    uint8_t colours[9];   // r g b per corner, mesh 0
    uint8_t colours2[9];  // r g b per corner, mesh 1
    uint16_t flags;       // drawing flags: only bits 0xE000
};

struct MadeImage {
    int32_t width;        // in 16-bit units (2 pixels of 8 bits, 4 of 4 bits)
    int32_t height;
    int32_t depth;        // 1 8-bit pixels, 0 4-bit (low nibble left)
    uint8_t *pixels;      // rows of 2 x width bytes, heap-owned (made_images_free)
    int32_t colour_count; // at most 256
    uint16_t colours[256];// 15-bit colours, red in bits 0-4; 0 is transparent
};

struct MadeAnim {
    const char *name;
    int32_t frames;       // at most 128
    int32_t mesh;         // the mesh it draws; out of range means mesh 0
    int32_t key_step;     // frames between stored keys; below 2 means 1
};

// An attachment point of a frame, as the model file holds it.
struct MadePoint {
    int16_t x, y, z;
    uint16_t tag;
};

typedef void (*MadeFrameFn)(void *context, int32_t anim, int32_t frame, float *points);
typedef int32_t (*MadePointsFn)(void *context, int32_t anim, int32_t frame, MadePoint *out, int32_t room);

struct MadeModel {
    const MadeFace *faces;
    int32_t face_count;      // 1..2730
    int32_t mesh_count;      // 1 or 2; mesh 1 draws the faces' second colours
    const MadeImage *images; // in texture-number order
    int32_t image_count;
    const MadeAnim *anims;
    int32_t anim_count;      // at most 32
    int32_t point_count;     // 1..8192, what the frame callback writes (x, y, z floats each)
    int32_t rest_anim;       // its frame 0 is the rest mesh; out of range means 0
    MadeFrameFn frame;
    void *context;
    int32_t shared_colours;  // 1: one colour set for all meshes
    MadePointsFn points;     // or null
};

struct GrowBuffer {
    uint8_t *data;
    int32_t length, capacity;
    int32_t failed;          // set once a growth was refused
};

// A turn and shift: p -> M (p - from) + to, M row-major.
struct HmFit {
    float m[9];
    float from[3], to[3];
};

int made_write(const MadeModel *model, uint8_t **texture, int32_t *texture_length, uint8_t **file,
               int32_t *file_length);
void made_images_free(MadeImage *images, int32_t count);
void put_box(GrowBuffer *buffer, const float *corners, int32_t count);

struct MadeDump {
    const uint8_t *file;
    char path[512];
};
extern MadeDump Dumps[MADE_DUMPS];
extern int32_t DumpCount;
void bonus_heroes_dump_to(const char *folder);
const char *bonus_heroes_dump_folder();
void made_dump(const MadeModel *model, const uint8_t *file);
int made_dump_to(const MadeModel *model, const char *path);

uint32_t hm_rd32(const uint8_t *p);
uint32_t hm_rd16(const uint8_t *p);
void hm_wr32(uint8_t *p, uint32_t v);
void hm_wr16(uint8_t *p, uint32_t v);
int32_t hm_put(GrowBuffer *buffer, const void *source, int32_t length);
void hm_align(GrowBuffer *buffer, int32_t n);
void hm_self(GrowBuffer *buffer, int32_t at, int32_t target);
void hm_free(GrowBuffer *buffer);
float hm_smooth(float a, float b, float x);
void hm_mix(float *out, const float *a, const float *b, float t);
void hm_turn_x(float *out, const float *point, const float *centre, float angle);
void hm_turn_y(float *out, const float *point, const float *centre, float angle);
void hm_turn_z(float *out, const float *point, const float *centre, float angle);
void hm_turned(float *out, const float *m, const float *v);
void hm_unturned(float *out, const float *m, const float *v);
void hm_moved(float *out, const HmFit *fit, const float *p);
void hm_fit(const float *from, const float *to, const int16_t *list, int32_t count, HmFit *out);
