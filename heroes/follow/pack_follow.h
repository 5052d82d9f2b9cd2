// Following a game hero: the follow state that binding a pack, measuring it for a kind,
// gathering the followed model's corners and computing its frames share.
//
// Binding and measuring
//   pack_bind(id, model, scale, floor) -> 1 bound; 0 more than 4096 vertices (no log) or a
//       missing PbNames bone ("hero packs: %s has no %s bone, so it plays on foot where others
//       ride\n")
//   pack_prep(record) -> the pack's hips height above its feet, in game space for that kind
// Corners (on the followed mesh at rest, state.rest, with state.part.used marking prop vertices)
//   follow_corners(state, is_map) -> 1 when every corner has enough vertices, else 0 with the
//       corner line logged
// Frames
//   frame_at(state, move, time, out)          the made model's points of one frame
//   frame_from(state, move, time, F, out)           the same with the followed mesh's posed points F
//   pose_from_world(state, world, anchor, factor, P, Q)
//   pose_finish(state, T, A, fit, R, P, Q, out, hand, hand turn, hand position)
//   retarget_limbs(state, L, R, A, P, Q, prop)  the bones placed on the game hero (and the held
//       prop's turn and origin in prop)
//   place_prop(state, T, L, prop, out)        the kept prop's points after the pack's
// Following (pack_follow_run.cpp)
//   pack_follow_all(id, model, scale, floor, faces, n, images, n, templates, files): every kind
//       with a followed model, templates[kind] the base hero to follow (above 1) or null
//   pack_follow_one(kind, faces, n, images, n, files) -> 1 written (or, files null, followable;
//       the part then stays loaded until the next following or pack_follow_foot_end)
//   pack_follow_foot(id, model, scale, floor, hero) -> 1 when the pack follows that hero on foot
//   pack_follow_foot_moves(names, frames) -> 5; pack_follow_foot_frame(move, time, name, frame, out)
//   pack_follow_foot_bind(id, model, scale, floor) -> 1 bound for frames posed from its own clips;
//   pack_follow_clip_frame(clip, time, name, frame, out) one such frame (no frame motion, no fit)
//   pack_follow_foot_end(); pack_follow_own_moves() -> per move 1 when the pack's own clip posed it
//   FollowParts                      where a followed model's mesh comes from: the archive's own
//                                    model of that entry (hm_game_part_faces); tests hand their own
// Pose dump (pack_pose_dump.cpp), while bonus_heroes_dump_to has set a folder
//   pose_dump_begin(kind, game points, held hand node, seated, anims, move count, own) -> 1 opened
//       "<folder>/<id>_<kind key>.pose"; every pose_finish then records its frame
//   pose_dump_end(expected)      closes it; a frame count other than expected deletes the file
//       ("hero packs: %s's poses not written (%d frames of %d)\n")
// Game thread only: ThePack and the frame statics are single instances.
#pragma once
#include <cstdint>

#include "heroes/follow/pack_kinds.h"
#include "heroes/make/pack_made.h"
#include "heroes/follow/pack_parts.h"
#include "heroes/make/pack_sample.h"

struct HeroModel;
struct PackAdjust;

enum {
    FOLLOW_MESH_VERTS = 1024, FOLLOW_PACK_VERTS = 4096, FOLLOW_BONES = 128, FOLLOW_CORNER = 128,
    BONE_NO_SLOT = 255,
};

// The made files of one kind (heap blocks, free()) and of every kind.
struct MadeFileSet {
    uint8_t *texture;
    int32_t texture_length;
    uint8_t *model;
    int32_t model_length;
};
// Voices by code 0..9 (2..9 used) and the card are borrowed from the pack slot.
struct MadeFiles {
    MadeFileSet kinds[11];
    VoiceSample voices[10];
    const uint32_t *card;     // RGBA pixels
    int32_t card_width, card_height, card_height2;
};

struct CornerList {
    int16_t v[FOLLOW_CORNER];
    int32_t count;
};

// The corner lists, right (x <= 0) then left (x > 0) where there are two.
struct FollowCorners {
    CornerList frame, hips, chest, chest_half[2], shoulder[2], foot[2], elbow[2], hand[2], grip[2];
    CornerList thigh[2], knee[2], ankle[2];
};

struct FollowState {
    // The kind part, cleared by every following.
    const PackKind *kind;
    GamePart part;
    int32_t move_anim[PACK_MAX_MOVES];
    float rest[FOLLOW_MESH_VERTS][3];
    FollowCorners c;
    MadeAnim anims[PACK_MAX_MOVES];
    int32_t own_clip[PACK_MAX_MOVES];
    float feet[2][3];
    float game_hips_height;
    float model_floor;
    int32_t cur_kind, cur_frame;
    const char *cur_move;
    // The pack part, from pack_bind on.
    const HeroModel *pack;
    int32_t pack_vertex_count;
    float pack_rest[FOLLOW_PACK_VERTS][3];
    float pack_joints[FOLLOW_BONES][3];
    int32_t bound[PB_COUNT];
    uint8_t bone_class[FOLLOW_BONES];
    uint8_t bone_slot[FOLLOW_BONES];
    float body[9];
    float pack_hips_height;
    float pack_floor;
    float scale, floor;
    float height_factor;
    float head_centre[3], head_radius;
    int32_t bone_count;
    const char *bone_names[FOLLOW_BONES];
    int32_t parents[FOLLOW_BONES];
    const char *id;
};

// The carried prop's placement of one frame (hold 1 or 2).
struct HeldProp {
    float m[9];        // carry turn
    float origin[3];   // where the hand centre goes
    float hc[3];       // the held hand list's centre in L
    float hand_turn[9];
    float hand_before[3];
    float hand_after[3];
};

typedef int (*FollowPartFn)(int32_t entry, int32_t mesh, PartKeepFn keep, PartFaceFn face, void *context,
                            GamePart *part);
extern FollowPartFn FollowParts;
extern FollowState ThePack;
extern const PackAdjust *Adjusts;
extern int32_t NAdjusts;
extern int32_t NoFit[11];

int pack_bind(const char *id, const HeroModel *model, float scale, float floor);
float pack_prep(const PackKind *record);
int follow_corners(FollowState *state, int is_map);
void pack_follow_adjusts(const PackAdjust *adjusts, int32_t count);
void pack_follow_fits(const int32_t *values);

int pack_follow_one(const PackKind *kind, const MadeFace *faces, int32_t face_count, const MadeImage *images,
                    int32_t image_count, MadeFiles *files);
void pack_follow_all(const char *id, const HeroModel *model, float scale, float floor, const MadeFace *faces,
                     int32_t face_count, const MadeImage *images, int32_t image_count, const int32_t *templates,
                     MadeFiles *files);
int pack_follow_foot(const char *id, const HeroModel *model, float scale, float floor, int32_t hero);
int32_t pack_follow_foot_moves(const char **names, int32_t *frames);
void pack_follow_foot_frame(int32_t move, float time, const char *name, int32_t frame, float *out);
void pack_follow_foot_end();
int pack_follow_foot_bind(const char *id, const HeroModel *model, float scale, float floor);
void pack_follow_clip_frame(int32_t clip, float time, const char *name, int32_t frame, float *out);
const uint8_t *pack_follow_own_moves();

int pose_dump_begin(int32_t kind, int32_t game_points, int32_t hand, int32_t seated, const MadeAnim *anims,
                    int32_t move_count, const uint8_t *own);
int pose_dump_open();
void pose_dump_frame(const FollowState *state, const HmFit *T, const float *A, const float *R, const float (*P)[3],
                     const float (*Q)[9]);
void pose_dump_end(int32_t expected);

void frame_at(FollowState *state, int32_t move, float time, float *out);
void frame_from(FollowState *state, int32_t move, float time, const float *F, float *out);
// The bone frames of the last frame computed (position float[3], rotation 3 x 3 per bone).
const float (*frame_bone_positions())[3];
const float (*frame_bone_rotations())[9];
void pose_from_world(const FollowState *state, const float (*world)[16], const float *anchor, float factor,
                     float (*P)[3], float (*Q)[9]);
void pose_finish(FollowState *state, const HmFit *T, const float *A, int fit, const float *R, float (*P)[3],
                 float (*Q)[9], float *out, int32_t hand, float *hand_turn, float *hand_position);
void retarget_limbs(FollowState *state, const float (*L)[3], const float *R, const float *A, float (*P)[3],
                    float (*Q)[9], HeldProp *prop);
void place_prop(const FollowState *state, const HmFit *T, const float (*L)[3], const HeldProp *prop, float *out);
int32_t held_hand_bone(const FollowState *state);
// The body measured on L: rotation R (3 x 3 row-major) and anchor A, with the lean limit and
// the foot reach applied.
void follow_body(const FollowState *state, const float (*L)[3], float *R, float *A);
void corner_centre(const CornerList *list, const float (*points)[3], float *out);
