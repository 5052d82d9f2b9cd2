// The polar bear that made heroes ride, taken once per run from hero 1's polar model (which
// holds the bear and its rider in one mesh): the bear's triangles with both colour sets and
// their images, its rest points, the seat, the point groups that measure the bear's back and
// the rider's lean, the game rider's body groups, the hole in its back filled, and the model's
// seven ride animations.
//
//   bear_load() -> 1 when the bear was taken; only the first call in a run does the work
//       ("bonus: the bear from Zibbo's polar model, ..." or "bonus: Zibbo's polar model has no
//       bear to ride")
//   bear_take(model, length, texture, texture length) -> the same over files in hand; it takes
//       the model file (malloc'd) whatever the answer: kept by the bear, freed on a refusal; the
//       texture stays the caller's
//   bear_reset()       frees the bear and lets the next bear_load try again (tests)
//   ride_seat(&height, &z) -> 1 with the seat, 0 when there is no bear
//   zibbo_at(ride animation 0..6, time in frames, out) the polar model's mesh-0 points at that
//       time, two frames blended; one-shot animations clamp, looping ones wrap
//   ride_loops(animation) -> 1 for RUN, BREATHE and LIGHT
// Coordinates are the game's: y grows downward. Game thread only.
#pragma once
#include <cstdint>

#include "heroes/make/pack_made.h"
#include "heroes/make/pack_recolour.h"

enum {
    BEAR_VERTS = 1024, BEAR_FACES = 512, BEAR_IMAGES = 8, BEAR_STRIPS = 256, BEAR_GROUP = 96,
    RIDE_ANIMS = 7, BEAR_ENTRY = 17,
};

enum { RIDE_FALL, RIDE_RUN, RIDE_BREATHE, RIDE_PUSH, RIDE_TAUNT, RIDE_LIGHT, RIDE_WIN };

// The game rider's body groups: the trunk, then shoulder, elbow and hand of the -x arm, then
// of the +x arm.
enum { BODY_LOW, BODY_TOP, BODY_SHOULDER_A, BODY_ELBOW_A, BODY_HAND_A, BODY_SHOULDER_B, BODY_ELBOW_B, BODY_HAND_B,
       BODY_GROUPS };

struct BearList {
    int16_t v[BEAR_VERTS];
    int32_t count;
};

struct BodyGroup {
    int16_t v[BEAR_GROUP];
    int32_t count;
};

struct Bear {
    int32_t loaded;
    uint8_t *model;                // the polar model file (owned)
    int32_t model_length;
    int32_t vertex_count, face_count, image_count, used_count;
    MadeFace faces[BEAR_FACES];    // corners are positions in the used list
    MadeImage images[BEAR_IMAGES];
    int16_t map[BEAR_VERTS];       // per mesh vertex, its compact number or -1
    int16_t used[BEAR_VERTS];      // per compact number, the mesh vertex
    BearList low, top, back;       // the rider's low and top points, the bear's back
    float points[BEAR_VERTS][3];   // frame 0 of BREATHE
    float seat_height, seat_z;
    int32_t anims[RIDE_ANIMS];     // the model's animation numbers by RideNames
    int32_t anim_frames[RIDE_ANIMS];
    FillMesh fill;
    int32_t rider_found;
    BodyGroup body[BODY_GROUPS];
};

extern Bear TheBear;
extern const char *const RideNames[RIDE_ANIMS];
extern const int32_t RideLoops[RIDE_ANIMS];

int bear_load();
int bear_take(uint8_t *model, int32_t length, const uint8_t *texture, int32_t texture_length);
void bear_reset();
int ride_seat(float *height, float *z);
void zibbo_at(int32_t anim, float time, float *out);
int ride_loops(int32_t anim);
