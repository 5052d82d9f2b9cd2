// Two treatments of the game's parts that a made hero borrows.
//
// Recolouring: faces and colour tables whose hue lies within 65 degrees of a target hue (and
// whose saturation is at least 0.2) turn toward a paint colour, keeping their shading.
//   hm_paint(faces, face count, images, image count, target hue, paint 0x00BBGGRR)
//       both colour sets of every face and every colour-table entry, in place
//   paint_colour(rgb, target hue, paint hue, saturation, value)   one colour of any scale
//
// Filling holes: a superellipsoid mesh kept only where the model's own faces don't already
// cover it, whose points then follow the model's points nearest to them.
//   hm_fill_make(out, shape, model points, list, list count, faces, face count) -> point count
//       the model's faces name positions in the list, not point numbers
//   fill_covered(model points, list, faces, face count, origin, direction, test) -> 1 when the
//       line meets a face within the test's reach (0: 45 either way, 1: 0..10 behind)
//   hm_fill_at(out, fill, fill point, rest points, posed points, list)
//       the fill point moved by its anchors' share of their displacement
// The fill works in static tables: game thread only, one fill at a time.
#pragma once
#include <cstdint>

#include "heroes/make/pack_made.h"

enum { FILL_POINTS = 178, FILL_FACES = 352 };

struct FillShape {
    float centre[3];
    float radii[3];
    float anchor_limit; // model points whose y is at or above it are never anchors
    float colour_scale;
    int32_t cover_test; // 0: a covering face within 45 units either way, 1: 0..10 behind
};

extern const FillShape HmZibboFill;

struct FillMesh {
    int32_t point_count, face_count;
    float points[FILL_POINTS][3];   // in order of first use by a kept face
    int16_t anchors[FILL_POINTS][4];// list positions, nearest first; -1 none
    float weights[FILL_POINTS][4];  // summing to 1, or all 0
    MadeFace faces[FILL_FACES];     // corners are fill point numbers, untextured
};

void hm_paint(MadeFace *faces, int32_t face_count, MadeImage *images, int32_t image_count, float target,
              uint32_t paint);
void paint_colour(float *rgb, float target, float hue, float saturation, float value);
int32_t hm_fill_make(FillMesh *out, const FillShape *shape, const float *points, const int16_t *list,
                     int32_t list_count, const MadeFace *faces, int32_t face_count);
int fill_covered(const float *points, const int16_t *list, const MadeFace *faces, int32_t face_count,
                 const float *origin, const float *direction, int32_t test);
void hm_fill_at(float *out, const FillMesh *fill, int32_t point, const float *rest, const float *posed,
                const int16_t *list);
