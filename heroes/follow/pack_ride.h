// The ride model: a made hero seated on the polar bear, moving with it through the seven ride
// animations. The game's own polar model is measured once per frame (how the bear's back moves,
// how its rider leans and holds its arms) and each frame of the made model is then the hero's
// points bent by the lean and carried by the back, the bear's points as the game has them and
// the fill over its back.
//
//   ride_make(rider, &texture, &length, &model, &length) -> made_write's answer; 0 without a bear,
//       with more than 40 images together, or when memory fails
//   ride_frame(ride, animation, frame, out)   the writer's frame callback: the rider's points,
//       the bear's used points, the fill's
//   hero_at(ride, animation, frame, out)      the rider's points of one frame
//   vector_turn(v, scale, out)  the turn by scale x |v| about v, row-major; identity below 1e-6
//   hm_flop(path, count, loops, sway, out)    a damped spring's sway driven by the path
//   zibbo_frame(points, out)                  the game rider's body frame (columns side, up, s x u)
//   zibbo_arms(points, body turn or null, out) its upper arms and forearms as unit vectors
//   ride_zibbo_body(animation, frame, &body) -> 1 with the measured body of that frame while a
//       ride model is written and the game's rider was found
//   ride_smooth(lean, count, loops, out)     the 1 4 6 4 1 smoothing of a lean path (unit each)
// Pack riders (pack_ride_pack.cpp)
//   pack_ride(model, on-foot scale, id, faces, n, images, n, files) -> 1 when the polar kind was
//       made into files' kind 1; a model without hips, spine or neck is left on foot unlogged
//   pack_seat(model, scale, seat height, seat z, &seat) -> 1 with the seated points, the turn
//       weights (second: 1 - the legs' and hips' share; first: the head's) and the pivots (the
//       spine's and the neck's seated places); pack_seat_free(&seat)
//   turn_bone(model, local poses, name, a, b)  one bone of the seated pose turned a degrees about
//       its x axis, then b about its z axis
// Game thread only: Ride and the work statics hold one ride model at a time.
#pragma once
#include <cstdint>

#include "heroes/follow/pack_bear.h"
#include "heroes/make/pack_made.h"

struct HeroModel;
struct NodePose;
struct MadeFiles;

enum { RIDE_FRAMES = 128, RIDE_MAX_IMAGES = 40 };

typedef void (*RidePoseFn)(void *context, int32_t anim, int32_t frame, int32_t frames, float *points);

struct Rider {
    const float *points;      // x y z per point, at rest on the seat in the bear's rest frame
    int32_t point_count;
    const float *turn2_weights;
    const float *turn1_weights; // also the sway path's weights
    float turn2_pivot[3];
    float turn1_pivot[3];
    float turn2_scale, turn1_scale;
    float upright;
    int32_t length_source;    // bank entry giving the animations' lengths by name, -1 none
    const MadeFace *faces;    // corners are the rider's point numbers
    int32_t face_count;
    const MadeImage *images;
    int32_t image_count;
    float second_shade;
    RidePoseFn pose;
    void *pose_context;
    uint32_t no_lean;         // bit a: animation a takes no lean turns
    const float *sway_weights;// or null
    float sway[4];            // period in frames, damping ratio, gain, largest offset
};

struct RideFrame {
    float fit_m[9], fit_from[3], fit_to[3];
    float lean[3];
    float sway[3];
    float trunk[3];
    float body[9];
    float arms[12];
};

struct RideState {
    const Rider *rider;
    int32_t fill_used;
    MadeAnim anims[RIDE_ANIMS];
    RideFrame frames[RIDE_ANIMS][RIDE_FRAMES];
    float rest_arms[12];
};

struct RideBody {
    float trunk[3], body[9], arms[12], rest_arms[12];
};

extern RideState Ride;

int ride_make(const Rider *rider, uint8_t **texture, int32_t *texture_length, uint8_t **model,
              int32_t *model_length);
void ride_frame(void *ride, int32_t anim, int32_t frame, float *out);
void hero_at(RideState *ride, int32_t anim, int32_t frame, float *out);
void vector_turn(const float *v, float scale, float *out);
void hm_flop(const float (*path)[3], int32_t count, int loops, const float *sway, float (*out)[3]);
void zibbo_frame(const float *points, float *out);
void zibbo_arms(const float *points, const float *body, float *out);
int ride_zibbo_body(int32_t anim, int32_t frame, RideBody *out);
void ride_smooth(const float (*lean)[3], int32_t count, int loops, float (*out)[3]);
// The time in the polar model's animation of frame f of n made frames (F the model's own count).
float ride_time(int32_t anim, int32_t f, int32_t n, int32_t F);

struct RiderSeat {
    float *points, *turn2, *turn1; // owned (pack_seat_free)
    float turn2_pivot[3], turn1_pivot[3];
    int32_t count;
};

int pack_seat(const HeroModel *model, float scale, float height, float forward, RiderSeat *out);
void pack_seat_free(RiderSeat *seat);
int pack_ride(const HeroModel *model, float scale, const char *id, const MadeFace *faces, int32_t face_count,
              const MadeImage *images, int32_t image_count, MadeFiles *files);
void turn_bone(const HeroModel *model, NodePose *poses, const char *name, float a, float b);
