// A hero pack's hero.glb as read: one flat list of vertices in model space with up
// to four bone influences each, triangles with their picture and material flags,
// the node tree at rest, the decoded pictures and the animation clips.
//
//   pack_model_read(bytes, length, model, error, error_size)
//       1 and a filled model; or 0, the model empty and one of the lines below
//       copied into error (when given with a size above 0, cut to fit):
//       "ITS HERO.GLB ISN'T GLTF"          not glTF 2.0, a buffer outside the file, a
//                                          buffer view or accessor past its data, a
//                                          node tree that is no tree
//       "ITS HERO.GLB HAS TOO MANY NODES"  more than 128 nodes
//       "NO MEMORY FOR ITS MESH" / "NO MEMORY FOR ITS CLIPS"
//       "ITS HERO.GLB HAS NO MESH"         no triangle at all
//   pack_model_free(model)       frees every owned array and zeroes the record; safe on a
//                                zeroed model
//   pack_image_read(png, length, out)
//                                decodes PNG bytes into 8-bit R, G, B, A rows; 1 when
//                                pixels were made, else 0 (out zero, or its size but no
//                                pixels when memory ran out or the picture is too big)
//   pack_image_pixels(png, length)
//                                width times height as the PNG's header gives them; 0 when
//                                it isn't a PNG or the picture is too big to decode
//   pack_clip_find(model, name)  index of the first clip named so (ASCII case ignored);
//                                -1 for none or a missing name
//
// Nothing here reads a file: buffers must be the GLB's binary chunk or base64 "data:"
// addresses, and pictures given by address stay empty.
#pragma once
#include <cstddef>
#include <cstdint>

enum { PACK_MAX_NODES = 128, PACK_MAX_CLIPS = 128, PACK_MAX_IMAGES = 256 };
// The most pixels decoded for one model's pictures together; the pictures past it stay empty.
constexpr size_t PACK_MAX_PIXELS = (size_t)1 << 26;

struct HeroNode {
    char name[48];
    int32_t parent;         // -1 for a root
    float translation[3];
    float rotation[4];      // unit quaternion x, y, z, w
    float scale[3];
    float world[16];        // at rest, column-major
    float inverse_world[16]; // all zeros when world cannot be inverted
};

enum { PACK_PATH_TRANSLATION = 0, PACK_PATH_ROTATION = 1, PACK_PATH_SCALE = 2 };

struct HeroChannel {
    int32_t node;
    int32_t path;
    int32_t step;       // 1 for STEP keys, else linear (cubic splines keep their values only)
    int32_t key_count;
    float *times;       // key_count
    float *values;      // key_count times 3 (translation, scale) or 4 (rotation)
};

struct HeroClip {
    char name[48];
    float length;       // the largest key time of its channels
    HeroChannel *channels;
    int32_t channel_count;
};

struct HeroImage {
    int32_t width, height;
    uint32_t *pixels;   // bytes R, G, B, A; rows from the top; null when not decoded
};

struct HeroModel {
    int32_t vertex_count;
    float (*positions)[3];
    float (*texcoords)[2];
    float (*colours)[4];
    uint8_t (*joints)[4];   // node indices
    float (*weights)[4];
    int32_t triangle_count;
    int32_t (*triangles)[3];
    int32_t *triangle_images; // index into images, or -1
    uint8_t *triangle_blend;
    uint8_t *triangle_unlit;
    HeroNode nodes[PACK_MAX_NODES];
    int32_t node_count;
    HeroClip clips[PACK_MAX_CLIPS];
    int32_t clip_count;
    HeroImage images[PACK_MAX_IMAGES];
    int32_t image_count;
};

int pack_model_read(const uint8_t *bytes, size_t length, HeroModel *model, char *error, size_t error_size);
void pack_model_free(HeroModel *model);
int pack_image_read(const uint8_t *png, size_t length, HeroImage *out);
size_t pack_image_pixels(const uint8_t *png, size_t length);
int pack_clip_find(const HeroModel *model, const char *name);
