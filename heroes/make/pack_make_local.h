// What the two halves of making a pack hero share: the static working state of one making and
// the on-foot frame source TheFoot (pack_make.cpp runs the steps, pack_make_foot.cpp builds the
// on-foot animations, normals and faces).
#pragma once
#include <cstdint>

#include "heroes/make/pack_made.h"
#include "heroes/make/pack_make.h"
#include "heroes/read/pack_model.h"

struct PackSlot;

// The on-foot model's frame source (foot_frame's context).
struct FootSource {
    const HeroModel *model;
    int32_t clip[PACK_FOOT_ANIMS];     // source clip, -1 none
    float length[PACK_FOOT_ANIMS];     // seconds
    int32_t frames[PACK_FOOT_ANIMS];
    float scale, floor;
    int32_t move[PACK_FOOT_ANIMS];     // template move, -1 none
    int32_t subframes;
    const char *names[PACK_FOOT_ANIMS];
    int32_t following;
};

struct MakeWork {
    HeroModel pm;
    float rest[PACK_MAX_VERTICES][3];
    float normal[PACK_MAX_VERTICES][3];
    float game[PACK_MAX_VERTICES][3];
    MadeImage images[PACK_MADE_IMAGES];
    int32_t image_count;
    int32_t image_number[PACK_MAX_IMAGES];  // per model image: its texture, -1 none
    MadeFace faces[PACK_MAX_TRIANGLES];
    MadeAnim anims[PACK_FOOT_ANIMS];
    char names[PACK_FOOT_ANIMS][48];
    uint8_t own_moves[PACK_FOOT_ANIMS];
    int32_t anim_count;
    int32_t rest_anim;
};

extern FootSource TheFoot;
extern MakeWork Work;

// Step 7: the on-foot animations of slot's pack (template moves when followed, then its clips,
// then a bind-pose BREATHE when none); sets TheFoot and Work.anims. 1 when the on-foot moves
// follow the template hero (pack_follow_foot succeeded).
int foot_anims(const PackSlot *slot, float scale, float floor);
// Steps 8 and 9: smoothed normals of the rest animation's frame 0, then one face per triangle.
void foot_faces();
